/*
 * Checks the status line of the footer and the progress popups it opens. Both are driven by events
 * on the test's bus: applications are activated or stopped, messages arrive under an application
 * id and a name, and progress arrives under an address. The panel keeps a conversation per
 * application and shows that of the active one, while popups live on the window and are placed by
 * its size and the scaffold model's drawer. The fixture's helpers fire an event and drain the
 * microtasks, so a check can follow directly.
 */
#include "widgets/footer/zt_status_panel.h"

#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "zt_captured_log.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// A window with the scaffold model in its scope, and a status panel on the test's bus placed in
// it.
class StatusPanelTest : public ::testing::Test
{
protected:
    static constexpr QSize kWindowSize{1200, 800};

    // The two sources reach the panel by different ways: the bus is set in its context, the
    // scaffold model is provided in the window's scope.
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(kWindowSize);
        m_scope = new ZTProvider(m_window.get());
        m_scope->provideExternal<ZTScaffoldModel>(&m_scaffold);
        m_context.bus = &m_bus;
        m_panel = new ZTStatusPanel(m_context, m_window.get());
    }

    void TearDown() override
    {
        // Frees the panel along with the window while bus and model still exist. m_panel is not
        // touched here, because a test may have deleted it already.
        m_window.reset();
        drainMicrotasks();
    }

    template <class E>
    void fire(E event)
    {
        m_bus.fire(std::move(event));
        drainMicrotasks();
    }
    static ZTApplicationInfo app(const QString &id)
    {
        ZTApplicationInfo info;
        info.componentId = id;
        return info;
    }
    void activate(const QString &id) { fire(ZTApplicationActivateEvent{app(id)}); }
    void stop(const QString &id) { fire(ZTApplicationStoppedEvent{app(id)}); }
    void status(const QString &parent, const QString &name, const QString &message)
    {
        fire(StatusMessageEvent{parent, name, message});
    }
    // The two optional values choose what happens: text and percentage together open a popup, a
    // percentage updates an open one, and neither closes it. Deferred deletes are sent by hand, as
    // no event loop runs here that would carry them out.
    void progress(const QString &address, std::optional<QString> text,
                  std::optional<qint64> percentage)
    {
        fire(PopupProgressEvent{address, std::move(text), percentage});
        // A closed popup goes with the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString shown() const
    {
        // Every reading also compares the visible text with the stored message, so the tests need
        // not look at both.
        EXPECT_EQ(m_panel->textWidget()->text(), m_panel->message());
        return m_panel->message();
    }

    ZTEventBus m_bus;
    ZTScaffoldModel m_scaffold;
    ZTComponentContext m_context;
    std::unique_ptr<QWidget> m_window;
    ZTProvider *m_scope = nullptr;
    ZTStatusPanel *m_panel = nullptr;
};

TEST_F(StatusPanelTest, ShowsTheActiveApplicationsMessagesInTheOrderOfTheirNames)
{
    activate(u"app-1"_s);
    status(u"app-1"_s, u"b"_s, u"Saving 3 files"_s);
    status(u"app-1"_s, u"a"_s, u"<b>12 records</b>"_s);
    // The text for b came first, yet a stands in front: the order is that of the names, not of
    // arrival. The tags stay visible as typed because the label takes plain text.
    EXPECT_EQ(shown(), u"<b>12 records</b>, Saving 3 files"_s);
    EXPECT_EQ(m_panel->textWidget()->label()->textFormat(), Qt::PlainText);

    status(u"app-1"_s, u"b"_s, u"Saved"_s);
    EXPECT_EQ(shown(), u"<b>12 records</b>, Saved"_s) << "a name's text is replaced";
    status(u"app-1"_s, u"a"_s, QString());
    EXPECT_EQ(shown(), u"Saved"_s) << "an empty text removes its name";
    EXPECT_EQ(m_panel->conversations().value(u"app-1"_s).keys(), QStringList{u"b"_s});
}

TEST_F(StatusPanelTest, KeepsMessagesOfInactiveApplicationsUntilTheyAreActivated)
{
    // No application is active yet, so this message is kept unseen; it appears in front of the
    // later one once app-2 is activated.
    status(u"app-2"_s, u"a"_s, u"before any tab"_s);
    EXPECT_EQ(shown(), QString()) << "no active application shows nothing";
    activate(u"app-1"_s);
    status(u"app-1"_s, u"a"_s, u"one"_s);
    status(u"app-2"_s, u"b"_s, u"two"_s);
    EXPECT_EQ(shown(), u"one"_s);
    activate(u"app-2"_s);
    EXPECT_EQ(shown(), u"before any tab, two"_s);
    activate(u"app-3"_s);
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(m_panel->conversations().contains(u"app-3"_s))
        << "an activated application gets its empty conversation";
}

