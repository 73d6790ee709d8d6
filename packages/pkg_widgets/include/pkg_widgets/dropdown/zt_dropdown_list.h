#pragma once

#include "pkg_widgets/dropdown/zt_dropdown.h"

#include <QListView>
#include <QPointer>

namespace zt {

// The entries of a long option list as one scrolling list in the drop-down's menu. Only the
// rows in sight are drawn, so a menu of thousands of options opens at once; one widget per
// entry makes opening such a menu take seconds. A row looks and acts like the menu's entry of
// its mode: a click or Enter chooses it (the menu closes, the option's onSelect gets its
// value); in checkbox mode a click on the box or the label toggles the row and the menu stays.
class ZTDropdownList final : public QListView
{
    Q_OBJECT
public:
    // Rows in sight before the list scrolls.
    static constexpr int kVisibleRows = 10;

    ZTDropdownList(QList<ZTDropdownOption> options, ZTDropdownMode mode, QMenu *menu);

    // Whether the options of `mode` show in a list: many of them, drawn without a control of
    // their own (widget entries make their controls; colour menus are short).
    static bool suits(qsizetype options, ZTDropdownMode mode);

    const QList<ZTDropdownOption> &options() const { return m_options; }
    ZTDropdownMode mode() const { return m_mode; }
    // The row's box, for one opening; starts from the option's value (checkbox mode).
    bool isTicked(int row) const { return m_ticked.value(row); }
    // Where a row draws its box and its label, in the viewport.
    QRect boxRect(int row) const;
    QRect labelRect(int row) const;

    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class Delegate;
    friend class Delegate;

    void choose(int row);
    void toggle(int row);
    // The label's left edge in a row, after the box or icon of the mode.
    int labelLeft() const;
    int widestRow() const;

    QList<ZTDropdownOption> m_options;
    ZTDropdownMode m_mode;
    QPointer<QMenu> m_menu;
    QList<bool> m_ticked;
    int m_pressedRow = -1;
    mutable int m_widestRow = -1;
};

} // namespace zt
