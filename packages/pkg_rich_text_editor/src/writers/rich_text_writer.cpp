#include "pkg_rich_text_editor/writers/rich_text_writer.h"

#include "markup_text.h"
#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/extensions/geometry_extension.h"
#include "pkg_core/double_extension.h"
#include "pkg_core/logging.h"
#include "pkg_rich_text_editor/writers/tag_stack.h"

#include <QHash>
#include <QSet>

#include <utility>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace zt {

namespace {

constexpr QRgb kOpaqueBlack = 0xFF000000;
constexpr char16_t kNoBreakSpace = 0x00A0;
// Every character an option list or a reference of the flow can hold below code 61: the
// blank, "%", "-", ".", the digits (numbers, rises, angles), "&", "#" and ";" (references)
// and the carriage return of a line start.
constexpr QStringView kFlowCharacters = u" %-.0123456789&#;\r";

Logger &writerLogger()
{
    static Logger &instance = Logger::get(QStringLiteral("ZTRichTextWriter"));
    return instance;
}

// A real as the writers print it: cut to 6 decimals, shortest, whole numbers with ".0".
QString writtenNumber(double value)
{
    return colors::numberText(DoubleExtension::toPrecision(value));
}

// The state a walk starts from: nothing set, so the first position opens everything.
SpannableStyle emptyState()
{
    SpannableStyle s;
    s.height = 0;
    s.fontSize = 0;
    s.fontFamily.clear();
    return s;
}

struct Flag
{
    bool SpannableStyle::*flag;
    XmlTag tag;
};
constexpr Flag kWriterFlags[] = {
    {&SpannableStyle::bold, XmlTag::b},          {&SpannableStyle::italic, XmlTag::i},
    {&SpannableStyle::underline, XmlTag::u},     {&SpannableStyle::overline, XmlTag::o},
    {&SpannableStyle::strikeThrough, XmlTag::s}, {&SpannableStyle::superscript, XmlTag::sup},
    {&SpannableStyle::subscript, XmlTag::sub},
};

// A colour's spot name: the name a colour table gives its RRGGBB, else the RRGGBB itself.
QString spotName(const QColor &color)
{
    const QString hex = ColorExtension::toHtmlHex(color);
    const QString name = colors::hex2name(hex);
    return name.isEmpty() ? hex : name;
}

// "cmyk 0.0 1.0 1.0 0.0 " for pure red.
QString cmykOption(const QColor &color)
{
    QString cmyk = ColorExtension::toCmyk(color);
    cmyk.replace(u',', u' ').replace(u'(', u' ');
    cmyk.remove(u')');
    return cmyk;
}

// What one style opens in either form, made once per distinct style of the list: a long text
// has few of them and many positions.
struct StyleTexts
{
    QString fgHex;
    QString bgHex;
    // The markup.
    QString ff, fs, h, fg, bg;
    // The PDF flow.
    QString fontSize, leading, riseSize, fill, matchbox;
};

class Walk
{
public:
    Walk(const SpannableList &styles, const ZTRichTextWriteOptions &options, QChar c)
        : m_styles(styles)
        , m_options(options)
        , m_pdf(options.forPdflib)
        , m_texts(size_t(styles.distinctStyles().size()))
        , m_fgClosing(c % QLatin1StringView(options.useSpotcolors
                                                ? "restore fillcolor={spotname {black} 1}>"
                                                : "restore fillcolor={cmyk 0 0 0 1}>"))
        , m_bgClosing(c % QLatin1StringView("matchbox=end>"))
    {}

    const StyleTexts &textsOf(quint32 index)
    {
        std::unique_ptr<StyleTexts> &texts = m_texts[index];
        if (!texts)
            texts = std::make_unique<StyleTexts>(make(m_styles.distinctStyles().at(index)));
        return *texts;
    }

    // The end step of both forms: what the style at a position no longer has is closed.
    SpannableStyle end(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s) const
    {
        SpannableStyle c = p;
        if (p.fontFamily != s.fontFamily) {
            stack.pop(XmlTag::ff);
            c.fontFamily.clear();
        }
        if (p.fontSize != s.fontSize && p.fontSize > 0) {
            stack.pop(XmlTag::fs);
            c.fontSize = 0;
        }
        if (p.height != s.height && p.height > 0) {
            stack.pop(XmlTag::h);
            c.height = 0;
        }
        for (const Flag &f : kWriterFlags) {
            if (p.*f.flag != s.*f.flag && !(s.*f.flag)) {
                stack.pop(f.tag);
                c.*f.flag = false;
            }
        }
        if (p.foregroundColor.rgba() != s.foregroundColor.rgba() &&
            p.foregroundColor.rgba() != kOpaqueBlack) {
            stack.pop(XmlTag::fg);
            c.foregroundColor = QColor(0, 0, 0);
        }
        if (p.backgroundColor.rgba() != s.backgroundColor.rgba() && p.backgroundColor.rgba() != 0) {
            stack.pop(XmlTag::bg);
            c.backgroundColor = SpannableStyle::transparent();
        }
        return c;
    }

