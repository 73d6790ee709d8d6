/*
 * Draws a JSON tree of PDFlib-style tokens with QPainter, to a PDF, an image or a painter of the
 * caller's. The constructor checks the tree's upper levels and gathers pages, fonts, spot colours
 * and hidden layers, so these are known before a page is drawn. paintPage() sets the coordinate
 * system and sends the page's children through paintToken(), which recurses through paintTokens()
 * and hands shapes, text and pictures to their own methods. Drawing also fills caches and records
 * behind const methods: opened fonts, missing fonts and the text lines of a page. An unknown
 * token, colour or picture met while drawing raises TokenPaintError.
 */
#include "test_server/token_painter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cmath>

namespace zt {

namespace {

// Used in place of a font that cannot be found.
const QString kDejaVuSans = QStringLiteral("DejaVuSans.ttf");

QString textOf(const JsonMap &token, QStringView key)
{
    return token.value(key).toString();
}

// A missing value, or one that is not a number, gives the fallback.
double realOf(const JsonMap &token, QStringView key, double fallback = 0.0)
{
    const JsonValue value = token.value(key);
    return value.isNumber() ? value.toDouble() : fallback;
}

// A token without a children list gets the shared empty list, so callers can loop without a check.
// Otherwise the reference points into the token and lives no longer than it.
const JsonList &childrenOf(const JsonMap &token)
{
    static const JsonList none;
    const JsonList *list = token.value(u"children").listIf();
    return list ? *list : none;
}

QString typeOf(const JsonMap &token)
{
    return textOf(token, u"type");
}

// One "key=value" or bare word of a PDFlib option list; values may be braced, nested.
struct Option
{
    QString key;
    QString value;
};

// Splits at spaces, except within a braced value: "fillcolor={cmyk 0 1 1 0} save" gives
// {"fillcolor", "cmyk 0 1 1 0"} and {"save", ""}. Braces count only right after "=": "spotname {My
// Gold} 1" falls into four words, with the braces left on them.
QList<Option> parseOptions(QStringView text)
{
    QList<Option> options;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        while (i < n && !text[i].isSpace() && text[i] != u'=')
            ++i;
        Option option{text.mid(keyStart, i - keyStart).toString(), {}};
        if (i < n && text[i] == u'=') {
            ++i;
            if (i < n && text[i] == u'{') {
                // Depth counts nested braces, so "{fillcolor={rgb 1 1 0}}" ends at its last brace.
                // A brace that is never closed takes the rest of the text.
                int depth = 0;
                const qsizetype valueStart = i + 1;
                for (; i < n; ++i) {
                    if (text[i] == u'{')
                        ++depth;
                    else if (text[i] == u'}' && --depth == 0)
                        break;
                }
                option.value = text.mid(valueStart, i - valueStart).toString();
                if (i < n)
                    ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !text[i].isSpace())
                    ++i;
                option.value = text.mid(valueStart, i - valueStart).toString();
            }
        }
        options.append(option);
    }
    return options;
}

// Takes shares of 0 to 1 and clamps them. A channel is 255 * (1 - ink) * (1 - black): cmyk 0 1 1 0
// gives 255, 0, 0, and with k = 1 the result is black whatever the inks.
QColor fromCmyk(double c, double m, double y, double k)
{
    const auto part = [k](double v) {
        return int(
            std::lround(255 * (1 - std::clamp(v, 0.0, 1.0)) * (1 - std::clamp(k, 0.0, 1.0))));
    };
    return QColor(part(c), part(m), part(y));
}

// A tint t of 0 to 1: the colour's share, the rest white.
QColor tinted(const QColor &color, double tint)
{
    const double t = std::clamp(tint, 0.0, 1.0);
    // For a channel of 0 at tint 0.5: 255 - 255 * 0.5 = 127.5, rounded to 128.
    const auto part = [t](int v) { return int(std::lround(255 - (255 - v) * t)); };
    return QColor(part(color.red()), part(color.green()), part(color.blue()));
}

// Words that are not numbers are dropped, so a value can be passed with its colour space in front:
// "cmyk 0 0 0 1" gives 0, 0, 0, 1.
QList<double> numbersOf(QStringView text)
{
    QList<double> numbers;
    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = word.toDouble(&ok);
        if (ok)
            numbers.append(value);
    }
    return numbers;
}

// The font files found by name, read once per process; QRawFont needs the GUI application.
struct FontCache
{
    QMutex mutex;
    QHash<QString, QByteArray> installed; // file name -> bytes (empty: not there)
};

FontCache &fontCache()
{
    static FontCache cache;
    return cache;
}

// Tries the first match of each folder in turn until one can be read. The lock is held during the
// search, so two threads asking for one file read it once.
QByteArray installedFont(const QString &fileName)
{
    FontCache &cache = fontCache();
    QMutexLocker lock(&cache.mutex);
    if (const auto found = cache.installed.constFind(fileName); found != cache.installed.cend())
        return *found;
    QByteArray bytes;
    for (const QString &folder : TokenPainter::installedFontFolders()) {
        QDirIterator files(folder, {fileName}, QDir::Files, QDirIterator::Subdirectories);
        if (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) {
                bytes = file.readAll();
                break;
            }
        }
    }
    // An empty result is stored as well, so a font that is not there is searched for only once.
    cache.installed.insert(fileName, bytes);
    return bytes;
}

