#pragma once

#include <QWidget>

namespace zt {

class ZTDarkModeModel;
class ZTIcon;

// The icon button that flips dark mode: the dark-mode icon while light, the light-mode icon
// while dark, 24 points in a box 24 high with 12 of space on its right. Follows the model it is
// given (which outlives it); takes no focus and so shows no focus colour.
class ZTDarkModeToggleButton final : public QWidget
{
    Q_OBJECT
public:
    ZTDarkModeToggleButton(ZTDarkModeModel &model, QWidget *parent);

    ZTIcon *icon() const { return m_icon; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ZTDarkModeModel &m_model;
    ZTIcon *m_icon;
};

} // namespace zt
