/*
 * Converts one layout element between its JSON object and an ElementProperties record. A single
 * key table gives each property a row; fromMap sorts the object's entries into those rows and
 * applies them in row order to a default record, and Writer goes back over the properties, writing
 * the whole set or only what differs from a default record. Child elements are not converted here:
 * fromMap passes their list out unparsed and the writing side takes a finished list in. Reals are
 * rounded to 6 decimals on the way out, and a wrong value on the way in throws LayoutReadError.
 */
#include "pkg_penrova/vo/element_properties.h"

#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "vo/penrova_json.h"

#include <QHash>

#include <array>
#include <charconv>
#include <cmath>

namespace zt::penrova {

// The base class is initialised before the members, so the what() text is put together while the
// three parameters are still whole, and only afterwards are they moved into the fields. The result
// reads like: "angle" of element "e1": a number expected, followed by what was found.
LayoutReadError::LayoutReadError(QString key, QString elementId, QString message)
    : std::runtime_error(
          QString(u'"' + key + u"\" of element \"" + elementId + u"\": " + message).toStdString())
    , m_key(std::move(key))
    , m_elementId(std::move(elementId))
    , m_message(std::move(message))
{}

// Rounds to 6 decimals by one of two routes: 0.1 gives 100000 millionths, which divide back to
// exactly 0.1, so it is returned untouched; 0.12345678 gives 123457, which divides back to another
// double, so it goes through the text route and comes out as 0.123457.
double round6(double value)
{
    // Infinities and NaN have no decimal digits to round and are handed back as they are; the
    // caller real() replaces them before anything is written.
    if (!std::isfinite(value))
        return value;
    // Most reals were read from 6 decimals or fewer: then the value is the double nearest to
    // its millionths and already its own rounding. Below 1e9 a millionth is far above the
    // value's precision, so the test is exact.
    if (std::abs(value) < 1e9) {
        const double millionths = std::nearbyint(value * 1e6);
        if (millionths / 1e6 == value)
            return value;
    }
    // The fixed text with 6 decimals read back: the same rounding as the stored text, with
    // no error of a multiplication.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    // from_chars leaves its target alone when it fails, so starting from the input makes the
    // unrounded value the fallback. Both charconv calls ignore the locale, so the decimal point is
    // the same in each.
    double out = value;
    std::from_chars(buffer, written.ptr, out);
    return out;
}

// Gives eight upper-case digits in the order alpha, red, green, blue, as QRgb packs them:
// 0xFF0080C0 becomes FF0080C0. Only the all-zero value becomes a word; a colour with zero alpha
// but other parts set, such as 0x00FF0000, keeps its digits and so its red.
QString colorText(QRgb color)
{
    // ColorExtension::toHex's form, made without a toolkit colour: a document writes many.
    if (color == 0)
        return QStringLiteral("transparent");
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    QString text(8, Qt::Uninitialized);
    QChar *out = text.data();
    // Filled from the last digit to the first, because each step takes the lowest four bits and
    // then shifts them out.
    for (int i = 7; i >= 0; --i, color >>= 4)
        out[i] = QChar(kDigits[color & 0xF]);
    return text;
}

// Returns nothing for an unreadable text instead of throwing, so that Reader::color can report the
// failure with the key and the element id. Digits are accepted in either case, though colorText
// writes upper case only.
std::optional<QRgb> parseColorText(const QString &text)
{
    // The written form, eight hexadecimal digits, read directly; every other form as the
    // colour extension reads it.
    if (text.size() == 8) {
        // Eight digits of four bits fill the 32 bits of a QRgb exactly, so the shifts below drop
        // nothing. 8000FF00 becomes 0x8000FF00, green with alpha 0x80.
        QRgb value = 0;
        bool plain = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const int digit = u >= u'0' && u <= u'9'   ? u - u'0'
                              : u >= u'A' && u <= u'F' ? u - u'A' + 10
                              : u >= u'a' && u <= u'f' ? u - u'a' + 10
                                                       : -1;
            // Eight characters do not prove the plain form: FF00GG00 stops at the first G, the
            // partial value is dropped and the whole text goes to the colour extension.
            if (digit < 0) {
                plain = false;
                break;
            }
            value = (value << 4) | QRgb(digit);
        }
        if (plain)
            return value;
    }
    try {
        return ColorExtension::fromHex(text).rgba();
    } catch (const colors::ColorFormatError &) {
        // Just the format error is turned into an empty result; another kind of exception would
        // pass through to the caller.
        return std::nullopt;
    }
}

