/*
 * Checks the rules behind two drop-down pickers, one for users and one for import definitions,
 * without any widgets. The user choice keeps a selected id and a show-inactive flag. Its calls
 * return the id the owner should be told, or nothing when there is nothing to tell, so the tests
 * compare those return values together with the state left behind. The definition rules keep no
 * state: they turn a list of records into picker entries.
 */
#include "core/lists/zt_picker_choices.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

RecordPtr<CorvaneUser> pickerUser(qint64 id, qint64 customerId, bool active)
{
    CorvaneUser user = CorvaneUser::empty();
    user.id = id;
    user.customerId = customerId;
    user.name = QStringLiteral("user %1").arg(id);
    user.active = active;
    return std::make_shared<const CorvaneUser>(user);
}

QList<qint64> entryIds(const QList<ZTPickerEntry> &entries)
{
    QList<qint64> ids;
    for (const ZTPickerEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

// Users 1 (active) and 2 (inactive) of customer 7, user 3 of customer 8, in this store order
// with user 2 first.
const QList<RecordPtr<CorvaneUser>> kUsers{pickerUser(2, 7, false), pickerUser(1, 7, true),
                                           pickerUser(3, 8, true)};

TEST(UserPickerChoice, ListsTheUsersOfTheCustomerWorkedForInTheStoresOrder)
{
    ZTUserPickerChoice choice;
    // With no customer to work for, the list is empty rather than holding the users of all
    // customers.
    EXPECT_EQ(entryIds(choice.listed(kUsers, 7)), QList<qint64>{1});
    EXPECT_EQ(entryIds(choice.listed(kUsers, std::nullopt)), QList<qint64>{});
    // The second argument is the stored record of the chosen user, null when nobody is chosen or
    // the store does not hold the record.
    choice.setShowInactive(true, nullptr);
    const QList<ZTPickerEntry> all = choice.listed(kUsers, 7);
    EXPECT_EQ(entryIds(all), (QList<qint64>{2, 1}));
    EXPECT_FALSE(all.first().active);
    EXPECT_EQ(entryIds(choice.listed(kUsers, 8)), QList<qint64>{3});
}

TEST(UserPickerChoice, ShowsTheChoiceOnlyWhileTheChosenUserIsListed)
{
    // The list is always made for customer 7, so user 3 is missing from it even with inactive
    // users shown. An id of 0 counts as no choice and can be shown with whatever is listed.
    const struct
    {
        qint64 selected;
        bool showInactive;
        bool shows;
    } cases[] = {
        {0, false, true},                     // no user: the drop-down without a chosen entry
        {1, false, true},                     // listed
        {2, false, false},                    // inactive and hidden
        {2, true, true},    {3, true, false}, // of another customer
        {99, false, false},                   // not cached yet
    };
    for (const auto &c : cases) {
        ZTUserPickerChoice choice(c.selected);
        choice.setShowInactive(c.showInactive, nullptr);
        EXPECT_EQ(choice.showsChoice(choice.listed(kUsers, 7)), c.shows) << c.selected;
    }
}

TEST(UserPickerChoice, ReportsAChoiceOnceAndZeroWhenHidingClearsAnInactiveChoice)
{
    ZTUserPickerChoice choice(1);
    // An id is returned only when it is positive and differs from the current choice. Choosing 1
    // again, 0 or -4 gives nothing to report.
    EXPECT_EQ(choice.choose(1), std::nullopt) << "the chosen one";
    EXPECT_EQ(choice.choose(0), std::nullopt) << "no record id";
    EXPECT_EQ(choice.choose(-4), std::nullopt);
    choice.setShowInactive(true, nullptr);
    EXPECT_EQ(choice.choose(2), std::optional<qint64>(2));
    EXPECT_EQ(choice.selectedId(), 2);

    // Hiding inactive users while inactive user 2 is chosen drops the choice, and the returned 0
    // tells the owner about it. Repeating the call with nothing chosen reports nothing.
    EXPECT_EQ(choice.setShowInactive(false, kUsers[0].get()), std::optional<qint64>(0));
    EXPECT_EQ(choice.selectedId(), 0);
    EXPECT_EQ(choice.setShowInactive(false, nullptr), std::nullopt) << "nothing chosen";

    // An active choice, or one the store does not hold, stays.
    ZTUserPickerChoice active(1);
    EXPECT_EQ(active.setShowInactive(false, kUsers[1].get()), std::nullopt);
    EXPECT_EQ(active.selectedId(), 1);
    ZTUserPickerChoice uncached(2);
    // User 2 is inactive in the list above, but the decision rests on the record passed in. With
    // null its state is unknown, so the choice is kept.
    EXPECT_EQ(uncached.setShowInactive(false, nullptr), std::nullopt);
    EXPECT_EQ(uncached.selectedId(), 2);

    // The owner's choice is not reported.
    active.setOwnerChoice(3);
    EXPECT_EQ(active.selectedId(), 3);
}

TEST(UserPickerChoice, TheLoadedSettingsSetTheBoxAndTellTheCachedChoice)
{
    const struct
    {
        const char *stored;
        bool cached;
        bool showInactive;
        std::optional<qint64> told;
    } cases[] = {
        {R"({"showInactive": true})", true, true, 1},
        {R"({"showInactive": "yes"})", true, false, 1}, // not a boolean: kept
        {"{}", false, false, std::nullopt},             // not cached: not told
    };
    for (const auto &c : cases) {
        ZTUserPickerChoice choice(1);
        const JsonObjectV2 stored = JsonObjectV2::fromJsonString(QString::fromUtf8(c.stored));
        // When the chosen user is cached, loading returns the chosen id even if the settings
        // changed nothing, as with the text "yes", which leaves the flag off.
        EXPECT_EQ(choice.settingsLoaded(stored, c.cached), c.told) << c.stored;
        EXPECT_EQ(choice.showInactive(), c.showInactive) << c.stored;
    }
}

RecordPtr<CorvaneImportDefinition> definition(qint64 id, bool active,
                                              std::optional<bool> needsParentId)
{
    CorvaneImportDefinition d = CorvaneImportDefinition::empty();
    // Removing the field first makes a missing flag truly missing, whatever the empty record
    // starts with; std::nullopt then stands for that case.
    d.removeField(QStringLiteral("needsparentid"));
    d.id = id;
    d.name = QStringLiteral("definition %1").arg(id);
    d.active = active;
    if (needsParentId)
        d.setField(QStringLiteral("needsparentid"), *needsParentId);
    return std::make_shared<const CorvaneImportDefinition>(d);
}

TEST(ImportDefinitionRules, ListsTheEmptyChoiceThenTheActiveDefinitionsOfTheAskedKind)
{
    // The ids descend so that the expected 5, 3 shows the given order being kept, not an order by
    // id.
    const QList<RecordPtr<CorvaneImportDefinition>> definitions{
        definition(5, true, std::nullopt), // no flag: needs a parent
        definition(4, true, false),        //
        definition(3, true, true),         //
        definition(2, false, true),        // inactive: never
        definition(1, false, false),
    };
    const QList<ZTPickerEntry> withParent = ZTImportDefinitionRules::entriesOf(definitions, true);
    EXPECT_EQ(entryIds(withParent), (QList<qint64>{0, 5, 3}));
    EXPECT_EQ(withParent.first().name, u"--");
    EXPECT_EQ(entryIds(ZTImportDefinitionRules::entriesOf(definitions, false)),
              (QList<qint64>{0, 4}));
    // The empty choice is there even without definitions, so the user can always pick nothing.
    EXPECT_EQ(entryIds(ZTImportDefinitionRules::entriesOf({}, true)), QList<qint64>{0});
}

} // namespace
} // namespace zt
