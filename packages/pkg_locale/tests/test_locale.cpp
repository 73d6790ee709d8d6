/*
 * Checks how the locale model picks, formats and announces a locale, and how the picker widget
 * works with it. The fixture puts a fake application, which keeps its cookies in memory, into a
 * provider scope on a root widget; pickers made as children of that widget find the application
 * and the model there. Work that is put off, such as the second notification or a rebuild of the
 * picker, only becomes visible after settle(), so most tests act, settle and then compare. The
 * default locale is global state and is cleared around each fixture test.
 */
#include "pkg_locale/zt_locale_model.h"
#include "pkg_locale/zt_locale_picker.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "zt_captured_log.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;

namespace {

// Stands in for the application: cookie and failRead steer what a read gives, and writes records
// each stored cookie as "name=text" in call order.
class FakeApplication final : public IApplication
{
public:
    QString cookie;
    bool failRead = false;
    QStringList writes;

    QCoro::Task<QString> getCookie(QString) override
    {
        // Since the body is a coroutine, the exception is kept in the task and comes out where the
        // task is awaited, not at the call.
        if (failRead)
            throw std::runtime_error("offline");
        co_return cookie;
    }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        writes << name + QLatin1Char('=') + text;
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// Counts the LanguageChange events that reach a widget, so a test can see both that the event
// arrived and that it came just once.
class LanguageListener final : public QWidget
{
public:
    using QWidget::QWidget;
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

class Locale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before and after, so a locale left by another test cannot decide the outcome
        // here, and none is left behind.
        ZTLocaleModel::clearDefaultLocale();
        m_scope = new ZTProvider(&m_root);
        m_scope->provideExternal<IApplication>(&m_app);
    }
    void TearDown() override { ZTLocaleModel::clearDefaultLocale(); }
    static void settle()
    {
        // Microtasks can post events and events can queue new microtasks, so one pass may leave
        // work over. The number of rounds is fixed, so a chain longer than three would need more.
        for (int i = 0; i < 3; ++i) {
            drainMicrotasks();
            QCoreApplication::processEvents();
        }
    }
    // Runs a whole initLocale on a fresh model and returns the locale it ends with. The source is
    // set before the start, and the task stays in a local until settle() has let it finish, while
    // the model it works on still exists.
    QString init(const QString &system, IApplication *application)
    {
        ZTLocaleModel model(application);
        model.setSystemLocaleSource([system] { return system; });
        auto task = model.initLocale();
        settle();
        return model.locale();
    }

    QWidget m_root;
    ZTProvider *m_scope = nullptr;
    FakeApplication m_app;
};

} // namespace

