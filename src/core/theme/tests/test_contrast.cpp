// Every text and icon colour of every customer theme, light and dark, against the colour it is
// drawn on: at least 4.5:1 for text, 3:1 for large text and icons.
#include "core/theme/zt_themes.h"

#include "pkg_colors/extensions/contrast.h"
#include "pkg_widgets/theme/theme_looks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace zt;
namespace CE = ColorExtension;

namespace {

using Role = std::function<std::optional<QColor>(const ThemeData &)>;

// One row of the check: two names and two functions that fetch the colours from a theme. A row
// holds no colour itself, so a single table serves the light and the dark data of each theme in
// turn.
struct Pair
{
    // The names only build the failure message. A text name alone does not identify a row, since
    // "onSurface" stands in five of them; text and background together do.
    const char *text;
    const char *background;
    // A role that returns a plain QColor gives an optional that has a value. The result is empty
    // only where the theme's own field is optional and unset, or where the extension that holds it
    // is absent.
    Role foreground;
    // The colour that is really behind the text, which may take more than one field. The selected
    // row composes highlightColor over canvasColor first, because a highlight can be translucent
    // and its ratio taken alone would not be that of the colour on screen.
    Role under;
    // The bound is inclusive: a ratio equal to it passes.
    double minRatio;
};

// Gives null when the theme carries no extension of type T, so a caller tests the pointer before
// it reads a field.
template <class T>
const T *ext(const ThemeData &t)
{
    return t.extension<T>();
}

// Reads one optional colour of the dialog extension, chosen by a pointer to member, so that the
// six dialog roles share one null check. A theme without the extension and a theme that leaves the
// field unset both give an empty result, and the test treats them alike.
std::optional<QColor> dialogField(const ThemeData &t,
                                  std::optional<QColor> ZTDialogThemeExtension::*field)
{
    const auto *d = ext<ZTDialogThemeExtension>(t);
    return d ? d->*field : std::nullopt;
}

// The bound for text. Only the three icon rows (app bar icons, icons, floating button icon) take
// kLarge instead; a new row for normal-sized text belongs with kText.
const double kText = CE::kTextContrast;
const double kLarge = CE::kLargeContrast;

// (text role, background role, least ratio).
const Pair kPairs[] = {
    {"onSurface", "surface", [](auto &t) { return t.colorScheme.onSurface; },
     [](auto &t) { return t.colorScheme.surface; }, kText},
    {"onSurface", "scaffoldBackground", [](auto &t) { return t.colorScheme.onSurface; },
     [](auto &t) { return t.scaffoldBackgroundColor; }, kText},
    {"onSurface", "canvas", [](auto &t) { return t.colorScheme.onSurface; },
     [](auto &t) { return t.canvasColor; }, kText},
    {"onSurface", "selected row (highlight over canvas)",
     [](auto &t) { return t.colorScheme.onSurface; },
     [](auto &t) { return CE::composedOver(t.highlightColor, t.canvasColor); }, kText},
    {"onSurface", "popup menu", [](auto &t) { return t.colorScheme.onSurface; },
     [](auto &t) { return t.popupMenuTheme.color.value_or(t.canvasColor); }, kText},
    {"onPrimary", "primary", [](auto &t) { return t.colorScheme.onPrimary; },
     [](auto &t) { return t.colorScheme.primary; }, kText},
    {"onSecondary", "secondary", [](auto &t) { return t.colorScheme.onSecondary; },
     [](auto &t) { return t.colorScheme.secondary; }, kText},
    {"onTertiary", "tertiary", [](auto &t) { return t.colorScheme.onTertiary; },
     [](auto &t) { return t.colorScheme.tertiary; }, kText},
    {"onTertiaryContainer", "tertiaryContainer",
     [](auto &t) { return t.colorScheme.onTertiaryContainer; },
     [](auto &t) { return t.colorScheme.tertiaryContainer; }, kText},
    {"onError", "error", [](auto &t) { return t.colorScheme.onError; },
     [](auto &t) { return t.colorScheme.error; }, kText},
    {"app bar foreground", "app bar",
     [](auto &t) { return t.appBarTheme.foregroundColor.value_or(t.colorScheme.onSurface); },
     [](auto &t) { return appBarBackground(t); }, kText},
    {"app bar icons", "app bar",
     [](auto &t) -> std::optional<QColor> {
         // Two levels can be unset: the icon theme and the colour within it. Without either, the
         // icons take the bar's foreground, and without that onSurface, so this role always yields
         // a colour. The lambda spells out its return type because its two returns differ, one an
         // optional and the other a plain QColor.
         if (t.appBarTheme.iconTheme && t.appBarTheme.iconTheme->color)
             return t.appBarTheme.iconTheme->color;
         return t.appBarTheme.foregroundColor.value_or(t.colorScheme.onSurface);
     },
     [](auto &t) { return appBarBackground(t); }, kLarge},
    {"application bar foreground", "application bar",
     [](auto &t) { return applicationBarForeground(t); },
     [](auto &t) { return applicationBarBackground(t); }, kText},
    {"link (folder path)", "application bar",
     [](auto &t) { return linkColorOn(t, applicationBarBackground(t)); },
     [](auto &t) { return applicationBarBackground(t); }, kText},
    {"link (folder path)", "scaffoldBackground",
     [](auto &t) { return linkColorOn(t, t.scaffoldBackgroundColor); },
     [](auto &t) { return t.scaffoldBackgroundColor; }, kText},
    {"icons", "scaffoldBackground",
     [](auto &t) { return t.iconTheme.color.value_or(t.colorScheme.onSurface); },
     [](auto &t) { return t.scaffoldBackgroundColor; }, kLarge},
    {"elevated button foreground", "elevated button",
     [](auto &t) { return t.elevatedButton.foregroundColor; },
     [](auto &t) { return t.elevatedButton.backgroundColor; }, kText},
    {"text button foreground", "text button", [](auto &t) { return t.textButton.foregroundColor; },
     [](auto &t) { return t.textButton.backgroundColor; }, kText},
    {"snack bar text", "snack bar", [](auto &t) { return t.snackBarTheme.contentTextStyle.color; },
     [](auto &t) { return t.snackBarTheme.backgroundColor; }, kText},
    {"tooltip text", "tooltip", [](auto &t) { return t.tooltipTheme.textStyle.color; },
     [](auto &t) { return t.tooltipTheme.decoration.color; }, kText},
    {"floating button icon", "floating button",
     [](auto &t) { return t.floatingActionButtonTheme.foregroundColor; },
     [](auto &t) { return t.floatingActionButtonTheme.backgroundColor; }, kLarge},
    {"tab label", "surface", [](auto &t) { return t.tabBarTheme.labelColor; },
     [](auto &t) { return t.colorScheme.surface; }, kText},
    {"date picker today", "date picker",
     [](auto &t) { return t.datePickerTheme.todayForegroundColor; },
     [](auto &t) { return t.datePickerTheme.backgroundColor; }, kText},
    {"dialog onHeader", "dialog header",
     [](auto &t) { return dialogField(t, &ZTDialogThemeExtension::onHeader); },
     [](auto &t) { return dialogField(t, &ZTDialogThemeExtension::headerColor); }, kText},
    {"dialog onBody", "dialog body",
     [](auto &t) { return dialogField(t, &ZTDialogThemeExtension::onBody); },
     [](auto &t) { return dialogField(t, &ZTDialogThemeExtension::bodyColor); }, kText},
    {"dialog onFooter", "dialog footer",
     [](auto &t) { return dialogField(t, &ZTDialogThemeExtension::onFooter); },
     [](auto &t) { return dialogField(t, &ZTDialogThemeExtension::footerColor); }, kText},
    {"storage text", "scaffoldBackground (the drawer's foot)",
     [](auto &t) -> std::optional<QColor> {
         // Without the extension, or with its textColor unset, the text is checked in onSurface.
         // The row is therefore measured for themes that do not style the indicator as well.
         const auto *s = ext<ZTCustomerStorageUsedIndicatorThemeExtension>(t);
         return s && s->textColor ? *s->textColor : t.colorScheme.onSurface;
     },
     [](auto &t) { return t.scaffoldBackgroundColor; }, kText},
    {"drawer title", "drawer panel", [](auto &t) { return ZTDrawerLook::of(t).title; },
     [](auto &t) { return ZTDrawerLook::of(t).panel; }, kText},
    {"drawer entry", "drawer panel", [](auto &t) { return ZTDrawerLook::of(t).foreground; },
     [](auto &t) { return ZTDrawerLook::of(t).panel; }, kText},
    {"drawer entry", "drawer sub-panel row", [](auto &t) { return ZTDrawerLook::of(t).foreground; },
     [](auto &t) { return ZTDrawerLook::of(t).subItemBackground; }, kText},
    {"drawer selected entry", "drawer selected background",
     [](auto &t) { return ZTDrawerLook::of(t).selectedForeground; },
     [](auto &t) { return ZTDrawerLook::of(t).selectedBackground; }, kText},
};

// HexArgb writes the alpha first, so opaque black reads "#ff000000" and a translucent colour can
// be told from an opaque one in a failure message.
std::string hex(const QColor &c)
{
    return c.name(QColor::HexArgb).toStdString();
}

} // namespace

