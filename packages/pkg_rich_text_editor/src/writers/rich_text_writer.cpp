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

#include <algorithm>
#include <cmath>
#include <memory>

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
    QString name;
};
const Flag kWriterFlags[] = {
    {&SpannableStyle::bold, u"b"_qs},          {&SpannableStyle::italic, u"i"_qs},
    {&SpannableStyle::underline, u"u"_qs},     {&SpannableStyle::overline, u"o"_qs},
    {&SpannableStyle::strikeThrough, u"s"_qs}, {&SpannableStyle::superscript, u"sup"_qs},
    {&SpannableStyle::subscript, u"sub"_qs},
};
const QString kFF = u"ff"_qs;
const QString kFS = u"fs"_qs;
const QString kH = u"h"_qs;
const QString kFG = u"fg"_qs;
const QString kBG = u"bg"_qs;

// The end step of both forms: what the style at a position no longer has is closed.
SpannableStyle endStep(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s)
{
    SpannableStyle c = p;
    if (p.fontFamily != s.fontFamily) {
        stack.pop(kFF);
        c.fontFamily.clear();
    }
    if (p.fontSize != s.fontSize && p.fontSize > 0) {
        stack.pop(kFS);
        c.fontSize = 0;
    }
    if (p.height != s.height && p.height > 0) {
        stack.pop(kH);
        c.height = 0;
    }
    for (const Flag &f : kWriterFlags) {
        if (p.*f.flag != s.*f.flag && !(s.*f.flag)) {
            stack.pop(f.name);
            c.*f.flag = false;
        }
    }
    if (p.foregroundColor.rgba() != s.foregroundColor.rgba() &&
        p.foregroundColor.rgba() != kOpaqueBlack) {
        stack.pop(kFG);
        c.foregroundColor = QColor(0, 0, 0);
    }
    if (p.backgroundColor.rgba() != s.backgroundColor.rgba() && p.backgroundColor.rgba() != 0) {
        stack.pop(kBG);
        c.backgroundColor = SpannableStyle::transparent();
    }
    return c;
}

QString valued(QLatin1StringView open, QStringView value)
{
    QString text = open;
    markup_text::appendAttribute(text, value);
    text += QLatin1StringView("\">");
    return text;
}

// The markup's start step: what the style at a position newly has is opened.
SpannableStyle markupStartStep(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s)
{
    SpannableStyle c = p;
    if (p.fontFamily != s.fontFamily) {
        stack.push(kFF, valued(QLatin1StringView("<ff value=\""), s.fontFamily));
        c.fontFamily = s.fontFamily;
    }
    if (p.fontSize != s.fontSize && s.fontSize > 0) {
        stack.push(kFS, QLatin1StringView("<fs value=\"") % writtenNumber(s.fontSize) %
                            QLatin1StringView("\">"));
        c.fontSize = s.fontSize;
    }
    if (p.height != s.height && s.height > 0) {
        stack.push(kH, QLatin1StringView("<h value=\"") % writtenNumber(s.height) %
                           QLatin1StringView("\">"));
        c.height = s.height;
    }
    for (const Flag &f : kWriterFlags) {
        if (p.*f.flag != s.*f.flag && s.*f.flag) {
            stack.push(f.name, u'<' % f.name % u'>');
            c.*f.flag = true;
        }
    }
    if (p.foregroundColor.rgba() != s.foregroundColor.rgba() &&
        s.foregroundColor.rgba() != kOpaqueBlack) {
        stack.push(kFG, QLatin1StringView("<fg value=\"") %
                            ColorExtension::toHtmlHex(s.foregroundColor) %
                            QLatin1StringView("\">"));
        c.foregroundColor = s.foregroundColor;
    }
    if (p.backgroundColor.rgba() != s.backgroundColor.rgba() && s.backgroundColor.rgba() != 0) {
        stack.push(kBG, QLatin1StringView("<bg value=\"") %
                            ColorExtension::toHtmlHex(s.backgroundColor) %
                            QLatin1StringView("\">"));
        c.backgroundColor = s.backgroundColor;
    }
    return c;
}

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

class PdfSteps
{
public:
    PdfSteps(const ZTRichTextWriteOptions &options, QChar c)
        : m_options(options)
        , m_c(c)
    {}

