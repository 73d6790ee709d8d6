#pragma once

#include <QtGlobal>

namespace zt {

class LoopbackServer;
class RecordFixtures;

// "Groot archief": a top folder of Porvelt holding a number of files of the benchmarks' series
// (bench/common/bench_file_records.h), for scrolling a large list by hand and in scale tests.
// `zt-test-server --large-folder N` sets the number before the records are installed;
// POST /_control/large-folder {"files": N} sets it while the server runs (0 removes the
// folder). The files are stored without pushes, as fixtures are. A reset keeps the number.
class LargeFolder final
{
public:
    static constexpr qint64 kFolderId = 1100;
    static constexpr qint64 kCustomerId = 2;
    // Far from every fixture's ids: file i is kFirstFileId + i.
    static constexpr qint64 kFirstFileId = 5'000'000;

    LargeFolder(LoopbackServer &server, RecordFixtures &records);

    int files() const { return m_files; }
    // Takes effect at the next serve().
    void setFiles(int count) { m_files = count < 0 ? 0 : count; }
    // Stores the folder and its files (none for 0) and answers the control call.
    void serve();

private:
    void store();
    void drop();

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    int m_files = 0;
    int m_stored = 0;
};

} // namespace zt
