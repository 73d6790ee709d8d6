// The whole one-purpose family under one button style, a page per style: each member with
// its label and icon-only, and the two members whose look follows a state in their other state.
#include "core/models/maintenance_model.h"
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QHBoxLayout>

#include <memory>

using namespace zt;

namespace button_family_page {

// make finds the member by its class name, so the page follows whatever ZTPurposeButton::rows()
// lists. Every member gets the same label and an empty handler, whether or not it has a use for
// them.
QWidget *familyMember(const ZTPurposeButtonRow &row, bool withLabel)
{
    return ZTPurposeButton::make(QLatin1StringView(row.className),
                                 {.onPressed = [] {},
                                  .withLabel = withLabel,
                                  .label = fixedText(QStringLiteral("3"))}); // the cart's count
}

// The labelled and the icon-only form side by side.
QWidget *pair(QWidget *labelled, QWidget *iconOnly)
{
    // The stretch at the end takes the spare width, so the two buttons stay together at the left.
    auto *cell = new QWidget;
    auto *layout = tightRow(cell, 12);
    layout->addWidget(labelled);
    layout->addWidget(iconOnly);
    layout->addStretch(1);
    return cell;
}

QString captionOf(const ZTPurposeButtonRow &row)
{
    // Cuts by count without looking at the text: "ZTMaintenanceButton" loses its first 2 and last
    // 6 characters and becomes "Maintenance". A class name built otherwise would get a mangled
    // caption.
    QString name = QString::fromLatin1(row.className);
    name.remove(0, 2); // "ZT"
    name.chop(6);      // "Button"
    return name;
}

// Builds the same page for each style. The style is not passed to the buttons; it is provided once
// at the page, above them, so the provider is set up before the first button is made.
QWidget *buildFamilyPage(ZTButtonStyle style)
{
    auto *page = new gallery::GalleryLayout;
    auto *scope = new ZTProvider(page);
    scope->provide<ZTButtonStyleModel>([style](const ZTProvider &) {
        return std::make_shared<ZTButtonStyleModel>(ZTButtonStyleModelInit{style, true});
    });
    // In maintenance, for the states section; the page's bus and model go with the page.
    auto *bus = new ZTEventBus(page);
    auto maintenance = std::make_shared<ZTMaintenanceModel>(*bus);
    // Set before the button is made, so the button meets the model in its other state from the
    // start.
    maintenance->setMaintenance(true);

    page->addSection(QStringLiteral("With label, and icon only"), 3);
    const auto rows = ZTPurposeButton::rows();
    // A new row in the family shows up here by itself, as a labelled and an icon-only button under
    // one caption.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        page->addSample(captionOf(rows[i]),
                        pair(familyMember(rows[i], true), familyMember(rows[i], false)));
    }
    page->addSection(QStringLiteral("Other state"), 4);
    page->addSample(QStringLiteral("ExpandContractSlideout, expanded"),
                    pair(new ZTExpandContractSlideoutButton(
                             {.onPressed = [] {}, .expanded = true, .withLabel = true}),
                         new ZTExpandContractSlideoutButton(
                             {.onPressed = [] {}, .expanded = true, .withLabel = false})));
    // The button below gets a bare pointer to the model. The lambda connected to this widget does
    // nothing when called; its captured shared_ptr is what keeps the model alive after this
    // function returns, until the widget and its connection go.
    auto *maintained = new QWidget;
    // The model lives as long as the button does.
    QObject::connect(maintained, &QObject::destroyed, [maintenance] {});
    auto *maintainedLayout = new QHBoxLayout(maintained);
    maintainedLayout->setContentsMargins(0, 0, 0, 0);
    maintainedLayout->addWidget(
        new ZTMaintenanceButton(maintenance.get(), {.onPressed = [] {}}, maintained));
    maintainedLayout->addStretch(1);
    page->addSample(QStringLiteral("Maintenance, in maintenance"), maintained);
    page->finish();
    return page;
}

// The three registrations differ in name, title and style alone. Their build lambdas ignore the
// parent, so the page comes back without one.
const gallery::PageRegistration filledFamilyRegistration{
    {.name = QStringLiteral("buttons-filled"),
     .title = QStringLiteral("One-purpose buttons, filled"),
     .build = [](QWidget *) { return buildFamilyPage(ZTButtonStyle::filled); },
     .size = {1400, 1200}}};
const gallery::PageRegistration outlinedFamilyRegistration{
    {.name = QStringLiteral("buttons-outlined"),
     .title = QStringLiteral("One-purpose buttons, outlined"),
     .build = [](QWidget *) { return buildFamilyPage(ZTButtonStyle::outlined); },
     .size = {1400, 1200}}};
const gallery::PageRegistration iconFamilyRegistration{
    {.name = QStringLiteral("buttons-icon"),
     .title = QStringLiteral("One-purpose buttons, icon"),
     .build = [](QWidget *) { return buildFamilyPage(ZTButtonStyle::icon); },
     .size = {1400, 1200}}};

} // namespace button_family_page
