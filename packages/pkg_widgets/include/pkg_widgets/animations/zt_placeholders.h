#pragma once

#include "pkg_core/shared_enums.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zt {

class ZTCircularProgressIndicator;
class ZTLabel;
class ZTShownAnimation;

// The progress (0 to 1) of a running job that the empty-list placeholders below the screen
// that provides it show. Setting another value notifies at once; after dispose nobody hears.
class ZTEmptyListAnimationProgressModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    using ZTChangeNotifier::ZTChangeNotifier;
    double value() const { return m_value; }
    void setValue(double value);

    // What the placeholder's label shows: the whole percentage while 0 < value < 1 (0.505 is
    // "50%"), else the zero-count text.
    static QString progressText(double value, const QString &zeroText);

private:
    double m_value = 0;
};

// Two arcs turning in opposite directions around a child: the inner one in the theme's error
// colour, the outer one in its primary colour, each with a dot at its head, one turn per
// `turnMs`, while shown.
class ZTCircularAnimator final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTurnMs = 30'000;
    static constexpr double kSize = 200;
    static constexpr double kOrnamentSize = 3;

    explicit ZTCircularAnimator(QWidget *child, QWidget *parent = nullptr, int turnMs = kTurnMs);
    QWidget *child() const { return m_child; }
    bool isRunning() const;
    double phase() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
    ZTShownAnimation *m_turn = nullptr;
};

// Plays an entry animation for a dialog, a card or a circular animator when it appears
// (opacity, scale and a vertical offset, from their start values to rest over 500 ms); any
// other child is shown as it is.
class ZTAnimationWrapper final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEntryMs = 500;
    enum class Entry { dialog, card, circularAnimator, none };
    struct Start
    {
        double opacity = 1;
        double scale = 1;
        double offsetY = 0;
    };

    ZTAnimationWrapper(QWidget *child, bool animate, QWidget *parent = nullptr,
                       int entryMs = kEntryMs);

    // A dialog or an alert dialog (a QDialog, or a control whose "ztEntry" property says
    // "dialog"), a card (property "card"), the circular animator, or none.
    static Entry entryOf(const QWidget *child);
    static Start startOf(Entry entry);

    QWidget *child() const { return m_child; }
    Entry entry() const { return m_entry; }
    bool isAnimating() const;
    // The values now: opacity, scale and offset, at rest when not animating.
    Start current() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyEntryFrame();

    QPointer<QWidget> m_child;
    Entry m_entry;
    ZTShownAnimation *m_animation = nullptr;
};

using ZTEmptyListLabel = std::function<QString(const QWidget *context, int count)>;

// The placeholder of an empty list: the view type's icon and the label's zero-count text
// inside the circular animator, and, where a screen provides a progress model above it, the
// job's progress as a ring and a percentage. Make it with its parent, so that it finds the model.
class ZTEmptyListAnimation final : public QWidget
{
    Q_OBJECT
public:
    ZTEmptyListAnimation(ViewType viewType, ZTEmptyListLabel label, QWidget *parent);

    static ZTIcons iconFor(ViewType viewType);
    // The label's text now.
    QString labelText() const;
    // The ring of the provided progress model, else nullptr.
    ZTCircularProgressIndicator *progressRing() const;
    ZTCircularAnimator *animator() const { return m_animator; }

private:
    ViewType m_viewType;
    ZTEmptyListLabel m_label;
    QPointer<ZTLabel> m_labelWidget;
    QPointer<ZTCircularProgressIndicator> m_ring;
    ZTCircularAnimator *m_animator = nullptr;
};

// The placeholder of a search without results: the view type's icon under a faint red search
// icon, the zero-count text, inside the circular animator.
class ZTEmptySearchResultAnimation final : public QWidget
{
    Q_OBJECT
public:
    ZTEmptySearchResultAnimation(ViewType viewType, ZTEmptyListLabel label,
                                 QWidget *parent = nullptr);
    QString labelText() const;
    QWidget *searchIcon() const { return m_search; }
    QWidget *viewIcon() const { return m_view; }
    ZTCircularAnimator *animator() const { return m_animator; }

private:
    QWidget *m_view = nullptr;
    QWidget *m_search = nullptr;
    ZTLabel *m_labelWidget = nullptr;
    ZTCircularAnimator *m_animator = nullptr;
};

} // namespace zt
