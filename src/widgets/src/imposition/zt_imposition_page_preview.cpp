/*
 * Shows the drawing of a preview request in a zoomable view on a light grey ground, once at
 * construction and again at each svgChanged.
 */
#include "widgets/imposition/zt_imposition_page_preview.h"

#include "core/imposition/zt_imposition_preview_request.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QPalette>
#include <QVBoxLayout>

namespace zt {

// The request is held by reference, so it must outlive this widget.
ZTImpositionPagePreview::ZTImpositionPagePreview(ZTImpositionPreviewRequest &request,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_request(request)
    , m_view(new ZTZoomableImageView({.initialScale = 0.9}))
{
    // A plain QWidget does not paint its palette's window colour by itself; without this the grey
    // would not show.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(ground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(&m_request, &ZTImpositionPreviewRequest::svgChanged, this,
            &ZTImpositionPagePreview::showDrawing);
    showDrawing();
}

void ZTImpositionPagePreview::showDrawing()
{
    // Counts drawings handed to the view, the first one from the constructor included, not
    // drawings that have finished loading.
    ++m_shown;
    // A large sheet takes long to read: on a worker, the newest drawing winning.
    m_view->setSvgInBackground(m_request.svg().toUtf8());
}

} // namespace zt
