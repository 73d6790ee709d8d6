// The metadata container over the demo tenant, signed in as Porvelt's anna: the fields of
// "typen-overzicht.pdf" in view and edit mode (placeholders where no viewer or editor exists
// yet), with a canned validation message and history colours, "Fetch data" listing what the
// container collects; and the list, shop and order-line layouts.
#include "core/cells/zt_image_cache.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/login_form_service.h"
#include "core/services/record_cell_service.h"
#include "core/services/workflow_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "gallery/gallery_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/type_helper.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "protocol/client/client.h"
#include "widgets/inputs/zt_password_input.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_text_fields.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QVBoxLayout>

namespace zt::gallery {
namespace metadata_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using T = GalleryText;

// prepare() fills this and the page builders read it later. It stays null when the record was
// never found, so formPage() and layoutPage() test it first and show missing() instead. The record
// is const and shared by the pages; editing works on a copy.
std::shared_ptr<const CorvaneFile> shownFile;

// The sign-in has to finish before the client and the controller's scope are used. Folders are
// fetched next, because settingsFor() takes the parent folder names from their store.
QCoro::Task<> prepare()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    SignedInWorld &w = signedInWorld();
    co_await w.controller->scope().read<FoldersStore>().fetch();
    auto &definitions = w.controller->scope().read<MetadataDefinitionsStore>();
    // The definitions arrive on their own, so one known name is polled for: 50 rounds of 100 ms,
    // about 5 seconds at most. When the time is up the preparation simply goes on.
    for (int i = 0; i < 50 && !definitions.findByName(u"typeTextInput"_s); ++i)
        co_await QCoro::sleepFor(100ms);
    // When no record comes back, shownFile keeps its earlier value, which may be null. The id 520
    // returns in layoutPage() as the order line's belongsToId.
    if (const std::optional<CorvaneFile> file =
            co_await w.client->corvaneFilePersister.findById(2, 520))
        shownFile = std::make_shared<const CorvaneFile>(*file);
}

// shownFile must be set before this is called, because edit mode dereferences it to make a copy.
// Both callers have checked it by then.
std::shared_ptr<ZTMetadataSettings> settingsFor(ZTMetadataContainerMode mode, ViewType viewType)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    auto s = std::make_shared<ZTMetadataSettings>();
    s->mode = mode;
    s->viewType = viewType;
    s->metadataDefinitionsStore = root.maybeOf<MetadataDefinitionsStore>();
    // The folder store is optional here; without it the settings keep their default for the parent
    // folder names.
    if (const FoldersStore *folders = root.maybeOf<FoldersStore>())
        s->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    // Edit mode gets a clone that the new shared pointer owns, so edits never reach the record the
    // other pages show. View mode shares the const record itself. The pointer type picks the
    // matching setEntity() overload.
    if (mode == ZTMetadataContainerMode::edit)
        s->setEntity(std::shared_ptr<IDatabaseObject>(shownFile->cloneObject()));
    else
        s->setEntity(std::shared_ptr<const IDatabaseObject>(shownFile));
    return s;
}

QWidget *missing()
{
    return new ZTLabel([] { return GalleryText::now(&T::metadataNoFile); }, ViewType::form);
}

// A validation message at the text field and the history colours of three fields.
void addCanned(ZTMetadataSettings &s)
{
    // The path is a slash followed by the field's name, the same form the history entries below
    // use.
    CorvaneValidationError error;
    error.instancePath = u"/typeTextInput"_s;
    error.message = GalleryText::now(&T::metadataTitleTooLong);
    // The result has to be created before its report can be filled through the arrow. The report
    // then holds this one error.
    s.validationResult = CorvaneValidationResult();
    s.validationResult->report = {error};
    JsonList diff;
    // The first entry spells out std::pair, which fixes the element type, so the plain braces
    // after it can convert to the same pair of C strings.
    for (const auto &[op, path] : {std::pair{"add", "/typeComboBox"},
                                   {"replace", "/typeTextArea"},
                                   {"remove", "/typeCheckBox"},
                                   {"move", "/typeFloatInput"}}) {
        // Each round builds a map in the shape of a JSON Patch operation; the first is {"op":
        // "add", "path": "/typeComboBox"}. mapIf() can be dereferenced directly because the value
        // was just created as a map.
        JsonValue operation = JsonValue::newMap();
        operation.mapIf()->set(u"op"_s, QString::fromLatin1(op));
        operation.mapIf()->set(u"path"_s, QString::fromLatin1(path));
        diff.push_back(operation);
    }
    // The list replaces any earlier history, and it must be set before the container is built from
    // these settings, as formPage() does.
    s.historyDiff = diff;
}

