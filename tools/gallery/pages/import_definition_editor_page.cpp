// The import definition pair over the loopback test server at ZT_GALLERY_HOST, signed in as
// anna, as the list application opens it by tag: the editor of a new definition (its three
// sample fields), the editor of "Filialen import" with the transform menu of its "postcode"
// field (padding, prefix, suffix and replace pairs held: the other four offered) and the
// viewer of the same definition.
#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"
#include "application/slideouts/record_editors/import_definition/zt_import_definition_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/import_definitions_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "widgets/fabs/zt_fabs.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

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

// The postcode card's transform menu opens once the rows are built, as a press opens it.
bool transformMenuOpen(QWidget *page)
{
    if (!rowsBuilt(page))
        return false;
    const QList<ZTDelayedBuilder *> rows = rowsOf(page)->rows();
    auto *card = rows.size() > kPostcodeRow
                     ? qobject_cast<ZTImportDefinitionField *>(rows[kPostcodeRow]->built())
                     : nullptr;
    if (!card || !card->transformButton())
        return false;
    QWidget *button = card->transformButton();
    if (QMenu *menu = card->transformMenu()) {
        // The offscreen screen is narrower than the page and keeps a popup on it: the menu goes
        // below the button, where a press puts it on a real screen.
        menu->move(button->mapToGlobal(QPoint(button->width() - menu->width(), button->height())));
        return true;
    }
    // The postcode card in view, its buttons near the top.
    for (QWidget *up = card->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(card, 0, 0);
            area->verticalScrollBar()->setValue(card->mapTo(area->widget(), QPoint(0, 0)).y() - 40);
            break;
        }
    }
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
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
