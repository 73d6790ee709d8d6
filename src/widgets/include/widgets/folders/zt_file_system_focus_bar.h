#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace zt {

// The bar across the top of a pane: in the theme's tab indicator colour while its pane has the
// focus, else light grey; a press gives its pane the focus.
class ZTFileSystemFocusBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kHeight = 20.0 / 3.0;
    static constexpr QRgb kIdleColor = 0xFFEAEAEA;

    explicit ZTFileSystemFocusBar(std::function<void()> onPress, QWidget *parent = nullptr);
    void setFocused(bool focused);
    bool isFocused() const { return m_focused; }
    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onPress;
    bool m_focused = false;
};

} // namespace zt
