#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "pkg_colors/vo/color_table.h"
#include "widgets/color/zt_color_rules.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTDropdown;
class ZTTooltipPopup;

// A chosen colour: six upper-case hex digits without "#", or the entry text as listed.
using ZTColorChanged = std::function<void(const QString &)>;

// One swatch: framed (a border of 2 with corners of 2.5, the fill 2 inside, 8 free on its left;
// the border in the tab indicator's colour when selected, else on-surface) or plain (the fill
// with 2 free to the right and below). Selected, a check in the black or white that reads on the
// fill lies over it. Its tooltip names the colour's table and name; a tap calls onTap.
class ZTColor final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString hex;
        double width = 42;
        double height = 31.5;
        bool framed = false;
        bool selected = false;
        std::function<void()> onTap = {};
    };
    explicit ZTColor(Params params, QWidget *parent = nullptr);
    ~ZTColor() override;

    const Params &params() const { return m_params; }
    QColor fill() const;
    QColor checkColor() const;
    QString tooltipText() const;
    // The fill's rectangle and the check's top left.
    QRectF fillRect() const;
    QPointF checkAt() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    Params m_params;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
};

// Swatches of 42 x 31.5 in rows that wrap at `width`, 10 apart when framed; the entry whose
// short hex is `hex` is selected. A tap reports the entry as listed.
class ZTColorSwatches final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kSwatchWidth = 42;
    static constexpr double kSwatchHeight = 31.5;

    struct Params
    {
        std::optional<QString> hex = std::nullopt;
        QStringList colors = {};
        double width = 504;
        bool framed = false;
        ZTColorChanged onChanged = {};
    };
    explicit ZTColorSwatches(Params params, QWidget *parent = nullptr);

    const QList<ZTColor *> &swatches() const { return m_swatches; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    Params m_params;
    QList<ZTColor *> m_swatches;
};

// The swatches of the `count` table rows around the colour nearest to hex (black alone for a
// colour space without a table), plain and unselected.
class ZTColorMatches final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString hex;
        colors::Colorspace colorspace = colors::Colorspace::Named;
        int count = 8;
        double width = 504;
        ZTColorChanged onChanged = {};
    };
    explicit ZTColorMatches(Params params, QWidget *parent = nullptr);

    ZTColorSwatches *swatches() const { return m_swatches; }

private:
    ZTColorSwatches *m_swatches;
};

// A painted colour picker over an image made once, a microtask after creation: the palette
// (saturation and brightness of the base colour, 60 high) or the hue bar (20 high). Its cursor
// starts at the colour nearest to hex among the image's distinct pixels and is drawn in
// difference, so it inverts what lies under it. A press and a move report the colour under the
// pointer to onChanging, the release to onChanged; the position is clamped into the box and the
// far edges report nothing, as does every pointer event before the image is ready.
class ZTColorPicker : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString hex;
        double width = 300;
        ZTColorChanged onChanged = {};
        ZTColorChanged onChanging = {};
    };

    bool isReady() const { return !m_image.isNull(); }
    const QImage &image() const { return m_image; }
    const std::optional<QPoint> &cursor() const { return m_cursor; }
    // A new base colour repaints; image and cursor stay as made.
    void setHex(const QString &hex);

    // The pointer at a position of the box, as the mouse gives it.
    void pointerDown(QPointF position);
    void pointerMove(QPointF position);
    void pointerUp(QPointF position);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The image and the cursor are made.
    void ready();

protected:
    ZTColorPicker(Params params, int height, bool bar, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage render() const;
    void makeImage();
    std::optional<QString> moveTo(QPointF position);

    Params m_params;
    QSize m_size;
    bool m_bar;
    QImage m_image;
    QString m_madeHex;
    std::optional<QPoint> m_cursor;
};

class ZTColorPalette final : public ZTColorPicker
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;
    explicit ZTColorPalette(Params params, QWidget *parent = nullptr);
};

