#pragma once

#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace zt {

// An empty control that shows nothing and takes no room.
class ZTNothing final : public QWidget
{
public:
    explicit ZTNothing(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {0, 0}; }
};

// Shows a placeholder (or nothing) for `delay`, then the control that `builder` makes, once:
// the builder is never called again for this control. The wait starts at once, with
// Start::whenShown at the first show (rows made before they are placed cost nothing until
// seen), or with Start::manually when start() is called (a list builds its rows one after the
// other). A builder that throws is logged and leaves the placeholder.
class ZTDelayedBuilder final : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;
    enum class Start { atOnce, whenShown, manually };
    ZTDelayedBuilder(Builder builder, std::chrono::milliseconds delay,
                     QWidget *placeholder = nullptr, QWidget *parent = nullptr,
                     Start start = Start::atOnce);

    // The built control; nullptr until the delay has passed.
    QWidget *built() const { return m_built; }
    QWidget *current() const;
    // Whether the builder has run (it may have made nothing).
    bool isBuilt() const { return !m_builder; }
    // Starts the wait unless it runs or the builder ran.
    void start();
    // Builds now, without the wait, unless the builder ran.
    void buildNow();

Q_SIGNALS:
    // The builder has run; once.
    void builtNow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();

    Builder m_builder;
    QStackedLayout *m_stack;
    QWidget *m_built = nullptr;
    QTimer m_timer;
    Start m_start;
};

// Reports the child's size to onChange once per change, after the current frame. Unless
// visible, the child is laid out and keeps its state and input but is not painted.
class ZTMeasureSize final : public QWidget
{
public:
    using OnChange = std::function<void(QSize)>;
    ZTMeasureSize(QWidget *child, OnChange onChange, bool visible = false,
                  QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    std::optional<QSize> lastReported() const { return m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();

    QWidget *m_child;
    OnChange m_onChange;
    std::optional<QSize> m_last;
    bool m_pending = false;
};

// Tab moves through the child's controls in the order they sit in the tree (the order in which
// they were built), never by their place on the screen.
class ZTFocusGroup final : public QWidget
{
public:
    explicit ZTFocusGroup(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    // Sets the order again, after controls were added to the child.
    void applyOrder();

private:
    QWidget *m_child;
};

} // namespace zt
