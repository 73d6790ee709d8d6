#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/theme/theme_data.h"

#include <QHBoxLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zt {

// A widget property: set true on a subtree whose dialogs take the flat look (a sign-in dialog
// of an edition's own look): header, body and footer in the scheme's surface colour, the
// header's text and icons and a bold title in the primary colour, no round corners, border or
// shadow.
inline constexpr const char *kFlatDialogLook = "ztFlatDialogLook";

// What the frame draws with, from the theme's dialog extension where it says so, else from the
// theme itself. Pure: computed from the data each time the frame is styled.
struct ZTDialogLook
{
    ZTDecoration box;    // the dialog box, with its shadow
    ZTDecoration header; // top corners rounded
    QColor headerIcon;   // icons in the header
    QColor headerText;   // text in the header
    std::optional<ZTTextStyle> titleStyle;
    std::optional<QColor> body;
    QColor footer;
    // Black or white, whichever reads best on the footer: for labels the footer's buttons draw
    // in their own colour.
    QColor onFooter;
    bool flat = false; // square corners everywhere, the footer's too

    static ZTDialogLook of(const ThemeData &theme);
    // The look of a dialog's part: the flat one when it or a widget above it is marked
    // kFlatDialogLook.
    static ZTDialogLook of(const ThemeData &theme, const QWidget *within);
    // The dialog extension of the flat look.
    static ZTDialogThemeExtension flatExtension(const ThemeData &theme);
    // A theme's box value as the kit draws it: every side, every corner.
    static ZTDecoration decoration(const ZTBoxDecoration &box);

private:
    static ZTDialogLook lookOf(const ThemeData &theme, const ZTDialogThemeExtension &ext);
};

class ZTHeading;

// The coloured title bar: 72 high, the title and then the extra controls, in that tab order.
class ZTDialogHeader final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTDialogHeader(ZTTextProvider title, QList<QWidget *> extras = {},
                            QWidget *parent = nullptr);

    ZTHeading *heading() const { return m_heading; }
    // The colour the header's icons take (the extras ask for it when they are made).
    static QColor iconColor();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    ZTHeading *makeHeading() const;
    // The icon colour and the title again: the theme, or the subtree it was placed in, changed.
    void restyle();

    ZTTextProvider m_title;
    QHBoxLayout *m_row = nullptr;
    ZTHeading *m_heading = nullptr;
    mutable QColor m_headingColor;
    mutable std::optional<int> m_headingWeight;
};

// The content: a column of children inside padding, on the body colour.
class ZTDialogBody final : public QWidget
{
    Q_OBJECT
public:
    enum class Alignment { start, center };
    struct Params
    {
        QList<QWidget *> children = {};
        // 1: fills the height the header and footer leave; 0: its natural height.
        int flex = 1;
        std::optional<QMargins> padding = std::nullopt; // 20 on every side when unset
        Alignment mainAxis = Alignment::start;
    };
    explicit ZTDialogBody(Params params, QWidget *parent = nullptr);

    int flex() const { return m_flex; }
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_flex;
    QVBoxLayout *m_column = nullptr;
};

// The button bar: 72 high, children at the right, `spacing` apart. A flexibleSpace() among the
// children takes the room left, which splits them into a left and a right group. Button labels
// and icons without a colour of their own take the bar's black or white.
class ZTDialogFooter final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QList<QWidget *> children = {};
        int spacing = 20;
        double cornerRadius = 10; // 0: square bottom corners
    };
    explicit ZTDialogFooter(Params params, QWidget *parent = nullptr);

    static QWidget *flexibleSpace();
    QHBoxLayout *row() const { return m_row; }
    double cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyForeground();

    double m_radius;
    QHBoxLayout *m_row = nullptr;
};

class ZTInputBlocker;

// The frame of every dialog: header, body and footer in a rounded, shadowed box. While
// processing the content is dimmed under a progress control and takes neither pointer nor
// keyboard input, so a busy dialog cannot be answered twice.
class ZTDialog : public QWidget
{
    Q_OBJECT
public:
    // Room around the box for its shadow: spread 5, the blur's reach (three deviations of
    // blur radius 13, 25) and offset 3, so the shadow fades out before the widget's edge.
    static constexpr int kShadowMargin = 33;
    // The box is this much taller than the given height.
    static constexpr int kExtraHeight = 22;

    struct Params
    {
        int width = 400;
        std::optional<int> height = std::nullopt; // unset: the box wraps its content
        ZTDialogHeader *header = nullptr;
        ZTDialogBody *body = nullptr;
        ZTDialogFooter *footer = nullptr;
        // Shown centred over the frame while processing; unset: a green spinner, 24 across.
        std::function<QWidget *()> progress = {};
        bool processing = false;
        bool animate = false;
    };
    explicit ZTDialog(Params params, QWidget *parent = nullptr);
    ~ZTDialog() override;

    bool isProcessing() const { return m_processing; }
    // Gives the box that size, the body filling what header and footer leave (a sheet).
    void setBoxSize(QSize size);
    void setProcessing(bool processing);
    bool animate() const { return m_animate; }

    // The drawn box (inside the shadow margin) and what lies over it while processing.
    QWidget *box() const { return m_box; }
    QWidget *content() const { return m_content; }
    QWidget *progressLayer() const { return m_layer; }
    ZTDialogHeader *header() const { return m_header; }
    ZTDialogBody *body() const { return m_body; }
    ZTDialogFooter *footer() const { return m_footer; }

Q_SIGNALS:
    void processingChanged(bool processing);

protected:
    // Puts the parts into the box in place of the ones given so far: for dialogs whose parts
    // need the dialog itself to be made.
    void setParts(ZTDialogHeader *header, ZTDialogBody *body, ZTDialogFooter *footer);

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_box = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_layer = nullptr;
    QVBoxLayout *m_column = nullptr;
    std::optional<int> m_height;
    ZTDialogHeader *m_header;
    ZTDialogBody *m_body;
    ZTDialogFooter *m_footer;
    std::function<QWidget *()> m_progress;
    bool m_processing = false;
    bool m_animate;
    ZTInputBlocker *m_blocker = nullptr;
};

} // namespace zt
