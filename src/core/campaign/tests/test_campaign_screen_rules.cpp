// What the campaign screen offers, over snapshots: the drawer by role, state and acting for a
// customer, the button row, the toolbar's rules and filter drop-down, the warnings, the row
// tint, the edit and duplicate filters and the listed folder.
#include "core/campaign/zt_campaign_screen_rules.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

using A = ZTCampaignAction;
namespace R = ZTCampaignRules;

// The text set is handed out by reference, so one set serves the whole run and tests can keep the
// reference in their rows without copying it.
const SharedText &en()
{
    return SharedText::of(ZTTextLanguage::en);
}

// A root user acting for the customer, over a week of files that is active and not published.
ZTCampaignFacts rootActing()
{
    // Facts not set here keep the struct's defaults, among them published, approved, busy and
    // validDnaUser. Tests copy this value and change just the facts their case is about, so a new
    // default in the struct or a new line here shifts the base of nearly every test below.
    ZTCampaignFacts f;
    f.impersonating = true;
    f.manager = true;
    f.yearSelected = true;
    f.weekId = 20;
    f.weekActive = true;
    f.weekHasFiles = true;
    f.canUploadList = true;
    f.canUploadMedia = true;
    return f;
}

// Takes the facts by value, so the caller's copy stays as it was. The two upload permissions are
// facts of their own and are not derived from published by the struct, so they have to be
// withdrawn here by hand; that is why the published drawer below has no Upload group.
ZTCampaignFacts published(ZTCampaignFacts f)
{
    f.published = true;
    f.canUploadList = false;
    f.canUploadMedia = false;
    return f;
}

// An approved week is also a published one, so this builds on published() and inherits the
// withdrawn uploads. The approval and the lock are two separate facts and are set together.
ZTCampaignFacts approved(ZTCampaignFacts f)
{
    f = published(f);
    f.approved = true;
    f.lockedByApproval = true;
    return f;
}

// The drawer as "caption" and "group/caption" lines.
QStringList drawer(const ZTCampaignFacts &f)
{
    // Flattens the two-level drawer in display order. A group gives its own caption first and then
    // one "group/caption" line per child, so a Package group holding Publish becomes "Package",
    // "Package/Publish package". An entry without children gives one line.
    QStringList lines;
    for (const ZTCampaignDrawerItem &item : campaignDrawerItems(f, en())) {
        lines.append(item.caption);
        for (const ZTCampaignDrawerItem &child : item.children)
            lines.append(item.caption + u'/' + child.caption);
    }
    return lines;
}

