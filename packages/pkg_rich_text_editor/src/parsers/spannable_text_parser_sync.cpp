#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"

#include "markup_text.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_rich_text_editor/parsers/xml_tag.h"

#include <QList>
#include <QXmlStreamReader>

#include <array>

namespace zt {

namespace {

using StyleStep = SpannableStyle (*)(const SpannableStyle &);
using ValueStep = SpannableStyle (*)(const SpannableStyle &, const QString &);

SpannableStyle keepStyle(const SpannableStyle &s)
{
    return s;
}

template <bool SpannableStyle::*Flag, bool On>
SpannableStyle setFlag(const SpannableStyle &s)
{
    SpannableStyle next = s;
    next.*Flag = On;
    return next;
}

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

SpannableStyle attFFvalue(const SpannableStyle &s, const QString &value)
{
    return value.isEmpty() ? s : s.copyWith({.fontFamily = value});
}

SpannableStyle attFSvalue(const SpannableStyle &s, const QString &value)
{
    bool ok = false;
    const double size = value.toDouble(&ok);
    return ok ? s.copyWith({.fontSize = size}) : s;
}

SpannableStyle attHvalue(const SpannableStyle &s, const QString &value)
{
    bool ok = false;
    const double height = value.toDouble(&ok);
    return ok ? s.copyWith({.height = height}) : s;
}

SpannableStyle attFGvalue(const SpannableStyle &s, const QString &value)
{
    return s.copyWith({.foregroundColor = ColorExtension::fromHex(
                           value.isEmpty() ? QStringLiteral("000000") : value)});
}

SpannableStyle attBGvalue(const SpannableStyle &s, const QString &value)
{
    return s.copyWith({.backgroundColor = ColorExtension::fromHex(
                           value.isEmpty() ? QStringLiteral("FFFFFF") : value)});
}

// The attribute steps, by XmlAttribute.
constexpr std::array<ValueStep, 5> kAttributeSteps{attBGvalue, attFFvalue, attFGvalue, attFSvalue,
                                                   attHvalue};

// Whether the text after an "&" is a reference XML knows without a document type.
bool beginsReference(QStringView rest)
{
    const qsizetype end = rest.indexOf(u';');
    if (end <= 0 || end > 12)
        return false;
    const QStringView name = rest.first(end);
    if (name == u"lt" || name == u"gt" || name == u"amp" || name == u"quot" || name == u"apos")
        return true;
    if (!name.startsWith(u'#') || name.size() < 2)
        return false;
    const bool hex = name.at(1) == u'x';
    const QStringView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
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
    QString wrapped;
    QStringView source = markup;
    if (!markup.startsWith(u"<span>")) {
        const QString family = defaults.defaultFamily && !defaults.defaultFamily->isEmpty()
                                   ? *defaults.defaultFamily
                                   : SpannableStyle::defaultFamily();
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
    for (qsizetype i = 0; i < source.size();) {
        const char16_t c = source.at(i).unicode();
        if (c == u'<' && copyVerbatim(out, source, i))
            continue;
        if (c == u'&') {
            out +=
                beginsReference(source.sliced(i + 1)) ? QStringView(u"&") : QStringView(u"&amp;");
        } else if (c == u'\r' || c == u'\n') {
            out += u'\r';
            if (c == u'\r' && i + 1 < source.size() && source.at(i + 1) == u'\n')
                ++i;
        } else if (markup_text::carries(c)) {
            out += QChar(c);
        }
        ++i;
    }
    return out;
}

ZTMarkupRead SpannableTextParserSync::fromString(const QString &markup,
                                                 const ZTMarkupDefaults &defaults)
{
    const QString repaired = repair(markup, defaults);
    QXmlStreamReader xml(repaired);
    xml.setNamespaceProcessing(false);
    const auto fail = [&xml](const QString &message) {
        return ZTMarkupError(message, xml.lineNumber(), xml.columnNumber());
    };

    ZTMarkupRead read;
    SpannableStyle style;
    QList<QString> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            open.append(name);
            const std::optional<XmlTag> tag = enumFromName<XmlTag>(name);
            if (!tag)
                throw fail(u"Unknown element <"_qs % name % u'>');
            style = kStartSteps[size_t(*tag)](style);
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                const QString key = open.last() % attribute.name();
                const std::optional<XmlAttribute> known = enumFromName<XmlAttribute>(key);
                if (!known)
                    throw fail(u"Unknown attribute "_qs % attribute.name() % u" of <"_qs % name %
                               u'>');
                try {
                    style = kAttributeSteps[size_t(*known)](style, attribute.value().toString());
                } catch (const colors::ColorFormatError &error) {
                    throw fail(u"Not a colour: "_qs % attribute.value() % u" ("_qs %
                               QString::fromUtf8(error.what()) % u')');
                }
                if (*known == XmlAttribute::fsvalue)
                    read.lastFontSize = style.fontSize;
                else if (*known == XmlAttribute::hvalue)
                    read.lastHeight = style.height;
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            // The reader has checked that the end closes the innermost element, which started
            // with a known name.
            style = kCloseSteps[size_t(*enumFromName<XmlTag>(xml.name().toString()))](style);
            open.removeLast();
            break;
        }
        case QXmlStreamReader::Characters: {
            QString text = xml.text().toString();
            text.replace(u'\r', u'\n');
            read.text += text;
            read.styles.append(style, text.size());
            break;
        }
        case QXmlStreamReader::StartDocument:
            if (!xml.documentVersion().isEmpty())
                logger().log(Level::SEVERE, u"UNHANDLED ELEMENT: "_qs % unhandledText(xml));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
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
