#pragma once

#include "test_server/record_fixtures.h"

#include <QList>
#include <QString>

namespace zt {

// The server's template rebuilds. corvaneRabbitMq.enabled and getConsumerCount (any queue)
// answer from the switches; corvanePenrova.update and corvanePdflibBlocks.update store the
// file they are sent as the server does (RecordFixtures::write: a new version and the changed
// push) and are kept in order (updates()). Both need a session that may read the file's
// customer (403 otherwise); failures and stalls come from the server's scripts
// (setAnswerSequence). corvanePdflibBlocks.toArchive answers a small zip of a file with blocks
// (its file type or a field's value "blocks") and no bytes for any other. The program switches with
// "/_control/generator" (POST {"enabled", "consumers"}, either left out keeps its value).
// For a template replace: corvanePenrovaDefinitionPersister.findById answers the layout
// definition that belongs to a file (customerId, belongsToId; null when none), the next
// holdDefinitionLookups of them held until RecordFixtures::releaseHeld(); its insert and update
// are the served class's. corvanePdfInfo.getBlockDim answers the blocks the server state lists
// for the file under "pdfBlockDims" ({"<file id>": [block, ...]}), none for any other.
class TemplateGenerators final
{
public:
    TemplateGenerators(LoopbackServer &server, RecordFixtures &records);

    // Installs the answers and the control command; again after clearScripts.
    void serve();

    // Kept through a reset, like the bootstrap switches.
    struct Switches
    {
        bool enabled = true;
        qint64 consumers = 1;
        int holdDefinitionLookups = 0;
    };
    Switches switches;

    struct Update
    {
        QString endpoint; // "corvanePenrova" or "corvanePdflibBlocks"
        qint64 fileId = 0;
        bool operator==(const Update &) const = default;
    };
    // The answered updates, oldest first.
    const QList<Update> &updates() const { return m_updates; }
    void clear() { m_updates.clear(); }

private:
    HttpReply answerUpdate(const QString &endpoint, const RecordedRequest &request);
    HttpReply answerArchive(const RecordedRequest &request);
    HttpReply answerDefinition(const RecordedRequest &request);
    HttpReply answerBlockDim(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QList<Update> m_updates;
};

} // namespace zt
