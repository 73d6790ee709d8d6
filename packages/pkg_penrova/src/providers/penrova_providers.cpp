/*
 * Default behaviour for the providers a host can plug into the editor. The image provider throws
 * until it is overridden, and the render hooks of the scripting provider do nothing. Interpolation
 * replaces field tokens in a text with host data: doInterpolate finds a token, valueText turns its
 * value into text, and sliceResult handles an optional bracket behind it. Two scripting helpers
 * change a canvas directly, one fading placeholders by their position and one laying a line across
 * a price made of two text elements.
 */
#include "pkg_core/not_implemented_exception.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_editor_context.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova/providers/penrova_interpolation_provider.h"
#include "pkg_penrova/providers/penrova_scripting_provider.h"

#include <algorithm>
#include <cmath>

namespace zt::penrova {

PenrovaImageProvider::~PenrovaImageProvider() = default;

QString PenrovaImageProvider::getImageReference(const QString &imageId, int, int) const
{
    throw NotImplementedException(QStringLiteral("no image reference for ") + imageId);
}

namespace {

const QString kSoftHyphen = QString(QChar(0x00AD));

// An optional "-" and one or more decimal digits, nothing else.
bool isNumericPart(const QString &part)
{
    const qsizetype start = part.startsWith(u'-') ? 1 : 0;
    // Rejects an empty part and a lone "-", for which all_of would otherwise run over an empty
    // range and return true.
    if (part.size() <= start)
        return false;
    return std::all_of(part.begin() + start, part.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Text that is no integer, or one too large for int, gives 0, so a slice then starts at the
// beginning.
int partNumber(const QString &part)
{
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Negative positions count from the end, and `length` becomes the end position once `b` is given.
// For "abcdef", a = -2 gives "ef", and a = 1 with b = -1 gives "bcde". Positions beyond either end
// are cut to the text, and an end at or before the start gives an empty string.
QString slice(const QString &v, int a, std::optional<int> b = std::nullopt)
{
    qsizetype length = v.size();
    qsizetype start = a < 0 ? a + length : a;
    if (b) {
        const qsizetype end = *b < 0 ? *b + length : *b;
        length = std::min(length, end);
    }
    start = std::max<qsizetype>(start, 0);
    return start >= length ? QString() : v.mid(start, length - start);
}

QString stripQuotes(const QString &t)
{
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (t.size() >= 2 &&
        ((t.startsWith(u'\'') && t.endsWith(u'\'')) || (t.startsWith(u'"') && t.endsWith(u'"'))))
        return t.mid(1, t.size() - 2);
    return t;
}

// Works in one pass over the input, so the ampersands of the entities it writes are not escaped a
// second time.
QString escapeXml(const QString &t)
{
    QString out;
    out.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The text a sliced token gives: a part of the value (escaped in markup) or a fallback part
// of the template (markup already).
QString sliceResult(const QString &v, const QString &spec, bool markup)
{
    // Splitting an empty spec still gives one empty part, so parts[0] exists in every case.
    const QStringList parts = spec.split(u',');
    const qsizetype n = parts.size();
    const bool firstNumeric = isNumericPart(parts[0]);
    const bool secondNumeric = n >= 2 && isNumericPart(parts[1]);
    QString h = v;
    if (n == 1 || (n == 2 && firstNumeric && !secondNumeric))
        h = slice(v, partNumber(parts[0]));
    else if (firstNumeric && secondNumeric)
        h = slice(v, partNumber(parts[0]), partNumber(parts[1]));
    const QString value = markup ? escapeXml(h) : h;
    // A lone part is either a start position or a fallback. For "abc", a spec of 1 gives "bc",
    // while 'none' in quotes gives the whole value, or none without its quotes if the value is
    // empty.
    if (n == 1)
        return firstNumeric || !h.isEmpty() ? value : stripQuotes(parts[0]);
    if (n == 2 || n == 3)
        return h != v && !h.isEmpty() ? value : stripQuotes(parts[n - 1]);
    return value;
}

} // namespace

PenrovaInterpolationProvider::~PenrovaInterpolationProvider() = default;

QString PenrovaInterpolationProvider::valueText(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return {};
    case JsonValue::Type::String:
        return *value.stringIf();
    case JsonValue::Type::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Int:
        return QString::number(value.toInt());
    case JsonValue::Type::Double:
        return QString::fromUtf8(formatJsonDouble(value.toDouble()));
    default:
        return value.toDisplayString();
    }
}

QString PenrovaInterpolationProvider::doInterpolate(const QString &text, const JsonMap &data,
                                                    InterpolateOptions options) const
{
    QString t = text;
    // Repeated passes resolve tokens that arrive inside inserted values. The limit of five ends
    // the loop when two values name each other, or when a token has no matching field and stays in
    // the text.
    for (int pass = 0; pass < 5 && t.contains(u"${"); ++pass) {
        for (const auto &[field, fieldValue] : data) {
            const QString v = valueText(fieldValue);
            const QString token = u"${" + field + u'}';
            qsizetype from = 0;
            for (qsizetype hit = t.indexOf(token, from); hit >= 0; hit = t.indexOf(token, from)) {
                QString after = t.mid(hit + token.size());
                QString inserted;
                // The bracket counts only directly behind the token and ends at the first "]". For
                // ${city}[0,3] with the value Utrecht, the spec is "0,3", the result "Utr", and
                // the search goes on at position 3. Without a closing bracket the full value is
                // inserted and the "[" stays as text.
                const qsizetype close = after.indexOf(u']');
                if (after.startsWith(u'[') && close >= 0) {
                    inserted = sliceResult(v, after.mid(1, close - 1), options.markup);
                    after = after.mid(close + 1);
                } else {
                    inserted = options.markup ? escapeXml(v) : v;
                }
                t = t.left(hit) + inserted + after;
                // Behind the inserted value: a value holding its own token is not expanded
                // again in this pass.
                from = hit + inserted.size();
            }
        }
    }
    // Runs after the last pass, so double hyphens that came in with a value become soft hyphens
    // too.
    t.replace(QStringLiteral("--"), kSoftHyphen);
    return t;
}

QString PenrovaInterpolationProvider::interpolate(const PenrovaEditorContext &context,
                                                  const QString &markup) const
{
    // Without host data the map is empty: tokens stay as they are, but double hyphens are still
    // replaced.
    return doInterpolate(markup, context.hostData ? *context.hostData : JsonMap(),
                         {.markup = true});
}

PenrovaScriptingProvider::~PenrovaScriptingProvider() = default;

void PenrovaScriptingProvider::onBeforeRender(CanvasModel &) {}

void PenrovaScriptingProvider::onAfterRender() {}

void PenrovaScriptingProvider::doDemoTransparentPlaceholder(CanvasModel &canvas) const
{
    for (ElementModel *model : canvas.elements()) {
        const ElementProperties &p = model->properties();
        if (p.type != ElementType::placeholder || !model->parentModel() || p.fillColors.isEmpty())
            continue;
        const double parentHeight = model->parentModel()->properties().size.height();
        // Written as a negation so that a NaN height is skipped along with zero and negative ones.
        if (!(parentHeight > 0))
            continue;
        // Beyond the parent's bottom (or above its top) the alpha stays opaque (transparent).
        const double share = p.offset.y() / parentHeight * 255;
        // With y = 50 in a parent 200 high the share is 63.75 and alpha becomes 63. The finite
        // test comes first because converting NaN to int is undefined.
        const int alpha = std::isfinite(share) ? int(std::clamp(std::trunc(share), 0.0, 255.0)) : 0;
        const QRgb first = p.fillColors.first();
        const QRgb changed = qRgba(qRed(first), qGreen(first), qBlue(first), alpha);
        if (changed != first)
            model->writeDerivedFirstFillColor(changed);
    }
}

// Places the line from the lower left of the euros text to the upper right of the cents text.
// Nothing is changed unless all three elements are found and their text measurements are present.
void PenrovaScriptingProvider::doPrijsDoorhaling(CanvasModel &canvas,
                                                 const PriceElementNames &names) const
{
    ElementModel *euros = nullptr;
    ElementModel *cents = nullptr;
    ElementModel *line = nullptr;
    for (ElementModel *model : canvas.elements()) {
        const ElementProperties &p = model->properties();
        // The first match wins for each role, and the else chain gives an element one role at
        // most. If both names are equal, the first such text becomes euros and the second cents.
        if (!euros && p.type == ElementType::text && p.name == names.euros)
            euros = model;
        else if (!cents && p.type == ElementType::text && p.name == names.cents)
            cents = model;
        else if (!line && p.type == ElementType::line && p.name == names.line)
            line = model;
    }
    if (!euros || !cents || !line)
        return;
    const ElementProperties &e = euros->properties();
    const ElementProperties &c = cents->properties();
    // last() needs a non-empty list, so texts without measurements have to leave here.
    if (e.textOffsetsX.isEmpty() || c.textOffsetsX.isEmpty() || c.textWidths.isEmpty() ||
        c.textAscents.isEmpty() || c.textDescents.isEmpty())
        return;
    const double x1 = e.offset.x() + e.textOffsetsX.last();
    const double y1 = e.offset.y() + e.size.height();
    const double x2 = c.offset.x() + c.textOffsetsX.last() + c.textWidths.last();
    const double y2 =
        c.offset.y() + c.size.height() - (c.textAscents.last() - c.textDescents.last());
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double top = std::min(y1, y2);
    const double bottom = std::max(y1, y2);
    const double w = line->properties().strokeWidth / 2;
    const double sE = e.spacing;
    const double sC = c.spacing;
    // The setters start only after all positions and spacings are copied into doubles, so changes
    // to the texts cannot shift the figures used below.
    euros->setTextAlign(TextAlign::right);
    euros->setVerticalAlignment(VerticalAlignment::bottom);
    cents->setTextAlign(TextAlign::left);
    cents->setVerticalAlignment(VerticalAlignment::bottom);
    if (line->properties().withSize)
        line->setWithSize(false);
    line->setWithMove(false);
    line->setLineMode(LineMode::north_east);
    const QPointF offset(round6(left + w - sE - 1), round6(top + w - sC - 1));
    line->setOffset(offset);
    // Subtracts the already rounded offset, so the far edge does not drift by its rounding. With
    // left 10, right 50, stroke width 2 and no spacing, x is 10 + 1 - 1 = 10 and the width is 50 +
    // 1 + 1 - 10 = 42.
    line->setSize(
        QSizeF(round6(right + w + sC + 1 - offset.x()), round6(bottom + w - sE + 1 - offset.y())));
}

} // namespace zt::penrova
