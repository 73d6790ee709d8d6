#pragma once

#include "core/imposition/zt_imposition_form_rules.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace zt {

class ZTIcon;
class ZTText;
class ZTTooltip;

// The one line over a form: its title in bold on the left and, at the right and 20 apart, its
// items (an icon, a value beside it, a tooltip), all from the core's header contents. It
// follows every notification of the model and a language change, updating its items in place.
class ZTImpositionHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItemGap = 20;
    using Content = std::function<ZTImpositionHeaderContent(const ZTImpositionParametersModel &,
                                                            ZTTextLanguage)>;

    QString title() const;
    int itemCount() const { return int(m_items.size()); }
    // Whether the item shows (an item that does not apply is hidden).
    bool itemShown(int index) const;
    ZTIcon *itemIcon(int index) const;
    ZTText *itemText(int index) const;
    QString tooltipText(int index) const;
    ZTTooltip *tooltip(int index) const;

protected:
    ZTImpositionHeader(ZTImpositionParametersModel *model, Content content, QWidget *parent);
    void changeEvent(QEvent *event) override;

private:
    struct Item
    {
        ZTTooltip *tooltip = nullptr;
        ZTIcon *icon = nullptr;
        ZTText *text = nullptr;
        ZTImpositionHeaderItem shown;
    };
    void refresh();
    Item makeItem();

    QPointer<ZTImpositionParametersModel> m_model;
    Content m_content;
    ZTText *m_title = nullptr;
    QHBoxLayout *m_row = nullptr;
    QList<Item> m_items;
};

// The eight headers differ only in their content (no Q_OBJECT: they add no signal or slot).
#define ZT_IMPOSITION_HEADER(Name)                                                                 \
    class Name final : public ZTImpositionHeader                                                   \
    {                                                                                              \
    public:                                                                                        \
        explicit Name(ZTImpositionParametersModel *model, QWidget *parent = nullptr);              \
    };

// Width, height and orientation of the sheet; of the page.
ZT_IMPOSITION_HEADER(ZTImpositionSheetHeader)
ZT_IMPOSITION_HEADER(ZTImpositionPageHeader)
// Type, anchors, grid, bleed and gutters.
ZT_IMPOSITION_HEADER(ZTImpositionDistributionHeader)
// Facing, orientation and rotation.
ZT_IMPOSITION_HEADER(ZTImpositionFitboxHeader)
// Crop marks with length and weight, slug lines with their location.
ZT_IMPOSITION_HEADER(ZTImpositionMarksHeader)
// Start corner and direction.
ZT_IMPOSITION_HEADER(ZTImpositionFlowHeader)
// The stored device's name.
ZT_IMPOSITION_HEADER(ZTImpositionOutputDeviceHeader)
// The offsets (when not 0) and the page boxes.
ZT_IMPOSITION_HEADER(ZTImpositionOtherHeader)

#undef ZT_IMPOSITION_HEADER

} // namespace zt
