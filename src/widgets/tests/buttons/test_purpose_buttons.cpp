/*
 * Holds a family of ready-made buttons to a hand-written table of expected words, icons and
 * colours. A table row carries a function that builds its button, so one loop can put the whole
 * family through the same check: wording in two languages, label and tooltip rules, disabling and
 * drawing styles. Separate tests cover what a row can't express, such as two-state buttons, text
 * given by the owner and live changes of language or maintenance state. The default locale and the
 * current theme are global to the process, so a test that changes them puts them back.
 */
#include "widgets/buttons/zt_purpose_buttons.h"

#include "core/models/maintenance_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_extensions.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "zt_until.h"

#include <memory>

namespace zt {
namespace {

// Sets the default locale (the client's text language) for one test.
class DefaultLocale
{
public:
    explicit DefaultLocale(const char *name)
    {
        // The name is a locale name such as "nl_NL"; from here on, a QLocale built without
        // arguments is this one.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    // Two of these in one scope end in reverse order: with english made first and dutch second,
    // dutch puts English back, and then english puts back what was there before the test.
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale is a copy of the current default. Members are initialised
    // before the constructor's body runs, so this holds the locale from before the change.
    QLocale m_saved;
};

using Maker = std::unique_ptr<ZTPurposeButton> (*)(bool withLabel, bool disabled,
                                                   std::function<void()> onPressed);

// Every member has these three fields, whatever their order.
template <class Button>
std::unique_ptr<ZTPurposeButton> make(bool withLabel, bool disabled,
                                      std::function<void()> onPressed)
{
    // The fields are set by name one at a time, because designated initialisers must follow the
    // order of declaration, and that order differs between the members.
    typename Button::Fields fields;
    fields.withLabel = withLabel;
    fields.disabled = disabled;
    fields.onPressed = std::move(onPressed);
    // The maintenance button takes a model as its first argument. It gets none here and so stays
    // in its first state, which is the one its table row describes. The choice has to be made at
    // compile time, since neither call fits the constructors of both kinds.
    if constexpr (std::is_same_v<Button, ZTMaintenanceButton>)
        return std::make_unique<Button>(nullptr, std::move(fields));
    else
        return std::make_unique<Button>(std::move(fields));
}

// The shop-cart button's label is its owner's; it takes no label flag and no disabled flag.
std::unique_ptr<ZTPurposeButton> makeShopCart(bool, bool, std::function<void()> onPressed)
{
    // The two unused flags keep the signature equal to Maker, so the table can point at this
    // function. The label is fixed text and isn't translated, which is why its row expects "3
    // items" in both languages.
    return std::make_unique<ZTShopCartIconButton>(ZTShopCartIconButton::Fields{
        .onPressed = std::move(onPressed), .label = fixedText(QStringLiteral("3 items"))});
}

// What one member must look like, written out by hand so that the check doesn't draw its
// expectations from the table under test. The row's position counts too: a test below compares the
// order with that of ZTPurposeButton::rows().
struct MemberCase
{
    // The class name as text; it must equal the className in the member's own row and also labels
    // the failures in the loops.
    const char *name;
    // Builds the member behind a common signature, although the Fields types differ from class to
    // class.
    Maker make;
    ZTPurposeButtonKind kind;
    const char *en;
    const char *nl;
    const char *tooltipEn; // none: the label
    const char *tooltipNl;
    ZTIcons icon;
    // Written as alpha, red, green, blue: 0xFF198754 is opaque with red 0x19, green 0x87 and blue
    // 0x54.
    std::optional<QRgb> accent; // none: the theme's icon colour
    // Such a member shows its label even when the label flag is off.
    bool alwaysLabelled;
    bool kitIcon; // the kit's icon button under every style
};

// Two-state members in their first state (not expanded, not in maintenance).
const MemberCase kMembers[] = {
    {"ZTApplyButton", &make<ZTApplyButton>, ZTPurposeButtonKind::ZTApplyButton, "Apply",
     "Toepassen", "Apply changes", "Aanpassingen toepassen", ZTControlIcons::check, 0xFF198754,
     false, false},
    {"ZTCancelButton", &make<ZTCancelButton>, ZTPurposeButtonKind::ZTCancelButton, "Cancel",
     "Annuleren", nullptr, nullptr, ZTControlIcons::close, 0xFFDC3545, false, false},
    {"ZTClearButton", &make<ZTClearButton>, ZTPurposeButtonKind::ZTClearButton, "Clear", "Wissen",
     nullptr, nullptr, ZTFileIcons::trash, 0xFF198754, false, false},
    {"ZTCloseButton", &make<ZTCloseButton>, ZTPurposeButtonKind::ZTCloseButton, "Close", "Sluiten",
     "Close window", "Venster sluiten", ZTControlIcons::close, 0xFFDC3545, false, false},
    {"ZTConfirmButton", &make<ZTConfirmButton>, ZTPurposeButtonKind::ZTConfirmButton, "Confirm",
     "Bevestigen", nullptr, nullptr, ZTControlIcons::confirm, 0xFF198754, false, false},
    {"ZTCopyButton", &make<ZTCopyButton>, ZTPurposeButtonKind::ZTCopyButton, "Copy", "Kopiëren",
     nullptr, nullptr, ZTFileIcons::copy, 0xFF198754, false, false},
    {"ZTCreateButton", &make<ZTCreateButton>, ZTPurposeButtonKind::ZTCreateButton, "Create", "Maak",
     nullptr, nullptr, ZTControlIcons::create, 0xFF198754, false, false},
    {"ZTDuplicatesButton", &make<ZTDuplicatesButton>, ZTPurposeButtonKind::ZTDuplicatesButton,
     "Duplicates", "Dubbelen", nullptr, nullptr, ZTFileIcons::duplicate, 0xFF198754, true, false},
    {"ZTExecuteButton", &make<ZTExecuteButton>, ZTPurposeButtonKind::ZTExecuteButton, "Execute",
     "Uitvoeren", nullptr, nullptr, ZTAppIcons::settings, 0xFF198754, false, false},
    {"ZTExportButton", &make<ZTExportButton>, ZTPurposeButtonKind::ZTExportButton, "Export",
     "Exporteren", nullptr, nullptr, ZTFileIcons::export_, 0xFF198754, true, false},
    {"ZTImportButton", &make<ZTImportButton>, ZTPurposeButtonKind::ZTImportButton, "Import",
     "Importeren", nullptr, nullptr, ZTFileIcons::import, 0xFF198754, false, false},
    {"ZTLoadButton", &make<ZTLoadButton>, ZTPurposeButtonKind::ZTLoadButton, "Load", "Ophalen",
     nullptr, nullptr, ZTFileIcons::import, 0xFF198754, false, false},
    {"ZTMoveButton", &make<ZTMoveButton>, ZTPurposeButtonKind::ZTMoveButton, "Move", "Verplaatsen",
     nullptr, nullptr, ZTFileIcons::moveCopy, 0xFF198754, false, false},
    {"ZTNextButton", &make<ZTNextButton>, ZTPurposeButtonKind::ZTNextButton, "Next", "Volgende",
     "Go to next", "Volgende pagina", ZTControlIcons::next, 0xFF198754, true, false},
    {"ZTNoButton", &make<ZTNoButton>, ZTPurposeButtonKind::ZTNoButton, "No", "Nee", nullptr,
     nullptr, ZTControlIcons::close, 0xFFDC3545, false, false},
    {"ZTOverwriteButton", &make<ZTOverwriteButton>, ZTPurposeButtonKind::ZTOverwriteButton,
     "Overwrite", "Overschrijven", nullptr, nullptr, ZTFileIcons::overwrite, 0xFF198754, false,
     false},
    {"ZTPasteButton", &make<ZTPasteButton>, ZTPurposeButtonKind::ZTPasteButton, "Paste", "Plakken",
     nullptr, nullptr, ZTFileIcons::paste, 0xFF198754, false, false},
    {"ZTProcessButton", &make<ZTProcessButton>, ZTPurposeButtonKind::ZTProcessButton, "Process",
     "Verwerken", nullptr, nullptr, ZTAppIcons::settings, 0xFF198754, false, false},
    {"ZTRefreshButton", &make<ZTRefreshButton>, ZTPurposeButtonKind::ZTRefreshButton, "Refresh",
     "Verversen", nullptr, nullptr, ZTControlIcons::refresh, 0xFF198754, false, false},
    {"ZTRenameButton", &make<ZTRenameButton>, ZTPurposeButtonKind::ZTRenameButton, "Rename",
     "Nieuwe naam", nullptr, nullptr, ZTFileIcons::rename, 0xFF198754, false, false},
    {"ZTSaveAndNextButton", &make<ZTSaveAndNextButton>, ZTPurposeButtonKind::ZTSaveAndNextButton,
     "Save and next", "Opslaan en volgende", "Save changes and edit next",
     "Aanpassingen opslaan en volgende bewerken", ZTControlIcons::save, 0xFF198754, true, false},
    {"ZTSaveButton", &make<ZTSaveButton>, ZTPurposeButtonKind::ZTSaveButton, "Save", "Opslaan",
     "Save changes", "Aanpassingen opslaan", ZTControlIcons::save, 0xFF198754, false, false},
    {"ZTSendButton", &make<ZTSendButton>, ZTPurposeButtonKind::ZTSendButton, "Send", "Verzenden",
     "Send mail after processing", "Stuur mail na verwerking", ZTAppIcons::send, 0xFF198754, false,
     false},
    {"ZTSkipButton", &make<ZTSkipButton>, ZTPurposeButtonKind::ZTSkipButton, "Skip", "Overslaan",
     nullptr, nullptr, ZTControlIcons::skip, 0xFF198754, false, false},
    {"ZTTestButton", &make<ZTTestButton>, ZTPurposeButtonKind::ZTTestButton, "Test", "Test",
     nullptr, nullptr, ZTAppIcons::gear, 0xFFFFC107, false, false},
    {"ZTUndoButton", &make<ZTUndoButton>, ZTPurposeButtonKind::ZTUndoButton, "Undo",
     "Ongedaan maken", nullptr, nullptr, ZTControlIcons::undo, 0xFF198754, false, false},
    {"ZTValidateButton", &make<ZTValidateButton>, ZTPurposeButtonKind::ZTValidateButton, "Validate",
     "Valideren", "Validate data form", "Valideer formulier", ZTControlIcons::validate, 0xFF198754,
     false, false},
    {"ZTYesButton", &make<ZTYesButton>, ZTPurposeButtonKind::ZTYesButton, "Yes", "Ja", nullptr,
     nullptr, ZTControlIcons::check, 0xFF198754, false, false},
    {"ZTExpandContractSlideoutButton", &make<ZTExpandContractSlideoutButton>,
     ZTPurposeButtonKind::ZTExpandContractSlideoutButton, "Expand", "Breder", "Expand window",
     "Groter venster", ZTControlIcons::expand, 0xFF198754, false, false},
    {"ZTFutureCallsButton", &make<ZTFutureCallsButton>, ZTPurposeButtonKind::ZTFutureCallsButton,
     "Future calls", "Achtergrond taken",
     "Scheduled background tasks that run once at a later time",
     "Geplande achtergrondtaken die eenmalig op een later tijdstip worden uitgevoerd",
     ZTControlIcons::clock, 0xFF198754, true, false},
    {"ZTLoginButton", &make<ZTLoginButton>, ZTPurposeButtonKind::ZTLoginButton, "Login", "Inloggen",
     nullptr, nullptr, ZTAppIcons::login, std::nullopt, false, false},
    {"ZTRestartButton", &make<ZTRestartButton>, ZTPurposeButtonKind::ZTRestartButton,
     "Server restart", "Server herstart",
     "This will instantly restart the server, causing all users to loose their connection.",
     "Hierdoor wordt de server onmiddellijk opnieuw opgestart, waardoor alle gebruikers hun "
     "verbinding verliezen.",
     ZTControlIcons::restart, 0xFFDC3545, false, false},
    {"ZTRestoreButton", &make<ZTRestoreButton>, ZTPurposeButtonKind::ZTRestoreButton, "Restore",
     "Herstellen", nullptr, nullptr, ZTControlIcons::restore, std::nullopt, false, false},
    {"ZTUpdateScriptsButton", &make<ZTUpdateScriptsButton>,
     ZTPurposeButtonKind::ZTUpdateScriptsButton, "Update scripts", "Update scripts",
     "This will update the compiled script executables to the latest version(s).",
     "Hiermee worden de gecompileerde scripts bijgewerkt naar de nieuwste versie(s).",
     ZTLayoutIcons::updateScripts, 0xFF198754, false, false},
    {"ZTUpdateServerButton", &make<ZTUpdateServerButton>, ZTPurposeButtonKind::ZTUpdateServerButton,
     "Update server", "Update server",
     "This will update the compiled server and client executables to the latest version(s).",
     "Hiermee worden de gecompileerde server en client bijgewerkt naar de nieuwste versie(s).",
     ZTLayoutIcons::updateScripts, 0xFF198754, true, false},
    {"ZTMaintenanceButton", &make<ZTMaintenanceButton>, ZTPurposeButtonKind::ZTMaintenanceButton,
     "Start maintenance", "Start onderhoud",
     "Set the system in maintenance mode, blocking entry to all users.",
     "Zet het systeem in de onderhoudsmodus en blokkeer de toegang voor alle gebruikers.",
     ZTLayoutIcons::warningDiap, 0xFFDC3545, true, false},
    {"ZTPlaceOrderButton", &make<ZTPlaceOrderButton>, ZTPurposeButtonKind::ZTPlaceOrderButton,
     "Place order", "Plaats bestelling", nullptr, nullptr, ZTAppIcons::shoppingCart, 0xFF198754,
     true, true},
    {"ZTShopCartIconButton", &makeShopCart, ZTPurposeButtonKind::ZTShopCartIconButton, "3 items",
     "3 items", "Shop cart", "Winkelwagen", ZTAppIcons::shoppingCart, std::nullopt, true, true},
};

// The tooltip a row expects in one language. A row without its own tooltip falls back to the label
// of the same language: ZTCancelButton gives "Cancel" or "Annuleren", while ZTApplyButton gives
// "Apply changes" or "Aanpassingen toepassen". The text is read as UTF-8 because of words such as
// "Kopiëren".
QString tooltipOf(const MemberCase &m, bool dutch)
{
    const char *tip = dutch ? m.tooltipNl : m.tooltipEn;
    return QString::fromUtf8(tip ? tip : (dutch ? m.nl : m.en));
}

TEST(ZTPurposeButtons, EachMemberHasItsWordsIconAndColourInBothLanguages)
{
    for (const MemberCase &m : kMembers) {
        SCOPED_TRACE(m.name);
        // The label flag is on, because labelText() is empty for a member whose label is hidden.
        auto button = m.make(true, false, {});
        EXPECT_EQ(button->kind(), m.kind);
        EXPECT_STREQ(button->row().className, m.name);
        // An assertion and not an expectation, since the next line reads the optional's value.
        ASSERT_TRUE(button->icon().has_value());
        EXPECT_EQ(*button->icon(), m.icon);
        // No style model above: the icon button, in the accent colour where the member has one.
        const ZTButtonBase *icon = button.get();
        // kind() has two meanings here: on the purpose button it tells which member this is, and
        // through the base class it tells which style is drawn. The base pointer selects the
        // second.
        EXPECT_EQ(icon->kind(), ZTButtonStyle::icon);
        EXPECT_EQ(icon->iconColor(),
                  m.accent ? QColor::fromRgba(*m.accent) : ThemeQt::iconColor(ThemeQt::current()));
        {
            // The same button is asked again under each locale, so its words have to follow the
            // default locale of the moment and not the one it was built under.
            DefaultLocale english("en_GB");
            EXPECT_EQ(button->labelText(), QString::fromUtf8(m.en));
            EXPECT_EQ(button->tooltipText(), tooltipOf(m, false));
        }
        {
            DefaultLocale dutch("nl_NL");
            EXPECT_EQ(button->labelText(), QString::fromUtf8(m.nl));
            EXPECT_EQ(button->tooltipText(), tooltipOf(m, true));
        }
    }
}

TEST(ZTPurposeButtons, TheTableHoldsOneRowPerMemberInItsOrder)
{
    // The sizes have to match before the loop starts, as it uses one index for both tables. A new
    // member therefore needs a row in kMembers at the same position as in rows().
    ASSERT_EQ(ZTPurposeButton::rows().size(), std::size(kMembers));
    for (std::size_t i = 0; i < std::size(kMembers); ++i)
        EXPECT_STREQ(ZTPurposeButton::rows()[i].className, kMembers[i].name);
}

// The maker by class name gives each member of the table with the options it takes; a name
// that is no member gives none.
TEST(ZTPurposeButtons, MakeGivesEachMemberByItsClassName)
{
    for (const ZTPurposeButtonRow &row : ZTPurposeButton::rows()) {
        // make() returns a plain pointer to a button without a parent, so the caller takes
        // ownership at once.
        std::unique_ptr<ZTPurposeButton> made(ZTPurposeButton::make(
            QLatin1StringView(row.className), {.onPressed = [] {}, .withLabel = true}));
        ASSERT_NE(made, nullptr) << row.className;
        EXPECT_STREQ(made->row().className, row.className);
        // A row without a label text of its own is excused, because the label flag then has
        // nothing to show.
        EXPECT_TRUE(made->showsLabel() || !row.look.label) << row.className;
    }
    // One common set of options serves all classes, so what matters is that an option reaches the
    // member's own field: disabled has to take the action away even though a callback was given.
    std::unique_ptr<ZTPurposeButton> disabled(ZTPurposeButton::make(
        QLatin1StringView("ZTSaveButton"), {.onPressed = [] {}, .disabled = true}));
    EXPECT_FALSE(disabled->hasAction());
    // For a two-state member the option on selects the second state, which is expanded for this
    // one.
    std::unique_ptr<ZTPurposeButton> expanded(ZTPurposeButton::make(
        QLatin1StringView("ZTExpandContractSlideoutButton"), {.onPressed = [] {}, .on = true}));
    EXPECT_TRUE(expanded->isOn());
    EXPECT_EQ(ZTPurposeButton::make(QLatin1StringView("ZTNoSuchButton")), nullptr);
}

// A label flag off shows the icon and the tooltip; the always-labelled members ignore it. A
// tooltip that repeats the label shows only while the label is hidden.
TEST(ZTPurposeButtons, LabelFlagChoosesBetweenLabelAndTooltip)
{
    DefaultLocale english("en_GB");
    for (const MemberCase &m : kMembers) {
        for (bool withLabel : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (withLabel ? " with label" : " without label"));
            auto button = m.make(withLabel, false, {});
            button->show();
            // What decides the label: either the caller asks for it or the member insists on it.
            const bool labelled = withLabel || m.alwaysLabelled;
            EXPECT_EQ(button->showsLabel(), labelled);
            // A hidden label is empty text, not just undrawn text, so a caller can't use
            // labelText() to learn the name of an icon-only button.
            EXPECT_EQ(button->labelText(), labelled ? QString::fromUtf8(m.en) : QString());
            EXPECT_EQ(button->hasLabel(), labelled);
            // Three outcomes come from this line. "Apply changes" says more than "Apply" and shows
            // both ways; ZTCancelButton would only repeat "Cancel", so its tooltip shows while the
            // label is hidden; ZTExportButton is always labelled and has no tooltip of its own, so
            // it shows none.
            EXPECT_EQ(button->showsTooltip(), !labelled || m.tooltipEn != nullptr);
            EXPECT_TRUE(button->showsIcon());
        }
    }
}

TEST(ZTPurposeButtons, DisabledPressesNothingUntilEnabled)
{
    for (const MemberCase &m : kMembers) {
        SCOPED_TRACE(m.name);
        if (m.kind == ZTPurposeButtonKind::ZTShopCartIconButton)
            continue; // never disabled (below)
        int presses = 0;
        // Built disabled but with a callback, so a count of zero is due to the flag and not to a
        // missing callback.
        auto button = m.make(true, true, [&] { ++presses; });
        button->show();
        // The click goes to ink(), the widget inside the button that takes the press, and not to
        // the button itself.
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        EXPECT_EQ(presses, 0);
        // Enabling has to bring back the callback from construction; it isn't passed again.
        button->setDisabled(false);
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        EXPECT_EQ(presses, 1);
    }
}

// Much of this test is done by the compiler: designated initialisers must name the fields in the
// order of their declaration, so reordering a Fields struct breaks the build here. The clicks then
// show that the values reach the right button.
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
    // Four buttons are clicked but three have a callback; the click on restore must pass without
    // harm or count.
    EXPECT_EQ(presses, 3);
    // A missing callback is not the same as disabled: the ink still has an action and so behaves
    // as an enabled button.
    EXPECT_TRUE(restore.ink()->hasAction());
    // The owner's tooltip replaces the member's own and differs from the label, so it shows.
    EXPECT_EQ(cancel.tooltipText(), QStringLiteral("Stop the upload"));
    EXPECT_TRUE(cancel.showsTooltip());
}

TEST(ZTPurposeButtons, AShownLabelFollowsALanguageChange)
{
    DefaultLocale english("en_GB");
    ZTCreateButton button({.withLabel = true});
    button.show();
    // shownLabel() is the text as drawn, in upper case, whereas labelText() gives "Create".
    EXPECT_EQ(button.shownLabel(), QStringLiteral("CREATE"));
    // Changing the default locale sends no event by itself, so a label already on screen has to be
    // told through the LanguageChange event posted next.
    DefaultLocale dutch("nl_NL");
    // As the locale model announces a new language.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    // The application passes it on to its windows in posted events of their own.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(button.shownLabel(), QStringLiteral("MAAK"));
}

// Every member under each style: the styled ones become the kit button the model asks for,
// the two kit-icon members stay the icon button with their accent and upper-case label.
TEST(ZTPurposeButtons, EachStyleDrawsTheFamilyAndTheKitIconMembersStayTheSame)
{
    // One setting of the style model: the kind of button to draw, and whether a member may use its
    // accent colour.
    struct StyleRow
    {
        const char *what;
        ZTButtonStyle style;
        bool withAccent;
    };
    const StyleRow styles[] = {
        {"filled", ZTButtonStyle::filled, true},
        {"outlined", ZTButtonStyle::outlined, true},
        {"icon without accent", ZTButtonStyle::icon, false},
    };
    DefaultLocale english("en_GB");
    for (const StyleRow &style : styles) {
        QWidget window;
        // The provider is a child of the window and carries the style model for the buttons that
        // are put into the same window below.
        auto *scope = new ZTProvider(&window);
        // The style is captured by value, so the factory has its own copy whenever the provider
        // calls it.
        scope->provide<ZTButtonStyleModel>([style](const ZTProvider &) {
            return std::make_shared<ZTButtonStyleModel>(
                ZTButtonStyleModelInit{style.style, style.withAccent});
        });
        for (const MemberCase &m : kMembers) {
            SCOPED_TRACE(std::string(style.what) + " " + m.name);
            std::unique_ptr<ZTPurposeButton> made = m.make(true, false, {});
            // Ownership passes from the smart pointer to the window: after setParent the window
            // deletes the button at the end of the round, so keeping the unique_ptr as well would
            // delete it twice.
            ZTPurposeButton *button = made.release();
            button->setParent(&window);
            // The button was built without a parent and so without a style model above it; it has
            // to look again now that it sits in the window.
            button->restyle();
            const ZTButtonBase *kit = button;
            EXPECT_EQ(kit->kind(), m.kitIcon ? ZTButtonStyle::icon : style.style);
            // These members don't follow the model at all. Under "icon without accent"
            // ZTPlaceOrderButton still has its 0xFF198754, where an ordinary member falls back to
            // the theme's icon colour.
            if (m.kitIcon) {
                EXPECT_EQ(kit->iconColor(), m.accent ? QColor::fromRgba(*m.accent)
                                                     : ThemeQt::iconColor(ThemeQt::current()));
                EXPECT_EQ(kit->shownLabel(), QString::fromUtf8(m.en).toUpper());
            } else if (style.style == ZTButtonStyle::icon && m.accent) {
                // The model turns the accent off.
                EXPECT_EQ(kit->iconColor(), ThemeQt::iconColor(ThemeQt::current()));
            }
        }
    }
}

TEST(ZTPurposeButtons, ExpandContractFollowsItsExpandedFlagInPlace)
{
    DefaultLocale dutch("nl_NL");
    int presses = 0;
    // Starts in the second state, the opposite of the row in kMembers, so the shrinking words and
    // icon are covered as well.
    ZTExpandContractSlideoutButton button(
        {.onPressed = [&] { ++presses; }, .disabled = false, .expanded = true, .withLabel = true});
    button.show();
    EXPECT_TRUE(button.isExpanded());
    // The words name what a press offers, not the present state: an expanded window offers
    // "Smaller", a contracted one "Breder".
    EXPECT_EQ(button.labelText(), QStringLiteral("Smaller"));
    EXPECT_EQ(button.tooltipText(), QStringLiteral("Kleiner venster"));
    EXPECT_EQ(button.icon(), ZTControlIcons::contract);
    // Disabled before the state changes, so the check below can tell whether setExpanded()
    // rebuilds the look without losing the flag.
    button.setDisabled(true);
    button.setExpanded(false);
    EXPECT_EQ(button.labelText(), QStringLiteral("Breder"));
    EXPECT_EQ(button.tooltipText(), QStringLiteral("Groter venster"));
    EXPECT_EQ(button.icon(), ZTControlIcons::expand);
    // The owner's disabled flag survives the change of look.
    EXPECT_TRUE(button.isDisabledButton());
    button.setDisabled(false);
    QTest::mouseClick(button.ink(), Qt::LeftButton);
    // The callback too has to outlast the change of state and the spell of being disabled.
    EXPECT_EQ(presses, 1);
}

// Red "Start maintenance" turns green "Stop maintenance" as soon as the model it is given
// reports maintenance, without its owner doing anything, and back.
TEST(ZTPurposeButtons, MaintenanceFollowsTheModelAsItNotifies)
{
    DefaultLocale english("en_GB");
    ZTEventBus bus;
    QWidget window;
    auto model = std::make_shared<ZTMaintenanceModel>(bus);
    // The button gets a plain pointer and doesn't keep the model alive; the shared pointer in this
    // test does. The label flag is off, yet a label is expected below because this member is
    // always labelled.
    auto *button = new ZTMaintenanceButton(model.get(), {.withLabel = false}, &window);
    window.show();
    // Reads the colour anew at each call, so the same check works before and after a change of
    // state.
    const auto colour = [&] { return button->iconColor(); };
    EXPECT_EQ(button->labelText(), QStringLiteral("Start maintenance"));
    EXPECT_EQ(colour(), QColor::fromRgba(0xFFDC3545));
    model->setMaintenance(true);
    // The change reaches the button through the model's notification, which may arrive later, so
    // the test runs events until the button has turned. Nothing is called on the button itself.
    ASSERT_TRUE(waitUntil([&] { return button->isOn(); }));
    EXPECT_EQ(button->labelText(), QStringLiteral("Stop maintenance"));
    EXPECT_EQ(
        button->tooltipText(),
        QStringLiteral("Release the system from maintenance mode, allow entry to all users."));
    EXPECT_EQ(colour(), QColor::fromRgba(0xFF198754));
    // The way back is tested too, since a button that only reacted to the first notification would
    // pass everything above.
    model->setMaintenance(false);
    ASSERT_TRUE(waitUntil([&] { return !button->isOn(); }));
    EXPECT_EQ(button->labelText(), QStringLiteral("Start maintenance"));
    // The button goes first, while the model it points to is still there; only then is the model
    // disposed of.
    delete button;
    model->dispose();
}

TEST(ZTPurposeButtons, OwnerTooltipsAndTheShopCartsOwnLabel)
{
    DefaultLocale english("en_GB");
    // Given and own tooltip side by side: a tooltip from the owner wins, and without one the
    // member's "Save changes" stays.
    ZTSaveButton save({.withLabel = true, .tooltip = fixedText(QStringLiteral("Keep it"))});
    EXPECT_EQ(save.tooltipText(), QStringLiteral("Keep it"));
    ZTSaveButton plainSave({.withLabel = true});
    EXPECT_EQ(plainSave.tooltipText(), QStringLiteral("Save changes"));
    int presses = 0;
    ZTShopCartIconButton cart(
        {.onPressed = [&] { ++presses; }, .label = fixedText(QStringLiteral("2 items"))});
    cart.show();
    // The cart's words have two sources: the label comes from the owner, the tooltip from the
    // member. Neither replaces the other.
    EXPECT_EQ(cart.labelText(), QStringLiteral("2 items"));
    EXPECT_EQ(cart.tooltipText(), QStringLiteral("Shop cart"));
    // The cart has no disabled field, so it counts as enabled from the start and takes the click
    // below.
    EXPECT_FALSE(cart.isDisabledButton());
    QTest::mouseClick(cart.ink(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(ZTPurposeButtons, TheShopCartsCountKeepsItsGlyphWhereTheThemeHidesIconsBesideLabels)
{
    // A copy, not a reference, because apply() below changes what current() returns.
    const ThemeData saved = ThemeQt::current();
    ThemeData edition = ThemeData::standardLight();
    ZTButtonThemeExtension buttons;
    // Turns off the icon beside a label for icon-style buttons; both members below are of that
    // style and always labelled, so the rule would apply to both.
    buttons.iconShowIcon = false;
    edition.extensions.append(buttons);
    ThemeQt::apply(edition);
    // Built after the theme was applied, and with a bare number as its label: without the cart
    // glyph a "3" would not tell the user what is counted.
    ZTShopCartIconButton cart({.label = fixedText(QStringLiteral("3"))});
    ZTPlaceOrderButton order;
    EXPECT_TRUE(cart.showsIcon());
    // The glyph is compared as well, since showsIcon() alone doesn't tell which icon is there.
    EXPECT_EQ(cart.icon(), std::optional<ZTIcons>(ZTAppIcons::shoppingCart));
    EXPECT_FALSE(order.showsIcon()) << "the theme's rule still holds for the others";
    // Theme, style sheet and palette belong to the whole application and would outlast this test,
    // so all three are put back for the tests that run after it.
    ThemeQt::apply(saved);
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
} // namespace zt
