#pragma once

#include <QWidget>

namespace zt {

class ZTIcon;

// The icon button that flips dark mode: the dark-mode icon while light, the light-mode icon
// while dark, 24 points in a box 24 high with 12 of space on its right. Follows the
// ZTDarkModeModel provided above it; takes no focus and so shows no focus colour.
class ZTDarkModeToggleButton final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTDarkModeToggleButton(QWidget *parent);

    ZTIcon *icon() const { return m_icon; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ZTIcon *m_icon;
};

} // namespace zt
