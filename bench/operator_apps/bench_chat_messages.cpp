// The operator applications' figures, offscreen: with 10,000 chat messages listed and the list
// at its end, one message pushed (fired on the bus as the server's notification is) until its
// row is painted, against a bare list view over a string list model that gets one row.
#include "bench_operator_apps.h"

#include "../common/bench_first_paint.h"
#include "../common/bench_summary.h"
#include "core/stores/chat_messages_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/chat/chat_records.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"
#include "widgets/chat/zt_chat_lists.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace zt {

namespace bench_operator_apps {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr int kMessages = 10'000;
constexpr int kWaitMs = 10'000;
const QSize kWindow{1024, 600};

// The signed-in user is 702 of customer 2, while chatMessage writes as user 703 of the same
// customer, so each message comes from somebody else.
struct Reader final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 2; }
    std::optional<qint64> userId() const override { return 702; }
    std::optional<QString> userName() const override { return u"Anna Admin"_s; }
};

CorvaneChatMessage chatMessage(int i)
{
    CorvaneChatMessage m;
    m.customerId = 2;
    m.userId = 703;
    m.userName = u"Bas Uploader"_s;
    // Every seventh index gets the long text, which mentions the reader's own userName, so row
    // heights can differ: 10,003 = 7 * 1,429 is long, 10,004 is short.
    m.message = i % 7 == 0 ? u"@Anna Admin message %1 asks something longer, so that it wraps "
                             u"once in a narrower window and takes two lines there"_s.arg(i)
                           : u"message %1"_s.arg(i);
    // Timestamps rise one second per index, so a message pushed later is also the newest.
    m.timestamp = ZTDateTime::fromMillisecondsSinceEpoch(1'800'000'000'000 + i * 1000LL, true);
    return m;
}

// Whether the list's last row lies inside its viewport.
bool lastRowShows(QListView &view)
{
    const int rows = view.model()->rowCount();
    if (rows == 0)
        return false;
    // The bottom edge decides: a last row that is cut off below the viewport does not count as
    // shown, nor does one without a valid rectangle yet.
    const QRect last = view.visualRect(view.model()->index(rows - 1, 0));
    return last.isValid() && view.viewport()->rect().contains(last.bottomLeft());
}

// Until the last row shows, then its paint.
bool paintLastRow(QListView &view)
{
    if (!bench::runUntil([&view] { return lastRowShows(view); }, kWaitMs))
        return false;
    // repaint() paints before it returns, so the paint falls inside the measured time; update()
    // would only queue it.
    view.viewport()->repaint();
    return true;
}

// Member order matters, as destruction runs in reverse: the window with its chat list goes before
// the store it reads, and the store before the reader, client and bus it was given.
struct World
{
    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    Reader reader;
    std::unique_ptr<ChatMessagesStore> store;
    std::unique_ptr<QWidget> window;
    ZTChatMessages *chat = nullptr;
    QListView *bare = nullptr;
    QStringListModel strings;
    // Shared by both push methods, so the message numbers run on from one benchmark into the next.
    int pushed = 0;
    bool ready = false;

    World()
    {
        SessionKeyStore::Options options;
        options.useSecretStore = false;
        options.fileFolder = keys.path();
        // No server: the store only hears the bus.
        client = std::make_unique<Client>(QUrl(u"http://127.0.0.1:9/"_s),
                                          std::make_shared<SessionKeyStore>(options),
                                          [](const std::exception &, const QString &) {});
        store = std::make_unique<ChatMessagesStore>(*client, bus, reader);
        QStringList texts;
        for (int i = 0; i < kMessages; ++i) {
            bus.fire(chatMessage(i));
            // The same texts in the same order fill the bare list, so both lists start with equal
            // content.
            texts.append(chatMessage(i).message);
        }
        drainMicrotasks();
        strings.setStringList(texts);

        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        chat = new ZTChatMessages(store.get(), &reader, {.jumpDelay = 0ms});
        bare = new QListView;
        bare->setModel(&strings);
        bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        layout->addWidget(chat);
        layout->addWidget(bare);
        window->resize(kWindow);
        window->show();
        chat->view()->scrollToBottom();
        bare->scrollToBottom();
        // Both lists are painted once at their end here, outside any timing; if the chat list
        // fails, the bare one is not tried.
        ready = paintLastRow(*chat->view()) && paintLastRow(*bare);
    }

    // One message pushed to the chat list.
    bool pushChat()
    {
        // The counter is raised first, so the first push is message 10,001. Nothing scrolls here:
        // the chat list has to reach its new end by itself, or paintLastRow gives up after
        // kWaitMs.
        bus.fire(chatMessage(kMessages + ++pushed));
        drainMicrotasks();
        return paintLastRow(*chat->view());
    }

    // One row added to the bare list, which is then scrolled to its end as the chat list does.
    bool pushBare()
    {
        const int row = strings.rowCount();
        strings.insertRows(row, 1);
        strings.setData(strings.index(row), chatMessage(kMessages + ++pushed).message);
        // The new row lies below the viewport until this scroll; without it paintLastRow would
        // wait in vain.
        bare->scrollToBottom();
        return paintLastRow(*bare);
    }
};

std::unique_ptr<World> g_world;
World *world()
{
    if (!g_world)
        g_world = std::make_unique<World>();
    // A World that failed to paint is kept, so later calls return null at once instead of building
    // it again.
    return g_world->ready ? g_world.get() : nullptr;
}

void pushed(benchmark::State &state, bool (World::*push)())
{
    World *w = world();
    if (!w) {
        state.SkipWithError("the lists were not painted");
        return;
    }
    (w->*push)(); // warm
    for (auto _ : state) {
        if (!(w->*push)()) {
            state.SkipWithError("the new row was not painted");
            break;
        }
    }
}

void BM_ChatMessagePushed(benchmark::State &state)
{
    pushed(state, &World::pushChat);
}

void BM_BareListRowAdded(benchmark::State &state)
{
    pushed(state, &World::pushBare);
}

// The fixed count bounds the growth: one run adds 51 rows, the warm one included. Real time also
// counts waiting in the event loop, which CPU time would miss.
BENCHMARK(BM_ChatMessagePushed)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListRowAdded)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace bench_operator_apps

} // namespace zt

namespace zt::bench_operator_apps {

void reportChatMessages(const bench::Summary &summary)
{
    bench::printRatio(summary, "One chat message pushed over 10,000 until painted / bare list",
                      "BM_ChatMessagePushed", "BM_BareListRowAdded", "goal at most 2");
    // The ratio needs only the summary, so the World can go now; otherwise its widgets would live
    // until static destruction, after main has returned.
    g_world.reset();
}

} // namespace zt::bench_operator_apps
