#pragma once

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
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, m_top ? 1 : 0, 0, m_bottom ? 1 : 0);
        column->setSpacing(0);
    }
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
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
    bool m_top;
    bool m_bottom;
};

} // namespace zt
