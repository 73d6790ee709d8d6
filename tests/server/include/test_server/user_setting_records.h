#pragma once

#include "test_server/people_records.h"
#include "test_server/record_fixtures.h"

#include <QSet>
#include <QString>
#include <QStringView>

namespace zt {

// The per-user settings (CorvaneUserSetting) of every customer and user, over the records of
// a RecordFixtures: corvaneUserSettingPersister.findByName (the customer's and user's setting
// of that name, or null), insert and update as the fixtures answer them, and, through
// PeopleRecords, findByUserId and the generic reads; the switches below stand in front of the
// first three. Access is that of the fixtures.
class UserSettingRecords final
{
public:
    static constexpr QStringView kMethods[] = {u"findByName", u"insert", u"update"};

    UserSettingRecords(LoopbackServer &server, RecordFixtures &records);

    void serve();
    // The people reads it serves.
    PeopleRecords &people() { return m_people; }

    // Switches by method name ("findByName", "insert", "update"); each applies until changed.
    struct Switches
    {
        // Answers are worked out at once and held by the fixtures (RecordFixtures::releaseHeld).
        QSet<QString> hold;
        // Answers are a server error (status 500 with a typed "unknown" error); nothing is
        // written.
        QSet<QString> fail;
    };
    Switches switches;

    // The stored setting of that customer, user and name, or null.
    JsonMapPtr find(qint64 customerId, qint64 userId, const QString &name) const;
    // Every stored setting of that customer, user and name (more than one only after a
    // double insert).
    int countOf(qint64 customerId, qint64 userId, const QString &name) const;

private:
    HttpReply answer(const QString &method, const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    PeopleRecords m_people;
};

} // namespace zt