    // The PDF start step: fonts, sizes, leading and the options of what switches on.
    SpannableStyle start(ITagStack &stack, const SpannableStyle &p, const SpannableStyle &s) const
    {
        constexpr double k = kPointsPerMillimetre;
        SpannableStyle c = p;
        const bool boldOn = !p.bold && s.bold;
        const bool italicOn = !p.italic && s.italic;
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
            stack.push(kFF, QLatin1StringView("fontname={") % font %
                                QLatin1StringView("} encoding=unicode"));
        }
        if (p.fontSize != s.fontSize && s.fontSize > 0) {
            stack.push(kFS, QLatin1StringView("fontsize=") % writtenNumber(s.fontSize * k));
            c.fontSize = s.fontSize;
        }
        if (p.height != s.height && s.height > 0) {
            stack.push(kH,
                       QLatin1StringView("leading=") % writtenNumber(s.height * s.fontSize * k));
            c.height = s.height;
        }
        const bool available = m_options.availableFonts.contains(font);
        if (boldOn) {
            stack.push(u"b"_qs, available ? QString() : QStringLiteral("fakebold"));
            c.bold = true;
        }
        if (italicOn) {
            stack.push(u"i"_qs, available ? QString() : QStringLiteral("italicangle=-12"));
            c.italic = true;
        }
        const auto switchOn = [&](bool SpannableStyle::*flag, const QString &name,
                                  const QString &option) {
            if (!(p.*flag) && s.*flag) {
                stack.push(name, option);
                c.*flag = true;
            }
        };
        switchOn(&SpannableStyle::underline, u"u"_qs, u"underline"_qs);
        switchOn(&SpannableStyle::overline, u"o"_qs, u"overline"_qs);
        switchOn(&SpannableStyle::strikeThrough, u"s"_qs, u"strikeout"_qs);
        const QString riseSize = writtenNumber(s.fontSize * 0.55 * k);
        switchOn(&SpannableStyle::superscript, u"sup"_qs,
                 QLatin1StringView("textrise=58% fontsize=") % riseSize);
        switchOn(&SpannableStyle::subscript, u"sub"_qs,
                 QLatin1StringView("textrise=-35% fontsize=") % riseSize);
        if (p.foregroundColor.rgba() != s.foregroundColor.rgba() &&
            s.foregroundColor.rgba() != kOpaqueBlack) {
            c.foregroundColor = s.foregroundColor;
            if (m_options.useSpotcolors)
                stack.push(kFG,
                           QLatin1StringView("fillcolor={spotname {") %
                               spotName(s.foregroundColor) % QLatin1StringView("} 1}"),
                           m_c % QLatin1StringView("restore fillcolor={spotname {black} 1}>"));
            else
                stack.push(kFG,
                           QLatin1StringView("fillcolor={") % cmykOption(s.foregroundColor) % u'}',
                           m_c % QLatin1StringView("restore fillcolor={cmyk 0 0 0 1}>"));
        }
        if (p.backgroundColor.rgba() != s.backgroundColor.rgba() && s.backgroundColor.rgba() != 0) {
            c.backgroundColor = s.backgroundColor;
            const QString fill =
                m_options.useSpotcolors
                    ? QString(QLatin1StringView("fillcolor={spotname {") %
                              spotName(s.backgroundColor) % QLatin1StringView("} 1}"))
                    : QString(QLatin1StringView("fillcolor={") % cmykOption(s.backgroundColor) %
                              u'}');
            stack.push(kBG,
                       QLatin1StringView("matchbox={") % fill %
                           QLatin1StringView(" boxheight={ascender descender}}"),
                       m_c % QLatin1StringView("matchbox=end>"));
        }
        return c;
    }

private:
    const ZTRichTextWriteOptions &m_options;
    QChar m_c;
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
    const PdfSteps pdfSteps(options, c);

    QString out;
    out.reserve(n * 2 + 256);
    stack->open(&out);
    SpannableStyle running = emptyState();
    if (pdf) {
        stack->write(QString(c % (options.useSpotcolors
                                      ? QLatin1StringView("fillcolor={spotname {black} 1}>")
                                      : QLatin1StringView("fillcolor={cmyk 0 0 0 1}>"))));
        // The default font, size and leading open once before everything; the first position
        // opens its own again from the empty state.
        pdfSteps.start(*stack, running, SpannableStyle{});
    } else {
        stack->write(u"<span>");
    }

    // Line starts after the first position, and the first line of each.
    QHash<qsizetype, qsizetype> lineOfStart;
    const bool breaks = options.withMetrics || pdf;
    if (breaks) {
        for (qsizetype j = 0; j < options.lineStarts.size(); ++j) {
            const qsizetype start = options.lineStarts.at(j);
            if (start > 0 && start < n && !lineOfStart.contains(start))
                lineOfStart.insert(start, j);
        }
    }

    QList<QString> usedHex;
    QSet<QString> seenHex;
    const auto use = [&](const QColor &color) {
        QString hex = ColorExtension::toHtmlHex(color);
        if (!seenHex.contains(hex)) {
            seenHex.insert(hex);
            usedHex.append(std::move(hex));
        }
    };

    qsizetype i = 0;
    while (i < n) {
        if (i > 0) {
            if (const auto line = lineOfStart.constFind(i); line != lineOfStart.cend()) {
                out += u'\r';
                if (options.withMetrics && !pdf && *line < options.lines.size())
                    out += metricsInstruction(i, options.lines.at(*line));
            }
        }
        const SpannableStyle &s = styles.at(i);
        use(s.foregroundColor);
        use(s.backgroundColor);
        if (i > 0)
            running = endStep(*stack, running, s);
        running = pdf ? pdfSteps.start(*stack, running, s) : markupStartStep(*stack, running, s);
        // The positions that follow in the same record change nothing (both steps leave the
        // running state as it is), up to the next line start.
        // A record with a NaN equals nothing, itself included: each position is its own.
        qsizetype end = i + 1;
        const quint32 index = styles.indexAt(i);
        const bool selfEqual = !std::isnan(s.height) && !std::isnan(s.fontSize);
        while (selfEqual && end < n && styles.indexAt(end) == index && !lineOfStart.contains(end))
            ++end;
        const QStringView piece = QStringView(text).sliced(i, end - i);
        markup_text::append(out, piece, {.dropControls = !pdf, .blankAsNoBreak = pdf});
        i = end;
    }
    stack->close();
    if (!pdf)
        out += QLatin1StringView("</span>");

    if (pdf)
        out.replace(QString(QChar(kNoBreakSpace)) + u'\r', QStringLiteral("\r"));
    const QString save = c % QLatin1StringView("save");
    const QString restore = c % QLatin1StringView("restore");
    const QString matchboxEnd = c % QLatin1StringView("matchbox=end");
    if (out.count(save) != out.count(restore) + out.count(matchboxEnd))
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
