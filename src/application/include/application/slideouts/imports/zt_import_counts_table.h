#pragma once

#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;

namespace zt {

// The counts of one server import as a small table: "Created", "Updated" (the saved count),
// "Failed", "Invalid", "Unhandled" (the same in both languages) over one row of numbers, drawn
// again at each change of the model, or `redrawDelay` after its last change.
class ZTImportCountsTable : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    ZTImportCountsTable(ZTChangeNotifier *model, std::function<ImportCounterFields()> counts,
                        std::chrono::milliseconds redrawDelay, QWidget *parent = nullptr);

    // The shown number of a column, left to right.
    QString countText(int column) const;

private:
    void redraw();

    QPointer<ZTChangeNotifier> m_model;
    std::function<ImportCounterFields()> m_counts;
    QList<QLabel *> m_cells;
    QTimer m_redraw;
};

} // namespace zt
