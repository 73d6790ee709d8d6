// The campaign's rules over records alone: the weeks each role is offered and lands on, how an
// order item counts, the items the order buttons work on, the folder names and the popups'
// percentages.
#include "../../tests/models/user_info/user_info_fixture.h"
#include "core/campaign/zt_campaign_rules.h"
#include "core/campaign/zt_campaign_services.h"
#include "core/configuration/zt_customer_configuration.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Builds one week folder as an immutable shared record. The version is fixed at 1, so two calls
// with the same arguments agree in everything versionsHash is tested on, and the parent stands for
// the year that chooseWeek compares with its yearId.
RecordPtr<CorvaneFolder> week(qint64 id, const QString &name, bool published, bool approved,
                              bool active = true, qint64 parent = 1)
{
    CorvaneFolder f = CorvaneFolder::empty();
    f.id = id;
    f.version = 1;
    f.name = name;
    f.parentId = parent;
    f.active = active;
    f.setField(u"campaignWeekPublished"_qs, published);
    f.setField(u"campaignWeekApproved"_qs, approved);
    return std::make_shared<const CorvaneFolder>(std::move(f));
}

QStringList namesOf(const QList<RecordPtr<CorvaneFolder>> &folders)
{
    QStringList names;
    for (const auto &f : folders)
        names.append(f->name);
    return names;
}

// Weeks 05 (editing), 06 (published), 07 (approved), 08 (archived, published), in no order.
QList<RecordPtr<CorvaneFolder>> year()
{
    // The weeks are shuffled so that a listing which merely kept its input order would fail. The
    // version hash test relies on these positions too: index 1 is Week 07 and the last entry is
    // Week 06.
    return {week(5, u"Week 05"_qs, false, false), week(7, u"Week 07"_qs, true, true),
            week(8, u"Week 08"_qs, true, false, false), week(6, u"Week 06"_qs, true, false)};
}

TEST(CampaignRules, EachRoleIsOfferedItsWeeksInDescendingOrderOfName)
{
    // Approval does not hide a week from a store, so Week 07 is listed for it; the archived Week
    // 08 joins a list only when showArchived is set.
    struct Row
    {
        ZTCampaignRole role;
        bool showArchived;
        QStringList listed;
    } rows[] = {
        {ZTCampaignRole::manager, false, {u"Week 07"_qs, u"Week 06"_qs, u"Week 05"_qs}},
        {ZTCampaignRole::manager,
         true,
         {u"Week 08"_qs, u"Week 07"_qs, u"Week 06"_qs, u"Week 05"_qs}},
        {ZTCampaignRole::uploader, false, {u"Week 05"_qs}},
        {ZTCampaignRole::store, false, {u"Week 07"_qs, u"Week 06"_qs}},
        {ZTCampaignRole::store, true, {u"Week 08"_qs, u"Week 07"_qs, u"Week 06"_qs}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.role));
        EXPECT_EQ(namesOf(listedWeeks(year(), row.role, row.showArchived)), row.listed);
    }
}

