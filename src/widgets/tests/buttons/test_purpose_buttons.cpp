#include "widgets/buttons/zt_purpose_buttons.h"

#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

// Sets the default locale (the client's text language) for one test.
class DefaultLocale
{
public:
    explicit DefaultLocale(const char *name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

using Maker = std::unique_ptr<ZTPurposeButton> (*)(bool withLabel, bool disabled,
                                                   std::function<void()> onPressed);

// Every member has these three fields, whatever their order.
template <class Button>
std::unique_ptr<ZTPurposeButton> make(bool withLabel, bool disabled,
                                      std::function<void()> onPressed)
{
    typename Button::Fields fields;
    fields.withLabel = withLabel;
    fields.disabled = disabled;
    fields.onPressed = std::move(onPressed);
    return std::make_unique<Button>(std::move(fields));
}

struct MemberCase
{
    const char *name;
    Maker make;
    ZTPurposeButtonKind kind;
    const char *en;
    const char *nl;
    ZTIcons icon;
    std::optional<QRgb> accent; // none: the theme's icon colour
};

const MemberCase kMembers[] = {
    {"ZTLoginButton", &make<ZTLoginButton>, ZTPurposeButtonKind::ZTLoginButton, "Login", "Inloggen",
     ZTIcons::login, std::nullopt},
    {"ZTCancelButton", &make<ZTCancelButton>, ZTPurposeButtonKind::ZTCancelButton, "Cancel",
     "Annuleren", ZTIcons::close, 0xFFDC3545},
    {"ZTConfirmButton", &make<ZTConfirmButton>, ZTPurposeButtonKind::ZTConfirmButton, "Confirm",
     "Bevestigen", ZTIcons::confirm, 0xFF198754},
    {"ZTCreateButton", &make<ZTCreateButton>, ZTPurposeButtonKind::ZTCreateButton, "Create", "Maak",
     ZTIcons::create, 0xFF198754},
    {"ZTRestoreButton", &make<ZTRestoreButton>, ZTPurposeButtonKind::ZTRestoreButton, "Restore",
     "Herstellen", ZTIcons::restore, std::nullopt},
};

TEST(ZTPurposeButtons, EachMemberHasItsWordsIconAndColourInBothLanguages)
{
    for (const MemberCase &m : kMembers) {
        SCOPED_TRACE(m.name);
        auto button = m.make(true, false, {});
        EXPECT_EQ(button->kind(), m.kind);
        EXPECT_STREQ(button->row().className, m.name);
        ASSERT_NE(button->kitButton()->iconWidget(), nullptr);
        EXPECT_EQ(button->kitButton()->iconWidget()->icon(), m.icon);
        // No style model above: the icon button, in the accent colour where the member has one.
        auto *icon = qobject_cast<ZTIconButton *>(button->kitButton());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->effectiveColor(),
                  m.accent ? QColor::fromRgba(*m.accent) : ThemeQt::iconColor(ThemeQt::current()));
        {
            DefaultLocale english("en_GB");
            EXPECT_EQ(button->labelText(), QString::fromUtf8(m.en));
            EXPECT_EQ(button->tooltipText(), QString::fromUtf8(m.en));
        }
        {
            DefaultLocale dutch("nl_NL");
            EXPECT_EQ(button->labelText(), QString::fromUtf8(m.nl));
            EXPECT_EQ(button->tooltipText(), QString::fromUtf8(m.nl));
        }
    }
}

TEST(ZTPurposeButtons, TheTableHoldsOneRowPerMemberInItsOrder)
{
    ASSERT_EQ(ZTPurposeButton::rows().size(), std::size(kMembers));
    for (std::size_t i = 0; i < std::size(kMembers); ++i)
        EXPECT_STREQ(ZTPurposeButton::rows()[i].className, kMembers[i].name);
}

// The tooltip repeats the label, so it shows only while the label is hidden.
TEST(ZTPurposeButtons, LabelFlagChoosesBetweenLabelAndTooltip)
{
    DefaultLocale english("en_GB");
    for (const MemberCase &m : kMembers) {
        for (bool withLabel : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (withLabel ? " with label" : " without label"));
            auto button = m.make(withLabel, false, {});
            button->show();
            EXPECT_EQ(button->showsLabel(), withLabel);
            EXPECT_EQ(button->labelText(), withLabel ? QString::fromUtf8(m.en) : QString());
            EXPECT_EQ(button->kitButton()->labelWidget() != nullptr, withLabel);
            EXPECT_EQ(button->kitButton()->showsTooltip(), !withLabel);
            EXPECT_TRUE(button->kitButton()->showsIcon());
        }
    }
}

TEST(ZTPurposeButtons, DisabledPressesNothingUntilEnabled)
{
    for (const MemberCase &m : kMembers) {
        SCOPED_TRACE(m.name);
        int presses = 0;
        auto button = m.make(true, true, [&] { ++presses; });
        button->show();
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        EXPECT_EQ(presses, 0);
        button->setDisabled(false);
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        EXPECT_EQ(presses, 1);
    }
}

TEST(ZTPurposeButtons, FieldsFollowEachMembersOrder)
{
    int presses = 0;
    // Label flag, disabled, press callback; without a callback the button still acts enabled.
    ZTLoginButton login({.withLabel = true, .disabled = false, .onPressed = [&] { ++presses; }});
    ZTRestoreButton restore({.withLabel = true});
    // Press callback, disabled, label flag, tooltip.
    ZTCancelButton cancel({.onPressed = [&] { ++presses; },
                           .disabled = false,
                           .withLabel = true,
                           .tooltip = fixedText(QStringLiteral("Stop the upload"))});
    ZTConfirmButton confirm(
        {.onPressed = [&] { ++presses; }, .disabled = false, .withLabel = true});
    for (ZTPurposeButton *b :
         std::initializer_list<ZTPurposeButton *>{&login, &restore, &cancel, &confirm}) {
        b->show();
        QTest::mouseClick(b->ink(), Qt::LeftButton);
    }
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(restore.ink()->hasAction());
    // The owner's tooltip replaces the member's own and differs from the label, so it shows.
    EXPECT_EQ(cancel.tooltipText(), QStringLiteral("Stop the upload"));
    EXPECT_TRUE(cancel.kitButton()->showsTooltip());
}

TEST(ZTPurposeButtons, AShownLabelFollowsALanguageChange)
{
    DefaultLocale english("en_GB");
    ZTCreateButton button({.withLabel = true});
    button.show();
    EXPECT_EQ(button.kitButton()->labelWidget()->shownText(), QStringLiteral("CREATE"));
    DefaultLocale dutch("nl_NL");
    // As the locale model announces a new language.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    // The application passes it on to its windows in posted events of their own.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(button.kitButton()->labelWidget()->shownText(), QStringLiteral("MAAK"));
}

} // namespace
} // namespace zt