TEST_F(Locale, InitLocaleChoosesCookieThenSystemThenDutch)
{
    struct Case
    {
        const char *what;
        bool application;
        QString cookie;
        bool failRead;
        QString system;
        QString expected;
    };
    // Dutch is the answer to every doubt: a cookie that is unsupported or unreadable gives nl_NL
    // even though the system says en_US. The system value counts only when the cookie is empty,
    // and only as an exact match, so en_GB and en_US.UTF-8 also end in Dutch.
    const Case cases[] = {
        {"a stored cookie wins over the system", true, QStringLiteral("en_US"), false,
         QStringLiteral("nl_NL"), QStringLiteral("en_US")},
        {"an unsupported cookie", true, QStringLiteral("de_DE"), false, QStringLiteral("en_US"),
         QStringLiteral("nl_NL")},
        {"no cookie, English system",
         true,
         {},
         false,
         QStringLiteral("en_US"),
         QStringLiteral("en_US")},
        {"no cookie, British system",
         true,
         {},
         false,
         QStringLiteral("en_GB"),
         QStringLiteral("nl_NL")},
        {"no cookie, system with an encoding",
         true,
         {},
         false,
         QStringLiteral("en_US.UTF-8"),
         QStringLiteral("nl_NL")},
        {"an unreadable cookie", true, {}, true, QStringLiteral("en_US"), QStringLiteral("nl_NL")},
        {"no application object", false, QStringLiteral("en_US"), false, QStringLiteral("en_US"),
         QStringLiteral("nl_NL")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the default locale set by the previous case has to go
        // first.
        ZTLocaleModel::clearDefaultLocale();
        m_app.cookie = c.cookie;
        m_app.failRead = c.failRead;
        zt::testing::CapturedLog log(QStringLiteral("ZTLocaleModel"));
        EXPECT_EQ(init(c.system, c.application ? &m_app : nullptr), c.expected);
        EXPECT_EQ(QLocale().name(), c.expected);
        // Only the failed read is severe; falling back for any other reason logs nothing at that
        // level.
        EXPECT_EQ(log.messages(QStringLiteral("ZTLocaleModel"), Level::SEVERE).size(),
                  c.failRead ? 1 : 0);
        EXPECT_TRUE(log.messages(QStringLiteral("ZTLocaleModel"), Level::INFO)
                        .contains(QStringLiteral("initlocale")));
    }
}

TEST_F(Locale, AFailingSystemAnswerIsLoggedAndGivesDutch)
{
    ZTLocaleModel model(&m_app);
    model.setSystemLocaleSource([]() -> QString { throw std::runtime_error("no locale"); });
    zt::testing::CapturedLog log(QStringLiteral("ZTLocaleModel"));
    auto task = model.initLocale();
    settle();
    EXPECT_EQ(model.locale(), "nl_NL");
    EXPECT_TRUE(log.messages(QStringLiteral("ZTLocaleModel"), Level::INFO)
                    .contains(QStringLiteral("no locale")));
}

TEST_F(Locale, NormalizeCutsLongCodes)
{
    EXPECT_EQ(ZTLocaleModel::normalizeLocale(QStringLiteral("en_US")), "en_US");
    // The result is the first three characters plus the last two: "en_" and "-8" here, "nl_" and
    // "ro" below. A code of five characters comes out unchanged.
    EXPECT_EQ(ZTLocaleModel::normalizeLocale(QStringLiteral("en_US.UTF-8")), "en_-8");
    EXPECT_EQ(ZTLocaleModel::normalizeLocale(QStringLiteral("nl_NL@euro")), "nl_ro");
    EXPECT_EQ(ZTLocaleModel::normalizeLocale(QString()), "");
}

TEST_F(Locale, CurrencyHasTwoDecimalsAndNoSymbol)
{
    ZTLocaleModel model;
    model.setLocale(ZTLocaleModel::kEnglish);
    EXPECT_EQ(model.formatCurrency(1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(model.formatCurrency(0), QStringLiteral("0.00"));
    EXPECT_EQ(model.formatCurrency(-3), QStringLiteral("(3.00)")) << "the locale's negative form";
    model.setLocale(ZTLocaleModel::kDutch);
    // The Dutch format puts a no-break space between symbol and number, and it stays in front when
    // the symbol is left out.
    EXPECT_EQ(model.formatCurrency(1234.5), QString(QChar(0x00A0)) + QStringLiteral("1.234,50"));
    EXPECT_FALSE(model.formatCurrency(1234.5).contains(QChar(0x20AC))) << "no euro sign";
}

TEST_F(Locale, SettingNotifiesTwiceOnlyOnAChangeAndSendsLanguageChange)
{
    ZTLocaleModel model;
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    LanguageListener listener;
    LanguageListener child(&listener);
    model.setLocale(QStringLiteral("en_US"));
    // The first notification comes during setLocale itself; the second follows only once the
    // queued work has run.
    EXPECT_EQ(spy.count(), 1);
    settle();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(child.changes, 1);
    EXPECT_EQ(model.title(), "English");
    EXPECT_EQ(model.language(), "en");
    EXPECT_EQ(model.country(), "US");
    EXPECT_EQ(model.localeObject(), QLocale(QStringLiteral("en_US")));

    model.setLocale(QStringLiteral("en_US"));
    settle();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(listener.changes, 1);

    // An unsupported code is replaced by Dutch. That differs from the current en_US, so it counts
    // as a change and the total goes from 2 to 4.
    model.setLocale(QStringLiteral("fr_FR"));
    settle();
    EXPECT_EQ(model.locale(), "nl_NL");
    EXPECT_EQ(model.title(), "Nederlands");
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(ZTLocaleModel::supportedLocales(),
              (QList<QLocale>{QLocale(QStringLiteral("nl_NL")), QLocale(QStringLiteral("en_US"))}));
}

TEST_F(Locale, PickerShowsTheModelAndAPickStoresTheCookie)
{
    auto *model = m_scope->provide<ZTLocaleModel>(
        [](const ZTProvider &) { return std::make_shared<ZTLocaleModel>(); });
    model->setLocale(QStringLiteral("nl_NL"));
    auto *picker = new ZTLocalePicker(&m_root);
    settle();
    QComboBox *combo = picker->comboBox();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Nederlands");
    EXPECT_EQ(combo->itemText(1), "English");
    EXPECT_EQ(picker->selectedIsoCode(), "NL");

    // setCurrentIndex does not emit activated, so the signal is sent by hand to imitate a pick by
    // the user.
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);
    settle();
    EXPECT_EQ(model->locale(), "en_US");
    EXPECT_EQ(m_app.writes, QStringList{QStringLiteral("userlocale=en_US")});
    EXPECT_EQ(picker->selectedIsoCode(), "US");

    // A change elsewhere moves the selection without storing anything.
    model->setLocale(QStringLiteral("nl_NL"));
    settle();
    EXPECT_EQ(picker->selectedIsoCode(), "NL");
    EXPECT_EQ(m_app.writes.size(), 1);
}

TEST_F(Locale, CompactAndDisabledPickers)
{
    auto *model = m_scope->provide<ZTLocaleModel>(
        [](const ZTProvider &) { return std::make_shared<ZTLocaleModel>(); });
    model->setLocale(QStringLiteral("nl_NL"));
    auto *compact = new ZTLocalePicker(&m_root, {.compact = true});
    // No settle() is needed, because the items are made in the picker's constructor.
    EXPECT_TRUE(compact->comboBox()->itemText(0).isEmpty());
    EXPECT_FALSE(compact->comboBox()->itemIcon(1).isNull());

    auto *disabled = new ZTLocalePicker(&m_root, {.disabled = true});
    settle();
    EXPECT_FALSE(disabled->comboBox()->isEnabled());
    EXPECT_EQ(disabled->comboBox()->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QColor::fromRgba(0xFFDCDCDC));
    // Emitting directly gets past the disabled combo, so this tests the check in the picker's own
    // handler.
    Q_EMIT disabled->comboBox()->activated(1);
    settle();
    EXPECT_EQ(model->locale(), "nl_NL");
    EXPECT_TRUE(m_app.writes.isEmpty());
}

TEST(ZTLocalePicker, FlagsAndNames)
{
    EXPECT_EQ(ZTLocalePicker::countryName(QStringLiteral("US")), "English");
    try {
        ZTLocalePicker::countryName(QStringLiteral("DE"));
        // Reached only if nothing was thrown, so a missing exception fails the test.
        FAIL();
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Unhandled DE isoCode");
    }
    const QImage nl = ZTLocalePicker::flag(QStringLiteral("NL"), QSize(24, 16)).toImage();
    EXPECT_EQ(QColor(nl.pixel(0, 0)), QColor(Qt::white)); // the frame
    // The inner area runs from y 1 to 15 in bands of about 4.67: row 2 is in the red one (1 to
    // 5.67) and row 13 in the blue one (10.33 to 15).
    EXPECT_EQ(QColor(nl.pixel(12, 2)), QColor(0xAE, 0x1C, 0x28));
    EXPECT_EQ(QColor(nl.pixel(12, 13)), QColor(0x21, 0x46, 0x8B));
    const QImage us = ZTLocalePicker::flag(QStringLiteral("US"), QSize(24, 16)).toImage();
    EXPECT_EQ(QColor(us.pixel(23, 8)), QColor(Qt::white));
    // Row 1 lies wholly within the first red stripe (1 to about 2.08), and x 20 is well to the
    // right of the canton, which ends at 9.8.
    EXPECT_EQ(QColor(us.pixel(20, 1)), QColor(0xB2, 0x22, 0x34));
}
