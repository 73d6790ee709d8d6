#pragma once

// moc cannot parse the store headers; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/lists/zt_record_listing.h"
#endif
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

// Provides a list's selection model to the widgets below it: its own, or a listing's (a view
// over it).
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
    // A view over the listing's selection; its owner hears the listing's model itself.
    GenericListSelection(ZTRecordListing<R> &listing, QWidget *child, QWidget *parent = nullptr)
        : GenericListSelectionCore(
              {.multiple = listing.selection().multiple(),
               .selection = listing.selection().selectedIds()},
              [&listing](ZTProvider &scope, const Params &) -> ZTSelectedItemsModelCore * {
                  scope.provideExternal<ZTSelectedItemsModel<R>>(&listing.typedSelection());
                  return &listing.typedSelection();
              },
              child, parent)
    {}
};

} // namespace zt
