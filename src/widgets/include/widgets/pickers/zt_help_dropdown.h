#pragma once

#include "core/composition/zt_component_context.h"
#include "core/services/content_viewer_service.h"
#include "pkg_core/logging.h"

#include <QString>
#include <QWidget>

namespace zt {

class ZTDropdown;
class ZTHelpDocuments;

struct ZTHelpDropdownParams
{
    bool disabled = false;
    QString rootFolder;                                         // the application's; "" for none
    QString tagPrefix = ZTContentViewerRules::kViewerTagPrefix; // of the viewer slideouts
};

// The help icon of an application's toolbar: a menu of the documents in "Help/<root folder>"
// (ZTHelpDocuments), each opened in its content viewer slideout. Inert (grey) while disabled or
// without documents. Another root folder or disabled flag loads the list again.
//
// The stores, user-info model, client, bus, applications store and id factory are read once the
// drop-down sits below them (at construction with a parent, or at a later parent change).
class ZTHelpDropdown final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTHelpDropdown")

    ZTHelpDropdown(const ZTComponentContext &context, ZTHelpDropdownParams params,
                   QWidget *parent = nullptr);
    ~ZTHelpDropdown() override;

    // The owner's rebuild: a changed root folder or disabled flag reloads.
    void setParams(ZTHelpDropdownParams params);
    const ZTHelpDropdownParams &params() const { return m_params; }

    // None before the services are found.
    ZTHelpDocuments *documents() const { return m_documents; }
    ZTDropdown *dropdown() const { return m_dropdown; }

Q_SIGNALS:
    void rebuilt();

private:
    void attach(const ZTComponentContext &context);
    void refresh();

    ZTHelpDropdownParams m_params;
    ZTDropdown *m_dropdown = nullptr;
    ZTHelpDocuments *m_documents = nullptr;
};

} // namespace zt