// The text input editor in the modes a host asks for by parameter: a password (a set one, so
// the strength bar shows), an identifier and the JSON editor, each on a blank record.
QWidget *textModeEditor(ZTMetadataInputtypesEditorsTextInputMode mode, const QString &name,
                        const FieldValue &value)
{
    // The one name goes into the definition, the record's field and the editor, which is what ties
    // them together. The definition is not looked up in the store, so the editor can be shown for
    // fields the demo tenant does not define.
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = name;
    definition.inputType = u"TextInput"_s;
    auto record = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    // A none value leaves the field of the blank record untouched, as the password editor has it.
    if (!isNone(value))
        record->setField(name, value);
    // The parameters travel as a map of named values, each wrapped by the helper that belongs to
    // its key. The mode is the entry that makes one editor class act as a password, identifier or
    // JSON field.
    JsonMap map;
    map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(ViewType::form));
    map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
    map.set(u"mode"_s, ZTMetadataEditorTextInput::modeValue(mode));
    return new ZTMetadataEditorTextInput(name, MetadataEditorParameters::fromMap(map));
}

QWidget *textModesPanel(bool passwordOnly)
{
    using Mode = ZTMetadataInputtypesEditorsTextInputMode;
    auto *panel = new QWidget;
    // As wide as the form's fields.
    panel->setMaximumWidth(520);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // The cast holds because textModeEditor() returns a ZTMetadataEditorTextInput on its only
    // path. If that function ever returns another widget, this line has to change with it.
    auto *password = static_cast<ZTMetadataEditorTextInput *>(
        textModeEditor(Mode::password, u"password"_s, FieldValue()));
    column->addWidget(password);
    // The password is put into the input after construction, not into the record. The test covers
    // an editor that has no password input.
    if (ZTPasswordInput *input = password->passwordInput())
        input->setText(u"Tulp-Zomer-2026"_s);
    // The password page stops after the first editor; the edit form goes on with an identifier and
    // a small JSON object.
    if (!passwordOnly) {
        column->addWidget(
            textModeEditor(Mode::uuid, u"identifier"_s, u"6f1c2b9e-0d4a-4c3e-9f6a-3b2d1e0f9a8c"_s));
        column->addWidget(
            textModeEditor(Mode::json, u"settings"_s, u"{\"kleur\":\"rood\",\"maten\":[1,2]}"_s));
    }
    return panel;
}

// This page needs no file, so it does not test shownFile and shows its editor even when the record
// was not found.
QWidget *passwordPage()
{
    auto *page = new QWidget;
    metadataScopeFor(page);
    auto *column = new QVBoxLayout(page);
    column->addWidget(textModesPanel(true));
    column->addStretch();
    return page;
}

QWidget *formPage(ZTMetadataContainerMode mode)
{
    if (!shownFile)
        return missing();
    auto *page = new QWidget;
    // The scope is attached before any editor or container is created, because
    // gallery::contextAt(page) is taken from this page further down.
    metadataScopeFor(page);
    auto *column = new QVBoxLayout(page);
    // The modes a host asks for, above the file's own fields.
    if (mode == ZTMetadataContainerMode::edit)
        column->addWidget(textModesPanel(false));
    auto s = settingsFor(mode, ViewType::form);
    // The canned error and history go into the settings in both modes, before the container
    // receives them.
    addCanned(*s);
    auto *container = new ZTMetadataContainer(gallery::contextAt(page), s, {}, page);
    column->addWidget(container);
    auto *result = new QLabel;
    // Field values may contain angle brackets. With plain text the label shows them as they are,
    // where its automatic mode could take them for markup.
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(true);
    // The button's callback may outlive the container, so it holds a guarded pointer and does
    // nothing once the container is gone.
    QPointer<ZTMetadataContainer> guarded(container);
    auto *fetch = new ZTOutlinedButton(
        {.onPressed =
             [guarded, result] {
                 if (!guarded)
                     return;
                 // The data is collected at the moment of the press, so it reflects what the
                 // editors hold then. The names come from the container's editors and the values
                 // from the fetched record.
                 const ZTMetadataFetchResult data = guarded->fetchData();
                 QStringList values;
                 for (const QString &name : guarded->getEditors())
                     values.append(name + u" = "_s + data.record->getString(name));
                 QStringList skipped;
                 for (const ZTMetadataSkippedField &field : data.skipped)
                     skipped.append(field.name + u": "_s + field.reason);
                 const QString none = GalleryText::now(&T::metadataNothing);
                 // The label gets two lines. With fields a = 1 and b = 2 and nothing skipped, the
                 // first ends in "a = 1, b = 2" and the second in the text for nothing.
                 result->setText(GalleryText::now(&T::metadataValues) + u": "_s +
                                 (values.isEmpty() ? none : values.join(u", "_s)) + u"\n"_s +
                                 GalleryText::now(&T::metadataSkipped) + u": "_s +
                                 (skipped.isEmpty() ? none : skipped.join(u", "_s)));
             },
         .label = [] { return GalleryText::now(&T::metadataFetchData); }});
    column->addWidget(fetch, 0, Qt::AlignLeft);
    column->addWidget(result);
    return page;
}

