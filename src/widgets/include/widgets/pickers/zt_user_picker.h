#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zt {

class IApplication;
class UsersStore;
class ZTCheckBox;
class ZTCircularProgressIndicator;
class ZTCookieSettings;
class ZTDropdown;
class ZTShowInactiveRow;
class ZTUserInfoModel;
class ZTUserPickerChoice;
struct ZTPickerEntry;

struct ZTUserPickerParams
{
    // Told the chosen user's id; 0 when hiding inactive users cleared an inactive choice.
    std::function<void(qint64)> onUserSelect = {};
    qint64 selectedUserId = 0; // 0: none
};

// Chooses one user of the customer worked for. Shows the busy spinner while the chosen user is
// not listed, else a drop-down of the listed users (the store's order, inactive ones dimmed and
// only while the show-inactive box is on) and that box, whose state is the per-user setting
// "zt-user-picker-settings-<customer worked for>". Once the setting is read the owner is told
// the chosen user when the store holds it. A store of at most one user is fetched once.
//
// The provided objects (IApplication, ZTUserInfoModel, UsersStore) are read once the picker
// sits below them (at construction with a parent, or at a later parent change).
class ZTUserPicker final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserPicker")

    static constexpr int kSpacing = 8; // between the drop-down and the box

    static QString settingsPrefix() { return QStringLiteral("zt-user-picker-settings-"); }

    ZTUserPicker(const ZTComponentContext &context, ZTUserPickerParams params,
                 QWidget *parent = nullptr);
    ~ZTUserPicker() override;

    // The owner's rebuild: another id is shown as chosen; the owner is not told.
    void setSelectedUserId(qint64 id);

    qint64 selectedUserId() const;
    bool showInactive() const;
    // The ids of the listed users, in the order of the drop-down.
    QList<qint64> listedUserIds() const;
    // The setting's stored name (without the client suffix).
    QString settingsName() const;

    // What a click on a drop-down entry does.
    void choose(qint64 userId);
    // What a click on the show-inactive box does: lists, maybe clears the choice, saves.
    void setShowInactive(bool showInactive);

    // The parts, for tests and the gallery; nullptr while not shown.
    ZTDropdown *dropdown() const;
    ZTCheckBox *showInactiveBox() const;
    ZTCircularProgressIndicator *spinner() const;

Q_SIGNALS:
    // After each rebuild of the shown parts.
    void rebuilt();

private:
    void attach();
    void refresh();
    QList<ZTPickerEntry> listed() const;
    void report(std::optional<qint64> id);
    static QCoro::Task<void> loadSettings(QPointer<ZTUserPicker> self, ZTCookieSettings settings,
                                          IApplication *application);
    static QCoro::Task<void> fetchUsers(QPointer<ZTUserPicker> self, UsersStore *store);

    ZTComponentContext m_context;
    ZTUserPickerParams m_params;
    std::unique_ptr<ZTUserPickerChoice> m_choice;
    std::unique_ptr<ZTShowInactiveRow> m_row;

    QPointer<ZTUserInfoModel> m_userInfoModel;
    QPointer<UsersStore> m_usersStore;
    IApplication *m_application = nullptr;
    bool m_attached = false;
    std::unique_ptr<ZTCookieSettings> m_settings;
};

} // namespace zt
