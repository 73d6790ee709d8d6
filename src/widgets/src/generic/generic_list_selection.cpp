/*
 * Hosts a list widget and a selection model made by the caller's factory. Changes in the model go
 * out through onSelectionChanged, and setSelection brings the host's choice in.
 */
#include "widgets/generic/generic_list_selection.h"

#include "pkg_core/list_extension.h"

#include <QVBoxLayout>

namespace zt {

GenericListSelectionCore::GenericListSelectionCore(Params params, const Make &make, QWidget *child,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    // The factory must return a model, since it is connected and used without a check.
    m_model = make(*new ZTProvider(this), m_params);
    connect(m_model, &ZTChangeNotifier::changed, this, [this] {
        if (m_params.onSelectionChanged)
            m_params.onSelectionChanged(m_model->selectedIds());
    });
}

void GenericListSelectionCore::setSelection(const QList<qint64> &ids)
{
    // Compared with the last list handed in, not with the model, so repeating that list does not
    // undo what was selected since.
    if (ListExtension::equalElements(ids, m_params.selection))
        return;
    m_params.selection = ids;
    // A host that hands back the ids it has just received stops here, which prevents a loop.
    if (ListExtension::equalElements(m_model->selectedIds(), ids))
        return;
    m_model->doUnselectAll();
    // No doSelectAll follows for an empty list, so the listeners are told by hand.
    if (ids.isEmpty())
        m_model->notifyListeners();
    else
        m_model->doSelectAll(ids);
}

void GenericListSelectionCore::setMultiple(bool multiple)
{
    if (multiple == m_model->multiple())
        return;
    m_model->setMultiple(multiple);
    m_model->doSelectNone();
}

} // namespace zt
