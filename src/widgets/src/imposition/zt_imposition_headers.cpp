/*
 * Draws a one-line summary of a form section: a bold title at the left and items of icon and text
 * at the right, each with a tooltip. The content function given to the constructor computes the
 * whole summary from the model and the language, and refresh() copies it into the widgets after a
 * model or language change. Item widgets are made when first needed and later hidden rather than
 * removed, so an index keeps its widget. The derived headers differ just in the content function
 * they pass.
 */
#include "widgets/imposition/zt_imposition_headers.h"

#include "widgets/l10n/widgets_text.h"

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QEvent>
#include <QHBoxLayout>

namespace zt {

namespace {

namespace Rules = ZTImpositionFormRules;

constexpr int kIconTextGap = 4;

} // namespace

ZTImpositionHeader::ZTImpositionHeader(ZTImpositionParametersModel *model, Content content,
                                       QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_content(std::move(content))
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kItemGap);
    m_title = new ZTText(
        QString(),
        {.style = ZTTextStyle{.color = std::nullopt, .fontSize = std::nullopt, .fontWeight = 700}});
    m_row->addWidget(m_title);
    // The stretch stands between the title and the items: makeItem() appends after it, which
    // pushes the items to the right edge.
    m_row->addStretch(1);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { refresh(); });
    refresh();
}

// Builds the widgets for the next free index, so the caller must append the result before making
// another. The tooltip keeps that index and not a pointer to the item, because the list may move
// its items when it grows; the text is looked up when the tooltip asks for it.
ZTImpositionHeader::Item ZTImpositionHeader::makeItem()
{
    const int index = int(m_items.size());
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kIconTextGap);
    Item item;
    item.icon = new ZTIcon(Rules::neutralIcon());
    item.text = new ZTText(QString());
    line->addWidget(item.icon);
    line->addWidget(item.text);
    // Stored texts are plain text in the tooltip too (a template may hold "<b>").
    item.tooltip = new ZTTooltip([this, index] { return tooltipText(index); }, content);
    m_row->addWidget(item.tooltip);
    return item;
}

void ZTImpositionHeader::refresh()
{
    if (!m_model)
        return;
    const ZTImpositionHeaderContent content =
        m_content(*m_model, WidgetsText::current().language());
    m_title->setText(content.title);
    // The list grows and never shrinks. If the content goes from three items to two, the third
    // keeps its widgets and is hidden below.
    while (m_items.size() < content.items.size())
        m_items.append(makeItem());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        Item &item = m_items[i];
        // Past the end of the content this yields an item with shown = false, which hides the
        // surplus widgets.
        const ZTImpositionHeaderItem next = content.items.value(i, {.shown = false});
        // This copy is what itemShown() and tooltipText() read later.
        item.shown = next;
        // Without an icon the previous one stays set, but the next step hides it.
        if (next.icon)
            item.icon->setIcon(*next.icon);
        item.icon->setVisible(next.icon.has_value());
        item.text->setText(next.text);
        item.text->setVisible(!next.text.isEmpty());
        item.tooltip->setVisible(next.shown);
    }
}

// The model does not change with the language, so its signal would not bring the new texts; they
// are recomputed here.
void ZTImpositionHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QString ZTImpositionHeader::title() const
{
    return m_title->text();
}

// An index from the number of items made onwards gives false; a negative index is not allowed. It
// tells what the content asked for, so it also works while the header itself is not on screen.
bool ZTImpositionHeader::itemShown(int index) const
{
    return index < m_items.size() && m_items[index].shown.shown;
}

// Returns the widget of a hidden item too; itemShown() tells whether it is in use. Null means that
// no item was ever made for that index.
ZTIcon *ZTImpositionHeader::itemIcon(int index) const
{
    return index < m_items.size() ? m_items[index].icon : nullptr;
}

ZTText *ZTImpositionHeader::itemText(int index) const
{
    return index < m_items.size() ? m_items[index].text : nullptr;
}

QString ZTImpositionHeader::tooltipText(int index) const
{
    return index < m_items.size() ? m_items[index].shown.tooltip : QString();
}

ZTTooltip *ZTImpositionHeader::tooltip(int index) const
{
    return index < m_items.size() ? m_items[index].tooltip : nullptr;
}

ZTImpositionSheetHeader::ZTImpositionSheetHeader(ZTImpositionParametersModel *model,
                                                 QWidget *parent)
    : ZTImpositionHeader(model, &Rules::sheetHeader, parent)
{}

ZTImpositionPageHeader::ZTImpositionPageHeader(ZTImpositionParametersModel *model, QWidget *parent)
    : ZTImpositionHeader(model, &Rules::pageHeader, parent)
{}

ZTImpositionDistributionHeader::ZTImpositionDistributionHeader(ZTImpositionParametersModel *model,
                                                               QWidget *parent)
    : ZTImpositionHeader(model, &Rules::distributionHeader, parent)
{}

ZTImpositionFitboxHeader::ZTImpositionFitboxHeader(ZTImpositionParametersModel *model,
                                                   QWidget *parent)
    : ZTImpositionHeader(model, &Rules::fitboxHeader, parent)
{}

ZTImpositionMarksHeader::ZTImpositionMarksHeader(ZTImpositionParametersModel *model,
                                                 QWidget *parent)
    : ZTImpositionHeader(model, &Rules::marksHeader, parent)
{}

ZTImpositionFlowHeader::ZTImpositionFlowHeader(ZTImpositionParametersModel *model, QWidget *parent)
    : ZTImpositionHeader(model, &Rules::flowHeader, parent)
{}

ZTImpositionOutputDeviceHeader::ZTImpositionOutputDeviceHeader(ZTImpositionParametersModel *model,
                                                               QWidget *parent)
    : ZTImpositionHeader(model, &Rules::outputDeviceHeader, parent)
{}

ZTImpositionOtherHeader::ZTImpositionOtherHeader(ZTImpositionParametersModel *model,
                                                 QWidget *parent)
    : ZTImpositionHeader(model, &Rules::otherHeader, parent)
{}

} // namespace zt
