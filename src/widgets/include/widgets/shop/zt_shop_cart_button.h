#pragma once

#include "core/composition/zt_component_context.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace zt {

class ZTShopCartButtonFlows;
class ZTShopCartIconButton;

// The header's cart button: the cart icon with the number of the open cart's lines (made anew
// only when that number changes) and, when pressed, a panel inside the window below it: the
// lines (360 wide, 62 a line, 10 lines then scrolling; removable unless the cart is being
// finalised; the panel shrinks and grows with them), a divider, "Shop cart" and "Webshop". What a
// press does is the flows' (core/shop).
class ZTShopCartButton final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 360;
    static constexpr int kLineHeight = 62;
    static constexpr int kMostLinesShown = 10;
    static constexpr int kAnchorShift = 42;

    explicit ZTShopCartButton(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTShopCartButton() override;

    ZTShopCartButtonFlows &flows() const { return *m_flows; }
    // The number the button shows.
    QString shownCount() const;
    bool isPanelOpen() const { return m_layer != nullptr; }
    QWidget *panel() const { return m_panel; }
    // The panel's list area: 62 a line, at most 10.
    static int listHeightFor(qsizetype lines);

    void showPanel();
    void closePanel();

private:
    void updateCount();
    void layoutPanel();

    ZTComponentContext m_context;
    ZTShopCartButtonFlows *m_flows = nullptr;
    QHBoxLayout *m_row = nullptr;
    ZTShopCartIconButton *m_button = nullptr;
    qsizetype m_count = -1;
    QPointer<QWidget> m_layer;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_panelLines;
    QPointer<QWidget> m_panelDivider;
};

} // namespace zt
