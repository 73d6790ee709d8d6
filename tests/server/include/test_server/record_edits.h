#pragma once

#include "test_server/entity_locks.h"
#include "test_server/record_fixtures.h"

#include <QString>

namespace zt {

// What the record editors rely on, beside the records' own insert and update (which check the
// version of every class and push what they write):
// - validate of the user, user-group, user-setting, customer and folder persisters: a finding
//   at "/name" for an empty or blank name, with its message in the request's locale ("nl_NL"
//   Dutch, else English), and a finding about the whole record (an empty path) for the name
//   "duplicate". A user record is also checked at "/email": a finding for an e-mail without
//   "@"; switches.pathlessUserFinding makes that finding one without a path. holdValidate
//   keeps the answers until released; failing and stalled answers come from the server's
//   scripts and sequences.
// - update of the user persister: false, writing nothing, while another user than the caller
//   holds the record's lock; otherwise as the records answer it (version-checked). A "password"
//   in the record (Base64 of UTF-8) becomes the sign-in password of the record's account
//   ("userInfo") once the update is stored; it is never stored in the record nor printed.
// - validate of a metadata definition: a finding at "/settings/maximumLength" for a negative
//   "maximumLength" in its settings (the settings form's own field).
// - validate of files, import and metadata definitions too, and for every class a finding at
//   "/oplage" for a metadata value "oplage" above kPrintRunLimit (the batch editor's fixture).
// - validate of an "imposition" file: a finding at "/bleed" for a bleed above kBleedLimit in
//   its "_templateDefinition", and at "/sheet-width" or "/sheet-height" for a sheet beyond
//   its output device's largest (nexpress 350 by 1000, ricoh 350 by 460, jetpress none,
//   grootformaat 2500 by 3000; another device has no limit), in the request's locale.
// - validate of import definitions: a finding at "/startrow" when the data starts on or above
//   the header row ("startrow" not above "headerrow") of a sheet with a header.
// The calls a test reads back (the user saves' wire, the unlocks) are the server's recorded
// requests and EntityLocks::unlocked().
class RecordEdits final
{
public:
    RecordEdits(LoopbackServer &server, RecordFixtures &records, EntityLocks &locks);

    // Installs the answers; again after clearScripts.
    void serve();

    // validate answers are taken now and sent at RecordFixtures::releaseHeld().
    bool holdValidate = false;
    struct Switches
    {
        bool pathlessUserFinding = false;
    };
    Switches switches;

    // The message of an empty name in a locale.
    static QString emptyNameMessage(const QString &locale);
    static QString duplicateMessage(const QString &locale);
    static QString printRunMessage(const QString &locale);
    static QString startRowMessage(const QString &locale);
    static constexpr qint64 kPrintRunLimit = 10000;
    static QString invalidEmailMessage(const QString &locale);
    static QString negativeLengthMessage(const QString &locale);
    static constexpr double kBleedLimit = 50;
    static QString bleedMessage(const QString &locale);
    // "Sheet width too large (<= 350)" and its height's.
    static QString sheetTooLargeMessage(const QString &locale, bool width, double largest);

private:
    HttpReply answerValidate(const RecordedRequest &request);
    HttpReply answerUserUpdate(const RecordedRequest &request);
    // The user record of the account behind the request's session, 0 when none.
    qint64 callerRecordId(const RecordedRequest &request) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    EntityLocks &m_locks;
};

} // namespace zt