TEST_F(StatusPanelTest, StoppingAnyApplicationDropsItsMessagesAndEmptiesTheText)
{
    activate(u"app-1"_s);
    status(u"app-1"_s, u"a"_s, u"one"_s);
    status(u"app-2"_s, u"a"_s, u"two"_s);
    stop(u"app-2"_s);
    EXPECT_EQ(shown(), QString()) << "also when another application stays active";
    EXPECT_FALSE(m_panel->conversations().contains(u"app-2"_s));
    EXPECT_EQ(m_panel->activeApplication(), std::optional<QString>(u"app-1"_s));
    // Stopping app-2 emptied the shown text but not the conversation of app-1. The next message
    // builds the text anew from what was kept, hence one followed by again.
    status(u"app-1"_s, u"b"_s, u"again"_s);
    EXPECT_EQ(shown(), u"one, again"_s) << "the active application's text returns";

    activate(u"app-2"_s);
    EXPECT_EQ(shown(), QString()) << "the stopped application's messages are gone";
}

TEST_F(StatusPanelTest, ImpersonationClearsEverything)
{
    activate(u"app-1"_s);
    status(u"app-1"_s, u"a"_s, u"one"_s);
    status(u"app-2"_s, u"a"_s, u"two"_s);
    fire(UserIsImpersonatingEvent{});
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(m_panel->conversations().isEmpty());
    EXPECT_FALSE(m_panel->activeApplication().has_value());
    // The id is the one active earlier, so an active application left over from before the event
    // would show this text.
    status(u"app-1"_s, u"b"_s, u"later"_s);
    EXPECT_EQ(shown(), QString()) << "no application is active any more";
}

TEST_F(StatusPanelTest, RefusesAMessageWithoutApplicationId)
{
    activate(u"app-1"_s);
    testing::CapturedLog log(u"ZTStatusPanel"_s);
    status(QString(), u"a"_s, u"lost"_s);
    EXPECT_EQ(log.messages(u"ZTStatusPanel"_s, Level::SEVERE),
              QStringList{u"application id is empty"_s});
    // The refused message must not leave a conversation under the empty id; app-1 has its entry
    // from being activated.
    EXPECT_TRUE(m_panel->conversations().keys() == QStringList{u"app-1"_s});
    EXPECT_EQ(shown(), QString());
}