// Whole lists are compared, so a missing entry, an extra entry and a changed order all fail. Each
// row differs from rootActing() by a few facts, which shows what adds or removes a line.
TEST(CampaignScreenRules, DrawerFollowsRoleStateAndActing)
{
    // The same manager without acting for a customer. Approved, he keeps Create package and the
    // distribution download, but loses Disapprove, Synchronize and the production package that the
    // acting manager gets in the same state.
    ZTCampaignFacts managerOwn = rootActing();
    managerOwn.impersonating = false;
    // Publish needs files in the week. Without them the Package group has no child left and
    // disappears as a whole, instead of staying behind as an empty heading.
    ZTCampaignFacts emptyWeek = rootActing();
    emptyWeek.weekHasFiles = false;
    // The active shop folder adds one line to the approved drawer, Export to webshop, and it
    // belongs between the two downloads rather than at the end.
    ZTCampaignFacts shop = approved(rootActing());
    shop.shopFolderActive = true;
    ZTCampaignFacts nothing;
    nothing.impersonating = true; // acting, but not a manager and nothing selected

    struct Row
    {
        const char *what;
        ZTCampaignFacts facts;
        QStringList lines;
    } rows[] = {
        {"editing",
         rootActing(),
         {u"Create package"_s, u"Package"_s, u"Package/Publish package"_s, u"Upload"_s,
          u"Upload/Upload list"_s, u"Upload/Upload media"_s}},
        {"a week without files offers no publish",
         emptyWeek,
         {u"Create package"_s, u"Upload"_s, u"Upload/Upload list"_s, u"Upload/Upload media"_s}},
        {"published",
         published(rootActing()),
         {u"Create package"_s, u"Package"_s, u"Package/Unpublish campaign"_s, u"Package/Approve"_s,
          u"Synchronize"_s, u"Synchronize/Sync production fields"_s}},
        {"approved",
         approved(rootActing()),
         {u"Create package"_s, u"Package"_s, u"Package/Disapprove package"_s, u"Synchronize"_s,
          u"Synchronize/Sync production fields"_s, u"Export"_s,
          u"Export/Download production package"_s, u"Export/Download package distribution"_s}},
        {"approved with an active shop folder",
         shop,
         {u"Create package"_s, u"Package"_s, u"Package/Disapprove package"_s, u"Synchronize"_s,
          u"Synchronize/Sync production fields"_s, u"Export"_s,
          u"Export/Download production package"_s, u"Export/Export to webshop"_s,
          u"Export/Download package distribution"_s}},
        {"a manager not acting keeps the drawer's rules as written",
         approved(managerOwn),
         {u"Create package"_s, u"Export"_s, u"Export/Download package distribution"_s}},
        {"every group empty: nothing", nothing, {}},
    };
    // EXPECT rather than ASSERT lets the loop go on after a failing row, and the row's text tells
    // which one it was.
    for (const Row &row : rows)
        EXPECT_EQ(drawer(row.facts), row.lines) << row.what;
}

TEST(CampaignScreenRules, DrawerEntriesCarryTheirIcons)
{
    // An editing manager gets three top entries: Create package, Package and Upload. The size is
    // asserted first because the indexes below would otherwise read past the end of the vector.
    const std::vector<ZTCampaignDrawerItem> items = campaignDrawerItems(rootActing(), en());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].action, A::createPackage);
    // Create package is a direct action without children, while Package and Upload are groups
    // whose actions sit in their children.
    EXPECT_TRUE(items[0].children.empty());
    ASSERT_EQ(items[1].children.size(), 1u);
    EXPECT_EQ(items[1].children[0].action, A::publish);
    // The two groups must be told apart by their icons; which icons they are is left open here.
    EXPECT_NE(items[1].icon, items[2].icon);
    // The same facts with the Dutch texts: the language reaches the drawer through the text
    // argument alone, so the entry keeps its place and changes its caption.
    const auto nl = campaignDrawerItems(rootActing(), SharedText::of(ZTTextLanguage::nl));
    EXPECT_EQ(nl[0].caption, u"Maak pakket"_s);
}

