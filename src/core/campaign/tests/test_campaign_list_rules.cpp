// The campaign item list, the year pill, the week strip and its tiles and the deadline's moments,
// over snapshots and records: icons and cells by role and state, the columns, the PDF,
// distribution and ordered-items filters, the name cell, the tiles' buttons and order.
#include "core/campaign/zt_campaign_list_rules.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

namespace L = ZTCampaignListRules;
using V = ZTCampaignViewOrderedItemsDropdownFilter;

// Returns a reference to the object that SharedText::of hands out, so the tests pass the texts on
// without copying them.
const SharedText &english()
{
    return SharedText::of(ZTTextLanguage::en);
}
const SharedText &dutch()
{
    return SharedText::of(ZTTextLanguage::nl);
}

// Builds on an empty definition and sets the three members these tests vary. The id is what items
// and weeks refer to in their metadataDefinitionIds, while the name is what a column or field is
// looked up by, so the two must agree across a test's fixtures. The result is a pointer to a const
// record; a variant needs a second call, as with the inactive deadline definition.
RecordPtr<CorvaneMetadataDefinition> listDefinition(qint64 id, const QString &name,
                                                    bool active = true)
{
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.id = id;
    d.name = name;
    d.active = active;
    return std::make_shared<const CorvaneMetadataDefinition>(std::move(d));
}

// Field values and definition ids are independent here: an item can list a definition without
// holding a value for it, and the other way round. The column test uses just the ids, the filter
// tests just the values. A field left out of the list is never set, which differs from one set to
// false or to blanks.
RecordPtr<CorvaneFile> item(qint64 id, const QString &name,
                            const QList<std::pair<QString, FieldValue>> &fields = {},
                            const QList<qint64> &definitionIds = {})
{
    CorvaneFile f = CorvaneFile::empty();
    f.id = id;
    f.name = name;
    f.metadataDefinitionIds = definitionIds;
    for (const auto &[key, value] : fields)
        f.setField(key, value);
    return std::make_shared<const CorvaneFile>(std::move(f));
}

QStringList namesOf(const QList<RecordPtr<CorvaneFile>> &items)
{
    QStringList names;
    for (const auto &i : items)
        names.append(i->name);
    return names;
}

// Both status flags are written even when false, so a week from here has the fields present. The
// version starts at 1 so that the selector key test can raise it to 2 and get a newer record of
// the same week. Without a sortKey the optional stays empty, and the strip then orders the week by
// its name.
RecordPtr<CorvaneFolder> weekFolder(qint64 id, const QString &name, bool published, bool approved,
                                    bool active = true, const QList<qint64> &definitionIds = {},
                                    std::optional<QString> sortKey = std::nullopt)
{
    CorvaneFolder f = CorvaneFolder::empty();
    f.id = id;
    f.version = 1;
    f.name = name;
    f.active = active;
    f.sortKey = sortKey;
    f.metadataDefinitionIds = definitionIds;
    f.setField(u"campaignWeekPublished"_s, published);
    f.setField(u"campaignWeekApproved"_s, approved);
    return std::make_shared<const CorvaneFolder>(std::move(f));
}

// The baseline for an unpublished, unlocked week: published, busy and lockedByApproval keep their
// defaults, and the table rows switch them on one by one.
ZTCampaignFacts manager()
{
    ZTCampaignFacts f;
    f.manager = true;
    f.managerGroup = true;
    f.yearSelected = true;
    f.weekId = 20;
    f.weekActive = true;
    return f;
}

// Unlike the manager's baseline this one is already published and has an order folder. A test that
// needs the case without an order sets orderFolderId back to 0.
ZTCampaignFacts storeUser()
{
    ZTCampaignFacts f;
    f.storeUser = true;
    f.campaignGroup = true;
    f.validDnaUser = true;
    f.published = true;
    f.yearSelected = true;
    f.weekId = 20;
    f.weekActive = true;
    f.orderFolderId = 40;
    return f;
}

