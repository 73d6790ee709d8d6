/*
 * Checks how the error handler turns events from the bus into popups inside the window and into
 * the icon of its indicator. Tests fire an event, wait until the expected number of popups is open
 * and then look at their texts, their modal windows or the indicator. Message cleaning is checked
 * apart from this, as a function of text and language. Bus, session, window and user-info model
 * are shared through the fixture, and the handler has to be deleted before the model it was given.
 */
#include "application/footer/zt_error_handler.h"

#include "../../../core/tests/models/user_info/user_info_fixture.h"

#include "application/l10n/application_text.h"
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/records/entity_records.h"
#include "test_server/test_clients.h"
#include "widgets/popup/zt_popup.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zt {
namespace {

using namespace std::chrono_literals;
using user_info_test::FakeConfiguration;
using user_info_test::FakeProvider;
using user_info_test::FakeUserSession;

TEST(ZTErrorHandlerCleaning, MessageTable)
{
    // Each language's texts are made directly, so this test does not depend on the default locale.
    const ApplicationText en(ApplicationText::Language::en);
    const ApplicationText nl(ApplicationText::Language::nl);
    const QString duplicate = QStringLiteral(
        "java.lang.Exception: Cannot index record #12:3: found duplicated key 'Acme' in index "
        "'Customer.name' previously assigned to the record #12:1");
    struct Case
    {
        const char *what;
        QString text;
        QString shown;
        // Null stands for the English texts, so only rows about language have to name one.
        const ApplicationText *texts = nullptr;
    };
    // A prefix is cut out wherever it stands and the spaces around it stay: "x ", " y " and " z"
    // join to "x  y  z", and only the outer ends are trimmed. It goes before JSON is looked for,
    // so "java.lang.Exception: {...}" still yields its message. Text with only two of the three
    // index fragments, or JSON without a message, comes out unchanged.
    const Case cases[] = {
        {"server prefix", QStringLiteral("java.lang.Exception: Folder is locked"),
         QStringLiteral("Folder is locked")},
        {"prefix anywhere and twice",
         QStringLiteral("x java.lang.Exception: y java.lang.Exception: z"),
         QStringLiteral("x  y  z")},
        {"assertion prefix", QStringLiteral("java.lang.AssertionError: id must be set"),
         QStringLiteral("id must be set")},
        {"both prefixes", QStringLiteral("java.lang.Exception:java.lang.AssertionError: a"),
         QStringLiteral("a")},
        {"trimmed", QStringLiteral("  \n plain text \t"), QStringLiteral("plain text")},
        {"unique index, English", duplicate,
         QStringLiteral("A record with the same name already exists"), &en},
        {"unique index, Dutch", duplicate,
         QStringLiteral("Een record met dezelfde naam bestaat al"), &nl},
        {"two of the three fragments", QStringLiteral("Cannot index record: found duplicated key"),
         QStringLiteral("Cannot index record: found duplicated key")},
        {"JSON with message", QStringLiteral("{\"code\":7,\"message\":\"Not allowed\"}"),
         QStringLiteral("Not allowed")},
        {"JSON after the prefix", QStringLiteral("java.lang.Exception: {\"message\":\"Gone\"}"),
         QStringLiteral("Gone")},
        {"JSON with a number as message", QStringLiteral("{\"message\":42}"), QStringLiteral("42")},
        {"JSON without message", QStringLiteral("{\"code\":7}"), QStringLiteral("{\"code\":7}")},
        {"braces that do not parse", QStringLiteral("{not: json}"), QStringLiteral("{not: json}")},
        {"a JSON list", QStringLiteral("[{\"message\":\"x\"}]"),
         QStringLiteral("[{\"message\":\"x\"}]")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTErrorHandler::cleanMessage(c.text, c.texts ? *c.texts : en), c.shown);
    }
}

// A shown window, and the handler in it over a context of the bus and a user-info model.
class ErrorHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A default-made QLocale is a copy of the current default, kept for TearDown. The titles
        // expected by the tests are English.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English));
        // A fatal failure here skips the test body but not TearDown, which can then meet a handler
        // that was never made.
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        m_client = makeQuietClient(m_server.address(), folderKeyStore(m_folder.path()));
        // Set before the handler is made, so the indicator is visible from the start.
        m_session.signedIn = true;
        // The model is given the client, session, bus, configuration and customers of this
        // fixture, so all of them have to outlive it.
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, m_customers);
        ZTComponentContext context;
        context.bus = &m_bus;
        context.userInfo = m_model.get();
        m_window.resize(900, 700);
        // Short times keep the demonstration test quick: 5 ms between steps and 30 ms for a press
        // to count as long. The window is the parent, but TearDown deletes the handler earlier.
        handler = new ZTErrorHandler(context, {.demoStep = 5ms, .longPress = 30ms}, &m_window);
        m_window.show();
        settle();
    }

    void TearDown() override
    {
        // The pointer is null when SetUp stopped early or the test deleted the handler itself. The
        // plain delete further down accepts null, this call would not.
        if (handler)
            handler->closeAll();
        settle();
        // The handler goes while the model and the bus it works with are still there; the model is
        // released only afterwards.
        delete handler.data();
        m_window.hide();
        settle();
        m_model.reset();
        QLocale::setDefault(m_locale);
    }

    // Events can queue microtasks and microtasks can post events, so the two take turns for three
    // rounds. It does not wait for time to pass: anything on a timer needs waitUntil or
    // runEventsFor.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            drainMicrotasks();
        }
    }

    // expectOpen is the number of popups open after the event, not the number it adds. A reconnect
    // attempt over two popups thus expects 1, and a restored connection expects 0. On a time-out
    // only this helper returns, and the test goes on.
    template <class E>
    void fire(E event, qsizetype expectOpen)
    {
        m_bus.fire(std::move(event));
        ASSERT_TRUE(waitUntil([&] { return handler->openPopups().size() == expectOpen; }))
            << handler->openPopups().size();
        settle();
    }

    static ZTModalWindow *windowOf(ZTPopup *popup) { return ZTModalWindow::of(popup); }

    // A press beside the card, on the darkened window.
    static void pressBeside(ZTPopup *popup)
    {
        ZTModalWindow *window = windowOf(popup);
        ASSERT_NE(window, nullptr);
        // The point lies in the top left corner of the 900 by 700 window, away from the card.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(3, 3));
        settle();
    }

    // Guarded, because one test deletes the handler itself and TearDown then has to see null.
    QPointer<ZTErrorHandler> handler;
    ZTEventBus m_bus;
    FakeUserSession m_session;
    QWidget m_window;

