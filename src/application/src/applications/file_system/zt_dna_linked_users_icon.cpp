/*
 * Shows an icon whose shape, colour and tooltip tell how many users are linked to a store's
 * record, and runs a given action when it is pressed. Once a client is known the users are
 * counted, and counted again after each change reported by the users store; each finished count
 * ends in render(). Counts of one icon do not overlap. The rules for the look are free functions,
 * so the widget and the cells painted in lists share them.
 */
#include "application/applications/file_system/zt_dna_linked_users_icon.h"

#include "application/l10n/application_text.h"
#include "core/file_system/zt_dna_linked_users.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/client/client.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/metadata/zt_metadata_frames.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace zt {

ZTDnaLinkedUsersIcon::ZTDnaLinkedUsersIcon(const ZTComponentContext &context, Settings settings,
                                           QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_settings(std::move(settings))
{
    setFixedHeight(kSize);
    setMinimumWidth(kSize);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_icon = new ZTIcon(ZTAppIcons::user, std::nullopt, kSize, this);
    row->addWidget(m_icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    render();
    // The client may be missing until the widget has its place, so the dependencies are read then
    // as well as right now. A second read that finds the same pair does nothing.
    whenPlaced(this, [this] { readDependencies(); });
    readDependencies();
}

void ZTDnaLinkedUsersIcon::readDependencies()
{
    Client *client = m_context.client();
    auto *users = m_context.stores.users;
    // Both are compared, so the listener is added once per change of client or store and not at
    // each placement.
    if (!client || (client == m_client && users == m_users))
        return;
    m_client = client;
    m_users = users;
    if (m_users) {
        QPointer<ZTDnaLinkedUsersIcon> self(this);
        // Any user's change leads to a new count; the id is only traced. The guarded pointer
        // covers a call that comes after the icon is gone.
        m_userChanges = m_users->addChangedListener([self](qint64 id, qint64) {
            if (!self)
                return;
            ZTTracerMixin::trace(logger(), QString::number(id));
            self->count();
        });
    }
    // Only the first count starts here. Known ids stay when the client or store changes, until a
    // user change asks for a count.
    if (!m_ids)
        count();
}

void ZTDnaLinkedUsersIcon::count()
{
    // Requests during a running count fold into one: three changes in that time lead to one more
    // count, not three.
    if (m_counting) {
        m_again = true; // once more when the running count ends
        return;
    }
    detach(countOnce(), "counting a store's linked users");
}

QCoro::Task<> ZTDnaLinkedUsersIcon::countOnce()
{
    // Taken before the wait, since the icon may be deleted during it. No member may be touched
    // afterwards until this has been checked.
    QPointer<ZTDnaLinkedUsersIcon> self(this);
    if (!m_client)
        co_return;
    m_counting = true;
    const CallResult<QList<qint64>> ids = co_await ZTDnaLinkedUsers::userIds(
        *m_client, m_settings.customerId, m_settings.dnaRecordId);
    if (!self)
        co_return;
    // Cleared before count() is called below, which would otherwise only note another request and
    // start nothing.
    m_counting = false;
    // A count that failed leaves what was shown (grey before the first).
    if (ids.isAnswered())
        m_ids = *ids;
    render();
    if (std::exchange(m_again, false))
        count();
}

namespace {

// Grey while the users are not counted yet or the record is inactive.
bool greyFor(const std::optional<QList<qint64>> &ids, bool active)
{
    return !ids || !active;
}

// Two or more users give the group icon, none or one the single figure. The grey test comes first
// and protects the read of ids, which may be empty.
ZTIcons iconFor(const std::optional<QList<qint64>> &ids, bool active)
{
    return !greyFor(ids, active) && ids->size() > 1 ? ZTAppIcons::users : ZTAppIcons::user;
}

// Three looks: faint black while grey, green at 35 % for a count of zero, and full green from one
// user on.
QColor colorFor(const std::optional<QList<qint64>> &ids, bool active)
{
    if (greyFor(ids, active))
        return QColor::fromRgbF(0, 0, 0, 0.12);
    QColor green = QColor::fromRgba(ZTDnaLinkedUsersIcon::kGreen);
    if (ids->isEmpty())
        green.setAlphaF(0.35);
    return green;
}

QString tooltipFor(const std::optional<QList<qint64>> &ids, bool active)
{
    return greyFor(ids, active) ? QString()
                                : ApplicationText::current().userCount(int(ids->size()));
}

} // namespace

ZTIcons ZTDnaLinkedUsersIcon::shownIcon() const
{
    return iconFor(m_ids, m_settings.active);
}

QColor ZTDnaLinkedUsersIcon::shownColor() const
{
    return colorFor(m_ids, m_settings.active);
}

QString ZTDnaLinkedUsersIcon::tooltipText() const
{
    return tooltipFor(m_ids, m_settings.active);
}

// The icon and colour are fixed when the cell is made, so new ids need a new cell. A grey cell
// gets no tap action.
ZTMetadataCell ZTDnaLinkedUsersIcon::listCell(const std::optional<QList<qint64>> &ids, bool active,
                                              std::function<void()> onTap)
{
    ZTMetadataCell cell;
    cell.tooltip = tooltipFor(ids, active);
    if (ids && active)
        cell.onTap = std::move(onTap);
    cell.paint = [icon = iconFor(ids, active), color = colorFor(ids, active)](QPainter &painter,
                                                                              const QRect &rect) {
        ZTIconPainter::paint(painter,
                             QRectF(rect.left(), rect.center().y() - kSize / 2.0, kSize, kSize),
                             icon, color, kSize);
    };
    return cell;
}

void ZTDnaLinkedUsersIcon::openUsersDialog(QWidget *opener, const ZTDialogFactories *factories,
                                           qint64 customerId, qint64 dnaRecordId)
{
    if (!factories || !factories->dnaUsersSelect)
        return;
    // The factory is copied, so the dialog's function does not depend on the factories object
    // still being there when it runs.
    auto maker = factories->dnaUsersSelect;
    detach(openMadeDialog(
               opener, [maker, customerId, dnaRecordId] { return maker(customerId, dnaRecordId); },
               QStringLiteral("DNA USERS"), logger()),
           "the DNA users dialog");
}

// Has to follow each change of m_ids; the cursor turns to a hand only when a press can do
// something by colour.
void ZTDnaLinkedUsersIcon::render()
{
    m_icon->setIcon(shownIcon());
    m_icon->setColor(shownColor());
    setToolTip(tooltipText());
    setCursor(isGrey() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void ZTDnaLinkedUsersIcon::press()
{
    if (isGrey() || !m_settings.onTap)
        return;
    // An exception must not pass through Qt's event handling, so a failing action is logged and
    // ends here.
    try {
        m_settings.onTap();
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE, QString::fromUtf8(error.what()));
    }
}

void ZTDnaLinkedUsersIcon::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted even when the icon is grey, so the release does not go on to the parent widget.
    event->accept();
    press();
}

} // namespace zt
