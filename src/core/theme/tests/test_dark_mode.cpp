/*
 * Checks how the dark mode model toggles, loads and sets its mode, and which of these steps write
 * the stored preference. The fixture's helpers read and write the same settings key past the
 * model, so a test can compare what is shown with what is stored. A signal spy counts the
 * notifications of each step.
 */
#include "core/theme/zt_dark_mode_model.h"

#include "pkg_core/zt_microtask.h"

#include "pkg_core_ui/zt_preferences.h"
#include "zt_captured_log.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zt;

namespace {

class DarkMode : public ::testing::Test
{
protected:
    // setPath does not move QSettings objects that already exist, so it comes before the first one
    // is made. Removing the key lets each test start with nothing stored.
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings().remove(ZTDarkModeModel::kPreferenceKey);
    }
    // An absent key gives nullopt and not an empty string, so a test can tell that nothing was
    // written.
    static std::optional<QString> stored()
    {
        QSettings settings;
        const QVariant v = settings.value(ZTDarkModeModel::kPreferenceKey);
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    static void store(const QString &text)
    {
        QSettings().setValue(ZTDarkModeModel::kPreferenceKey, text);
    }
    static void load(ZTDarkModeModel &model)
    {
        // The task is kept in a local so that it lives until the pending events have run.
        auto task = model.load();
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
};

} // namespace

// The model starts in light, so the toggles go to dark and back. Each one stores its mode and
// notifies once, which makes two signals.
TEST_F(DarkMode, TwoTogglesReturnToLightAndStoreIt)
{
    ZTDarkModeModel model;
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.toggleMode();
    EXPECT_EQ(model.mode(), ZTThemeMode::dark);
    EXPECT_EQ(stored(), "dark");
    model.toggleMode();
    EXPECT_EQ(model.mode(), ZTThemeMode::light);
    EXPECT_EQ(stored(), "light");
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(DarkMode, LoadFollowsTheStoredMode)
{
    struct Case
    {
        std::optional<QString> stored;
        ZTThemeMode mode;
        std::optional<QString> storedAfter;
        // Counts the signals of load() alone, as the spy is made just before it.
        int notifications;
    };
    const Case cases[] = {
        {std::nullopt, ZTThemeMode::light, std::nullopt, 0},
        {QStringLiteral("dark"), ZTThemeMode::dark, QStringLiteral("dark"), 1},
        {QStringLiteral("light"), ZTThemeMode::light, QStringLiteral("light"), 0},
        // "system" is not the current mode, so it toggles to dark.
        {QStringLiteral("system"), ZTThemeMode::dark, QStringLiteral("dark"), 1},
        {QStringLiteral("sepia"), ZTThemeMode::light, QStringLiteral("sepia"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(none)")).toStdString());
        // Clears what the previous row left, so a row with nothing stored starts empty wherever it
        // stands in the table.
        QSettings().remove(ZTDarkModeModel::kPreferenceKey);
        if (c.stored)
            store(*c.stored);
        ZTDarkModeModel model;
        QSignalSpy spy(&model, &ZTChangeNotifier::changed);
        // Must exist before load(), which is where the warning is expected.
        zt::testing::CapturedLog log(QStringLiteral("ZTDarkModeModel"));
        load(model);
        EXPECT_EQ(model.mode(), c.mode);
        EXPECT_EQ(stored(), c.storedAfter);
        EXPECT_EQ(spy.count(), c.notifications);
        // Only the unknown text logs a warning. It leaves the mode light, sends no signal and
        // stays stored as it was.
        const bool unknown = c.stored == QStringLiteral("sepia");
        EXPECT_EQ(log.messages(QStringLiteral("ZTDarkModeModel"), Level::WARNING).size(),
                  unknown ? 1 : 0);
    }
}

TEST_F(DarkMode, ResetShowsLightButKeepsDarkStored)
{
    ZTDarkModeModel model;
    model.toggleMode();
    // Made after the toggle, so the count of 1 below belongs to setMode alone. Unlike toggleMode,
    // setMode does not write the preference.
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.setMode(ZTThemeMode::light);
    EXPECT_EQ(model.mode(), ZTThemeMode::light);
    EXPECT_EQ(stored(), "dark");
    EXPECT_EQ(spy.count(), 1);
    // Setting the mode that is already shown sends no signal.
    model.setMode(ZTThemeMode::light);
    EXPECT_EQ(spy.count(), 1);
    // The next load returns to the stored choice.
    load(model);
    EXPECT_TRUE(model.isDark());
}