private:
    QLocale m_locale;
    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::unique_ptr<Client> m_client;
    FakeConfiguration m_configuration;
    FakeProvider<CorvaneCustomer> m_customers;

protected:
    // Declared after everything it refers to, so it would also be destroyed before them if
    // TearDown had not released it.
    std::unique_ptr<ZTUserInfoModel> m_model;
};

TEST_F(ErrorHandlerTest, EachReportOpensItsPopupAndSetsTheIndicator)
{
    struct Case
    {
        const char *what;
        // The events are of different types, so each row brings a function that fires its own
        // instead of an event value.
        std::function<void(ZTEventBus &)> fire;
        QString title;
        QString message;
        ErrorSeverity severity;
        bool detailsBox;
    };
    // The OK text is shown with its JSON as it came, while the information, warning and error rows
    // are cleaned: "java.lang.Exception: note" shows "note". A details box is expected just where
    // the event carries a detail or trace text.
    const Case cases[] = {
        {"ok is not cleaned",
         [](ZTEventBus &b) { b.fire(SimpleOkEvent{QStringLiteral("{\"message\":\"m\"}")}); },
         QStringLiteral("OK"), QStringLiteral("{\"message\":\"m\"}"), ErrorSeverity::ok, false},
        {"info",
         [](ZTEventBus &b) {
             b.fire(SimpleInfoEvent{QStringLiteral("java.lang.Exception: note")});
         },
         QStringLiteral("Information"), QStringLiteral("note"), ErrorSeverity::info, false},
        {"warning", [](ZTEventBus &b) { b.fire(SimpleWarningEvent{QStringLiteral(" careful ")}); },
         QStringLiteral("Warning"), QStringLiteral("careful"), ErrorSeverity::warning, false},
        {"error with detail",
         [](ZTEventBus &b) {
             b.fire(SimpleErrorEvent{QStringLiteral("{\"message\":\"bad\"}"),
                                     QStringLiteral("trace\nline")});
         },
         QStringLiteral("Error"), QStringLiteral("bad"), ErrorSeverity::error, true},
        {"fatal",
         [](ZTEventBus &b) {
             b.fire(FatalErrorEvent{QStringLiteral("boom"), QStringLiteral("#0 main")});
         },
         QStringLiteral("Fatal error"), QStringLiteral("boom"), ErrorSeverity::error, true},
        {"unknown component",
         [](ZTEventBus &b) {
             b.fire(ZTApplicationNotFoundEvent{QStringLiteral("Application not found (zt-x)"),
                                               QStringLiteral("#0 lookup\n#1 open")});
         },
         QStringLiteral("Fatal error"), QStringLiteral("Application not found (zt-x)"),
         ErrorSeverity::error, true},
        {"access denied", [](ZTEventBus &b) { b.fire(AccessDeniedErrorEvent{}); },
         QStringLiteral("Error"), QStringLiteral("Access denied"), ErrorSeverity::error, false},
        {"another session",
         [](ZTEventBus &b) { b.fire(WebSocketDisconnectedFromAnotherSessionEvent{}); },
         QStringLiteral("The connection is lost"),
         QStringLiteral("The connection is closed because this user account is used to login on "
                        "another computer"),
         ErrorSeverity::error, false},
        {"inactive session",
         [](ZTEventBus &b) { b.fire(WebSocketDisconnectedFromInactiveSessionEvent{}); },
         QStringLiteral("The connection is lost"),
         QStringLiteral("The connection is closed because of user inactivity"),
         ErrorSeverity::error, false},
        {"reconnect attempt",
         [](ZTEventBus &b) {
             // The first number is the attempt and the second the seconds to wait, as the expected
             // text "Attempt #2 to reconnect in 10 seconds..." shows.
             b.fire(WebSocketReconnectAttemptEvent{2, 10});
         },
         QStringLiteral("The connection is lost"),
         QStringLiteral("Attempt #2 to reconnect in 10 seconds..."), ErrorSeverity::error, false},
        {"reconnect failed", [](ZTEventBus &b) { b.fire(WebSocketReconnectFailedEvent{}); },
         QStringLiteral("Fatal error"), QStringLiteral("Reconnect failed"), ErrorSeverity::error,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        handler->closeAll();
        // Popups need not be gone when closeAll returns. Without this wait, the popup of the
        // previous case could be taken for the new one.
        ASSERT_TRUE(waitUntil([&] { return handler->openPopups().isEmpty(); }));
        c.fire(m_bus);
        ASSERT_TRUE(waitUntil([&] { return handler->openPopups().size() == 1; }));
        ZTPopup *popup = handler->openPopups().first();
        EXPECT_EQ(popup->titleText(), c.title);
        EXPECT_EQ(popup->message(), c.message);
        EXPECT_EQ(popup->severity(), c.severity);
        EXPECT_EQ(popup->detailsBox() != nullptr, c.detailsBox);
        // The handler's severity and the icon, colour and size of the indicator must agree with
        // the popup that has just opened.
        EXPECT_EQ(handler->severity(), c.severity);
        EXPECT_EQ(handler->indicator()->icon(), ZTPopup::severityIcon(c.severity));
        EXPECT_EQ(handler->indicator()->effectiveColor(), ZTPopup::severityColor(c.severity));
        EXPECT_EQ(handler->indicator()->effectiveSize(), ZTErrorHandler::kIconSize);
    }
}

TEST_F(ErrorHandlerTest, ReconnectAttemptClosesOtherPopupsAndStaysUntilConnected)
{
    fire(SimpleErrorEvent{QStringLiteral("first"), std::nullopt}, 1);
    fire(SimpleWarningEvent{QStringLiteral("second")}, 2);

    // Two popups are open at this point, so a count of 1 means that both were closed and only the
    // attempt is left.
    fire(WebSocketReconnectAttemptEvent{1, 5}, 1);
    ZTPopup *attempt = handler->openPopups().first();
    EXPECT_EQ(attempt->message(), QStringLiteral("Attempt #1 to reconnect in 5 seconds..."));

    // A press beside it leaves it open.
    pressBeside(attempt);
    // That something does not happen cannot be waited for. The loop runs for 50 ms to give a wrong
    // close time to show.
    runEventsFor(50);
    ASSERT_EQ(handler->openPopups().size(), 1);
    EXPECT_EQ(handler->openPopups().first(), attempt);

    // The next attempt takes its place.
    fire(WebSocketReconnectAttemptEvent{2, 10}, 1);
    // Only the addresses are compared, as the first attempt's popup may already be deleted.
    EXPECT_NE(handler->openPopups().first(), attempt);
    EXPECT_EQ(handler->openPopups().first()->message(),
              QStringLiteral("Attempt #2 to reconnect in 10 seconds..."));
    EXPECT_EQ(handler->severity(), ErrorSeverity::error);

    // The connection is back: nothing stays open and the indicator turns green.
    fire(WebSocketConnectedEvent{}, 0);
    EXPECT_EQ(handler->severity(), ErrorSeverity::ok);
    EXPECT_EQ(handler->indicator()->icon(), ZTControlIcons::ok);
    // An empty list of popups does not prove that the screen is clear, so the modal windows
    // themselves are also waited for until none is visible.
    EXPECT_TRUE(waitUntil([&] {
        const QList<ZTModalWindow *> dialogs = m_window.findChildren<ZTModalWindow *>();
        return std::none_of(dialogs.begin(), dialogs.end(),
                            [](const ZTModalWindow *w) { return w->isVisible(); });
    }));
}

TEST_F(ErrorHandlerTest, StackedPopupsCloseEachOnItsOwn)
{
    // Errors pile up instead of replacing one another, so the expected count grows with i.
    for (int i = 1; i <= 3; ++i)
        fire(SimpleErrorEvent{QStringLiteral("error %1").arg(i), std::nullopt}, i);
    // A copy, which keeps its order and entries while the handler's own list shrinks below. Popups
    // that have been closed must not be used through it.
    QList<ZTPopup *> open = handler->openPopups();
    ASSERT_EQ(open.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(open[i]->message(), QStringLiteral("error %1").arg(i + 1));
        ASSERT_NE(windowOf(open[i]), nullptr);
        EXPECT_TRUE(windowOf(open[i])->isVisible());
        // Each over the whole window, so a press beside its card reaches it.
        EXPECT_EQ(windowOf(open[i])->geometry(), m_window.rect());
    }
    // The popup is the direct content of its modal window, although an animation wrapper is its
    // parent widget.
    EXPECT_EQ(windowOf(open[0])->content(), open[0]);

    // A press beside the top one closes it alone.
    pressBeside(open[2]);
    ASSERT_TRUE(waitUntil([&] { return handler->openPopups().size() == 2; }));
    // Compares the popups themselves and their order, so closing the wrong one would fail even
    // with the right count.
    EXPECT_EQ(handler->openPopups(), (QList<ZTPopup *>{open[0], open[1]}));

    // A press on a card leaves it open.
    const QPoint onCard = open[1]->mapTo(windowOf(open[1]), open[1]->rect().center());
    // The click is sent to the modal window with a point on the card, so the window itself has to
    // tell the card from the area beside it.
    QTest::mouseClick(windowOf(open[1]), Qt::LeftButton, {}, onCard);
    runEventsFor(50);
    EXPECT_EQ(handler->openPopups().size(), 2);

    pressBeside(open[1]);
    ASSERT_TRUE(waitUntil([&] { return handler->openPopups().size() == 1; }));
    // Closing from the top down leaves the oldest popup as the only one open.
    EXPECT_EQ(handler->openPopups().first(), open[0]);
}

TEST_F(ErrorHandlerTest, IndicatorHiddenWhileSignedOutButPopupsStillShow)
{
    EXPECT_TRUE(handler->indicatorTooltip()->isVisible());
    m_session.signedIn = false;
    // The session is a fake and tells nobody about the change, so the model's signal is sent by
    // hand.
    Q_EMIT m_model->changed();
    settle();
    EXPECT_FALSE(handler->indicatorTooltip()->isVisible());
    fire(SimpleWarningEvent{QStringLiteral("still shown")}, 1);
    EXPECT_EQ(handler->severity(), ErrorSeverity::warning);
    m_session.signedIn = true;
    Q_EMIT m_model->changed();
    settle();
    EXPECT_TRUE(handler->indicatorTooltip()->isVisible());
    // The warning came in while the indicator was hidden. Its severity was kept, so the right icon
    // is there once the user is signed in again.
    EXPECT_EQ(handler->indicator()->icon(), ZTControlIcons::warning);
    handler->indicatorTooltip()->showPopup();
    ASSERT_NE(handler->indicatorTooltip()->popup(), nullptr);
    EXPECT_EQ(handler->indicatorTooltip()->popup()->text(), QStringLiteral("Errors"));
    handler->indicatorTooltip()->hidePopup();
}

TEST_F(ErrorHandlerTest, LongPressPlaysTheDemonstrationInOrder)
{
    QStringList heard;
    // Declared after the list of names, so the subscriptions are destroyed before the list their
    // callbacks write to.
    std::vector<ZTEventBusSubscription> listening;
    // The type_identity argument lets the compiler deduce the event type, as a lambda with a
    // template parameter is awkward to call with an explicit one. Capturing the name as a pointer
    // is enough, since string literals last for the whole program.
    auto record = [&]<class E>(const char *name, std::type_identity<E>) {
        listening.push_back(m_bus.listen<E>(
            &m_bus, [&heard, name](const E &) { heard.append(QString::fromLatin1(name)); }));
    };
    record("warning", std::type_identity<SimpleWarningEvent>{});
    record("error", std::type_identity<SimpleErrorEvent>{});
    record("info", std::type_identity<SimpleInfoEvent>{});
    record("fatal", std::type_identity<FatalErrorEvent>{});
    record("denied", std::type_identity<AccessDeniedErrorEvent>{});
    record("ok", std::type_identity<SimpleOkEvent>{});
    record("disconnected", std::type_identity<WebSocketDisconnectedEvent>{});
    record("another", std::type_identity<WebSocketDisconnectedFromAnotherSessionEvent>{});
    record("inactive", std::type_identity<WebSocketDisconnectedFromInactiveSessionEvent>{});
    record("attempt", std::type_identity<WebSocketReconnectAttemptEvent>{});
    record("failed", std::type_identity<WebSocketReconnectFailedEvent>{});
    record("connected", std::type_identity<WebSocketConnectedEvent>{});

    // A short press starts nothing.
    QTest::mouseClick(handler->indicator(), Qt::LeftButton);
    // Twice the 30 ms of a long press, so a timer left running by the short click would have
    // started the demonstration by now.
    runEventsFor(60);
    EXPECT_FALSE(handler->isDemoRunning());
    EXPECT_TRUE(heard.isEmpty());

    // The button is held down until the demonstration starts and released only then, so the start
    // must come from the elapsed time and not from the release.
    QTest::mousePress(handler->indicator(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return handler->isDemoRunning(); }));
    QTest::mouseRelease(handler->indicator(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !handler->isDemoRunning(); }));
    settle();
    // The order is part of the check. Two attempts come before the failure, and a last OK follows
    // the connected event, making fourteen entries from twelve kinds of event.
    EXPECT_EQ(heard, (QStringList{"warning", "error", "info", "fatal", "denied", "ok",
                                  "disconnected", "another", "inactive", "attempt", "attempt",
                                  "failed", "connected", "ok"}));
    // The connection-up closed all before the last OK.
    ASSERT_TRUE(waitUntil([&] { return handler->openPopups().size() == 1; }));
    EXPECT_EQ(handler->openPopups().first()->message(), QStringLiteral("TEST: ok"));
}

