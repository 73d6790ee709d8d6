/*
 * Edits fields that link to files, templates, folders or store data by showing the link in a
 * viewer and changing it with Clear and Browse. The base class runs both buttons: the subclass
 * changes its held link, showLink() rebuilds the viewer, and reportChange() passes the value on,
 * in that order. Browsing is a coroutine that waits for a dialog, so an editor may be destroyed
 * meanwhile and is checked through a guarded pointer before it is touched again. The store-data
 * editors first look up a folder, then offer its files, narrowed to the user's own region if one
 * was read.
 */
#include "widgets/metadata/zt_metadata_link_editors.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/dialogs/zt_selection_dialogs.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_links.h"

#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/composition/zt_customer_stores.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/metadata/zt_link_editing.h"
#include "core/metadata/zt_link_paths.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/users_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "zt_metadata_editor_parts.h"

#include <QEvent>

#include <memory>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// A missing configuration and an empty entry both lead to the fallback name.
QString dnaConfigured(const ZTCustomerConfiguration *configuration, const QString &key,
                      const QString &fallback)
{
    const QString name = configuration ? configuration->metaValue(key) : QString();
    return name.isEmpty() ? fallback : name;
}

} // namespace

// ---- the common row

ZTMetadataLinkEditorBase::ZTMetadataLinkEditorBase(QString key, MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
{
    m_row = tightRow(this, 0, ZTFirstLayout::atShow);
    // Adds a stretch, a gap, Clear, a gap and Browse, in that order; showLink() depends on these
    // positions when it inserts by index. Browse starts a coroutine from an ordinary callback,
    // hence the detach().
    const ZTMetadataClearBrowse buttons = metadataClearBrowse(
        m_row, [this] { ON_Clear(); }, [this] { detach(ON_Browse(), "link browse"); },
        currentText(&WidgetsText::browseFiles), shouldRenderDisabled());
    m_clear = buttons.clear;
    m_browse = buttons.browse;
    metadataEditorFillsWidth(this);
}

ZTMetadataLinkEditorBase::~ZTMetadataLinkEditorBase() = default;

void ZTMetadataLinkEditorBase::showLink()
{
    // Keyed by the link: a new link is a new viewer, which resolves the new path.
    delete m_viewer;
    // Deleting a widget also takes its item out of the layout, so the row is back to the buttons
    // and their spacing, and the indexes below are right on each call.
    delete m_extra;
    // The viewer gets a copy of the record carrying the link held now. Clear and Browse show the
    // link before they report it, so the real record may still hold the old one and must not be
    // altered here.
    std::shared_ptr<IDatabaseObject> copy(entity()->cloneObject());
    // An unset link is shown as no value, never as the -1 the editor hands back.
    copy->setField(metadataDefinition().name, hasLink() ? linkValue() : FieldValue(QString()));
    // No session is put in the map, so the viewer is not handed the session's older value in place
    // of the copy's.
    JsonMap map;
    map.set(u"disabled"_s, shouldRenderDisabled());
    map.set(u"entity"_s, MetadataEditorParameters::entityValue(copy));
    map.set(u"metadataDefinitionId"_s,
            MetadataViewerParameters::definitionValue(metadataDefinition()));
    m_viewer = makeViewer(map);
    // At index 0 the viewer moves the others along: stretch 1, gap 2, Clear 3, gap 4, Browse 5.
    // Its stretch of 1 lets it grow.
    m_row->insertWidget(0, m_viewer, 1);
    m_extra = makeExtra();
    // With the viewer in place Clear is at index 3, so the extra widget goes in just before it,
    // after the gap. A null extra leaves the row alone.
    if (m_extra)
        m_row->insertWidget(3, m_extra);
    // Without a link there is nothing to clear.
    m_clear->setVisible(hasLink());
}

// Called after the subclass has taken over the value. An enabled editor merely shows it and keeps
// it until it is asked; a disabled one writes it through, which storeValue() skips while the value
// comes from the session.
void ZTMetadataLinkEditorBase::takeSetValue(const FieldValue &value)
{
    showLink();
    if (shouldRenderDisabled())
        storeValue(value);
}

void ZTMetadataLinkEditorBase::ON_Clear()
{
    ZTTracerMixin::trace(editorLogger());
    if (shouldRenderDisabled())
        return;
    // The link is cleared first because both the viewer and the report read it.
    clearLink();
    showLink();
    reportChange();
}

// Asks the subclass for a new link and, if one was chosen, shows and reports it. A false from
// browse() leaves viewer, link and form untouched.
QCoro::Task<> ZTMetadataLinkEditorBase::ON_Browse()
{
    ZTTracerMixin::trace(editorLogger());
    if (shouldRenderDisabled())
        co_return;
    // Taken before the wait; after it no member may be used until this pointer has been tested.
    const QPointer<ZTMetadataLinkEditorBase> self(this);
    const bool chosen = co_await browse();
    // Cancelled, or the editor went while the dialog was open.
    if (!self || !chosen)
        co_return;
    showLink();
    reportChange();
}

// ---- file, template and folder links

ZTMetadataRecordLinkEditor::ZTMetadataRecordLinkEditor(Kind kind, QString key,
                                                       MetadataEditorParameters parameters)
    : ZTMetadataLinkEditorBase(std::move(key), std::move(parameters))
    , m_kind(kind)
    , m_link(ZTLinkPaths::editorLinkValue(storedValue()))
{
    // Only a file link has a starting folder, and browse() reads m_firstFolder for that kind
    // alone.
    if (m_kind == Kind::file)
        m_firstFolder = ZTLinkPaths::editorLinkValue(
            fieldValueFromJson(metadataDefinition().settings.getField(u"folderLink")));
}

// Link 42 gives 42. Without a link a template gives no value at all, while a file or folder gives
// -1, so callers must accept both forms of "unset".
FieldValue ZTMetadataRecordLinkEditor::getValue() const
{
    if (m_link > 0)
        return m_link;
    return m_kind == Kind::pdflibBlocksTemplate ? FieldValue() : FieldValue(qint64(-1));
}

void ZTMetadataRecordLinkEditor::setValue(const FieldValue &value)
{
    m_link = ZTLinkPaths::editorLinkValue(value);
    // Passes on getValue() and not the incoming value, so an unusable link is stored in the
    // editor's own unset form.
    takeSetValue(getValue());
}

QWidget *ZTMetadataRecordLinkEditor::makeViewer(const JsonMap &parameters) const
{
    // The link is part of the key: link 42 gives "link_42", and another link another key.
    const QString key = u"link_"_s + QString::number(m_link);
    if (m_kind == Kind::folder)
        return ZTMetadataViewerFolderLink::create(this->parameters().context(), key, parameters,
                                                  nullptr);
    return ZTMetadataViewerFileLink::create(this->parameters().context(), key, parameters, nullptr);
}

// Null when there is no icon, for example for a folder link.
ZTFileContentIcon *ZTMetadataRecordLinkEditor::contentIcon() const
{
    return qobject_cast<ZTFileContentIcon *>(m_contentIcon.data());
}

// Gives the content icon when "withFileContentViewer" is set, and nothing for folders. The setting
// defaults to off when the definition lacks it.
QWidget *ZTMetadataRecordLinkEditor::makeExtra()
{
    if (m_kind == Kind::folder ||
        !metadataDefinition().getBoolean(u"withFileContentViewer"_s, false))
        return nullptr;
    // Not disabled with the editor: the content can be looked at while the field is locked.
    m_contentIcon = new ZTFileContentIcon(parameters().context(), m_link, [this](qint64) {
        detach(ON_FileContentClick(), "content");
    });
    return m_contentIcon;
}

// Where a dialog starts: at the current link, else at the field's "defaultValue". The default is
// not taken over as the link unless the user picks it.
qint64 ZTMetadataRecordLinkEditor::preselected() const
{
    if (m_link > 0)
        return m_link;
    return ZTLinkPaths::editorLinkValue(
        fieldValueFromJson(metadataDefinition().settings.getField(u"defaultValue")));
}

// Opens the folder or the file dialog, depending on the kind, and takes its answer into m_link.
// Returns true only if the editor still exists and the dialog was answered.
QCoro::Task<bool> ZTMetadataRecordLinkEditor::browse()
{
    const QPointer<ZTMetadataRecordLinkEditor> self(this);
    std::optional<qint64> answer;
    if (m_kind == Kind::folder) {
        // True when the preselection comes from the default alone. With no link and default 7, the
        // dialog gets folder 7 and openFolder on; with link 5 it gets folder 5 and openFolder off.
        const bool onlyDefault = m_link <= 0 && preselected() > 0;
        answer = co_await ZTFolderSelectDialog::pick(
            this, parameters().context(),
            {.folderRecordId = preselected(), .openFolder = onlyDefault});
        if (self)
            ZTTracerMixin::finest(editorLogger(),
                                  u"FOLDERLINK DIALOG RETURNED "_s +
                                      (answer ? QString::number(*answer) : u"null"_s));
    } else {
        const std::shared_ptr<IDatabaseObject> record = entity();
        const ZTComponentContext &context = parameters().context();
        // A customer record links one of that customer's files: the dialog gets stores of
        // its own, bound to that customer, for its life.
        std::shared_ptr<ZTCustomerStores> own;
        // The stores are held by a local of the coroutine, so they live through the wait for the
        // dialog. A customer record that has no id yet uses the ordinary context.
        if (record->className() == u"CorvaneCustomer" && record->id.value_or(0) > 0)
            own = context.storesFor(*record->id);
        // The context chosen here is a temporary that lives until the awaited expression is
        // complete, so the dialog can use it throughout. Kinds other than file pass -1 as root
        // folder.
        answer = co_await ZTFileSelectDialog::pick(
            this, own ? context.forCustomer(*own) : context,
            {.fileRecordId = preselected(),
             .rootFolderRecordId = m_kind == Kind::file ? m_firstFolder : -1});
        if (self)
            ZTTracerMixin::finest(editorLogger(),
                                  u"FILELINK DIALOG RETURNED "_s +
                                      (answer ? QString::number(*answer) : u"null"_s));
    }
    if (!self || !answer)
        co_return false;
    // No answer means cancelled, but an answer that is not positive is still a choice: 0 becomes
    // -1, the link is unset and the change is reported.
    m_link = *answer > 0 ? *answer : -1;
    co_return true;
}

// Opens the linked file in the viewer application that suits its kind. What that needs is gathered
// and tested first, and if a piece is missing the click does nothing.
QCoro::Task<> ZTMetadataRecordLinkEditor::ON_FileContentClick()
{
    ZTTracerMixin::trace(editorLogger());
    const ZTComponentContext &context = parameters().context();
    FilesStore *files = context.stores.files;
    const RecordPtr<CorvaneFile> linked = files ? files->findById(m_link) : nullptr;
    ZTApplicationsStore *applications = context.applications;
    const std::optional<QString> active =
        applications ? applications->activeId() : std::optional<QString>();
    ZTUserInfoModel *user = context.userInfo;
    ZTEventBus *bus = context.bus;
    IUuidFactory *uuids = context.uuids;
    if (!linked || !active || active->isEmpty() || !user || !bus || !uuids || !context.server)
        co_return;
    // The bus can disappear while the file is being fetched, so it is tested again before the
    // launch.
    const QPointer<ZTEventBus> events(bus);
    // The file to show is the one this call returns, and its name and id are used below in place
    // of the linked record's.
    const std::optional<CorvaneFile> shown = co_await ZTLinkEditing::contentFile(
        *context.client(), bus, user->customerId().value_or(0), *linked);
    const QString kind = shown ? ZTContentViewerRules::viewerKindOfName(shown->name) : QString();
    // No viewer for the kind: nothing is launched, as in the file lists.
    if (!shown || kind.isEmpty() || !events)
        co_return;
    // The launch gets a fresh component id, the active application as parent and the file's id as
    // text, so file 42 travels as "42".
    ZTApplicationInfo info;
    info.componentId = uuids->newUuid();
    info.componentTag = ZTContentViewerRules::viewerTag(kind);
    info.parentId = *active;
    info.payload = QString::number(shown->id.value_or(0));
    // The service ends itself when its exchange is over.
    (new ZTApplicationLauncherService(std::move(info), *active, *events))->doLaunch();
}

// ---- store-data links

ZTMetadataDnaLinkEditorBase::ZTMetadataDnaLinkEditorBase(QString key,
                                                         MetadataEditorParameters parameters)
    : ZTMetadataLinkEditorBase(std::move(key), std::move(parameters))
{}

// Tests the parameter "disabled" and not shouldRenderDisabled(). A field locked only by an
// inactive record or definition therefore keeps its viewer and greyed buttons, while a disabled
// form shows plain ids.
void ZTMetadataDnaLinkEditorBase::showDnaLink()
{
    if (!parameters().disabled()) {
        showLink();
        return;
    }
    // The "disabled" form: the ids' text alone.
    if (!m_disabledText) {
        // Done on the first call only; later calls find m_disabledText and just replace its text.
        clearButton()->hide();
        browseButton()->hide();
        m_disabledText = new ZTText(idsText());
        m_disabledText->setEnabled(false);
        layout()->addWidget(m_disabledText);
    }
    m_disabledText->setText(idsText());
}

// Reads the region when the editor is first shown, not at construction, so an editor that is never
// shown does no lookup. The flag is set before the read, which keeps later show events from
// repeating it.
bool ZTMetadataDnaLinkEditorBase::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !m_regionRead) {
        m_regionRead = true;
        readRegion();
    }
    return ZTMetadataLinkEditorBase::event(event);
}

