/*
 * Checks the dark-mode toggle button against a real model: the button shows the icon of the mode a
 * tap would switch to, so a light model shows the dark icon. Each tap flips the model, and the
 * second one must leave "light" in the settings. The fixture points QSettings at a temporary
 * folder and removes the key before the test builds its model.
 */
#include "widgets/buttons/zt_dark_mode_toggle_button.h"

#include "core/theme/zt_dark_mode_model.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// The preference goes to a folder of the test's own.
class DarkModeToggleButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // setPath affects QSettings objects created after it, so it has to come before the remove
        // below and before the model exists.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings().remove(ZTDarkModeModel::kPreferenceKey);
    }
    static std::optional<QString> stored()
    {
        const QVariant v = QSettings().value(ZTDarkModeModel::kPreferenceKey);
        // A missing key gives nullopt, which keeps it apart from a stored empty string.
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DarkModeToggleButton, ShowsTheOtherModeAndTogglesOnATap)
{
    QWidget host;
    auto model = std::make_shared<ZTDarkModeModel>();
    auto *button = new ZTDarkModeToggleButton(*model, &host);
    QCoreApplication::processEvents();
    EXPECT_EQ(button->size(), QSize(36, 24));
    EXPECT_EQ(button->icon()->geometry(), QRect(0, 0, 24, 24));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->icon()->icon(), ZTAppIcons::darkMode);

    // (12, 12) is the centre of the 24 by 24 icon at the left of the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 12));
    drainMicrotasks();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->isDark());
    EXPECT_EQ(button->icon()->icon(), ZTAppIcons::lightMode);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 12));
    drainMicrotasks();
    QCoreApplication::processEvents();
    EXPECT_EQ(model->mode(), ZTThemeMode::light);
    EXPECT_EQ(button->icon()->icon(), ZTAppIcons::darkMode);
    EXPECT_EQ(stored(), "light");
}
