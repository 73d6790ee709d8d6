/*
 * Checks, with tables of cases, how the editor for a record is chosen. First a rule text is
 * resolved to a component tag against a folder path; then a file's type and two counts, or a
 * folder, give a launch kind with its tag and flags; last, the answer to a question turns one
 * choice into another or into none. The functions get plain values, so the tests need no client or
 * fixture and no order among themselves.
 */
#include "core/file_system/zt_editor_choice.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// A rule is a comma-separated list of plain tags and folder:tag entries, and a later entry that
// applies replaces the earlier result. Folder names match without regard to case ("Stores" against
// "stores"). The number in brackets is compared with the length of the whole path, not the
// folder's place in it: [=3] holds for Root/stores/Noord although stores is second.
TEST(FolderDependentComponent, TheLastPlainOrMatchingEntryWins)
{
    struct Case
    {
        const char *rule;
        QStringList stack;
        // A folder that counts as a match besides those in stack; "Shop" applies through it
        // although the path has no shop.
        std::optional<QString> current;
        const char *tag;
    };
    const QStringList three = {u"Root"_qs, u"stores"_qs, u"Noord"_qs};
    const QStringList one = {u"stores"_qs};
    const Case cases[] = {
        {"zt-a", three, std::nullopt, "zt-a"},
        {"zt-a,Stores[>1]:zt-b", three, std::nullopt, "zt-b"},
        {"zt-a,Stores[>1]:zt-b", one, std::nullopt, "zt-a"},
        {"zt-a,Stores[<2]:zt-b", one, std::nullopt, "zt-b"},
        {"zt-a,Stores[<2]:zt-b", three, std::nullopt, "zt-a"},
        {"zt-a,Stores[=3]:zt-b", three, std::nullopt, "zt-b"},
        {"zt-a,Stores[=2]:zt-b", three, std::nullopt, "zt-a"},
        {"zt-a,Stores[>x]:zt-b", three, std::nullopt, "zt-a"},  // no number
        {"zt-a,Stores[~1]:zt-b", three, std::nullopt, "zt-a"},  // no operator
        {"zt-a,Stores[>1:zt-b", three, std::nullopt, "zt-b"},   // "]" missing
        {"zt-a,Stores:zt-b:more", three, std::nullopt, "zt-b"}, // after the second ":"
        {"Stores:zt-b,zt-c", three, std::nullopt, "zt-c"},
        {"zt-c,Stores:zt-b,Shop:zt-d", three, std::nullopt, "zt-b"},
        {"zt-a,Shop:zt-d", three, u"shop"_qs, "zt-d"}, // the current folder, not on the path
        {"zt-a,Shop:zt-d", three, std::nullopt, "zt-a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(folderDependentComponent(QString::fromLatin1(c.rule), c.stack, c.current),
                  QString::fromLatin1(c.tag));
    }
}

// The id is the same for each row, so differing results come from the type and the two counts.
CorvaneFile editedFile(std::optional<QString> type)
{
    CorvaneFile file;
    file.id = 501;
    file.fileType = std::move(type);
    return file;
}

TEST(EditorChoice, OneFileOpensTheEditorOfItsTypeSeveralTheBatchEditor)
{
    struct Case
    {
        const char *what;
        std::optional<QString> type;
        qsizetype selected;
        // With one file in a slideout, more than one listed file makes requestEditNext true:
        // "blocks" with 2 listed gives true, "email" with 1 gives false. An application keeps it
        // false even with 5 listed.
        qsizetype listed;
        // Rows that leave out trailing members compare against the defaults of ZTEditorChoice.
        ZTEditorChoice choice;
    };
    const QString standard = ZTComponentTags::fileRecordEditorSlideout;
    const Case cases[] = {
        {"imposition: its own application, no question",
         u"imposition"_qs,
         1,
         5,
         {ZTEditorLaunch::application, u"zt-file-record-editor-imposition-app"_qs, false, false,
          u"imposition"_qs}},
        {"penrova: its slideout full width",
         u"penrova"_qs,
         1,
         2,
         {ZTEditorLaunch::slideout, u"zt-file-record-editor-penrova-slideout"_qs, true, true}},
        {"email: its slideout",
         u"email"_qs,
         1,
         1,
         {ZTEditorLaunch::slideout, u"zt-file-record-editor-email-slideout"_qs, false, false}},
        {"blocks: the standard editor",
         u"blocks"_qs,
         1,
         2,
         {ZTEditorLaunch::slideout, standard, false, true}},
        {"--: the standard editor", u"--"_qs, 1, 1, {ZTEditorLaunch::slideout, standard}},
        {"no type", std::nullopt, 1, 3, {ZTEditorLaunch::slideout, standard, false, true}},
        {"an unknown type", u"poster"_qs, 1, 1, {ZTEditorLaunch::slideout, standard}},
        {"three files: the batch editor",
         u"penrova"_qs,
         3,
         3,
         {ZTEditorLaunch::batchEditor, ZTComponentTags::batchRecordEditorSlideout}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZTEditorChoice choice = chooseEditor(editedFile(c.type), c.selected, c.listed);
        EXPECT_EQ(choice.launch, c.choice.launch);
        EXPECT_EQ(choice.tag, c.choice.tag);
        EXPECT_EQ(choice.fullWidth, c.choice.fullWidth);
        EXPECT_EQ(choice.requestEditNext, c.choice.requestEditNext);
        EXPECT_EQ(choice.askedType, c.choice.askedType);
    }
    // A folder does not offer the next record, though 4 are listed and a file's slideout would.
    CorvaneFolder folder;
    folder.id = 402;
    const ZTEditorChoice choice = chooseEditor(folder, 1, 4);
    EXPECT_EQ(choice.launch, ZTEditorLaunch::folderEditor);
    EXPECT_EQ(choice.tag, ZTComponentTags::folderRecordEditorSlideout);
    EXPECT_FALSE(choice.requestEditNext);
}

// The question a type with an asking editor application puts first: yes the application, no
// the standard editor, and a question closed without an answer opens nothing.
TEST(EditorChoice, TheAskedEditorFollowsTheAnswerAndNoAnswerOpensNothing)
{
    const ZTEditorChoice asked{ZTEditorLaunch::askThenApplication,
                               u"zt-file-record-editor-folder-app"_qs, false, true, u"folder"_qs};
    struct Case
    {
        const char *what;
        std::optional<bool> yes;
        // Empty means that no choice may come back at all, not that its launch is unset.
        std::optional<ZTEditorLaunch> launch;
        QString tag;
    };
    const Case cases[] = {
        {"yes: the application", true, ZTEditorLaunch::application, asked.tag},
        {"no: the standard editor", false, ZTEditorLaunch::slideout,
         ZTComponentTags::fileRecordEditorSlideout},
        {"closed: nothing", std::nullopt, std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ZTEditorChoice> answered = answeredChoice(asked, c.yes);
        // This must be an ASSERT: once both sides agree, a present answer proves that c.launch may
        // be dereferenced below.
        ASSERT_EQ(answered.has_value(), c.launch.has_value());
        if (!answered)
            continue;
        EXPECT_EQ(answered->launch, *c.launch);
        EXPECT_EQ(answered->tag, c.tag);
        EXPECT_FALSE(answered->fullWidth);
    }
}

} // namespace
} // namespace zt
