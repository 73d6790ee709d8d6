/*
 * Holds the scaffold's layout flags and tells listeners of a change from a later microtask, not
 * from inside the setter. The setters share one compare-and-store helper, and copyWith builds a
 * separate model with some of the flags replaced.
 */
#include "widgets/scaffold/zt_scaffold_model.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"

namespace zt {

ZTScaffoldModel *ZTScaffoldModel::above(const QObject *context)
{
    return maybeOf<ZTScaffoldModel>(context);
}

ZTScaffoldModel::ZTScaffoldModel(QObject *parent)
    : ZTChangeNotifier(parent)
{}

// Setting the value a field already has notifies nobody, so listeners may set flags again without
// causing an endless round.
void ZTScaffoldModel::update(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    // The field is new as soon as the setter returns, but listeners run later. The QPointer drops
    // the call if the model is destroyed in between.
    scheduleMicrotask([self = QPointer<ZTScaffoldModel>(this)] {
        if (self)
            self->notifyListeners();
    });
}

void ZTScaffoldModel::setFixedDrawerOnlyIcons(bool value)
{
    update(m_fixedDrawerOnlyIcons, value);
}
void ZTScaffoldModel::setFixedDrawer(bool value)
{
    update(m_fixedDrawer, value);
}
void ZTScaffoldModel::setShowTabs(bool value)
{
    update(m_showTabs, value);
}
void ZTScaffoldModel::setModalSlideout(bool value)
{
    update(m_modalSlideout, value);
}
void ZTScaffoldModel::setFullWidthSlideout(bool value)
{
    update(m_fullWidthSlideout, value);
}
void ZTScaffoldModel::setIsDrawerOpen(bool value)
{
    update(m_isDrawerOpen, value);
}
void ZTScaffoldModel::setIsSlideoutOpen(bool value)
{
    update(m_isSlideoutOpen, value);
}

// An unset optional keeps this model's value: fixedDrawer true here and no change given yields
// true in the copy.
std::shared_ptr<ZTScaffoldModel>
ZTScaffoldModel::copyWith(const ZTScaffoldModelChanges &changes) const
{
    auto copy = std::make_shared<ZTScaffoldModel>();
    copy->m_fixedDrawer = changes.fixedDrawer.value_or(m_fixedDrawer);
    copy->m_fixedDrawerOnlyIcons = changes.fixedDrawerOnlyIcons.value_or(m_fixedDrawerOnlyIcons);
    copy->m_fullWidthSlideout = changes.fullWidthSlideout.value_or(m_fullWidthSlideout);
    copy->m_modalSlideout = changes.modalSlideout.value_or(m_modalSlideout);
    copy->m_showTabs = m_showTabs;
    return copy;
}

} // namespace zt
