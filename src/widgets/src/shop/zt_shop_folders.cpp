/*
 * Lays out blocks of shop folders as panels in a masonry grid inside a scroll area. For each item
 * the view chosen by ZTShopTree decides whether it becomes a clickable label, a plain one or
 * nothing. Clickable labels keep their folder id both for the navigate callback and as a property,
 * and entryOf searches the panels by that property.
 */
#include "widgets/shop/zt_shop_folders.h"

#include "widgets/layout/zt_masonry_layout.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr QRgb kShopBlock = 0xFFEAEAEA;
constexpr int kShopBlockPadding = 10;
constexpr int kShopBlockGap = 8;

// The blocks are light grey in every theme, so their entries are drawn dark on them.

// A label that navigates on a click.
class ZTShopFolderEntry final : public QLabel
{
public:
    ZTShopFolderEntry(const QString &text, qint64 folderId, ZTShopNavigate navigate)
        : QLabel(text)
        , m_folderId(folderId)
        , m_navigate(std::move(navigate))
    {
        setCursor(Qt::PointingHandCursor);
        setProperty("shopFolderId", folderId);
    }

protected:
    // Taken, so that the release comes here too.
    void mousePressEvent(QMouseEvent *event) override
    {
        // Other buttons are ignored here, so their presses go on to the parent widget.
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Only a release inside the label navigates, so a user can press, drag off and let go to
        // cancel. The callback comes last, and nothing after it touches the label.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_navigate)
            m_navigate(m_folderId);
    }

private:
    qint64 m_folderId;
    ZTShopNavigate m_navigate;
};

// Plain text keeps a folder name with markup characters, such as "<b>", from being read as rich
// text. Wrapping lets long names fit the column.
QLabel *styled(QLabel *label, const QString &style)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

} // namespace

namespace ZTShopFolderWidgetFactory {

// The label is returned without a parent, so the caller has to place it. The result is null for an
// item that is not to be shown, which the caller must check.
QWidget *create(const ZTShopFolderItem &item, const ZTShopNavigate &navigate)
{
    const QString text = ZTShopTree::textOf(item);
    switch (ZTShopTree::viewOf(item)) {
    case ZTShopEntryView::clickableHeader:
        return styled(new ZTShopFolderEntry(text, item.folderId, navigate),
                      QStringLiteral("QLabel { font-weight: 700; color: black; }"
                                     "QLabel:hover { color: palette(window-text); }"));
    case ZTShopEntryView::staticHeader:
        return styled(new QLabel(text),
                      QStringLiteral("QLabel { font-weight: 700; color: black; }"));
    case ZTShopEntryView::clickableItem:
        return styled(new ZTShopFolderEntry(text, item.folderId, navigate),
                      QStringLiteral("QLabel { font-weight: 400; color: black; }"
                                     "QLabel:hover { color: palette(highlight); }"));
    case ZTShopEntryView::staticSubHeader:
        return styled(new QLabel(text),
                      QStringLiteral("QLabel { font-weight: 500; color: black; }"));
    case ZTShopEntryView::nothing:
        return nullptr;
    // An item that fits no known view stays visible in red italics and does not vanish silently.
    case ZTShopEntryView::unexpected:
        return styled(new QLabel(text),
                      QStringLiteral("QLabel { color: red; font-style: italic; }"));
    }
    return nullptr;
}

} // namespace ZTShopFolderWidgetFactory

ZTShopFolders::ZTShopFolders(const QList<QList<ZTShopFolderItem>> &blocks, ZTShopNavigate navigate,
                             QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The grid takes the width of the viewport. As the horizontal bar is off, the entries have to
    // wrap to stay readable in a narrow window.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("shop-folders"));
    grid->setStyleSheet(QStringLiteral("#shop-folders { background: white; }"));
    auto *masonry = new ZTMasonryLayout(ZTShopTree::columnsFor(blocks.size()), grid);
    masonry->setContentsMargins(kShopBlockGap, kShopBlockGap, kShopBlockGap, kShopBlockGap);
    masonry->setSpacing(kShopBlockGap);
    for (const QList<ZTShopFolderItem> &block : blocks) {
        auto *panel = new QWidget;
        // The name ties the background rule to the block itself, so the labels inside do not take
        // it over.
        panel->setObjectName(QStringLiteral("shop-block"));
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(QStringLiteral("#shop-block { background: %1; }")
                                 .arg(QColor::fromRgba(kShopBlock).name()));
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(kShopBlockPadding, kShopBlockPadding, kShopBlockPadding,
                                   kShopBlockPadding);
        column->setSpacing(4);
        for (const ZTShopFolderItem &item : block) {
            // Items without a widget are left out and leave no gap in the column.
            if (QWidget *entry = ZTShopFolderWidgetFactory::create(item, navigate))
                column->addWidget(entry, 0, Qt::AlignLeft);
        }
        masonry->addWidget(panel);
        // The panels are kept in block order for entryOf; the grid owns them.
        m_panels.append(panel);
    }
    // The scroll area takes ownership of the grid, which already has its layout and panels by
    // then.
    setWidget(grid);
}

// Goes through the panels in block order and returns the first match, so a folder shown in two
// blocks yields the entry of the earlier one. The result is null if no label has the id.
QLabel *ZTShopFolders::entryOf(qint64 folderId) const
{
    for (QWidget *panel : m_panels) {
        for (auto *label : panel->findChildren<QLabel *>()) {
            if (label->property("shopFolderId").toLongLong() == folderId)
                return label;
        }
    }
    return nullptr;
}

} // namespace zt
