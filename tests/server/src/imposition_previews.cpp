/*
 * Answers the createSvg call of corvaneImpositionGenerator with an SVG picture of a print sheet,
 * worked out from the template definition in the request. serve() installs that handler and a
 * control handler, which sets the switches that answer() reads for the next calls. answer() checks
 * access, keeps the request, parses the definition and hands it to drawing(), which reads settings
 * and places pages through the free functions of imposition_previews. Answers to be held gather in
 * m_held until releaseHeld() sends them.
 */
#include "test_server/imposition_previews.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt {

namespace imposition_previews {

// Takes a setting as an integer, a double or numeric text, so 12, 12.5 and "12.5" all work.
// Everything else, a missing key or text such as "12mm" included, gives the fallback.
double number(const JsonMap &definition, QStringView key, double fallback)
{
    const JsonValue value = definition.value(key);
    if (value.isInt())
        return double(value.toInt());
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        // Without ok a failed reading could not be told from a real zero: "0" has to give 0, while
        // "wide" has to give the fallback.
        bool ok = false;
        const double read = value.toString().toDouble(&ok);
        return ok ? read : fallback;
    }
    return fallback;
}

QString text(const JsonMap &definition, QStringView key, const QString &fallback)
{
    const JsonValue value = definition.value(key);
    return value.isString() ? value.toString() : fallback;
}

// Just a JSON boolean counts here. The text "false" or the number 0 leaves the fallback in force,
// so with a fallback of true the feature stays on.
bool flag(const JsonMap &definition, QStringView key, bool fallback)
{
    const JsonValue value = definition.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

// Entries that are no numbers are skipped one by one, so [50, "60", 70.5] gives 50 and 70.5.
// Numeric text is not read here, unlike in number(). A key that holds no list gives no lines.
QList<double> lines(const JsonMap &definition, QStringView key)
{
    QList<double> found;
    if (const JsonListPtr list = definition.value(key).toList()) {
        for (const JsonValue &item : *list) {
            if (item.isInt())
                found.append(double(item.toInt()));
            else if (item.isDouble())
                found.append(item.toDouble());
        }
    }
    return found;
}

// Two fixed decimals with a point whatever the locale, as SVG needs: 52.5 becomes "52.50".
// Positions are rounded here alone, so sums made before it keep their full precision.
QString mm(double value)
{
    return QString::number(value, 'f', 2);
}

// The size with its longer side where the position wants it.
std::pair<double, double> oriented(double width, double height, const QString &position)
{
    // Every position but "landscape" is taken as portrait. 210 x 297 with "landscape" turns into
    // 297 x 210, and 297 x 210 with "landscape" stays as it is.
    const bool landscape = position == u"landscape";
    if (landscape != (width > height) && width != height)
        return {height, width};
    return {width, height};
}

// Anchored start of a run of length `length` within `room`.
double anchored(const QString &anchor, double room, double length, QStringView start,
                QStringView end)
{
    // With a room of 210 and a length of 105 the start anchor gives 0, the end anchor 105 and the
    // centre 52.5. Any other word centres. A run longer than its room gets a negative start unless
    // it is anchored at the start.
    if (anchor == start)
        return 0;
    if (anchor == end)
        return room - length;
    return (room - length) / 2;
}

// The 1-based place of cell (column, row) in the flow.
int flowNumber(int column, int row, int columns, int rows, const QString &start,
               const QString &direction)
{
    // The column and row are mirrored first when the flow starts at the right or the bottom, then
    // counted along the direction. With 3 columns and 2 rows from "top-right", cell (0, 0) has c =
    // 2 and r = 0: horizontally that is 0 * 3 + 2 + 1 = 3, vertically 2 * 2 + 0 + 1 = 5.
    const int c = start.endsWith(u"right") ? columns - 1 - column : column;
    const int r = start.startsWith(u"bottom") ? rows - 1 - row : row;
    return direction == u"vertical" ? c * rows + r + 1 : r * columns + c + 1;
}

// Degrees for SVG's rotate(), where a positive angle turns clockwise. "north" and unknown words
// both come out as 0.
double orientationAngle(const QString &orientation)
{
    if (orientation == u"east")
        return 90;
    if (orientation == u"south")
        return 180;
    if (orientation == u"west")
        return 270;
    return 0;
}

} // namespace imposition_previews

