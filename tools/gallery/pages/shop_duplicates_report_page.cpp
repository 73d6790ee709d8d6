// shop duplicates report: the report dialog made by the program's makers over anna's signed-in
// scope at ZT_GALLERY_HOST, after a scan of the demo shop.
#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_shop_duplicates_report_dialog.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/common/zt_scope_context.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace shop_duplicates_report_page {

const ZTProvider &reportScope()
{
    return signedInWorld().controller->scope();
}

QCoro::Task<> shopCached()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    const ZTProvider &scope = reportScope();
    co_await scope.read<MetadataDefinitionsStore>().fetchIfEmpty();
    co_await scope.read<FoldersStore>().fetch();
}

QWidget *buildReport(QWidget *parent)
{
    auto *page = new QWidget(parent);
    new ZTProvider(page, &reportScope());
    // Read by the dialog while it lives: the page's for the gallery's one page.
    static const ZTComponentContext context = componentContextOf(reportScope());
    const ZTMadeDialog made = makeDialogFactories(context).shopDuplicatesReport();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, made.dialog));
    if (auto *report = qobject_cast<ZTShopDuplicatesReportDialog *>(made.dialog))
        report->ON_DuplicatesReport();
    return page;
}

const PageRegistration report{{.name = QStringLiteral("dialog-shop-duplicates-report"),
                               .title = QStringLiteral("Dialogs: shop duplicates report"),
                               .build = &buildReport,
                               .size = {1100, 620},
                               .prepare = &shopCached,
                               .settleMs = 2500}};

} // namespace shop_duplicates_report_page
} // namespace zt::gallery
