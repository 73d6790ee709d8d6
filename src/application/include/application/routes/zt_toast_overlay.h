#pragma once

#include <QWidget>

namespace zt {

// The place of the application's toasts: the child fills it, and a layer of the same size lies
// above it for the toasts, passing every pointer event through to the child.
class ZTToastOverlay final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTToastOverlay(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // Where toasts go; empty until something shows one.
    QWidget *layer() const { return m_layer; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    QWidget *m_layer;
};

} // namespace zt
