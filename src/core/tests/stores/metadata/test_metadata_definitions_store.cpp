#include "../customer_records_fixture.h"
#include "fake_metadata_types.h"

#include <type_traits>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// The user-info model reads the store through this interface.
static_assert(std::is_convertible_v<MetadataDefinitionsStore *,
                                    const IRecordProvider<CorvaneMetadataDefinition> *>);

class MetadataDefinitionsStoreTest : public CustomerRecordsStoreTest<MetadataDefinitionsStore>
{
protected:
    static CorvaneMetadataDefinition definition(const QString &name, const QString &inputType,
                                                bool active = true, qint64 customer = kCustomer)
    {
        CorvaneMetadataDefinition d = record(name, customer);
        d.inputType = inputType;
        d.active = active;
        return d;
    }
    QList<qint64> namesToIds(const MetadataDefinitionsStore &store, const QStringList &names)
    {
        QList<qint64> ids;
        for (const QString &name : names)
            ids.append(*store.findByName(name)->id);
        return ids;
    }
};

TEST_F(MetadataDefinitionsStoreTest, AFixedCustomerIsServedForGoodEvenAfterAClear)
{
    // Account 10 is of the root customer, which reads every customer; the user works for 3.
    MetadataDefinitionsStore &store = makeCustomerStore(5, 10);
    seed(definition(u"mine"_s, u"Text"_s));
    seed(definition(u"fixed a"_s, u"Text"_s, true, 5));
    const qint64 fixedB = seed(definition(u"fixed b"_s, u"Text"_s, true, 5));
    announceUser(store, 2);
    EXPECT_EQ(findStreamCustomers(), QList<qint64>{5});
    EXPECT_EQ(store.customerId(), 3) << "the user's customer is still taken";
    EXPECT_EQ(store.findIds({}).size(), 2);

    // Pushes count only for the fixed customer.
    writeAndWait(definition(u"mine 2"_s, u"Text"_s));
    writeAndWait(definition(u"fixed c"_s, u"Text"_s, true, 5));
    EXPECT_TRUE(until([&] { return !findByIdCustomers().isEmpty(); }));
    settle();
    EXPECT_EQ(findByIdCustomers(), QList<qint64>{5});

    for (const bool impersonating : {false, true}) {
        SCOPED_TRACE(impersonating ? "impersonating" : "signed out");
        if (impersonating)
            m_bus.fire(UserIsImpersonatingEvent{});
        else
            m_bus.fire(SignedOutEvent{});
        drainMicrotasks();
        EXPECT_TRUE(store.isEmpty());
        EXPECT_EQ(store.fixedCustomerId(), 5);
        EXPECT_EQ(store.effectiveCustomerId(), 5);
        announceUser(store, 3);
        EXPECT_EQ(findStreamCustomers().last(), 5) << "never the user's customer 3";
        EXPECT_TRUE(store.findById(fixedB));
        EXPECT_FALSE(store.findByName(u"mine"_s));
    }
}

TEST_F(MetadataDefinitionsStoreTest, FetchForCustomerMergesAnotherCustomerAndNotifiesAtOnce)
{
    MetadataDefinitionsStore &store = makeCustomerStore(std::nullopt, 10);
    seed(definition(u"own"_s, u"Text"_s));
    seed(definition(u"theirs"_s, u"Text"_s, true, 4));
    announceUser(store, 1);
    m_notified = 0;

    runTask(store.fetchForCustomer(4));
    EXPECT_EQ(m_notified, 1) << "at once, not debounced";
    EXPECT_EQ(findStreamCustomers(), (QList<qint64>{3, 4}));
    EXPECT_EQ(store.customerId(), 3);
    EXPECT_EQ(namesOf(store.find()), (QStringList{u"own"_s, u"theirs"_s}));
    EXPECT_TRUE(store.findByName(u"theirs"_s));
    EXPECT_EQ(store.findAllByInputType(u"Text"_s).size(), 2);
    EXPECT_EQ(store.findIds({}), namesToIds(store, {u"own"_s})) << "only the store's customer";

    runTask(store.fetchForCustomer(0));
    EXPECT_EQ(findStreamCustomers().size(), 2) << "customer 0 asks nothing";

    // fetchIfEmpty loads only an empty store.
    runTask(store.fetchIfEmpty());
    EXPECT_EQ(findStreamCustomers().size(), 2);
    MetadataDefinitionsStore &empty = makeCustomerStore(4, 10);
    runTask(empty.fetchIfEmpty());
    EXPECT_EQ(findStreamCustomers().last(), 4);
    EXPECT_EQ(namesOf(empty.find()), QStringList{u"theirs"_s});
}

