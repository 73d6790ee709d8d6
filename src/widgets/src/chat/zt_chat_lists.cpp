/*
 * Shows the chat's messages and its users in two lists built on one frame. Each list has a model
 * that takes in its store's content through sync() and a delegate that measures and paints the
 * rows. The delegate keeps row heights, so these must be forgotten whenever rows are replaced or
 * the font changes. The selection lives in the list widgets, not in Qt's selection model; the
 * delegate asks for it through isSelected.
 */
#include "widgets/chat/zt_chat_lists.h"

#include "zt_chat_row_delegate.h"

#include "core/admin/zt_chat_rules.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int kPartGap = 20; // between the parts of a message row

QString chatTimeText(const CorvaneChatMessage &message)
{
    return DateTimeExtension::toFormattedDateTime(message.timestamp.toLocal());
}

} // namespace

// ---- the shared frame

ZTChatList::ZTChatList(QWidget *parent)
    : QWidget(parent)
    , m_view(new QListView)
{
    m_view->setFrameShape(QFrame::NoFrame);
    // Qt's own selection is off because each list keeps m_selected itself, which lets a second
    // click clear it.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows wrap at the list's width, so a new width lays them out again.
    m_view->setResizeMode(QListView::Adjust);
    // Mouse moves then arrive without a pressed button, so the view can follow which row is under
    // the mouse.
    m_view->setMouseTracking(true);
    m_view->viewport()->setAttribute(Qt::WA_Hover);
    // Gives the empty area below the rows the same colour as the delegate's surface.
    QPalette palette = m_view->viewport()->palette();
    palette.setColor(QPalette::Base, ZTChatRowDelegate::surfaceColor());
    m_view->viewport()->setPalette(palette);
    ZTScrollbar::apply(m_view, Qt::Vertical);

    auto *frame = new ZTDecoratedBox(ZTBorderDecoration::all(), m_view, 0, this);
    auto *layout = tightColumn(this);
    layout->addWidget(frame);
}

void ZTChatList::setRows(QAbstractItemModel *model, ZTChatRowDelegate *delegate)
{
    m_delegate = delegate;
    // Set before the model, so the view already measures its first rows with this delegate.
    m_view->setItemDelegate(delegate);
    m_view->setModel(model);
}

QRect ZTChatList::rowRect(int row) const
{
    // In viewport coordinates. setRows() must have run, as there is no model before it; a row
    // outside the model gives an empty rectangle.
    return m_view->visualRect(m_view->model()->index(row, 0));
}

void ZTChatList::changeEvent(QEvent *event)
{
    // The kept heights are of the old font.
    if (event->type() == QEvent::FontChange && m_delegate)
        m_delegate->forgetHeights();
    QWidget::changeEvent(event);
}

// ---- messages

// The rows the list knows of the store: a new message at the end is one inserted row, any
// other change replaces them all.
class ZTChatMessages::Model final : public QAbstractListModel
{
public:
    explicit Model(QObject *parent)
        : QAbstractListModel(parent)
    {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Counts the rows announced to the view, not the store's items. The store may have grown
        // already, and the view must not see that before sync() has announced it.
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows)
            return {};
        return at(index.row()).message;
    }
    // Reads straight from the store, so it needs a store and a row below its item count.
    const CorvaneChatMessage &at(int row) const { return m_store->items().at(row); }

    // Takes the store's messages in; answers whether the rows changed.
    bool sync(const ChatMessagesStore *store, ZTChatRowDelegate &delegate)
    {
        m_store = store;
        const int now = store ? int(store->items().size()) : 0;
        // The rows only grew if the last known one still holds the message remembered from it.
        // With 3 rows known and 5 items now, an unchanged item 2 means that rows 3 and 4 are new.
        // If the first item was dropped and one was added, there are still 3 items, but item 2
        // differs and all rows are reset. The count is checked first, so at() is never asked for
        // an item that has gone.
        const bool sameStart = m_rows == 0 || (now >= m_rows && isLastSeen(at(m_rows - 1)));
        if (now == m_rows && sameStart)
            return false;
        if (now > m_rows && sameStart) {
            // The last argument is inclusive, hence now - 1. Kept heights stay valid, as the rows
            // before the new ones did not move.
            beginInsertRows({}, m_rows, now - 1);
            m_rows = now;
            endInsertRows();
        } else {
            beginResetModel();
            // After a reset the row numbers may stand for other messages, so no height kept by row
            // can be used again.
            delegate.forgetHeights();
            m_rows = now;
            endResetModel();
        }
        // Stored as a copy, so that the next sync() can compare it after the store's own items
        // have changed. With no rows the old copy stays, but is not looked at while m_rows is 0.
        if (m_rows > 0)
            remember(at(m_rows - 1));
        return true;
    }