namespace {

// Row numbers of the key table. They index keyNames() and the values array of fromMap, and their
// order decides which of several wrong keys is reported first. A new property needs an entry here,
// its name at the same place in keyNames(), and a line each in Writer::write, fromMap and
// operator==.
enum Key {
    kType,
    kId,
    kName,
    kAngle,
    kEndAngle,
    kFillColors,
    kFillTints,
    kImageClipMode,
    kImageFit,
    kImageIsPdf,
    kImageId,
    kImageSize,
    kImageOffset,
    kImageScale,
    kImageAlpha,
    kLineMode,
    kLocked,
    kLockMovementX,
    kLockMovementY,
    kLockRotation,
    kLockScaling,
    kLockSizing,
    kOffset,
    kPageCount,
    kPageIndex,
    kPositioningDuration,
    kRotationDuration,
    kSize,
    kSpacing,
    kStartAngle,
    kRadius,
    kScale,
    kScaleDuration,
    kStrokeCap,
    kStrokeColor,
    kStrokeTint,
    kStrokeWidth,
    kText,
    kTextAlign,
    kTextAscents,
    kTextDescents,
    kTextInterpolated,
    kTextPdflib,
    kTextStatic,
    kTextOffsetsX,
    kTextOffsetsY,
    kTextPositions,
    kTextWidths,
    kTextComputedOffsetTop,
    kTextComputedOffsetBottom,
    kTrimbox,
    kMediabox,
    kUsedColors,
    kUsedFonts,
    kUseTrimbox,
    kVerticalAlignment,
    kWithAspectRatio,
    kWithMove,
    kWithRotate,
    kWithSelect,
    kWithSize,
    kChildren,
    kChildOrder,
    // Last on purpose: as the enumerators count up from zero, its value is the number of rows.
    kKeys
};
// Ties the count published by the class to this enum. It checks the number only, not that enum and
// names are in the same order.
static_assert(kKeys == ElementProperties::kKeyCount);

// The names must stand in exactly the order of Key, since a row is turned into its name by
// position alone. Two swapped names would still compile, and would then read and write each
// other's property. The array is built on first use and shared from then on.
const std::array<QString, kKeys> &keyNames()
{
    static const std::array<QString, kKeys> names{
        QStringLiteral("type"),
        QStringLiteral("id"),
        QStringLiteral("name"),
        QStringLiteral("angle"),
        QStringLiteral("endAngle"),
        QStringLiteral("fillColors"),
        QStringLiteral("fillTints"),
        QStringLiteral("imageClipMode"),
        QStringLiteral("imageFit"),
        QStringLiteral("imageIsPdf"),
        QStringLiteral("imageId"),
        QStringLiteral("imageSize"),
        QStringLiteral("imageOffset"),
        QStringLiteral("imageScale"),
        QStringLiteral("imageAlpha"),
        QStringLiteral("lineMode"),
        QStringLiteral("locked"),
        QStringLiteral("lockMovementX"),
        QStringLiteral("lockMovementY"),
        QStringLiteral("lockRotation"),
        QStringLiteral("lockScaling"),
        QStringLiteral("lockSizing"),
        QStringLiteral("offset"),
        QStringLiteral("pageCount"),
        QStringLiteral("pageIndex"),
        QStringLiteral("positioningDuration"),
        QStringLiteral("rotationDuration"),
        QStringLiteral("size"),
        QStringLiteral("spacing"),
        QStringLiteral("startAngle"),
        QStringLiteral("radius"),
        QStringLiteral("scale"),
        QStringLiteral("scaleDuration"),
        QStringLiteral("strokeCap"),
        QStringLiteral("strokeColor"),
        QStringLiteral("strokeTint"),
        QStringLiteral("strokeWidth"),
        QStringLiteral("text"),
        QStringLiteral("textAlign"),
        QStringLiteral("textAscents"),
        QStringLiteral("textDescents"),
        QStringLiteral("textInterpolated"),
        QStringLiteral("textPdflib"),
        QStringLiteral("textStatic"),
        QStringLiteral("textOffsetsX"),
        QStringLiteral("textOffsetsY"),
        QStringLiteral("textPositions"),
        QStringLiteral("textWidths"),
        QStringLiteral("textComputedOffsetTop"),
        QStringLiteral("textComputedOffsetBottom"),
        QStringLiteral("trimbox"),
        QStringLiteral("mediabox"),
        QStringLiteral("usedColors"),
        QStringLiteral("usedFonts"),
        QStringLiteral("useTrimbox"),
        QStringLiteral("verticalAlignment"),
        QStringLiteral("withAspectRatio"),
        QStringLiteral("withMove"),
        QStringLiteral("withRotate"),
        QStringLiteral("withSelect"),
        QStringLiteral("withSize"),
        QStringLiteral("children"),
        QStringLiteral("childOrder"),
    };
    return names;
}

// The reverse of keyNames(), from name to row, built once from that same table so the two cannot
// disagree.
const QHash<QString, int> &keyIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> made;
        for (int i = 0; i < kKeys; ++i)
            made.insert(keyNames()[size_t(i)], i);
        return made;
    }();
    return index;
}

// The row of a key, or -1. Parsed documents share their keys' texts, so the text's address
// is remembered with its row; a hit is checked against the row's name, so a text that
// happens to lie where another one did is never taken for it.
int keyRow(const QString &key)
{
    // One remembered lookup. The pointer is only compared, never followed, so it does no harm if
    // the text it came from has since been freed.
    struct Slot
    {
        const QChar *data = nullptr;
        int row = -1;
    };
    // Each thread has its own slots, so lookups need no lock.
    static thread_local std::array<Slot, 256> slots;
    // The address without its low three bits picks one of 256 slots: 0x1008 gives 0x201 and so
    // slot 1. 0x1808 also ends in slot 1, and then the later key simply replaces the earlier one,
    // at the cost of a new hash lookup.
    Slot &slot = slots[(reinterpret_cast<std::uintptr_t>(key.constData()) >> 3) & 255];
    // A remembered -1 is not used as an answer: it has no name to check the text against, so an
    // unknown key goes through the hash every time.
    if (slot.data == key.constData() && slot.row >= 0 && keyNames()[size_t(slot.row)] == key)
        return slot.row;
    const auto it = keyIndex().constFind(key);
    const int row = it == keyIndex().cend() ? -1 : *it;
    slot = {key.constData(), row};
    return row;
}

