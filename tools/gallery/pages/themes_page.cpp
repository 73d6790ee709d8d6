/*
 * Shows the colours of the current theme as captioned swatches, below the controls for dark mode
 * and language. Each caption is paired with a Pick, a function that takes one colour out of a
 * ThemeData, and the Swatch runs it at every paint. No colour is stored, so a repaint after a
 * change of theme shows the new values. The label with the theme's name is different: it is filled
 * once, while the page is built.
 */
#include "core/theme/zt_dark_mode_model.h"
#include "core/theme/zt_theme_model.h"
#include "core/theme/zt_themes.h"
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_locale/zt_locale_picker.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/buttons/zt_dark_mode_toggle_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace themes_page {

using namespace zt;

// A colour of the theme: a swatch with its value, drawn from the theme shown now.
class Swatch final : public QWidget
{
public:
    // The function is called without a check at every paint, so it must not be empty: calling an
    // empty std::function throws.
    explicit Swatch(std::function<std::optional<QColor>(const ThemeData &)> pick)
        : m_pick(std::move(pick))
    {
        setFixedSize(180, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Read once per paint, so that the box and the written value come from the same theme.
        const std::optional<QColor> color = m_pick(ThemeQt::current());
        const QRect box(0, 0, 36, 36);
        // The outline has a fixed colour, not one of the theme, so a swatch that matches the
        // page's background can still be made out.
        painter.setPen(QColor(0xFFCFD8DC));
        if (color) {
            painter.fillRect(box, *color);
            // A one pixel pen draws a rectangle one pixel wider and higher than its size. Taking
            // one off keeps the outline within the 36 by 36 box.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        // The text starts at 44, which is the 36 of the box and a gap of 8, and has 136 of the 180
        // pixels left. The value includes the alpha, so opaque red reads #FFFF0000. Without a
        // colour there is no box, just the two dashes.
        painter.drawText(rect().adjusted(44, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         color ? color->name(QColor::HexArgb).toUpper() : QStringLiteral("--"));
    }

private:
    std::function<std::optional<QColor>(const ThemeData &)> m_pick;
};

using Pick = std::function<std::optional<QColor>(const ThemeData &)>;

// The member pointer lets one function serve the four dialog colours. A theme without the
// extension gives no colour, which the swatch shows in the same way as a colour left unset.
std::optional<QColor> dialogColor(const ThemeData &t,
                                  std::optional<QColor> ZTDialogThemeExtension::*member)
{
    const auto *ext = t.extension<ZTDialogThemeExtension>();
    return ext ? ext->*member : std::nullopt;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Mode and language"), 2);
    auto *controls = new QWidget(page);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ZTDarkModeToggleButton(gallery::scope().read<ZTDarkModeModel>(), controls));
    row->addWidget(new ZTLocalePicker(controls));
    page->addSample(QStringLiteral("dark mode, language"), controls);
    auto *name = new QLabel;
    name->setTextFormat(Qt::PlainText);
    // The theme model is optional here: without one in the page's scope the label stays empty and
    // the rest of the page is still built.
    if (auto *themes = maybeOf<ZTThemeModel>(page))
        name->setText(ZTThemes::toString(themes->theme()));
    page->addSample(QStringLiteral("theme"), name);

    // Pick returns an optional, so a function may hand back a plain colour or one that can be
    // absent. The lambdas return copies and keep no reference to the theme they were given.
    const std::pair<const char *, Pick> scheme[] = {
        {"primary", [](const ThemeData &t) { return t.colorScheme.primary; }},
        {"on primary", [](const ThemeData &t) { return t.colorScheme.onPrimary; }},
        {"secondary", [](const ThemeData &t) { return t.colorScheme.secondary; }},
        {"on secondary", [](const ThemeData &t) { return t.colorScheme.onSecondary; }},
        {"tertiary", [](const ThemeData &t) { return t.colorScheme.tertiary; }},
        {"on tertiary", [](const ThemeData &t) { return t.colorScheme.onTertiary; }},
        {"tertiary container", [](const ThemeData &t) { return t.colorScheme.tertiaryContainer; }},
        {"surface", [](const ThemeData &t) { return t.colorScheme.surface; }},
        {"on surface", [](const ThemeData &t) { return t.colorScheme.onSurface; }},
        {"error", [](const ThemeData &t) { return t.colorScheme.error; }},
        {"highlight", [](const ThemeData &t) { return t.highlightColor; }},
        {"disabled", [](const ThemeData &t) { return t.disabledColor; }},
        {"scaffold background", [](const ThemeData &t) { return t.scaffoldBackgroundColor; }},
        {"divider", [](const ThemeData &t) { return t.dividerColor; }},
        {"floating button",
         [](const ThemeData &t) { return t.floatingActionButtonTheme.backgroundColor; }},
        {"tab indicator", [](const ThemeData &t) { return t.tabBarTheme.indicatorColor; }},
    };
    page->addSection(QStringLiteral("Colour scheme"), 4);
    // The swatch takes its own copy of the function. It has to, since the array is local to build
    // and the painting happens after that has returned.
    for (const auto &[label, pick] : scheme)
        page->addSample(QString::fromUtf8(label), new Swatch(pick));

    page->addSection(QStringLiteral("Application bar and dialogs"), 4);
    // The dialog colours come from a theme extension and not from ThemeData itself, so they go
    // through dialogColor, which deals with a missing extension.
    const std::pair<const char *, Pick> parts[] = {
        {"app bar", [](const ThemeData &t) { return t.appBarTheme.backgroundColor; }},
        {"on app bar", [](const ThemeData &t) { return t.appBarTheme.foregroundColor; }},
        {"dialog header",
         [](const ThemeData &t) { return dialogColor(t, &ZTDialogThemeExtension::headerColor); }},
        {"dialog on header",
         [](const ThemeData &t) { return dialogColor(t, &ZTDialogThemeExtension::onHeader); }},
        {"dialog body",
         [](const ThemeData &t) { return dialogColor(t, &ZTDialogThemeExtension::bodyColor); }},
        {"dialog footer",
         [](const ThemeData &t) { return dialogColor(t, &ZTDialogThemeExtension::footerColor); }},
    };
    for (const auto &[label, pick] : parts)
        page->addSample(QString::fromUtf8(label), new Swatch(pick));
    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("themes"),
                                              .title = QStringLiteral("Themes"),
                                              .build = &build,
                                              .size = {1024, 768}}};

} // namespace themes_page