// The state of a text run as its option lists leave it.
struct TextStyle
{
    QString fontName = QStringLiteral("Arial");
    double fontSize = 12;
    std::optional<double> leading; // points; absent: the font size
    double leadingPercent = 0;     // a leading given as a percentage of the size
    QColor color = Qt::black;
    bool fakeBold = false;
    double italicAngle = 0;
    bool underline = false;
    bool overline = false;
    bool strikeout = false;
    double textRisePercent = 0;
    std::optional<QColor> background;

    // A percentage wins over points: size 12 at 120 percent gives 14.4.
    double lineLeading() const
    {
        if (leadingPercent > 0)
            return fontSize * leadingPercent / 100;
        return leading.value_or(fontSize);
    }
};

// A stretch of text in one style. The style is a copy, so options that follow do not change it.
struct TextRun
{
    TextStyle style;
    QString text;
};

using TextLine = QList<TextRun>;

// "&lt;", "&#60;", "&#x3C;" and their kind in the text.
QString withCharacterReferences(const QString &text)
{
    // Names are matched in lower case only; a name that is not in the table below, such as
    // "&auml;", stays in the text as written.
    static const QRegularExpression reference(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[a-z]+);"));
    static const QHash<QString, QString> named = {{QStringLiteral("lt"), QStringLiteral("<")},
                                                  {QStringLiteral("gt"), QStringLiteral(">")},
                                                  {QStringLiteral("amp"), QStringLiteral("&")},
                                                  {QStringLiteral("quot"), QStringLiteral("\"")},
                                                  {QStringLiteral("apos"), QStringLiteral("'")},
                                                  {QStringLiteral("nbsp"), QStringLiteral(" ")},
                                                  {QStringLiteral("euro"), QString(QChar(0x20AC))}};
    QString out;
    qsizetype last = 0;
    // One pass over the original text, so the result is not decoded again: "&amp;lt;" becomes
    // "&lt;".
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString replaced = m.captured(0);
        bool ok = false;
        if (name.startsWith(u"#x")) {
            // A number that overflows or lies above 0x10FFFF, the last Unicode code point, leaves
            // the reference as written.
            const uint code = name.mid(2).toUInt(&ok, 16);
            if (ok && code <= 0x10FFFF)
                replaced = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        } else if (name.startsWith(u'#')) {
            const uint code = name.mid(1).toUInt(&ok, 10);
            if (ok && code <= 0x10FFFF)
                replaced = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        } else if (const auto found = named.constFind(name); found != named.cend()) {
            replaced = *found;
        }
        out += replaced;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    // Non-breaking spaces end as plain ones, whether written as a character, by number or by name.
    out.replace(QChar(0x00A0), QLatin1Char(' '));
    return out;
}

} // namespace

// What the constructor gathered from the tree, and what drawing adds to it. The painting methods
// are const, hence the mutable members.
struct TokenPainter::Resources
{
    Sources sources;
    struct Spot
    {
        QColor color;
    };
    QHash<QString, Spot> spots;        // Makespotcolor by name
    QHash<QString, QString> fontFiles; // Loadfont name -> file name
    QSet<QString> hiddenLayers;        // "initialprintstate=false"
    // These point into root, in page order.
    QList<const JsonMap *> pages;
    JsonMapPtr root;                        // keeps the pages alive
    mutable QHash<QString, QRawFont> fonts; // by font name
    mutable QStringList missing;
    mutable QHash<int, QStringList> pageTexts; // by page: the lines its last drawing drew
    // Null unless paintPage() is running. It points at a value in pageTexts, so nothing may be
    // inserted there meanwhile.
    mutable QStringList *drawnTexts = nullptr; // the page being drawn's entry

    // A paint context: the stroke, the fill and the overprint state of its shapes.
    struct Paint
    {
        // Unset until a Stroke token comes, and a shape then gets no outline; the same holds for
        // fill and the Fill token.
        std::optional<QPen> stroke;
        std::optional<QColor> fill;
        bool multiply = false;
    };

    QColor colorOf(const QString &name, double tint, double alpha) const;
    QRawFont fontOf(const QString &fontName) const;
    void paintTokens(QPainter &painter, const JsonList &tokens, Paint *paint) const;
    void paintToken(QPainter &painter, const JsonMap &token, Paint *paint) const;
    void paintShape(QPainter &painter, const JsonMap &token, const QPainterPath &path, bool closed,
                    Paint *paint) const;
    void paintTextflow(QPainter &painter, const JsonMap &token) const;
    void paintPicture(QPainter &painter, const JsonMap &token, bool pdf) const;
    void applyOptions(TextStyle &style, QList<TextStyle> &saved, QStringView list) const;
};

