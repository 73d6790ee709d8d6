/*
 * Registers one gallery page that sets check boxes and tag lists out as labelled samples, with no
 * sign-in or server behind it. build() makes a GalleryLayout, adds each section and then its
 * samples, and calls finish() after the last one. The small helpers above it supply what the
 * samples share: boxes that take their own reported value back, and the bordered decoration that
 * both kinds of tag list fill with their own colour.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/icons/zt_control_icons.h"

#include <QPointer>

#include <memory>

using namespace zt;

namespace choices_page {

// A box whose owner takes every reported value, as screens do.
ZTCheckBox *ownedBox(bool value, bool disabled = false)
{
    // The callback needs the box before the box exists, so both share a slot that is filled just
    // after construction. The slot is a QPointer: it is null until then and again once Qt deletes
    // the box, and the callback does nothing in either case.
    auto self = std::make_shared<QPointer<ZTCheckBox>>();
    auto *box = new ZTCheckBox({.value = value, .disabled = disabled, .onChanged = [self](bool v) {
                                    if (*self)
                                        (*self)->setValue(v);
                                }});
    *self = box;
    return box;
}

ZTBoxDecoration tagBox(const QColor &fill)
{
    ZTBoxDecoration d;
    d.color = fill;
    d.borderColor = QColor(0xFFCFD8DC);
    d.borderWidth = 1;
    d.borderRadius = 5;
    return d;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);

    page->addSection(QStringLiteral("Check boxes"));
    page->addSample(QStringLiteral("checked"), ownedBox(true));
    page->addSample(QStringLiteral("unchecked"), ownedBox(false));
    page->addSample(QStringLiteral("disabled, checked"), ownedBox(true, true));
    page->addSample(QStringLiteral("disabled, unchecked"), ownedBox(false, true));
    // This box has no onChanged, so unlike the four above nothing here writes a reported value
    // back to it.
    page->addSample(QStringLiteral("coloured"),
                    new ZTCheckBox({.value = true, .color = QColor(0xFF198754)}));

    page->addSection(QStringLiteral("Tags"), 2);
    const QStringList numbers = {QStringLiteral("12.5"), QStringLiteral("0.75"),
                                 QStringLiteral("100"),  QStringLiteral("3.14159"),
                                 QStringLiteral("42"),   QStringLiteral("<b>x</b>")};
    // A tag's fill goes through QColor::fromRgba because the plain QColor(QRgb) constructor drops
    // the alpha and would paint it opaque. Here 0x22 is 34 of 255, about 13 percent.
    auto *removable = new ZTSimpleTags({.tags = numbers,
                                        .mouseCursor = Qt::IBeamCursor,
                                        .tagDecoration = tagBox(QColor::fromRgba(0x22198754)),
                                        .tagIcon = ZTControlIcons::close,
                                        .spacing = 10});
    removable->setFixedWidth(420);
    page->addSample(QStringLiteral("with a remove icon, wrapping at 420"), removable);
    auto *fields =
        new ZTSimpleTags({.tags = {QStringLiteral("name"), QStringLiteral("price"),
                                   QStringLiteral("sku"), QStringLiteral("description")},
                          .mouseCursor = Qt::PointingHandCursor,
                          .tagDecorationBuilder =
                              [](const QString &tag) {
                                  // Asked with the tag's text: "sku" gets red at 0x55, 85 of 255
                                  // or a third opaque, while "name" and the others get the fainter
                                  // blue at 0x22.
                                  return tagBox(tag == u"sku" ? QColor::fromRgba(0x55DC3545)
                                                              : QColor::fromRgba(0x222196F3));
                              },
                          .spacing = 10});
    fields->setFixedWidth(420);
    page->addSample(QStringLiteral("decoration per tag, no icon"), fields);
    page->addSample(QStringLiteral("empty"), new ZTSimpleTags({.spacing = 10}));

    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("choices"),
                                              .title = QStringLiteral("Check box and tags"),
                                              .build = &build,
                                              .size = {1024, 768}}};

} // namespace choices_page