ImpositionPreviews::ImpositionPreviews(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// Held answers are discarded here without being sent, and the switches keep their values.
void ImpositionPreviews::clear()
{
    m_requests.clear();
    m_held.clear();
}

int ImpositionPreviews::releaseHeld()
{
    // The list is emptied before the first send, so an answer held while these go out lands in a
    // fresh list and not in the one being walked. Answers held as A, B, C leave as C, B, A.
    QList<std::function<void()>> held = std::exchange(m_held, {});
    std::reverse(held.begin(), held.end());
    for (const auto &send : held)
        send();
    return int(held.size());
}

// Both handlers capture this, so the object has to live for as long as the server can call them.
void ImpositionPreviews::serve()
{
    m_server.setHandler(QStringLiteral("corvaneImpositionGenerator"), QStringLiteral("createSvg"),
                        [this](const RecordedRequest &request) { return answer(request); });
    m_server.setControlHandler(
        QStringLiteral("imposition"), [this](const RecordedRequest &request) {
            const JsonMapPtr body = request.bodyMap();
            if (!body)
                return HttpReply{400, QByteArrayLiteral("{\"answer\", \"hold\"} expected"),
                                 QByteArrayLiteral("text/plain")};
            const QString answer = body->value(u"answer").toString();
            // An unknown or missing word matches no branch and leaves the answer mode as it was,
            // so a body with just "hold" changes nothing else.
            if (answer == u"ok")
                switches.answer = Answer::ok;
            else if (answer == u"empty")
                switches.answer = Answer::empty;
            else if (answer == u"fail")
                switches.answer = Answer::fail;
            // A count and not a switch: 2 holds the next two permitted calls, and the ones after
            // them are answered at once.
            if (body->value(u"hold").isInt())
                switches.hold = int(body->value(u"hold").toInt());
            return HttpReply{200, QByteArrayLiteral("true")};
        });
}

HttpReply ImpositionPreviews::answer(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    // A refused call returns before it is kept, so it neither shows up in m_requests nor uses up
    // one of the answers to hold.
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    Request kept;
    kept.customerId = customerId;
    kept.fileId = request.argument(u"fileId").toInt();
    kept.templateDefinition = request.argument(u"templateDefinition").toString();
    kept.showDebugInfo = request.argument(u"showDebugInfo").toBool();
    kept.showDimensions = request.argument(u"showDimensions").toBool();
    kept.showPageBoxes = request.argument(u"showPageBoxes").toBool();
    kept.showLayout = request.argument(u"showLayout").toBool();
    kept.withInlineStyles = request.argument(u"withInlineStyles").toBool();
    kept.storageId = request.argument(u"storageId").toInt();
    // Kept before the definition is parsed, so calls that end in an exception are recorded too.
    m_requests.append(kept);

    JsonMapPtr definition;
    try {
        definition = parseJson(kept.templateDefinition).toMap();
    } catch (const std::exception &) {
        // Text that does not parse and JSON that is no object both end as a null definition, which
        // the test below turns into an exception.
        definition = nullptr;
    }
    HttpReply reply;
    // A bad definition gives an exception in every answer mode, Answer::empty included, and its
    // message wins over the one for Answer::fail.
    if (!definition || switches.answer == Answer::fail) {
        reply = answers::serverException(CorvaneException(
            CorvaneExceptionEnum::unknown,
            definition ? QStringLiteral("The preview could not be drawn")
                       : QStringLiteral("The template definition is not a JSON object")));
    } else {
        const QByteArray svg =
            switches.answer == Answer::empty
                ? QByteArray()
                : drawing(definition, kept.showDebugInfo, kept.showDimensions, kept.showPageBoxes);
        reply = HttpReply{200, writeJson(JsonValue(QString::fromUtf8(svg)))};
    }
    // The count drops while the answer is made, but the hold function runs later, when the send is
    // at hand. With hold at 2 the first call leaves 1 and the second 0, so the second one's hold
    // function queues the release and both answers go out. The queued call waits for the event
    // loop, so nothing is sent from within the hold function itself.
    if (switches.hold > 0) {
        --switches.hold;
        reply.hold = [this](std::function<void()> send) {
            m_held.append(std::move(send));
            // Sent once this answer is on its way out, newest first.
            if (switches.hold == 0)
                QMetaObject::invokeMethod(
                    &m_server, [this] { releaseHeld(); }, Qt::QueuedConnection);
        };
    }
    return reply;
}

// Collects the elements in a list and joins them at the end. Their order is the painting order:
// the sheet lies at the bottom, the cells on it, and slug lines, cut lines, dimensions and debug
// text on top. An empty definition still draws: one 105 x 148 page centred on a 210 x 297 sheet,
// so x0 is 52.5 and y0 is 74.5.
QByteArray ImpositionPreviews::drawing(const JsonMapPtr &definitionPtr, bool debugInfo,
                                       bool dimensions, bool pageBoxes)
{
    using namespace imposition_previews;
    const JsonMap &d = *definitionPtr;
    const auto [sheetW, sheetH] =
        oriented(number(d, u"sheet-width", 210), number(d, u"sheet-height", 297),
                 text(d, u"sheet-position", QStringLiteral("portrait")));
    const auto [pageW, pageH] =
        oriented(number(d, u"page-width", 105), number(d, u"page-height", 148),
                 text(d, u"page-position", QStringLiteral("portrait")));
    // Fractions are cut off, so 2.9 gives 2 columns. The limits keep at least one cell and at most
    // 100 x 100 of them, which bounds the size of the drawing.
    const int columns = std::clamp(int(number(d, u"columns", 1)), 1, 100);
    const int rows = std::clamp(int(number(d, u"rows", 1)), 1, 100);
    // A negative bleed counts as none, whereas the gaps below may be negative and then make pages
    // overlap.
    const double bleed = std::max(0.0, number(d, u"bleed", 3));
    const double hGap = number(d, u"horizontal-interspace", 0);
    const double vGap = number(d, u"vertical-interspace", 0);
    // Pages stand trim to trim (with the gutters between); each one's bleed reaches over its
    // neighbours' and the sheet's edge. A page whose trim leaves the sheet is drawn red.
    const double cellW = pageW + 2 * bleed;
    const double cellH = pageH + 2 * bleed;
    // There is one gutter fewer than there are pages, and bleed does not count. Two columns of 105
    // with a gap of 5 take 215; centred on a sheet of 210 they start at -2.5, so both columns
    // cross an edge and turn red.
    const double gridW = columns * pageW + (columns - 1) * hGap;
    const double gridH = rows * pageH + (rows - 1) * vGap;
    const double x0 = anchored(text(d, u"horizontal-anchor", QStringLiteral("center")), sheetW,
                               gridW, u"left", u"right") +
                      number(d, u"offset-x", 0);
    const double y0 = anchored(text(d, u"vertical-anchor", QStringLiteral("center")), sheetH, gridH,
                               u"top", u"bottom") +
                      number(d, u"offset-y", 0);
    const QString flowStart = text(d, u"flow-start", QStringLiteral("top-left"));
    const QString flowDirection = text(d, u"flow-direction", QStringLiteral("horizontal"));
    // The named orientation and the free rotation add up: "east" with a rotation of 10 turns the
    // number by 100 degrees.
    const double turn = orientationAngle(text(d, u"fitbox-orientation", QStringLiteral("north"))) +
                        number(d, u"fitbox-rotation", 0);
    const bool headToHead = text(d, u"fitbox-facing", QString()) == u"head-to-head";
    const double markLength = number(d, u"cropmarks-length", 3);
    const double markWidth = number(d, u"cropmarks-width", 0.2);

    QStringList out;
    // The viewBox repeats the size in millimetres, so one unit is one millimetre and all
    // coordinates below can be written without a conversion.
    out << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                          "baseProfile=\"tiny\" width=\"%1mm\" height=\"%2mm\" "
                          "viewBox=\"0 0 %1 %2\">")
               .arg(mm(sheetW), mm(sheetH));
    out << QStringLiteral("<rect id=\"sheet\" x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" "
                          "style=\"fill:#ffffff;stroke:#000000;stroke-width:0.5\"/>")
               .arg(mm(sheetW), mm(sheetH));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double px = x0 + column * (pageW + hGap);
            const double py = y0 + row * (pageH + vGap);
            const double x = px - bleed;
            const double y = py - bleed;
            // The trim decides, not the bleed: a page at px = 0 with a bleed of 3 is fine although
            // its cell starts at -3. The margin of 0.001 keeps rounding in the sums from turning a
            // page red that ends exactly on the edge.
            const bool off = px < -0.001 || py < -0.001 || px + pageW > sheetW + 0.001 ||
                             py + pageH > sheetH + 0.001;
            const QString fill = off ? QStringLiteral("#ff0000") : QStringLiteral("#e8f0fe");
            out << QStringLiteral("<rect class=\"cell\" x=\"%1\" y=\"%2\" width=\"%3\" "
                                  "height=\"%4\" style=\"fill:%5;fill-opacity:0.6;"
                                  "stroke:#4a6fa5;stroke-width:0.3\"/>")
                       .arg(mm(x), mm(y), mm(cellW), mm(cellH), fill);
            out << QStringLiteral("<rect class=\"page\" x=\"%1\" y=\"%2\" width=\"%3\" "
                                  "height=\"%4\" style=\"fill:none;stroke:#4a6fa5;"
                                  "stroke-width:0.2\"/>")
                       .arg(mm(px), mm(py), mm(pageW), mm(pageH));
            // These boxes repeat the geometry of the page and the cell under class names of their
            // own, so a reader of the SVG can tell whether they were asked for.
            if (pageBoxes) {
                out << QStringLiteral("<rect class=\"trimbox\" x=\"%1\" y=\"%2\" width=\"%3\" "
                                      "height=\"%4\" style=\"fill:none;stroke:#00a000;"
                                      "stroke-width:0.4;stroke-dasharray:2,1\"/>")
                           .arg(mm(px), mm(py), mm(pageW), mm(pageH));
                out << QStringLiteral("<rect class=\"bleedbox\" x=\"%1\" y=\"%2\" width=\"%3\" "
                                      "height=\"%4\" style=\"fill:none;stroke:#d000d0;"
                                      "stroke-width:0.4;stroke-dasharray:1,1\"/>")
                           .arg(mm(x), mm(y), mm(cellW), mm(cellH));
            }
            const int numberInFlow =
                flowNumber(column, row, columns, rows, flowStart, flowDirection);
            // Rows count from 0, so head-to-head turns the second, fourth and further even-placed
            // rows by another 180 degrees.
            const double angle = turn + (headToHead && row % 2 == 1 ? 180 : 0);
            const double cx = px + pageW / 2;
            const double cy = py + pageH / 2;
            // A quarter of the shorter side, but never under 2: a page of 105 x 148 gets 26.25.
            const double size = std::max(2.0, std::min(pageW, pageH) / 4);
            // SVG places text by its baseline, so y is moved down by a third of the size to bring
            // the digits near the middle. The rotation still uses the page's centre (cx, cy), so a
            // turned number stays in place.
            out << QStringLiteral("<text class=\"number\" x=\"%1\" y=\"%2\" "
                                  "transform=\"rotate(%3 %1 %4)\" style=\"font-family:sans-serif;"
                                  "font-size:%5px;fill:#1a3a6a;text-anchor:middle\">%6</text>")
                       .arg(mm(cx), mm(cy + size / 3), mm(angle), mm(cy), mm(size),
                            QString::number(numberInFlow));
            if (flag(d, u"cropmarks-add", true)) {
                const double xs[2] = {px, px + pageW};
                const double ys[2] = {py, py + pageH};
                for (const double mx : xs) {
                    for (const double my : ys) {
                        // Marks start beyond the bleed and point away from the page. With px =
                        // 52.5, a bleed of 3 and a length of 3, the left mark runs from 46.5 to
                        // 49.5; at the right edge of 157.5 it runs from 160.5 to 163.5. The exact
                        // comparison works because mx is a copy of px.
                        const double hx = mx == px ? mx - bleed - markLength : mx + bleed;
                        const double vy = my == py ? my - bleed - markLength : my + bleed;
                        out << QStringLiteral("<line class=\"cropmark\" x1=\"%1\" y1=\"%2\" "
                                              "x2=\"%3\" y2=\"%2\" style=\"stroke:#000000;"
                                              "stroke-width:%4\"/>")
                                   .arg(mm(hx), mm(my), mm(hx + markLength), mm(markWidth));
                        out << QStringLiteral("<line class=\"cropmark\" x1=\"%1\" y1=\"%2\" "
                                              "x2=\"%1\" y2=\"%3\" style=\"stroke:#000000;"
                                              "stroke-width:%4\"/>")
                                   .arg(mm(mx), mm(vy), mm(vy + markLength), mm(markWidth));
                    }
                }
            }
        }
    }
    if (flag(d, u"sluglines-add", true)) {
        const QString location = text(d, u"sluglines-location", QStringLiteral("top-bottom"));
        // The name goes into markup, so characters such as < and & have to be escaped or the SVG
        // would no longer parse.
        const QString slug = text(d, u"file-spec", QString()).toHtmlEscaped();
        // Looked up as parts of the word, so "top-bottom" writes the slug line twice and a word
        // with neither part writes none.
        if (location.contains(u"top"))
            out << QStringLiteral("<text class=\"slug\" x=\"4\" y=\"4\" style=\"font-family:"
                                  "sans-serif;font-size:2.5px;fill:#555555\">%1</text>")
                       .arg(slug);
        // Both values go in with a single arg call, so a "%1" within the file name stays text and
        // is not replaced in a second pass.
        if (location.contains(u"bottom"))
            out << QStringLiteral("<text class=\"slug\" x=\"4\" y=\"%1\" style=\"font-family:"
                                  "sans-serif;font-size:2.5px;fill:#555555\">%2</text>")
                       .arg(mm(sheetH - 2), slug);
    }
    // Cut positions are measured from the sheet's top left corner and run across the whole sheet.
    // The grid's anchor and offsets do not move them.
    for (const double y : lines(d, u"horizontal-lines"))
        out << QStringLiteral("<line class=\"cut\" x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%1\" "
                              "style=\"stroke:#ff8800;stroke-width:0.3;stroke-dasharray:3,2\"/>")
                   .arg(mm(y), mm(sheetW));
    for (const double x : lines(d, u"vertical-lines"))
        out << QStringLiteral("<line class=\"cut\" x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\" "
                              "style=\"stroke:#ff8800;stroke-width:0.3;stroke-dasharray:3,2\"/>")
                   .arg(mm(x), mm(sheetH));
    // Shows the size after orientation: 210 x 297 in landscape reads "297.00 x 210.00 mm".
    if (dimensions) {
        out << QStringLiteral("<text class=\"dimensions\" x=\"%1\" y=\"8\" style=\"font-family:"
                              "sans-serif;font-size:4px;fill:#000000;text-anchor:middle\">"
                              "%2 x %3 mm</text>")
                   .arg(mm(sheetW / 2), mm(sheetW), mm(sheetH));
    }
    if (debugInfo) {
        // The list starts below the dimensions text at 8, and each entry takes 4 more, so the
        // third stands at 20.
        double y = 12;
        for (const auto &[key, value] : d) {
            const QString line = key + QStringLiteral(": ") + value.toDisplayString();
            out << QStringLiteral("<text class=\"debug\" x=\"4\" y=\"%1\" style=\"font-family:"
                                  "monospace;font-size:3px;fill:#800000\">%2</text>")
                       .arg(mm(y), line.toHtmlEscaped());
            y += 4;
        }
    }
    out << QStringLiteral("</svg>");
    return out.join(u'\n').toUtf8();
}

} // namespace zt