// Tries a spot colour, then "cmyk(c,m,y,k)", then six or eight hex digits, and throws when nothing
// fits. Spot names come first, so a spot colour with a name of six letters is not taken for hex
// digits.
QColor TokenPainter::Resources::colorOf(const QString &name, double tint, double alpha) const
{
    QColor color;
    if (const auto spot = spots.constFind(name); spot != spots.cend()) {
        // The paint's own alpha counts, not the definition's: the client defines "white" with
        // alpha 0 and still means a white fill.
        color = spot->color;
    } else if (name.startsWith(u"cmyk(") && name.endsWith(u')')) {
        // "cmyk(0,0,0,1)" has 13 characters; the 13 - 6 = 7 from index 5 on are "0,0,0,1".
        const QStringList parts = name.mid(5, name.size() - 6).split(u',');
        if (parts.size() == 4)
            color = fromCmyk(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(),
                             parts[3].toDouble());
    } else if (name.size() == 6 || name.size() == 8) {
        // Of eight digits the first two are dropped; the opacity comes from the alpha argument.
        color = QColor(u'#' + name.right(6));
    } else if (name == u"transparent") {
        // Returned at once, so that tint and alpha cannot turn it into a visible colour.
        return Qt::transparent;
    }
    if (!color.isValid())
        throw TokenPaintError(QStringLiteral("Unknown colour \"%1\"").arg(name));
    color = tinted(color, tint);
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// Opens a font once per name. The file named by Loadfont is tried first, then the font name with
// ".ttf" and ".otf"; for each of them the caller's source is asked before the installed folders.
// If all fail, the name is noted as missing and the fallback font is cached under it.
QRawFont TokenPainter::Resources::fontOf(const QString &fontName) const
{
    if (const auto found = fonts.constFind(fontName); found != fonts.cend())
        return *found;
    const QString fileName = fontFiles.value(fontName);
    std::optional<QByteArray> bytes;
    for (const QString &name :
         {fileName, QString(fontName + u".ttf"), QString(fontName + u".otf")}) {
        if (name.isEmpty())
            continue;
        if (sources.font)
            bytes = sources.font(name);
        if (!bytes || bytes->isEmpty())
            bytes = installedFont(name);
        if (bytes && !bytes->isEmpty())
            break;
    }
    if (!bytes || bytes->isEmpty()) {
        if (!missing.contains(fontName))
            missing.append(fontName);
        bytes = installedFont(kDejaVuSans);
    }
    // Without hinting the outlines keep their shape at any scale. The size of 12 is only a start;
    // paintTextflow() sets the real one on a copy.
    QRawFont font(*bytes, 12, QFont::PreferNoHinting);
    fonts.insert(fontName, font);
    return font;
}

void TokenPainter::Resources::paintTokens(QPainter &painter, const JsonList &tokens,
                                          Paint *paint) const
{
    for (const JsonValue &child : tokens) {
        const JsonMap *token = child.mapIf();
        if (!token)
            throw TokenPaintError(QStringLiteral("A child that is not a token"));
        paintToken(painter, *token, paint);
    }
}

// Acts on the painter or on paint. Transforms, clips and paints last for the tokens that follow in
// the same list, until an enclosing scope ends, so the order of tokens matters. paint is null
// outside a Strokefillcontext.
void TokenPainter::Resources::paintToken(QPainter &painter, const JsonMap &token,
                                         Paint *paint) const
{
    const QString type = typeOf(token);
    if (type == u"Save") {
        painter.save();
        // The children work on a copy, so a Fill or Stroke among them does not reach the tokens
        // after the Save. Null is passed on as null.
        Paint inner = paint ? *paint : Paint{};
        paintTokens(painter, childrenOf(token), paint ? &inner : nullptr);
        painter.restore();
    } else if (type == u"Layer") {
        // A layer saves nothing: a Translate inside it also moves what follows. A hidden layer is
        // skipped whole, transforms included.
        if (!hiddenLayers.contains(textOf(token, u"name")))
            paintTokens(painter, childrenOf(token), paint);
    } else if (type == u"Strokefillcontext") {
        painter.save();
        // Starts empty, without the stroke and fill of a context around it.
        Paint inner;
        paintTokens(painter, childrenOf(token), &inner);
        painter.restore();
    } else if (type == u"Translate") {
        painter.translate(realOf(token, u"tx"), realOf(token, u"ty"));
    } else if (type == u"Rotate") {
        painter.rotate(realOf(token, u"angle"));
    } else if (type == u"Scale") {
        painter.scale(realOf(token, u"sx", 1), realOf(token, u"sy", 1));
    } else if (type == u"Stroke" || type == u"Fill" || type == u"Graphicsstate") {
        if (!paint)
            return; // outside a context it paints nothing
        if (type == u"Graphicsstate") {
            // A graphics state of another name switches multiplying off again.
            paint->multiply = textOf(token, u"name") == u"Overprint";
            return;
        }
        const QColor color =
            colorOf(textOf(token, u"color"), realOf(token, u"tint", 1), realOf(token, u"alpha", 1));
        if (type == u"Fill") {
            paint->fill = color;
            return;
        }
        const QString cap = textOf(token, u"linecap");
        // Without a weight the width is 0, which Qt treats as a cosmetic pen, not scaled by the
        // transform.
        QPen pen(color, realOf(token, u"weight"), Qt::SolidLine,
                 cap == u"round"        ? Qt::RoundCap
                 : cap == u"projecting" ? Qt::SquareCap
                                        : Qt::FlatCap,
                 Qt::MiterJoin);
        pen.setMiterLimit(realOf(token, u"miterLimit", 4));
        paint->stroke = pen;
    } else if (type == u"Rectangle") {
        // The corners may come in either order; normalized() below gives the path a box of
        // positive size.
        const QRectF box(QPointF(realOf(token, u"llx"), realOf(token, u"lly")),
                         QPointF(realOf(token, u"urx"), realOf(token, u"ury")));
        QPainterPath path;
        const double radius = realOf(token, u"radius");
        if (radius > 0)
            path.addRoundedRect(box.normalized(), radius, radius);
        else
            path.addRect(box.normalized());
        paintShape(painter, token, path, true, paint);
    } else if (type == u"Ellipse") {
        QPainterPath path;
        path.addEllipse(QPointF(realOf(token, u"x"), realOf(token, u"y")),
                        realOf(token, u"radiusx"), realOf(token, u"radiusy"));
        paintShape(painter, token, path, true, paint);
    } else if (type == u"Arc") {
        // The arc runs from its start angle by the difference to its end, as the editor's
        // circle does (y up: positive angles turn anticlockwise); 360 or more is a whole round.
        const QPointF centre(realOf(token, u"x"), realOf(token, u"y"));
        const double r = realOf(token, u"radius");
        const double start = realOf(token, u"startAngle");
        double sweep = realOf(token, u"endAngle") - start;
        // A closed arc is a sector: its path starts at the centre and returns to it. An open one
        // of less than a whole round starts on the curve and is not filled.
        const bool closed = token.value(u"closed").toBool();
        QPainterPath path;
        const QRectF box(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        if (std::abs(sweep) >= 360) {
            path.addEllipse(box);
        } else {
            // QPainterPath turns its angles with y down: in this y-up space they are negated.
            if (closed)
                path.moveTo(centre);
            else
                path.arcMoveTo(box, -start);
            // From 0 to 90 degrees this passes -0 and -90, which in y-up space runs from the right
            // of the centre to its top.
            path.arcTo(box, -start, -sweep);
            if (closed)
                path.closeSubpath();
        }
        paintShape(painter, token, path, closed || std::abs(sweep) >= 360, paint);
    } else if (type == u"Triangle") {
        QPainterPath path;
        path.moveTo(realOf(token, u"x"), realOf(token, u"y"));
        path.lineTo(realOf(token, u"x2"), realOf(token, u"y2"));
        path.lineTo(realOf(token, u"x3"), realOf(token, u"y3"));
        path.closeSubpath();
        paintShape(painter, token, path, true, paint);
    } else if (type == u"Line") {
        QPainterPath path;
        path.moveTo(realOf(token, u"llx"), realOf(token, u"lly"));
        path.lineTo(realOf(token, u"urx"), realOf(token, u"ury"));
        // Passed as not closed, so a fill in force does not apply to it.
        paintShape(painter, token, path, false, paint);
    } else if (type == u"Textflow") {
        paintTextflow(painter, token);
    } else if (type == u"Image" || type == u"Pdf") {
        paintPicture(painter, token, type == u"Pdf");
    } else {
        throw TokenPaintError(QStringLiteral("Unknown token \"%1\"").arg(type));
    }
}

// A shape with "clip" set is not drawn; it narrows the clip for its children and for the tokens
// after it, until an enclosing scope restores the painter. Outside a context a shape paints
// nothing itself, but its children are still visited.
void TokenPainter::Resources::paintShape(QPainter &painter, const JsonMap &token,
                                         const QPainterPath &path, bool closed, Paint *paint) const
{
    if (token.value(u"clip").toBool()) {
        painter.setClipPath(path, Qt::IntersectClip);
    } else if (paint) {
        // Keeps the multiply mode to this shape. The fill goes first so that the stroke lies on
        // top of it.
        painter.save();
        if (paint->multiply)
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        if (closed && paint->fill)
            painter.fillPath(path, *paint->fill);
        if (paint->stroke)
            painter.strokePath(path, *paint->stroke);
        painter.restore();
    }
    // A shape's children are drawn in its parent's space, after it.
    painter.save();
    // With a null paint the children must open a Strokefillcontext of their own before they can
    // paint shapes.
    paintTokens(painter, childrenOf(token), nullptr);
    painter.restore();
}

// Changes style option by option, left to right, so a later one overrides an earlier one. saved is
// the stack behind "save" and "restore"; it belongs to the caller, so that a restore can end a
// save from an earlier list. Keys without a branch here are passed over.
void TokenPainter::Resources::applyOptions(TextStyle &style, QList<TextStyle> &saved,
                                           QStringView list) const
{
    for (const Option &option : parseOptions(list)) {
        const QString &key = option.key;
        const QString &value = option.value;
        if (key == u"save") {
            saved.append(style);
        } else if (key == u"restore") {
            // A restore without a save leaves the style as it is.
            if (!saved.isEmpty())
                style = saved.takeLast();
        } else if (key == u"fontname") {
            style.fontName = value.trimmed();
        } else if (key == u"fontsize") {
            style.fontSize = value.toDouble();
        } else if (key == u"leading") {
            if (value.endsWith(u'%')) {
                // Any leading in points stays set, but lineLeading() prefers the percentage; the
                // other branch therefore resets the percentage to 0.
                style.leadingPercent = value.chopped(1).toDouble();
            } else {
                style.leading = value.toDouble();
                style.leadingPercent = 0;
            }
        } else if (key == u"fillcolor") {
            const QList<Option> parts = parseOptions(value);
            // For "cmyk 0 0 0 1" the first word is the colour space and numbersOf() gives the four
            // shares. Too few numbers leave the colour unchanged.
            const QString space = parts.value(0).key;
            const QList<double> v = numbersOf(value);
            if (space == u"rgb" && v.size() >= 3)
                style.color = QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]));
            else if (space == u"cmyk" && v.size() >= 4)
                style.color = fromCmyk(v[0], v[1], v[2], v[3]);
            else if (space == u"gray" && !v.isEmpty())
                style.color = QColor::fromRgbF(float(v[0]), float(v[0]), float(v[0]));
            else if (space == u"spotname") {
                // "spotname {name} tint"
                const qsizetype open = value.indexOf(u'{');
                const qsizetype close = value.indexOf(u'}', open + 1);
                // The name is cut from the raw value because it may hold spaces, which
                // parseOptions() would split: "spotname {My Gold} 0.5" names "My Gold". Without
                // braces the second word is the name.
                const QString name = open >= 0 && close > open
                                         ? value.mid(open + 1, close - open - 1)
                                         : parts.value(1).key;
                // Without a closing brace close is -1, so the whole value is searched for the
                // tint. A tint that is not given counts as 1.
                const QList<double> tint = numbersOf(value.mid(close + 1));
                style.color = colorOf(name, tint.value(0, 1), 1);
            }
        } else if (key == u"fakebold") {
            // The bare word switches it on, as "=true" does; another value switches it off. The
            // same goes for underline, overline and strikeout below.
            style.fakeBold = value.isEmpty() || value == u"true";
        } else if (key == u"italicangle") {
            style.italicAngle = value.toDouble();
        } else if (key == u"underline") {
            style.underline = value.isEmpty() || value == u"true";
        } else if (key == u"overline") {
            style.overline = value.isEmpty() || value == u"true";
        } else if (key == u"strikeout") {
            style.strikeout = value.isEmpty() || value == u"true";
        } else if (key == u"textrise") {
            style.textRisePercent = value.endsWith(u'%') ? value.chopped(1).toDouble() : 0;
        } else if (key == u"matchbox") {
            if (value == u"end") {
                style.background.reset();
            } else {
                const QList<Option> box = parseOptions(value);
                for (const Option &part : box) {
                    if (part.key == u"fillcolor") {
                        // A copy takes the colour, so the text's own stays as it was. The value is
                        // put in braces again because parsing took them off and it may hold
                        // spaces.
                        TextStyle probe = style;
                        QList<TextStyle> none;
                        applyOptions(probe, none, QStringLiteral("fillcolor={%1}").arg(part.value));
                        style.background = probe.color;
                    }
                }
            }
        }
    }
}