    // The start step of the walk's form: what the style at a position newly has is opened.
    SpannableStyle start(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s,
                         const StyleTexts &t) const
    {
        return m_pdf ? pdfStart(stack, p, s, t) : markupStart(stack, p, s, t);
    }

private:
    StyleTexts make(const SpannableStyle &s) const
    {
        constexpr double k = kPointsPerMillimetre;
        StyleTexts t;
        t.fgHex = ColorExtension::toHtmlHex(s.foregroundColor);
        t.bgHex = ColorExtension::toHtmlHex(s.backgroundColor);
        if (!m_pdf) {
            t.ff = QStringLiteral("<ff value=\"");
            markup_text::appendAttribute(t.ff, s.fontFamily);
            t.ff += QLatin1StringView("\">");
            t.fs = u"<fs value=\""_qs % writtenNumber(s.fontSize) % u"\">"_qs;
            t.h = u"<h value=\""_qs % writtenNumber(s.height) % u"\">"_qs;
            t.fg = u"<fg value=\""_qs % t.fgHex % u"\">"_qs;
            t.bg = u"<bg value=\""_qs % t.bgHex % u"\">"_qs;
            return t;
        }
        t.fontSize = u"fontsize="_qs % writtenNumber(s.fontSize * k);
        t.leading = u"leading="_qs % writtenNumber(s.height * s.fontSize * k);
        t.riseSize = writtenNumber(s.fontSize * 0.55 * k);
        t.fill = fillOf(s.foregroundColor);
        t.matchbox =
            u"matchbox={"_qs % fillOf(s.backgroundColor) % u" boxheight={ascender descender}}"_qs;
        return t;
    }

    // "fillcolor={spotname {red1} 1}" or "fillcolor={cmyk 0.0 1.0 1.0 0.0 }", once per colour.
    QString fillOf(const QColor &color) const
    {
        const QRgb key = color.rgba();
        if (const auto known = m_fills.constFind(key); known != m_fills.cend())
            return *known;
        const QString fill =
            m_options.useSpotcolors
                ? QString(u"fillcolor={spotname {"_qs % spotName(color) % u"} 1}"_qs)
                : QString(u"fillcolor={"_qs % cmykOption(color) % u'}');
        m_fills.insert(key, fill);
        return fill;
    }

    SpannableStyle markupStart(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s,
                               const StyleTexts &t) const
    {
        SpannableStyle c = p;
        if (p.fontFamily != s.fontFamily) {
            stack.push(XmlTag::ff, t.ff);
            c.fontFamily = s.fontFamily;
        }
        if (p.fontSize != s.fontSize && s.fontSize > 0) {
            stack.push(XmlTag::fs, t.fs);
            c.fontSize = s.fontSize;
        }
        if (p.height != s.height && s.height > 0) {
            stack.push(XmlTag::h, t.h);
            c.height = s.height;
        }
        static const QString flagOpenings[] = {u"<b>"_qs, u"<i>"_qs,   u"<u>"_qs,  u"<o>"_qs,
                                               u"<s>"_qs, u"<sup>"_qs, u"<sub>"_qs};
        for (size_t i = 0; i < std::size(kWriterFlags); ++i) {
            const Flag &f = kWriterFlags[i];
            if (p.*f.flag != s.*f.flag && s.*f.flag) {
                stack.push(f.tag, flagOpenings[i]);
                c.*f.flag = true;
            }
        }
        if (p.foregroundColor.rgba() != s.foregroundColor.rgba() &&
            s.foregroundColor.rgba() != kOpaqueBlack) {
            stack.push(XmlTag::fg, t.fg);
            c.foregroundColor = s.foregroundColor;
        }
        if (p.backgroundColor.rgba() != s.backgroundColor.rgba() && s.backgroundColor.rgba() != 0) {
            stack.push(XmlTag::bg, t.bg);
            c.backgroundColor = s.backgroundColor;
        }
        return c;
    }