// Without a compositing manager a translucent window shows black: every dialog, error popup
// and text box lies inside the window instead.
TEST_F(ErrorHandlerTest, DialogsPopupsAndTextBoxesOpenNoTranslucentWindow)
{
    // The dialog is opened through the modal host and left open, so that popup and text box have
    // to appear above something.
    auto *dialog = new ZTDialog({.width = 300});
    ZTModalAnswer<int> answer(dialog);
    std::optional<std::optional<int>> got;
    // The coroutine keeps references to the answer and the result. Both are declared before the
    // task, so they are destroyed after it.
    auto task = [](QWidget *opener, ZTDialog *d, ZTModalAnswer<int> &a,
                   std::optional<std::optional<int>> &out) -> QCoro::Task<> {
        out = co_await ModalHost::open(opener, d, a);
    }(&m_window, dialog, answer, got);
    fire(FatalErrorEvent{QStringLiteral("fatal"), QString()}, 1);
    ZTPopup *popup = handler->openPopups().first();
    handler->indicatorTooltip()->showPopup();
    QLabel *textBox = handler->indicatorTooltip()->popup();
    ASSERT_NE(textBox, nullptr);

    for (const QWidget *shown : {static_cast<QWidget *>(dialog), static_cast<QWidget *>(popup),
                                 static_cast<QWidget *>(textBox)}) {
        EXPECT_TRUE(shown->isVisible()) << shown->metaObject()->className();
        // For a child widget window() gives the top-level window around it, so equality with the
        // test window shows that none of the three opened a window of its own.
        EXPECT_EQ(shown->window(), &m_window) << shown->metaObject()->className();
    }
    // The text box lies over the open dialogs.
    EXPECT_EQ(m_window.children().last(), textBox);
    // Goes through every top-level widget of the application, so a translucent window opened by
    // something other than the three above would be found too.
    for (const QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->testAttribute(Qt::WA_TranslucentBackground))
            << window->metaObject()->className();

    handler->indicatorTooltip()->hidePopup();
    // The dialog is closed and its task awaited before the test ends, so that the coroutine does
    // not write its result after the local variables are gone.
    answer.closeAfter(1, 0ms);
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, 1);
}

