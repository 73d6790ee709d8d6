/*
 * Answers lookups between hex texts, names and tables, parses colour texts and finds near colours
 * in a table. The lookups by hex and by name walk one list of six tables and stop at the first
 * hit, so the list's order decides which table wins when several hold the key. The list and its
 * tables are built on first use and then kept; colorsInit brings that work forward to start-up.
 * Parsing relies on the name lookup, while the nearest search reads a table's rows directly.
 */
#include "pkg_colors/color_tables.h"

#include "color/color_data.h"
#include "colors_logger.h"

#include "pkg_colors/colors.h"

#include <cmath>

namespace zt::colors {

namespace {

// Holds pointers to tables that are statics in their own functions, so they stay valid after the
// list is built. Moving a line here changes which table answers for a shared hex or name.
const QList<ColorTable *> &registryTables()
{
    // Built in lookup order, each table before the next.
    static const QList<ColorTable *> tables = [] {
        QList<ColorTable *> list;
        list.append(&namedTable());
        list.append(&guideCoatedTable());
        list.append(&guideUncoatedTable());
        list.append(&cmykCoatedTable());
        list.append(&cmykUncoatedTable());
        list.append(&ralTable());
        return list;
    }();
    return tables;
}

} // namespace

void logStandInWarning()
{
    if (kStandInColorValues) {
        colorsLogger().log(Level::WARNING,
                           QStringLiteral("The process and guide colour values are placeholders "
                                          "until licensed colour data is supplied"));
    }
}

const QList<const ColorTable *> &aCOLORS()
{
    static const QList<const ColorTable *> tables(registryTables().cbegin(),
                                                  registryTables().cend());
    return tables;
}

// Returns null when no table holds the hex. The key is the shortHex form, and callers that go on
// to read the table's maps must use that same form.
const ColorTable *hex2table(const QString &text)
{
    const QString key = shortHex(text);
    for (const ColorTable *table : aCOLORS()) {
        if (table->hex2name().contains(key))
            return table;
    }
    return nullptr;
}

QString hex2name(const QString &text)
{
    const ColorTable *table = hex2table(text);
    return table ? table->hex2name().value(shortHex(text)) : QString();
}

ColorEntry hex2entry(const QString &text)
{
    if (const ColorTable *table = hex2table(text)) {
        if (const ColorEntry *row = table->hex2entry(shortHex(text)))
            return *row;
    }
    // An unknown colour still yields an entry, with the caller's text, not its short form, in all
    // three text fields.
    return ColorEntry(text, text, false, text);
}

// Names must match exactly, including case, spacing and paper suffix; nothing is normalised here.
const ColorTable *name2table(const QString &name)
{
    for (const ColorTable *table : aCOLORS()) {
        if (table->name2hex().contains(name))
            return table;
    }
    return nullptr;
}

QString name2hex(const QString &name)
{
    const ColorTable *table = name2table(name);
    return table ? table->name2hex().value(name) : QString();
}

const ColorTable *colorspace2table(const QString &tableName)
{
    for (const ColorTable *table : aCOLORS()) {
        if (table->name() == tableName)
            return table;
    }
    return nullptr;
}

// A row "100 C" found in the coated guide reads "Formula_Guide_Coated: 100 C". Without a table the
// label is "?: " and the text itself, which also stands in for a name left empty once the table
// name is removed from it.
QString tableLabel(const QString &text)
{
    const ColorTable *table = hex2table(text);
    const QString prefix = table ? table->name() : QStringLiteral("?");
    const QString name = table ? QString(hex2name(text)).remove(prefix).trimmed() : QString();
    return QString(prefix + u": " + (name.isEmpty() ? text : name)).trimmed();
}

namespace {

// A decimal part of an rgb() text: an integer, or a percentage of 255 rounded half away from
// zero; what does not parse reads as 0.
int colorPart(QStringView part)
{
    const qsizetype percent = part.lastIndexOf(u'%');
    if (percent >= 0) {
        bool ok = false;
        const double value = part.left(percent).trimmed().toDouble(&ok);
        // The factor is the double just above 2.55, so 50% gives slightly over 127.5 and rounds to
        // 128; with 2.55 itself the product falls just below and would give 127.
        return ok ? static_cast<int>(std::round(value * 2.5500000000000003)) : 0;
    }
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// HEX2RGB of a row's hex, without building texts for the usual six hex digits: the search
// reads every row of a table on each call.
RGB rowRgb(const QString &hex)
{
    if (hex.size() != 6)
        return HEX2RGB(hex);
    int value = 0;
    for (const QChar c : hex) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        // Any other character hands the whole text to HEX2RGB, so odd input is treated as it is
        // everywhere else.
        if (digit < 0)
            return HEX2RGB(hex);
        value = value * 16 + digit;
    }
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

} // namespace

// Takes "transparent", a colour name, a hex text with or without one leading #, or three parts
// with or without the rgb( ) around them. Empty input reads as black.
RGB RGB::fromString(const QString &input)
{
    if (input.compare(u"transparent", Qt::CaseInsensitive) == 0)
        return kTransparent;
    QStringView text = input.isEmpty() ? QStringView(u"rgb(0,0,0)") : QStringView(input);
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0)
        text = text.mid(open + 1);
    const qsizetype close = text.indexOf(u')');
    if (close >= 0)
        text = text.left(close);
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() == 1) {
        QString part = parts.front().toString();
        if (part.startsWith(u'#'))
            part.remove(0, 1);
        // Names are tried before hex, so a text that is both resolves to the named colour.
        const QString hex = name2hex(part);
        return HEX2RGB(hex.isEmpty() ? part : hex);
    }
    if (parts.size() == 2)
        throw ColorFormatError("a colour needs one part or three: " + input.toStdString());
    // Parts after the third are ignored, so the alpha of an rgba() text is dropped.
    return RGB(colorPart(parts[0]), colorPart(parts[1]), colorPart(parts[2]));
}

