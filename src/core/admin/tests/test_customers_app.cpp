#include "root_lists_world.h"

namespace zt::list_app_flows_test {

namespace test_customers_app {

const QString kCustomer = QStringLiteral("CorvaneCustomer");

// A customer with an e-mail domain and both order fields, listing definitions of two
// customers that share a name ("name": 311 of customer 1, 301 of Porvelt), one of customer 1
// and an id nobody has.
JsonMapPtr orderedCustomer(qint64 id)
{
    const JsonMapPtr customer =
        parseJson(QByteArrayView(R"({"customerId": 0, "name": "Hoeve", "active": true,
        "version": 1, "createdAt": "2026-04-01T09:00:00.000Z",
        "updatedAt": "2026-04-01T09:00:00.000Z", "emailDomain": "hoeve.example", "sortKey": "hoeve",
        "metadataDefinitionIds": [311, 301, 1905, 99999], "userGroupIds": [211, 5],
        "metadata": [
          {"id": 1960, "customerId": 1, "belongsToId": 0, "definitionId": 1906,
           "key": "orderPrefix", "value": "HV", "type": "String"},
          {"id": 1961, "customerId": 1, "belongsToId": 0, "definitionId": 1905,
           "key": "orderNumber", "value": "1200", "type": "int"}]})"))
            .toMap();
    customer->set(QStringLiteral("id"), JsonValue(id));
    customer->set(QStringLiteral("customerId"), JsonValue(id)); // a customer is its own
    return customer;
}

QString metadataValue(const JsonMap &record, const QString &key)
{
    if (const JsonList *entries = record.value(u"metadata").listIf()) {
        for (const JsonValue &entry : *entries) {
            if (const JsonMap *map = entry.mapIf(); map && map->value(u"key").toString() == key)
                return map->value(u"value").toString(u"<null>"_qs);
        }
    }
    return u"<none>"_qs;
}

} // namespace test_customers_app

using namespace test_customers_app;

// The drawer of another customer's administrator: no Add or Duplicate; Metadata for exactly one.
TEST_F(ListAppFlowsTest, CustomersDrawerOfAnotherCustomersAdministrator)
{
    struct Case
    {
        QList<qint64> selected;
        bool edit, add, duplicate, metadata, exported;
    };
    for (const Case &c :
         {Case{{}, false, false, false, false, false}, Case{{2}, true, false, false, true, true},
          Case{{2, 3}, true, false, false, false, true}}) {
        SCOPED_TRACE(c.selected.size());
        ZTListAppState &state = open(ZTListAppKind::customers);
        state.ON_SelectionChanged(c.selected); // at once: no microtask
        EXPECT_EQ(state.selectedRecordIds(), c.selected);
        EXPECT_EQ(state.shouldRenderEdit(), c.edit);
        EXPECT_EQ(state.shouldRenderAdd(), c.add);
        EXPECT_EQ(state.shouldRenderDuplicate(), c.duplicate);
        EXPECT_EQ(state.shouldRenderMetadata(), c.metadata);
        EXPECT_EQ(state.shouldRenderExport(), c.exported);
        EXPECT_FALSE(state.shouldRenderUsers() || state.shouldRenderUserGroups());
    }
}

TEST_F(RootListsTest, CustomersDrawerOfTheProvidersStaff)
{
    loadAllCustomers();
    struct Case
    {
        QList<qint64> selected;
        bool edit, duplicate, metadata;
    };
    for (const Case &c : {Case{{}, false, false, false}, Case{{2}, true, true, true},
                          Case{{2, 3}, true, false, false}}) {
        SCOPED_TRACE(c.selected.size());
        ZTListAppState &state = open(ZTListAppKind::customers);
        state.ON_SelectionChanged(c.selected);
        EXPECT_EQ(state.shouldRenderEdit(), c.edit);
        EXPECT_TRUE(state.shouldRenderAdd());
        EXPECT_EQ(state.shouldRenderDuplicate(), c.duplicate);
        EXPECT_EQ(state.shouldRenderMetadata(), c.metadata);
    }
}

// Add names the customer in the language of the moment, its e-mail domain that name in lower
// case and ".nl"; it lists the add definitions customer 1 has and carries an entry for each
// order field; no customer id, no lock.
TEST_F(RootListsTest, AddingACustomerInBothLanguages)
{
    loadAllCustomers();
    struct Case
    {
        QLocale locale;
        QString name, domain;
    };
    for (const Case &c :
         {Case{QLocale(QLocale::English, QLocale::UnitedStates), u"Customer"_qs, u"customer.nl"_qs},
          Case{QLocale(QLocale::Dutch, QLocale::Netherlands), u"Klant"_qs, u"klant.nl"_qs}}) {
        SCOPED_TRACE(c.name.toStdString());
        QLocale::setDefault(c.locale);
        m_port.launched.clear();
        runTask(openFlows(ZTListAppKind::customers).add());
        ASSERT_EQ(m_port.launched.size(), 1);
        const ZTApplicationInfo &editor = m_port.launched.first();
        EXPECT_EQ(editor.componentTag, u"zt-customer-record-editor-slideout"_qs);
        EXPECT_TRUE(editor.modal);
        EXPECT_FALSE(editor.fullWidth);
        const JsonMapPtr record = launchedPayload(0);
        EXPECT_EQ(record->value(u"name").toString(), c.name);
        EXPECT_EQ(record->value(u"emailDomain").toString(), c.domain);
        EXPECT_EQ(record->value(u"customerId").toInt(), 0);
        EXPECT_EQ(idsOf(record->value(u"metadataDefinitionIds")),
                  (QList<qint64>{definitionId(u"active"_qs), definitionId(u"name"_qs),
                                 definitionId(u"sortKey"_qs), 1905, 1906, 1907}));
        EXPECT_EQ(metadataValue(*record, u"orderNumber"_qs), u"<null>"_qs);
        EXPECT_EQ(metadataValue(*record, u"orderPrefix"_qs), u"<null>"_qs);
        EXPECT_EQ(calls("corvaneEntityLocks", "isLocked") + calls("corvaneEntityLocks", "lock"), 0);
    }
}

// Duplicate keeps the e-mail domain and the order fields and sets no copyOfId; the lock check
// asks for the working customer (1), not 0.
TEST_F(RootListsTest, DuplicatingACustomerKeepsItsDomainAndOrderFields)
{
    m_served->records.write(kCustomer, orderedCustomer(1950));
    loadAllCustomers();
    runTask(openFlows(ZTListAppKind::customers, {1950}).duplicate());
    ASSERT_EQ(m_port.launched.size(), 1);
    const JsonMapPtr copy = launchedPayload(0);
    EXPECT_EQ(copy->value(u"name").toString(), u"Customer"_qs);
    EXPECT_EQ(copy->value(u"id").toInt(), 0);
    EXPECT_EQ(copy->value(u"version").toInt(), 0);
    EXPECT_TRUE(copy->value(u"copyOfId").isNull());
    EXPECT_EQ(copy->value(u"emailDomain").toString(), u"hoeve.example"_qs);
    EXPECT_EQ(metadataValue(*copy, u"orderPrefix"_qs), u"HV"_qs);
    EXPECT_EQ(metadataValue(*copy, u"orderNumber"_qs), u"1200"_qs);
    const QList<RecordedRequest> checks = m_server.calls(u"corvaneEntityLocks"_qs, u"isLocked"_qs);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks.first().argument(u"customerId").toInt(), kRoot);
    EXPECT_EQ(checks.first().argument(u"className").toString(), kCustomer);
}