TEST_F(StatusPanelTest, ProgressPopupOpensUpdatesAndClosesByItsAddress)
{
    // A percentage of 0 is a value like any other and opens the popup; a missing one would not.
    progress(u"job-1"_s, u"Ordering campaign"_s, 0);
    ZTProgressPopup *popup = m_panel->progressPopup(u"job-1"_s);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentWidget(), m_window.get()) << "it lies over the window";
    EXPECT_TRUE(popup->isVisibleTo(m_window.get()));
    EXPECT_EQ(popup->text(), u"Ordering campaign"_s);
    EXPECT_EQ(popup->bar()->value(), 0);
    EXPECT_EQ(popup->bar()->maximum(), 100);
    EXPECT_EQ(popup->bar()->size(), QSize(100, 10));
    EXPECT_EQ(popup->bar()->color(), QColor::fromRgba(0xFF198754));

    // The rows run against the same open popup. In the third the bar falls from 55 back to 0,
    // because a text without a percentage still counts as an update and not as a close.
    const struct
    {
        std::optional<QString> text;
        std::optional<qint64> percentage;
        double bar;
    } updates[] = {
        {u"Ordering campaign"_s, 40, 40},
        {u"another text"_s, 55, 55},      // the text stays as first shown
        {u"without percentage"_s, {}, 0}, // no percentage counts as 0
        {std::nullopt, 70, 70},           // a percentage alone only updates
    };
    for (const auto &u : updates) {
        SCOPED_TRACE(u.bar);
        progress(u"job-1"_s, u.text, u.percentage);
        ASSERT_EQ(m_panel->progressPopup(u"job-1"_s), popup);
        EXPECT_EQ(popup->bar()->value(), u.bar);
        EXPECT_EQ(popup->text(), u"Ordering campaign"_s);
    }

    // After the close popup itself would point at freed memory; the QPointer turns null and can
    // still be asked.
    QPointer<ZTProgressPopup> watched(popup);
    progress(u"job-1"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(m_panel->progressPopup(u"job-1"_s), nullptr);
    EXPECT_TRUE(watched.isNull()) << "the closed popup is gone";
    progress(u"job-1"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(m_panel->openProgressPopups(), 0) << "a second close does nothing";
}

TEST_F(StatusPanelTest, ProgressForAnUnknownAddressOpensOnlyWithTextAndPercentage)
{
    progress(u"job-a"_s, u"text only"_s, std::nullopt);
    progress(u"job-b"_s, std::nullopt, 30);
    progress(u"job-c"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(m_panel->openProgressPopups(), 0);
    progress(u"job-a"_s, u"first"_s, 0);
    progress(u"job-b"_s, u"second"_s, 10);
    EXPECT_EQ(m_panel->openProgressPopups(), 2) << "one popup per address, side by side";
    // The 10 comes from the opening event; the 30 sent while no popup was open has left no trace.
    EXPECT_EQ(m_panel->progressPopup(u"job-b"_s)->bar()->value(), 10);
    progress(u"job-a"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(m_panel->openProgressPopups(), 1);
    EXPECT_NE(m_panel->progressPopup(u"job-b"_s), nullptr);
}

// Centred over the content (beside a fixed drawer) and raised by the bottom margin; following
// the window and the drawer.
TEST_F(StatusPanelTest, ProgressPopupIsCentredOverTheContent)
{
    m_window->show(); // a hidden window tells of a resize only when shown
    progress(u"job-1"_s, u"Uploading"_s, 5);
    ZTProgressPopup *popup = m_panel->progressPopup(u"job-1"_s);
    ASSERT_NE(popup, nullptr);
    const QSize size = popup->sizeHint();
    EXPECT_EQ(size.height(), 2 * ZTProgressPopup::kPadding +
                                 qMax(10, popup->findChild<ZTText *>()->sizeHint().height()));
    // Centres over what the drawer leaves free. For a popup of 200 by 50 in the 1200 by 800
    // window, x is (1200 - 200) / 2 = 500, and with a drawer of 250 it is 250 + (1200 - 250 - 200)
    // / 2 = 625. The y is (800 - 250 - 50) / 2 = 250; this 250 is the bottom margin and has
    // nothing to do with the drawer's width.
    const auto expected = [&](int left, QSize window) {
        return QRect(left + (window.width() - left - size.width()) / 2,
                     (window.height() - 250 - size.height()) / 2, size.width(), size.height());
    };
    EXPECT_EQ(popup->geometry(), expected(0, kWindowSize));

    m_scaffold.setFixedDrawer(true);
    drainMicrotasks();
    EXPECT_EQ(popup->geometry(), expected(250, kWindowSize));
    m_scaffold.setFixedDrawerOnlyIcons(true);
    drainMicrotasks();
    EXPECT_EQ(popup->geometry(), expected(63, kWindowSize)) << "62.5 rounded";

    // A visible window gets its resize event within this call, so no draining is needed before the
    // check.
    m_window->resize(900, 600);
    EXPECT_EQ(popup->geometry(), expected(63, QSize(900, 600)));
}

TEST_F(StatusPanelTest, OpenPopupsCloseWithThePanel)
{
    progress(u"job-1"_s, u"one"_s, 0);
    progress(u"job-2"_s, u"two"_s, 0);
    QPointer<ZTProgressPopup> first(m_panel->progressPopup(u"job-1"_s));
    QPointer<ZTProgressPopup> second(m_panel->progressPopup(u"job-2"_s));
    ASSERT_TRUE(first && second);
    // The popups are children of the window, so Qt's ownership would leave them standing; the
    // panel has to remove them itself. They must be gone at once, as no deferred deletes are sent
    // before the checks.
    delete m_panel;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(m_window->findChildren<ZTProgressPopup *>().isEmpty());
    // The bus no longer reaches the panel.
    progress(u"job-3"_s, u"three"_s, 0);
    EXPECT_TRUE(m_window->findChildren<ZTProgressPopup *>().isEmpty());
}

// Built by the registry without a parent, the panel listens on its context's bus at once.
TEST_F(StatusPanelTest, ListensOnItsContextsBusWherePlaced)
{
    std::unique_ptr<QWidget> made(
        ZTStatusPanel::create(m_context, std::nullopt, std::nullopt, nullptr));
    auto *loose = qobject_cast<ZTStatusPanel *>(made.get());
    ASSERT_NE(loose, nullptr);
    made.release(); // the window owns it once placed
    // Checked while the panel has no parent yet, so the bus can only have come from the context.
    EXPECT_EQ(loose->eventBus(), &m_bus);
    EXPECT_EQ(loose->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    loose->setParent(m_window.get());
    // The fixture's own panel hears these events too; the check reads the newly placed one.
    activate(u"app-1"_s);
    status(u"app-1"_s, u"a"_s, u"seen"_s);
    EXPECT_EQ(loose->message(), u"seen"_s);
}

} // namespace
} // namespace zt
