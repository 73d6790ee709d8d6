/*
 * Shows metadata link fields as readable paths, either as widgets or as faces for list cells. A
 * viewer starts with the field's own text; after its first show event a queued coroutine looks the
 * path up in the stores or asks the folder stack service, and accept() caches the result and
 * rebuilds. The field text, its generation number and the pending and placed flags are shared
 * between these steps and keep a late answer from replacing a newer text. The cell() functions
 * cover the same fields without building a widget: they use the caches and known cell states, and
 * may hand back a key for a later request.
 */
#include "widgets/metadata/zt_metadata_links.h"

#include "widgets/buttons/zt_download_buttons.h"

#include "core/cells/zt_record_cell_queries.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/common/zt_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

const QString kLinkNoValue = ZTFormattersMixin::emptyMarker;
constexpr int kLinkButtonGap = 10;

// The record a viewer may write its path into: an editor's copy, never a stored record.
std::shared_ptr<IDatabaseObject> linkWritableEntity(const MetadataViewerParameters &parameters)
{
    // Null comes back when the parameter holds something other than a MetadataEntityValue;
    // resolve() takes that to mean there is no copy to write to.
    const JsonValue value = parameters[u"entity"_s];
    const auto *entity = dynamic_cast<const MetadataEntityValue *>(value.toOther().get());
    return entity ? entity->writable() : nullptr;
}

QString linkFieldText(const MetadataViewerParameters &parameters)
{
    return ZTLinkPaths::valueText(metadataFieldValue(parameters));
}

QString linkBranchField(const ZTComponentContext &context)
{
    const ZTCustomerConfiguration *configuration = context.customerConfiguration;
    // A missing configuration and an empty setting both end in the default branch field, so
    // callers need no check of their own.
    const QString name =
        configuration ? configuration->metaValue(u"metaDnaFiliaalnaam"_s) : QString();
    return name.isEmpty() ? ZTLinkPaths::defaultBranchField() : name;
}

qint64 linkSignedInCustomer(const ZTComponentContext &context)
{
    // 0 stands both for nobody signed in and for a user without a customer id.
    const ZTUserInfoModel *user = context.userInfo;
    return user ? user->customerId().value_or(0) : 0;
}

// A one-line label of the text in form style, whatever the view type.
ZTLabel *linkLabel(const QString &text, const QString &tooltip, bool disabled)
{
    // Both closures hold their own copy of the string, so the label can call them after the
    // caller's locals are gone. With an empty tooltip the option stays unset.
    ZTLabelOptions options{.disabled = disabled, .fadeOverflow = true};
    if (!tooltip.isEmpty())
        options.tooltip = [tooltip] { return tooltip; };
    return new ZTLabel([text] { return text; }, ViewType::form, std::move(options));
}

QWidget *linkNone(bool disabled)
{
    auto *text = new ZTText(kLinkNoValue);
    text->setEnabled(!disabled);
    return text;
}

// The face of a link field in a list: the path from the caches, else the cell states' answer
// (asked once the list paints the cell), else the field's text.
ZTMetadataCell linkPathFace(const MetadataViewerParameters &parameters,
                            const ZTMetadataCellContext &context, bool tableItem,
                            const QString &untilKnown)
{
    ZTMetadataCell face;
    // Greyed adds up from two sources: the field being shown as disabled and, once a path is
    // found, that path being marked inactive. The later steps can switch it on but not off.
    face.greyed = metadataShownDisabled(parameters);
    const CorvaneMetadataDefinition definition = parameters.metadataDefinition();
    const QString text = linkFieldText(parameters);
    if (const auto cached = ZTRecordCellQueries::cachedLinkPath(
            context.files, context.folders, definition.inputType, text, tableItem)) {
        face.text = cached->text;
        face.greyed = face.greyed || !cached->active;
        return face;
    }
    face.text = untilKnown;
    // A text that links to nothing keeps untilKnown and gets no state key, so nothing is requested
    // for it.
    if (ZTLinkPaths::linkKindOf(definition.inputType, text) == ZTLinkKind::none)
        return face;
    const std::shared_ptr<const IDatabaseObject> record = parameters.entity();
    // Class, id and field name together identify the answer, so two link fields of one record do
    // not share a state. A record without an id counts as 0.
    const ZTCellKey key{ZTCellKind::linkPath, record->className(), record->id.value_or(0),
                        definition.name};
    if (context.states) {
        // A known state with an empty text is treated like no state: the face keeps untilKnown and
        // hands out the key again below.
        if (const auto *known = context.states->stateOf<ZTLinkPathCellState>(key);
            known && !known->text.isEmpty()) {
            face.text = known->text;
            face.greyed = face.greyed || !known->active;
            return face;
        }
    }
    face.state = key;
    return face;
}

} // namespace

