#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/toolbar/penrova_fab_rules.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_toolbar.h"
#include "pkg_widgets/fab/zt_expandable_fab.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

namespace zt {
class ZTRichTextController;
}

namespace zt::penrova {

class ElementModel;

// The layout editor's floating toolbar at the bottom right of the space it is given: closed one
// round blue tool button; open, the lower row (the host's actions, the rich-text toolbar while
// a text is edited, the commands that fit the selection) and a step above it the add buttons.
// It follows the page count, the selection and the text controller on the editor's bus and
// offers what the toolbar rules say. It holds the element and the controller through guarded
// pointers (a load deletes every model: nothing selected then) and forgets the element when
// elements are removed. It stays open after a button was used (CloseFabAction changes nothing);
// its close control closes it, and it stays open or closed across its rebuilds. Only its drawn
// buttons take presses: the rest lets them through to the canvas beneath.
class PenrovaFab final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaFab")

    static constexpr int kTextToolbarGap = 20;
    static constexpr QSize kLayerOrderBox{50, 200};

    struct Params
    {
        PenrovaEventBus *bus = nullptr;
        // The host's own action buttons, first in the lower row; taken over.
        QList<QWidget *> actions = {};
        double distance = 50;
        // A grey tool button that does nothing.
        bool disabled = false;
        ZTExpandableFabMode mode = ZTExpandableFabMode::horizontal;
        // The rich-text toolbar's colour choices.
        ZTColorSelection onColorSelection = {};
        ZTFontFamilies fontFamilies = {};
    };
    explicit PenrovaFab(Params params, QWidget *parent = nullptr);
    ~PenrovaFab() override;

    const FabFacts &facts() const { return m_facts; }
    const QList<FabEntry> &lowerRow() const { return m_lower; }
    const QList<FabEntry> &upperRow() const { return m_upper; }
    ElementModel *selected() const;
    ZTExpandableFab *fab() const { return m_fab; }
    bool isOpen() const;
    // As a tap on the opening or the close control.
    void toggle();
    // The widget of a shown entry (the first host action for hostActions), else null.
    QWidget *entry(FabEntry entry) const;
    // The nested layer-order button while shown.
    ZTExpandableFab *layerOrder() const;
    ZTRichTextToolbar *richTextToolbar() const { return m_textToolbar; }
    // How often the rows were made anew.
    int rebuildCount() const { return m_rebuilds; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void subscribe();
    void setSelected(ElementModel *model);
    // Makes the rows anew when what they show changed.
    void refresh();
    void rebuild();
    QWidget *makeEntry(FabEntry entry);
    void updateMask();

    Params m_params;
    QPointer<ElementModel> m_selected;
    QPointer<ZTRichTextController> m_controller;
    QMetaObject::Connection m_selectedGone;
    int m_pageCount = 0;
    FabFacts m_facts;
    QList<FabEntry> m_lower;
    QList<FabEntry> m_upper;
    bool m_built = false;
    ZTExpandableFab *m_fab = nullptr;
    QPointer<ZTRichTextToolbar> m_textToolbar;
    QHash<int, QPointer<QWidget>> m_entries;
    std::array<ZTSubscription, 8> m_subscriptions;
    int m_rebuilds = 0;
};

} // namespace zt::penrova
