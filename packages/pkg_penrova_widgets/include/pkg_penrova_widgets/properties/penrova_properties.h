#pragma once

#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/panel/penrova_panel_rules.h"
#include "pkg_penrova_widgets/properties/penrova_property_editor.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace zt {
class ZTExpansionPanelList;
}

namespace zt::penrova {

class PenrovaLockRow;

// The floating card of the layout editor that edits the selected element: a blue title bar
// with the element's kind, then the six sections as an accordion of at most one open section,
// each a column of the editors the decision table shows for the element (headers of empty
// sections greyed). It follows the selection on the editor's bus and holds its element
// through a guarded pointer: a load deletes every model, and the card then shows nothing, as it
// does while nothing is selected. Its rows are made once per shape and refreshed in place after
// each change of the element; the open section stays open from one element to the next. It is
// drawn light whatever the program's mode.
class PenrovaProperties final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;
    static constexpr int kMinHeight = 50;
    static constexpr double kMaxHeightShare = 0.8;
    static constexpr QRgb kTitleBlue = 0xFF1E88E5;
    static constexpr QRgb kCardGrey = 0xFFF5F5F5;
    static constexpr QRgb kBorderGrey = 0xFFBDBDBD;
    static constexpr QRgb kIconInk = 0x8A000000;
    static constexpr QRgb kTextInk = 0xDE000000;

    struct Options
    {
        PenrovaEventBus *bus = nullptr;
        PenrovaColorChooser chooseColor = {};
        // A tap on the title bar: the host moves the card to the other top corner.
        std::function<void()> onHeaderTap = {};
        // The corner the host places the card in; it sets the title bar's cursor.
        Qt::Alignment alignment = Qt::AlignTop | Qt::AlignRight;
        std::chrono::milliseconds dialogCloseDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    explicit PenrovaProperties(Options options, QWidget *parent = nullptr);
    ~PenrovaProperties() override;

    // The element shown, null while none is (nothing selected, or its model gone).
    ElementModel *element() const;
    const std::optional<PanelShape> &shape() const { return m_shape; }
    const std::array<bool, kPanelSectionCount> &expanded() const { return m_expanded; }
    // As a tap on a section's header.
    void tapSection(int index);

    // The rows of a section, made when it is open, in order.
    const QList<PenrovaPropertyEditor *> &rows(PanelSection section) const;
    QList<PenrovaLockRow *> objectRows() const;
    // The row of an editor while its section shows it, else null.
    PenrovaPropertyEditor *row(PanelEditor editor) const;
    QWidget *titleBar() const { return m_title; }
    QString title() const;
    ZTExpansionPanelList *sections() const { return m_sections; }
    // How often the rows were made anew (each time the shown shape changed).
    int rebuildCount() const { return m_rebuilds; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void subscribe();
    void setElement(ElementModel *element);
    // Shows the element's values: the rows made anew when the shape changed, else refreshed.
    void showElement();
    void buildSection(int section);
    void refreshRows(ElementModel &element);
    void refreshSection(int section, ElementModel &element);
    void showPanels();
    void fitHeight();

    Options m_options;
    PenrovaPropertyServices m_services;
    QPointer<ElementModel> m_element;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_destroyed;
    std::optional<PanelShape> m_shape;
    std::array<bool, kPanelSectionCount> m_expanded{};
    std::array<QWidget *, kPanelSectionCount> m_bodies{};
    std::array<QList<PenrovaPropertyEditor *>, kPanelSectionCount> m_rows;
    // What each section's rows were made for.
    std::array<std::optional<QList<PanelEditor>>, kPanelSectionCount> m_builtEditors;
    std::optional<int> m_builtObjects;
    QWidget *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    ZTExpansionPanelList *m_sections = nullptr;
    std::array<ZTSubscription, 4> m_subscriptions;
    int m_rebuilds = 0;
};

} // namespace zt::penrova
