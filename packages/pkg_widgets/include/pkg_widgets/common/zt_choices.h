#pragma once

#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class ZTIconButton;
class ZTIcon;
class ZTShownAnimation;
class ZTText;

// The client's check box: an icon button with a checked or unchecked box. Pressing reports the
// opposite value; the box never flips itself, its owner sets the new value.
class ZTCheckBox final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool value = false;
        bool disabled = false;
        std::function<void(bool)> onChanged = {};
        std::optional<QColor> color = std::nullopt; // unset: the theme's icon colour
        double scale = 1;                           // of the 24 by 24 box and its icon
    };
    explicit ZTCheckBox(Options options, QWidget *parent = nullptr);

    bool value() const { return m_options.value; }
    void setValue(bool value);
    ZTIconButton *button() const { return m_button; }

private:
    void rebuild();

    Options m_options;
    ZTIconButton *m_button = nullptr;
};

// A yes/no value as a read-only check-box icon, 24 by 24; dimmed when disabled. It paints
// itself, so a form of many check marks makes no child widgets.
class ZTBooleanViewer final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTBooleanViewer(std::optional<bool> value, bool disabled = false,
                             QWidget *parent = nullptr);

    bool checked() const { return m_value.value_or(false); }
    bool isDimmed() const { return m_disabled; }
    void setValue(std::optional<bool> value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<bool> m_value;
    bool m_disabled;
};

// Lays its items out left to right in rows of the available width, `spacing` apart in a row,
// the rows one below the other `runSpacing` apart (no gap unless given). An item wider than a
// row that has a height for a width (a flow of its own) is laid out at the row's width.
class ZTFlowLayout final : public QLayout
{
public:
    explicit ZTFlowLayout(QWidget *parent, double spacing, double runSpacing = 0);
    ~ZTFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int place(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
    int m_runSpacing;
};

// One tag: its text and, when given, an icon after it whose tap is reported apart; taps,
// double taps and long presses on the tag are reported too. It fades in once, when made.
// One widget: it lays out and paints its box, text and icon itself.
class ZTSimpleTagsContainer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeMs = 450;
    static constexpr double kPadding = 20.0 / 3.0;
    static constexpr double kMarginTop = 10;
    static constexpr double kIconSize = 18;

    struct Options
    {
        QString tag = {};
        Qt::CursorShape mouseCursor = Qt::ArrowCursor;
        std::optional<ZTBoxDecoration> decoration = std::nullopt;
        std::function<ZTBoxDecoration(const QString &)> decorationBuilder = {};
        std::function<ZTTextStyle(const QString &)> textStyleBuilder = {};
        std::optional<ZTIcons> icon = std::nullopt;
        std::function<void()> onTap = {};
        std::function<void()> onDoubleTap = {};
        std::function<void()> onLongPress = {};
        std::function<void()> onIconTap = {};
        int fadeMs = kFadeMs;
        // The wait for a second tap before a tap counts as single; the platform's by default.
        std::optional<int> doubleTapMs = std::nullopt;
        int longPressMs = 500;
    };
    explicit ZTSimpleTagsContainer(Options options, QWidget *parent = nullptr);

    const QString &tag() const { return m_options.tag; }
    // The tag's opacity now, 0 to 1.
    double opacity() const;
    bool isFading() const;
    // Where the text and the icon are drawn; the icon's place is empty without an icon.
    QRect textRect() const;
    QRect iconRect() const;
    ZTBoxDecoration decoration() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont textFont() const;
    QColor textColor() const;
    QSize textSize() const;
    QMargins padding() const;
    void paintTag(QPainter &painter) const;
    void followCursor(const QPoint &at);

    Options m_options;
    std::optional<ZTTextStyle> m_style;
    ZTShownAnimation *m_animation = nullptr;
    QTimer m_singleTap;
    QTimer m_longPress;
    bool m_longPressed = false;
    bool m_pressedOnIcon = false;
};

// A list of texts as tags in a wrapping row.
class ZTSimpleTags final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QStringList tags = {};
        Qt::CursorShape mouseCursor = Qt::ArrowCursor;
        std::function<void(const QString &)> onTagTap = {};
        std::function<void(const QString &)> onIconTap = {};
        std::function<void(const QString &)> onTagDoubleTap = {};
        std::function<void(const QString &)> onTagLongPress = {};
        std::optional<ZTBoxDecoration> tagDecoration = std::nullopt;
        std::function<ZTBoxDecoration(const QString &)> tagDecorationBuilder = {};
        std::function<ZTTextStyle(const QString &)> tagStyleBuilder = {};
        std::optional<ZTIcons> tagIcon = std::nullopt;
        double spacing = 10;
        std::optional<int> doubleTapMs = std::nullopt;
        int fadeMs = ZTSimpleTagsContainer::kFadeMs;
    };
    explicit ZTSimpleTags(Options options, QWidget *parent = nullptr);

    // Shows another list; tags that keep their text and place keep their control (no new fade).
    void setTags(const QStringList &tags);
    const QList<ZTSimpleTagsContainer *> &containers() const { return m_containers; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTSimpleTagsContainer *make(const QString &tag);

    Options m_options;
    ZTFlowLayout *m_layout;
    QList<ZTSimpleTagsContainer *> m_containers;
};

} // namespace zt
