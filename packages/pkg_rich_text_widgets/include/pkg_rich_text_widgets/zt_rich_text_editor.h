#pragma once

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"

#include <QPointer>
#include <QWidget>

namespace zt {

class ZTRichTextField;
class ZTRichTextStatic;

// The on-screen face of one rich text controller, bound to it for life: in editing the text
// field (between the insets of the controller's last metrics), otherwise the static view, as
// wide as the editor and as high as the last baseline (1000 before any metrics). The host
// switches the controller's mode; the editor follows. It hands the controller its width at
// every resize (in host units: pixels over the display scale), and is the receiver of the
// controller's redraw requests: the field reads the controller again and takes the focus, the
// static view takes its new height. A request after the editor has gone does nothing.
// Outside the editor: a nested struct with member initialisers cannot be a default argument
// of its enclosing class's members.
struct ZTRichTextEditorOptions
{
    // The field takes input only when set and the controller is enabled (the text element:
    // true exactly when it has no fixed text).
    bool editable = true;
    // Pixels per host unit (a zoomed canvas).
    double displayScale = 1;
};

class ZTRichTextEditor final : public QWidget
{
    Q_OBJECT
public:
    // The static view's height while the controller has no metrics.
    static constexpr double kUnmeasuredHeight = 1000;
    using Options = ZTRichTextEditorOptions;

    explicit ZTRichTextEditor(ZTRichTextController *controller, Options options = {},
                              QWidget *parent = nullptr);
    ~ZTRichTextEditor() override;

    ZTRichTextController *controller() const { return m_controller; }
    void setDisplayScale(double scale);
    double displayScale() const { return m_options.displayScale; }
    void setEditable(bool editable);

    // The face now: the field in editing, else the static view.
    ZTRichTextField *field() const { return m_field; }
    ZTRichTextStatic *staticView() const { return m_static; }
    // How many redraw requests reached the editor (tests and diagnostics).
    int redrawCount() const { return m_redraws; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ON_RedrawRequested();
    void onControllerChanged();
    void showFace();
    void placeFace();
    double staticHeight() const;

    QPointer<ZTRichTextController> m_controller;
    Options m_options;
    ZTRichTextField *m_field = nullptr;
    ZTRichTextStatic *m_static = nullptr;
    int m_redraws = 0;
};

} // namespace zt
