// The layout formatter: the dialog made by the program's maker over anna's signed-in scope at
// ZT_GALLERY_HOST, stepping through three layout files of Sjablonen (its bar and Cancel), and a
// run over "Kapot ontwerp.pdf" and "Wobbler rond.pdf" that ends naming the broken one, with Close.
#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_penrova_formatter_dialog.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/form/zt_form_field_model.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace penrova_formatter_page {

const ZTProvider &formatterScope()
{
    return signedInWorld().controller->scope();
}

QCoro::Task<> annaSignedIn()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    co_await formatterScope().read<MetadataDefinitionsStore>().fetchIfEmpty();
}

QWidget *build(QWidget *parent, const QList<qint64> &records, bool withCloseButton)
{
    auto *page = new QWidget(parent);
    new ZTProvider(page, &formatterScope());
    // Read by the dialog while it lives: the page's for the gallery's one page.
    static const ZTComponentContext context = componentContextOf(formatterScope());
    static const ZTFormFieldModel form;
    const ZTMadeDialog made = makeDialogFactories(context, &form)
                                  .penrovaFormatter(u"gallery"_qs, records, withCloseButton);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, made.dialog));
    return page;
}

QWidget *buildRunning(QWidget *parent)
{
    return build(parent, {3881, 821, 3882}, true);
}

QWidget *buildFailed(QWidget *parent)
{
    return build(parent, {3883, 3881}, false);
}

const PageRegistration running{
    {.name = QStringLiteral("desktop-penrova-formatter"),
     .title = QStringLiteral("Dialogs: the PDF formatter stepping through three layouts"),
     .build = &buildRunning,
     .size = {1280, 800},
     .prepare = &annaSignedIn,
     .settleMs = 2200}};

const PageRegistration failed{
    {.name = QStringLiteral("desktop-penrova-formatter-failed"),
     .title = QStringLiteral("Dialogs: the PDF formatter naming the layout it could not format"),
     .build = &buildFailed,
     .size = {1280, 800},
     .prepare = &annaSignedIn,
     .settleMs = 8000}};

} // namespace penrova_formatter_page
} // namespace zt::gallery
