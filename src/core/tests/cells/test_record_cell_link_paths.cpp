/*
 * Checks the text that link-path cells show for the files and folders a record's fields link to,
 * and how often the server is asked for it. The fixture's states get a storage usage service in
 * addition, then a test paints placements, waits until the states are idle and reads the state of
 * each cell by its key. A path is built from cached records where they are known, else asked with
 * getFileStack. The request log is empty when a test begins, so the call counts cover the test's
 * own work.
 */
#include "cell_world_fixture.h"

#include "core/services/storage_usage_service.h"

namespace zt {
namespace cell_link_paths_test {

class RecordCellLinkPathsTest : public CellWorldTest
{
protected:
    // Call it once in a test: a second call would replace the service while the earlier states
    // still point to it.
    ZTRecordCellStates &makeLinkStates()
    {
        m_stacks = std::make_unique<StorageUsageService>(*m_client);
        ZTRecordCellStates::Dependencies with = dependencies();
        with.stacks = m_stacks.get();
        m_states = std::make_unique<ZTRecordCellStates>(
            with, ZTRecordCellStatesOptions{.debounce = std::chrono::milliseconds(5)});
        return *m_states;
    }
    // The field is part of the key, so several links of one record are cells of their own. The
    // record must have an id, as it is dereferenced here.
    static ZTCellPlacement linkCell(const std::shared_ptr<const IDatabaseObject> &record,
                                    const QString &field, int row)
    {
        return {.key = {ZTCellKind::linkPath, record->className(), *record->id, field},
                .row = row,
                .column = 0,
                .record = record};
    }
    // Answers for fields of file 520 only. "(none)" means the cell has no state at all, while an
    // empty text is a cell that resolved to no path.
    QString pathOf(const ZTRecordCellStates &states, const QString &field) const
    {
        const auto *path = states.stateOf<ZTLinkPathCellState>(
            {ZTCellKind::linkPath, u"CorvaneFile"_qs, 520, field});
        return path ? path->text : u"(none)"_qs;
    }

    // The states hold a plain pointer to it. The base's TearDown drops them before this member is
    // destroyed.
    std::unique_ptr<StorageUsageService> m_stacks;
};

// The types file's link fields: the store-data link's and the file link's paths are asked
// once by the file stack, the folder link's comes from the cached folder; the cache keeps the
// last.
TEST_F(RecordCellLinkPathsTest, EachLinkFieldShowsItsPathAskedOnce)
{
    const auto types = file(520);
    ASSERT_TRUE(types);
    ZTRecordCellStates &states = makeLinkStates();
    const QStringList fields = {u"typeDnaLink"_qs, u"typeFileLink"_qs, u"typeFolderLink"_qs,
                                u"typeDnaLinks"_qs, u"typeTextInput"_qs};
    QList<ZTCellPlacement> cells;
    for (const QString &field : fields)
        cells.append(linkCell(types, field, int(cells.size())));
    paintAndSettle(states, cells);
    EXPECT_EQ(pathOf(states, u"typeDnaLink"_qs), u"DNA/1001.json, Porvelt Noord-Oost"_qs);
    EXPECT_EQ(pathOf(states, u"typeFileLink"_qs), u"Huisstijl/huisstijlgids.pdf"_qs);
    EXPECT_EQ(pathOf(states, u"typeFolderLink"_qs), u"Huisstijl/"_qs);
    EXPECT_EQ(pathOf(states, u"typeDnaLinks"_qs), u""_qs) << "a list of two resolves nothing";
    EXPECT_EQ(pathOf(states, u"typeTextInput"_qs), u""_qs) << "no link";
    // One call each for typeDnaLink and typeFileLink; the other three fields add none.
    EXPECT_EQ(calls("corvaneFilePersister", "getFileStack"), 2);
    EXPECT_EQ(calls("corvaneFolderPersister", "getFolderStack"), 0) << "Huisstijl is cached";
    // The key has the class and id but no field, so the link cells of file 520 share this one
    // entry.
    EXPECT_TRUE(m_cache->contains(u"CorvaneFile_520"_qs));

    // Painted again: nothing is asked again.
    paintAndSettle(states, cells);
    EXPECT_EQ(calls("corvaneFilePersister", "getFileStack"), 2);
}

// With the linked file and its folder cached the path is built without a call, and an
// inactive store-data file is marked.
TEST_F(RecordCellLinkPathsTest, CachedStacksAskNothingAndMarkAnInactiveFile)
{
    runTask(m_files->fetchById(1240));
    runTask(m_files->fetchById(1253));
    // The count of zero at the end rests on these three being in the stores.
    ASSERT_TRUE(m_files->findById(1240) && m_files->findById(1253) && m_folders->findById(1004));
    auto record = std::make_shared<CorvaneFile>(*file(520));
    // The link is given here as a plain number, and below as the text "#dna:1240;", which leads to
    // file 1240.
    record->setField(u"typeDnaLink"_qs, qint64(1253));
    auto other = std::make_shared<CorvaneFile>(*file(520));
    // Both copies come from file 520 and use the same field, so without another id they would be
    // one cell with one state.
    other->id = 522;
    other->setField(u"typeDnaLink"_qs, u"#dna:1240;"_qs);
    // Takes the fetches of the preparation out of the log.
    m_server.clearRequests();
    ZTRecordCellStates &states = makeLinkStates();
    paintAndSettle(states,
                   {linkCell(record, u"typeDnaLink"_qs, 0), linkCell(other, u"typeDnaLink"_qs, 1)});
    const auto *inactive = states.stateOf<ZTLinkPathCellState>(
        {ZTCellKind::linkPath, u"CorvaneFile"_qs, 520, u"typeDnaLink"_qs});
    const auto *linkText = states.stateOf<ZTLinkPathCellState>(
        {ZTCellKind::linkPath, u"CorvaneFile"_qs, 522, u"typeDnaLink"_qs});
    ASSERT_TRUE(inactive && linkText);
    EXPECT_EQ(inactive->text, u"DNA/9001.json, Porvelt Oud (gesloten)"_qs);
    // Being inactive doesn't hide the path: the text is resolved as usual and only this flag
    // differs from the other cell.
    EXPECT_FALSE(inactive->active);
    EXPECT_EQ(linkText->text, u"DNA/1001.json, Porvelt Noord-Oost"_qs);
    EXPECT_TRUE(linkText->active);
    EXPECT_EQ(calls("corvaneFilePersister", "getFileStack"), 0);
}

} // namespace cell_link_paths_test
} // namespace zt
