/*
 * Checks the fields that show the ids held by a folder as lines of names looked up in the stores.
 * The fields work on the folder record itself: they fill in a list that is absent, and they show
 * ids set from outside after a refresh. Until there is a name to show, a field has the single line
 * "--".
 */
#include "picker_stores_test.h"

#include "widgets/pickers/zt_record_id_fields.h"

namespace zt {
namespace record_id_field_test {

using RecordIdFieldTest = PickerStoresTest;

TEST_F(RecordIdFieldTest, UsersShowDashesFirstThenTheActiveUsersOnceFetched)
{
    // Bas twice, the inactive Bram, and an id nobody holds.
    m_folder.userIds = QList<qint64>{703, 703, 704, 999999};
    auto *field = new ZTUsersField(context(), {.record = m_folder}, m_host.get());
    // The names are not there yet when the field is built, so the dashes stand in until the fetch
    // is done.
    EXPECT_EQ(field->lines(), QStringList{u"--"_qs});
    EXPECT_EQ(field->moreButton(), nullptr) << "no change callback";
    // Four ids end as one line: the repeated 703 is shown once, and 704 and 999999 are left out.
    ASSERT_TRUE(waitUntil(
        [&] { return field->lines() == QStringList{ZTIdListField::lineOf(u"Bas Uploader"_qs)}; }));
    // A line is a bullet, an en space and the text.
    EXPECT_EQ(ZTIdListField::lineOf(u"x"_qs), u"\u2022\u2002x"_qs);
}

// The button rules differ: the groups field has one when it is editable and has a change callback,
// while the definitions field needs only to be editable.
TEST_F(RecordIdFieldTest, GroupsAndDefinitionsShowTheirLinesAndTheButtonByTheirRules)
{
    const auto definitions = m_definitions->find();
    ASSERT_GE(definitions.size(), 1);
    const auto groups = m_groups->find();
    ASSERT_GE(groups.size(), 2);
    struct Row
    {
        const char *name;
        bool definitionsField;
        bool editable;
        bool withCallback;
        bool button;
    };
    for (const Row &row : {Row{"groups, editable with callback", false, true, true, true},
                           Row{"groups without callback", false, true, false, false},
                           Row{"groups not editable", false, false, true, false},
                           Row{"definitions, editable without callback", true, true, false, true},
                           Row{"definitions not editable", true, false, true, false}}) {
        SCOPED_TRACE(row.name);
        // Declared before the field, which keeps working on this record, so the folder is
        // destroyed after it.
        CorvaneFolder folder = CorvaneFolder::empty();
        ZTIdListFieldParams params{.record = folder, .editable = row.editable};
        // The callback does nothing; that it is set at all is what decides about the button.
        if (row.withCallback)
            params.onChanged = [](IDatabaseObject &) {};
        params.label = fixedText(u"Order fields"_qs);
        std::unique_ptr<ZTIdListField> field;
        if (row.definitionsField)
            field = std::make_unique<ZTMetadataDefinitionsField>(context(), params, m_host.get());
        else
            field = std::make_unique<ZTUserGroupsField>(context(), params, m_host.get());
        EXPECT_EQ(field->moreButton() != nullptr, row.button);
        // An absent list became an empty one.
        EXPECT_EQ(field->lines(), QStringList{u"--"_qs});
        if (row.definitionsField) {
            EXPECT_TRUE(folder.metadataDefinitionIds.has_value());
            folder.metadataDefinitionIds = QList<qint64>{*definitions[0]->id};
            // The ids were set on the record behind the field's back, so it has to be told to read
            // them again.
            field->refresh();
            EXPECT_EQ(field->lines(), QStringList{ZTIdListField::lineOf(definitions[0]->name)});
        } else {
            EXPECT_TRUE(folder.userGroupIds.has_value());
            // Given in reverse on purpose, so lines in id-list order would fail the check below.
            folder.userGroupIds = QList<qint64>{*groups[1]->id, *groups[0]->id};
            field->refresh();
            // In the store's order.
            EXPECT_EQ(field->lines(), (QStringList{ZTIdListField::lineOf(groups[0]->name),
                                                   ZTIdListField::lineOf(groups[1]->name)}));
        }
    }
}

} // namespace record_id_field_test
} // namespace zt