// Finds the region that limits the files on offer. At any missing piece it returns with m_region
// empty, which browse() takes as no limit.
void ZTMetadataDnaLinkEditorBase::readRegion()
{
    const ZTComponentContext &context = parameters().context();
    const ZTUserInfoModel *user = context.userInfo;
    const MetadataDefinitionsStore *definitions = context.stores.definitions;
    const UsersStore *users = context.stores.users;
    // Acting for another customer: that customer's whole folder.
    if (!user || !user->isNotImpersonating() || !definitions || !users)
        return;
    const QString field =
        dnaConfigured(context.customerConfiguration, u"metaDnaRegio"_s, u"regio"_s);
    const RecordPtr<CorvaneMetadataDefinition> region = definitions->findByName(field);
    const RecordPtr<CorvaneUser> own = users->findById(user->userId().value_or(0));
    // The user's record must list the region's definition among its own. A user without that
    // definition is not limited, even if the record has a value under that name.
    if (!region || !own || !region->id ||
        !own->metadataDefinitionIds.value_or(QList<qint64>()).contains(*region->id))
        return;
    const QString value = ZTLinkPaths::valueText(own->getField(field));
    // "--" and "n_v_t" stand for no region. Keeping either would make the filter search for that
    // literal text and hide files of real regions.
    if (value != u"--" && value != u"n_v_t")
        m_region = value;
}