// ---- the common resolution

ZTMetadataLinkViewerBase::ZTMetadataLinkViewerBase(QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{}

QString ZTMetadataLinkViewerBase::fieldText() const
{
    return ZTLinkPaths::valueText(value());
}

// Tells render() whether the field's text is new to this viewer. On a change it puts the raw text
// back into m_value, so a path found for the old text is no longer held, and raises the
// generation, which makes requests still under way outdated.
bool ZTMetadataLinkViewerBase::takeFieldText()
{
    const QString text = fieldText();
    // isNull() means no text has been taken yet, which differs from a field whose text is empty.
    // The equality test is what lets the rebuild in accept() keep the resolved path: the text is
    // unchanged, so m_value is left alone and no second request starts.
    if (!m_fieldText.isNull() && text == m_fieldText)
        return false;
    m_fieldText = text;
    m_value = text;
    ++m_generation;
    return true;
}

void ZTMetadataLinkViewerBase::resolveWhenPlaced()
{
    // Before the first show the flag is merely remembered and event() queues the start. Afterwards
    // the start is queued here, which also keeps resolve() from running inside the render() that
    // asked for it.
    m_pending = true;
    if (m_placed)
        QTimer::singleShot(0, this, [this] { start(); });
}

void ZTMetadataLinkViewerBase::start()
{
    // Several starts may be queued for one request. If the text changes twice before the event
    // loop turns, two timers fire: the first resolves the latest text and clears the flag, the
    // second returns here.
    if (!m_pending)
        return;
    m_pending = false;
    detach(resolve(m_fieldText, m_generation), "resolving a link path");
}

bool ZTMetadataLinkViewerBase::event(QEvent *event)
{
    // Only the first show event counts; m_placed stays set, and later changes are queued by
    // resolveWhenPlaced() directly.
    if (event->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        // A queued task of its own, after what the placing does.
        if (m_pending)
            QTimer::singleShot(0, this, [this] { start(); });
    }
    return ZTMetadataRenderedViewer::event(event);
}

// Last step of resolve() while the viewer still exists. The cache may be null, in which case the
// path is merely displayed.
void ZTMetadataLinkViewerBase::accept(const QString &path, quint64 generation, SimpleCaching *cache)
{
    if (cache)
        cache->insert(ZTLinkPaths::cacheKey(*entity()), path);
    // An answer is displayed just for the text it was asked for. If a request left with generation
    // 1 and the field has changed since, m_generation is 2 and the path is dropped here.
    if (generation != m_generation)
        return;
    m_value = path;
    rebuild();
}

// ---- file, template and folder links

ZTMetadataLinkPathViewer::ZTMetadataLinkPathViewer(QString key, MetadataViewerParameters parameters,
                                                   ZTLinkKind kind)
    : ZTMetadataLinkViewerBase(std::move(key), std::move(parameters))
    , m_kind(kind)
{}

QWidget *ZTMetadataLinkPathViewer::render()
{
    // takeFieldText() has to stay on the left of the condition: it updates the viewer's state and
    // must run even when the text holds no linked id.
    if (takeFieldText() && ZTLinkPaths::linkedId(fieldText()))
        resolveWhenPlaced();
    const bool disabled = shownDisabled();
    const QString &shown = shownValue();
    QWidget *label =
        shown.isEmpty() ? linkNone(disabled) : linkLabel(shown, shown + u'.', disabled);
    const std::optional<qint64> linked = ZTLinkPaths::linkedId(fieldText());
    // The download button needs all three: form view, a linked id and the definition's
    // downloadAllowed setting. Otherwise the bare label is the whole widget.
    const bool downloads = metadataDefinition().settings.getField(u"downloadAllowed").toBool();
    if (viewtype() != ViewType::form || !linked || !downloads)
        return label;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare width to the label, so the button stays at the right edge.
    layout->addWidget(label, 1);
    layout->addSpacing(kLinkButtonGap);
    // Icon only, disabled with the label; the folder's archive is made without asking for the
    // transfer tool.
    if (m_kind == ZTLinkKind::folder)
        layout->addWidget(new ZTFolderDownloadButton(parameters().context(),
                                                     {.disabled = disabled, .folderId = *linked}));
    else
        layout->addWidget(new ZTFileDownloadButton(parameters().context(),
                                                   {.disabled = disabled, .fileId = *linked}));
    return row;
}

// The viewer can be destroyed while the service answers. Whatever is needed afterwards is
// therefore copied into locals before co_await, and no member is touched again until the self
// pointer has been checked.
QCoro::Task<> ZTMetadataLinkPathViewer::resolve(QString text, quint64 generation)
{
    const std::optional<qint64> linked = ZTLinkPaths::linkedId(text);
    IFolderStackService *stacks = parameters().context().services.folderStacks;
    if (!linked || !stacks)
        co_return;
    const qint64 customerId =
        ZTLinkPaths::customerIdFor(*entity(), linkSignedInCustomer(parameters().context()));
    // A QPointer turns null if the cache is destroyed during the wait. The records are held by
    // shared pointers instead, so they stay alive for the cache key and the written field.
    const QPointer<SimpleCaching> cache(parameters().context().stores.caching);
    const std::shared_ptr<IDatabaseObject> copy = linkWritableEntity(parameters());
    const std::shared_ptr<const IDatabaseObject> shown = entity();
    const QString field = metadataDefinition().name;
    const QPointer<ZTMetadataLinkPathViewer> self(this);
    QString path;
    if (m_kind == ZTLinkKind::folder) {
        const CallResult<QList<CorvaneFolder>> chain =
            co_await stacks->folderStack(customerId, *linked);
        // Without an answer nothing is cached or written, and the field's text stays on display.
        if (!chain.isAnswered())
            co_return;
        path = ZTLinkPaths::folderLinkPath(chain.value());
    } else {
        const CallResult<std::optional<CorvaneFileStackResult>> stack =
            co_await stacks->fileStack(customerId, *linked);
        if (!stack.isAnswered())
            co_return;
        // The path goes into a second field beside the link: for a field named logo the copy
        // receives __logo. This happens before the self check, so the copy is filled even when the
        // viewer is gone.
        path = ZTLinkPaths::fileLinkPath(stack.value());
        // Only into the copy an editor handed in, never into a stored record.
        if (copy)
            copy->setField(u"__"_s + field, path);
    }
    // The viewer is gone, so accept() cannot be called, but the path still goes into the cache for
    // the record that was shown.
    if (!self) {
        if (cache)
            cache->insert(ZTLinkPaths::cacheKey(*shown), path);
        co_return;
    }
    accept(path, generation, cache.data());
}

// The constructors generated here call rebuild() themselves, because a virtual call made from a
// base constructor would not reach overrides of a class further down. The generated cell() shows
// the field's text until a path is known.
#define ZT_METADATA_LINK_VIEWER_BASICS(Name, Kind)                                                 \
    Name::Name(QString key, MetadataViewerParameters parameters)                                   \
        : ZTMetadataLinkPathViewer(std::move(key), std::move(parameters), Kind)                    \
    {                                                                                              \
        rebuild();                                                                                 \
    }                                                                                              \
    ZTMetadataCell Name::cell(const MetadataViewerParameters &parameters,                          \
                              const ZTMetadataCellContext &context)                                \
    {                                                                                              \
        const QString text = linkFieldText(parameters);                                            \
        return linkPathFace(parameters, context, false, text);                                     \
    }

ZT_METADATA_LINK_VIEWER_BASICS(ZTMetadataViewerFileLink, ZTLinkKind::file)
ZT_METADATA_LINK_VIEWER_BASICS(ZTMetadataViewerPdflibBlocksTemplateLink, ZTLinkKind::file)
ZT_METADATA_LINK_VIEWER_BASICS(ZTMetadataViewerFolderLink, ZTLinkKind::folder)

#undef ZT_METADATA_LINK_VIEWER_BASICS

// ---- store-data links

ZTMetadataViewerDnaLink::ZTMetadataViewerDnaLink(QString key, MetadataViewerParameters parameters,
                                                 bool tableItem)
    : ZTMetadataLinkViewerBase(std::move(key), std::move(parameters))
    , m_tableItem(tableItem)
{
    // Runs after m_tableItem is set, since render() reads it to choose the label.
    rebuild();
}

QWidget *ZTMetadataViewerDnaLink::create(const ZTComponentContext &context,
                                         const std::optional<QString> &key,
                                         const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerDnaLink>(context, key, parameters, parent);
}

QWidget *ZTMetadataViewerDnaLink::render()
{
    if (takeFieldText()) {
        // resolve() may have cleared the flag for the previous link, so a new text starts as
        // active again.
        m_active = true;
        if (ZTLinkPaths::dnaLinkedId(fieldText()) > 0)
            resolveWhenPlaced();
    }
    const bool disabled = shownDisabled();
    const QString &shown = shownValue();
    // An item inside a table's list of links shows its text as it stands, with neither the empty
    // marker nor the grey of an inactive file.
    if (viewtype() == ViewType::table && m_tableItem)
        return linkLabel(shown, {}, disabled);
    // A value that still looks like a reference has no path yet, so the empty marker replaces it.
    // Plain wording such as "Brochure" passes through and is shown.
    const bool unresolved =
        isRecordId(std::optional<QString>(shown)) || isDnaLink(shown) || shown == u"0";
    if (unresolved)
        return linkNone(disabled);
    return linkLabel(shown, {}, disabled || !m_active);
}

QCoro::Task<> ZTMetadataViewerDnaLink::resolve(QString text, quint64 generation)
{
    const qint64 linked = ZTLinkPaths::dnaLinkedId(text);
    if (linked <= 0)
        co_return;
    const FilesStore *files = parameters().context().stores.files;
    const FoldersStore *folders = parameters().context().stores.folders;
    if (files) {
        // The flag is cleared before accept() rebuilds, so the path appears greyed at once. A file
        // missing from the store leaves the link active.
        if (const RecordPtr<CorvaneFile> file = files->findById(linked); file && !file->active)
            m_active = false;
    }
    // Both values depend on the viewer and are read before the wait, because the branch for a
    // destroyed viewer below needs them as well.
    const bool tableItem = viewtype() == ViewType::table && m_tableItem;
    const QString branch = linkBranchField(parameters().context());
    const QPointer<SimpleCaching> cache(parameters().context().stores.caching);
    // Both stores are required for a cached stack. When it is found, the service is not asked and
    // the coroutine runs through without waiting.
    std::optional<CorvaneFileStackResult> stack =
        files && folders ? ZTLinkPaths::cachedFileStack(*files, *folders, linked) : std::nullopt;
    if (!stack) {
        IFolderStackService *stacks = parameters().context().services.folderStacks;
        if (!stacks)
            co_return;
        const std::shared_ptr<const IDatabaseObject> shown = entity();
        const QPointer<ZTMetadataViewerDnaLink> self(this);
        const CallResult<std::optional<CorvaneFileStackResult>> answer =
            co_await stacks->fileStack(linkSignedInCustomer(parameters().context()), linked);
        if (!answer.isAnswered())
            co_return;
        if (!self) {
            if (cache)
                cache->insert(ZTLinkPaths::cacheKey(*shown),
                              ZTLinkPaths::dnaLinkPath(answer.value(), branch, tableItem));
            co_return;
        }
        stack = answer.value();
    }
    accept(ZTLinkPaths::dnaLinkPath(*stack, branch, tableItem), generation, cache.data());
}

ZTMetadataCell ZTMetadataViewerDnaLink::cell(const MetadataViewerParameters &parameters,
                                             const ZTMetadataCellContext &context)
{
    const QString text = linkFieldText(parameters);
    // A reference still to be resolved shows the empty marker, and so does "0"; other text is
    // shown unchanged.
    return linkPathFace(parameters, context, false,
                        ZTLinkPaths::dnaLinkedId(text) > 0 || text == u"0" ? kLinkNoValue : text);
}

ZTMetadataViewerDnaLinks::ZTMetadataViewerDnaLinks(QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    rebuild();
}

QWidget *ZTMetadataViewerDnaLinks::render()
{
    const bool disabled = shownDisabled();
    const std::optional<QList<JsonValue>> items =
        ZTLinkPaths::dnaLinksItems(ZTLinkPaths::valueText(value()));
    // A text that does not parse as a list and a list without items look the same to the reader.
    if (!items || items->isEmpty())
        return linkNone(disabled);
    const bool table = viewtype() == ViewType::table;
    auto *box = new QWidget;
    QBoxLayout *layout = table ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                               : static_cast<QBoxLayout *>(new QVBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(table ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignLeft | Qt::AlignTop);
    // The child viewers read a record and a definition, which a bare list item does not have. One
    // made-up definition named item serves them all, and the holder record carries the text in a
    // field of the same name.
    CorvaneMetadataDefinition item;
    item.name = u"item"_s;
    item.active = true;
    for (qsizetype i = 0; i < items->size(); ++i) {
        if (table && i > 0)
            layout->addWidget(new ZTText(u", "_s));
        const JsonValue &entry = items->at(i);
        const QString text = ZTLinkPaths::valueText(fieldValueFromJson(entry));
        // Plain entries become labels directly and need no holder record or viewer.
        if (!ZTLinkPaths::isDnaLinkItem(entry)) {
            layout->addWidget(linkLabel(text, {}, disabled));
            continue;
        }
        auto holder = std::make_shared<CorvaneDummyRecord>();
        holder->active = true;
        holder->id = 0;
        holder->setField(u"item"_s, text);
        JsonMap map;
        map.set(u"disabled"_s, disabled);
        map.set(u"entity"_s, MetadataViewerParameters::entityValue(holder));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(item));
        if (table)
            map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(ViewType::table));
        // The map carries no context, so it has to be set separately; the child viewer takes its
        // stores and services from there.
        MetadataViewerParameters itemParameters = MetadataViewerParameters::fromMap(map);
        itemParameters.setContext(parameters().context());
        // The index counts plain entries too. With the key k and a plain second entry, the viewers
        // are k_0 and k_2.
        layout->addWidget(new ZTMetadataViewerDnaLink(key() + u'_' + QString::number(i),
                                                      std::move(itemParameters), table));
    }
    return box;
}

ZTMetadataCell ZTMetadataViewerDnaLinks::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &context)
{
    ZTMetadataCell face;
    face.greyed = metadataShownDisabled(parameters);
    const std::optional<QList<JsonValue>> items =
        ZTLinkPaths::dnaLinksItems(linkFieldText(parameters));
    if (!items || items->isEmpty()) {
        face.text = kLinkNoValue;
        return face;
    }
    // The table shows each linked file's name from the caches, the others' text.
    QStringList names;
    for (const JsonValue &entry : *items) {
        const QString text = ZTLinkPaths::valueText(fieldValueFromJson(entry));
        // No state key is handed out here, so a file that is not cached keeps its raw text and
        // nothing is requested. A cached a.jpg followed by a plain Label gives "a.jpg, Label".
        const auto cached = ZTLinkPaths::isDnaLinkItem(entry)
                                ? ZTRecordCellQueries::cachedLinkPath(
                                      context.files, context.folders, u"DnaLink"_s, text, true)
                                : std::nullopt;
        names.append(cached ? cached->text : text);
    }
    face.text = names.join(u", "_s);
    return face;
}

} // namespace zt
