#pragma once

#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace zt {

class IApplication;
class ZTDropdown;
class ZTPagingModel;

// The page-size drop-down of a list's toolbar. It sets the page size of the paging model
// provided above it (or the one given): 10 at first, then the size the user stored under
// "zt-data-pager-limit-select-<id>" ({"value": "<size>"}; no "value": 25; not a number, or a
// stored text that is no JSON: 10), and every size the user picks, which is stored at once.
// It is disabled while the list holds fewer filtered records than the smallest size.
class ZTDataPagerLimitSelect final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDataPagerLimitSelect")

    static const QStringList &pageSizes();
    // The size a text names; 10 for a text that is no base-10 number.
    static int sizeOf(const QString &text);

    struct Params
    {
        // The caller's own name, from which the stored setting's name is made.
        QString id;
        ZTTextProvider tooltip = {};
        // Without one it follows the list it is placed in.
        ZTPagingModel *model = nullptr;
        // Where the chosen size is kept (the context's); none: nothing is kept.
        IApplication *application = nullptr;
    };
    explicit ZTDataPagerLimitSelect(Params params, QWidget *parent = nullptr);

    const QString &cookieSettingsName() const { return m_cookieSettingsName; }
    ZTDropdown *dropdown() const { return m_dropdown; }
    bool isInert() const;
    // The size shown on the face.
    QString shownSize() const;
    // What a choice of the menu does.
    void select(const QString &size);
    // The stored size has been applied (or there was none to apply).
    bool isRestored() const { return m_restored; }

private:
    void placed();
    void follow(ZTPagingModel *model);
    void refresh();
    QCoro::Task<> loadStored();
    void ON_CookieSettings(const JsonObjectV2 &settings);
    void setTake(int take);

    Params m_params;
    QString m_cookieSettingsName;
    ZTCookieSettings m_settings;
    QPointer<ZTPagingModel> m_model;
    IApplication *m_application = nullptr;
    QMetaObject::Connection m_connection;
    ZTDropdown *m_dropdown = nullptr;
    // What the dropdown's face shows now.
    struct Face
    {
        QString size;
        bool inert = false;
    };
    std::optional<Face> m_face;
    int m_take = 10; // the size last applied, for the next model followed
    bool m_defaultApplied = false;
    bool m_requested = false;
    bool m_restored = false;
};

} // namespace zt
