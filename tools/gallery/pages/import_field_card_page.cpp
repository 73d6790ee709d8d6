// An import definition's field card signed in as anna: the six fields, a padding and a replace
// transformation with two pairs, in edit mode with the card's three buttons (left) and as the
// viewer shows it (right).
#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt::gallery {
namespace import_field_card_page {

using namespace Qt::StringLiterals;

QCoro::Task<> prepare()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
}

QWidget *build(QWidget *)
{
    // The controller is dereferenced unchecked, so the sign-in in prepare() has to be done before
    // this runs.
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *page = new QWidget;
    // Attached before the loop asks contextAt(page) for the card's services, so that a lookup
    // starting at page can reach the signed-in scope.
    new ZTProvider(page, &root);
    auto *row = new QHBoxLayout(page);
    // The adjacent raw literals join into one JSON text before the suffix makes it a QString. Its
    // second transformation holds two pairs: "-" becomes nothing and a space becomes "_".
    const QString field =
        uR"({"column":"C","fieldname":"articleNumber","use":true,"type":"Integer","value":"",)"
        uR"("mandatory":true,"transformations":[)"
        uR"({"uuid":"t1","function":"padding","params":[{"template":"00000000","uuid":"p1"}]},)"
        uR"({"uuid":"t2","function":"replace","params":[{"search":"-","replace":"","uuid":"p2"},)"
        uR"({"search":" ","replace":"_","uuid":"p3"}]}]})"_s;
    // Both passes parse the same text anew, so the two cards differ only in mode and callbacks.
    for (const ZTMetadataContainerMode mode :
         {ZTMetadataContainerMode::edit, ZTMetadataContainerMode::view}) {
        auto *column = new QVBoxLayout;
        ZTImportDefinitionField::Params params{
            .field = JsonObjectV2::fromJsonString(field),
            .mode = mode,
            .services = ZTImportDefinitionServices::of(gallery::contextAt(page))};
        // The callbacks are set but do nothing: the edit card has something to call, and the
        // sample stays unchanged when pressed.
        if (mode == ZTMetadataContainerMode::edit) {
            params.onRemove = [] {};
            params.onDuplicate = [] {};
        }
        // The card has no parent yet. Adding the column to the page's layout below reparents it to
        // page, which then deletes it.
        column->addWidget(new ZTImportDefinitionField(std::move(params)));
        column->addStretch(1);
        row->addLayout(column);
    }
    return page;
}

const PageRegistration registration{{.name = u"import-field-card"_s,
                                     .title = u"Import definition: a field card"_s,
                                     .build = &build,
                                     .size = {1400, 760},
                                     .prepare = &prepare,
                                     .settleMs = 1000}};

} // namespace import_field_card_page
} // namespace zt::gallery