TEST(CampaignListRules, IconsCellsAndSizesFollowRolePublicationLockClosingAndBusy)
{
    struct Row
    {
        const char *what;
        ZTCampaignFacts facts;
        bool thumbnails, edit, remove, actions, orderWidgets, readOnly;
    };
    // Takes the facts by value, so a change reaches just the copy and the baselines stay the same
    // from row to row. The generic second parameter accepts a different lambda for each row.
    const auto with = [](ZTCampaignFacts f, auto change) {
        change(f);
        return f;
    };
    // The six flags follow the struct's order: thumbnails, edit, remove, actions, order widgets,
    // read-only. Publishing takes edit, remove and the order widgets from a manager, yet leaves
    // the row writable; the approval lock also takes the thumbnails and makes it read-only. Busy
    // hides no icon and turns on read-only alone. For a store user a closed order folder keeps the
    // order widgets in view but read-only, whereas the lock removes them.
    const Row rows[] = {
        {"manager, editing", manager(), true, true, true, true, true, false},
        {"manager, published", with(manager(), [](auto &f) { f.published = true; }), true, false,
         false, true, false, false},
        {"manager, locked",
         with(manager(), [](auto &f) { f.published = f.lockedByApproval = true; }), false, false,
         false, true, false, true},
        {"manager, busy", with(manager(), [](auto &f) { f.busy = true; }), true, true, true, true,
         true, true},
        {"manager with a store link", with(manager(), [](auto &f) { f.validDnaUser = true; }), true,
         true, true, true, false, false},
        {"root acting",
         with(manager(),
              [](auto &f) {
                  // Impersonating on a published week gives the same six answers as the plain
                  // published row, so it brings back neither edit nor remove.
                  f.impersonating = true;
                  f.published = true;
              }),
         true, false, false, true, false, false},
        {"store user, open order", storeUser(), true, true, false, false, true, false},
        {"store user, closed order", with(storeUser(), [](auto &f) { f.orderFolderClosed = true; }),
         false, false, false, false, true, true},
        {"store user, locked", with(storeUser(), [](auto &f) { f.lockedByApproval = true; }), false,
         false, false, false, false, true},
        {"store user, busy", with(storeUser(), [](auto &f) { f.busy = true; }), true, true, false,
         false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(L::itemThumbnails(row.facts), row.thumbnails);
        // Both sizes hang on the thumbnail flag: with thumbnails a picture of 100 sits in a row of
        // 110, without them both are 42. A locked manager therefore gets 42 and 42.
        EXPECT_EQ(L::thumbnailSize(row.facts), row.thumbnails ? 100 : 42);
        EXPECT_EQ(L::rowHeight(row.facts), row.thumbnails ? 110 : 42);
        EXPECT_EQ(L::itemEditIcon(row.facts), row.edit);
        EXPECT_EQ(L::itemDeleteIcon(row.facts), row.remove);
        EXPECT_EQ(L::actionsIcon(row.facts), row.actions);
        EXPECT_EQ(L::orderListWidgets(row.facts), row.orderWidgets);
        EXPECT_EQ(L::readOnly(row.facts), row.readOnly);
    }
    // Spacing depends on the role, not on the thumbnails: a store user with an open order has
    // thumbnails and still gets 0, until foldersVisibleForUsers raises it to 10.
    EXPECT_EQ(L::rowSpacing(manager()), 10);
    EXPECT_EQ(L::rowSpacing(storeUser()), 0);
    EXPECT_EQ(L::rowSpacing(with(storeUser(), [](auto &f) { f.foldersVisibleForUsers = true; })),
              10);
    // Default facts, with no role, year or week, show no list at all.
    EXPECT_FALSE(L::recordList(ZTCampaignFacts{}));
    EXPECT_TRUE(L::recordList(storeUser()));
}

// Starts from the configured names and checks which survive, in their configured order.
TEST(CampaignListRules, ColumnsDropMissingDefinitionsTheNameAndTheOriginalAmount)
{
    const QList<RecordPtr<CorvaneMetadataDefinition>> defs = {
        listDefinition(1, u"name"_s), listDefinition(2, u"campaignItemDescription"_s),
        listDefinition(3, u"campaignItemOrder"_s),
        listDefinition(4, u"campaignItemOrderAmountOriginalViewer"_s),
        listDefinition(5, u"displayName"_s)};
    // Answers null for a name without a definition. campaignItemKind is configured but absent from
    // defs, so it drops out of every row that configures it.
    const auto lookUp = [defs](const QString &name) -> RecordPtr<CorvaneMetadataDefinition> {
        for (const auto &d : defs) {
            if (d->name == name)
                return d;
        }
        return nullptr;
    };
    const QStringList configured = {u"name"_s, u"campaignItemDescription"_s, u"campaignItemKind"_s,
                                    u"campaignItemOrder"_s,
                                    u"campaignItemOrderAmountOriginalViewer"_s};
    // The three items differ in the definitions they list: description and order, order alone, and
    // display name alone. They hold no field values, so whether the name column goes is decided by
    // the definition ids.
    const auto described = item(10, u"a.pdf"_s, {}, {2, 3});
    const auto bare = item(11, u"b.pdf"_s, {}, {3});
    const auto named = item(12, u"c.pdf"_s, {}, {5});
    ZTCampaignFacts noOrder = storeUser();
    noOrder.orderFolderId = 0;
    struct Row
    {
        const char *what;
        ZTCampaignFacts facts;
        QList<RecordPtr<CorvaneFile>> items;
        QString displayName;
        QStringList configured;
        QStringList fields;
    };
    // For a store user the name goes when every item lists the description or the display name
    // definition. With described and bare together, bare lacks definition 2 and the name stays.
    // The display name must also be a configured column, or dropping the name would leave the last
    // row with no column at all. The original amount needs both a store user and an order folder:
    // the manager and the row with folder id 0 lose it.
    const Row rows[] = {
        {"store user, every item described",
         storeUser(),
         {described, described},
         {},
         configured,
         {u"campaignItemDescription"_s, u"campaignItemOrder"_s,
          u"campaignItemOrderAmountOriginalViewer"_s}},
        {"store user, one item without",
         storeUser(),
         {described, bare},
         {},
         configured,
         {u"name"_s, u"campaignItemDescription"_s, u"campaignItemOrder"_s,
          u"campaignItemOrderAmountOriginalViewer"_s}},
        {"manager keeps the name",
         manager(),
         {described},
         {},
         configured,
         {u"name"_s, u"campaignItemDescription"_s, u"campaignItemOrder"_s}},
        {"no order folder",
         noOrder,
         {bare},
         {},
         configured,
         {u"name"_s, u"campaignItemDescription"_s, u"campaignItemOrder"_s}},
        {"display name carried by all",
         storeUser(),
         {named},
         u"displayName"_s,
         {u"name"_s, u"displayName"_s},
         {u"displayName"_s}},
        {"display name not configured as a column",
         storeUser(),
         {named},
         u"displayName"_s,
         {u"name"_s},
         {u"name"_s}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(campaignRecordListFields(row.facts, {.configured = row.configured,
                                                       .displayNameField = row.displayName,
                                                       .definition = lookUp,
                                                       .items = row.items}),
                  row.fields);
    }
    // The widths come as an ordered list of pairs, with the name first. Passing a display name
    // field adds exactly one entry, which the size comparison with an empty field name confirms.
    const auto widths = campaignColumnWidths(u"displayName"_s);
    EXPECT_EQ(widths.first(), (std::pair{u"name"_s, ZTCampaignColumnWidth{50, 200}}));
    EXPECT_TRUE(widths.contains(std::pair{u"displayName"_s, ZTCampaignColumnWidth{50, 250}}));
    EXPECT_TRUE(
        widths.contains(std::pair{u"campaignItemOrder"_s, ZTCampaignColumnWidth{100, 100}}));
    EXPECT_EQ(campaignColumnWidths({}).size(), widths.size() - 1);
}

TEST(CampaignListRules, ThePdfFilterThenTheDistributionFilters)
{
    // The file name's ending decides what is a PDF, so archief.pdf.zip is out although it contains
    // ".pdf", and affiche.PDF is in. lijst.xlsx has a size that several filters match, which shows
    // that a match cannot bring back a file that is no PDF. sticker.pdf has no size and stands for
    // the empty value.
    const QList<RecordPtr<CorvaneFile>> items = {
        item(1, u"affiche.PDF"_s, {{u"size"_s, u"A1 Large"_s}}),
        item(2, u"folder.pdf"_s, {{u"size"_s, u"a4"_s}}),
        item(3, u"lijst.xlsx"_s, {{u"size"_s, u"a4"_s}}),
        item(4, u"archief.pdf.zip"_s),
        item(5, u"sticker.pdf"_s),
    };
    struct Row
    {
        const char *what;
        // There are always four slots; those a row leaves out are empty and let everything
        // through.
        std::array<ZTCampaignDistributionFilter, 4> filters;
        QStringList listed;
    };
    // Filters combine as "and". In the last row "a" matches both "A1 Large" and "a4", then "4"
    // leaves just "a4", hence folder.pdf. Unknown and Onbekend are not searched for as text: they
    // pick the items whose field is empty, and the second of them works from the second slot too.
    const Row rows[] = {
        {"no filter: the PDFs in any case",
         {},
         {u"affiche.PDF"_s, u"folder.pdf"_s, u"sticker.pdf"_s}},
        {"empty value keeps all",
         {{{u"size"_s, {}}}},
         {u"affiche.PDF"_s, u"folder.pdf"_s, u"sticker.pdf"_s}},
        {"Unknown: the empty values", {{{u"size"_s, u"Unknown"_s}}}, {u"sticker.pdf"_s}},
        {"Onbekend as well", {{{}, {u"size"_s, u"Onbekend"_s}}}, {u"sticker.pdf"_s}},
        {"substring in any case", {{{u"size"_s, u"large"_s}}}, {u"affiche.PDF"_s}},
        {"filters 3 and 4 without a field pass",
         {{{u"size"_s, u"A"_s}, {}, {{}, u"x"_s}, {{}, u"y"_s}}},
         {u"affiche.PDF"_s, u"folder.pdf"_s}},
        {"two filters narrow in turn",
         {{{u"size"_s, u"a"_s}, {u"size"_s, u"4"_s}}},
         {u"folder.pdf"_s}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(namesOf(campaignFilterPdf(items, row.filters)), row.listed);
    }
}

TEST(CampaignListRules, TheOrderedItemsFilterAndItsFace)
{
    const QList<RecordPtr<CorvaneFile>> items = {
        item(1, u"yes.pdf"_s, {{u"campaignItemOrder"_s, true}}),
        item(2, u"no.pdf"_s, {{u"campaignItemOrder"_s, false}}),
        item(3, u"missing.pdf"_s),
    };
    EXPECT_EQ(namesOf(campaignOrderedItemsFilter(items, V::all)),
              (QStringList{u"yes.pdf"_s, u"no.pdf"_s, u"missing.pdf"_s}));
    // An item without the field passes both the ordered and the not-ordered choice, so the two
    // results overlap on missing.pdf and do not split the list.
    EXPECT_EQ(namesOf(campaignOrderedItemsFilter(items, V::ordered)),
              (QStringList{u"yes.pdf"_s, u"missing.pdf"_s}));
    EXPECT_EQ(namesOf(campaignOrderedItemsFilter(items, V::notOrdered)),
              (QStringList{u"no.pdf"_s, u"missing.pdf"_s}));
    // A new drop-down shows the value in force; "all" chosen is active although it keeps all.
    EXPECT_EQ(campaignOrderedItemsFace(std::nullopt, dutch()),
              (ZTCampaignFilterFace{u"Alle items"_s, false}));
    EXPECT_EQ(campaignOrderedItemsFace(V::all, english()),
              (ZTCampaignFilterFace{u"All items"_s, true}));
    EXPECT_EQ(campaignOrderedItemsFace(V::notOrdered, english()),
              (ZTCampaignFilterFace{u"Not ordered"_s, true}));
}

TEST(CampaignListRules, TheNameCellAndThePagingLine)
{
    // Two dots in the name show that just the last suffix is cut: "affiche.a1.pdf" becomes
    // "affiche.a1".
    const auto shown = item(1, u"affiche.a1.pdf"_s, {{u"displayName"_s, u"Affiche groot"_s}});
    const auto blank = item(2, u"sticker"_s, {{u"displayName"_s, u"  "_s}});
    EXPECT_EQ(campaignItemNameText(*shown, u"displayName"_s, true), u"Affiche groot"_s);
    EXPECT_EQ(campaignItemNameText(*shown, u"displayName"_s, false), u"affiche.a1"_s);
    EXPECT_EQ(campaignItemNameText(*shown, {}, true), u"affiche.a1"_s);
    // A display name of blanks counts as none, so the file name is used; without a dot it stays
    // whole.
    EXPECT_EQ(campaignItemNameText(*blank, u"displayName"_s, true), u"sticker"_s);
    EXPECT_EQ(campaignPagingLine(7, 6, 5), u"unfiltered: 7, filtered: 6, page: 5"_s);
}

TEST(CampaignListRules, ThePillTheStripAndTheTilesButtons)
{
    EXPECT_EQ(campaignYearFace(nullptr, dutch()), u"-- Selecteer jaar --"_s);
    EXPECT_EQ(campaignYearFace(weekFolder(1, u"2027"_s, false, false), english()), u"2027"_s);

    // Equal sort strings show in the reverse of their listed order.
    const auto strip = campaignWeekStrip(
        {weekFolder(5, u"Week 05"_s, false, false), weekFolder(8, u"Week 08"_s, true, false),
         weekFolder(6, u"Week 06"_s, false, false), weekFolder(1, u"Same"_s, false, false),
         weekFolder(2, u"Same"_s, false, false),
         weekFolder(9, u"Week 01"_s, false, false, true, {}, u"z"_s)});
    QList<qint64> ids;
    for (const auto &w : strip)
        ids.append(*w->id);
    // The order is descending by sort string. Week 9 leads because its sort key "z" takes the
    // place of its name "Week 01"; then come Week 08, 06 and 05, and the two called "Same" last.
    // Being published does not move week 8.
    EXPECT_EQ(ids, (QList<qint64>{9, 8, 6, 5, 2, 1}));

    const auto deadline = listDefinition(70, u"campaignWeekDeadlineMailDateTime"_s);
    // Same id and name as the active definition, so the week still lists it and the active flag
    // alone makes the difference.
    const auto inactiveDeadline = listDefinition(70, u"campaignWeekDeadlineMailDateTime"_s, false);
    struct Row
    {
        const char *what;
        RecordPtr<CorvaneFolder> week;
        bool manager;
        // A borrowed pointer: the two definitions above own the records and must outlive the rows.
        const CorvaneMetadataDefinition *definition;
        bool remove, mail;
        QString word;
    };
    // The mail button needs everything at once: a manager, an active week that is published and
    // not approved, and an active definition whose id, 70, the week lists. Delete is open to a
    // manager while the week is being edited and again once it is approved, but not in between or
    // after archiving. For the word, archived wins over published, and approved wins whether or
    // not the week is published. The role changes the buttons, not the word.
    const Row rows[] = {
        {"editing", weekFolder(1, u"W"_s, false, false, true, {70}), true, deadline.get(), true,
         false, u"edit"_s},
        {"published", weekFolder(1, u"W"_s, true, false, true, {70}), true, deadline.get(), false,
         true, u"published"_s},
        {"published, no definition on it", weekFolder(1, u"W"_s, true, false), true, deadline.get(),
         false, false, u"published"_s},
        {"published, definition inactive", weekFolder(1, u"W"_s, true, false, true, {70}), true,
         inactiveDeadline.get(), false, false, u"published"_s},
        {"approved", weekFolder(1, u"W"_s, true, true, true, {70}), true, deadline.get(), true,
         false, u"approved"_s},
        {"approved, not published", weekFolder(1, u"W"_s, false, true, true, {70}), true,
         deadline.get(), true, false, u"approved"_s},
        {"archived", weekFolder(1, u"W"_s, true, false, false, {70}), true, deadline.get(), false,
         false, u"archived"_s},
        {"not a manager", weekFolder(1, u"W"_s, true, false, true, {70}), false, deadline.get(),
         false, false, u"published"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(campaignWeekDeleteButton(*row.week, row.manager), row.remove);
        EXPECT_EQ(campaignWeekDeadlineButton(*row.week, row.manager, row.definition), row.mail);
        EXPECT_EQ(campaignTileStatusWord(*row.week, english()), row.word);
    }
}

TEST(CampaignListRules, SelectorKeysChangeWithBusySelectionAndVersionsOnly)
{
    const auto a = weekFolder(1, u"A"_s, false, false);
    const auto b = weekFolder(2, u"B"_s, false, false);
    // The shared record is const, so the newer version is made from a copy and b keeps version 1.
    // Id and name stay equal, which leaves the version as the sole cause of a different key.
    CorvaneFolder newer = *b;
    newer.version = 2;
    const auto b2 = std::make_shared<const CorvaneFolder>(newer);
    const size_t key = campaignSelectorKey(false, a, {a, b});
    EXPECT_EQ(campaignSelectorKey(false, a, {a, b}), key);
    EXPECT_NE(campaignSelectorKey(true, a, {a, b}), key);
    EXPECT_NE(campaignSelectorKey(false, b, {a, b}), key);
    // No selection is a valid input and has a key of its own.
    EXPECT_NE(campaignSelectorKey(false, nullptr, {a, b}), key);
    EXPECT_NE(campaignSelectorKey(false, a, {a, b2}), key);
    // The order of the weeks counts, so the same weeks listed the other way round give another
    // key.
    EXPECT_NE(campaignSelectorKey(false, a, {b, a}), key);
}

TEST(CampaignListRules, TheDeadlinesMoments)
{
    namespace D = ZTCampaignDeadline;
    // A fixed moment is passed in wherever the rules need the present, so the results do not
    // depend on the clock. Local time is used because the tooltip prints wall-clock time: 09:15:42
    // goes in and must come out. The 30 seconds matter when this value serves as the initial
    // moment.
    const QDateTime now(QDate(2027, 2, 10), QTime(12, 0, 30), Qt::LocalTime);
    const QDateTime later(QDate(2027, 2, 20), QTime(9, 15, 42), Qt::LocalTime);

    // No field: now to start from, red, the bare tooltip.
    const auto none = weekFolder(1, u"W"_s, true, false);
    // Zero stands for "no deadline", and the calls below take it as such and not as the start of
    // the epoch.
    EXPECT_EQ(D::stored(*none), 0);
    EXPECT_EQ(D::initial(0, now), now);
    EXPECT_TRUE(D::red(0, now.toMSecsSinceEpoch()));
    EXPECT_EQ(D::tooltip(0, english()), u"Deadline mail date/time"_s);

    CorvaneFolder set = *none;
    // The field holds milliseconds since the epoch, the same unit that stored, red and tooltip
    // work in.
    set.setField(D::field.toString(), later.toMSecsSinceEpoch());
    const qint64 stored = D::stored(set);
    EXPECT_EQ(stored, later.toMSecsSinceEpoch());
    EXPECT_EQ(D::tooltip(stored, dutch()), u"Deadline mail datum/tijd: 2027-02-20 - 09:15:42"_s);
    EXPECT_FALSE(D::red(stored, now.toMSecsSinceEpoch()));
    EXPECT_TRUE(D::red(stored, stored)); // passed: red, the tooltip keeps the moment

    const QDateTime minute(QDate(2027, 2, 20), QTime(9, 15), Qt::LocalTime);
    struct Row
    {
        const char *what;
        QDateTime initial;
        QDate date;
        QTime time;
        // Two levels of optional: an empty outer one means there is nothing to send, while a
        // Change holding nullopt is sent and clears the field.
        std::optional<D::Change> change;
    };
    // The picked time is cut to whole minutes before it is compared. From 09:15:42 with nothing
    // altered, the result is 09:15:00, which differs and is sent; from 09:15:00 it is equal and
    // nothing goes out. A moment before now, such as 1 January against 10 February, clears instead
    // of being stored, even if the dialog started from now for want of a field.
    const Row rows[] = {
        {"the same moment sends nothing", minute, minute.date(), minute.time(), std::nullopt},
        {"seconds are replaced", later, later.date(), later.time(),
         D::Change{minute.toMSecsSinceEpoch()}},
        {"a later day", minute, QDate(2027, 3, 1), QTime(8, 0),
         D::Change{QDateTime(QDate(2027, 3, 1), QTime(8, 0), Qt::LocalTime).toMSecsSinceEpoch()}},
        {"the past clears", minute, QDate(2027, 1, 1), QTime(8, 0), D::Change{std::nullopt}},
        {"the past clears also without a field", now, QDate(2027, 1, 1), QTime(8, 0),
         D::Change{std::nullopt}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(D::change(row.initial, row.date, row.time, now), row.change);
    }
}

} // namespace
} // namespace zt