// Member names of the small nested objects. Reader::member looks them up and reals() receives them
// by address, so both directions use the same spelling.
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kDx = QStringLiteral("dx");
const QString kDy = QStringLiteral("dy");
const QString kLlx = QStringLiteral("llx");
const QString kLly = QStringLiteral("lly");
const QString kUrx = QStringLiteral("urx");
const QString kUry = QStringLiteral("ury");

// Reads the values of one element object; the first failure throws with its key.
class Reader
{
public:
    Reader(const JsonMap &map, int key)
        : m_map(map)
        , m_key(key)
    {}

    // Looks up the id in the raw object rather than in the record being filled, so the element can
    // be named even when a key read before the id is the wrong one, such as the type. An id that
    // is missing or is not a text is reported as empty.
    [[noreturn]] void fail(const QString &message) const
    {
        const JsonValue *id = m_map.find(u"id");
        throw LayoutReadError(keyNames()[size_t(m_key)],
                              id && id->isString() ? id->toString() : QString(), message);
    }
    [[noreturn]] void wrongType(const QString &expected, const JsonValue &found) const
    {
        fail(expected + QStringLiteral(" expected, ") + found.typeName() +
             QStringLiteral(" found"));
    }

    double real(const JsonValue &v) const
    {
        if (!v.isNumber())
            wrongType(QStringLiteral("a number"), v);
        return v.toDouble();
    }
    // Stricter than real(): a number stored as an integer is refused. The two computed text
    // offsets are read this way, and Writer builds both from a double.
    double realOnly(const JsonValue &v) const
    {
        if (!v.isDouble())
            wrongType(QStringLiteral("a real"), v);
        return v.toDouble();
    }
    // The stored integer has 64 bits, so its range is checked before the narrowing cast:
    // 2147483647 passes, while 2147483648 fails instead of turning into a negative number.
    int integer(const JsonValue &v) const
    {
        if (!v.isInt())
            wrongType(QStringLiteral("an integer"), v);
        const qint64 n = v.toInt();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            fail(QStringLiteral("an integer out of range"));
        return int(n);
    }
    bool boolean(const JsonValue &v) const
    {
        if (!v.isBool())
            wrongType(QStringLiteral("a boolean"), v);
        return v.toBool();
    }
    QString text(const JsonValue &v) const
    {
        const QString *s = v.stringIf();
        if (!s)
            wrongType(QStringLiteral("a text"), v);
        return *s;
    }
    // Turns a stored name into its enum value, and treats an unknown name as an error rather than
    // falling back to a default.
    template <typename E>
    E name(const JsonValue &v) const
    {
        const QString stored = text(v);
        if (const std::optional<E> value = enumFromName<E>(stored))
            return *value;
        // Both texts go into one arg call, which replaces the markers in a single pass; with two
        // chained calls, a stored name that itself contains %2 would be filled in as well.
        fail(QStringLiteral("\"%1\" is no %2").arg(stored, QLatin1String(EnumNames<E>::type)));
    }
    QRgb color(const JsonValue &v) const
    {
        const QString stored = text(v);
        const std::optional<QRgb> c = parseColorText(stored);
        if (!c)
            fail(QStringLiteral("\"%1\" is no colour").arg(stored));
        return *c;
    }
    // The reference points into the value, so it stays usable only as long as the parsed document
    // does. fromMap relies on this when it hands out the children.
    const JsonList &list(const JsonValue &v) const
    {
        const JsonList *l = v.listIf();
        if (!l)
            wrongType(QStringLiteral("a list"), v);
        return *l;
    }
    // A null gives no map, which member() then answers with the default for each part; any other
    // value that is no object is an error.
    const JsonMap *object(const JsonValue &v) const
    {
        if (v.isNull())
            return nullptr;
        const JsonMap *m = v.mapIf();
        if (!m)
            wrongType(QStringLiteral("an object"), v);
        return m;
    }
    // A member of a size, offset or box: absent or null keeps the default.
    double member(const JsonMap *object, const QString &name, double fallback) const
    {
        if (!object)
            return fallback;
        const JsonValue *v = object->find(name);
        return v && !v->isNull() ? real(*v) : fallback;
    }
    // The fallback works per member, so half a size is allowed: an object with only a width of 80
    // becomes 80 by 50 with the fallback of the element size, and 80 by 0 with that of the image
    // size.
    QSizeF size(const JsonValue &v, QSizeF fallback) const
    {
        const JsonMap *m = object(v);
        return {member(m, kWidth, fallback.width()), member(m, kHeight, fallback.height())};
    }
    QPointF offset(const JsonValue &v) const
    {
        const JsonMap *m = object(v);
        return {member(m, kDx, 0.0), member(m, kDy, 0.0)};
    }
    PdfRect box(const JsonValue &v) const
    {
        const JsonMap *m = object(v);
        return {member(m, kLlx, 0.0), member(m, kLly, 0.0), member(m, kUrx, 0.0),
                member(m, kUry, 0.0)};
    }
    // One bad item fails the whole key; no partial list is returned. The same holds for the other
    // list readers.
    QList<QRgb> colors(const JsonValue &v) const
    {
        QList<QRgb> out;
        for (const JsonValue &item : list(v))
            out.append(color(item));
        return out;
    }
    // The strict list, used for the fill tints: each item must be a stored integer, and a numeric
    // text such as "5" is refused, unlike in integerList.
    QList<int> integers(const JsonValue &v) const
    {
        QList<int> out;
        for (const JsonValue &item : list(v))
            out.append(integer(item));
        return out;
    }
    QStringList texts(const JsonValue &v) const
    {
        QStringList out;
        const JsonList &items = list(v);
        out.reserve(qsizetype(items.size()));
        for (const JsonValue &item : items)
            out.append(text(item));
        return out;
    }
    // Reads a list that stands for a set. The first of equal texts stays in its place, so a, b, a
    // becomes a, b and the stored order survives.
    QStringList textSet(const JsonValue &v) const
    {
        QStringList out = texts(v);
        out.removeDuplicates();
        return out;
    }
    // Each item's text form parsed as a real: numbers and numeric texts.
    QList<double> numberList(const JsonValue &v) const
    {
        QList<double> out;
        const JsonList &items = list(v);
        out.reserve(qsizetype(items.size()));
        for (const JsonValue &item : items) {
            if (item.isNumber()) {
                out.append(item.toDouble());
                continue;
            }
            const QString *s = item.stringIf();
            // Stays false when the item is no text, so nulls, booleans and nested values end in
            // the same error as a text that does not parse. Blanks around a number are accepted: "
            // 2.5 " gives 2.5.
            bool ok = false;
            const double d = s ? s->trimmed().toDouble(&ok) : 0.0;
            if (!ok)
                fail(QStringLiteral("a number item expected, %1 found").arg(item.typeName()));
            out.append(d);
        }
        return out;
    }
    // Each item's text form parsed as an integer: a real item is an error.
    QList<int> integerList(const JsonValue &v) const
    {
        QList<int> out;
        for (const JsonValue &item : list(v)) {
            if (item.isInt()) {
                // Goes through integer() rather than a plain cast, for its range check; for the
                // text form, toInt reports an overflow through ok.
                out.append(integer(item));
                continue;
            }
            const QString *s = item.stringIf();
            bool ok = false;
            const int n = s ? s->trimmed().toInt(&ok) : 0;
            if (!ok)
                fail(QStringLiteral("an integer item expected, %1 found")
                         .arg(item.isDouble() ? QStringLiteral("a real") : item.typeName()));
            out.append(n);
        }
        return out;
    }

