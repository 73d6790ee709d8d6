/*
 * Shows source code and Markdown. The code view hands its document to a highlighter, which Qt
 * calls line by line; each line's colours depend on the state left by the line before it, so a
 * block comment can span lines. Theme changes reach the code view as change events, and it passes
 * the brightness on to the highlighter. The Markdown view gives clicked links to a callback, and
 * both it and the helper document that turns HTML into Markdown answer resource requests with
 * nothing.
 */
#include "widgets/viewers/zt_source_views.h"

#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QRegularExpression>
#include <QUrl>

#include <exception>

namespace zt {

namespace {

// codeColours fills this by position, so the order of the members and the order of the values in
// its two lists must change together.
struct CodeColours
{
    QColor keyword, type, text, number, comment, annotation;
};

CodeColours codeColours(bool dark)
{
    if (dark)
        return {QColor(0xFFCC7832), QColor(0xFF6897BB), QColor(0xFF6A8759),
                QColor(0xFF6897BB), QColor(0xFF808080), QColor(0xFFBBB529)};
    return {QColor(0xFF0033B3), QColor(0xFF00627A), QColor(0xFF067D17),
            QColor(0xFF1750EB), QColor(0xFF8C8C8C), QColor(0xFF9E880D)};
}

QTextCharFormat colourFormat(const QColor &colour, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

// The words of both languages; a Java or Dart file takes the union, harmlessly.
const QRegularExpression &keywordPattern()
{
    // Compiled once, on first use. The word boundaries on both sides keep the "for" in "format"
    // from matching.
    static const QRegularExpression pattern(QStringLiteral(
        "\\b(abstract|as|assert|async|await|break|case|catch|class|const|continue|default|"
        "deferred|do|dynamic|else|enum|export|extends|extension|external|factory|final|finally|"
        "for|get|if|implements|import|in|interface|is|late|library|mixin|native|new|null|"
        "operator|package|part|private|protected|public|required|rethrow|return|set|static|"
        "super|switch|synchronized|sync|this|throw|throws|transient|try|typedef|var|void|"
        "volatile|when|while|with|yield|true|false)\\b"));
    return pattern;
}

// Qt stores this number with each line. Before the first line it reports -1, which differs from
// kInComment and so counts as normal.
enum BlockState { kNormal = 0, kInComment = 1 };

} // namespace

ZTCodeHighlighter::ZTCodeHighlighter(QTextDocument *document, bool dark)
    : QSyntaxHighlighter(document)
    , m_dark(dark)
{}

void ZTCodeHighlighter::setDark(bool dark)
{
    // rehighlight runs over the whole document, so an unchanged brightness stops here.
    if (dark == m_dark)
        return;
    m_dark = dark;
    rehighlight();
}

QColor ZTCodeHighlighter::keywordColor() const
{
    return codeColours(m_dark).keyword;
}

// Later formats replace earlier ones on the same characters, so the order of the passes is their
// precedence: in @Override the type pass colours Override first, then the annotation pass takes
// the whole word with its sign.
void ZTCodeHighlighter::highlightBlock(const QString &text)
{
    try {
        const CodeColours colours = codeColours(m_dark);
        static const QRegularExpression type(QStringLiteral("\\b[A-Z][A-Za-z0-9_]*\\b"));
        static const QRegularExpression number(
            QStringLiteral("\\b(0x[0-9A-Fa-f]+|[0-9]+(\\.[0-9]+)?[dDfFlL]?)\\b"));
        static const QRegularExpression annotation(QStringLiteral("@[A-Za-z_][A-Za-z0-9_]*"));
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal. A quote without a partner on its line matches nothing.
        static const QRegularExpression quoted(
            QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"|'(?:[^'\\\\]|\\\\.)*'"));
        const auto paint = [this, &text](const QRegularExpression &pattern,
                                         const QTextCharFormat &format) {
            for (auto match = pattern.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                setFormat(int(found.capturedStart()), int(found.capturedLength()), format);
            }
        };
        paint(type, colourFormat(colours.type));
        paint(number, colourFormat(colours.number));
        paint(keywordPattern(), colourFormat(colours.keyword, true));
        paint(annotation, colourFormat(colours.annotation));
        paint(quoted, colourFormat(colours.text));

        // Comments last: they win over everything inside them.
        const QTextCharFormat comment = colourFormat(colours.comment, false, true);
        // The state stays with the line between runs, so it is reset first; otherwise a line whose
        // comment opener was deleted would still pass kInComment on.
        setCurrentBlockState(kNormal);
        qsizetype from = 0;
        if (previousBlockState() == kInComment) {
            const qsizetype end = text.indexOf(QStringLiteral("*/"));
            if (end < 0) {
                setFormat(0, int(text.size()), comment);
                setCurrentBlockState(kInComment);
                return;
            }
            setFormat(0, int(end + 2), comment);
            from = end + 2;
        }
        while (from < text.size()) {
            const qsizetype line = text.indexOf(QStringLiteral("//"), from);
            const qsizetype block = text.indexOf(QStringLiteral("/*"), from);
            if (line < 0 && block < 0)
                break;
            if (line >= 0 && (block < 0 || line < block)) {
                setFormat(int(line), int(text.size() - line), comment);
                break;
            }
            const qsizetype end = text.indexOf(QStringLiteral("*/"), block + 2);
            if (end < 0) {
                setFormat(int(block), int(text.size() - block), comment);
                setCurrentBlockState(kInComment);
                break;
            }
            setFormat(int(block), int(end + 2 - block), comment);
            from = end + 2;
        }
    } catch (const std::exception &) {
        // A line left uncoloured is no reason to stop drawing.
    }
}

// The document owns the highlighter. setSource replaces the text but not the document, so the
// highlighter stays attached.
ZTCodeView::ZTCodeView(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlighter(new ZTCodeHighlighter(document()))
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFrameShape(QFrame::NoFrame);
    QFont font(ZTMonospaceFont::family());
    font.setPixelSize(13);
    setFont(font);
    followTheme();
}

void ZTCodeView::setSource(const QString &source)
{
    setPlainText(source);
}

void ZTCodeView::followTheme()
{
    const ZTColorScheme &scheme = ThemeQt::current().colorScheme;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, scheme.surface);
    colours.setColor(QPalette::Text, scheme.onSurface);
    // This sends a PaletteChange, so changeEvent can call this method again before setDark has
    // run; the inner call sets the same colours and the outer setDark then finds nothing to do.
    setPalette(colours);
    m_highlighter->setDark(scheme.brightness == ZTBrightness::dark);
}

