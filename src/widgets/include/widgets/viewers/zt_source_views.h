#pragma once

#include "pkg_core/logging.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBrowser>
#include <QTextDocument>

#include <functional>

namespace zt {

// Colours for Java and Dart source: keywords, types, texts, numbers, comments and annotations,
// one set for a light and one for a dark background.
class ZTCodeHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit ZTCodeHighlighter(QTextDocument *document, bool dark = false);

    bool isDark() const { return m_dark; }
    void setDark(bool dark);
    // The colour of a keyword in the current set (for tests and the legend).
    QColor keywordColor() const;

protected:
    void highlightBlock(const QString &text) override;

private:
    bool m_dark;
};

// Source code, read-only, in the monospace face on the theme's surface colour, coloured by
// ZTCodeHighlighter; the colour set follows the theme's brightness.
class ZTCodeView final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ZTCodeView(QWidget *parent = nullptr);
    void setSource(const QString &source);
    ZTCodeHighlighter *highlighter() const { return m_highlighter; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void followTheme();

    ZTCodeHighlighter *m_highlighter;
};

// A document that loads nothing: an image or style sheet it names is never fetched, from the
// network or from a local file.
class ZTNoResourceDocument final : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// Rendered Markdown, read-only: it loads no resource and opens no link itself; a link's target
// goes to onLink.
class ZTMarkdownView final : public QTextBrowser
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMarkdownView")
    explicit ZTMarkdownView(std::function<void(const QString &target)> onLink,
                            QWidget *parent = nullptr);
    void setMarkdownText(const QString &markdown);
    // The Markdown of an HTML text, read without loading anything it names.
    static QString markdownOfHtml(const QString &html);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    std::function<void(const QString &)> m_onLink;
};

} // namespace zt
