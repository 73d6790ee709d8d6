#pragma once

#include "application/slideouts/content_viewers/zt_file_content_viewer_slideout.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QFont>
#include <QImage>
#include <QPointer>

#include <memory>

class QBuffer;
class QMovie;
class QStackedLayout;
class QPlainTextEdit;
class QTreeView;

namespace zt {

class ZTCircularProgressIndicator;
class ZTCodeView;
class ZTDataPager;
class ZTPagedImageView;
class ZTPagingModel;
class ZTFontRegistry;
class ZTIconButton;
class ZTJsonTreeModel;
class ZTMarkdownView;
class ZTSpreadsheetDataGrid;
class ZTXmlViewer;
class ZTZoomableImageView;

// The members of the content viewer family, one per content kind, each the component of its
// registry tag "zt-file-content-viewer-<kind>-slideout" (create(key, parameters, parent)).

// Plain text, wrapping, read-only.
class ZTFileContentViewerTxtSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerTxtSlideout")
    static ZTComponentConstructor create;
    QPlainTextEdit *view() const { return m_view; }
    QString content() const;

private:
    ZTFileContentViewerTxtSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                   std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    QPlainTextEdit *m_view;
};

// Java and Dart source, coloured, on the theme's surface colour.
class ZTFileContentViewerCodeSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerCodeSlideout")
    static ZTComponentConstructor create;
    ZTCodeView *view() const { return m_view; }
    QString content() const;

private:
    ZTFileContentViewerCodeSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                    std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    ZTCodeView *m_view;
};

// XML pretty-printed (ZTXmlViewer).
class ZTFileContentViewerXmlSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerXmlSlideout")
    static ZTComponentConstructor create;
    ZTXmlViewer *view() const { return m_view; }

private:
    ZTFileContentViewerXmlSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                   std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    ZTXmlViewer *m_view;
};

// A read-only tree of the model's JSON in the monospace face, its keys sized to their text: the
// JSON viewer's and the unknown slideout's.
QTreeView *monospaceJsonTree(ZTJsonTreeModel *model);

// JSON as a tree in the monospace font; a top-level array shows as the one key "objects".
class ZTFileContentViewerJsonSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerJsonSlideout")
    static ZTComponentConstructor create;
    const JsonObjectV2 &content() const { return m_content; }
    QTreeView *view() const { return m_view; }
    ZTJsonTreeModel *model() const { return m_model; }

private:
    ZTFileContentViewerJsonSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                    std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    JsonObjectV2 m_content;
    ZTJsonTreeModel *m_model; // before the view, which is made over it
    QTreeView *m_view;
};

// Markdown rendered, and HTML rendered through its Markdown: no resource is loaded, a link
// opens only when it is a web address (else "Could not launch <address>").
class ZTFileContentViewerRichTextSlideout : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    QString content() const { return m_content; }
    ZTMarkdownView *view() const { return m_view; }
    // What a tap on a link does; the slideout stays open.
    void onHyperlink(const QString &target);

protected:
    ZTFileContentViewerRichTextSlideout(const ZTComponentContext &context,
                                        ZTContentViewerMember member, bool fromHtml,
                                        std::optional<QString> key,
                                        std::optional<JsonMap> parameters, QWidget *parent);

private:
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    QCoro::Task<> launch(QString target);
    bool m_fromHtml;
    QString m_content;
    ZTMarkdownView *m_view;
};

class ZTFileContentViewerMarkdownSlideout final : public ZTFileContentViewerRichTextSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerMarkdownSlideout")
    static ZTComponentConstructor create;

private:
    using ZTFileContentViewerRichTextSlideout::ZTFileContentViewerRichTextSlideout;
};

class ZTFileContentViewerHtmlSlideout final : public ZTFileContentViewerRichTextSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerHtmlSlideout")
    static ZTComponentConstructor create;

private:
    using ZTFileContentViewerRichTextSlideout::ZTFileContentViewerRichTextSlideout;
};

// Raster images and SVG drawings in a zoomable view, GIF animations played once; the kind
// comes from the name of the file the user chose. Every picture loads through the capped GET;
// decoding runs on a worker thread.
class ZTFileContentViewerImageSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerImageSlideout")
    static ZTComponentConstructor create;
    ~ZTFileContentViewerImageSlideout() override;

    // "svg", "gif" or "" (raster), from the payload file's name.
    QString imageKind() const;
    const QString &url() const { return m_url; }
    ZTZoomableImageView *view() const { return m_view; }
    QMovie *movie() const { return m_movie.get(); }
    // The frames of the animation shown so far.
    int framesShown() const { return m_framesShown; }