private:
    bool isLastSeen(const CorvaneChatMessage &message) const
    {
        // Time, user and text together stand for the message; two that agree in all three count as
        // the same one.
        return message.timestamp == m_last.timestamp && message.userId == m_last.userId &&
               message.message == m_last.message;
    }
    void remember(const CorvaneChatMessage &message) { m_last = message; }

    QPointer<const ChatMessagesStore> m_store;
    int m_rows = 0;
    CorvaneChatMessage m_last;
};

namespace {

class ChatMessageRows final : public ZTChatRowDelegate
{
public:
    ChatMessageRows(QListView *view, std::function<const CorvaneChatMessage &(int)> at,
                    std::function<bool(int)> red)
        : ZTChatRowDelegate(view)
        , m_at(std::move(at))
        , m_red(std::move(red))
    {}

protected:
    // The time and the name keep their width; the text takes the rest and wraps.
    int textWidth(const CorvaneChatMessage &message, int width, const QFontMetrics &metrics) const
    {
        // With a width of 400, a time of 100 and a name of 60, the fixed part is 100 + 60 + 2 * 20
        // = 200 and the text gets 200. In a list too narrow for that it still gets 1, so the
        // wrapping never sees a zero or negative width.
        const int fixed = metrics.horizontalAdvance(chatTimeText(message)) +
                          metrics.horizontalAdvance(message.userName) + 2 * kPartGap;
        return qMax(1, width - fixed);
    }

    int contentHeight(int row, int width, const QFontMetrics &metrics) const override
    {
        const CorvaneChatMessage &message = m_at(row);
        // The height of 1 << 20 pixels is practically no limit, so the rectangle that comes back
        // shows how tall the wrapped text becomes.
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, textWidth(message, width, metrics), 1 << 20),
                                 Qt::TextWordWrap, message.message);
        // At least one line high, since the time and the name are drawn even when the text is
        // empty.
        return qMax(metrics.height(), wrapped.height());
    }

    void paintContent(QPainter &painter, const QRect &content, int row) const override
    {
        const CorvaneChatMessage &message = m_at(row);
        const QFontMetrics metrics = painter.fontMetrics();
        const QString time = chatTimeText(message);
        QRect part = content;
        painter.setPen(textColor());
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        painter.drawText(part, flags, time);
        // These steps must add up to what textWidth() subtracts. Otherwise the text would wrap at
        // another width than the one it was measured with, and would not fit its row.
        part.setLeft(part.left() + metrics.horizontalAdvance(time) + kPartGap);
        painter.drawText(part, flags, message.userName);
        part.setLeft(part.left() + metrics.horizontalAdvance(message.userName) + kPartGap);
        painter.setPen(m_red(row) ? QColor::fromRgba(0xFFF44336) : textColor());
        painter.drawText(part, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message.message);
    }

private:
    std::function<const CorvaneChatMessage &(int)> m_at;
    std::function<bool(int)> m_red;
};

} // namespace

ZTChatMessages::ZTChatMessages(const ChatMessagesStore *store, const IStoreUserInfo *user,
                               QWidget *parent)
    : ZTChatMessages(store, user, Options{}, parent)
{}

ZTChatMessages::ZTChatMessages(const ChatMessagesStore *store, const IStoreUserInfo *user,
                               Options options, QWidget *parent)
    : ZTChatList(parent)
    , m_model(new Model(this))
    , m_store(store)
    , m_user(user)
    , m_options(options)
{
    auto *rows = new ChatMessageRows(
        view(), [this](int row) -> const CorvaneChatMessage & { return m_model->at(row); },
        [this](int row) { return isMentionRow(row); });
    // An empty m_selected equals no row, so nothing is marked until the first click.
    rows->isSelected = [this](int row) { return m_selected == row; };
    setRows(m_model, rows);
    // Scrolling waits for jumpDelay, and every start() begins the wait again, so a burst of
    // messages ends in a single jump.
    m_jump.setSingleShot(true);
    m_jump.setInterval(m_options.jumpDelay);
    connect(&m_jump, &QTimer::timeout, this, [this] { view()->scrollToBottom(); });
    connect(view(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // A click on the selected row clears the selection; a click on another row moves it there.
        m_selected = m_selected == index.row() ? std::nullopt : std::optional(index.row());
        // The model knows nothing of the selection and sends no change for it, so the repaint is
        // asked for by hand.
        view()->viewport()->update();
    });
    connect(view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Sets the row instead of toggling it: the first click of the pair has already toggled it,
        // possibly off.
        m_selected = index.row();
        view()->viewport()->update();
    });
    if (m_store)
        connect(m_store, &ZTChangeNotifier::changed, this,
                &ZTChatMessages::ON_ChatMessagesStoreChanged);
    // Takes in what the store holds already; this first fill neither emits rowsChanged() nor
    // starts the jump.
    m_model->sync(m_store, *rows);
}

ZTChatMessages::~ZTChatMessages() = default;

std::optional<int> ZTChatMessages::selected() const
{
    return m_selected;
}

