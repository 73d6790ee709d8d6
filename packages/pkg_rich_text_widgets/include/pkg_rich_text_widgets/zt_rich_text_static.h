#pragma once

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"

#include <QPointer>
#include <QWidget>

namespace zt {

// The face of a rich text outside editing: ZTRichTextPainter paints the controller's styled,
// interpolated text into a box of the given size (in host units, drawn at the display scale),
// repainted after every change of the controller. A box of zero width or height is an empty
// 10 by 10. It takes no pointer input: presses reach what lies behind it. The painted text may
// reach below the box by its last line's descent (the box ends at the last baseline): the
// widget is that much taller, so that nothing is cut.
class ZTRichTextStatic final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEmptySide = 10;

    explicit ZTRichTextStatic(ZTRichTextController *controller, QWidget *parent = nullptr);

    ZTRichTextController *controller() const { return m_controller; }
    // Follows another controller from now on.
    void setController(ZTRichTextController *controller);
    void setBox(double width, double height);
    double boxWidth() const { return m_width; }
    double boxHeight() const { return m_height; }
    void setDisplayScale(double scale);
    double displayScale() const { return m_scale; }
    // How many times the view painted its text (tests and diagnostics).
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSize();

    QPointer<ZTRichTextController> m_controller;
    QMetaObject::Connection m_changed;
    double m_width = 0;
    double m_height = 0;
    double m_scale = 1;
    int m_paints = 0;
};

} // namespace zt