    SpannableStyle pdfStart(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s,
                            const StyleTexts &t) const
    {
        SpannableStyle c = p;
        const bool boldOn = !p.bold && s.bold;
        const bool italicOn = !p.italic && s.italic;
        // The font of a new family names what switches on here; without a new family the
        // family's own name is what the available fonts are asked for.
        QString font = s.fontFamily;
        if (p.fontFamily != s.fontFamily) {
            c.fontFamily = s.fontFamily;
            font += u'-';
            if (boldOn)
                font += QLatin1StringView("Bold");
            if (italicOn)
                font += QLatin1StringView("Italic");
            if (!boldOn && !italicOn)
                font += QLatin1StringView("Regular");
            c.bold = c.bold || boldOn;
            c.italic = c.italic || italicOn;
            stack.push(XmlTag::ff, u"fontname={"_qs % font % u"} encoding=unicode"_qs);
        }
        if (p.fontSize != s.fontSize && s.fontSize > 0) {
            stack.push(XmlTag::fs, t.fontSize);
            c.fontSize = s.fontSize;
        }
        if (p.height != s.height && s.height > 0) {
            stack.push(XmlTag::h, t.leading);
            c.height = s.height;
        }
        const bool available = m_options.availableFonts.contains(font);
        if (boldOn) {
            stack.push(XmlTag::b, available ? QString() : QStringLiteral("fakebold"));
            c.bold = true;
        }
        if (italicOn) {
            stack.push(XmlTag::i, available ? QString() : QStringLiteral("italicangle=-12"));
            c.italic = true;
        }
        const auto switchOn = [&](bool SpannableStyle::*flag, XmlTag tag, const QString &option) {
            if (!(p.*flag) && s.*flag) {
                stack.push(tag, option);
                c.*flag = true;
            }
        };
        switchOn(&SpannableStyle::underline, XmlTag::u, u"underline"_qs);
        switchOn(&SpannableStyle::overline, XmlTag::o, u"overline"_qs);
        switchOn(&SpannableStyle::strikeThrough, XmlTag::s, u"strikeout"_qs);
        if (!p.superscript && s.superscript) {
            stack.push(XmlTag::sup, u"textrise=58% fontsize="_qs % t.riseSize);
            c.superscript = true;
        }
        if (!p.subscript && s.subscript) {
            stack.push(XmlTag::sub, u"textrise=-35% fontsize="_qs % t.riseSize);
            c.subscript = true;
        }
        if (p.foregroundColor.rgba() != s.foregroundColor.rgba() &&
            s.foregroundColor.rgba() != kOpaqueBlack) {
            c.foregroundColor = s.foregroundColor;
            stack.push(XmlTag::fg, t.fill, m_fgClosing);
        }
        if (p.backgroundColor.rgba() != s.backgroundColor.rgba() && s.backgroundColor.rgba() != 0) {
            c.backgroundColor = s.backgroundColor;
            stack.push(XmlTag::bg, t.matchbox, m_bgClosing);
        }
        return c;
    }

    const SpannableList &m_styles;
    const ZTRichTextWriteOptions &m_options;
    bool m_pdf;
    std::vector<std::unique_ptr<StyleTexts>> m_texts;
    mutable QHash<QRgb, QString> m_fills;
    QString m_fgClosing;
    QString m_bgClosing;
};

QString metricsInstruction(qsizetype pos, const ZTLineMetrics &line)
{
    return QLatin1StringView("<?metrics pos=\"") % QString::number(pos) %
           QLatin1StringView("\" width=\"") % writtenNumber(line.width) %
           QLatin1StringView("\" ascent=\"") % writtenNumber(line.ascent) %
           QLatin1StringView("\" descent=\"") % writtenNumber(line.descent) %
           QLatin1StringView("\" dx=\"") % writtenNumber(line.dx) % QLatin1StringView("\" dy=\"") %
           writtenNumber(line.dy) % QLatin1StringView("\"?>");
}

// What a flow's option lists will hold beyond the fixed texts: the families and spot names.
QString flowDataCharacters(const SpannableList &styles, bool spot)
{
    QString all;
    for (const SpannableStyle &s : styles.distinctStyles()) {
        all += s.fontFamily;
        if (spot)
            all += spotName(s.foregroundColor) % spotName(s.backgroundColor);
    }
    return all;
}

} // namespace

ZTStyleListOutOfStep::ZTStyleListOutOfStep(qsizetype textLength, qsizetype listLength)
    : std::runtime_error("textLength != styleList.length : \"NOT IN SYNC")
    , m_text(textLength)
    , m_list(listLength)
{}

QChar optionListCharacter(QStringView text, QStringView alsoAvoid)
{
    bool present[61] = {};
    for (const QStringView part : {text, alsoAvoid}) {
        for (const QChar ch : part) {
            if (ch.unicode() <= 60)
                present[ch.unicode()] = true;
        }
    }
    for (char16_t code = 60; code >= 1; --code) {
        if (!present[code])
            return QChar(code);
    }
    return QChar(u'<');
}