// Finds the folder, builds the dialog's options and leaves the dialog itself to the subclass's
// pick(). Its result is passed through, so a missing folder counts as nothing chosen.
QCoro::Task<bool> ZTMetadataDnaLinkEditorBase::browse()
{
    const ZTComponentContext &context = parameters().context();
    ZTUserInfoModel *user = context.userInfo;
    FoldersStore *folders = context.stores.folders;
    const ZTCustomerConfiguration *configuration = context.customerConfiguration;
    if (!user || !folders || !context.server)
        co_return false;
    const QPointer<ZTMetadataDnaLinkEditorBase> self(this);
    const std::optional<CorvaneFolder> found = co_await ZTLinkEditing::dnaFolder(
        *context.client(), *folders, context.bus, user->customerId().value_or(0),
        configuration ? configuration->folderDna() : u"DNA"_s);
    // Tested before m_dnaFolderId is written, as the editor may have gone during the lookup.
    if (!self || !found)
        co_return false;
    m_dnaFolderId = found->id;
    const QString region = dnaConfigured(configuration, u"metaDnaRegio"_s, u"regio"_s);
    // Apart from "name", the field names can be replaced by the customer configuration; the
    // literals are used when an entry is missing or empty.
    ZTFixedFolderSelectOptions options{
        .folderRecordId = found->id.value_or(-1),
        .fields = {u"name"_s, region,
                   dnaConfigured(configuration, u"metaDnaFiliaalnaam"_s, u"filiaalnaam"_s),
                   dnaConfigured(configuration, u"metaDnaNawAdres"_s, u"dna_n_a_w_adres"_s)}};
    if (!m_region.isEmpty()) {
        // The filter keeps copies of the field name and region, so it does not need the editor.
        // With region "noord" it keeps files whose region text is exactly "noord" and drops the
        // others along with null records.
        options.listFilter = [region, kept = m_region](const QList<RecordPtr<CorvaneFile>> &all) {
            QList<RecordPtr<CorvaneFile>> shown;
            for (const RecordPtr<CorvaneFile> &record : all) {
                if (record && ZTLinkPaths::valueText(record->getField(region)) == kept)
                    shown.append(record);
            }
            return shown;
        };
    }
    co_return co_await pick(std::move(options));
}