// The definitions of the lookup tests, in the server's order, and the input types:
// Text (a viewer for every view and a form editor), FileLink (a viewer but not for the shop
// view, no editor, only on folders and files), Label (no tags), Missing (tags that are not
// registered), Plain (a viewer tag that builds no viewer, a form editor), ViewerOnly (a viewer
// under the editor tag too); "orphan" has a type that is not registered.
class MetadataLookupsTest : public MetadataDefinitionsStoreTest
{
protected:
    void SetUp() override
    {
        MetadataDefinitionsStoreTest::SetUp();
        m_types = InputTypes({
            std::make_shared<FakeMetadataType>(u"Text"_s, u"zt-viewer-all"_s, u"zt-editor-form"_s),
            std::make_shared<FakeMetadataType>(u"FileLink"_s, u"zt-viewer-not-shop"_s, QString(),
                                               QStringList{u"CorvaneFolder"_s, u"CorvaneFile"_s}),
            std::make_shared<FakeMetadataType>(u"Label"_s, QString(), QString()),
            std::make_shared<FakeMetadataType>(u"Missing"_s, u"zt-missing"_s, u"zt-missing"_s),
            std::make_shared<FakeMetadataType>(u"Plain"_s, u"zt-plain"_s, u"zt-editor-form"_s),
            std::make_shared<FakeMetadataType>(u"ViewerOnly"_s, u"zt-viewer-all"_s,
                                               u"zt-viewer-all"_s),
        });
        for (const auto &[name, type, active] : std::vector<std::tuple<QString, QString, bool>>{
                 {u"title"_s, u"Text"_s, true},
                 {u"b-old"_s, u"Text"_s, false},
                 {u"link"_s, u"FileLink"_s, true},
                 {u"caption"_s, u"Label"_s, true},
                 {u"Caption"_s, u"Label"_s, true},
                 {u"gone"_s, u"Missing"_s, true},
                 {u"raw"_s, u"Plain"_s, true},
                 {u"orphan"_s, u"Unregistered"_s, true},
                 {u"old-label"_s, u"Label"_s, false},
                 {u"seen"_s, u"ViewerOnly"_s, true},
             })
            seed(definition(name, type, active));
    }

    MetadataDefinitionsStore &loadedStore()
    {
        MetadataDefinitionsStore &store = makeCustomerStore(std::nullopt, 11, &m_types);
        announceUser(store, 10);
        return store;
    }

    InputTypes m_types;
};

TEST_F(MetadataLookupsTest, ClassInputTypeNameAndIdLookups)
{
    const MetadataDefinitionsStore &store = loadedStore();
    // Sort order: the lower-cased sort string, so "caption" and "Caption" tie and keep the
    // store's order. The definition of an unregistered type is on no class.
    EXPECT_EQ(namesOf(store.findAllForClass(u"CorvaneFolder"_s)),
              (QStringList{u"b-old"_s, u"caption"_s, u"Caption"_s, u"gone"_s, u"link"_s,
                           u"old-label"_s, u"raw"_s, u"seen"_s, u"title"_s}));
    EXPECT_EQ(namesOf(store.findAllForClass(u"CorvaneUser"_s)),
              (QStringList{u"b-old"_s, u"caption"_s, u"Caption"_s, u"gone"_s, u"old-label"_s,
                           u"raw"_s, u"seen"_s, u"title"_s}));
    EXPECT_EQ(namesOf(store.findAllByInputType(u"Label"_s)),
              (QStringList{u"caption"_s, u"Caption"_s, u"old-label"_s}));
    EXPECT_TRUE(store.findAllByInputType(u"label"_s).isEmpty());

    EXPECT_EQ(store.findAllNames(), (QStringList{u"title"_s, u"link"_s, u"caption"_s, u"Caption"_s,
                                                 u"gone"_s, u"raw"_s, u"orphan"_s, u"seen"_s}));
    EXPECT_EQ(store.find().size(), 10) << "find keeps the inactive ones";

    const qint64 link = *store.findByName(u"link"_s)->id;
    const qint64 title = *store.findByName(u"title"_s)->id;
    EXPECT_EQ(store.findNamesFromIds(QList<qint64>{link, title, 99}),
              (QStringList{u"link"_s, u"title"_s}));
    EXPECT_TRUE(store.findNamesFromIds(std::nullopt).isEmpty());
}

TEST_F(MetadataLookupsTest, ExcludedViewerAndEditorFields)
{
    const MetadataDefinitionsStore &store = loadedStore();
    const MetadataComponents components = fakeMetadataComponents();

    // Every inactive definition, then those of the left-out types; sorted by code units, so
    // upper case first, and an inactive definition of a left-out type twice.
    const QStringList viewerForm{u"Caption"_s,   u"b-old"_s,     u"caption"_s, u"gone"_s,
                                 u"old-label"_s, u"old-label"_s, u"raw"_s};
    struct Case
    {
        const char *name;
        std::function<QStringList()> lookup;
        QStringList expected;
    };
    QStringList viewerShop = viewerForm;
    viewerShop.insert(4, u"link"_s);
    const std::vector<Case> cases{
        {"viewer, form (the default)",
         [&] { return store.findExcludedViewerFieldsForViewType(components); }, viewerForm},
        {"viewer, list",
         [&] { return store.findExcludedViewerFieldsForViewType(components, ViewType::list); },
         viewerForm},
        {"viewer, shop: the file link has no shop viewer",
         [&] { return store.findExcludedViewerFieldsForViewType(components, ViewType::shop); },
         viewerShop},
        {"editor: no editor tag, an unregistered one, and a viewer under the editor tag",
         [&] { return store.findExcludedEditorFieldsForViewType(components); },
         {u"Caption"_s, u"b-old"_s, u"caption"_s, u"gone"_s, u"link"_s, u"old-label"_s,
          u"old-label"_s, u"seen"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookup(), c.expected);
    }

    // Without any input type only the inactive definitions are left out.
    InputTypes none;
    MetadataDefinitionsStore &bare = makeCustomerStore(std::nullopt, 11, &none);
    announceUser(bare, 10);
    EXPECT_EQ(bare.findExcludedViewerFieldsForViewType(components),
              (QStringList{u"b-old"_s, u"old-label"_s}));
    EXPECT_TRUE(bare.findAllForClass(u"CorvaneFolder"_s).isEmpty());
}

} // namespace
} // namespace zt
