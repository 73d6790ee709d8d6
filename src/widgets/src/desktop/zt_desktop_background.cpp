/*
 * Paints the plain desktop background as rows of coloured blocks stacked in a column.
 * ZTDesktopBackground makes one container for each entry of rows(); the container sets the height
 * rule, and the row widget inside it paints the colours side by side. Rows that expand share the
 * free height, the others keep a fixed one.
 */
#include "widgets/desktop/zt_desktop_background.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zt {

ZTDesktopBackgroundRow::ZTDesktopBackgroundRow(ZTDesktopBackgroundInfo info, QWidget *parent)
    : QWidget(parent)
    , m_info(std::move(info))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ZTDesktopBackgroundRow::paintEvent(QPaintEvent *)
{
    const qsizetype count = m_info.colors.size();
    if (count == 0)
        return;
    QPainter painter(this);
    // Whole pixels without gaps: each block ends where the next begins.
    for (qsizetype i = 0; i < count; ++i) {
        // Both edges come from the same formula, so rounding leaves neither gap nor overlap. Four
        // colours on 10 pixels have their edges at 0, 2, 5, 7 and 10, which gives widths of 2, 3,
        // 2 and 3.
        const int left = int(i * width() / count);
        const int right = int((i + 1) * width() / count);
        painter.fillRect(QRect(left, 0, right - left, height()), m_info.colors[i]);
    }
}

ZTDesktopBackgroundContainer::ZTDesktopBackgroundContainer(ZTDesktopBackgroundInfo info,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_row(new ZTDesktopBackgroundRow(info))
{
    auto *layout = tightColumn(this);
    layout->addWidget(m_row);
    // The height counts only for a row that doesn't expand, and is rounded to whole pixels there.
    // The row widget received a copy of the info, so it can still be read here.
    if (info.expand) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(qRound(info.height));
    }
}

QWidget *ZTDesktopBackground::create(const ZTComponentContext &, const std::optional<QString> &,
                                     const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDesktopBackground(parent);
}

QList<ZTDesktopBackgroundInfo> ZTDesktopBackground::rows()
{
    const auto c = [](QRgb argb) { return QColor::fromRgba(argb); };
    return {
        {.expand = true,
         .height = 0,
         .colors = {c(0xFFFBD9D6), c(0xFFCCF1FF), c(0xFFFBD9D6), c(0xFFCCF1FF)}},
        {.expand = true,
         .height = 0,
         .colors = {c(0xFFFBD9D6), c(0xFFBEDCF9), c(0xFFBEDCF9), c(0xFFCCF1FF)}},
        {.expand = true,
         .height = 0,
         .colors = {c(0xFFFBD9D6), c(0xFFCCF1FF), c(0xFFFBD9D6), c(0xFFCCF1FF)}},
        {.expand = false,
         .height = 42,
         .colors = {c(0xFFED2E1C), c(0xFF00ADF0), c(0xFF005CB2), c(0xFF00ADF0)}},
    };
}

ZTDesktopBackground::ZTDesktopBackground(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = tightColumn(this);
    // Stretch 1 divides the remaining height equally among the expanding rows. With 342 pixels and
    // no spacing, the strip takes 42 and the three others get 100 each.
    for (const ZTDesktopBackgroundInfo &row : rows())
        column->addWidget(new ZTDesktopBackgroundContainer(row), row.expand ? 1 : 0);
}

} // namespace zt