// The page stacks two containers in the same layout, view mode above edit mode, each with its own
// settings object.
QWidget *layoutPage(ViewType viewType)
{
    if (!shownFile)
        return missing();
    auto *page = new QWidget;
    metadataScopeFor(page);
    auto *column = new QVBoxLayout(page);
    for (const ZTMetadataContainerMode mode :
         {ZTMetadataContainerMode::view, ZTMetadataContainerMode::edit}) {
        std::shared_ptr<ZTMetadataSettings> s;
        if (viewType == ViewType::orderLine) {
            // A fresh line is made in each round, so the container in edit mode cannot change the
            // line shown in view mode. It borrows the demo file's name and refers to that file by
            // its id, with an amount of 3.
            auto line = std::make_shared<CorvaneShopCartItem>(CorvaneShopCartItem::empty());
            line->id = 1;
            line->name = shownFile->name;
            line->setField(u"amount"_s, qint64(3));
            line->setField(u"belongsToId"_s, qint64(520));
            // settingsFor() has put the demo file in as the entity; the setEntity() call after it
            // replaces that with the order line, const in view mode and writable in edit mode.
            s = settingsFor(mode, viewType);
            if (mode == ZTMetadataContainerMode::edit)
                s->setEntity(std::shared_ptr<IDatabaseObject>(line));
            else
                s->setEntity(std::shared_ptr<const IDatabaseObject>(line));
        } else {
            s = settingsFor(mode, viewType);
            // The list and shop layouts are limited to these five fields, in place of the file's
            // full set.
            s->fields = {u"typeTextInput"_s, u"typeCheckBox"_s, u"typeIntegerInput"_s,
                         u"typeMystery"_s, u"typeDateInput"_s};
        }
        auto *container = new ZTMetadataContainer(gallery::contextAt(page), s, {}, page);
        container->resize(960, 60);
        column->addWidget(container);
    }
    column->addStretch();
    return page;
}

// Tall enough for every field of the demo file.
const QSize kFormSize{1024, 2300};

// The six registrations share one prepare step and differ in what their lambda builds. The parent
// argument is ignored: the page comes back without a parent for the gallery to place.
const PageRegistration viewPage{
    {.name = u"metadata-view"_s,
     .title = u"Metadata: a file's fields, view mode"_s,
     .build = [](QWidget *) { return formPage(ZTMetadataContainerMode::view); },
     .size = kFormSize,
     .prepare = &prepare}};
const PageRegistration editPage{
    {.name = u"metadata-edit"_s,
     .title = u"Metadata: a file's fields, edit mode"_s,
     .build = [](QWidget *) { return formPage(ZTMetadataContainerMode::edit); },
     .size = kFormSize,
     .prepare = &prepare}};
// This page holds a single editor, so it has a small size of its own instead of kFormSize.
const PageRegistration passwordEditPage{
    {.name = u"metadata-edit-password"_s,
     .title = u"Metadata: a password field with its strength and generator"_s,
     .build = [](QWidget *) { return passwordPage(); },
     .size = QSize(640, 200),
     .prepare = &prepare}};
const PageRegistration listPage{{.name = u"metadata-layout-list"_s,
                                 .title = u"Metadata: the list layout, view and edit"_s,
                                 .build = [](QWidget *) { return layoutPage(ViewType::list); },
                                 .prepare = &prepare}};
const PageRegistration shopPage{{.name = u"metadata-layout-shop"_s,
                                 .title = u"Metadata: the shop layout, view and edit"_s,
                                 .build = [](QWidget *) { return layoutPage(ViewType::shop); },
                                 .prepare = &prepare}};
const PageRegistration orderLinePage{
    {.name = u"metadata-layout-order-line"_s,
     .title = u"Metadata: the order line, view and edit"_s,
     .build = [](QWidget *) { return layoutPage(ViewType::orderLine); },
     .prepare = &prepare,
     .settleMs = 1500}};

} // namespace metadata_page
} // namespace zt::gallery