// Metadata for one customer: locked for the working customer (1), the connector with its name.
TEST_F(RootListsTest, MetadataOpensTheConnectorOfOneCustomer)
{
    loadAllCustomers();
    runTask(openFlows(ZTListAppKind::customers, {2}).metadata());
    ASSERT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_port.launched.first().componentTag, u"zt-metadata-connector-slideout"_qs);
    EXPECT_EQ(m_port.launched.first().payload,
              uR"({"@class":"CorvaneCustomer","label":"Porvelt","@rid":2})"_qs);
    const QList<RecordedRequest> locks = m_server.calls(u"corvaneEntityLocks"_qs, u"lock"_qs);
    ASSERT_EQ(locks.size(), 1);
    EXPECT_EQ(locks.first().argument(u"customerId").toInt(), kRoot);
}

// The export of one selected customer reads the definitions of every customer (one find each,
// over real sockets), names each definition once, keeps the groups' ids and names no customer
// in the file.
TEST_F(RootListsTest, CustomersExportNamesEveryCustomersDefinitionsOnce)
{
    m_served->records.write(kCustomer, orderedCustomer(1951));
    loadAllCustomers();
    runTask(openFlows(ZTListAppKind::customers, {1951}).jsonExport());
    const qsizetype before = streamsOpened(u"corvaneMetadataDefinitionPersister"_qs, u"find"_qs);
    runTask(m_flows->jsonExport());
    EXPECT_EQ(streamsOpened(u"corvaneMetadataDefinitionPersister"_qs, u"find"_qs) - before,
              m_customers->length());
    m_fileIo.written.removeFirst();
    ASSERT_EQ(m_fileIo.written.size(), 1);
    EXPECT_TRUE(isStampedName(m_fileIo.written.first().first, u"Customers_"_qs))
        << m_fileIo.written.first().first.toStdString();
    const JsonValue exported = writtenJson();
    ASSERT_TRUE(exported.listIf() && exported.listIf()->size() == 1);
    const JsonMapPtr customer = exported.listIf()->front().toMap();
    EXPECT_EQ(customer->value(u"@class").toString(), kCustomer);
    EXPECT_EQ(textsOf(customer->value(u"metadataDefinitionIds")),
              (QStringList{u"name"_qs, u"orderNumber"_qs}));
    EXPECT_EQ(idsOf(customer->value(u"userGroupIds")), (QList<qint64>{211, 5}));
    for (const char *removed : {"id", "version", "customerId", "createdAt", "copyOfId"})
        EXPECT_FALSE(customer->contains(QString::fromLatin1(removed))) << removed;
    const JsonMap *entry = customer->value(u"metadata").listIf()->front().mapIf();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->contains(u"definitionId"_qs));
    EXPECT_EQ(entry->value(u"key").toString(), u"orderPrefix"_qs);
}

// A definitions fetch that fails stops the export: nothing written, the failure reported.
TEST_F(RootListsTest, AFailedDefinitionsFetchWritesNothing)
{
    loadAllCustomers();
    m_served->records.switches.streamErrorAfter = 0; // customer 1's find fails at its first
    runTask(openFlows(ZTListAppKind::customers).jsonExport());
    EXPECT_TRUE(m_fileIo.written.isEmpty());
    drainMicrotasks();
    EXPECT_FALSE(m_fatal.events.empty()) << "a broken stream is reported as it is";
}

} // namespace zt::list_app_flows_test