// Splits the text into lines of styled runs, works out the baselines from the bottom up, then
// draws line by line. Nothing is wrapped: a line wider than the box runs past it. The text options
// give the starting style; option lists within the text change it from there on, across child
// tokens too.
void TokenPainter::Resources::paintTextflow(QPainter &painter, const JsonMap &token) const
{
    const QList<Option> textOptions = parseOptions(textOf(token, u"textoptions"));
    QChar optChar = u'<';
    QString alignment = QStringLiteral("left");
    TextStyle style;
    QString defaults;
    for (const Option &option : textOptions) {
        if (option.key == u"begoptlistchar") {
            bool ok = false;
            // Hexadecimal or decimal, as in "0x3C" for "<". A value that is no number, is 0 or
            // does not fit one QChar changes nothing.
            const uint code = option.value.startsWith(u"0x") ? option.value.mid(2).toUInt(&ok, 16)
                                                             : option.value.toUInt(&ok, 10);
            if (ok && code > 0 && code < 0x10000)
                optChar = QChar(char16_t(code));
        } else if (option.key == u"alignment") {
            alignment = option.value;
        } else if (option.key != u"maxspacing" && option.key != u"fixedleading") {
            // The braces are put back for the second parsing: "fillcolor={gray 0}" would otherwise
            // fall apart at its space.
            defaults += option.key +
                        (option.value.isEmpty() ? QString() : u"={" + option.value + u'}') + u' ';
        }
    }
    QList<TextStyle> saved;
    applyOptions(style, saved, defaults);
    // A save among the defaults must not be undone by a restore in the text.
    saved.clear();

    // The lines: each text token starts one, a carriage return or line feed another.
    QList<TextLine> lines;
    for (const JsonValue &child : childrenOf(token)) {
        const JsonMap *cdata = child.mapIf();
        if (!cdata)
            continue;
        const QString text = textOf(*cdata, u"text");
        lines.push_back(TextLine());
        QString pending;
        // Ends the current run. It must be called before the style changes and before a line
        // break, or the pending text would get the new style or land on the next line. References
        // are decoded only here, so "&#60;" is drawn as "<" and does not start an option list.
        const auto flush = [&] {
            if (!pending.isEmpty())
                lines.last().append({style, withCharacterReferences(pending)});
            pending.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == optChar) {
                // A list ends at the first ">"; without one, the rest of the text is kept as plain
                // text.
                const qsizetype end = text.indexOf(u'>', i + 1);
                if (end < 0) {
                    pending += text.mid(i);
                    break;
                }
                flush();
                applyOptions(style, saved, QStringView(text).mid(i + 1, end - i - 1));
                i = end;
            } else if (c == u'\r' || c == u'\n') {
                flush();
                lines.push_back(TextLine());
                // A carriage return with a line feed after it counts as one break.
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
            } else {
                pending += c;
            }
        }
        flush();
    }
    if (drawnTexts) {
        for (const TextLine &line : std::as_const(lines)) {
            QString drawn;
            for (const TextRun &run : line)
                drawn += run.text;
            // Empty lines are recorded too, as empty strings.
            drawnTexts->append(drawn);
        }
    }

    const double urx = realOf(token, u"urx");
    const double llx = realOf(token, u"llx");
    const double lly = realOf(token, u"lly");
    const double width = urx - llx;
    // Baselines from the bottom up: the last on the flow's bottom, each above it one leading
    // of the line below higher.
    QList<double> leadings;
    for (const TextLine &line : lines) {
        double leading = 0;
        for (const TextRun &run : line)
            leading = std::max(leading, run.style.lineLeading());
        // A line without runs takes the leading of the style that the whole text ended with.
        leadings.append(leading > 0 ? leading : style.lineLeading());
    }
    double baseline = lly;
    QList<double> baselines(lines.size());
    // With lly 100 and leadings of 14, 12 and 12 the baselines are 124, 112 and 100; the top
    // line's own leading moves nothing.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        baselines[i] = baseline;
        baseline += leadings[i];
    }

    for (qsizetype l = 0; l < lines.size(); ++l) {
        struct Placed
        {
            // Points into lines, so that list must stay unchanged while the runs are drawn.
            const TextRun *run;
            QRawFont font;
            QList<quint32> glyphs;
            QList<QPointF> advances;
            double width = 0;
        };
        QList<Placed> placed;
        double lineWidth = 0;
        for (const TextRun &run : lines[l]) {
            Placed p{&run, fontOf(run.style.fontName), {}, {}, 0};
            const double size =
                run.style.textRisePercent != 0 ? run.style.fontSize : run.style.fontSize;
            // Changes this copy alone: QRawFont shares its data but detaches when modified, so the
            // cached font keeps its size.
            p.font.setPixelSize(size);
            p.glyphs = p.font.glyphIndexesForString(run.text);
            // Design metrics are not rounded to whole pixels, so the line width does not depend on
            // the output's resolution.
            p.advances = p.font.advancesForGlyphIndexes(p.glyphs, QRawFont::UseDesignMetrics);
            for (const QPointF &a : p.advances)
                p.width += a.x();
            lineWidth += p.width;
            placed.push_back(p);
        }
        double x = llx;
        if (alignment == u"right" || alignment == u"end")
            x = urx - lineWidth;
        else if (alignment == u"center")
            x = llx + (width - lineWidth) / 2;
        for (const Placed &p : placed) {
            const TextStyle &s = p.run->style;
            // A percentage of the run's own size: 8 points at 30 percent rise by 2.4.
            const double rise = s.fontSize * s.textRisePercent / 100;
            painter.save();
            // Glyphs are drawn y down from their baseline.
            painter.translate(x, baselines[l] + rise);
            painter.scale(1, -1);
            // Filled before the slant is applied, so the box stays upright, and before the glyphs,
            // so they lie on it.
            if (s.background) {
                painter.fillRect(
                    QRectF(0, -p.font.ascent(), p.width, p.font.ascent() + p.font.descent()),
                    *s.background);
            }
            // y points down here, so an angle of -12 moves a point 10 above the baseline by
            // tan(-12) * -10, about 2.1 to the right.
            if (s.italicAngle != 0)
                painter.shear(std::tan(s.italicAngle * M_PI / 180), 0);
            QPainterPath glyphs;
            double gx = 0;
            for (qsizetype g = 0; g < p.glyphs.size(); ++g) {
                glyphs.addPath(p.font.pathForGlyph(p.glyphs[g]).translated(gx, 0));
                gx += p.advances[g].x();
            }
            // The default odd-even rule would leave holes where contours overlap.
            glyphs.setFillRule(Qt::WindingFill);
            painter.fillPath(glyphs, s.color);
            // The outline is stroked at a fortieth of the size, 0.3 for 12 points, half of it
            // outside the glyph. The advances stay the same.
            if (s.fakeBold)
                painter.strokePath(glyphs, QPen(s.color, s.fontSize / 40));
            // 0.75 for 12 points; below 8 points the minimum of 0.5 applies.
            const double line = std::max(0.5, s.fontSize / 16);
            if (s.underline)
                painter.fillRect(QRectF(0, p.font.underlinePosition(), p.width, line), s.color);
            if (s.strikeout)
                painter.fillRect(QRectF(0, -p.font.xHeight() / 2, p.width, line), s.color);
            if (s.overline)
                painter.fillRect(QRectF(0, -p.font.ascent(), p.width, line), s.color);
            painter.restore();
            // The painter is back at its state before the run, so x has to add up the widths
            // itself.
            x += p.width;
        }
    }
}