class ZTColorRange final : public ZTColorPicker
{
    Q_OBJECT
public:
    static constexpr int kHeight = 20;
    explicit ZTColorRange(Params params, QWidget *parent = nullptr);
};

// The popup's grid: one painted widget of a table's swatches, hit-tested and tooltipped by cell.
class ZTColorGrid final : public QWidget
{
    Q_OBJECT
public:
    ZTColorGrid(const colors::ColorTable &table, QString hex, ZTColorChanged onTap,
                QWidget *parent = nullptr);
    ~ZTColorGrid() override;

    const ZTColorRules::PopupGrid &grid() const { return m_grid; }
    // The cell under a point, as a tap there would choose it.
    std::optional<QString> hexAt(QPointF point) const { return m_grid.hexAt(point); }
    void tapAt(QPointF point);
    // The tooltip of the cell last hovered.
    QString tooltipText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Cell
    {
        QRectF box;
        QColor fill;
        QColor check;
    };
    // A table's cells with their short hexes, in the grid's order.
    struct Cells
    {
        QList<Cell> cells;
        QStringList shortHexes;
    };
    static Cells cellsOf(const colors::ColorTable &table, const ZTColorRules::PopupGrid &grid);

    ZTColorRules::PopupGrid m_grid;
    QList<Cell> m_cells;
    // The cells that show the check, by index.
    QList<qsizetype> m_selected;
    QString m_hex;
    ZTColorChanged m_onTap;
    QString m_hovered;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
};

// A field of one table's colour: the drop-down arrow, the colour as a swatch, its name in the
// table ("--" when the table does not hold it). A tap opens the table's swatches in a dialog
// (Cancel and Escape close it without a choice); a chosen swatch becomes the field's colour
// and goes to onChanged. An owner drives it through the setters and open().
class ZTColorPopup final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        colors::Colorspace colorspace = colors::Colorspace::Named;
        QString hex;
        ZTColorChanged onChanged = {};
        std::chrono::milliseconds closeDelay{0};
    };
    explicit ZTColorPopup(Params params, QWidget *parent = nullptr);

    const QString &hex() const { return m_hex; }
    const colors::ColorTable *table() const { return m_table; }
    QString shownName() const;
    void setHex(const QString &hex);
    // A colour space without a table is refused (the field keeps its table).
    void setColorspace(colors::Colorspace colorspace);
    // Shows the table's dialog; completes when it closes, with the choice or none.
    QCoro::Task<std::optional<QString>> open();
    bool isOpen() const { return m_open; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();

    Params m_params;
    QString m_hex;
    const colors::ColorTable *m_table;
    QWidget *m_face = nullptr;
    bool m_open = false;
};

// A drop-down of one table's colours in colour mode; its face is the popup's field. A choice
// becomes its colour and goes to onChanged.
class ZTColorComboBox final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        colors::Colorspace colorspace = colors::Colorspace::Named;
        QString hex;
        ZTColorChanged onChanged = {};
    };
    explicit ZTColorComboBox(Params params, QWidget *parent = nullptr);

    ZTDropdown *dropdown() const { return m_dropdown; }
    const QString &hex() const { return m_hex; }
    void choose(const QString &hex);

private:
    void rebuild();

    Params m_params;
    QString m_hex;
    const colors::ColorTable *m_table;
    ZTDropdown *m_dropdown = nullptr;
};

// A drop-down of the six table names, sorted ignoring case; a choice reports its colour space.
class ZTColorTableNameComboBox final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        colors::Colorspace colorspace = colors::Colorspace::Named;
        std::function<void(colors::Colorspace)> onChanged = {};
    };
    explicit ZTColorTableNameComboBox(Params params, QWidget *parent = nullptr);

    ZTDropdown *dropdown() const { return m_dropdown; }
    QStringList optionNames() const;
    void choose(const QString &name);

private:
    Params m_params;
    ZTDropdown *m_dropdown = nullptr;
};

} // namespace zt
