/*
 * Checks the user picker and the import definition picker on the demo server's records, and the
 * boolean operation selector by itself. The fixture signs in, builds the import definitions store,
 * caches the users and opens a window on the scope the two pickers read from. Each choice is made
 * through the entry's own onSelect, and what the owner's callback was told is collected in a list,
 * so the tests check order and repetition as well as values. The expected ids are those of the
 * demo records and have to change with them.
 */
#include "../../../core/file_system/tests/file_system_world.h"

#include "core/lists/zt_picker_choices.h"
#include "core/stores/import_definitions_store.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/pickers/zt_boolean_operation_selector.h"
#include "widgets/pickers/zt_import_definition_picker.h"
#include "widgets/pickers/zt_user_picker.h"
#include "zt_scope_window.h"

namespace zt {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kAnna = 702;
constexpr qint64 kBas = 703;
constexpr qint64 kBram = 704;  // inactive
constexpr qint64 kCarla = 707; // campaign user
constexpr qint64 kMark = 708;  // campaign manager
constexpr qint64 kTeun = 3822; // tester

// The users list's demo (1800-1821, 1807 inactive), after the others in the store's order.
QList<qint64> usersListDemo(bool withInactive)
{
    QList<qint64> ids;
    for (qint64 id = 1800; id <= 1821; ++id) {
        // With the inactive user the range gives 22 ids, without it 21.
        if (withInactive || id != 1807)
            ids.append(id);
    }
    return ids;
}
constexpr qint64 kDaan = 2500; // campaign users
constexpr qint64 kEva = 2501;

// What a click on the entry of that value does.
bool pickEntry(ZTDropdown &dropdown, qint64 value)
{
    // Finds the entry by its number. False means that no entry has it, so callers assert on the
    // result, or a missing entry would look like a choice that reported nothing.
    for (const ZTDropdownOption &option : dropdown.options().options) {
        if (option.value.toLongLong() == value) {
            option.onSelect(option.value);
            return true;
        }
    }
    return false;
}

// anna of Porvelt signed in on the demo server, the pickers below the world's scope.
class DemoPickersTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        provideWorld(m_root);
        m_imports = std::make_unique<ImportDefinitionsStore>(*m_client, m_bus, *m_model);
        m_bus.fire(UserInfoModelEvent{}); // the new store takes the signed-in customer
        drainMicrotasks();
        // The customer's users cached, as the administration that shows the picker has them:
        // the loaded settings tell the owner a chosen user only when it is cached.
        runTask(m_users->fetch());
        // Makes sure that the inactive user is cached too, as the first test depends on hearing of
        // him.
        ASSERT_NE(m_users->findById(kBram), nullptr);
        m_root.provideExternal<ImportDefinitionsStore>(m_imports.get());
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
    }
    void TearDown() override
    {
        // The pickers in the window read the store, so they go first and their queued work ends
        // before the store does.
        m_window.reset();
        drainMicrotasks();
        m_imports.reset();
        FileSystemWorldTest::TearDown();
    }

    ZTUserPicker &userPicker(qint64 selected)
    {
        // The callback writes to the fixture's list and the window owns the picker. A selected id
        // of 0 means that no user is chosen.
        auto *picker = new ZTUserPicker(
            componentContextOf(m_root),
            {.onUserSelect = [this](qint64 id) { told.append(id); }, .selectedUserId = selected},
            m_window.get());
        m_window->show();
        return *picker;
    }

    ZTProvider m_root;
    std::unique_ptr<ImportDefinitionsStore> m_imports;
    std::unique_ptr<testing::ScopeWindow> m_window;
    // Each id the owner was told, in order; 0 stands for a choice that was taken away.
    QList<qint64> told;
};

TEST_F(DemoPickersTest, TheUserPickerTellsTheLoadedChoiceAChangeAndTheClearedInactiveChoice)
{
    ZTUserPicker &picker = userPicker(kBram);
    EXPECT_EQ(picker.settingsName(), u"zt-user-picker-settings-Porvelt");
    // Bram is inactive and hidden: only the spinner, and the owner hears of him once the
    // settings are read.
    ASSERT_TRUE(waitUntil([&] { return told == QList<qint64>{kBram}; }));
    EXPECT_NE(picker.spinner(), nullptr);
    EXPECT_EQ(picker.dropdown(), nullptr);

    picker.setShowInactive(true);
    ASSERT_NE(picker.dropdown(), nullptr);
    EXPECT_EQ(picker.listedUserIds(),
              (QList<qint64>{kDaan, kEva, kAnna, kBas, kBram, kCarla, kMark, kTeun} +
               usersListDemo(true)))
        << "Porvelt's users only, in the store's order";
    picker.setShowInactive(false);
    // Bram was the chosen user and leaves the list when the inactive ones are hidden, so the owner
    // hears 0 after 704. With no choice left the drop-down shows, not the spinner.
    EXPECT_EQ(told, (QList<qint64>{kBram, 0})) << "hiding cleared the inactive choice";
    EXPECT_EQ(picker.selectedUserId(), 0);
    ASSERT_NE(picker.dropdown(), nullptr);
    EXPECT_EQ(
        picker.listedUserIds(),
        (QList<qint64>{kDaan, kEva, kAnna, kBas, kCarla, kMark, kTeun} + usersListDemo(false)));

    // Two picks of the same entry add one id only, which makes the list 704, 0, 703.
    ASSERT_TRUE(pickEntry(*picker.dropdown(), kBas));
    ASSERT_TRUE(pickEntry(*picker.dropdown(), kBas));
    EXPECT_EQ(told, (QList<qint64>{kBram, 0, kBas})) << "the same user again is not told";
    picker.setSelectedUserId(kAnna);
    drainMicrotasks();
    EXPECT_EQ(told.size(), 3) << "the owner's choice is not told back";
    EXPECT_EQ(picker.selectedUserId(), kAnna);
}

