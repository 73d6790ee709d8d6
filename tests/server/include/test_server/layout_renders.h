#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace zt {

class FileImages;
class FileLinks;
class FontFiles;
class UploadStorage;

// The server's renders of layouts. corvanePenrova.toPDF (customerId, parentId, fileId,
// pdflibTokens), for a session that may read the customer (403 otherwise), answers false while
// `rendered` is off, for a file the customer does not have and for a tree without a "Pdflib"
// root; else it draws each Page of the tree with TokenPainter into a PDF, stores that as the
// file's content (its upload path and its file link), makes the pages the file's previews and
// thumbnail (FileImages::setRenderedPages, which pushes CorvanePreviewChanged and
// CorvaneThumbnailChanged) and answers true. A tree it cannot draw (an unknown token or image)
// is the typed server error. Fonts are the customer's font files, then the installed Roboto
// and DejaVu files; a font without a file is drawn in DejaVu Sans and listed with the render.
// Failures and stalls also come from the answer sequences. Each answered call is kept
// (renders()) with its token tree written as compact JSON, the text the client sent.
//
// Switches (also "/_control/render", POST {"answer": bool, "hold": bool, "delayMs": n}, which
// answers the switches and the number of held answers): `rendered` is the answer; with `hold`
// the answers wait until hold is switched off (then they go in arrival order); `delayMs` delays
// each answer. A held or delayed render stores and pushes when its answer goes.
class LayoutRenders final
{
public:
    struct Parts
    {
        FileImages &images;
        FileLinks &links;
        UploadStorage &uploads;
        FontFiles &fonts;
    };

    LayoutRenders(LoopbackServer &server, RecordFixtures &records, Parts parts);

    // Installs the answer and the control command; again after clearScripts.
    void serve();
    // Forgets the renders and sends the held answers; keeps the switches.
    void clear();

    bool rendered = true;
    bool hold = false;
    int delayMs = 0;
    // Off: answers as above without drawing or storing anything (a benchmark that times the
    // client alone). Without a GUI application nothing is drawn either.
    bool draws = true;

    struct Render
    {
        qint64 customerId = 0;
        qint64 parentId = 0;
        qint64 fileId = 0;
        QByteArray pdflibTokens;
        bool answer = false;
        QByteArray pdf;           // what was stored, empty when nothing was drawn
        QStringList missingFonts; // drawn in DejaVu Sans
    };
    // The answered calls, oldest first.
    const QList<Render> &renders() const { return m_renders; }
    // Answers still held.
    int heldCount() const { return int(m_held.size()); }
    // Sends the held answers in arrival order; gives how many.
    int releaseHeld();

private:
    HttpReply answer(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    Parts m_parts;
    QList<Render> m_renders;
    QList<std::function<void()>> m_held;
};

} // namespace zt
