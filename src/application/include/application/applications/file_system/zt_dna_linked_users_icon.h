#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <optional>

namespace zt {

struct ZTDialogFactories;

class Client;
class UsersStore;
class ZTIcon;
struct ZTMetadataCell;

struct ZTDnaLinkedUsersIconSettings
{
    qint64 customerId = 0;
    qint64 dnaRecordId = 0;
    bool active = true; // the store record's active flag
    std::function<void()> onTap = {};
};

// The users cell of the shop DNA list: how many users are linked to the store, a tap opening
// the dialog that changes the links. Grey until counted and for a closed store; green "users"
// for two or more, "user" for one, "user" faint for none, with the count as tooltip. Any change
// of a user record counts again; one count runs at a time, a change meanwhile counts once more
// after it.
class ZTDnaLinkedUsersIcon final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDnaLinkedUsersIconState")
    using Settings = ZTDnaLinkedUsersIconSettings;
    static constexpr int kSize = 24;
    static constexpr QRgb kGreen = 0xFF198754;

    explicit ZTDnaLinkedUsersIcon(const ZTComponentContext &context, Settings settings,
                                  QWidget *parent = nullptr);

    // The dialog that changes the store's linked users, from the program's makers (none: nothing).
    static void openUsersDialog(QWidget *opener, const ZTDialogFactories *factories,
                                qint64 customerId, qint64 dnaRecordId);
    // The same icon as a list's cell, for the users counted (none: not yet) of a record; a click
    // on it runs onTap unless it is grey.
    static ZTMetadataCell listCell(const std::optional<QList<qint64>> &ids, bool active,
                                   std::function<void()> onTap = {});

    // None until the first count came.
    const std::optional<QList<qint64>> &userIds() const { return m_ids; }
    ZTIcons shownIcon() const;
    QColor shownColor() const;
    // "<n> User" / "<n> Users"; empty while grey.
    QString tooltipText() const;
    bool isCounting() const { return m_counting; }
    // As a tap does; nothing while grey.
    void press();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void readDependencies();
    void count();
    QCoro::Task<> countOnce();
    void render();
    bool isGrey() const { return !m_ids || !m_settings.active; }

    ZTComponentContext m_context;
    Settings m_settings;
    QPointer<Client> m_client;
    QPointer<UsersStore> m_users;
    ZTSubscription m_userChanges;
    std::optional<QList<qint64>> m_ids;
    ZTIcon *m_icon = nullptr;
    bool m_counting = false;
    bool m_again = false;
};

} // namespace zt
