/*
 * Keeps the mapping of metadata fields to the blocks of a PDF, as an ordered list of columns: one
 * under sourceKey for chosen fields without a block, and one per block. Construction starts
 * load(), which fetches the blocks, then the file's metadata definitions, and adds what it found
 * to the mapping. setValue() may come before or after that, as both paths add the missing block
 * columns. doToggleField() and drop() then edit the columns, and toJson() writes them back in the
 * form setValue() reads. m_selected is a flat list of the fields in use, next to the columns.
 */
#include "core/imposition/zt_pdf_wendrik_form_parameters_provider.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/composition/zt_component_context.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

namespace zt {

namespace {

QStringList textsOf(const JsonValue &value)
{
    QStringList texts;
    if (const JsonListPtr list = value.toList()) {
        // Items that are no strings are skipped, so ["name", 5] gives just "name".
        for (const JsonValue &item : *list) {
            if (item.isString())
                texts.append(item.toString());
        }
    }
    return texts;
}

// The object of a stored text; none for a text that is not a JSON object.
JsonMapPtr objectOf(const QString &stored)
{
    // A cheap look first, so that plain text does not go through the parser and its exceptions.
    if (!looksLikeJsonObject(stored))
        return nullptr;
    try {
        return parseJson(stored).toMap();
    } catch (const std::exception &) {
        return nullptr;
    }
}

// The first occurrence only, as a list of a block normally holds one field.
void removeOnce(QStringList &list, const QString &name)
{
    const qsizetype at = list.indexOf(name);
    if (at >= 0)
        list.removeAt(at);
}

} // namespace

const QString PdfWendrikFormParametersProvider::sourceKey = QStringLiteral("_source_");

// What the load needs after its awaits, so that it may run on after the provider went.
struct PdfWendrikFormParametersProvider::Shared
{
    Options options;
};

PdfWendrikFormParametersProvider::Options
PdfWendrikFormParametersProvider::optionsFor(const ZTComponentContext &context, qint64 fileId)
{
    // Without a user or a customer id the calls go out with customer 0.
    return {.client = context.client(),
            .definitions = context.stores.definitionLookup(),
            .customerId = context.userInfo ? context.userInfo->customerId().value_or(0) : 0,
            .fileId = fileId};
}

PdfWendrikFormParametersProvider::PdfWendrikFormParametersProvider(Options options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_shared(std::make_shared<Shared>(Shared{std::move(options)}))
{
    // The source column has to exist from the start: counts() subtracts it and drop() looks it up.
    m_mapping.append({sourceKey, {}});
    // Without a client there is nothing to wait for, so the provider counts as loaded at once and
    // no signal is needed.
    if (m_shared->options.client)
        detach(load(this, m_shared), "loading the PDF blocks of a field mapping");
    else
        m_loaded = true;
}

PdfWendrikFormParametersProvider::~PdfWendrikFormParametersProvider() = default;

QCoro::Task<>
PdfWendrikFormParametersProvider::load(QPointer<PdfWendrikFormParametersProvider> self,
                                       std::shared_ptr<Shared> shared)
{
    // These copies live in the coroutine frame, and the lambdas below refer to them there. Nothing
    // may be read through self after an await before it has been tested again, since the provider
    // can be destroyed in the meantime.
    const QPointer<Client> client = shared->options.client;
    const qint64 customerId = shared->options.customerId;
    const qint64 fileId = shared->options.fileId;
    const auto blocks = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePdfInfo.getBlockDim(customerId, fileId); },
        QStringLiteral("Fetch PDF blocks"));
    if (!self)
        co_return;
    // The client is held weakly as well, and this test guards the second call, which uses it
    // again.
    if (blocks.isFailed() || !client) {
        // No blocks: nothing is offered, and the mapping stays as it is.
        self->m_loaded = true;
        Q_EMIT self->loadedChanged();
        self->notifyListeners();
        co_return;
    }
    // This must precede takeDefinitions(), because it resets m_fieldNames and the other appends to
    // it.
    self->takeBlocks(blocks.valueOr({}));
    const auto file = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.findById(customerId, fileId); },
        QStringLiteral("Fetch file for metadata definitions"));
    if (!self)
        co_return;
    // A failed file call leaves the ids empty; the load still completes and offers "active" and
    // "name".
    QList<qint64> ids;
    if (file)
        ids = file.value().metadataDefinitionIds.value_or(QList<qint64>());
    self->takeDefinitions(ids);
    self->m_loaded = true;
    Q_EMIT self->loadedChanged();
    self->notifyListeners();
}

