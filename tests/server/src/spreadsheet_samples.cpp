/*
 * Answers requests for the first rows, or for one row, of a spreadsheet named by its temporary
 * copy. load(), setRows() and setGenerated() fill m_sources, which maps a file id to fixed rows or
 * to the dimensions of a generated table. Both answers go through rowsOf(), which checks access,
 * resolves the copy to its file record and returns either an error reply or the rows. Generated
 * tables are computed anew on each request, and their content depends only on seed, row number and
 * column count.
 */
#include "test_server/spreadsheet_samples.h"

#include "pkg_core/json_value.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

namespace zt {

namespace {

const QString kSamplesFileClass = QStringLiteral("CorvaneFile");

// splitmix64: small, fast and the same on every platform.
struct SampleRandom
{
    // The state is the seed and moves on with every draw, so adding or dropping a draw changes the
    // text that follows in the row.
    quint64 state;
    quint64 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The range is 0 to n - 1, and n must be positive because it is the divisor.
    int below(int n) { return int(next() % quint64(n)); }
};

const char *const kColumnNames[] = {"Artikelnummer", "Omschrijving", "Merk",        "Categorie",
                                    "Maat",          "Kleur",        "Inkoopprijs", "Verkoopprijs",
                                    "BTW",           "Voorraad",     "Leverancier", "EAN",
                                    "Gewicht",       "Eenheid",      "Locatie",     "Filiaal",
                                    "Actie",         "Startdatum",   "Einddatum",   "Opmerking"};

const char *const kWords[] = {"tulp",   "najaar", "folder", "poster", "blauw", "rood",  "groen",
                              "jas",    "schoen", "tas",    "lamp",   "stoel", "tafel", "kaart",
                              "doos",   "set",    "extra",  "groot",  "klein", "nieuw", "actie",
                              "prijs",  "kopie",  "winkel", "A4",     "A2",    "mat",   "glans",
                              "karton", "papier", "linnen", "katoen"};

QString sampleText(SampleRandom &random)
{
    const int length = 3 + random.below(38); // 3..40
    QString text;
    // Words are added until the text is long enough and then cut. For length 7, "tulp" and
    // "najaar" give "tulp najaar", which is cut to "tulp na".
    while (text.size() < length) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::fromLatin1(kWords[random.below(int(std::size(kWords)))]);
    }
    text.truncate(length);
    // No trailing space: a word cut short reads as a cell cut off, a space would not show.
    if (text.endsWith(u' '))
        text.chop(1);
    // Cutting can leave less than the minimum: at length 3, "A4" and "mat" are cut to "A4 " and
    // then chopped to "A4", so a fixed word takes its place.
    if (text.size() < 3)
        text = QStringLiteral("set");
    // About one in forty of the longer texts gets a line break in place of a space, so cells with
    // several lines occur too. The search starts a third of the way in, and without a space from
    // there on the text stays on one line.
    if (length >= 8 && random.below(40) == 0) {
        const qsizetype space = text.indexOf(u' ', length / 3);
        if (space > 0 && space < text.size() - 1)
            text[space] = u'\n';
    }
    return text;
}

} // namespace

// The row count includes the header, so 3 rows means the header and two data rows. Zero or
// negative dimensions give an empty table.
QList<QStringList> sampleTable(int rows, int columns, quint32 seed)
{
    QList<QStringList> table;
    if (rows <= 0 || columns <= 0)
        return table;
    table.reserve(rows);
    QStringList header;
    for (int c = 0; c < columns; ++c) {
        // Beyond the twenty listed names the header counts on from one: index 20 becomes "Kolom
        // 21".
        header << (c < int(std::size(kColumnNames)) ? QString::fromLatin1(kColumnNames[c])
                                                    : QStringLiteral("Kolom %1").arg(c + 1));
    }
    table << header;
    for (int r = 1; r < rows; ++r) {
        // Each row has its own generator, seeded with the table seed in the upper half and the row
        // number in the lower. Row 5 is therefore the same in a table of 10 rows or of 10000, and
        // rowsOf() relies on this to build only the rows it needs.
        SampleRandom random{(quint64(seed) << 32) ^ quint64(r)};
        QStringList row;
        row.reserve(columns);
        // The number is padded to six digits, as in ART-000001 for the first data row.
        row << QStringLiteral("ART-%1").arg(r, 6, 10, QLatin1Char('0'));
        for (int c = 1; c < columns; ++c)
            row << sampleText(random);
        table << row;
    }
    return table;
}

SpreadsheetSamples::SpreadsheetSamples(LoopbackServer &server, RecordFixtures &records,
                                       TempFileDownloads &copies)
    : m_server(server)
    , m_records(records)
    , m_copies(copies)
{}

void SpreadsheetSamples::serve()
{
    m_server.setHandler(QStringLiteral("corvaneSpreadsheetProcessor"),
                        QStringLiteral("getRowSamples"),
                        [this](const RecordedRequest &r) { return answer(r); });
    m_server.setHandler(QStringLiteral("corvaneSpreadsheetProcessor"), QStringLiteral("getColumns"),
                        [this](const RecordedRequest &r) { return columns(r); });
}

void SpreadsheetSamples::clear()
{
    m_sources.clear();
}