    // Names the key that later failures are reported under; fromMap calls it before it applies a
    // value.
    void at(int key) { m_key = key; }

private:
    const JsonMap &m_map;
    int m_key;
};

// The writing counterpart of Reader::real. JSON has no notation for infinity or NaN, so these are
// written as 0; everything else is rounded to 6 decimals, 0.1234567 becoming 0.123457.
JsonValue real(double value)
{
    const double r = round6(value);
    return std::isfinite(r) ? r : 0.0;
}

// A small object of real members, made in place.
JsonValue reals(std::initializer_list<std::pair<const QString *, double>> members)
{
    const JsonMapPtr map = makeJsonMap();
    map->reserve(qsizetype(members.size()));
    for (const auto &[name, value] : members)
        map->emplace(*name, real(value));
    return map;
}
JsonValue sizeValue(QSizeF size)
{
    return reals({{&kWidth, size.width()}, {&kHeight, size.height()}});
}
JsonValue offsetValue(QPointF offset)
{
    return reals({{&kDx, offset.x()}, {&kDy, offset.y()}});
}
JsonValue boxValue(const PdfRect &box)
{
    return reals({{&kLlx, box.llx}, {&kLly, box.lly}, {&kUrx, box.urx}, {&kUry, box.ury}});
}
JsonValue colorsValue(const QList<QRgb> &colors)
{
    const JsonListPtr list = makeJsonList();
    list->reserve(size_t(colors.size()));
    for (const QRgb c : colors)
        list->emplace_back(colorText(c));
    return list;
}
// Serves integer and real lists. Integers are widened to the 64-bit form of the JSON value. Reals
// are written with full precision, not through round6, which matches sameList: it compares them
// exactly too. An item that is not finite becomes 0.
template <typename T>
JsonValue numbersValue(const QList<T> &numbers)
{
    const JsonListPtr list = makeJsonList();
    list->reserve(size_t(numbers.size()));
    for (const T n : numbers) {
        if constexpr (std::is_same_v<T, double>)
            list->emplace_back(std::isfinite(n) ? n : 0.0);
        else
            list->emplace_back(qint64(n));
    }
    return list;
}

