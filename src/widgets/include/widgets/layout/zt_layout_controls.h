#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QPointer>
#include <QSplitter>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

// Children side by side with a draggable divider 20/3 wide (drawn 7) in 0xFFCFD8DC at rest and
// while dragged; the owner hears the new weights (the children's shares, summing to 1).
class ZTSplitView final : public QSplitter
{
    Q_OBJECT
public:
    static constexpr QRgb kDividerColor = 0xFFCFD8DC;
    static constexpr int kDividerWidth = 7;

    struct Params
    {
        QList<QWidget *> children = {};
        QList<double> weights = {}; // none: even shares
        std::function<void(const QList<double> &)> onWeightChanged = {};
        // The first child's share that a drag of the divider stays within (two children).
        double minimumWeight = 0;
        double maximumWeight = 1;
    };
    explicit ZTSplitView(Params params, QWidget *parent = nullptr);

    QList<double> weights() const;

protected:
    QSplitterHandle *createHandle() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWeights();
    // Moves a divider dragged past the limits back to the nearest one.
    void keepWithinLimits();

    Params m_params;
    bool m_weightsApplied = false;
    // From the first show until the event loop has turned once: each resize applies the
    // weights again, so they hold for the width the first layout gives.
    bool m_settling = false;
};

// An icon button whose icon is drawn turned by `degrees` about its centre (clockwise) or
// mirrored left to right: one icon serves several directions. Qt cannot rotate a widget, so
// the transform applies to the drawing.
struct ZTTransformedIconOptions
{
    std::function<void()> onPressed = {};
    ZTIcons icon = ZTControlIcons::arrowRight;
    std::optional<QColor> color = std::nullopt; // unset: the palette's text colour
    double size = 24;
    ZTTextProvider tooltip = {};
    bool disabled = false; // drawn at half opacity; a press does nothing
};

class ZTTransformedIconButton : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPadding = 8;

    ~ZTTransformedIconButton() override;

    // The transform the icon is drawn through, about the centre of the widget.
    QTransform iconTransform() const;
    const ZTTransformedIconOptions &options() const { return m_options; }
    bool hasTooltip() const;
    // Nothing while disabled.
    void press();
    bool isDisabledButton() const { return m_options.disabled; }
    void setDisabledButton(bool disabled);

    QSize sizeHint() const override;

protected:
    ZTTransformedIconButton(ZTTransformedIconOptions options, double degrees, bool mirrored,
                            QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    ZTTransformedIconOptions m_options;
    double m_degrees;
    bool m_mirrored;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
};

class ZTRotated final : public ZTTransformedIconButton
{
    Q_OBJECT
public:
    ZTRotated(ZTTransformedIconOptions options, double degrees, QWidget *parent = nullptr)
        : ZTTransformedIconButton(std::move(options), degrees, false, parent)
    {}
};

class ZTFlippedHorizontal final : public ZTTransformedIconButton
{
    Q_OBJECT
public:
    explicit ZTFlippedHorizontal(ZTTransformedIconOptions options, QWidget *parent = nullptr)
        : ZTTransformedIconButton(std::move(options), 0, true, parent)
    {}
};

// A card of elevation 2 with corners of 5: selected, the theme's highlight with a 2-wide border
// in its primary colour; else the canvas colour with a 1-wide 0xFFCFD8DC border inside the edge.
class ZTCard final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kBorderColor = 0xFFCFD8DC;
    static constexpr double kRadius = 5;
    static constexpr int kShadowRoom = 4;

    struct Params
    {
        QWidget *child = nullptr;
        bool animated = false; // fades in as it first shows
        bool selected = false;
    };
    explicit ZTCard(Params params, QWidget *parent = nullptr);

    bool isSelected() const { return m_params.selected; }
    void setSelected(bool selected);
    QColor background() const;
    QColor borderColor() const;
    double borderWidth() const;

private:
    Params m_params;
};

// Its child made by the builder for whether the pointer is over it; made anew only when that
// flag changes (the old child is deleted later: it may be the one being left).
class ZTHoverHandleBuilder final : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(bool hovering)>;

    explicit ZTHoverHandleBuilder(Builder builder, QWidget *parent = nullptr);

    bool isHovering() const { return m_hovering; }
    QWidget *child() const { return m_child; }
    int builds() const { return m_builds; }

protected:
    bool event(QEvent *event) override;

private:
    void setHovering(bool hovering);

    Builder m_builder;
    QPointer<QWidget> m_child;
    bool m_hovering = false;
    int m_builds = 0;
};

// The definition forms' placeholder under their fields: a grey box that names the hash of the
// validation it was made for (the form makes a new one when the validation changes).
class ZTDebugContainer final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTDebugContainer(QString validationHash, QWidget *parent = nullptr);

    const QString &validationHash() const { return m_hash; }
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_hash;
};

} // namespace zt
