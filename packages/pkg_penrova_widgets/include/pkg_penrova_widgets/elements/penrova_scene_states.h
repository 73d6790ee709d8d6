#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif

namespace zt::penrova {

class CanvasModel;
class ElementModel;
class PenrovaTextState;

// A picture drawn at its shown size: made once the zoom has rested, the last one scaled
// meanwhile.
struct PenrovaShownPicture
{
    QPixmap pixmap;
    QSize deviceSize;
    QRectF source;
    QString key;
};

// The view states of the shown document's elements, made when a document is shown: each
// picture's load through the canvas model's caches (one provider request per
// "<imageId>:<pageIndex>"), each text element's state. Work runs from completions and
// microtasks, never from paint; answers that come after another document was shown only fill
// the cache.
class PenrovaSceneStates final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaImage")
    static constexpr int kZoomRestMs = 150;

    explicit PenrovaSceneStates(CanvasModel &canvas, QObject *parent = nullptr);
    ~PenrovaSceneStates() override;

    // "<imageId>:<pageIndex>".
    static QString imageKey(const ElementModel &image);

    // The states of the document shown now (the canvas model's generation), built in slices of
    // this many texts; the canvas model's textRenders holds the build under kBuildKey until its
    // last slice and its texts' first layouts are done.
    void rebuild();
    static constexpr QStringView kBuildKey = u"(scene states)";
    void setTextsPerSlice(int texts) { m_textsPerSlice = std::max(1, texts); }
    // An element notified: a picture to load or measure again.
    void elementChanged(ElementModel &element);

    enum class PictureState { loading, failed, shown };
    PictureState pictureState(const ElementModel &image) const;
    // The decoded picture, when it arrived.
    const QImage *picture(const ElementModel &image) const;
    // The picture at the shown size for one paint (device pixels); none while it is still to
    // be made: the caller draws the last one scaled or the picture itself.
    const PenrovaShownPicture *shownPicture(const ElementModel &image) const;
    // Asks for the picture at a device size once the zoom rests.
    void wantShownSize(const ElementModel &image, const QRectF &source, QSize deviceSize) const;

    PenrovaTextState *textState(const QString &elementId) const;
    const QHash<QString, PenrovaTextState *> &textStates() const { return m_texts; }

Q_SIGNALS:
    // An element's drawing changed without its model (a picture arrived).
    void repaintElement(const QString &elementId);

private:
    void ensurePicture(ElementModel &image);
    void measure(ElementModel &image, const QImage &picture);
    QCoro::Task<> load(QString key, QString imageId, int pageIndex, int pageCount);
    void makeShown();
    void buildSlice(QList<QPointer<ElementModel>> elements, qsizetype from,
                    std::weak_ptr<bool> build, ZTCompletion built);

    CanvasModel &m_canvas;
    quint64 m_generation = 0;
    QSet<QString> m_failed;
    QSet<QString> m_measuring;
    QHash<QString, PenrovaTextState *> m_texts;
    QObject *m_textOwner = nullptr;
    // Per element id.
    mutable QHash<QString, PenrovaShownPicture> m_shown;
    struct Wanted
    {
        QString key;
        QRectF source;
        QSize deviceSize;
    };
    mutable QHash<QString, Wanted> m_wanted;
    mutable QTimer m_rest;
    // The texts' actions, each handed to the text of its id alone.
    ZTSubscription m_reformats;
    ZTSubscription m_staticTexts;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The build running now; a new one replaces it, which stops the old one's slices.
    std::shared_ptr<bool> m_build;
    int m_textsPerSlice = 150;
};

} // namespace zt::penrova
