/*
 * Puts spinners, progress indicators and empty-list placeholders next to each other on one gallery
 * page. build fills a GalleryLayout in two sections and closes it with finish, and the
 * registration at the end hands build to the gallery. The placeholders take their text from a
 * callback made by emptyText. Where a sample needs a progress value, withProgress wraps the
 * placeholder in a small screen that provides the model to it.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/icons/zt_control_icons.h"

#include <QVBoxLayout>

using namespace zt;

namespace animations_page {

// The returned function keeps the pointer, not a copy of the text, so the argument must outlive
// it, as a string literal does. A count of 0 gives the text, a count of 3 gives "3".
ZTEmptyListLabel emptyText(const char *zero)
{
    return [zero](const QWidget *, int count) {
        return count == 0 ? QString::fromUtf8(zero) : QString::number(count);
    };
}

// A screen that provides a progress model at `value` above its placeholder.
QWidget *withProgress(double value)
{
    auto *screen = new QWidget;
    auto *scope = new ZTProvider(screen);
    // Provided before the placeholder is made below the same screen, so the model can already be
    // found from there. The value is captured by copy because the factory may run after this
    // function has returned.
    scope->provide<ZTEmptyListAnimationProgressModel>([value](const ZTProvider &) {
        auto model = std::make_shared<ZTEmptyListAnimationProgressModel>();
        model->setValue(value);
        return model;
    });
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new ZTEmptyListAnimation(ViewType::orderLine, emptyText("Shop cart is empty"), screen));
    return screen;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);

    page->addSection(QStringLiteral("Spinners and progress"), 5);
    page->addSample(QStringLiteral("processing"), new ZTProcessingAnimation);
    page->addSample(
        QStringLiteral("spinner, 24"),
        new ZTSpinner({.icon = ZTControlIcons::refresh, .durationMs = 1000, .size = 24}));
    page->addSample(QStringLiteral("indeterminate, green 24/4"),
                    new ZTCircularProgressIndicator({}));
    page->addSample(
        QStringLiteral("value 0.42, 48"),
        new ZTCircularProgressIndicator({.color = QColor(0xFF2196F3), .value = 0.42, .size = 48}));

    page->addSection(QStringLiteral("Empty lists"), 4);
    // Has no provider of its own, unlike the screens of withProgress: here no model is given,
    // while "progress 0" below gives one that holds 0.
    auto *plain = new QWidget;
    auto *plainLayout = new QVBoxLayout(plain);
    plainLayout->setContentsMargins(0, 0, 0, 0);
    plainLayout->addWidget(
        new ZTEmptyListAnimation(ViewType::table, emptyText("No records"), plain));
    page->addSample(QStringLiteral("table, no progress"), plain);
    page->addSample(QStringLiteral("order lines, progress 0.505"), withProgress(0.505));
    page->addSample(QStringLiteral("order lines, progress 0"), withProgress(0));
    page->addSample(QStringLiteral("search without results"),
                    new ZTEmptySearchResultAnimation(ViewType::tile, emptyText("No results")));

    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("animations"),
                                              .title = QStringLiteral("Animations"),
                                              .build = &build,
                                              .size = {1024, 768}}};

} // namespace animations_page