// The token's filename is JSON text, which is parsed and handed to the caller's picture source.
// Text that gives no map, a source that is not set and a null image all end in a TokenPaintError.
void TokenPainter::Resources::paintPicture(QPainter &painter, const JsonMap &token, bool pdf) const
{
    JsonMapPtr reference;
    try {
        reference = parseJson(textOf(token, u"filename")).toMap();
    } catch (const std::exception &) {
        reference = nullptr;
    }
    if (!reference)
        throw TokenPaintError(QStringLiteral("An image without its reference: \"%1\"")
                                  .arg(textOf(token, u"filename")));
    const QImage picture =
        sources.picture ? sources.picture(*reference, pdf && textOf(token, u"pdiusebox") == u"trim")
                        : QImage();
    if (picture.isNull())
        throw TokenPaintError(
            QStringLiteral("Unknown image \"%1\"").arg(textOf(token, u"filename")));
    const QRectF box(realOf(token, u"x"), realOf(token, u"y"), realOf(token, u"width"),
                     realOf(token, u"height"));
    // The picture has been looked up by now, so an unknown one throws even when its box is empty.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const QString options = textOf(token, u"options");
    QString fit = QStringLiteral("auto");
    for (const Option &option : parseOptions(options)) {
        if (option.key == u"fitmethod")
            fit = option.value;
    }
    const QSizeF natural = picture.size();
    QSizeF drawn = box.size();
    // A picture of 200 by 100 in a box of 100 by 100 is drawn 100 by 50 for auto and meet, and 200
    // by 100 for slice. Another method stretches it to the box.
    if (fit == u"auto" || fit == u"meet")
        drawn = natural.scaled(box.size(), Qt::KeepAspectRatio);
    else if (fit == u"slice")
        drawn = natural.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    painter.save();
    // Cuts off what a slice has outside the box. It is set before the flip, while box is still in
    // the token's space.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * std::clamp(realOf(token, u"alpha", 1), 0.0, 1.0));
    // Pictures are stored y down: flip them in place.
    painter.translate(0, target.top() + target.bottom());
    // Together with the shift above this maps y to top + bottom - y: a target from 100 to 150
    // keeps its place, with its two edges exchanged.
    painter.scale(1, -1);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

// Expects Pdflib, then Documents, then Pages and resource parts, and throws on another structure.
// Resources are gathered here before a page is drawn, so a page may use a font or colour declared
// after it. A font or spot colour declared twice keeps its last definition.
TokenPainter::TokenPainter(const JsonMap &root, Sources sources)
    : m_resources(std::make_unique<Resources>())
{
    Resources &r = *m_resources;
    r.sources = std::move(sources);
    if (typeOf(root) != u"Pdflib")
        throw TokenPaintError(QStringLiteral("The tree has no \"Pdflib\" root"));
    // The page pointers go into this copy, so they do not depend on the caller's map; the walk
    // below must therefore start from r.root, not root.
    r.root = std::make_shared<JsonMap>(root);
    for (const JsonValue &documentValue : childrenOf(*r.root)) {
        const JsonMap *document = documentValue.mapIf();
        if (!document || typeOf(*document) != u"Document")
            throw TokenPaintError(QStringLiteral("The root holds no Document"));
        for (const JsonValue &partValue : childrenOf(*document)) {
            const JsonMap *part = partValue.mapIf();
            if (!part)
                throw TokenPaintError(QStringLiteral("A child that is not a token"));
            const QString type = typeOf(*part);
            if (type == u"Page") {
                // PDF pages measure 3 to 14400 points a side.
                const double width = realOf(*part, u"width", 595);
                const double height = realOf(*part, u"height", 842);
                // Written as a negated range so that NaN is refused as well.
                if (!(width >= 3 && width <= 14400 && height >= 3 && height <= 14400))
                    throw TokenPaintError(
                        QStringLiteral("A page of %1 by %2 points").arg(width).arg(height));
                r.pages.push_back(part);
                continue;
            }
            for (const JsonValue &itemValue : childrenOf(*part)) {
                const JsonMap *item = itemValue.mapIf();
                if (!item)
                    continue;
                const QString kind = typeOf(*item);
                if (kind == u"Loadfont") {
                    r.fontFiles.insert(textOf(*item, u"name"), textOf(*item, u"filename"));
                } else if (kind == u"Makespotcolor") {
                    r.spots.insert(
                        textOf(*item, u"name"),
                        {fromCmyk(textOf(*item, u"c").toDouble(), textOf(*item, u"m").toDouble(),
                                  textOf(*item, u"y").toDouble(), textOf(*item, u"k").toDouble())});
                } else if (kind == u"Makelayer") {
                    if (textOf(*item, u"options").contains(u"initialprintstate=false"))
                        r.hiddenLayers.insert(textOf(*item, u"name"));
                }
            }
            if (type != u"Fonts" && type != u"Colors" && type != u"Graphicsstates" &&
                type != u"Layers" && type != u"Stylesheet")
                throw TokenPaintError(QStringLiteral("Unknown token \"%1\"").arg(type));
        }
    }
}

// Defined here because unique_ptr needs the complete Resources type to delete it.
TokenPainter::~TokenPainter() = default;

// In order of preference: the first folder that yields a readable file wins.
QStringList TokenPainter::installedFontFolders()
{
    return {QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted"),
            QStringLiteral("/usr/share/fonts/truetype/dejavu")};
}

// Falls back to the same size as the constructor's check and paintPage(), 595 by 842 points, which
// is A4.
QList<QSizeF> TokenPainter::pageSizes() const
{
    QList<QSizeF> sizes;
    for (const JsonMap *page : m_resources->pages)
        sizes.append(QSizeF(realOf(*page, u"width", 595), realOf(*page, u"height", 842)));
    return sizes;
}

// page counts from 0 and must be below the number of pages. Pages are drawn one at a time, as
// drawnTexts is shared by the whole object.
void TokenPainter::paintPage(QPainter &painter, int page) const
{
    const JsonMap &token = *m_resources->pages.at(page);
    m_resources->drawnTexts = &m_resources->pageTexts[page];
    // Drawing a page again replaces its lines instead of adding to them.
    m_resources->drawnTexts->clear();
    // Also runs when drawing throws, so that the pointer does not outlast this call.
    const auto forget = qScopeGuard([this] { m_resources->drawnTexts = nullptr; });
    const double height = realOf(token, u"height", 842);
    painter.save();
    // PDF counts y up from the bottom edge, QPainter down from the top: the flip puts y = 0 at the
    // bottom and y = height at the top. With "topdown=true" the page already counts downwards.
    if (!textOf(token, u"options").contains(u"topdown=true")) {
        painter.translate(0, height);
        painter.scale(1, -1);
    }
    try {
        m_resources->paintTokens(painter, childrenOf(token), nullptr);
    } catch (...) {
        painter.restore();
        throw;
    }
    painter.restore();
}

QByteArray TokenPainter::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QList<QSizeF> sizes = pageSizes();
    {
        // The writer's block ends before bytes is returned, so the document is complete by then.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so the pages need no scaling.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("zt-test-server"));
        // ExactMatch keeps a size that is only close to a standard one from being changed to it.
        const auto sizeOf = [](const QSizeF &points) {
            return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
        };
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The first page comes into being with painter.begin(), so its size must be set before
        // that. Later pages need theirs before newPage().
        if (!sizes.isEmpty())
            writer.setPageSize(sizeOf(sizes.first()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw TokenPaintError(QStringLiteral("The PDF could not be written"));
        painter.setRenderHint(QPainter::Antialiasing);
        try {
            for (int page = 0; page < sizes.size(); ++page) {
                if (page > 0) {
                    writer.setPageSize(sizeOf(sizes[page]));
                    writer.newPage();
                }
                paintPage(painter, page);
            }
        } catch (...) {
            painter.end();
            throw;
        }
        painter.end();
    }
    return bytes;
}

// Sizes are rounded up and are at least 1: 595 by 842 points at 0.5 make 298 by 421 pixels.
QImage TokenPainter::toImage(int page, double pixelsPerPoint) const
{
    const QSizeF size = pageSizes().at(page) * pixelsPerPoint;
    QImage image(std::max(1, int(std::ceil(size.width()))),
                 std::max(1, int(std::ceil(size.height()))), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and paintPage() draws no paper of its own.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    paintPage(painter, page);
    return image;
}

// Filled as fonts are asked for, so it covers only what has been drawn so far.
QStringList TokenPainter::missingFonts() const
{
    return m_resources->missing;
}

// The lines of the page's last drawing, or an empty list for a page not yet drawn.
QStringList TokenPainter::drawnTexts(int page) const
{
    return m_resources->pageTexts.value(page);
}

// Draws the pages onto a single pixel, just for the lines that paintTextflow() records; text in
// hidden layers is left out. The blank picture is there because a null one would throw.
QStringList TokenPainter::drawnTextsOf(const JsonMap &root)
{
    QImage blank(1, 1, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const TokenPainter painter(root, {.picture = [blank](const JsonMap &, bool) { return blank; }});
    QStringList texts;
    for (int page = 0; page < painter.pageSizes().size(); ++page) {
        QImage target(1, 1, QImage::Format_RGB32);
        QPainter on(&target);
        painter.paintPage(on, page);
        texts += painter.drawnTexts(page);
    }
    return texts;
}

} // namespace zt
