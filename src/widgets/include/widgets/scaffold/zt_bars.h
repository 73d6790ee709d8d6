#pragma once

#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

namespace zt {

struct ThemeData;

// A vertical line between two controls of a bar: 20 wide, the line 1 thick, 10 short of the
// bar's top and bottom.
class ZTVerticalDivider final : public QWidget
{
public:
    static constexpr int kWidth = 20;
    static constexpr int kIndent = 10;

    explicit ZTVerticalDivider(QColor color, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// Controls side by side at their own widths, vertically centred, with an optional divider
// between each two and outer padding. What does not fit is cut off at the right rather than
// squeezed or wrapped.
class ZTDividedRow final : public QWidget
{
public:
    ZTDividedRow(QList<QWidget *> children, std::optional<QColor> dividerColor, QMargins padding,
                 QWidget *parent = nullptr);

    const QList<QWidget *> &items() const { return m_children; }
    QList<ZTVerticalDivider *> dividers() const { return m_dividers; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();
    void childrenChanged();

    QList<QWidget *> m_children;
    QList<ZTVerticalDivider *> m_dividers;
    QMargins m_padding;
};

// The divider that the editions put between groups of title-bar actions.
class ZTAppBarActionsDivider final : public QWidget
{
public:
    explicit ZTAppBarActionsDivider(QWidget *parent = nullptr);
    // The theme's divider colour (0x64BDBDBD without one) on a light theme; on a dark one black
    // or white, whichever contrasts more with that colour.
    static QColor colorFor(const ThemeData &theme);
    ZTVerticalDivider *divider() const { return m_divider; }

protected:
    void changeEvent(QEvent *event) override;

private:
    ZTVerticalDivider *m_divider;
};

struct ZTAppBarSettings
{
    QWidget *leading = nullptr;
    QWidget *title = nullptr;
    QList<QWidget *> actions = {};
    std::optional<QColor> backgroundColor = std::nullopt; // unset: the app-bar theme's
    std::optional<QColor> foregroundColor = std::nullopt; // unset: the app-bar theme's
    int titleSpacing = 16;
};

// A title bar 56 high: the leading control in a 56-wide box, the title from titleSpacing after
// it, the actions at the right end. Icons inside take the bar's icon colour.
class ZTAppBar final : public QWidget
{
public:
    static constexpr int kHeight = 56;
    static constexpr int kLeadingWidth = 56;

    explicit ZTAppBar(ZTAppBarSettings settings, QWidget *parent = nullptr);

    // The app-bar theme's foreground colour, else on-surface.
    static QColor iconColorFor(const ThemeData &theme);

    QWidget *leading() const { return m_settings.leading; }
    QWidget *title() const { return m_settings.title; }
    QColor iconColor() const { return m_iconColor; }
    QColor background() const { return m_background; }
    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTAppBarSettings m_settings;
    QColor m_background;
    QColor m_iconColor;
};

struct ZTApplicationSubToolbarSettings
{
    bool dividers = false;
    QList<QWidget *> children = {};
    std::optional<ZTDecoration> decoration = std::nullopt; // unset: a bottom line on light grey
};

// The bar under an application's title bar: 44 high over a 1 margin, padding 16 at the sides.
class ZTApplicationSubToolbar final : public QWidget
{
public:
    static constexpr int kHeight = 44;
    static constexpr int kPadding = 16;

    explicit ZTApplicationSubToolbar(ZTApplicationSubToolbarSettings settings,
                                     QWidget *parent = nullptr);
    ZTDividedRow *row() const { return m_row; }
    const ZTDecoration &decoration() const { return m_decoration; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTDecoration m_decoration;
    ZTDividedRow *m_row;
};

} // namespace zt
