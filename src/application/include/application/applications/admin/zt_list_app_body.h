#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

class ZTListAppExtension;
class ZTListAppParts;
class ZTListAppState;
class ZTListAppToolbar;
class ZTRecordListWidget;
struct ZTRecordListParams;

// The body of a list application: its toolbar over the record list of the state's records. The
// list lives as long as the tab; only the user settings' list is made anew, with its toolbar,
// when another user's settings are listed. It redraws on the state's settings and fields and
// hands the list's selection to the state.
class ZTListAppBody final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListApp")

    static constexpr int kPageSize = 10;
    static constexpr int kPageLinks = 5;

    struct Params
    {
        QString componentId;
        ZTListAppExtension *extension = nullptr;
        std::function<void(qint64 recordId)> onInfo = {};
    };

    ZTListAppBody(const ZTComponentContext &context, ZTListAppState &state,
                  const ZTListAppParts &parts, Params params, QWidget *parent = nullptr);
    ~ZTListAppBody() override;

    // None while the records' store is missing.
    ZTRecordListWidget *list() const;
    ZTListAppToolbar *toolbar() const;
    // The user whose settings the list was made for (user settings), else none.
    std::optional<qint64> listedUser() const { return m_listedUser; }
    // The list's parameters as the state has them now.
    ZTRecordListParams listParams() const;
    // The toolbar's texts anew (a language change).
    void retranslate();

private:
    // The list (and its toolbar) anew when there is none yet or another user is chosen.
    void makeList();
    void applyListParams();

    ZTComponentContext m_context;
    ZTListAppState &m_state;
    const ZTListAppParts &m_parts;
    Params m_params;
    QWidget *m_holder = nullptr;
    QPointer<ZTRecordListWidget> m_list;
    QPointer<ZTListAppToolbar> m_toolbar;
    std::optional<qint64> m_listedUser;
};

} // namespace zt
