#pragma once

#include "test_server/record_fixtures.h"
#include "test_server/upload_storage.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace zt {

// corvaneJsonImporter.import(customerId, targetId, storageDescription, locale, talkbackAddress)
// for sessions that may read the customer (403 otherwise): reads the JSON array of the upload
// at the description's "pathFragment" in `UploadStorage` (the volatile copy), answers at once,
// then, `step` apart, writes one element after the other (RecordFixtures::write, pushed) and
// talks back the counts so far to the address after each, then the result ("ids" of the records
// written, "message" one line naming the upload and its counts). An element of a class of its
// own ("@class": CorvaneFile and CorvaneFolder into the target, CorvaneUser and
// CorvaneUserGroup into the customer) is created, or saved over the record of the same name
// there; an element without a class counts invalid, one of another class unhandled, a file or
// folder without a target failed. An unknown target, or one of another customer, is the typed
// folderNotFound error; an upload that is missing or no JSON array the typed error too.
// One line to a foreign address comes first. `/_control/jsonImporter` {"silent": true}: the
// call is answered and nothing is written or told; {"fail": true}: the call fails; {"stepMs":
// n}: the time between two elements (the screenshots slow it down).
class JsonImports final
{
public:
    JsonImports(LoopbackServer &server, RecordFixtures &records, UploadStorage &uploads);

    void serve();
    // Forgets the imports and the switches but the step.
    void clear();

    static QString foreignAddress()
    {
        return QStringLiteral("00000000-0000-4000-8000-0000000000fe");
    }

    // The upload names of the imports that were run, in the order they came.
    const QStringList &imported() const { return m_imported; }

    bool silent = false;
    bool fail = false;
    std::chrono::milliseconds step{20};

private:
    HttpReply import(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    UploadStorage &m_uploads;
    QStringList m_imported;
};

} // namespace zt
