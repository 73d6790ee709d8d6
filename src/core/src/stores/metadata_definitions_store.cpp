/*
 * Holds metadata definitions, streams them in per customer and answers which of them apply to an
 * input type, an entity class or a view. The fetch methods all end in streamCustomer(), while the
 * base store reads single definitions through callFindById(). Most lookups run over the stored
 * records and take no customer into account themselves; findIds() does filter on the effective
 * customer. The exclusion lists combine these records with the registered input types and the
 * components the user interface offers.
 */
#include "core/stores/metadata_definitions_store.h"

#include "core/metadata/input_types.h"
#include "core/metadata/metadata_components.h"
#include "protocol/client/client.h"

#include <algorithm>

namespace zt {

namespace {

using Definition = MetadataDefinitionsStore::Definition;

// As compareTo orders them, each sort text made once rather than at every comparison.
void sortByCompareTo(QList<Definition> &definitions)
{
    // Pairs each definition with its sort text, sorts the pairs and writes them back. The sort is
    // stable, so definitions with equal texts keep the order they came in.
    QList<std::pair<QString, Definition>> keyed;
    keyed.reserve(definitions.size());
    for (const Definition &definition : std::as_const(definitions))
        keyed.append({definition->sortString(), definition});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        definitions[i] = std::move(keyed[i].second);
}

} // namespace

MetadataDefinitionsStore::MetadataDefinitionsStore(Client &client, ZTEventBus &bus,
                                                   IStoreUserInfo &userInfo,
                                                   std::optional<qint64> fixedCustomerId,
                                                   Options options)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneMetadataDefinition,
                     fixedCustomerId, options.delays)
    , m_client(client)
    , m_inputTypes(options.inputTypes)
{}

const InputTypes &MetadataDefinitionsStore::inputTypes() const
{
    // Input types passed in the options win; without them the shared instance is used.
    return m_inputTypes ? *m_inputTypes : InputTypes::instance();
}

QCoro::Task<> MetadataDefinitionsStore::fetch()
{
    co_await streamCustomer(effectiveCustomerId(), {.evenAfterClear = true});
}

QCoro::Task<> MetadataDefinitionsStore::fetchIfEmpty()
{
    if (isEmpty())
        co_await fetch();
}

QCoro::Task<> MetadataDefinitionsStore::fetchForCustomer(qint64 customerId)
{
    // The customer is the caller's and need not be the effective one, so records of more than one
    // customer can end up here. That is why findIds() filters.
    co_await streamCustomer(customerId, {.atOnce = true, .evenAfterClear = true});
}

QCoro::Task<> MetadataDefinitionsStore::streamCustomer(qint64 customerId, StreamedLoadNotify notify)
{
    // Id 0 stands for no customer, and no stream is opened for it.
    if (customerId == 0)
        co_return;
    const OpenStream open = [this, customerId] {
        return m_client.corvaneMetadataDefinitionPersister.find(customerId);
    };
    co_await streamInAndNotify(
        open, QStringLiteral("Fetch CorvaneMetadataDefinitions for customer %1").arg(customerId),
        notify);
}

QCoro::Task<std::optional<CorvaneMetadataDefinition>>
MetadataDefinitionsStore::callFindById(qint64 customerId, qint64 id)
{
    return m_client.corvaneMetadataDefinitionPersister.findById(customerId, id);
}

QString MetadataDefinitionsStore::findByIdText(qint64 id, qint64 customerId) const
{
    return QStringLiteral("Fetch CorvaneMetadataDefinition with id %1 for customer %2")
        .arg(id)
        .arg(customerId);
}

QList<Definition> MetadataDefinitionsStore::findAllByInputType(const QString &inputType) const
{
    QList<Definition> found;
    // Active and inactive definitions are both returned; callers such as FoldersStore test the
    // active flag themselves.
    forEachRecord([&](const Definition &definition) {
        if (definition->inputType == inputType)
            found.append(definition);
    });
    sortByCompareTo(found);
    return found;
}

QList<Definition> MetadataDefinitionsStore::findAllForClass(const QString &entityClassName) const
{
    const InputTypes &types = inputTypes();
    QList<Definition> found;
    forEachRecord([&](const Definition &definition) {
        const IMetadataType *type = types.find(definition->inputType);
        // A definition whose input type is not registered is left out, since it is unknown on
        // which classes it may be used.
        if (!type)
            return;
        const QStringList allowed = type->onlyAllowedOnTheseClasses();
        // An empty list means no restriction: a type that allows nothing in particular fits each
        // class, one that lists classes fits only those.
        if (allowed.isEmpty() || allowed.contains(entityClassName))
            found.append(definition);
    });
    sortByCompareTo(found);
    return found;
}

QStringList
MetadataDefinitionsStore::findNamesFromIds(const std::optional<QList<qint64>> &ids) const
{
    QStringList names;
    if (!ids)
        return names;
    // Names follow the order of the ids, and an id without a definition is skipped. Ids 1, 2, 3
    // with 2 unknown give two names, so positions in the two lists need not match.
    for (const qint64 id : *ids) {
        if (const auto definition = findById(id))
            names.append(definition->name);
    }
    return names;
}

QStringList MetadataDefinitionsStore::findAllNames() const
{
    QStringList names;
    forEachRecord([&names](const Definition &definition) {
        // Unlike the lookups by type and class, this one leaves inactive definitions out and does
        // not sort.
        if (definition->active)
            names.append(definition->name);
    });
    return names;
}

QStringList
MetadataDefinitionsStore::findExcludedViewerFieldsForViewType(const MetadataComponents &components,
                                                              ViewType viewType) const
{
    return excludedFields(components, MetadataComponents::Kind::viewer, viewType);
}

QStringList MetadataDefinitionsStore::findExcludedEditorFieldsForViewType(
    const MetadataComponents &components) const
{
    // Editors are looked up for the form view only, so there is no view type to pass.
    return excludedFields(components, MetadataComponents::Kind::editor, ViewType::form);
}

QStringList MetadataDefinitionsStore::excludedFields(const MetadataComponents &components,
                                                     MetadataComponents::Kind kind,
                                                     ViewType viewType) const
{
    QStringList names;
    // Inactive definitions are excluded first, whether or not there is a component for their type.
    forEachRecord([&names](const Definition &definition) {
        if (!definition->active)
            names.append(definition->name);
    });
    for (const InputTypes::TypePtr &type : inputTypes().all()) {
        const QString tag =
            kind == MetadataComponents::Kind::viewer ? type->viewerTagName() : type->inputTagName();
        // A type that has a component for this view stays visible. Without one, the definitions of
        // that type are all excluded by name, as nothing could show or edit them.
        if (components.has(kind, tag, viewType))
            continue;
        for (const Definition &definition : findAllByInputType(type->inputType()))
            names.append(definition->name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QList<qint64>
MetadataDefinitionsStore::findIds(const FindIdsQuery<CorvaneMetadataDefinition> &query) const
{
    const qint64 customer = effectiveCustomerId();
    // The id is read once and copied into the filter, so the whole query is judged against the
    // same customer.
    return findIdsOfAll(query, [customer](const CorvaneMetadataDefinition &definition) {
        return definition.customerId == customer;
    });
}

} // namespace zt
