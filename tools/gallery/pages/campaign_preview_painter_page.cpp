// The frame of an item's preview: the arrow in the middle, moved down, held 30 above the bottom
// when it would pass it, and pushed above the box.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview_painter.h"

#include <QPainter>

namespace zt::gallery {
namespace campaign_preview_painter_page {

using namespace Qt::StringLiterals;

// A preview box of 160 by 200 with room for the arrow on its left.
class FramedPreview final : public QWidget
{
public:
    explicit FramedPreview(qreal arrowOffset)
        : m_offset(arrowOffset)
    {
        setFixedSize(200, 260);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.translate(30, 30);
        painter.fillRect(QRectF(0, 0, 160, 200), QColor(0xFFEEEEEE));
        ZTCampaignThumbnailPreviewPainter(ThemeQt::current().colorScheme.primary, 3, m_offset)
            .paint(painter, {160, 200});
    }

private:
    qreal m_offset;
};

QWidget *build(QWidget *parent)
{
    auto *page = new GalleryLayout(parent);
    page->addSection(u"Arrow offsets on a box 200 high"_s, 4);
    page->addSample(u"0: the middle"_s, new FramedPreview(0));
    page->addSample(u"60: moved down"_s, new FramedPreview(60));
    page->addSample(u"95: held 30 above the bottom"_s, new FramedPreview(95));
    page->addSample(u"-90: above, not moved"_s, new FramedPreview(-90));
    page->finish();
    return page;
}

const PageRegistration registration{{.name = u"campaign-preview-painter"_s,
                                     .title = u"The frame of a campaign item's preview"_s,
                                     .build = &build,
                                     .size = {1000, 380}}};

} // namespace campaign_preview_painter_page
} // namespace zt::gallery
