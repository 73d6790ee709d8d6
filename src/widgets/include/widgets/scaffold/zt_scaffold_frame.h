#pragma once

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace zt {

// Where the centre-top floating button goes: centred, straddling the content's top edge 10
// higher than centred on it, kept above a snack bar or bottom sheet and inside the scaffold.
struct ZTCenterTopButtonPlace
{
    QSizeF scaffold;
    QSizeF button;
    double contentTop = 0;
    std::optional<double> snackBarHeight = std::nullopt;
    std::optional<double> bottomSheetHeight = std::nullopt;

    QPointF position() const;
};

// The inner scaffold that the frames share: a title bar over the body, a drawer sliding in
// over the content from the left and an end drawer (the slideout area) from the right, each on
// a scrim that closes it when tapped, and a floating button at the centre-top place. Neither
// drawer opens by dragging.
class ZTScaffoldFrame final : public QWidget
{
    Q_OBJECT
public:
    static constexpr quint32 kScrimColor = 0x8A000000;

    explicit ZTScaffoldFrame(QWidget *parent = nullptr);

    void setAppBar(QWidget *bar);
    void setBody(QWidget *body);
    // None: no drawer. The frame owns what it is given; a replaced control is deleted.
    void setDrawer(QWidget *drawer);
    void setEndDrawer(QWidget *endDrawer);
    // Hands the drawer back without deleting it (closing it first); the caller reparents it.
    QWidget *takeDrawer();
    void setFloatingButton(QWidget *button);

    QWidget *appBar() const { return m_appBar; }
    QWidget *body() const { return m_body; }
    QWidget *drawer() const { return m_drawer; }
    QWidget *endDrawer() const { return m_endDrawer; }
    QWidget *floatingButton() const { return m_floatingButton; }
    QWidget *scrim() const { return m_scrim; }

    bool isDrawerOpen() const { return m_drawerOpen; }
    bool isEndDrawerOpen() const { return m_endDrawerOpen; }
    void openDrawer();
    void openEndDrawer();
    // Closes whichever of the two is open.
    void closeDrawers();

Q_SIGNALS:
    void drawerChanged(bool open);
    void endDrawerChanged(bool open);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void replace(QPointer<QWidget> &slot, QWidget *widget);

    QPointer<QWidget> m_appBar;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_drawer;
    QPointer<QWidget> m_endDrawer;
    QPointer<QWidget> m_floatingButton;
    QWidget *m_scrim;
    bool m_drawerOpen = false;
    bool m_endDrawerOpen = false;
};

} // namespace zt