// Asks the rule for one action at a time, so it can also cover actions and refusals that the
// drawer test does not reach, such as the variable and production lists.
TEST(CampaignScreenRules, ActionRulesByFacts)
{
    // A member of the manager group who is also a valid store user and does not act for a
    // customer. He still has manager and yearSelected from rootActing(), yet creating a package is
    // refused.
    ZTCampaignFacts invalidManager = rootActing();
    invalidManager.impersonating = false;
    invalidManager.managerGroup = true;
    invalidManager.validDnaUser = true;
    // The variable and the production list each hang on their own import name. canUploadList is
    // already true in rootActing(), so the rows with and without the name prove that this
    // permission alone is not enough.
    ZTCampaignFacts variable = rootActing();
    variable.importVariable = u"campaignVariable"_s;
    ZTCampaignFacts production = rootActing();
    production.importProduction = u"campaignProduction"_s;
    // Starts from default facts, so canUploadList stays false. The pair of rows shows that the
    // media permission does not open the list upload as well.
    ZTCampaignFacts uploader;
    uploader.uploader = true;
    uploader.canUploadMedia = true;
    // Approved first and then archived by switching the week off. Disapproving needs an active
    // week, but the distribution download must remain available, so the two rules may not share
    // one check on weekActive.
    ZTCampaignFacts archived = approved(rootActing());
    archived.weekActive = false;

    struct Row
    {
        const char *what;
        ZTCampaignFacts facts;
        A action;
        bool shown;
    } rows[] = {
        {"create for a manager", rootActing(), A::createPackage, true},
        {"no create for a manager with a store", invalidManager, A::createPackage, false},
        {"a variable list needs its import", rootActing(), A::uploadListVariable, false},
        {"a variable list with its import", variable, A::uploadListVariable, true},
        {"a production list needs its import", rootActing(), A::uploadListProduction, false},
        {"a production list with its import", production, A::uploadListProduction, true},
        {"an uploader uploads media", uploader, A::uploadMedia, true},
        {"an uploader uploads no list", uploader, A::uploadList, false},
        {"no unpublish once approved", approved(rootActing()), A::unpublish, false},
        {"no approve once approved", approved(rootActing()), A::approve, false},
        {"no disapprove of an archived week", archived, A::disapprove, false},
        {"the distribution even of an archived week", archived, A::exportManagerInfo, true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(R::shows(row.action, row.facts), row.shown) << row.what;
}

// The button row is the counterpart of acting for a customer: the same facts give an empty row
// while acting and four buttons when not.
TEST(CampaignScreenRules, ButtonRowServesTheManagerNotActing)
{
    ZTCampaignFacts f = rootActing();
    f.impersonating = false;
    EXPECT_TRUE(campaignRowButtons(rootActing()).isEmpty());
    // The order is part of the expectation. Publish has to come last, as the check on the busy
    // state below picks it with last().
    EXPECT_EQ(campaignRowButtons(f), (QList<ZTCampaignRowButton>{{A::createPackage, false},
                                                                 {A::uploadList, false},
                                                                 {A::uploadMedia, false},
                                                                 {A::publish, false}}));
    // Being busy disables the publish button but leaves it in the row, so the buttons do not jump
    // while work is going on.
    f.busy = true;
    EXPECT_TRUE(campaignRowButtons(f).last().disabled);
    // The copy is taken from f after busy was set, so busy has to be cleared again for the
    // expected enabled button. Once published, Approve takes the last place that Publish had.
    ZTCampaignFacts p = published(f);
    p.busy = false;
    EXPECT_EQ(campaignRowButtons(p).last(), (ZTCampaignRowButton{A::approve, false}));
}

TEST(CampaignScreenRules, ToolbarAndListRules)
{
    // A store's user in a published week with an open order, folder 31. The later expectations
    // change one fact of this base at a time.
    ZTCampaignFacts storeUser;
    storeUser.storeUser = true;
    storeUser.validDnaUser = true;
    storeUser.campaignGroup = true;
    storeUser.published = true;
    storeUser.weekId = 20;
    storeUser.orderFolderId = 31;
    // Copied before viewOrderedDefinition is set on storeUser further down, so this variant does
    // not carry that definition.
    ZTCampaignFacts closedOrder = storeUser;
    closedOrder.orderFolderClosed = true;
    ZTCampaignFacts managerWithStore = rootActing();
    managerWithStore.impersonating = false;
    managerWithStore.validDnaUser = true;

    EXPECT_TRUE(R::orderListWidgetsForUser(storeUser));
    EXPECT_FALSE(R::copyToOtherOrderButton(storeUser));  // so the copy buttons show
    EXPECT_TRUE(R::copyToOtherOrderButton(closedOrder)); // and leave once the order is closed
    // Approving belongs to the open order and disapproving to the closed one; orderFolderClosed is
    // the one fact that differs between the two arguments.
    EXPECT_TRUE(R::userOrderApproveButton(storeUser));
    EXPECT_TRUE(R::userOrderDisapproveButton(closedOrder));

    // A manager who is also a valid store user and does not act for a customer.
    EXPECT_FALSE(R::itemInfoIconForManager(managerWithStore));
    // Being a manager is not enough here: with a store attached and without acting, editing is
    // refused, while the acting manager on the next line may edit.
    EXPECT_FALSE(R::editForManager(managerWithStore));
    EXPECT_TRUE(R::editForManager(rootActing()));

    // The button and the drop-down both wait for the definition of the ordered field. The same
    // user gets them as soon as viewOrderedDefinition is set, with no other change.
    EXPECT_FALSE(R::viewOrderedItemsButton(storeUser));
    EXPECT_FALSE(R::orderedItemsDropdown(storeUser));
    storeUser.viewOrderedDefinition = true;
    EXPECT_TRUE(R::viewOrderedItemsButton(storeUser));
    EXPECT_TRUE(R::orderedItemsDropdown(storeUser));
    // The drop-down filters a store's saved order only: not the week a manager looks at.
    EXPECT_TRUE(R::viewOrderedItemsButton(published(rootActing())));
    EXPECT_FALSE(R::orderedItemsDropdown(published(rootActing())));

    // Filters are judged on default facts, without any role or week. A filter needs its definition
    // and its values together: filter 1 starts with just the definition and filter 2 with just the
    // values, so both are hidden. The second argument counts from 1.
    ZTCampaignFacts filters;
    filters.distributionDefinition1 = true; // defined, but no values yet
    filters.distributionValues2 = true;     // values, but no definition
    EXPECT_FALSE(R::distributionFilterWidget(filters, 1));
    EXPECT_FALSE(R::distributionFilterWidget(filters, 2));
    // Completes filter 1, which now has both halves and shows. Filter 2 still lacks its
    // definition.
    filters.distributionValues1 = true;
    EXPECT_TRUE(R::distributionFilterWidget(filters, 1));
}

// An action that is an upload or sync button gives a caption, an icon and a flag; another action,
// such as approve, gives no face at all. The caller therefore has to test the optional before
// drawing.
TEST(CampaignScreenRules, UploadFaces)
{
    using A = ZTCampaignAction;
    const SharedText &nl = SharedText::of(ZTTextLanguage::nl);
    const struct
    {
        A action;
        // A reference member, so the text set has to outlive the row. Both en() and nl refer to
        // sets that SharedText::of hands out by reference.
        const SharedText &texts;
        // In the five faces listed the plus icon goes with false and the notOk icon with true. The
        // production list and the sync of production fields are the two of the second kind.
        std::optional<ZTCampaignUploadFace> face;
    } cases[] = {
        {A::uploadList, en(), ZTCampaignUploadFace{u"Upload list"_s, ZTControlIcons::plus, false}},
        {A::uploadListVariable, nl,
         ZTCampaignUploadFace{u"Upload variable lijst"_s, ZTControlIcons::plus, false}},
        {A::uploadMedia, nl, ZTCampaignUploadFace{u"Upload media"_s, ZTControlIcons::plus, false}},
        {A::uploadListProduction, nl,
         ZTCampaignUploadFace{u"Upload productie lijst"_s, ZTControlIcons::notOk, true}},
        {A::syncProductionFields, en(),
         ZTCampaignUploadFace{u"Sync production fields"_s, ZTControlIcons::notOk, true}},
        {A::approve, en(), std::nullopt},
    };
    // The action is printed as its number, because these rows have no text of their own to name
    // the case.
    for (const auto &c : cases)
        EXPECT_EQ(campaignUploadFace(c.action, c.texts), c.face) << int(c.action);
}

// Checks two answers drawn from the same facts: the kind of package shown as text, and which parts
// of the metadata form are open.
TEST(CampaignScreenRules, PackageKindAndMetadataForm)
{
    // The acting manager looks at a store's order in a published week. The order folder turns the
    // kind from general into store specific, and the form becomes read-only.
    ZTCampaignFacts storeOrder = published(rootActing());
    storeOrder.orderFolderId = 31;
    // Has the same order folder 31 as the case above, but looks at it as the store itself. He gets
    // no kind, so the order id alone does not decide the text.
    ZTCampaignFacts storeUser;
    storeUser.storeUser = true;
    storeUser.orderFolderId = 31;
    const struct
    {
        const char *name;
        ZTCampaignFacts facts;
        QString kind;
        bool editable;
    } cases[] = {
        {"a manager over the week", rootActing(), u"Algemeen pakket"_s, true},
        {"a store order shown", storeOrder, u"Filiaal specifiek"_s, false},
        {"a store user gets no kind", storeUser, QString(), false},
    };
    // The fields left out of a form that cannot be edited, in the order the form context returns
    // them. An editable form leaves out none, so this list and the editable flag have to change
    // together.
    const QStringList fixedFields{u"name"_s, u"active"_s, u"sortKey"_s, u"fileType"_s,
                                  u"campaignItemFileLink"_s};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(campaignPackageKind(c.facts), c.kind);
        const ZTPenrovaMetadataFormContext form = campaignMetadataFormContext(c.facts);
        EXPECT_EQ(form.editable, c.editable);
        // One check over three flags: the context, the user groups and the users must stay hidden
        // in every row, editable or not.
        EXPECT_FALSE(form.showContext || form.showUserGroups || form.showUsers);
        EXPECT_EQ(form.excludedFields, c.editable ? QStringList() : fixedFields);
    }
}

// Editing and duplicating are filtered per item type. For the acting manager a pdf can be edited
// but not duplicated, while layout and blocks allow both.
TEST(CampaignScreenRules, EditAndDuplicateFilters)
{
    // The manager with a store who does not act may still edit a layout, but not a pdf or an item
    // without a type, and he may duplicate none of the three.
    ZTCampaignFacts managerWithStore = rootActing();
    managerWithStore.impersonating = false;
    managerWithStore.validDnaUser = true;
    // The last name has no initial value and so is an empty optional: an item without a type,
    // which is a case of its own beside the three known types.
    const std::optional<QString> layout = u"penrova"_s, blocks = u"blocks"_s, pdf = u"pdf"_s, none;
    struct Row
    {
        ZTCampaignFacts facts;
        std::optional<QString> type;
        bool edit;
        bool duplicate;
    } rows[] = {
        {rootActing(), pdf, true, false},      {rootActing(), layout, true, true},
        {rootActing(), blocks, true, true},    {managerWithStore, layout, true, false},
        {managerWithStore, pdf, false, false}, {managerWithStore, none, false, false},
    };
    for (const Row &row : rows) {
        // An item without a type prints as "-", so a failing row can still be recognised.
        EXPECT_EQ(R::itemEditFilter(row.facts, row.type), row.edit)
            << row.type.value_or(u"-"_s).toStdString();
        EXPECT_EQ(R::itemDuplicateFilter(row.facts, row.type), row.duplicate)
            << row.type.value_or(u"-"_s).toStdString();
    }
}

// Settles whether the list shows the order folder or the week. Id 0 stands for no folder.
TEST(CampaignScreenRules, FolderForTheList)
{
    // A week is selected, yet without an order the answer is 0 and not 20. A store's user must not
    // fall back to the week's own files.
    ZTCampaignFacts storeUser;
    storeUser.validDnaUser = true;
    storeUser.weekId = 20;
    // Acting for the stores prefers the order and falls back to the week: order 31 gives 31, order
    // 0 gives 20. The plain manager in the last row gets week 20 even with order 31 present.
    ZTCampaignFacts actingForStores = rootActing();
    actingForStores.impersonating = false;
    actingForStores.managerActingForStores = true;
    struct Row
    {
        const char *what;
        ZTCampaignFacts facts;
        qint64 order;
        qint64 listed;
    } rows[] = {
        {"a store's user without an order", storeUser, 0, 0},
        {"a store's user's order", storeUser, 31, 31},
        {"acting for the stores, no order: the week", actingForStores, 0, 20},
        {"acting for the stores: the order", actingForStores, 31, 31},
        {"a manager: the week", rootActing(), 31, 20},
    };
    // The row is copied because the order id is written into its facts; the table itself stays
    // unchanged.
    for (Row row : rows) {
        row.facts.orderFolderId = row.order;
        EXPECT_EQ(R::folderForList(row.facts), row.listed) << row.what;
    }
}

// Warnings come from several facts and are returned as one sorted list without doubles. Lists are
// compared whole, so a warning too many fails as well.
TEST(CampaignScreenRules, WarningsSortedOnceWithTheirTexts)
{
    // The base that gives no warning. It already has a closing date, which shows that a date by
    // itself says nothing: the closed line appears when filiaalOpen is false.
    ZTCampaignFacts store;
    store.campaignGroup = true;
    store.validDnaUser = true;
    store.yearSelected = true;
    store.weekId = 20;
    store.closedDate = u"2027-02-01"_s;
    ZTCampaignFacts closed = store;
    closed.filiaalOpen = false;
    // filiaalOpen is still false in this copy. The failed check replaces the closed line instead
    // of joining it, since a date would claim something that was not established.
    ZTCampaignFacts checkFailed = closed;
    checkFailed.filiaalCheckFailed = true;
    // Two facts change, and each gives its own line: week 0 the missing campaign, the missing DNA
    // the read-only notice.
    ZTCampaignFacts noDna = store;
    noDna.validDnaUser = false;
    noDna.weekId = 0;
    // The same facts while busy: the DNA notice is held back, and the missing campaign is still
    // reported.
    ZTCampaignFacts busyNoDna = noDna;
    busyNoDna.busy = true;
    ZTCampaignFacts managerStatus = rootActing();
    managerStatus.managerGroup = true;
    // Adjacent literals join into one text, so the prefix of the first and the suffix of the last
    // cover all three. The text has the lines b, a, an empty one and a again; split, rid of the
    // empty line, sorted and made unique, that leaves a and b.
    managerStatus.metadataStatus = u"No metadata-definition 'b' defined.\n"
                                   "No metadata-definition 'a' defined.\n\n"
                                   "No metadata-definition 'a' defined.\n"_s;
    // Copied from managerStatus for its group, then the status text is cleared so that no metadata
    // lines mix with the two about the roles. Being in both groups gives one line for each.
    ZTCampaignFacts invalid = managerStatus;
    invalid.impersonating = false;
    invalid.validDnaUser = true;
    invalid.metadataStatus.clear();
    invalid.uploaderGroup = true;

    struct Row
    {
        const char *what;
        ZTCampaignFacts facts;
        QStringList lines;
    } rows[] = {
        {"none", store, {}},
        {"the store closed", closed, {u"Shop is closed from 2027-02-01 (YYYY-MM-DD)."_s}},
        {"the check failed names no date",
         checkFailed,
         {u"Could not check whether this shop is open."_s}},
        {"two lines by code unit",
         noDna,
         {u"No active campaign available at the moment. Please come back later."_s,
          u"This user profile has no (active) shop DNA attached. Functionality is limited to "
          "`read-only`."_s}},
        {"busy: only the no-campaign line",
         busyNoDna,
         {u"No active campaign available at the moment. Please come back later."_s}},
        {"a double shows once",
         managerStatus,
         {u"No metadata-definition 'a' defined."_s, u"No metadata-definition 'b' defined."_s}},
        {"a manager and uploader with a store",
         invalid,
         {u"A campaign manager should not have shop DNA attached."_s,
          u"A campaign uploader should not have shop DNA attached."_s}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(campaignWarnings(row.facts, en()), row.lines) << row.what;
    // The failed check again with the other language, to show that the warning is taken from the
    // text set passed in.
    EXPECT_EQ(campaignWarnings(checkFailed, SharedText::of(ZTTextLanguage::nl)),
              QStringList{u"Kon niet controleren of deze winkel open is."_s});
}

TEST(CampaignScreenRules, RowTintAndCaption)
{
    // With the first flag off there is no tint even though the second is on. With it on, the
    // second flag chooses between the two values below.
    EXPECT_EQ(campaignRowTint(false, true), std::nullopt);
    EXPECT_EQ(campaignRowTint(true, true), std::optional<quint32>(0x0D198754u));
    EXPECT_EQ(campaignRowTint(true, false), std::optional<quint32>(0x0DDC3545u));
    // The flag chooses between the plural caption, with true, and the singular one, with false.
    EXPECT_EQ(campaignCaption(true, en()), u"Packages"_s);
    EXPECT_EQ(campaignCaption(false, SharedText::of(ZTTextLanguage::nl)), u"Pakket"_s);
}

// Covers the opened list and the closed face of the filter drop-down, which treat the value's
// spelling differently.
TEST(CampaignScreenRules, FilterOptionsAndFace)
{
    const QList<ZTCampaignFilterOption> options =
        campaignFilterOptions({u"blue"_s, u"Red"_s}, u"blue"_s, en());
    // The entry that clears the filter comes first, with an empty value. The values follow by code
    // unit, so "Red" precedes "blue" because capitals sort before small letters, and they keep
    // their own spelling.
    EXPECT_EQ(options, (QList<ZTCampaignFilterOption>{{QString(), u"everything"_s, false},
                                                      {u"Red"_s, u"Red"_s, false},
                                                      {u"blue"_s, u"blue"_s, true}}));
    // The face capitalises the chosen value, "blue" becoming "Blue", and its flag tells that a
    // filter is on. Without a choice the clearing caption is shown unchanged and the flag is off.
    EXPECT_EQ(campaignFilterFace(u"blue"_s, en()), (ZTCampaignFilterFace{u"Blue"_s, true}));
    EXPECT_EQ(campaignFilterFace(QString(), en()), (ZTCampaignFilterFace{u"everything"_s, false}));
    // Even without values the list has its clearing entry, so first() is valid, and with nothing
    // chosen that entry is the selected one.
    EXPECT_TRUE(campaignFilterOptions({}, QString(), en()).first().selected);
}

TEST(CampaignScreenRules, ExcludedFieldNames)
{
    // Starts from an empty definition and fills in the four properties this test varies. Passing
    // {} as the sort key means the definition has none.
    const auto definition = [](const QString &name, const QString &inputType, bool active,
                               std::optional<QString> sortKey) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.name = name;
        d.inputType = inputType;
        d.active = active;
        d.sortKey = std::move(sortKey);
        // Handed out as a shared pointer to const, so the function under test can hold the
        // definitions but not change them.
        return std::make_shared<const CorvaneMetadataDefinition>(std::move(d));
    };
    // The four definitions carry two names: the amount with sort key b, the checkbox with sort key
    // a, then a FileLink and an inactive definition that repeat those names.
    const QStringList names = campaignExcludedFieldNames(
        {u"thumbnail"_s}, {definition(u"campaignItemOrderAmount"_s, u"Integer"_s, true, u"b"_s),
                           definition(u"campaignItemOrder"_s, u"CheckBox"_s, true, u"a"_s),
                           definition(u"campaignItemOrder"_s, u"FileLink"_s, true, {}),
                           definition(u"campaignItemOrderAmount"_s, u"Integer"_s, false, {})});
    // "name" leads, the names passed in follow, and then the order fields by sort key, a before b,
    // against the order they were given in. The repeated names appear once.
    EXPECT_EQ(names, (QStringList{u"name"_s, u"thumbnail"_s, u"campaignItemOrder"_s,
                                  u"campaignItemOrderAmount"_s}));
}

} // namespace
} // namespace zt
