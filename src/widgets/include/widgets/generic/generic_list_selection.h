#pragma once

#include "core/models/zt_selected_items_model.h"
#include "pkg_state_management/zt_provider.h"

#include <QWidget>

#include <functional>

namespace zt {

class ZTEventBus;

struct GenericListSelectionParams
{
    bool multiple = false;
    // The ids selected at the start.
    QList<qint64> selection = {};
    // The selected ids, in the order they were selected, after every change of the model.
    std::function<void(const QList<qint64> &)> onSelectionChanged = {};
    // Source of the deletion notices; none: deletions are not heard.
    ZTEventBus *eventBus = nullptr;
};

// Owns a list's selection model and provides it to the widgets below it.
class GenericListSelectionCore : public QWidget
{
    Q_OBJECT
public:
    using Params = GenericListSelectionParams;

    ZTSelectedItemsModelCore &model() const { return *m_model; }
    QWidget *child() const { return m_child; }

    // An owner's new selection: when it differs from the model's (in order), it becomes the
    // model's, which notifies once.
    void setSelection(const QList<qint64> &ids);
    // Another mode empties the selection: the mode's notice, then the emptied selection's.
    void setMultiple(bool multiple);

protected:
    using Make = std::function<ZTSelectedItemsModelCore *(ZTProvider &, const Params &)>;
    GenericListSelectionCore(Params params, const Make &make, QWidget *child, QWidget *parent);

private:
    Params m_params;
    ZTSelectedItemsModelCore *m_model = nullptr;
    QWidget *m_child = nullptr;
};

// The selection of records of type R: it provides a ZTSelectedItemsModel<R>.
template <class R>
class GenericListSelection final : public GenericListSelectionCore
{
public:
    GenericListSelection(Params params, QWidget *child, QWidget *parent = nullptr)
        : GenericListSelectionCore(
              std::move(params),
              [](ZTProvider &scope, const Params &p) -> ZTSelectedItemsModelCore * {
                  return scope.provide<ZTSelectedItemsModel<R>>([&p](const ZTProvider &) {
                      return std::make_shared<ZTSelectedItemsModel<R>>(p.multiple, p.eventBus,
                                                                       p.selection);
                  });
              },
              child, parent)
    {}
};

} // namespace zt
