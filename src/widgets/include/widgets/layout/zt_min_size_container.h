#pragma once

#include <QScrollArea>
#include <QSize>

namespace zt {

// Keeps its child at least minWidth by minHeight: where the space offered is not larger than
// the minimum in a direction, the child gets exactly the minimum there and a scrollbar that is
// always shown scrolls it; otherwise the child fills that direction and nothing scrolls.
class ZTMinSizeContainer final : public QScrollArea
{
    Q_OBJECT
public:
    ZTMinSizeContainer(QWidget *child, double minWidth, double minHeight,
                       QWidget *parent = nullptr);

    QWidget *child() const { return widget(); }
    double minWidth() const { return m_minWidth; }
    double minHeight() const { return m_minHeight; }
    bool isTooNarrow() const { return m_tooNarrow; }
    bool isTooLow() const { return m_tooLow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChild();

    double m_minWidth;
    double m_minHeight;
    bool m_tooNarrow = false;
    bool m_tooLow = false;
};

} // namespace zt
