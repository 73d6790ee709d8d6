#pragma once

#include "pkg_core/logging.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QSvgRenderer;
class QVariantAnimation;

namespace zt {

class ZTCircularProgressIndicator;

struct ZTZoomableImageSettings
{
    // The scale the picture first shows at, as a part of the scale at which it fits the view.
    double initialScale = 1.0;
    // The first scale never goes above this (1: a small picture keeps its own size).
    double maxInitialScale = 1e9;
    double minZoom = 0.1; // of the fitting scale
    double maxZoom = 8.0; // of the picture's own size
};

// One picture that the user zooms (wheel, keys + and -) and pans (drag) within the view: a
// raster image, an SVG drawing (drawn at every scale from its vectors) or nothing yet. While
// it loads it shows the green spinner; a failed load shows its text. Until the user zooms the
// picture keeps its first scale across resizes, centred.
class ZTZoomableImageView final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTZoomableImageView")
    using Settings = ZTZoomableImageSettings;
    enum class State { empty, loading, shown, failed };

    explicit ZTZoomableImageView(Settings settings = {}, QWidget *parent = nullptr);
    ~ZTZoomableImageView() override;

    void showLoading();
    // A new size starts at the first scale again; another frame of the same size keeps it.
    void setImage(QImage image);
    // A drawing that does not read is a failed load; another drawing of the same size keeps
    // the scale and offset.
    void setSvg(const QByteArray &svg);
    // The same, read on a worker so that a large drawing does not hold up the window; it shows
    // once read. A later picture wins over a drawing still being read, and nothing reaches a
    // view that has gone.
    void setSvgInBackground(const QByteArray &svg);
    // A drawing is being read on a worker.
    bool isReading() const { return m_reading; }
    void setFailed(QString text);
    // The cap of the first scale, for the next picture.
    void setMaxInitialScale(double scale) { m_settings.maxInitialScale = scale; }

    State state() const { return m_state; }
    const QImage &image() const { return m_image; }
    bool isSvg() const { return static_cast<bool>(m_svg); }
    QString failureText() const { return m_failure; }
    // The picture's size in its own pixels (an SVG's default size).
    QSize pictureSize() const;
    double fitScale() const;
    double scale() const { return m_scale; }
    // Zooms about a point of the view.
    void zoomBy(double factor, QPointF at);
    // Whether the picture is larger than the view in either direction, so that a drag pans it.
    bool canPan() const;

Q_SIGNALS:
    // A picture or drawing was taken, or failed to read.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showSvg(std::shared_ptr<QSvgRenderer> renderer);
    void setState(State state);
    void resetScale();
    void clampOffset();

    Settings m_settings;
    State m_state = State::empty;
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
    // Counts the pictures asked for: a drawing read on a worker shows only if it is the last.
    quint64 m_generation = 0;
    bool m_reading = false;
    QString m_failure;
    double m_scale = 1.0;
    QPointF m_offset; // the picture's centre from the view's centre
    bool m_zoomed = false;
    std::optional<QPointF> m_dragFrom;
    ZTCircularProgressIndicator *m_spinner;
};

// One page of a paged view: what the page is called and how its picture comes. load is called
// once, when the page first shows, with the page's view, which it fills when the picture is
// there (guard it: the view may be gone by then).
struct ZTImagePage
{
    QString tag;
    std::function<void(ZTZoomableImageView *view)> load;
};

struct ZTPagedImageSettings
{
    ZTZoomableImageSettings page{};
    int animationMs = 500;
};

// Pictures side by side, one page in view at a time: a horizontal drag or the Left and Right
// keys move to the neighbour page (pageChanged), animateToPage moves there eased over 500 ms. A
// page's picture is loaded when the page first comes into view.
class ZTPagedImageView final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPagedImageView")
    using Settings = ZTPagedImageSettings;

    explicit ZTPagedImageView(Settings settings = {}, QWidget *parent = nullptr);
    ~ZTPagedImageView() override;

    // Other pages, shown from firstPage on; nothing is loaded until shown.
    void setPages(QList<ZTImagePage> pages, int firstPage = 0);
    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; }
    ZTZoomableImageView *pageView(int index) const;
    // Whether the page's picture has been asked for.
    bool isLoaded(int index) const;
    void setCurrentPage(int index);
    // Moves there with an ease curve over the animation time; the end makes it current.
    void animateToPage(int index);
    bool isAnimating() const;

Q_SIGNALS:
    // The user moved to another page (a drag or a key), not a call of the owner.
    void pageChanged(int index);
    // An animation came to its end.
    void animationFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    void loadVisible();
    void moveTo(int index, bool animated, bool byUser);

    Settings m_settings;
    QList<ZTImagePage> m_pages;
    QList<ZTZoomableImageView *> m_views;
    QList<bool> m_loaded;
    int m_current = 0;
    double m_position = 0; // in pages: 1.5 is half way between the second and the third
    QVariantAnimation *m_animation;
    std::optional<double> m_dragFrom; // x of the press
    double m_dragStartPosition = 0;
};

} // namespace zt