TEST(CampaignRules, TheWeekRulesKeepClearOrChooseTheSelection)
{
    using Kind = ZTCampaignWeekChoice::Kind;
    // The selection rules run on the list the role is really offered, so each row below covers
    // listedWeeks and chooseWeek together.
    const auto listedFor = [](ZTCampaignRole role, bool archived = false) {
        return listedWeeks(year(), role, archived);
    };
    // A row with a null selection tests where the role lands; the others test whether an existing
    // selection survives. The chosen name stays empty unless the kind is select.
    struct Row
    {
        const char *what;
        ZTCampaignRole role;
        bool archived;
        RecordPtr<CorvaneFolder> selected;
        qint64 yearId;
        Kind kind;
        QString chosen;
    } rows[] = {
        {"a manager lands on the first week", ZTCampaignRole::manager, false, nullptr, 1,
         Kind::select, u"Week 07"_qs},
        {"an uploader lands on the first unpublished week", ZTCampaignRole::uploader, false,
         nullptr, 1, Kind::select, u"Week 05"_qs},
        {"a store's user skips the approved week", ZTCampaignRole::store, false, nullptr, 1,
         Kind::select, u"Week 06"_qs},
        {"a listed week stays",
         ZTCampaignRole::manager,
         false,
         week(6, u"Week 06"_qs, true, false),
         1,
         Kind::keep,
         {}},
        {"a week the role is not offered goes",
         ZTCampaignRole::uploader,
         false,
         week(6, u"Week 06"_qs, true, false),
         1,
         Kind::clear,
         {}},
        {"an archived week goes though archived weeks show",
         ZTCampaignRole::manager,
         true,
         week(8, u"Week 08"_qs, true, false, false),
         1,
         Kind::clear,
         {}},
        {"a store's week of another year gives way to his week", ZTCampaignRole::store, false,
         week(7, u"Week 07"_qs, true, true, true, 2), 1, Kind::select, u"Week 06"_qs},
        {"a manager's week of another year stays",
         ZTCampaignRole::manager,
         false,
         week(7, u"Week 07"_qs, true, true, true, 2),
         1,
         Kind::keep,
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The selected week is a separate record from the one in the list, so a match cannot rest
        // on the same pointer. For the store's row of another year, id 7 is listed but its parent
        // 2 differs from yearId 1, which leads to Week 06; a manager with the same record keeps
        // it.
        const ZTCampaignWeekChoice choice =
            chooseWeek(listedFor(row.role, row.archived), row.selected, row.yearId, row.role);
        EXPECT_EQ(choice.kind, row.kind);
        // The choice carries a week only for select. With keep or clear it is null, which must be
        // checked before the name is read.
        EXPECT_EQ(choice.week ? choice.week->name : QString(), row.chosen);
    }
    // A store's user without a published, unapproved week gets none.
    const QList<RecordPtr<CorvaneFolder>> approvedOnly = {week(7, u"Week 07"_qs, true, true)};
    // Keep with nothing selected means the selection remains empty; it does not promise that a
    // week is there.
    EXPECT_EQ(chooseWeek(approvedOnly, nullptr, 1, ZTCampaignRole::store).kind, Kind::keep);
    EXPECT_EQ(chooseWeek({}, nullptr, 1, ZTCampaignRole::manager).kind, Kind::keep);
}

TEST(CampaignRules, TheYearsAreTheActiveChildrenButTheJoker)
{
    // The joker is active, so only its name can rule it out, while 2025 is dropped for being
    // inactive. 2026 stands before 2027 to show that the result is sorted downwards.
    QList<RecordPtr<CorvaneFolder>> children = {
        week(1, u"2026"_qs, false, false), week(2, u"*"_qs, false, false),
        week(3, u"2027"_qs, false, false), week(4, u"2025"_qs, false, false, false)};
    EXPECT_EQ(namesOf(listedYears(children)), (QStringList{u"2027"_qs, u"2026"_qs}));
}

TEST(CampaignRules, TheVersionsHashMovesWithAnyVersionOrFolder)
{
    const QList<RecordPtr<CorvaneFolder>> before = year();
    QList<RecordPtr<CorvaneFolder>> after = year();
    // The two lists hold different record objects, so the hash has to come from their contents and
    // not from their addresses.
    EXPECT_EQ(versionsHash(before), versionsHash(after));
    // Records are shared as const, so a changed version needs a copy wrapped in a new pointer.
    CorvaneFolder newer = *after[1];
    newer.version = 2;
    after[1] = std::make_shared<const CorvaneFolder>(newer);
    EXPECT_NE(versionsHash(before), versionsHash(after));
    // Starts again from the unchanged list, so that the missing folder alone has to move the hash.
    after = year();
    after.removeLast();
    EXPECT_NE(versionsHash(before), versionsHash(after));
}

TEST(CampaignRules, AnItemIsOrderedByItsFieldElseTheDefinitionsDefaultElseYes)
{
    CorvaneMetadataDefinition withDefault = CorvaneMetadataDefinition::empty();
    // The default is false because true could not be told apart from the final fallback, which is
    // yes.
    withDefault.settings.setField(u"defaultValue"_qs, false);
    const CorvaneMetadataDefinition withoutDefault = CorvaneMetadataDefinition::empty();
    CorvaneFile item = CorvaneFile::empty();
    EXPECT_TRUE(isItemOrdered(item, nullptr));
    EXPECT_TRUE(isItemOrdered(item, &withoutDefault));
    EXPECT_FALSE(isItemOrdered(item, &withDefault));
    item.setField(u"campaignItemOrder"_qs, true);
    // The item's own value wins in both directions: true over a default of no here, and false over
    // the fallback of yes below.
    EXPECT_TRUE(isItemOrdered(item, &withDefault));
    item.setField(u"campaignItemOrder"_qs, false);
    EXPECT_FALSE(isItemOrdered(item, &withoutDefault));
}

TEST(CampaignRules, TheOrderButtonsLeaveFixedAmountsMinimaAndItemsWithoutTheDefinitionAlone)
{
    // An item belongs to the order buttons only if its metadataDefinitionIds contain this id, 50,
    // which add() fills in unless told otherwise.
    CorvaneMetadataDefinition order = CorvaneMetadataDefinition::empty();
    order.id = 50;
    order.name = u"campaignItemOrder"_qs;
    user_info_test::FakeProvider<CorvaneFile> files;
    const auto add = [&](qint64 id, std::function<void(CorvaneFile &)> fill, bool carries = true) {
        CorvaneFile f = CorvaneFile::empty();
        f.id = id;
        if (carries)
            f.metadataDefinitionIds = QList<qint64>{50};
        fill(f);
        files.put(std::move(f));
    };
    add(1, [](CorvaneFile &f) { f.setField(u"campaignItemOrder"_qs, true); });
    add(2, [](CorvaneFile &f) { f.setField(u"campaignItemOrder"_qs, false); });
    add(3, [](CorvaneFile &) {}); // no value, no default: ordered
    add(4, [](CorvaneFile &f) { f.setField(u"campaignItemOrderAmountFixed"_qs, true); });
    add(5, [](CorvaneFile &f) { f.setField(u"campaignItemOrderAmountMinimum"_qs, u"2"_qs); });
    // A minimum of 0 does not bind, so this item stays with the buttons, unlike item 5 with its
    // minimum of 2.
    add(6, [](CorvaneFile &f) { f.setField(u"campaignItemOrderAmountMinimum"_qs, u"0"_qs); });
    add(
        7, [](CorvaneFile &) {}, false);
    // The ids run downwards because the groups must keep the order they were asked in, and 99 is
    // in no record, so it must be skipped.
    const QList<qint64> ids = {7, 6, 5, 4, 3, 2, 1, 99};
    const auto idsOf = [](const QList<RecordPtr<CorvaneFile>> &group) {
        QList<qint64> out;
        for (const auto &f : group)
            out.append(*f->id);
        return out;
    };
    const ZTCampaignOrderGroups groups = groupByOrderStatus(ids, files, &order);
    // Of the eight ids, 7 lacks the definition, 5 has a minimum, 4 has a fixed amount and 99 is
    // not found. 6 and 3 have no order value and count as ordered beside 1.
    EXPECT_EQ(idsOf(groups.ordered), (QList<qint64>{6, 3, 1}));
    EXPECT_EQ(idsOf(groups.notOrdered), (QList<qint64>{2}));
    EXPECT_TRUE(groupByOrderStatus(ids, files, nullptr).isEmpty());
    // A definition that defaults to no.
    order.settings.setField(u"defaultValue"_qs, false);
    // Items 6 and 3 have no value of their own, so the new default moves them over to join 2; item
    // 1 keeps its explicit yes.
    EXPECT_EQ(idsOf(groupByOrderStatus(ids, files, &order).notOrdered), (QList<qint64>{6, 3, 2}));
}

TEST(CampaignRules, TheLoadingPercentStaysWithinItsBoundsAndIsZeroWithoutChunks)
{
    // Zero chunks must be caught before the division.
    EXPECT_EQ(loadingPercent(0, 0), 0);
    EXPECT_EQ(loadingPercent(0, 3), 0);
    // 2 of 3 is 66.67 percent, cut and not rounded.
    EXPECT_EQ(loadingPercent(2, 3), 66);
    // 5 of 3 would give 166 and is held at 100; a negative count is held at 0.
    EXPECT_EQ(loadingPercent(5, 3), 100);
    EXPECT_EQ(loadingPercent(-1, 3), 0);
}

TEST(CampaignRules, OrderFolderNamesCarryTheStoresRecordId)
{
    EXPECT_EQ(orderFolderName(2840), u"#dna:2840;"_qs);
    EXPECT_EQ(storeIdOfOrderFolder(u"#dna:2840;"_qs), 2840);
    // Zero is the answer for a name without a store id, whether the digits or the whole pattern
    // are missing, so callers have to treat 0 as no store.
    EXPECT_EQ(storeIdOfOrderFolder(u"#dna:;"_qs), 0);
    EXPECT_EQ(storeIdOfOrderFolder(u"data"_qs), 0);
}

TEST(CampaignRules, TheFixedRootAndTheConfiguredFoldersAgreeWithTheConfiguration)
{
    ZTCustomerConfiguration configuration;
    const ZTCampaignFolders folders = ZTCampaignFolders::of(configuration);
    // The root is a constant that does not follow the configuration, so this check is what ties it
    // to the configured default.
    EXPECT_EQ(ZTCampaignFolders::kRoot.toString(), configuration.folderCampaign());
    EXPECT_EQ(folders.dna, configuration.folderDna());
    EXPECT_EQ(folders.shop, configuration.folderShop());
    // A default-constructed set of folders must match the one taken from an untouched
    // configuration, or code that uses it before configuring would look elsewhere.
    EXPECT_EQ(ZTCampaignFolders().dna, folders.dna);
    EXPECT_EQ(ZTCampaignFolders().shop, folders.shop);
    // The folder name is a replaceable function, and of() has to call the current one instead of
    // using the built-in name.
    configuration.folderDna = [] { return u"Winkels"_qs; };
    EXPECT_EQ(ZTCampaignFolders::of(configuration).dna, u"Winkels"_qs);
}

} // namespace
} // namespace zt
