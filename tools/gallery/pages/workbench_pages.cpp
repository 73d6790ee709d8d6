// The test workbench's pages signed in as teun, one gallery page per entry of the page list
// ("workbench-md-check-box"), each made by the workbench's own maker over the signed-in world
// in two form columns of the page's width; the text area's placeholder text is fixed.
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "application/applications/test_workbench/zt_test_pages.h"
#include "core/test_workbench/zt_test_log_feed.h"
#include "core/test_workbench/zt_test_page_list.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/form/zt_form_field_model.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace workbench_pages {

constexpr int kWidth = 1280;
// The page's margins and the room of a vertical scroll bar, as the workbench's page area.
constexpr int kColumnsWidth = kWidth - 40;
constexpr int kHeight = 1000;
// The text page's sixteen rows in eight groups.
constexpr int kTallHeight = 1560;
constexpr quint32 kPlaceholderSeed = 7;
// The log page's lines: a fixed seed and time, as many as the page shows and some.
constexpr quint32 kLogSeed = 11;
constexpr int kLogLines = 120;
constexpr qint64 kLogTime = 1798761600000; // 2027-01-01
// The component pages that stand taller than the box.
constexpr int kButtonsHeight = 2000;
constexpr int kConfigurationHeight = 3600;

QCoro::Task<> teun()
{
    co_await signInAs(QStringLiteral("teun@porvelt.example"), QStringLiteral("demo-teun-123"));
}

// What a page needs before it is shot: the log page its lines.
void prepare(QWidget *made)
{
    if (auto *log = qobject_cast<ZTTestCoLogViewer *>(made)) {
        for (int i = 0; i < kLogLines; ++i)
            log->feed()->step();
        drainMicrotasks();
    }
}

int heightOf(const QString &entry)
{
    if (entry == QLatin1StringView("MD textInput"))
        return kTallHeight;
    if (entry == QLatin1StringView("CO buttons"))
        return kButtonsHeight;
    if (entry == QLatin1StringView("CO customerConfiguration"))
        return kConfigurationHeight;
    return kHeight;
}

QWidget *build(const QString &entry)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *page = new QWidget;
    auto *scope = new ZTProvider(page, &root);
    const ZTFormFieldModel *rows = ZTFormFieldModel::above(page);
    std::shared_ptr<ZTFormFieldModel> columns =
        rows ? rows->copyWithForColumns(kColumnsWidth)
             : ZTFormFieldModel().copyWithForColumns(kColumnsWidth);
    scope->provide<ZTFormFieldModel>([columns](const ZTProvider &) { return columns; });
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    ZTTestAppServices services = ZTTestAppServices::of(contextAt(page));
    services.placeholderSeed = kPlaceholderSeed;
    services.logSeed = kLogSeed;
    services.logFeedStarts = false;
    services.logNow = [] { return kLogTime; };
    QWidget *made = ZTTestPages::make(entry, services, page);
    prepare(made);
    column->addWidget(made, 0, Qt::AlignTop | Qt::AlignLeft);
    column->addStretch(1);
    return page;
}

[[maybe_unused]] const bool registered = [] {
    for (const QString &entry : ZTTestPageList::entries()) {
        PageRegistration(
            {.name = QStringLiteral("workbench-") + ZTTestPageList::dashCase(entry),
             .title = QStringLiteral("The test workbench's page \"%1\" as teun").arg(entry),
             .build = [entry](QWidget *) { return build(entry); },
             .size = {kWidth, heightOf(entry)},
             .prepare = &teun,
             .settleMs = 300,
             .ready = &noSpinnerShows});
    }
    return true;
}();

} // namespace workbench_pages
} // namespace zt::gallery