// A weighted sum of squares without a root, good for ranking but not a length: a difference of 10
// counts 50 in red, 20 in green and 10 in blue.
double colorDistanceRgb(const RGB &a, const RGB &b)
{
    const int dr = a.red() - b.red();
    const int dg = a.green() - b.green();
    const int db = a.blue() - b.blue();
    return ((0 + dr * dr * 0.5) + dg * dg * 0.2) + db * db * 0.1;
}

// Finds the single nearest row and returns its neighbours in table order, not the count nearest
// colours. The result is shorter than count only when the table is.
QStringList findNearestV3(const ColorTable &table, const RGB &target, int count)
{
    const QList<ColorEntry> &rows = table.colors();
    if (count <= 0 || rows.isEmpty())
        return {};
    // One pass: the least distance wins, the earlier row on a tie.
    qsizetype best = 0;
    double bestDistance = colorDistanceRgb(rowRgb(rows.front().hex), target);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const double d = colorDistanceRgb(rowRgb(rows[i].hex), target);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Needs its own case: count / 2 is 0 here, so the window below would end just before the best
    // row.
    if (count == 1)
        return {rows[best].hex};
    const qsizetype size = rows.size();
    // With 100 rows and count 4, best = 10 gives rows 8 to 11. Near the end the window slides
    // back, so best = 99 gives 96 to 99; near the start the branch below moves it to rows 0 to 3.
    qsizetype end = std::min(best + count / 2, size);
    qsizetype start = end - count;
    if (start < 0) {
        start = 0;
        end = std::min<qsizetype>(count, size);
    }
    QStringList window;
    window.reserve(end - start);
    for (qsizetype i = start; i < end; ++i)
        window.append(rows[i].hex);
    return window;
}

QStringList findNearest(const ColorTable &table, const RGB &target, int count)
{
    return findNearestV3(table, target, count);
}

// Can be called again at no cost, as the list is a static that is built once.
void buildColorTables()
{
    // Each table upper-cases its hex values as it is built.
    (void)registryTables();
}

void colorsInit()
{
    buildColorTables();
    logStandInWarning();
}

} // namespace zt::colors