void PdfWendrikFormParametersProvider::takeBlocks(const QList<CorvanePdfBlockDim> &blocks)
{
    m_blocks = blocks;
    for (const CorvanePdfBlockDim &block : blocks) {
        // A kind this client does not know is drawn as undefined; the other blocks still count.
        const auto kind = enumFromName<pdflib::BlockSubType>(block.subType);
        if (!kind) {
            logger().log(
                Level::WARNING,
                QStringLiteral("Unknown kind '%1' of block '%2'").arg(block.subType, block.name));
        }
        m_subTypes.insert(block.name, kind.value_or(pdflib::BlockSubType::undefined));
    }
    addMissingBlocks();
    m_fieldNames = {QStringLiteral("name"), QStringLiteral("active")};
}

void PdfWendrikFormParametersProvider::takeDefinitions(const QList<qint64> &ids)
{
    if (const IMetadataDefinitionLookup *definitions = m_shared->options.definitions) {
        for (const qint64 id : ids) {
            const auto definition = definitions->findDefinitionById(id);
            // Ids without a definition and names already offered are skipped, so a definition
            // called "name" does not show up twice.
            if (!definition || m_fieldNames.contains(definition->name))
                continue;
            if (!definition->inputType.contains(u"PdflibBlocksFieldMapping"))
                m_fieldNames.append(definition->name);
        }
    }
    std::sort(m_fieldNames.begin(), m_fieldNames.end());
}

pdflib::BlockSubType PdfWendrikFormParametersProvider::subTypeOf(const QString &key) const
{
    // The source column and stored blocks that the PDF does not have come out as undefined.
    return m_subTypes.value(key, pdflib::BlockSubType::undefined);
}

QStringList PdfWendrikFormParametersProvider::keys() const
{
    QStringList keys;
    keys.reserve(m_mapping.size());
    for (const Entry &entry : m_mapping)
        keys.append(entry.first);
    return keys;
}

QStringList PdfWendrikFormParametersProvider::fieldsOf(const QString &key) const
{
    for (const Entry &entry : m_mapping) {
        if (entry.first == key)
            return entry.second;
    }
    return {};
}

