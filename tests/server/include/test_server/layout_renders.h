#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QList>

namespace zt {

// The server's renders of layouts. corvanePenrova.toPDF (customerId, parentId, fileId,
// pdflibTokens) answers true, or false while `rendered` is off, for a session that may read the
// customer (403 otherwise); failures and stalls come from the answer sequences. Each answered
// call is kept (renders()) with its token tree written as compact JSON, the text the client
// sent.
class LayoutRenders final
{
public:
    LayoutRenders(LoopbackServer &server, RecordFixtures &records);

    // Installs the answer; again after clearScripts.
    void serve();
    // Forgets the renders; keeps the switch.
    void clear() { m_renders.clear(); }

    bool rendered = true;

    struct Render
    {
        qint64 customerId = 0;
        qint64 parentId = 0;
        qint64 fileId = 0;
        QByteArray pdflibTokens;
    };
    // The answered calls, oldest first.
    const QList<Render> &renders() const { return m_renders; }

private:
    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QList<Render> m_renders;
};

} // namespace zt
