#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace zt {

// One collapsible panel: a header made by its builder for the expanded flag, a body shown
// below it while expanded. The list takes the body over.
struct ZTExpansionPanel
{
    std::function<QWidget *(bool expanded)> headerBuilder;
    QWidget *body = nullptr;
    bool expanded = false;
};

// The kit's list of collapsible panels. It keeps no open state: a tap anywhere on a header row
// (the arrow has no action of its own) asks the owner through the callback, with the panel's
// index and its current flag; the owner flips it and gives the panels again (setPanels).
// Panels are light grey, adjacent ones split by a grey line, an open one set apart by gaps.
class ZTExpansionPanelList final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kPanelColor = 0xFFEAEAEA;
    static constexpr QRgb kDividerColor = 0xFF9E9E9E;
    static constexpr int kGap = 16;
    static constexpr int kArrowMargin = 8;
    static constexpr int kArrowSize = 24;
    static constexpr int kFadeMs = 200;

    struct Params
    {
        QList<ZTExpansionPanel> children = {};
        std::function<void(int index, bool expanded)> expansionCallback = {};
        double headerMinHeight = 48;
    };
    explicit ZTExpansionPanelList(Params params, QWidget *parent = nullptr);

    // New panels (new flags): headers are made anew, bodies kept, shown or hidden.
    void setPanels(QList<ZTExpansionPanel> panels);

    // What the list lays out, in order: a panel's index, or -1 for a gap.
    static QList<int> items(const QList<bool> &expanded);

    int panelCount() const { return int(m_panels.size()); }
    QWidget *headerRow(int index) const;
    QWidget *body(int index) const;
    QWidget *slice(int index) const;
    // The gaps laid out now.
    QList<QWidget *> gaps() const;

private:
    void rebuild();
    void fadeIn(QWidget *body);

    Params m_params;
    QList<ZTExpansionPanel> m_panels;
    QVBoxLayout *m_column = nullptr;
    QList<QPointer<QWidget>> m_slices;
    QList<QPointer<QWidget>> m_headers;
    QList<QPointer<QWidget>> m_gaps;
    bool m_built = false;
};

} // namespace zt