ZTMetadataEditorDnaLink::ZTMetadataEditorDnaLink(QString key, MetadataEditorParameters parameters)
    : ZTMetadataDnaLinkEditorBase(std::move(key), std::move(parameters))
    , m_link(ZTLinkPaths::dnaEditorValue(storedValue()))
{
    // Called here and not in the base constructor: it reaches makeViewer() and idsText(), which a
    // base constructor cannot dispatch to this class, and it needs m_link to be set.
    showDnaLink();
}

// Unset is no value here, not the -1 of a file or folder link.
FieldValue ZTMetadataEditorDnaLink::getValue() const
{
    return m_link > 0 ? FieldValue(m_link) : FieldValue();
}

void ZTMetadataEditorDnaLink::setValue(const FieldValue &value)
{
    m_link = ZTLinkPaths::dnaEditorValue(value);
    // In a disabled form there is no viewer to rebuild, so only the text of the ids is renewed.
    if (parameters().disabled()) {
        showDnaLink();
        return;
    }
    takeSetValue(getValue());
}

QWidget *ZTMetadataEditorDnaLink::makeViewer(const JsonMap &parameters) const
{
    return ZTMetadataViewerDnaLink::create(
        this->parameters().context(), u"dna_"_s + QString::number(m_link), parameters, nullptr);
}

