#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QListView>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;

namespace zt {

class ChatMessagesStore;
class ChatUsersStore;
class IStoreUserInfo;
class ZTChatRowDelegate;
class ZTDecoratedBox;

// The frame both chat lists share: the all-sides border around a list with an always-visible
// scroll bar, one row per item, dividers of 1 between rows, white rows that darken under the
// mouse and show their selection in blue grey. The rows are drawn as plain text.
class ZTChatList : public QWidget
{
    Q_OBJECT
public:
    QListView *view() const { return m_view; }
    // The row a user's click lands on, for tests: its rectangle in the view's viewport.
    QRect rowRect(int row) const;

protected:
    explicit ZTChatList(QWidget *parent);
    // The list's one model and its rows' delegate (made over view()), for its whole life.
    void setRows(QAbstractItemModel *model, ZTChatRowDelegate *delegate);
    void changeEvent(QEvent *event) override;

    ZTChatRowDelegate *delegate() const { return m_delegate; }

private:
    QListView *m_view = nullptr;
    ZTChatRowDelegate *m_delegate = nullptr;
};

// The messages of the chat room, oldest at the top, each row the local date and time, the
// sender's name and the text (which wraps), the text in red when it mentions the signed-in
// user. A tap selects a row or clears the selection of the selected one; a double tap selects.
// When a message arrives while the list stands at its top or bottom edge, the list jumps to
// its end `jumpDelay` later, once the new row has been laid out. Without a store it is empty.
class ZTChatMessages final : public ZTChatList, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTChatMessages")

    struct Options
    {
        std::chrono::milliseconds jumpDelay{100};
    };

    ZTChatMessages(const ChatMessagesStore *store, const IStoreUserInfo *user,
                   QWidget *parent = nullptr);
    ZTChatMessages(const ChatMessagesStore *store, const IStoreUserInfo *user, Options options,
                   QWidget *parent = nullptr);
    ~ZTChatMessages() override;

    // The selected position; kept when the store changes.
    std::optional<int> selected() const;
    int rowCount() const;
    // Whether a row's text is drawn in red.
    bool isMentionRow(int row) const;
    // Whether the jump to the end is waiting for its delay.
    bool jumpPending() const { return m_jump.isActive(); }

Q_SIGNALS:
    // The list took in a change of the store (rows added, or all of them replaced).
    void rowsChanged();

private:
    void ON_ChatMessagesStoreChanged();

    class Model;
    Model *m_model = nullptr;
    QPointer<const ChatMessagesStore> m_store;
    const IStoreUserInfo *m_user = nullptr;
    Options m_options;
    QTimer m_jump;
    std::optional<int> m_selected;
};

// The users present in the chat room, in order of entry. A tap selects a name or clears the
// selection of the selected one; a double tap selects it and calls onDoubleTap with it.
class ZTChatUsers final : public ZTChatList, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTChatUsers")

    ZTChatUsers(const ChatUsersStore *store, std::function<void(const QString &)> onDoubleTap,
                QWidget *parent = nullptr);
    ~ZTChatUsers() override;

    const std::optional<QString> &selected() const;
    int rowCount() const;
    QString userNameAt(int row) const;

private:
    void ON_ChatUsersStoreChanged();

    class Model;
    Model *m_model = nullptr;
    QPointer<const ChatUsersStore> m_store;
    std::function<void(const QString &)> m_onDoubleTap;
    std::optional<QString> m_selected;
};

} // namespace zt
