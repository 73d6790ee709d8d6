/*
 * Builds a gallery page with five one-purpose buttons in three styles, followed by two flat
 * buttons. The page builder goes through the styles and asks styledRow() for three rows each;
 * styledRow() puts a style model above the row and then calls the makers in kPurposeMakers, which
 * create the buttons. Press handlers do nothing.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QHBoxLayout>

#include <array>
#include <memory>

using namespace zt;

namespace purpose_buttons_page {

// Button needs a nested Fields type with these three members and a constructor taking the fields
// and a parent. One signature for every class lets the instances sit in one table of function
// pointers.
template <class Button>
QWidget *purposeButton(QWidget *parent, bool withLabel, bool disabled)
{
    typename Button::Fields fields;
    fields.withLabel = withLabel;
    fields.disabled = disabled;
    fields.onPressed = [] {};
    return new Button(std::move(fields), parent);
}

using PurposeMaker = QWidget *(*)(QWidget *, bool, bool);
// The order here is the order in each row. Keep the size equal to the number of entries: with
// fewer entries the remaining pointers would be null, and styledRow() calls each one unchecked.
constexpr std::array<PurposeMaker, 5> kPurposeMakers = {
    &purposeButton<ZTLoginButton>, &purposeButton<ZTCancelButton>, &purposeButton<ZTConfirmButton>,
    &purposeButton<ZTCreateButton>, &purposeButton<ZTRestoreButton>};

// A row of buttons under a style model of its own, as a screen provides one above its buttons.
QWidget *styledRow(ZTButtonStyle style, bool withLabel, bool disabled)
{
    // The row has no parent yet. The provider is attached to it before the buttons are made with
    // the row as parent, so the style model is already above them when they are constructed.
    auto *row = new QWidget;
    auto *scope = new ZTProvider(row);
    // The style is captured by value because the factory may be called after this function has
    // returned.
    scope->provide<ZTButtonStyleModel>([style](const ZTProvider &) {
        return std::make_shared<ZTButtonStyleModel>(ZTButtonStyleModelInit{style, true});
    });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Icon rows get 28 between buttons, the other two styles 12.
    layout->setSpacing(style == ZTButtonStyle::icon ? 28 : 12);
    for (PurposeMaker make : kPurposeMakers)
        layout->addWidget(make(row, withLabel, disabled));
    layout->addStretch(1);
    return row;
}

QWidget *buildPurposeButtonsPage(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    const std::array<std::pair<ZTButtonStyle, QString>, 3> styles = {
        std::pair{ZTButtonStyle::filled, QStringLiteral("Filled")},
        std::pair{ZTButtonStyle::outlined, QStringLiteral("Outlined")},
        std::pair{ZTButtonStyle::icon, QStringLiteral("Icon")}};
    // Three styles with three rows of five buttons make 45 buttons. The disabled row keeps its
    // labels, so it compares with the first row.
    for (const auto &[style, title] : styles) {
        page->addSection(title, 1);
        page->addSample(QStringLiteral("with label"), styledRow(style, true, false));
        page->addSample(QStringLiteral("without label"), styledRow(style, false, false));
        page->addSample(QStringLiteral("disabled"), styledRow(style, true, true));
    }

    page->addSection(QStringLiteral("Flat buttons"));
    page->addSample(QStringLiteral("enabled"),
                    new ZTFlatButton({.label = fixedText(QStringLiteral("Forgot password?")),
                                      .onPressed = [] {},
                                      .padding = ZTEdgeInsets::symmetric(8, 4)}));
    page->addSample(QStringLiteral("disabled, italic"),
                    new ZTFlatButton({.label = fixedText(QStringLiteral("Create account.")),
                                      .onPressed = [] {},
                                      .disabled = true,
                                      .fontStyle = ZTFontStyle::italic,
                                      .padding = ZTEdgeInsets::symmetric(8, 4)}));
    page->finish();
    return page;
}

const gallery::PageRegistration purposeButtonsRegistration{
    {.name = QStringLiteral("purpose-buttons"),
     .title = QStringLiteral("One-purpose buttons"),
     .build = &buildPurposeButtonsPage,
     .size = {1024, 900}}};

} // namespace purpose_buttons_page
