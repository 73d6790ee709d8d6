// Texts, labels per view, tooltips, headings, badges and the kit's own texts.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QHBoxLayout>
#include <QLabel>

namespace texts_page {

using zt::ViewType;

// Gives a sample label its text, view and options, and by default a width of 220 pixels, so that
// the samples of the form and table views can be compared at one width. Options come by value, so
// a call may pass a temporary with just the one setting it shows.
QWidget *label(const QString &text, ViewType view, zt::ZTLabelOptions options = {})
{
    auto *l = new zt::ZTLabel(zt::fixedText(text), view, options);
    // Tile and shop labels keep the width they find for themselves, and a width in the options
    // wins over the 220. A fixed width here would override both.
    if (view != ViewType::tile && view != ViewType::shop && !options.width)
        l->setFixedWidth(220);
    return l;
}

// Strings read from texts are fixed when the page is built. The heading and the tooltips pass a
// function instead, which asks for the current texts each time it is called.
QWidget *build(QWidget *parent)
{
    const auto &texts = zt::PkgWidgetsText::current();
    // This has 73 characters, so it is longer than the 64 of the table sample's caption and too
    // wide for a 220 pixel label. The double hyphen inside a word is there for the tile sample,
    // whose caption speaks of a soft hyphen.
    const QString longText =
        QStringLiteral("A long description of a print product with a sep--arated word at the end.");
    // A whole JSON object on one line. The same string goes to a table label and a form label
    // below, so any difference between the two comes from the view.
    const QString json = QStringLiteral("{\"width\":210,\"height\":297,\"name\":\"A4\"}");
    auto *page = new zt::gallery::GalleryLayout(parent);

    page->addSection(QStringLiteral("Text"), 4);
    page->addSample(QStringLiteral("plain"), new zt::ZTText(texts.filenamePreview()));
    // The tags are the point of the sample: by its caption they must appear as characters and not
    // turn the x bold.
    page->addSample(QStringLiteral("markup shows as typed"),
                    new zt::ZTText(QStringLiteral("<b>x</b>")));
    auto *faded = new zt::ZTText(longText, {.fadeOverflow = true});
    // The fade needs text that overflows. Without this limit the widget could grow to the full
    // sentence and there would be nothing to fade.
    faded->setFixedWidth(220);
    page->addSample(QStringLiteral("fading end"), faded);
    page->addSample(QStringLiteral("disabled"), new zt::ZTText(texts.search(), {.disabled = true}));

    page->addSection(QStringLiteral("Labels by view"), 4);
    page->addSample(QStringLiteral("form"), label(longText, ViewType::form));
    page->addSample(QStringLiteral("table: cut at 64"), label(longText, ViewType::table));
    page->addSample(QStringLiteral("tile: whole, soft hyphen"), label(longText, ViewType::tile));
    page->addSample(QStringLiteral("upper case"),
                    label(texts.format(), ViewType::form, {.toUpperCase = true}));
    // The colour samples go by the number of digits after the hash: six here and three in the next
    // are captioned as swatches, while the four of #abcd are the counterexample that stays text.
    page->addSample(QStringLiteral("swatch #1E88E5"),
                    label(QStringLiteral("#1E88E5"), ViewType::table));
    page->addSample(QStringLiteral("swatch #f0a"), label(QStringLiteral("#f0a"), ViewType::form));
    page->addSample(QStringLiteral("#abcd is text"),
                    label(QStringLiteral("#abcd"), ViewType::form));
    page->addSample(QStringLiteral("JSON in a table"), label(json, ViewType::table));
    page->addSample(QStringLiteral("JSON in a form"), label(json, ViewType::form));
    page->addSample(QStringLiteral("JSON array in a form"),
                    label(QStringLiteral("[1,{\"b\":2}]"), ViewType::form));
    // The tooltip differs from the label's own text, which by the caption is what makes it count.
    // The function captures nothing and looks the texts up itself, so it does not depend on the
    // local reference after build returns.
    page->addSample(QStringLiteral("with tooltip: green"),
                    label(texts.filenameParts(), ViewType::form, {.tooltip = [] {
                              return zt::PkgWidgetsText::current().filenameComposer();
                          }}));
    // The tooltip is the label's text in capitals, so the caption only holds if the comparison of
    // the two ignores case.
    page->addSample(QStringLiteral("tooltip repeats label: none"),
                    label(texts.edit(), ViewType::form, {.tooltip = [] {
                              return zt::PkgWidgetsText::current().edit().toUpper();
                          }}));

    page->addSection(QStringLiteral("Headings, badges, colours"), 4);
    page->addSample(QStringLiteral("heading"), new zt::ZTHeading([] {
                        return zt::PkgWidgetsText::current().filenameComposer();
                    }));
    page->addSample(QStringLiteral("badge +"),
                    new zt::ZTBadge(new zt::ZTIcon(zt::ZTAppIcons::bookmark, std::nullopt, 32),
                                    QStringLiteral("+")));
    page->addSample(QStringLiteral("badge 12"),
                    new zt::ZTBadge(new zt::ZTIcon(zt::ZTAppIcons::book, std::nullopt, 32),
                                    QStringLiteral("12")));
    // The row layout makes the icon and the text children of this widget, so one wrapper around it
    // covers both.
    auto *inverse = new QWidget;
    auto *row = new QHBoxLayout(inverse);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new zt::ZTIcon(zt::ZTAppIcons::compose, std::nullopt, 24));
    row->addWidget(new zt::ZTText(texts.options()));
    row->addStretch();
    page->addSample(QStringLiteral("inverse icon and text"),
                    new zt::ZTInverseIconTextColors(inverse));
    // Ten digits, then three narrow and three wide letters: in a monospace font iii and WWW take
    // the same width, so a wrong font is seen at once.
    page->addSample(QStringLiteral("monospace"),
                    new zt::ZTMonospaceFont(new zt::ZTText(QStringLiteral("0123456789 iiiWWW"))));

    page->addSection(QStringLiteral("Kit texts"), 4);
    // The search results are asked for 0, 1 and 1234, to show the wording for none, for one and
    // for a count of four digits. The braced list holds its own strings and lives until the loop
    // ends, so the reference stays valid.
    for (const QString &text :
         {texts.append(), texts.changeEditor(), texts.collapseAll(), texts.expandAll(),
          texts.searchResults(0), texts.searchResults(1), texts.searchResults(1234),
          texts.enterANumberBetween(1, 10), texts.notAValidNumber(QStringLiteral("x1")),
          texts.passwordForbidden(), texts.passwordSecure(), texts.delete_()})
        page->addSample(QString(), new zt::ZTText(text));

    page->finish();
    return page;
}

const zt::gallery::PageRegistration registration{{.name = QStringLiteral("texts"),
                                                  .title = QStringLiteral("Texts"),
                                                  .build = &build,
                                                  .size = {1024, 900}}};

} // namespace texts_page
