/*
 * Reads a markup string into plain text and a style list that covers it character by character.
 * repair first makes the string acceptable to the XML reader: it adds a root element where needed,
 * escapes loose ampersands and brings line breaks to one form. fromString then walks the reader's
 * tokens with a single running style, which start, attribute and end steps change, and stores each
 * stretch of characters with the style in force. The steps sit in tables indexed by the tag and
 * attribute enums. Unknown elements or attributes, bad colours and malformed XML end the reading
 * with a ZTMarkupError.
 */
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"

#include "markup_text.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_rich_text_editor/parsers/xml_tag.h"

#include <QXmlStreamReader>

#include <QList>

#include <array>
#include <utility>

namespace zt {

namespace {

using StyleStep = SpannableStyle (*)(const SpannableStyle &);

SpannableStyle keepStyle(const SpannableStyle &s)
{
    return s;
}

// Flag and value are template arguments, so each use is a plain function whose address fits the
// constant step tables.
template <bool SpannableStyle::*Flag, bool On>
SpannableStyle setFlag(const SpannableStyle &s)
{
    SpannableStyle next = s;
    next.*Flag = On;
    return next;
}

// Sets a fixed value rather than an outer one: after a blue element inside a red one, the rest of
// the red element's text is black.
SpannableStyle closeFG(const SpannableStyle &s)
{
    return s.copyWith({.foregroundColor = QColor(0, 0, 0)});
}

SpannableStyle closeBG(const SpannableStyle &s)
{
    return s.copyWith({.backgroundColor = SpannableStyle::transparent()});
}

// The start and end steps, by XmlTag.
constexpr std::array<StyleStep, 13> kStartSteps{
    keepStyle,                                     // span
    setFlag<&SpannableStyle::bold, true>,          // b
    setFlag<&SpannableStyle::italic, true>,        // i
    setFlag<&SpannableStyle::underline, true>,     // u
    setFlag<&SpannableStyle::overline, true>,      // o
    setFlag<&SpannableStyle::strikeThrough, true>, // s
    setFlag<&SpannableStyle::superscript, true>,   // sup
    setFlag<&SpannableStyle::subscript, true>,     // sub
    keepStyle,                                     // ff: its value sets the family
    keepStyle,                                     // fs
    keepStyle,                                     // h
    keepStyle,                                     // fg
    keepStyle,                                     // bg
};
// Indexed by the numeric value of XmlTag, as is the table above: a new or moved tag must change
// the enum and both tables together, or elements get one another's steps.
constexpr std::array<StyleStep, 13> kCloseSteps{
    keepStyle,                                      // span
    setFlag<&SpannableStyle::bold, false>,          // b
    setFlag<&SpannableStyle::italic, false>,        // i
    setFlag<&SpannableStyle::underline, false>,     // u
    setFlag<&SpannableStyle::overline, false>,      // o
    setFlag<&SpannableStyle::strikeThrough, false>, // s
    setFlag<&SpannableStyle::superscript, false>,   // sup
    setFlag<&SpannableStyle::subscript, false>,     // sub
    keepStyle,                                      // ff: no outer value comes back
    keepStyle,                                      // fs
    keepStyle,                                      // h
    closeFG,                                        // fg: back to opaque black
    closeBG,                                        // bg: back to transparent
};

// What a markup's values read as, kept for the values that come again (a text has few
// colours and sizes in many elements); what the steps give stays what reading each anew gives.
class ValueCache
{
public:
    // A colour that does not read throws out of fromHex before anything is stored, so only good
    // values are kept. The search is linear, which the limit of 32 entries keeps short; later
    // values are simply read again each time.
    QColor colour(QStringView value)
    {
        for (const auto &[text, colour] : m_colours) {
            if (text == value)
                return colour;
        }
        const QColor read = ColorExtension::fromHex(value.toString());
        if (m_colours.size() < 32)
            m_colours.append({value.toString(), read});
        return read;
    }
    // A value that is not a number is kept as well, as an empty optional, so it is not parsed
    // again when it recurs.
    std::optional<double> number(QStringView value)
    {
        for (const auto &[text, number] : m_numbers) {
            if (text == value)
                return number;
        }
        bool ok = false;
        const double read = value.toDouble(&ok);
        const std::optional<double> number = ok ? std::optional(read) : std::nullopt;
        if (m_numbers.size() < 32)
            m_numbers.append({value.toString(), number});
        return number;
    }

private:
    QList<std::pair<QString, QColor>> m_colours;
    QList<std::pair<QString, std::optional<double>>> m_numbers;
};

// An empty family leaves the current one in force, where an empty colour below stands for a fixed
// one.
SpannableStyle attFFvalue(const SpannableStyle &s, QStringView value, ValueCache &)
{
    return value.isEmpty() ? s : s.copyWith({.fontFamily = value.toString()});
}

// A value that is not a number leaves the size as it was, without an error; only colours can fail
// the reading. Zero and negative numbers are taken over as they are. attHvalue treats heights the
// same way.
SpannableStyle attFSvalue(const SpannableStyle &s, QStringView value, ValueCache &cache)
{
    const std::optional<double> size = cache.number(value);
    return size ? s.copyWith({.fontSize = *size}) : s;
}

SpannableStyle attHvalue(const SpannableStyle &s, QStringView value, ValueCache &cache)
{
    const std::optional<double> height = cache.number(value);
    return height ? s.copyWith({.height = *height}) : s;
}

SpannableStyle attFGvalue(const SpannableStyle &s, QStringView value, ValueCache &cache)
{
    return s.copyWith(
        {.foregroundColor = cache.colour(value.isEmpty() ? QStringView(u"000000") : value)});
}

// An empty value means opaque white here, whereas the end of the element goes back to transparent.
SpannableStyle attBGvalue(const SpannableStyle &s, QStringView value, ValueCache &cache)
{
    return s.copyWith(
        {.backgroundColor = cache.colour(value.isEmpty() ? QStringView(u"FFFFFF") : value)});
}

// The element of a name, by its letters rather than by comparing it with every name.
std::optional<XmlTag> tagOf(QStringView name)
{
    // Reads one UTF-16 unit; the switch on the length makes sure that the index exists. Names are
    // case-sensitive, so "B" is unknown, and an empty name ends in the default case.
    const auto at = [&name](qsizetype i) { return name.at(i).unicode(); };
    switch (name.size()) {
    case 1:
        switch (at(0)) {
        case u'b':
            return XmlTag::b;
        case u'i':
            return XmlTag::i;
        case u'u':
            return XmlTag::u;
        case u'o':
            return XmlTag::o;
        case u's':
            return XmlTag::s;
        case u'h':
            return XmlTag::h;
        default:
            return std::nullopt;
        }
    case 2:
        if (name == u"ff")
            return XmlTag::ff;
        if (name == u"fs")
            return XmlTag::fs;
        if (name == u"fg")
            return XmlTag::fg;
        if (name == u"bg")
            return XmlTag::bg;
        return std::nullopt;
    case 3:
        if (name == u"sup")
            return XmlTag::sup;
        if (name == u"sub")
            return XmlTag::sub;
        return std::nullopt;
    case 4:
        return name == u"span" ? std::optional(XmlTag::span) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// The element-attribute pair: "value" on ff, fs, h, fg and bg only.
std::optional<XmlAttribute> attributeOf(XmlTag tag, QStringView name)
{
    if (name != u"value")
        return std::nullopt;
    switch (tag) {
    case XmlTag::ff:
        return XmlAttribute::ffvalue;
    case XmlTag::fs:
        return XmlAttribute::fsvalue;
    case XmlTag::h:
        return XmlAttribute::hvalue;
    case XmlTag::fg:
        return XmlAttribute::fgvalue;
    case XmlTag::bg:
        return XmlAttribute::bgvalue;
    default:
        return std::nullopt;
    }
}

using ValueStep = SpannableStyle (*)(const SpannableStyle &, QStringView, ValueCache &);

// The attribute steps, by XmlAttribute.
constexpr std::array<ValueStep, 5> kAttributeSteps{attBGvalue, attFFvalue, attFGvalue, attFSvalue,
                                                   attHvalue};

// Whether the text after an "&" is a reference XML knows without a document type.
bool beginsReference(QStringView rest)
{
    const qsizetype end = rest.indexOf(u';');
    // Position 0 means an empty name and -1 no semicolon at all; the upper limit keeps a semicolon
    // much further on from being taken as the end of a reference.
    if (end <= 0 || end > 12)
        return false;
    const QStringView name = rest.first(end);
    if (name == u"lt" || name == u"gt" || name == u"amp" || name == u"quot" || name == u"apos")
        return true;
    if (!name.startsWith(u'#') || name.size() < 2)
        return false;
    // For "#x41;" the digits are "41" read as hexadecimal, for "#65;" they are "65" read as
    // decimal. XML allows only the small "x".
    const bool hex = name.at(1) == u'x';
    const QStringView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        // isDigit also accepts digits of other scripts, which XML does not allow in a reference,
        // hence the ASCII test.
        const bool digit = c.isDigit() && c.unicode() < 0x80;
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(hex && hexLetter))
            return false;
    }
    return true;
}

// Copies a section that XML reads verbatim (character data, a comment, an instruction).
bool copyVerbatim(QString &out, QStringView markup, qsizetype &i)
{
    struct Section
    {
        QStringView open;
        QStringView close;
    };
    static constexpr Section sections[] = {
        {u"<![CDATA[", u"]]>"}, {u"<!--", u"-->"}, {u"<?", u"?>"}};
    for (const Section &section : sections) {
        if (!markup.sliced(i).startsWith(section.open))
            continue;
        const qsizetype end = markup.indexOf(section.close, i + section.open.size());
        // A section that is never closed is copied up to the end of the markup, so the reader is
        // the one to report it.
        const qsizetype stop = end < 0 ? markup.size() : end + section.close.size();
        out += markup.sliced(i, stop - i);
        i = stop;
        return true;
    }
    return false;
}

QString unhandledText(const QXmlStreamReader &xml)
{
    switch (xml.tokenType()) {
    case QXmlStreamReader::Comment:
        return u"<!--"_qs % xml.text() % u"-->"_qs;
    case QXmlStreamReader::ProcessingInstruction:
        return u"<?"_qs % xml.processingInstructionTarget() % u' ' %
               xml.processingInstructionData() % u"?>"_qs;
    case QXmlStreamReader::StartDocument:
        return u"<?xml version=\""_qs % xml.documentVersion() % u"\"?>"_qs;
    case QXmlStreamReader::EntityReference:
        return u'&' % xml.name() % u';';
    default:
        return xml.text().toString();
    }
}

} // namespace

ZTMarkupError::ZTMarkupError(const QString &message, qint64 line, qint64 column)
    : std::runtime_error(QString(message % u" (line "_qs % QString::number(line) % u", column "_qs %
                                 QString::number(column) % u')')
                             .toStdString())
    , m_line(line)
    , m_column(column)
{}

QString SpannableTextParserSync::repair(const QString &markup, const ZTMarkupDefaults &defaults)
{
    // Declared outside the branch because source may point into it until the end of the function.
    QString wrapped;
    QStringView source = markup;
    // A literal test of the first characters: a leading blank is enough to have the markup
    // wrapped. An empty markup is wrapped too, which gives the reader the root element that XML
    // demands.
    if (!markup.startsWith(u"<span>")) {
        const QString family = defaults.defaultFamily && !defaults.defaultFamily->isEmpty()
                                   ? *defaults.defaultFamily
                                   : SpannableStyle::defaultFamily();
        // The default size is written as an ordinary fs element, so fromString applies it and
        // records it as the last font size just as it does for one in the markup.
        const double size = defaults.defaultSize.value_or(SpannableStyle::kDefaultFontSize);
        wrapped.reserve(markup.size() + family.size() + 64);
        wrapped += QLatin1StringView("<span><ff value=\"");
        markup_text::appendAttribute(wrapped, family);
        wrapped += QLatin1StringView("\"><fs value=\"") % colors::numberText(size) %
                   QLatin1StringView("\">") % markup % QLatin1StringView("</fs></ff></span>");
        source = wrapped;
    }
    QString out;
    out.reserve(source.size() + 16);
    // Plain stretches go in whole; what is repaired goes character by character.
    qsizetype from = 0;
    // Copies the plain characters from the last repaired spot up to the given position. After a
    // repair, from is moved to i, so that what was just written is not copied a second time.
    const auto flushTo = [&](qsizetype at) {
        out += source.sliced(from, at - from);
        from = at;
    };
    // The loop has no step of its own: every branch must move i forward, by one character, by a
    // pair or by a whole section.
    for (qsizetype i = 0; i < source.size();) {
        const char16_t c = source.at(i).unicode();
        if (c >= u' ' && c != u'&' && c != u'<') {
            ++i;
            continue;
        }
        flushTo(i);
        if (c == u'<') {
            if (!copyVerbatim(out, source, i)) {
                out += QChar(c);
                ++i;
            }
        } else if (c == u'&') {
            // In "a & b; c" the name before the semicolon is " b", which is no reference, so the
            // ampersand is escaped and shows as typed. A known reference keeps its ampersand and
            // is left for the reader to resolve.
            out +=
                beginsReference(source.sliced(i + 1)) ? QStringView(u"&") : QStringView(u"&amp;");
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            // A carriage return with a line feed counts as one break, a lone one of either kind as
            // one too; fromString turns them into line feeds.
            out += u'\r';
            i += c == u'\r' && i + 1 < source.size() && source.at(i + 1) == u'\n' ? 2 : 1;
        } else {
            // What remains are the other control characters: those that carries accepts are kept,
            // the rest are dropped.
            if (markup_text::carries(c))
                out += QChar(c);
            ++i;
        }
        from = i;
    }
    flushTo(source.size());
    return out;
}

ZTMarkupRead SpannableTextParserSync::fromString(const QString &markup,
                                                 const ZTMarkupDefaults &defaults)
{
    const QString repaired = repair(markup, defaults);
    QXmlStreamReader xml(repaired);
    xml.setNamespaceProcessing(false);
    const auto fail = [&xml](const QString &message) {
        // Only builds the error, and the caller throws it. Line and column are those of the
        // repaired string, so in a wrapped markup the columns of the first line include the added
        // opening elements.
        return ZTMarkupError(message, xml.lineNumber(), xml.columnNumber());
    };

    ZTMarkupRead read;
    read.text.reserve(repaired.size());
    SpannableStyle style;
    ValueCache values;
    // atEnd is also true after an error, so leaving the loop does not prove a complete document;
    // hence the check below it.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.name();
            const std::optional<XmlTag> tag = tagOf(name);
            if (!tag)
                throw fail(u"Unknown element <"_qs % name % u'>');
            // The element's own step runs before its attributes, so a value from an attribute has
            // the last word.
            style = kStartSteps[size_t(*tag)](style);
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                const std::optional<XmlAttribute> known = attributeOf(*tag, attribute.name());
                if (!known)
                    throw fail(u"Unknown attribute "_qs % attribute.name() % u" of <"_qs % name %
                               u'>');
                try {
                    style = kAttributeSteps[size_t(*known)](style, attribute.value(), values);
                } catch (const colors::ColorFormatError &error) {
                    throw fail(u"Not a colour: "_qs % attribute.value() % u" ("_qs %
                               QString::fromUtf8(error.what()) % u')');
                }
                // Recorded even when the value was no number: the last size is then the one
                // already in force. Later elements overwrite it, and end tags do not touch it.
                if (*known == XmlAttribute::fsvalue)
                    read.lastFontSize = style.fontSize;
                else if (*known == XmlAttribute::hvalue)
                    read.lastHeight = style.height;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader has checked that the end closes the innermost element, whose name
            // was known when it started.
            style = kCloseSteps[size_t(*tagOf(xml.name()))](style);
            break;
        case QXmlStreamReader::Characters: {
            const QStringView text = xml.text();
            const qsizetype from = read.text.size();
            read.text += text;
            // Only the newly added part is scanned. The replacement is one for one, so the length
            // given to the style list below still matches the text; blanks and breaks between
            // elements count as text as well.
            for (qsizetype i = from; i < read.text.size(); ++i) {
                if (read.text.at(i) == u'\r')
                    read.text[i] = u'\n';
            }
            read.styles.append(style, text.size());
            break;
        }
        // The reader reports a document start even without an XML declaration; the version is
        // filled in only when there is one.
        case QXmlStreamReader::StartDocument:
            if (!xml.documentVersion().isEmpty())
                logger().log(Level::SEVERE, u"UNHANDLED ELEMENT: "_qs % unhandledText(xml));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // These tokens add neither text nor styles. The level is asked first so that the
            // message is not built for nothing.
            if (logger().isLoggable(Level::SEVERE))
                logger().log(Level::SEVERE, u"UNHANDLED ELEMENT: "_qs % unhandledText(xml));
            break;
        case QXmlStreamReader::Invalid:
            throw fail(xml.errorString());
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::NoToken:
            break;
        }
    }
    if (xml.hasError())
        throw fail(xml.errorString());
    return read;
}

} // namespace zt