void ZTCodeView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const bool dark = ThemeQt::current().colorScheme.brightness == ZTBrightness::dark;
        // The surface is compared as well as the brightness, so a switch between two dark schemes
        // with different surfaces is noticed too. Once both agree, the event caused by followTheme
        // ends here.
        if (dark != m_highlighter->isDark() ||
            palette().color(QPalette::Base) != ThemeQt::current().colorScheme.surface)
            followTheme();
    }
}

QVariant ZTNoResourceDocument::loadResource(int, const QUrl &)
{
    return {};
}

ZTMarkdownView::ZTMarkdownView(std::function<void(const QString &target)> onLink, QWidget *parent)
    : QTextBrowser(parent)
    , m_onLink(std::move(onLink))
{
    // Without this the browser would try to load the target itself and replace the Markdown;
    // anchorClicked is emitted either way.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (m_onLink)
            m_onLink(url.toString());
    });
}

void ZTMarkdownView::setMarkdownText(const QString &markdown)
{
    setMarkdown(markdown);
}

// The text goes through a temporary rich text document, so what QTextDocument cannot represent in
// HTML is lost on the way.
QString ZTMarkdownView::markdownOfHtml(const QString &html)
{
    ZTNoResourceDocument document;
    document.setHtml(html);
    return document.toMarkdown();
}

QVariant ZTMarkdownView::loadResource(int, const QUrl &)
{
    return {};
}

} // namespace zt
