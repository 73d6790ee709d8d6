// The record editors and viewers over the loopback test server at ZT_GALLERY_HOST, as the list
// applications open them by tag: the folder editor on "Voorjaar 2027" (as it opens and with the
// findings of an emptied name), the folder viewer, the user editor on bas signed in as anna, the
// editor of the customer Wendrik signed in as root, the unknown slideout with a launch map and
// the metadata-definition editor on "typeTextInput".
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/stores/customers_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"

namespace zt::gallery {
namespace record_editors_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

const QSize kSize{1280, 768};
constexpr qint64 kCampagnes = 401;
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kBas = 703;
constexpr qint64 kWendrik = 3;

QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *folders = scope.maybeOf<FoldersStore>()) {
        co_await folders->fetchById(kCampagnes);
        co_await folders->fetchById(kVoorjaar);
    }
    if (auto *users = scope.maybeOf<UsersStore>())
        co_await users->fetchById(kBas);
}

QCoro::Task<> signInRoot()
{
    co_await signInAs(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s);
    if (auto *customers = signedInWorld().controller->scope().maybeOf<CustomersStore>())
        co_await customers->fetchById(kWendrik);
}

// The stored record's JSON, with the customer's "name" definition listed (the Files application
// adds the definitions its fields need).
template <class Record, class Store>
QString payloadOf(qint64 id, std::optional<qint64> nameDefinition)
{
    const auto *store = signedInWorld().controller->scope().maybeOf<Store>();
    const RecordPtr<Record> stored = store ? store->findById(id) : nullptr;
    if (!stored)
        return QString::number(id);
    Record record = *stored;
    if (nameDefinition) {
        QList<qint64> ids = record.metadataDefinitionIds.value_or(QList<qint64>());
        if (!ids.contains(*nameDefinition))
            ids.prepend(*nameDefinition);
        record.metadataDefinitionIds = ids;
    }
    return QString::fromUtf8(record.toJsonText());
}

// The component of the tag launched as a modal child of an application beside it.
// launched: the tag the launch named, when another component stands in for it.
QWidget *slideoutPage(QWidget *parent, const QString &tag, const QString &payload,
                      const QString &body, std::function<void(QWidget *)> then = {},
                      const QString &launched = {})
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-record-editor"_s;
    info.componentTag = launched.isEmpty() ? tag : launched;
    info.parentId = u"gallery-list"_s;
    info.payload = payload;
    info.modal = true;
    SignedInComponentPage *page = SignedInComponentPage::withSlideout(parent, info, body, tag);
    if (page->component() && then)
        then(page->component());
    return page;
}

QWidget *folderEditor(QWidget *parent, bool findings)
{
    return slideoutPage(parent, Tags::folderRecordEditorSlideout,
                        payloadOf<CorvaneFolder, FoldersStore>(kVoorjaar, 301), u"Campagnes"_s,
                        [findings](QWidget *component) {
                            auto *editor = qobject_cast<ZTFolderRecordEditorSlideout *>(component);
                            if (!findings || !editor || !editor->session())
                                return;
                            editor->session()->setValue(u"name"_s, u""_s);
                            editor->onValidateClick();
                        });
}