// Offers a single file. The link changes only when the dialog was answered and the editor is still
// there.
QCoro::Task<bool> ZTMetadataEditorDnaLink::pick(ZTFixedFolderSelectOptions options)
{
    const QPointer<ZTMetadataEditorDnaLink> self(this);
    const std::optional<qint64> answer = co_await ZTFixedFolderFileSelectDialog::pick(
        this, parameters().context(),
        {.fileRecordId = m_link > 0 ? m_link : -1, .options = std::move(options)});
    if (!self || !answer)
        co_return false;
    ZTTracerMixin::finest(logger(), u"DNALINK DIALOG RETURNED "_s + QString::number(*answer));
    // Answers below zero are raised to 0, which getValue() treats as unset: -1 becomes 0, and 42
    // stays 42.
    m_link = std::max<qint64>(*answer, 0);
    co_return true;
}

ZTMetadataEditorDnaLinks::ZTMetadataEditorDnaLinks(QString key, MetadataEditorParameters parameters)
    : ZTMetadataDnaLinkEditorBase(std::move(key), std::move(parameters))
    , m_links(ZTLinkPaths::dnaLinksValue(storedValue()))
{
    // As for the single link, this waits until m_links is set and the object is of this class.
    showDnaLink();
}

// Like the single link's version, but the list itself is passed on, since an empty list needs no
// separate unset form.
void ZTMetadataEditorDnaLinks::setValue(const FieldValue &value)
{
    m_links = ZTLinkPaths::dnaLinksValue(value);
    if (parameters().disabled()) {
        showDnaLink();
        return;
    }
    takeSetValue(m_links);
}

QString ZTMetadataEditorDnaLinks::idsText() const
{
    return ZTLinkPaths::idsText(m_links);
}

QWidget *ZTMetadataEditorDnaLinks::makeViewer(const JsonMap &parameters) const
{
    // The key is a hash of the list, so equal lists give equal keys without spelling out their
    // ids.
    return ZTMetadataViewerDnaLinks::create(this->parameters().context(),
                                            u"dnas_"_s + QString::number(qHash(m_links)),
                                            parameters, nullptr);
}

QCoro::Task<bool> ZTMetadataEditorDnaLinks::pick(ZTFixedFolderSelectOptions options)
{
    const QPointer<ZTMetadataEditorDnaLinks> self(this);
    // The dialog starts with the current ids and its answer replaces the whole list; nothing is
    // merged. An empty list is a valid answer that removes the links, whereas cancelling gives no
    // answer and leaves them.
    const std::optional<QList<qint64>> answer = co_await ZTFixedFolderFilesSelectDialog::pick(
        this, parameters().context(), {.fileRecordIds = m_links, .options = std::move(options)});
    if (!self || !answer)
        co_return false;
    ZTTracerMixin::finest(logger(), u"DNALINKS DIALOG RETURNED "_s + ZTLinkPaths::idsText(*answer));
    m_links = *answer;
    co_return true;
}

} // namespace zt
