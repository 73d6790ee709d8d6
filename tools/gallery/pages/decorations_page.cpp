// Box decorations, the border container, the disabled look and the small layout controls.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/decorations/zt_rounded_border_input.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace decorations_page {

namespace B = zt::ZTBorderDecoration;

// Makes one sample: a centred label inside a box that carries the given decoration. The fixed size
// keeps the samples of a section comparable, whatever each decoration would ask for itself.
QWidget *boxed(const zt::ZTDecoration &decoration)
{
    auto *label = new QLabel(QStringLiteral("content"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto *box = new zt::ZTDecoratedBox(decoration, label, 8);
    // A decoration with a shadow gets 170 by 130 where the others get 160 by 70, so the shadow
    // samples have the larger box to be drawn in.
    box->setFixedSize(decoration.shadow ? 170 : 160, decoration.shadow ? 130 : 70);
    return box;
}

QWidget *build(QWidget *parent)
{
    // Read when the page is built and handed to the shadow samples below as a plain value, so a
    // later change of theme does not alter it.
    const QColor surface = zt::ThemeQt::current().scaffoldBackgroundColor;
    // Alpha 80 of 255 is about 31 percent, so the page's own background still shows through the
    // blue.
    const QColor fill(0x1E, 0x88, 0xE5, 80); // readable under light and dark text
    auto *page = new zt::gallery::GalleryLayout(parent);

    page->addSection(QStringLiteral("Border decorations"), 5);
    page->addSample(QStringLiteral("all"), boxed(B::all()));
    page->addSample(QStringLiteral("allRound"), boxed(B::allRound()));
    page->addSample(QStringLiteral("top"), boxed(B::top()));
    page->addSample(QStringLiteral("bottom"), boxed(B::bottom()));
    page->addSample(QStringLiteral("left"), boxed(B::left(fill)));
    page->addSample(QStringLiteral("right"), boxed(B::right(fill)));
    page->addSample(QStringLiteral("topBottom"), boxed(B::topBottom()));
    page->addSample(QStringLiteral("topRound"), boxed(B::topRound(fill)));
    page->addSample(QStringLiteral("bottomRound 10"), boxed(B::bottomRound(fill, 10)));
    // The odd case of the section: a radius of 8 with all four corners asked for, but one side
    // missing. The caption names the result to look for, square corners in spite of the radius.
    page->addSample(QStringLiteral("radius 8, left off: square"),
                    boxed(B::all({.borderRadius = 8,
                                  .left = false,
                                  .topLeft = true,
                                  .topRight = true,
                                  .bottomLeft = true,
                                  .bottomRight = true})));

    page->addSection(QStringLiteral("Shadows"), 5);
    page->addSample(QStringLiteral("shadow"), boxed(B::shadow()));
    page->addSample(QStringLiteral("shadowRound"), boxed(B::shadowRound(surface)));
    // Shows the explicit radius 0 beside the sample above, which leaves the radius at its default.
    page->addSample(QStringLiteral("shadowRound 0"), boxed(B::shadowRound(surface, 0)));
    page->addSample(QStringLiteral("shadowLeft"), boxed(B::shadowLeft(surface)));
    page->addSample(QStringLiteral("shadowTop"), boxed(B::shadowTop(surface)));

    page->addSection(QStringLiteral("Border container and disabled look"), 4);
    // The field's text holds tags on purpose: a line edit shows them letter by letter, so the
    // picture has to contain the angle brackets.
    auto *field = new QLineEdit(QStringLiteral("<b>x</b> shows as typed"));
    field->setMinimumWidth(200);
    page->addSample(QStringLiteral("border container"),
                    new zt::ZTBorderContainer(QStringLiteral("Name"), field));
    page->addSample(QStringLiteral("enabled"),
                    new zt::ZTDisabled(new QPushButton(QStringLiteral("Press")), false));
    page->addSample(QStringLiteral("disabled"),
                    new zt::ZTDisabled(new QPushButton(QStringLiteral("Press")), true));
    // A disabled wrapper around a column in which one checkbox has a disabled wrapper of its own
    // and the other has none. Both should look equally dim; if the two wrappers added up, the
    // first checkbox would be fainter than the second.
    auto *nested = new QWidget;
    auto *column = new QVBoxLayout(nested);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new zt::ZTDisabled(new QCheckBox(QStringLiteral("inner disabled")), true));
    column->addWidget(new QCheckBox(QStringLiteral("inner enabled")));
    page->addSample(QStringLiteral("nested: dimmed once"), new zt::ZTDisabled(nested, true));

    page->addSection(QStringLiteral("Scroll container"), 2);
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    // Thirty rows, "Row 1" to "Row 30", are far taller than the 160 pixels of the container, so
    // there is something to scroll. The label takes a function for its text; i is captured by
    // value, so the function stays valid after the loop has moved on.
    for (int i = 1; i <= 30; ++i)
        list->addWidget(
            new zt::ZTLabel([i] { return QStringLiteral("Row %1").arg(i); }, zt::ViewType::form));
    auto *scroll = new zt::ZTScrollContainer(rows, {.padding = zt::ZTEdgeInsets{8, 8, 8, 8}});
    scroll->setFixedSize(320, 160);
    page->addSample(QStringLiteral("vertical, bars always shown"), scroll);
    // 36 characters repeated six times give one line of 216. A QLabel does not wrap unless told
    // to, so the line runs well past the container's 320 pixels.
    auto *wide = new QLabel(QStringLiteral("A wide line that scrolls both ways. ").repeated(6));
    wide->setTextFormat(Qt::PlainText);
    // Taller than the 160 pixel container, so this sample overflows downwards as well as sideways.
    wide->setMinimumHeight(300);
    // A QLabel centres its text vertically by default, which would put the line near the middle of
    // the 300 pixels, at the edge of the visible part or beyond it.
    wide->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *both = new zt::ZTScrollContainer(wide, {.scrollHorizontally = true});
    both->setFixedSize(320, 160);
    page->addSample(QStringLiteral("both ways, 20 free below"), both);

    page->finish();
    return page;
}

// Only the address of build is handed over here. Widgets cannot be made while namespace-scope
// objects are initialised, as there is no QApplication yet.
const zt::gallery::PageRegistration registration{{.name = QStringLiteral("decorations"),
                                                  .title = QStringLiteral("Decorations"),
                                                  .build = &build,
                                                  .size = {1024, 900}}};

} // namespace decorations_page
