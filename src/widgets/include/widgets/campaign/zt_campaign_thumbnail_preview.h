#pragma once

#include "core/campaign/zt_campaign_preview_placement.h"
#include "core/cells/zt_record_cell_state.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

struct ZTComponentContext;
class ZTRecordCellStates;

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
// One widget paints the box, the picture and the frame: it is the picture's view of the cell
// states, as a preview cell would be.
class ZTCampaignThumbnailPreview final : public QWidget
{
    Q_OBJECT
public:
    // thumbnail and list are global rectangles. Placed and shown in a later turn of the event
    // loop, once the window's layout has settled. The picture is the entry of the cell states
    // given (so a picture they hold already is painted at once), else of states of its own.
    ZTCampaignThumbnailPreview(const ZTComponentContext &context, qint64 recordId, QRect thumbnail,
                               QRect list, QWidget *window,
                               ZTCampaignThumbnailPreviewOptions options = {},
                               ZTRecordCellStates *cells = nullptr);
    ~ZTCampaignThumbnailPreview() override;

    qint64 recordId() const { return m_recordId; }
    // The frame's inside, in the window's coordinates (valid once placed).
    QRect boxGeometry() const;
    const ZTCampaignPreviewPlacement &placement() const { return m_placement; }
    bool isClosed() const { return m_closed; }
    // The picture as painted now, or a null image (the image icon stands in).
    QImage picture() const;

    // Something happened to the preview: it closes when the closing table says so.
    void handle(ZTCampaignPreviewEvent event);

Q_SIGNALS:
    // Once, when it closes; it is deleted later.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place();
    void close();

    qint64 m_recordId;
    QRect m_thumbnail;
    QRect m_list;
    ZTCampaignThumbnailPreviewOptions m_options;
    ZTCampaignPreviewPlacement m_placement;
    ZTCellPlacement m_cell;
    QPointer<ZTRecordCellStates> m_states;
    std::unique_ptr<ZTRecordCellStates> m_own;
    QTimer m_timer;
    ZTEventBusSubscription m_hides;
    ZTEventBusSubscription m_deactivations;
    bool m_closed = false;
};

// A list's one open preview: opened as the pointer goes onto a thumbnail, closed as it leaves
// it, as its item leaves the page, and with its owner. Its previews share one set of cell
// states for the owner's life, so an item shown before paints its picture at once.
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
    // The previews' cell states; null without a service to ask.
    ZTRecordCellStates *cells() const { return m_cells; }

private:
    const ZTComponentContext &m_context;
    ZTRecordCellStates *m_cells = nullptr;
    QPointer<QWidget> m_list;
    ZTCampaignThumbnailPreviewOptions m_options;
    QPointer<ZTCampaignThumbnailPreview> m_current;
};

} // namespace zt
