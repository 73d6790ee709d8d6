#pragma once

#include "core/metadata/metadata_components.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/zt_refetch_store.h"
#include "pkg_core/shared_enums.h"
#include "pkg_core/zt_detach.h"
#include "protocol/records/entity_records.h"

#include <QStringList>

namespace zt {

class Client;
class InputTypes;

struct MetadataDefinitionsStoreOptions
{
    RecordStoreDelays delays{};
    // The input-type registry of the class and left-out-field lookups; none: the process-wide
    // InputTypes::instance().
    const InputTypes *inputTypes = nullptr;
};

// The store of CorvaneMetadataDefinition records, the user-defined fields of a customer: which
// definitions exist, which may be used on an entity class or belong to an input type, and
// which a viewer or an editor must leave out.
//
// It loads every definition of its customer at sign-in and on each change of the user's
// customer; every answer of the current generation is kept, whatever its customer (answers
// asked for before a sign-out or a change of customer are not). A store made with a fixed
// customer id serves that customer for good: a clear (sign-out, impersonation) drops the
// records but keeps the fixed id, so a private store never starts serving the signed-in
// user's customer.
class MetadataDefinitionsStore final : public ZTRefetchStore<CorvaneMetadataDefinition>,
                                       public IMetadataDefinitionLookup
{
public:
    ZT_DECLARE_LOGGER("MetadataDefinitionsStore")

    using Definition = RecordPtr<CorvaneMetadataDefinition>;
    using Options = MetadataDefinitionsStoreOptions;

    MetadataDefinitionsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                             std::optional<qint64> fixedCustomerId = std::nullopt,
                             Options options = {});

    // Streams every definition of the effective customer, stored silently, then one debounced
    // notification; a failed or outdated stream keeps what arrived and still notifies.
    QCoro::Task<> fetch();
    // fetch, only when nothing is cached.
    QCoro::Task<> fetchIfEmpty();
    // Streams another customer's definitions into the same map (the store's customer stays),
    // silently, then notifies at once. Customer 0 asks nothing.
    QCoro::Task<> fetchForCustomer(qint64 customerId);
    // Any id is asked for, 0 included.
    QCoro::Task<Definition> fetchById(qint64 id, FetchByIdOptions options = {})
    {
        return doFetchAnyId(id, options);
    }
    Definition findByName(const QString &name) const { return findFirstByName(name); }

    // These lookups read every cached definition, whatever its customer; findIds reads only
    // the effective customer's.

    // The definitions of that input type, in sort order.
    QList<Definition> findAllByInputType(const QString &inputType) const override;
    Definition findDefinitionById(qint64 id) const override { return findById(id); }
    Definition findDefinitionByName(const QString &name) const override { return findByName(name); }
    // The definitions whose input type may be used on that entity class ("CorvaneFolder"), in
    // sort order. A definition whose input type is not registered is left out.
    QList<Definition> findAllForClass(const QString &entityClassName) const;
    // The names of the cached definitions among the ids, in the ids' order; uncached ids are
    // skipped, no list gives an empty one.
    QStringList findNamesFromIds(const std::optional<QList<qint64>> &ids) const;
    // The names of the active definitions, in the store's order.
    QStringList findAllNames() const;

    // The names of the fields a viewer of that view type leaves out: every inactive definition,
    // and every definition of an input type whose viewer is missing (no tag, no row in the
    // components' table, not a viewer) or has nothing for the view type. Sorted by code units;
    // a name can occur twice.
    QStringList findExcludedViewerFieldsForViewType(const MetadataComponents &components,
                                                    ViewType viewType = ViewType::form) const;
    // The same for the editors, always for the form view.
    QStringList findExcludedEditorFieldsForViewType(const MetadataComponents &components) const;

    // Only the effective customer's definitions; the query's parentId is not read.
    QList<qint64> findIds(const FindIdsQuery<CorvaneMetadataDefinition> &query) const override;

protected:
    void onNewCustomer() override { detach(fetch(), "fetching the metadata definitions"); }
    QCoro::Task<std::optional<CorvaneMetadataDefinition>> callFindById(qint64 customerId,
                                                                       qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool accepts(const CorvaneMetadataDefinition &) const override { return true; }

private:
    // Streams that customer's definitions in; customer 0 asks nothing.
    QCoro::Task<> streamCustomer(qint64 customerId, StreamedLoadNotify notify);
    QStringList excludedFields(const MetadataComponents &components, MetadataComponents::Kind kind,
                               ViewType viewType) const;
    const InputTypes &inputTypes() const;

    Client &m_client;
    const InputTypes *m_inputTypes;
};

} // namespace zt
