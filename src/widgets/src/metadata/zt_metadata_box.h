#pragma once

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_shown_updates.h"
#include "widgets/form/zt_form_field_decoration.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace zt {

// The box of a layout: its children in a column, with the layout's top or bottom border.
class ZTMetadataBox final : public QWidget
{
public:
    ZTMetadataBox(bool top, bool bottom)
        : m_top(top)
        , m_bottom(bottom)
    {
        auto *column = layoutOf<QVBoxLayout>(this, ZTFirstLayout::atShow);
        column->setContentsMargins(0, m_top ? 1 : 0, 0, m_bottom ? 1 : 0);
        column->setSpacing(0);
    }
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    // Shown with all its rows, the box settles their layouts once, innermost first. Left to
    // the posted layout requests, every layout that settled would unsettle the one around it
    // again, and each such request searches the whole queue of posted events: a form of
    // hundreds of rows then spends most of its first show on the same layouts over and over.
    // Its rows' own queued updates become one of the box (zt_shown_updates.h).
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        takeShownChildrenUpdates(this, [this] { settleLayouts(this); });
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_top && !m_bottom)
            return;
        QPainter painter(this);
        painter.setPen(ZTFormFieldDividerLinesPainter::lineColor());
        if (m_top)
            painter.drawLine(0, 0, width(), 0);
        if (m_bottom)
            painter.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    static void settleLayouts(QWidget *widget)
    {
        for (QObject *child : widget->children()) {
            auto *shown = qobject_cast<QWidget *>(child);
            if (shown && shown->isVisible() && !shown->isWindow())
                settleLayouts(shown);
        }
        if (QLayout *layout = widget->layout())
            layout->activate();
    }

    bool m_top;
    bool m_bottom;
};

} // namespace zt