QStringList *PdfWendrikFormParametersProvider::listOf(const QString &key)
{
    // The pointer refers into m_mapping, so adding a column can invalidate it. Look it up again
    // after an append or prepend.
    for (Entry &entry : m_mapping) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

void PdfWendrikFormParametersProvider::addMissingBlocks()
{
    for (const CorvanePdfBlockDim &block : std::as_const(m_blocks)) {
        if (!listOf(block.name))
            m_mapping.append({block.name, {}});
    }
}

void PdfWendrikFormParametersProvider::sortSource()
{
    if (!listOf(sourceKey))
        m_mapping.prepend({sourceKey, {}});
    QStringList &source = *listOf(sourceKey);
    std::sort(source.begin(), source.end());
}

void PdfWendrikFormParametersProvider::collectSelected()
{
    m_selected.clear();
    for (const Entry &entry : std::as_const(m_mapping))
        m_selected.append(entry.second);
}

void PdfWendrikFormParametersProvider::setValue(const QString &stored)
{
    const JsonMapPtr object = objectOf(stored);
    // A text that is no JSON object leaves the present mapping untouched.
    if (!object)
        return;
    m_mapping.clear();
    m_mapping.append({sourceKey, textsOf(object->value(sourceKey))});
    for (const auto &[key, value] : *object) {
        if (key != sourceKey)
            m_mapping.append({key, textsOf(value)});
    }
    // Blocks of the PDF that the stored text lacks get an empty column behind the stored ones.
    // Before the load m_blocks is empty and this adds nothing; takeBlocks() does it later.
    addMissingBlocks();
    sortSource();
    collectSelected();
    notifyListenersDebounced();
}

JsonMapPtr PdfWendrikFormParametersProvider::toJson() const
{
    JsonMapPtr map = makeJsonMap();
    // Empty columns are written too, as in {"_source_":["active"],"B1":["name"],"B2":[]}.
    for (const Entry &entry : m_mapping) {
        JsonListPtr list = makeJsonList();
        for (const QString &field : entry.second)
            list->push_back(JsonValue(field));
        map->append(entry.first, JsonValue(list));
    }
    return map;
}

QString PdfWendrikFormParametersProvider::toJsonText() const
{
    return QString::fromUtf8(writeJson(JsonValue(toJson())));
}

void PdfWendrikFormParametersProvider::doToggleField(const QString &name)
{
    // Besides sorting, this makes sure the source column exists, which the unchecked
    // listOf(sourceKey) below needs.
    sortSource();
    if (m_selected.contains(name)) {
        removeOnce(m_selected, name);
        for (Entry &entry : m_mapping)
            removeOnce(entry.second, name);
    } else {
        m_selected.append(name);
        listOf(sourceKey)->append(name);
    }
    sortSource();
    notifyListeners();
}

void PdfWendrikFormParametersProvider::drop(const QString &targetKey,
                                            const PdfWendrikDragInfo &info)
{
    // Both pointers stay valid to the last use, as no column is added before sortSource() at the
    // end.
    QStringList *source = listOf(info.sourceKey);
    QStringList *target = listOf(targetKey);
    if (!source || !target || !source->contains(info.fieldName))
        return; // a drag of something this mapping does not hold
    const QString &field = info.fieldName;
    if (source == target)
        return; // dropped on its own column: it stays where it was
    // The field leaves its column first and then finds its place. With "a" in the source column
    // and B1 empty, "a" ends up in B1. With "x" already in B1, "a" goes back to the source column
    // and B1 keeps "x". If the target holds "a" already, it is just removed from where it came.
    removeOnce(*source, field);
    if (!target->contains(field)) {
        if (targetKey == sourceKey || target->isEmpty())
            target->append(field);
        else if (!source->contains(field))
            source->append(field); // a block takes one field: back where it came from
    }
    std::sort(target->begin(), target->end());
    sortSource();
    notifyListeners();
}

PdfWendrikMappingCounts PdfWendrikFormParametersProvider::counts() const
{
    // The source column is no block, hence the minus one.
    return {static_cast<int>(m_selected.size()), static_cast<int>(m_mapping.size()) - 1};
}

QString PdfWendrikFormParametersProvider::getStatus() const
{
    const PdfWendrikMappingCounts c = counts();
    return QString::number(c.fields) + QStringLiteral(" / ") + QString::number(c.blocks);
}

PdfWendrikMappingCounts PdfWendrikFormParametersProvider::countsOf(const QString &stored)
{
    const JsonMapPtr object = objectOf(stored);
    if (!object)
        return {};
    PdfWendrikMappingCounts counts;
    // Works on the stored text alone, so blocks of the PDF that the text does not name are not
    // counted. {"_source_":["name"],"B1":["active"],"B2":[]} gives 2 fields and 2 blocks.
    for (const auto &[key, value] : *object) {
        counts.fields += static_cast<int>(textsOf(value).size());
        if (key != sourceKey)
            ++counts.blocks;
    }
    return counts;
}

} // namespace zt
