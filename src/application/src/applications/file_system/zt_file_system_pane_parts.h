#pragma once

// Small pieces the Files application's panes share.
#include "core/models/zt_selected_items_model.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/lists/zt_record_list.h"

#include <QHBoxLayout>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

namespace zt::file_system_panes {

inline constexpr int kSpinnerSize = 24;

// The spinner centred in its own box, for a stacked page.
inline QWidget *centredSpinner(ZTCircularProgressIndicator *&spinner, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    spinner = new ZTCircularProgressIndicator({.size = kSpinnerSize, .strokeWidth = 4}, box);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

// Room that the toolbar's other controls leave, so that the pager sits at the end.
inline QWidget *toolbarSpacer(QWidget *parent)
{
    auto *spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return spacer;
}

// Sizes first: two empty lists compared directly may hand memcmp a null pointer.
inline bool sameIds(const QList<qint64> &a, const QList<qint64> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

// Shows the state's selection in a list when it differs from the one last shown there; the
// list reports it back, which its owner ignores as the selection it already holds. Only a new
// selection is pushed: the list's report comes later, and a pushed older one would come back as
// the user's choice.
inline void showSelection(ZTRecordListWidget &list, const QList<qint64> &ids, QList<qint64> &shown)
{
    if (sameIds(ids, shown))
        return;
    shown = ids;
    if (ZTSelectedItemsModelCore *model = list.selection())
        model->doSelectAll(ids); // nothing when it already holds them
}

} // namespace zt::file_system_panes
