// The import definition pair over the loopback test server at ZT_GALLERY_HOST, signed in as
// anna, as the list application opens it by tag: the editor of a new definition (its three
// sample fields), the editor of "Filialen import" with the transform menu of its "postcode"
// field (padding, prefix, suffix and replace pairs held: the other four offered) and the
// viewer of the same definition.
#include "application/slideouts/record_editors/import_definition/zt_import_definition_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/import_definitions_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_small_controls.h"

#include <QMenu>

namespace zt::gallery {
namespace import_definition_editor_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

const QSize kSize{1280, 768};
constexpr qint64 kFilialenImport = 2740;
constexpr int kPostcodeRow = 2; // "filiaalnummer", the item that is no field, "postcode"

QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    if (auto *store = signedInWorld().controller->scope().maybeOf<ImportDefinitionsStore>())
        co_await store->fetchById(kFilialenImport);
}

QString storedJson()
{
    const auto *store = signedInWorld().controller->scope().maybeOf<ImportDefinitionsStore>();
    const RecordPtr<CorvaneImportDefinition> stored =
        store ? store->findById(kFilialenImport) : nullptr;
    return stored ? stored->toString() : QString::number(kFilialenImport);
}

QString newJson()
{
    std::unique_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneImportDefinition);
    if (const auto *user = signedInWorld().controller->scope().maybeOf<ZTUserInfoModel>())
        record->customerId = user->customerId().value_or(0);
    record->name = u"Import definition"_s;
    // The list application lists the customer's "name" and "active" definitions.
    record->metadataDefinitionIds = QList<qint64>{301, 302};
    return record->toString();
}

QWidget *slideoutPage(QWidget *parent, const QString &tag, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-import-definition"_s;
    info.componentTag = tag;
    info.parentId = u"gallery-list"_s;
    info.payload = payload;
    info.modal = true;
    return SignedInComponentPage::withSlideout(parent, info, u"Import definitions"_s, tag);
}

ZTImportDefinitionFieldRows *rowsOf(QWidget *page)
{
    return page->findChild<ZTImportDefinitionFieldRows *>();
}

bool rowsBuilt(QWidget *page)
{
    ZTImportDefinitionFieldRows *rows = rowsOf(page);
    return rows && rows->isBuilt() && noSpinnerShows(page);
}

// The menu opens once the rows are built, at the postcode card's top right.
bool transformMenuOpen(QWidget *page)
{
    if (!rowsBuilt(page))
        return false;
    auto *editor = page->findChild<ZTImportDefinitionRecordEditorSlideout *>();
    const QList<ZTDelayedBuilder *> rows = rowsOf(page)->rows();
    if (!editor || rows.size() <= kPostcodeRow || !rows[kPostcodeRow]->built())
        return false;
    if (page->findChild<QMenu *>())
        return true;
    QWidget *card = rows[kPostcodeRow]->built();
    const std::optional<JsonObjectV2> field = editor->fieldList().fieldAt(kPostcodeRow);
    if (field)
        editor->showTransformMenu(*field, card->mapToGlobal(QPoint(card->width() - 140, 30)), {});
    return false;
}

const PageRegistration editorPage{
    {.name = u"record-editor-import-definition"_s,
     .title = u"The import definition editor of a new definition"_s,
     .build =
         [](QWidget *parent) {
             return slideoutPage(parent, Tags::importDefinitionRecordEditorSlideout, newJson());
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 1000,
     .ready = &rowsBuilt}};
const PageRegistration transformMenuPage{
    {.name = u"record-editor-import-transform-menu"_s,
     .title = u"The import definition editor with a field's transform menu"_s,
     .build =
         [](QWidget *parent) {
             return slideoutPage(parent, Tags::importDefinitionRecordEditorSlideout, storedJson());
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 1000,
     .ready = &transformMenuOpen}};
const PageRegistration viewerPage{
    {.name = u"record-viewer-import-definition"_s,
     .title = u"The import definition viewer on Filialen import"_s,
     .build =
         [](QWidget *parent) {
             return slideoutPage(parent, Tags::importDefinitionRecordViewerSlideout, storedJson());
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 1000,
     .ready = &rowsBuilt}};

} // namespace import_definition_editor_page
} // namespace zt::gallery