private:
    ZTFileContentViewerImageSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                     std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    void playOnce(QByteArray bytes);
    void releaseMovie();

    QString m_url;
    ZTZoomableImageView *m_view;
    std::unique_ptr<QBuffer> m_movieBytes;
    std::unique_ptr<QMovie> m_movie;
    int m_framesShown = 0;
};

// A PDF as the server renders it: one zoomable preview picture per page in a paged view (0.8 of
// the fitting scale), the pager in the footer for more than one page. A file the server holds
// no previews of is generated once in the viewer's life and counted again. The pager moves the
// pages; a swipe leaves the pager where it is. A layout template with a linked thumbnail file
// shows its own pages when its stored file exists.
class ZTFileContentViewerPdfSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerPdfSlideout")
    static ZTComponentConstructor create;
    ~ZTFileContentViewerPdfSlideout() override;

    ZTPagedImageView *pages() const { return m_pages; }
    ZTDataPager *pager() const { return m_pager; }
    ZTPagingModel &pagingModel() const { return *m_pagingModel; }
    // Until a page count was turned into pages, the spinner and "Please wait..." show.
    bool isLoading() const { return m_loading; }
    int pageCount() const { return m_pageCount; }
    bool previewsRequested() const { return m_previewsRequested; }
    // Each page's link, "" where the server gave none.
    const QStringList &previewLinks() const { return m_previewLinks; }

private:
    ZTFileContentViewerPdfSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                   std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    // Loads one page's picture into its view once the page shows.
    void loadPage(ZTZoomableImageView *view, QString link, Ticket ticket);
    void ON_DataPaging();

    ZTPagingModel *m_pagingModel;
    QStackedLayout *m_body = nullptr;
    QWidget *m_waiting = nullptr;
    ZTPagedImageView *m_pages = nullptr;
    ZTDataPager *m_pager = nullptr;
    QStringList m_previewLinks;
    bool m_previewsRequested = false;
    bool m_loading = true;
    int m_pageCount = 0;
};

// No player: a notice naming the platform and a button that hands the link to the system.
class ZTFileContentViewerVideoSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerVideoSlideout")
    static ZTComponentConstructor create;
    const QString &url() const { return m_url; }
    ZTIconButton *openButton() const { return m_open; }
    QString message() const;
    bool isWaiting() const;
    void onOpenExternal();

private:
    ZTFileContentViewerVideoSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                     std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    QCoro::Task<> openExternal(QString url);

    QString m_url;
    QWidget *m_waiting;
    QWidget *m_ready;
    QLabel *m_message;
    ZTIconButton *m_open;
};

// A sample of a stored font: its family name at 42 in the font's style and weight, drawn from
// the run-time font registry; a family the registry does not hold shows in the default font
// with "Font not loaded".
class ZTFileContentViewerFontSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerFontSlideout")
    static constexpr int kSampleSize = 42;

    static ZTComponentConstructor create;
    const std::optional<CorvaneFontInfoResult> &fontInfo() const { return m_info; }
    QLabel *sample() const { return m_sample; }
    QLabel *information() const { return m_information; }

    // The font of the facts: italic only for "italic", weight 700 only for "bold" (exactly);
    // none when the registry does not hold the family.
    static std::optional<QFont> sampleFont(const CorvaneFontInfoResult &info,
                                           const ZTFontRegistry *registry);
    // "<family> - 42 - <style> - <w400|w700>" of a font.
    static QString informationText(const QFont &font);

private:
    ZTFileContentViewerFontSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                    std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    void showInfo();

    std::optional<CorvaneFontInfoResult> m_info;
    QLabel *m_sample;
    QLabel *m_information;
};

// The spreadsheet preview grid of the file, 4096 rows; made anew when the slideout changes width
// or the file changes.
class ZTFileContentViewerSpreadsheetSlideout final : public ZTFileContentViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerSpreadsheetSlideout")
    static constexpr qint64 kSampleRows = 4096;

    static ZTComponentConstructor create;
    ZTSpreadsheetDataGrid *grid() const { return m_grid; }
    // How many grids were made.
    int gridsMade() const { return m_gridsMade; }

private:
    ZTFileContentViewerSpreadsheetSlideout(const ZTComponentContext &context,
                                           std::optional<QString> key,
                                           std::optional<JsonMap> parameters, QWidget *parent);
    QCoro::Task<> update(CorvaneFile file, Ticket ticket) override;
    void onScaffoldChanged() override;
    void rebuild();

    QWidget *m_host;
    ZTSpreadsheetDataGrid *m_grid = nullptr;
    std::pair<bool, qint64> m_identity{false, -1};
    qint64 m_fileId = 0;
    int m_gridsMade = 0;
};

} // namespace zt
