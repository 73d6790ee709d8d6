#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace zt {

// The disabled look of the whole kit around one child: while disabled the child is drawn at
// opacity 0.5 and ignores all pointer input (presses, moves, wheel, hover, tooltips); keys
// still reach it. Nested disabled wrappers dim once: only the outermost disabled one draws at
// 0.5, the ones inside it draw their child unchanged (the ancestor's dimming covers them).
// A plain text (ZTText, ZTTextLabel) dims itself the same way, without the opacity effect
// that every other child is drawn through.
class ZTDisabled final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kOpacity = 0.5;

    explicit ZTDisabled(QWidget *child = nullptr, bool disabled = false, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // Replaces the child; the old one is deleted.
    void setChild(QWidget *child);

    bool isDisabledFlag() const { return m_disabled; }
    void setDisabledFlag(bool disabled);
    // Whether this wrapper itself draws its child at kOpacity (disabled, no dimming ancestor).
    bool isDimming() const;

    // Whether pointer input to `widget` is dropped: it or an ancestor is a disabled ZTDisabled.
    static bool ignoresPointer(const QWidget *widget);
    // The opacity that disabled wrappers around `widget` give it: kOpacity or 1.
    static double inheritedOpacity(const QWidget *widget);
    // Whether `widget` is to draw itself at kOpacity: the outermost disabled wrapper above it
    // dims without an effect, its child being a text that dims itself.
    static bool dimsByPainting(const QWidget *widget);
    // Decides again how the child is dimmed (a text that can no longer dim itself).
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The nearest disabled ZTDisabled above this one, if any.
    const ZTDisabled *dimmingAncestor() const;
    // Whether the child is a text that draws itself dimmed.
    bool childDimsItself() const;
    void refreshDescendants();

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_child = nullptr;
    QGraphicsOpacityEffect *m_effect = nullptr;
    bool m_disabled = false;
};

} // namespace zt