// What reaches the screen, not a grab of the widget: the entry animation's effect over the
// dialog's own once dropped the scroll area's text from the window's backing store.
TEST_F(ErrorHandlerTest, TheTraceIsOnTheScreenOnceThePopupIsIn)
{
    fire(FatalErrorEvent{QStringLiteral("boom"),
                         QStringLiteral("#0  FilesStore.findByParentId (files_store.cpp:69)")},
         1);
    ZTPopup *popup = handler->openPopups().first();
    QScrollArea *box = popup->detailsBox();
    ASSERT_NE(box, nullptr);
    // The popup's parent is the wrapper that plays the entry animation. The cast gives null if the
    // popup is ever placed differently, and the next line reports that.
    auto *entry = qobject_cast<ZTAnimationWrapper *>(popup->parentWidget());
    ASSERT_NE(entry, nullptr);
    // Pixels taken while the popup still moves or fades could miss the text, so the animation has
    // to end first.
    ASSERT_TRUE(waitUntil([&] { return !entry->isAnimating(); }));
    const auto darkPixelsInBox = [&] {
        // The picture covers the test window alone and starts at its top left corner. The box is
        // therefore mapped to window coordinates, not screen ones, before its pixels are read.
        const QImage shot = m_window.screen()->grabWindow(m_window.winId()).toImage();
        const QRect area(box->mapTo(&m_window, QPoint(0, 0)), box->size());
        // A pixel counts as dark when its grey value is below 128, the middle of the range from 0
        // to 255.
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // Painting reaches the screen some time after the widgets change, so the grab is repeated
    // until enough dark pixels are found. Asking for more than 20 keeps a few stray ones from
    // passing for text.
    EXPECT_TRUE(waitUntil([&] { return darkPixelsInBox() > 20; })) << darkPixelsInBox();
}

TEST_F(ErrorHandlerTest, PopupOutlivingItsHandlerClosesSafely)
{
    fire(SimpleErrorEvent{QStringLiteral("left open"), std::nullopt}, 1);
    // Guarded, so the end of the test can see whether the window was really deleted.
    QPointer<ZTModalWindow> window = windowOf(handler->openPopups().first());
    // The handler goes while its popup is open. Closing the popup afterwards must not reach back
    // into it, and the window must still exist until then.
    delete handler.data();
    settle();
    ASSERT_TRUE(window);
    window->finish();
    settle();
    // Qt does not handle deleteLater in a plain processEvents call from the level where it was
    // posted, so the pending deletions are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace zt