// Equal as written: reals after rounding, the rest exactly.
bool sameReal(double a, double b)
{
    return a == b || round6(a) == round6(b);
}
// Compared member by member because QSizeF's own == is a fuzzy comparison, with a tolerance that
// is not the 6 decimals of the written form. sameOffset does the same for QPointF.
bool sameSize(QSizeF a, QSizeF b)
{
    return sameReal(a.width(), b.width()) && sameReal(a.height(), b.height());
}
bool sameOffset(QPointF a, QPointF b)
{
    return sameReal(a.x(), b.x()) && sameReal(a.y(), b.y());
}
bool sameBox(const PdfRect &a, const PdfRect &b)
{
    return sameReal(a.llx, b.llx) && sameReal(a.lly, b.lly) && sameReal(a.urx, b.urx) &&
           sameReal(a.ury, b.ury);
}
template <typename T>
bool sameList(const QList<T> &a, const QList<T> &b)
{
    // Element by element: QList's own == hands an empty list's null data to memcmp.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The writer of one record: full, or leaving out what equals the default.
class Writer
{
public:
    Writer(const ElementProperties &p, bool full)
        : m_p(p)
        , m_full(full)
        , m_map(makeJsonMap())
    {
        // Space for every row in the full form, and for a handful of keys in the short one; this
        // is only a starting size.
        m_map->reserve(full ? kKeys : 8);
    }

    JsonMapPtr write(JsonListPtr children)
    {
        // The record that values are measured against, made once. fromMap starts from the same
        // default-constructed record, which is why a key left out here comes back with its default
        // value.
        static const ElementProperties d;
        const ElementProperties &p = m_p;
        // The value is passed as a function so that lists, texts and nested objects are built only
        // if the key is really written. The comparison for each key has to match its written form:
        // rounded for single reals, exact for the rest.
        auto add = [this](Key key, bool same, auto make) {
            if (m_full || !same)
                m_map->append(keyNames()[size_t(key)], make());
        };
        add(kType, p.type == d.type, [&] { return JsonValue(storedName(p.type)); });
        add(kId, p.id == d.id, [&] { return JsonValue(p.id); });
        add(kName, p.name == d.name, [&] { return JsonValue(p.name); });
        add(kAngle, sameReal(p.angle, d.angle), [&] { return real(p.angle); });
        add(kEndAngle, sameReal(p.endAngle, d.endAngle), [&] { return real(p.endAngle); });
        add(kFillColors, sameList(p.fillColors, d.fillColors),
            [&] { return colorsValue(p.fillColors); });
        add(kFillTints, sameList(p.fillTints, d.fillTints),
            [&] { return numbersValue(p.fillTints); });
        add(kImageClipMode, p.imageClipMode == d.imageClipMode,
            [&] { return JsonValue(storedName(p.imageClipMode)); });
        add(kImageFit, p.imageFit == d.imageFit, [&] { return JsonValue(storedName(p.imageFit)); });
        add(kImageIsPdf, p.imageIsPdf == d.imageIsPdf, [&] { return JsonValue(p.imageIsPdf); });
        add(kImageId, p.imageId == d.imageId, [&] { return JsonValue(p.imageId); });
        add(kImageSize, sameSize(p.imageSize, d.imageSize), [&] { return sizeValue(p.imageSize); });
        add(kImageOffset, sameOffset(p.imageOffset, d.imageOffset),
            [&] { return offsetValue(p.imageOffset); });
        add(kImageScale, sameReal(p.imageScale, d.imageScale), [&] { return real(p.imageScale); });
        // The integer properties are widened to qint64 here, and Reader::integer checks the range
        // when they are read back.
        add(kImageAlpha, p.imageAlpha == d.imageAlpha,
            [&] { return JsonValue(qint64(p.imageAlpha)); });
        add(kLineMode, p.lineMode == d.lineMode, [&] { return JsonValue(storedName(p.lineMode)); });
        add(kLocked, p.locked == d.locked, [&] { return JsonValue(p.locked); });
        add(kLockMovementX, p.lockMovementX == d.lockMovementX,
            [&] { return JsonValue(p.lockMovementX); });
        add(kLockMovementY, p.lockMovementY == d.lockMovementY,
            [&] { return JsonValue(p.lockMovementY); });
        add(kLockRotation, p.lockRotation == d.lockRotation,
            [&] { return JsonValue(p.lockRotation); });
        add(kLockScaling, p.lockScaling == d.lockScaling, [&] { return JsonValue(p.lockScaling); });
        add(kLockSizing, p.lockSizing == d.lockSizing, [&] { return JsonValue(p.lockSizing); });
        add(kOffset, sameOffset(p.offset, d.offset), [&] { return offsetValue(p.offset); });
        add(kPageCount, p.pageCount == d.pageCount, [&] { return JsonValue(qint64(p.pageCount)); });
        add(kPageIndex, p.pageIndex == d.pageIndex, [&] { return JsonValue(qint64(p.pageIndex)); });
        add(kPositioningDuration, p.positioningDuration == d.positioningDuration,
            [&] { return JsonValue(qint64(p.positioningDuration)); });
        add(kRotationDuration, p.rotationDuration == d.rotationDuration,
            [&] { return JsonValue(qint64(p.rotationDuration)); });
        add(kSize, sameSize(p.size, d.size), [&] { return sizeValue(p.size); });
        add(kSpacing, sameReal(p.spacing, d.spacing), [&] { return real(p.spacing); });
        add(kStartAngle, sameReal(p.startAngle, d.startAngle), [&] { return real(p.startAngle); });
        add(kRadius, sameReal(p.radius, d.radius), [&] { return real(p.radius); });
        add(kScale, sameReal(p.scale, d.scale), [&] { return real(p.scale); });
        add(kScaleDuration, p.scaleDuration == d.scaleDuration,
            [&] { return JsonValue(qint64(p.scaleDuration)); });
        add(kStrokeCap, p.strokeCap == d.strokeCap,
            [&] { return JsonValue(storedName(p.strokeCap)); });
        // The comparison uses the packed number, while the written value is its text, so a colour
        // of 0 that differs from the default is written as transparent.
        add(kStrokeColor, p.strokeColor == d.strokeColor,
            [&] { return JsonValue(colorText(p.strokeColor)); });
        add(kStrokeTint, p.strokeTint == d.strokeTint,
            [&] { return JsonValue(qint64(p.strokeTint)); });
        add(kStrokeWidth, sameReal(p.strokeWidth, d.strokeWidth),
            [&] { return real(p.strokeWidth); });
        add(kText, p.text == d.text, [&] { return JsonValue(p.text); });
        add(kTextAlign, p.textAlign == d.textAlign,
            [&] { return JsonValue(storedName(p.textAlign)); });
        add(kTextAscents, sameList(p.textAscents, d.textAscents),
            [&] { return numbersValue(p.textAscents); });
        add(kTextDescents, sameList(p.textDescents, d.textDescents),
            [&] { return numbersValue(p.textDescents); });
        add(kTextInterpolated, p.textInterpolated == d.textInterpolated,
            [&] { return JsonValue(p.textInterpolated); });
        add(kTextPdflib, sameList(p.textPdflib, d.textPdflib),
            [&] { return textListJson(p.textPdflib); });
        add(kTextStatic, p.textStatic == d.textStatic, [&] { return JsonValue(p.textStatic); });
        add(kTextOffsetsX, sameList(p.textOffsetsX, d.textOffsetsX),
            [&] { return numbersValue(p.textOffsetsX); });
        add(kTextOffsetsY, sameList(p.textOffsetsY, d.textOffsetsY),
            [&] { return numbersValue(p.textOffsetsY); });
        // These positions are integers, unlike the neighbouring text measures, so numbersValue
        // takes its integer branch and they are read back by integerList.
        add(kTextPositions, sameList(p.textPositions, d.textPositions),
            [&] { return numbersValue(p.textPositions); });
        add(kTextWidths, sameList(p.textWidths, d.textWidths),
            [&] { return numbersValue(p.textWidths); });
        add(kTextComputedOffsetTop, sameReal(p.textComputedOffsetTop, d.textComputedOffsetTop),
            [&] { return real(p.textComputedOffsetTop); });
        add(kTextComputedOffsetBottom,
            sameReal(p.textComputedOffsetBottom, d.textComputedOffsetBottom),
            [&] { return real(p.textComputedOffsetBottom); });
        add(kTrimbox, sameBox(p.trimbox, d.trimbox), [&] { return boxValue(p.trimbox); });
        add(kMediabox, sameBox(p.mediabox, d.mediabox), [&] { return boxValue(p.mediabox); });
        add(kUsedColors, sameList(p.usedColors, d.usedColors),
            [&] { return textListJson(p.usedColors); });
        add(kUsedFonts, sameList(p.usedFonts, d.usedFonts),
            [&] { return textListJson(p.usedFonts); });
        add(kUseTrimbox, p.useTrimbox == d.useTrimbox, [&] { return JsonValue(p.useTrimbox); });
        add(kVerticalAlignment, p.verticalAlignment == d.verticalAlignment,
            [&] { return JsonValue(storedName(p.verticalAlignment)); });
        add(kWithAspectRatio, p.withAspectRatio == d.withAspectRatio,
            [&] { return JsonValue(p.withAspectRatio); });
        add(kWithMove, p.withMove == d.withMove, [&] { return JsonValue(p.withMove); });
        add(kWithRotate, p.withRotate == d.withRotate, [&] { return JsonValue(p.withRotate); });
        add(kWithSelect, p.withSelect == d.withSelect, [&] { return JsonValue(p.withSelect); });
        add(kWithSize, p.withSize == d.withSize, [&] { return JsonValue(p.withSize); });
        // Written in the short form as well, without a comparison: the record itself holds no
        // children to compare. A null pointer becomes an empty list, so a written element always
        // has this key.
        m_map->append(keyNames()[kChildren],
                      children ? JsonValue(std::move(children)) : JsonValue(makeJsonList()));
        add(kChildOrder, sameList(p.childOrder, d.childOrder),
            [&] { return textListJson(p.childOrder); });
        return m_map;
    }

private:
    const ElementProperties &m_p;
    bool m_full;
    JsonMapPtr m_map;
};

} // namespace

