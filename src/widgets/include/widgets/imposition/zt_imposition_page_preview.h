#pragma once

#include <QWidget>

namespace zt {

class ZTImpositionPreviewRequest;
class ZTZoomableImageView;

// The server's drawing of the template being edited, zoomed and panned by the user on a light
// grey ground: the placeholder until the first answer, after a failure and for an empty answer.
// A new drawing of the same sheet keeps the user's zoom. The request is the editor's and
// outlives the preview.
class ZTImpositionPagePreview final : public QWidget
{
public:
    explicit ZTImpositionPagePreview(ZTImpositionPreviewRequest &request,
                                     QWidget *parent = nullptr);

    ZTZoomableImageView *view() const { return m_view; }
    // The drawings shown so far (placeholders included).
    int shownCount() const { return m_shown; }

private:
    void showDrawing();

    ZTImpositionPreviewRequest &m_request;
    ZTZoomableImageView *m_view;
    int m_shown = 0;
};

} // namespace zt