const PageRegistration folderEditorPage{
    {.name = u"desktop-folder-editor"_s,
     .title = u"The folder editor on Voorjaar 2027"_s,
     .build = [](QWidget *parent) { return folderEditor(parent, false); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500}};
const PageRegistration folderFindingsPage{
    {.name = u"desktop-folder-editor-findings"_s,
     .title = u"The folder editor after Validate with an empty name"_s,
     .build = [](QWidget *parent) { return folderEditor(parent, true); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 3000}};
const PageRegistration folderViewerPage{{.name = u"desktop-folder-viewer"_s,
                                         .title = u"The folder viewer on Voorjaar 2027"_s,
                                         .build =
                                             [](QWidget *parent) {
                                                 return slideoutPage(
                                                     parent, Tags::folderRecordViewerSlideout,
                                                     QString::number(kVoorjaar), u"Campagnes"_s);
                                             },
                                         .size = kSize,
                                         .prepare = &signInAnna,
                                         .settleMs = 2500}};
const PageRegistration userEditorPage{
    {.name = u"record-editor-user"_s,
     .title = u"The user editor on bas, signed in as anna"_s,
     .build =
         [](QWidget *parent) {
             return slideoutPage(parent, Tags::userRecordEditorSlideout,
                                 payloadOf<CorvaneUser, UsersStore>(kBas, std::nullopt),
                                 u"Users"_s);
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500}};
const PageRegistration customerEditorPage{
    {.name = u"record-editor-customer"_s,
     .title = u"The editor of the customer Wendrik, signed in as root"_s,
     .build =
         [](QWidget *parent) {
             return slideoutPage(parent, Tags::customerRecordEditorSlideout,
                                 payloadOf<CorvaneCustomer, CustomersStore>(kWendrik, 321),
                                 u"Customers"_s);
         },
     .size = kSize,
     .prepare = &signInRoot,
     .settleMs = 3000}};
const PageRegistration unknownPage{
    {.name = u"desktop-unknown-slideout"_s,
     .title = u"The slideout of a tag without a component"_s,
     .build =
         [](QWidget *parent) {
             return slideoutPage(parent, Tags::unknownSlideout,
                                 uR"({"@class":"CorvaneFile","ids":[501,502,503]})"_s,
                                 u"Voorjaar 2027"_s, {}, u"zt-batch-user-connector-slideout"_s);
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 1500}};

// The metadata-definition editor on "typeTextInput" as the administration list opens it: the
// stored record's JSON with the customer's "active" and "name" fields listed; a duplicate has
// no id (and so offers every input type).
QString definitionPayload(const QString &name, bool duplicate)
{
    const auto *store = signedInWorld().controller->scope().maybeOf<MetadataDefinitionsStore>();
    const RecordPtr<CorvaneMetadataDefinition> stored = store ? store->findByName(name) : nullptr;
    if (!stored)
        return QString();
    CorvaneMetadataDefinition record = *stored;
    QList<qint64> ids;
    for (const QString &field : {u"active"_s, u"name"_s}) {
        if (const RecordPtr<CorvaneMetadataDefinition> own = store->findByName(field))
            ids << *own->id;
    }
    record.metadataDefinitionIds = ids;
    if (duplicate)
        record.id = 0;
    return QString::fromUtf8(record.toJsonText());
}

// anna signed in, the page in the language asked for (the program takes her stored one).
QCoro::Task<> signInAnnaAsAsked()
{
    const ZTLocaleModel *asked = scope().maybeOf<ZTLocaleModel>();
    const QString language = asked ? asked->locale() : ZTLocaleModel::kEnglish;
    co_await signInAnna();
    if (ZTLocaleModel *locales = signedInWorld().controller->scope().maybeOf<ZTLocaleModel>())
        locales->setLocale(language);
}

QWidget *definitionEditor(QWidget *parent, const QString &name, bool duplicate)
{
    return slideoutPage(parent, Tags::metadataDefinitionRecordEditorSlideout,
                        definitionPayload(name, duplicate), u"Definitions"_s);
}

const PageRegistration definitionEditorPage{
    {.name = u"record-editor-metadata-definition"_s,
     .title = u"The metadata-definition editor on typeTextInput, signed in as anna"_s,
     .build = [](QWidget *parent) { return definitionEditor(parent, u"typeTextInput"_s, false); },
     .size = kSize,
     .prepare = &signInAnnaAsAsked,
     .settleMs = 2500}};

const PageRegistration definitionDuplicatePage{
    {.name = u"record-editor-metadata-definition-duplicate"_s,
     .title = u"The metadata-definition editor on a duplicate of editTextLimits"_s,
     .build = [](QWidget *parent) { return definitionEditor(parent, u"editTextLimits"_s, true); },
     .size = kSize,
     .prepare = &signInAnnaAsAsked,
     .settleMs = 2500}};

} // namespace record_editors_page
} // namespace zt::gallery