// The index must be from 0 to kKeyCount - 1; it is not checked, and anything else reads outside
// the table.
const QString &ElementProperties::key(int index)
{
    return keyNames()[size_t(index)];
}

// Throws LayoutReadError at the first wrong value, and then no record is returned. The pointer
// given out through children refers into the map, so the map must live as long as it is used;
// callers that do not need the children can pass null.
ElementProperties ElementProperties::fromMap(const JsonMap &map, const JsonList **children)
{
    // Each entry found by its key once, then the keys read in the table's order, so that the
    // first failure is the first wrong key of the table whatever the object's own order.
    std::array<const JsonValue *, kKeys> values{};
    for (const auto &[key, value] : map) {
        // A null counts as an absent key, so the property keeps its default and no reader is asked
        // to judge the null.
        if (value.isNull())
            continue;
        // A key that is not in the table is skipped without an error. The stored pointers refer to
        // the map's own values, which are not copied.
        if (const int row = keyRow(key); row >= 0)
            values[size_t(row)] = &value;
    }
    ElementProperties p;
    Reader r(map, kType);
    // Sets the reader's key before the value is applied, so that every failure inside apply
    // carries the right name. A row without an entry leaves the default in the record untouched.
    auto read = [&](Key key, auto apply) {
        if (const JsonValue *v = values[size_t(key)]) {
            r.at(key);
            apply(*v);
        }
    };
    read(kType, [&](const JsonValue &v) { p.type = r.name<ElementType>(v); });
    read(kId, [&](const JsonValue &v) { p.id = r.text(v); });
    read(kName, [&](const JsonValue &v) { p.name = r.text(v); });
    read(kAngle, [&](const JsonValue &v) { p.angle = r.real(v); });
    read(kEndAngle, [&](const JsonValue &v) { p.endAngle = r.real(v); });
    read(kFillColors, [&](const JsonValue &v) { p.fillColors = r.colors(v); });
    read(kFillTints, [&](const JsonValue &v) { p.fillTints = r.integers(v); });
    read(kImageClipMode, [&](const JsonValue &v) { p.imageClipMode = r.name<ImageClipMode>(v); });
    read(kImageFit, [&](const JsonValue &v) { p.imageFit = r.name<ElementImageFit>(v); });
    read(kImageIsPdf, [&](const JsonValue &v) { p.imageIsPdf = r.boolean(v); });
    read(kImageId, [&](const JsonValue &v) { p.imageId = r.text(v); });
    read(kImageSize, [&](const JsonValue &v) { p.imageSize = r.size(v, QSizeF(0.0, 0.0)); });
    read(kImageOffset, [&](const JsonValue &v) { p.imageOffset = r.offset(v); });
    read(kImageScale, [&](const JsonValue &v) { p.imageScale = r.real(v); });
    read(kImageAlpha, [&](const JsonValue &v) { p.imageAlpha = r.integer(v); });
    read(kLineMode, [&](const JsonValue &v) { p.lineMode = r.name<LineMode>(v); });
    read(kLocked, [&](const JsonValue &v) { p.locked = r.boolean(v); });
    read(kLockMovementX, [&](const JsonValue &v) { p.lockMovementX = r.boolean(v); });
    read(kLockMovementY, [&](const JsonValue &v) { p.lockMovementY = r.boolean(v); });
    read(kLockRotation, [&](const JsonValue &v) { p.lockRotation = r.boolean(v); });
    read(kLockScaling, [&](const JsonValue &v) { p.lockScaling = r.boolean(v); });
    read(kLockSizing, [&](const JsonValue &v) { p.lockSizing = r.boolean(v); });
    read(kOffset, [&](const JsonValue &v) { p.offset = r.offset(v); });
    read(kPageCount, [&](const JsonValue &v) { p.pageCount = r.integer(v); });
    read(kPageIndex, [&](const JsonValue &v) { p.pageIndex = r.integer(v); });
    read(kPositioningDuration, [&](const JsonValue &v) { p.positioningDuration = r.integer(v); });
    read(kRotationDuration, [&](const JsonValue &v) { p.rotationDuration = r.integer(v); });
    // The 50 by 50 fills in for a member missing from a size that is present; if the whole key is
    // missing, this line does nothing and the size of the default record stands.
    read(kSize, [&](const JsonValue &v) { p.size = r.size(v, QSizeF(50.0, 50.0)); });
    read(kSpacing, [&](const JsonValue &v) { p.spacing = r.real(v); });
    read(kStartAngle, [&](const JsonValue &v) { p.startAngle = r.real(v); });
    read(kRadius, [&](const JsonValue &v) { p.radius = r.real(v); });
    read(kScale, [&](const JsonValue &v) { p.scale = r.real(v); });
    read(kScaleDuration, [&](const JsonValue &v) { p.scaleDuration = r.integer(v); });
    read(kStrokeCap, [&](const JsonValue &v) { p.strokeCap = r.name<StrokeCap>(v); });
    read(kStrokeColor, [&](const JsonValue &v) { p.strokeColor = r.color(v); });
    read(kStrokeTint, [&](const JsonValue &v) { p.strokeTint = r.integer(v); });
    read(kStrokeWidth, [&](const JsonValue &v) { p.strokeWidth = r.real(v); });
    read(kText, [&](const JsonValue &v) { p.text = r.text(v); });
    read(kTextAlign, [&](const JsonValue &v) { p.textAlign = r.name<TextAlign>(v); });
    // The text measures go through the tolerant readers, which take numbers as well as numeric
    // texts, so a list of 1.5 and "2" is read as 1.5 and 2.
    read(kTextAscents, [&](const JsonValue &v) { p.textAscents = r.numberList(v); });
    read(kTextDescents, [&](const JsonValue &v) { p.textDescents = r.numberList(v); });
    read(kTextInterpolated, [&](const JsonValue &v) { p.textInterpolated = r.text(v); });
    read(kTextPdflib, [&](const JsonValue &v) { p.textPdflib = r.texts(v); });
    read(kTextStatic, [&](const JsonValue &v) { p.textStatic = r.text(v); });
    read(kTextOffsetsX, [&](const JsonValue &v) { p.textOffsetsX = r.numberList(v); });
    read(kTextOffsetsY, [&](const JsonValue &v) { p.textOffsetsY = r.numberList(v); });
    read(kTextPositions, [&](const JsonValue &v) { p.textPositions = r.integerList(v); });
    read(kTextWidths, [&](const JsonValue &v) { p.textWidths = r.numberList(v); });
    read(kTextComputedOffsetTop,
         [&](const JsonValue &v) { p.textComputedOffsetTop = r.realOnly(v); });
    read(kTextComputedOffsetBottom,
         [&](const JsonValue &v) { p.textComputedOffsetBottom = r.realOnly(v); });
    read(kTrimbox, [&](const JsonValue &v) { p.trimbox = r.box(v); });
    read(kMediabox, [&](const JsonValue &v) { p.mediabox = r.box(v); });
    // Duplicates are dropped while reading, but Writer writes these two lists as they stand in the
    // record.
    read(kUsedColors, [&](const JsonValue &v) { p.usedColors = r.textSet(v); });
    read(kUsedFonts, [&](const JsonValue &v) { p.usedFonts = r.textSet(v); });
    read(kUseTrimbox, [&](const JsonValue &v) { p.useTrimbox = r.boolean(v); });
    read(kVerticalAlignment,
         [&](const JsonValue &v) { p.verticalAlignment = r.name<VerticalAlignment>(v); });
    read(kWithAspectRatio, [&](const JsonValue &v) { p.withAspectRatio = r.boolean(v); });
    read(kWithMove, [&](const JsonValue &v) { p.withMove = r.boolean(v); });
    read(kWithRotate, [&](const JsonValue &v) { p.withRotate = r.boolean(v); });
    read(kWithSelect, [&](const JsonValue &v) { p.withSelect = r.boolean(v); });
    read(kWithSize, [&](const JsonValue &v) { p.withSize = r.boolean(v); });
    const JsonList *kids = nullptr;
    read(kChildren, [&](const JsonValue &v) {
        // Only the form of the list is checked here: each item must be an object. Their contents
        // are left to the caller, so a mistake inside a child does not show up in this call.
        kids = &r.list(v);
        for (const JsonValue &child : *kids) {
            if (!child.isMap())
                r.wrongType(QStringLiteral("an object item"), child);
        }
    });
    read(kChildOrder, [&](const JsonValue &v) { p.childOrder = r.texts(v); });
    // Set only after every key was read, so a throw leaves the caller's pointer unchanged. It
    // becomes null when the key is absent or null, which differs from an empty list.
    if (children)
        *children = kids;
    return p;
}

