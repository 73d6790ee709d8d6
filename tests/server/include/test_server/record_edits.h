#pragma once

#include "test_server/record_fixtures.h"

#include <QString>

namespace zt {

// What the record editors rely on, beside the records' own insert and update (which check the
// version of every class and push what they write):
// - validate of the user, user-group, user-setting, customer and folder persisters: a finding
//   at "/name" for an empty or blank name, with its message in the request's locale ("nl_NL"
//   Dutch, else English), and a finding about the whole record (an empty path) for the name
//   "duplicate". holdValidate keeps the answers until released; failing and stalled answers
//   come from the server's scripts and sequences.
// - validate of files, import and metadata definitions too, and for every class a finding at
//   "/oplage" for a metadata value "oplage" above kPrintRunLimit (the batch editor's fixture).
// The calls a test reads back (the user saves' wire, the unlocks) are the server's recorded
// requests and EntityLocks::unlocked().
class RecordEdits final
{
public:
    RecordEdits(LoopbackServer &server, RecordFixtures &records);

    // Installs the answers; again after clearScripts.
    void serve();

    // validate answers are taken now and sent at RecordFixtures::releaseHeld().
    bool holdValidate = false;

    // The message of an empty name in a locale.
    static QString emptyNameMessage(const QString &locale);
    static QString duplicateMessage(const QString &locale);
    static QString printRunMessage(const QString &locale);
    static constexpr qint64 kPrintRunLimit = 10000;

private:
    HttpReply answerValidate(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
};

} // namespace zt
