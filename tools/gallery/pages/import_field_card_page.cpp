// An import definition's field card signed in as anna, in edit mode: the six fields, a padding
// and a replace transformation with two pairs, and the card's three buttons.
#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"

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
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *page = new QWidget;
    new ZTProvider(page, &root);
    auto *column = new QVBoxLayout(page);
    const JsonObjectV2 field = JsonObjectV2::fromJsonString(
        uR"({"column":"C","fieldname":"articleNumber","use":true,"type":"Integer","value":"",)"
        uR"("mandatory":true,"transformations":[)"
        uR"({"uuid":"t1","function":"padding","params":[{"template":"00000000","uuid":"p1"}]},)"
        uR"({"uuid":"t2","function":"replace","params":[{"search":"-","replace":"","uuid":"p2"},)"
        uR"({"search":" ","replace":"_","uuid":"p3"}]}]})"_s);
    column->addWidget(
        new ZTImportDefinitionField({.field = field,
                                     .mode = ZTMetadataContainerMode::edit,
                                     .onRemove = [] {},
                                     .onDuplicate = [] {},
                                     .services = ZTImportDefinitionServices::of(page)}));
    column->addStretch(1);
    return page;
}

const PageRegistration registration{{.name = u"import-field-card"_s,
                                     .title = u"Import definition: a field card"_s,
                                     .build = &build,
                                     .size = {720, 900},
                                     .prepare = &prepare,
                                     .settleMs = 1000}};

} // namespace import_field_card_page
} // namespace zt::gallery
