#pragma once

#include "pkg_widgets/theme/theme_values.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <chrono>
#include <optional>

class QAbstractScrollArea;
class QPropertyAnimation;
class QScrollBar;
class QToolButton;

namespace zt {

// When the scroll-to-top prompt shows: only more than `offeredBeyond` from the top; a scroll
// back towards the top by more than `distance` shows it, one away by more than it hides it.
class ZTScrollToTopRule
{
public:
    explicit ZTScrollToTopRule(double offeredBeyond = 500, double distance = 200)
        : m_offeredBeyond(offeredBeyond)
        , m_distance(distance)
    {}
    // Takes the new offset from the top; answers whether the prompt shows.
    bool update(double offset);
    bool visible() const { return m_visible; }

private:
    double m_offeredBeyond;
    double m_distance;
    bool m_visible = false;
    double m_anchor = 0; // the turning point the distance is measured from
};

// A scroll bar look: thumb and track always shown, the thumb draggable.
namespace ZTScrollbar {
void apply(QAbstractScrollArea *area, Qt::Orientations orientations);
}

// The application's scroll behaviour: views scroll by dragging with the mouse, touch and
// trackpad, as well as by wheel and bar.
namespace ZTCustomScrollBehavior {
void install(QAbstractScrollArea *area);
}

struct ZTScrollContainerOptions
{
    bool scrollHorizontally = false;
    // Around the child; with scrollHorizontally and none given, 20 at the bottom only (room for
    // the horizontal bar).
    std::optional<ZTEdgeInsets> padding = std::nullopt;
    std::chrono::milliseconds promptAnimation{500};
    std::chrono::milliseconds scrollToBottomDelay{50};
};

// A vertical (or two-way) scroll view with always-visible bars and a scroll-to-top prompt.
class ZTScrollContainer final : public QScrollArea
{
public:
    explicit ZTScrollContainer(QWidget *child, ZTScrollContainerOptions options = {},
                               QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The padding in force around the child.
    ZTEdgeInsets padding() const;
    // After the delay (newest content laid out by then), jumps to the end of the vertical range.
    void doScrollToBottom();
    // The prompt; null until it is first offered.
    QToolButton *scrollToTopPrompt() const { return m_prompt; }
    bool promptShown() const { return m_rule.visible(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onVerticalScroll(int value);
    void makePrompt();
    void placePrompt();
    void scrollToTop();

    QWidget *m_child;
    ZTScrollContainerOptions m_options;
    ZTScrollToTopRule m_rule;
    QToolButton *m_prompt = nullptr;
    QPropertyAnimation *m_promptSize = nullptr;
    QPropertyAnimation *m_scrollAnimation = nullptr;
    QTimer m_bottomTimer;
};

} // namespace zt