// Writes every key, defaults included, in the order of the add calls in Writer::write.
JsonMapPtr ElementProperties::toFullMap(JsonListPtr children) const
{
    return Writer(*this, true).write(std::move(children));
}

// Writes only the keys that differ from a default record, plus the children. A single real that
// differs from its default only beyond the sixth decimal is left out too, and reads back as
// exactly the default.
JsonMapPtr ElementProperties::toMap(JsonListPtr children) const
{
    return Writer(*this, false).write(std::move(children));
}

// Exact equality, unlike the comparisons used for writing: 0.1 and 0.1000001 make two records
// unequal although both are written as 0.1. Lists must agree in order as well, even those read as
// sets. Children take no part, since the record does not hold them, and a record with a NaN in it
// is not equal even to itself.
bool operator==(const ElementProperties &a, const ElementProperties &b)
{
    // Point, size and box are compared by their members, because the == of QPointF and QSizeF
    // would accept small differences.
    auto exactPoint = [](QPointF x, QPointF y) { return x.x() == y.x() && x.y() == y.y(); };
    auto exactSize = [](QSizeF x, QSizeF y) {
        return x.width() == y.width() && x.height() == y.height();
    };
    auto exactBox = [](const PdfRect &x, const PdfRect &y) {
        return x.llx == y.llx && x.lly == y.lly && x.urx == y.urx && x.ury == y.ury;
    };
    return a.angle == b.angle && sameList(a.childOrder, b.childOrder) && a.endAngle == b.endAngle &&
           sameList(a.fillColors, b.fillColors) && sameList(a.fillTints, b.fillTints) &&
           a.id == b.id && a.imageAlpha == b.imageAlpha && a.imageClipMode == b.imageClipMode &&
           a.imageFit == b.imageFit && a.imageId == b.imageId && a.imageIsPdf == b.imageIsPdf &&
           exactPoint(a.imageOffset, b.imageOffset) && a.imageScale == b.imageScale &&
           exactSize(a.imageSize, b.imageSize) && a.lineMode == b.lineMode &&
           a.locked == b.locked && a.lockMovementX == b.lockMovementX &&
           a.lockMovementY == b.lockMovementY && a.lockRotation == b.lockRotation &&
           a.lockScaling == b.lockScaling && a.lockSizing == b.lockSizing &&
           exactBox(a.mediabox, b.mediabox) && a.name == b.name && exactPoint(a.offset, b.offset) &&
           a.pageCount == b.pageCount && a.pageIndex == b.pageIndex &&
           a.positioningDuration == b.positioningDuration && a.radius == b.radius &&
           a.rotationDuration == b.rotationDuration && a.scale == b.scale &&
           a.scaleDuration == b.scaleDuration && exactSize(a.size, b.size) &&
           a.spacing == b.spacing && a.startAngle == b.startAngle && a.strokeCap == b.strokeCap &&
           a.strokeColor == b.strokeColor && a.strokeTint == b.strokeTint &&
           a.strokeWidth == b.strokeWidth && a.text == b.text && a.textAlign == b.textAlign &&
           sameList(a.textAscents, b.textAscents) &&
           a.textComputedOffsetBottom == b.textComputedOffsetBottom &&
           a.textComputedOffsetTop == b.textComputedOffsetTop &&
           sameList(a.textDescents, b.textDescents) && a.textInterpolated == b.textInterpolated &&
           sameList(a.textOffsetsX, b.textOffsetsX) && sameList(a.textOffsetsY, b.textOffsetsY) &&
           sameList(a.textPdflib, b.textPdflib) && sameList(a.textPositions, b.textPositions) &&
           a.textStatic == b.textStatic && sameList(a.textWidths, b.textWidths) &&
           exactBox(a.trimbox, b.trimbox) && a.type == b.type &&
           sameList(a.usedColors, b.usedColors) && sameList(a.usedFonts, b.usedFonts) &&
           a.useTrimbox == b.useTrimbox && a.verticalAlignment == b.verticalAlignment &&
           a.withAspectRatio == b.withAspectRatio && a.withMove == b.withMove &&
           a.withRotate == b.withRotate && a.withSelect == b.withSelect && a.withSize == b.withSize;
}

} // namespace zt::penrova