int ZTChatMessages::rowCount() const
{
    return m_model->rowCount();
}

bool ZTChatMessages::isMentionRow(int row) const
{
    // The range is checked before at() is called, so a row outside the list is simply no mention.
    // Without a user no row is one.
    return m_user && row >= 0 && row < m_model->rowCount() &&
           ZTChatRules::mentions(m_model->at(row).message, m_user->userName());
}

void ZTChatMessages::ON_ChatMessagesStoreChanged()
{
    const QScrollBar *bar = view()->verticalScrollBar();
    // Must be read before sync(): new rows can extend the scroll range, and a list that stood at
    // its end would then no longer seem to.
    const bool atEdge = ZTChatRules::atEdge(bar->value(), bar->minimum(), bar->maximum());
    if (!m_model->sync(m_store, *delegate()))
        return;
    trace(logger());
    Q_EMIT rowsChanged();
    // A list that was scrolled away from the edge stays where its reader left it.
    if (atEdge)
        m_jump.start();
}

// ---- users

class ZTChatUsers::Model final : public QAbstractListModel
{
public:
    explicit Model(QObject *parent)
        : QAbstractListModel(parent)
    {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_users.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_users.size())
            return {};
        return m_users.at(index.row()).userName;
    }
    // The reference holds only until the next sync() replaces the users, and the row must exist.
    const QString &nameAt(int row) const { return m_users.at(row).userName; }

    // The few users present are taken in anew at every change.
    void sync(const ChatUsersStore *store, ZTChatRowDelegate &delegate)
    {
        beginResetModel();
        // The names may now stand in other rows, so the heights kept by row go with the reset.
        delegate.forgetHeights();
        // The rows read this list and not the store, so they stay as announced until the next
        // sync(). Without a store the list is empty.
        m_users = store ? store->items() : QList<CorvaneChatUserEntered>();
        endResetModel();
    }

private:
    QList<CorvaneChatUserEntered> m_users;
};

namespace {

class ChatUserRows final : public ZTChatRowDelegate
{
public:
    ChatUserRows(QListView *view, std::function<QString(int)> nameAt)
        : ZTChatRowDelegate(view)
        , m_nameAt(std::move(nameAt))
    {}

protected:
    int contentHeight(int, int, const QFontMetrics &metrics) const override
    {
        // Always one line, whatever the width, because paintContent() shortens a long name with an
        // ellipsis instead of wrapping it.
        return metrics.height();
    }
    void paintContent(QPainter &painter, const QRect &content, int row) const override
    {
        painter.setPen(textColor());
        const QString name =
            painter.fontMetrics().elidedText(m_nameAt(row), Qt::ElideRight, content.width());
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }

private:
    std::function<QString(int)> m_nameAt;
};

} // namespace

ZTChatUsers::ZTChatUsers(const ChatUsersStore *store,
                         std::function<void(const QString &)> onDoubleTap, QWidget *parent)
    : ZTChatList(parent)
    , m_model(new Model(this))
    , m_store(store)
    , m_onDoubleTap(std::move(onDoubleTap))
{
    auto *rows = new ChatUserRows(view(), [this](int row) { return m_model->nameAt(row); });
    // Selected by name and not by row, since every change resets the rows. If the selected user
    // moves from row 2 to row 1, the mark moves along.
    rows->isSelected = [this](int row) { return m_selected == m_model->nameAt(row); };
    setRows(m_model, rows);
    connect(view(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const QString name = m_model->nameAt(index.row());
        m_selected = m_selected == name ? std::nullopt : std::optional(name);
        view()->viewport()->update();
    });
    connect(view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A copy, because the reference from nameAt() would not survive a sync(), which the
        // handler below might bring about.
        const QString name = m_model->nameAt(index.row());
        // Set, not toggled, for the same reason as in the message list.
        m_selected = name;
        view()->viewport()->update();
        trace(logger());
        if (m_onDoubleTap)
            m_onDoubleTap(name);
    });
    if (m_store)
        connect(m_store, &ZTChangeNotifier::changed, this, &ZTChatUsers::ON_ChatUsersStoreChanged);
    m_model->sync(m_store, *rows);
}

ZTChatUsers::~ZTChatUsers() = default;

// May name a user who is no longer in the list: a change in the store does not clear it, and the
// mark returns if the user does.
const std::optional<QString> &ZTChatUsers::selected() const
{
    return m_selected;
}

int ZTChatUsers::rowCount() const
{
    return m_model->rowCount();
}

// The row is not checked here; it must be at least 0 and below rowCount().
QString ZTChatUsers::userNameAt(int row) const
{
    return m_model->nameAt(row);
}

void ZTChatUsers::ON_ChatUsersStoreChanged()
{
    // Unlike the message list, this one resets at each signal, emits nothing and does not scroll
    // to the end.
    m_model->sync(m_store, *delegate());
}

} // namespace zt
