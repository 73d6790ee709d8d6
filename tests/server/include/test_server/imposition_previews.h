#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace zt {

// The server's drawings of imposition templates. corvaneImpositionGenerator.createSvg answers,
// for a session that may read the customer (403 otherwise), an SVG in millimetres with inline
// styles and only what Qt SVG draws: the sheet; the grid of pages with their bleed, gutters,
// anchors and offsets, cells off the sheet in red; page numbers in flow order, turned by the
// fitbox orientation and rotation and by the facing; crop marks, slug lines and cut lines. The
// switches add the page boxes, a "key: value" block of the definition (escaped) and the
// dimensions. A definition that is not a JSON object is the typed server error. Every request
// is kept (requests()). The program switches with "/_control/imposition" (POST {"answer":
// "ok"|"empty"|"fail", "hold": n}): "empty" answers "", "fail" the typed error; the next n
// answers are held and, once the n-th is, sent newest first.
class ImpositionPreviews final
{
public:
    ImpositionPreviews(LoopbackServer &server, RecordFixtures &records);

    // Installs the answer and the control command; again after clearScripts.
    void serve();
    // Forgets the requests and held answers; the switches stay.
    void clear();

    enum class Answer { ok, empty, fail };
    struct Switches
    {
        Answer answer = Answer::ok;
        int hold = 0; // answers still to hold before the held ones go, newest first
    };
    Switches switches;

    struct Request
    {
        qint64 customerId = 0;
        qint64 fileId = 0;
        QString templateDefinition;
        bool showDebugInfo = false;
        bool showDimensions = false;
        bool showPageBoxes = false;
        bool showLayout = false;
        bool withInlineStyles = false;
        qint64 storageId = -1;
    };
    const QList<Request> &requests() const { return m_requests; }
    int heldCount() const { return int(m_held.size()); }
    // Sends the held answers, newest first; gives how many.
    int releaseHeld();

    // The drawing of a definition, as createSvg answers it.
    static QByteArray drawing(const JsonMapPtr &definition, bool debugInfo, bool dimensions,
                              bool pageBoxes);

private:
    HttpReply answer(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QList<Request> m_requests;
    QList<std::function<void()>> m_held;
};

} // namespace zt