ZTRichTextWritten writeRichText(const QString &text, const SpannableList &styles,
                                const ZTRichTextWriteOptions &options)
{
    const qsizetype n = text.size();
    if (n != styles.size())
        throw ZTStyleListOutOfStep(n, styles.size());
    const bool pdf = options.forPdflib;
    const QChar c =
        pdf ? optionListCharacter(text, QString(kFlowCharacters %
                                                flowDataCharacters(styles, options.useSpotcolors)))
            : QChar(u'<');
    std::unique_ptr<ITagStack> stack;
    if (pdf)
        stack = std::make_unique<TagStackPdflib>(c);
    else
        stack = std::make_unique<TagStackEditor>();
    Walk walk(styles, options, c);

    QString out;
    out.reserve(n + n / 2 + 256);
    stack->open(&out);
    SpannableStyle running = emptyState();
    if (pdf) {
        stack->write(QString(c % (options.useSpotcolors
                                      ? QLatin1StringView("fillcolor={spotname {black} 1}>")
                                      : QLatin1StringView("fillcolor={cmyk 0 0 0 1}>"))));
        // The default font, size and leading open once before everything; the first position
        // opens its own again from the empty state. Its texts are made apart: the default
        // style need not be one of the list's.
        SpannableList defaults;
        defaults.append(SpannableStyle{});
        const ZTRichTextWriteOptions pdfOptions{.forPdflib = true,
                                                .useSpotcolors = options.useSpotcolors,
                                                .availableFonts = options.availableFonts};
        Walk first(defaults, pdfOptions, c);
        first.start(*stack, running, SpannableStyle{}, first.textsOf(0));
    } else {
        stack->write(u"<span>");
    }

    // Line starts after the first position, in order, with the first line of each.
    std::vector<std::pair<qsizetype, qsizetype>> starts;
    if (options.withMetrics || pdf) {
        QHash<qsizetype, qsizetype> lineOfStart;
        for (qsizetype j = 0; j < options.lineStarts.size(); ++j) {
            const qsizetype start = options.lineStarts.at(j);
            if (start > 0 && start < n && !lineOfStart.contains(start))
                lineOfStart.insert(start, j);
        }
        for (auto it = lineOfStart.cbegin(); it != lineOfStart.cend(); ++it)
            starts.emplace_back(it.key(), it.value());
        std::sort(starts.begin(), starts.end());
    }
    auto nextStart = starts.cbegin();

    QList<QString> usedHex;
    QSet<QString> seenHex;
    const auto use = [&](const QString &hex) {
        if (!seenHex.contains(hex)) {
            seenHex.insert(hex);
            usedHex.append(hex);
        }
    };

    qsizetype i = 0;
    while (i < n) {
        if (nextStart != starts.cend() && nextStart->first == i) {
            // A blank right before a line's end goes: the flow breaks there.
            if (pdf && out.endsWith(QChar(kNoBreakSpace)))
                out.chop(1);
            out += u'\r';
            if (options.withMetrics && !pdf && nextStart->second < options.lines.size())
                out += metricsInstruction(i, options.lines.at(nextStart->second));
            ++nextStart;
        }
        const quint32 index = styles.indexAt(i);
        const SpannableStyle &s = styles.at(i);
        const StyleTexts &t = walk.textsOf(index);
        use(t.fgHex);
        use(t.bgHex);
        if (i > 0)
            running = walk.end(*stack, running, s);
        running = walk.start(*stack, running, s, t);
        // The positions that follow in the same record change nothing (both steps leave the
        // running state as it is), up to the next line start. A record with a NaN equals
        // nothing, itself included: each of its positions is its own.
        const qsizetype limit = nextStart != starts.cend() ? nextStart->first : n;
        qsizetype end = i + 1;
        const bool selfEqual = !std::isnan(s.height) && !std::isnan(s.fontSize);
        while (selfEqual && end < limit && styles.indexAt(end) == index)
            ++end;
        markup_text::append(out, QStringView(text).sliced(i, end - i),
                            {.dropControls = !pdf, .blankAsNoBreak = pdf});
        i = end;
    }
    stack->close();
    if (!pdf)
        out += QLatin1StringView("</span>");
    // Carriage returns of the text itself lose the blank before them too.
    if (pdf && text.contains(u'\r'))
        out.replace(QString(QChar(kNoBreakSpace)) + u'\r', QStringLiteral("\r"));
    // Every save has its restore (or its matchbox end): a diagnostic of the stack's walk.
    if (stack->openingsWritten() != stack->closingsWritten())
        writerLogger().log(Level::WARNING,
                           QStringLiteral("save and restore do not balance: ") % out);

    ZTRichTextWritten written;
    written.text = std::move(out);
    written.usedColors.reserve(usedHex.size());
    for (const QString &hex : usedHex)
        written.usedColors.append(ColorExtension::fromHex(hex));
    stack->clear();
    return written;
}

} // namespace zt