// Reads one source per JSON file. A missing folder counts as success, because such fixtures are
// optional. The first bad file ends the load with false, and sources read before it stay
// registered.
bool SpreadsheetSamples::load(const QString &fixturesFolder)
{
    const QDir folder(QDir(fixturesFolder).filePath(QStringLiteral("spreadsheets")));
    if (!folder.exists())
        return true;
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        bool isId = false;
        // Five characters are the length of ".json", so 17.json belongs to file id 17. A name that
        // is no number fails the load.
        const qint64 fileId = name.chopped(5).toLongLong(&isId);
        QFile file(folder.filePath(name));
        if (!isId || !file.open(QIODevice::ReadOnly))
            return false;
        JsonMapPtr root;
        try {
            root = parseJson(QByteArrayView(file.readAll())).toMap();
        } catch (const JsonError &) {
            return false;
        }
        if (!root)
            return false;
        // A generate object takes precedence, and a rows list next to it is ignored.
        if (const JsonMapPtr generate = root->value(u"generate").toMap()) {
            setGenerated(fileId, int(generate->value(u"rows").toInt()),
                         int(generate->value(u"columns").toInt()));
            continue;
        }
        QList<QStringList> rows;
        if (const JsonList *list = root->value(u"rows").listIf()) {
            for (const JsonValue &entry : *list) {
                QStringList row;
                if (const JsonList *cells = entry.listIf()) {
                    for (const JsonValue &cell : *cells)
                        row << cell.toString();
                }
                // An entry that is no list still adds an empty row, so the rows after it keep
                // their index.
                rows << row;
            }
        }
        setRows(fileId, std::move(rows));
    }
    return true;
}

void SpreadsheetSamples::setRows(qint64 fileId, QList<QStringList> rows)
{
    // Inserting replaces an earlier source of the same file id, whether it was fixed or generated.
    m_sources.insert(fileId, Source{std::move(rows), std::nullopt});
}

void SpreadsheetSamples::setGenerated(qint64 fileId, int rows, int columns)
{
    m_sources.insert(fileId, Source{{}, std::pair(rows, columns)});
}

// The rows of the file whose temporary copy the request names, the first `wanted` of them; an
// error reply for a session that may not read the customer or a description never handed out.
std::variant<HttpReply, QList<QStringList>>
SpreadsheetSamples::rowsOf(const RecordedRequest &request, qint64 wanted) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const JsonMapPtr description = request.argument(u"uploadResult").toMap();
    const std::optional<TempFileDownloads::Copy> copy =
        description ? m_copies.copyOf(description->value(u"pathFragment").toString())
                    : std::nullopt;
    // The copy must exist, be a file and not a folder, belong to the customer whose access was
    // just checked, and still have its record. These cases share one exception, so the client
    // cannot tell them apart.
    if (!copy || copy->folder || copy->customerId != customerId ||
        !m_records.record(kSamplesFileClass, copy->recordId)) {
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown,
                             QStringLiteral("No temporary copy of that description")));
    }
    // Clamping comes before the narrowing to int: a negative wish becomes 0 and a huge one the
    // largest int, where a plain cast could change its sign.
    const int count = int(std::clamp<qint64>(wanted, 0, std::numeric_limits<int>::max()));
    QList<QStringList> rows;
    const auto source = m_sources.constFind(copy->recordId);
    // A file with a valid copy but no registered source yields no rows, which is not an error.
    if (source != m_sources.cend()) {
        rows =
            source->generated
                ? sampleTable(std::min(count, source->generated->first), source->generated->second)
                : source->rows.first(std::min<qsizetype>(count, source->rows.size()));
    }
    return rows;
}

HttpReply SpreadsheetSamples::answer(const RecordedRequest &request) const
{
    std::variant<HttpReply, QList<QStringList>> found =
        rowsOf(request, request.argument(u"rows").toInt());
    // The variant holds either the refusal or the rows, so the refusal has to be ruled out before
    // std::get, which would throw.
    if (HttpReply *refused = std::get_if<HttpReply>(&found))
        return *refused;
    const QList<QStringList> &rows = std::get<QList<QStringList>>(found);
    const JsonListPtr list = makeJsonList();
    list->reserve(std::size_t(rows.size()));
    for (const QStringList &row : rows) {
        const JsonListPtr cells = makeJsonList();
        cells->reserve(std::size_t(row.size()));
        for (const QString &text : row)
            cells->emplace_back(text);
        list->emplace_back(cells);
    }
    return HttpReply{200, writeJson(JsonValue(list))};
}

HttpReply SpreadsheetSamples::columns(const RecordedRequest &request) const
{
    // The row index counts from zero, and a negative one is read as the first row. Index 2 asks
    // rowsOf() for three rows and uses the last of them.
    const qint64 row = std::max<qint64>(0, request.argument(u"row").toInt());
    std::variant<HttpReply, QList<QStringList>> found = rowsOf(request, row + 1);
    if (HttpReply *refused = std::get_if<HttpReply>(&found))
        return *refused;
    const QList<QStringList> &rows = std::get<QList<QStringList>>(found);
    const JsonListPtr names = makeJsonList();
    // A file with too few rows gives an empty list of names and still status 200.
    if (row < rows.size()) {
        for (const QString &text : rows.at(row))
            names->emplace_back(text);
    }
    return HttpReply{200, writeJson(JsonValue(names))};
}

} // namespace zt