TEST_F(DemoPickersTest, TheUserPickerCreatedWithoutAUserTellsNothing)
{
    ZTUserPicker &picker = userPicker(0);
    ASSERT_TRUE(waitUntil([&] { return picker.dropdown() != nullptr; }));
    // Lets a late report arrive before the list is checked for being empty.
    drainMicrotasks();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(picker.spinner(), nullptr);
}

TEST_F(DemoPickersTest, TheImportDefinitionPickerIsInertUntilItsFetchEndsAndReportsChanges)
{
    struct Case
    {
        bool needsParentId;
        QList<qint64> listed; // "--" first; the inactive definition 3 never
    };
    // 2740 and 2741: the import definition editor's demo definitions, 1740 and 1741 the
    // administration lists' (admin.json, read first), which need a parent too.
    const Case cases[] = {{true, {0, 1740, 1741, 1, 2740, 2741}}, {false, {0, 2}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.needsParentId);
        // Declared before the picker, whose callback refers to it, and the picker is deleted
        // before it goes out of scope.
        QList<qint64> reported;
        auto *picker = new ZTImportDefinitionPicker(
            componentContextOf(m_root),
            {.onImportDefinitionSelect = [&reported](qint64 id) { reported.append(id); },
             .disabled = false,
             .needsParentId = c.needsParentId},
            m_window.get());
        // Nothing has run the event loop since the constructor, so the picker must count as
        // loading from the start.
        EXPECT_TRUE(picker->isLoading());
        EXPECT_FALSE(picker->dropdown()->isActive()) << "inert before the fetch, enabled or not";
        ASSERT_TRUE(waitUntil([&] { return !picker->isLoading(); }));
        EXPECT_TRUE(picker->dropdown()->isActive());
        QList<qint64> listed;
        for (const ZTPickerEntry &entry : picker->entries())
            listed.append(entry.id);
        EXPECT_EQ(listed, c.listed);

        ASSERT_TRUE(pickEntry(*picker->dropdown(), 0));
        EXPECT_TRUE(reported.isEmpty()) << "\"--\" first: 0 is the choice already";
        ASSERT_TRUE(pickEntry(*picker->dropdown(), c.listed[1]));
        ASSERT_TRUE(pickEntry(*picker->dropdown(), c.listed[1]));
        ASSERT_TRUE(pickEntry(*picker->dropdown(), 0));
        // The four picks are 0, 1740, 1740 and 0 in the first case. The first and third repeat the
        // present choice and are dropped, which leaves {1740, 0}; the second case gives {2, 0} in
        // the same way.
        EXPECT_EQ(reported, (QList<qint64>{c.listed[1], 0}));

        // Disabling after the load shows that the owner's flag counts by itself, and not only the
        // end of the fetch.
        picker->setDisabled(true);
        EXPECT_FALSE(picker->dropdown()->isActive());
        delete picker;
    }
}

TEST(BooleanOperationSelector, OffersTheGivenOperationsAndReportsEveryChoice)
{
    QList<BooleanOperation> chosen;
    // Built without a scope or a parent: all it needs comes in this one argument.
    ZTBooleanOperationSelector selector(
        {.operation = BooleanOperation::any,
         .operations = {BooleanOperation::all, BooleanOperation::not_, BooleanOperation::any},
         .onChanged = [&chosen](BooleanOperation operation) { chosen.append(operation); }});
    const QList<ZTDropdownOption> &options = selector.dropdown()->options().options;
    ASSERT_EQ(options.size(), 3);
    // The enumerator needs its underscore because "not" is a reserved word in C++; the label
    // leaves it out.
    EXPECT_EQ(options[1].label(), u"not");
    EXPECT_EQ(options[2].label(), u"any");
    EXPECT_FALSE(options[0].disabled);
    EXPECT_TRUE(options[2].disabled) << "the current one is greyed";
    EXPECT_TRUE(selector.dropdown()->isActive());
    auto *face = dynamic_cast<ZTText *>(selector.dropdown()->face());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(), u"any");
    // As plain text the label shows its characters as they are and does not read them as markup.
    EXPECT_EQ(face->label()->textFormat(), Qt::PlainText);

    // Calling onSelect directly passes by the disabled flag, which only greys the entry. The
    // selector itself does not filter repeats, unlike the two pickers above.
    options[2].onSelect(options[2].value);
    options[0].onSelect(options[0].value);
    EXPECT_EQ(chosen, (QList<BooleanOperation>{BooleanOperation::any, BooleanOperation::all}))
        << "the current operation again is reported too";
}

} // namespace
} // namespace zt
