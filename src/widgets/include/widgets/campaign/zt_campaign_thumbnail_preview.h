#pragma once

#include "core/campaign/zt_campaign_preview_placement.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace zt {

struct ZTComponentContext;
class ZTFilePreview;

struct ZTCampaignThumbnailPreviewOptions
{
    double side = 400;                          // the picture's box
    std::chrono::milliseconds closeAfter{5000}; // from the opening, never restarted
    qreal strokeWidth = 3;
};

// An item's large picture beside its hovered thumbnail: a child of the window above its content,
// framed with an arrow back at the thumbnail and kept within the list's height. It takes no
// pointer input, so the thumbnail below keeps the hover. Opening it closes every other one
// (through the bus); it closes itself as the closing table says and is gone once closed.
class ZTCampaignThumbnailPreview final : public QWidget
{
    Q_OBJECT
public:
    // thumbnail and list are global rectangles. Placed and shown in a later turn of the event
    // loop, once the window's layout has settled.
    ZTCampaignThumbnailPreview(const ZTComponentContext &context, qint64 recordId, QRect thumbnail,
                               QRect list, QWidget *window,
                               ZTCampaignThumbnailPreviewOptions options = {});
    ~ZTCampaignThumbnailPreview() override;

    qint64 recordId() const { return m_recordId; }
    // The frame's inside, in the window's coordinates (valid once placed).
    QRect boxGeometry() const;
    const ZTCampaignPreviewPlacement &placement() const { return m_placement; }
    bool isClosed() const { return m_closed; }

    // Something happened to the preview: it closes when the closing table says so.
    void handle(ZTCampaignPreviewEvent event);

Q_SIGNALS:
    // Once, when it closes; it is deleted later.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    void close();

    qint64 m_recordId;
    QRect m_thumbnail;
    QRect m_list;
    ZTCampaignThumbnailPreviewOptions m_options;
    ZTCampaignPreviewPlacement m_placement;
    ZTFilePreview *m_picture = nullptr;
    QTimer m_timer;
    ZTEventBusSubscription m_hides;
    ZTEventBusSubscription m_deactivations;
    bool m_closed = false;
};

// A list's one open preview: opened as the pointer goes onto a thumbnail, closed as it leaves
// it, as its item leaves the page, and with its owner.
class ZTCampaignThumbnailPreviews final : public QObject
{
    Q_OBJECT
public:
    // The context outlives this.
    explicit ZTCampaignThumbnailPreviews(const ZTComponentContext &context,
                                         QObject *parent = nullptr,
                                         ZTCampaignThumbnailPreviewOptions options = {});
    ~ZTCampaignThumbnailPreviews() override;

    // The list gives the height previews keep within; a record list's pages are followed.
    void setList(QWidget *list);

    // A record list's thumbnail hover: onto a picture (its global rectangle) or off it.
    void hover(qint64 id, std::optional<QRect> thumbnail);
    void pageListed(const QList<qint64> &page);
    ZTCampaignThumbnailPreview *current() const { return m_current; }

private:
    const ZTComponentContext &m_context;
    QPointer<QWidget> m_list;
    ZTCampaignThumbnailPreviewOptions m_options;
    QPointer<ZTCampaignThumbnailPreview> m_current;
};

} // namespace zt