// Runs the whole table for each theme in both modes. The checks are EXPECT and not ASSERT, so one
// run reports all the failing combinations instead of stopping at the first.
TEST(ThemeContrast, EveryTextReadsOnItsBackgroundInEveryThemeAndMode)
{
    // The names come from EnumNames, so a theme added there is checked without an edit here.
    // forCustomer turns the name back into the enum value, and the name itself goes into the
    // failure message.
    for (const char *name : EnumNames<ZTTheme>::members) {
        const ZTTheme theme = ZTThemes::forCustomer(QLatin1String(name));
        for (const bool dark : {false, true}) {
            const ThemeData &data = dark ? ZTThemes::dark(theme) : ZTThemes::light(theme);
            for (const Pair &pair : kPairs) {
                // Both colours are taken from the same ThemeData, so a text colour of one mode is
                // never measured against a background of the other.
                const std::optional<QColor> text = pair.foreground(data);
                const std::optional<QColor> under = pair.under(data);
                // One empty side is enough to skip the row, as there is no ratio to compute. A
                // theme without the dialog extension, for example, skips the three dialog rows and
                // still has the others checked.
                if (!text || !under)
                    continue; // the theme leaves it to the control's own colours
                // The same ratio can pass in one row and fail in another: 3.2 is enough for the
                // app bar icons but too low for the app bar foreground.
                const double ratio = CE::contrastRatio(*text, *under);
                EXPECT_GE(ratio, pair.minRatio)
                    << name << (dark ? " dark: " : " light: ") << pair.text << ' ' << hex(*text)
                    << " on " << pair.background << ' ' << hex(*under);
            }
        }
    }
}
