#include "widgets/data_paging/zt_data_pager.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/lists/zt_list_scope.h"

#include "core/models/zt_paging_model.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>

namespace zt {

ZTDataPager::ZTDataPager(QWidget *parent, ZTPagingModel *model)
    : QWidget(parent)
    , m_given(model != nullptr)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_row = tightRow(this);
    const auto iconButton = [this](ZTIcons icon, WidgetsText::Member tooltip,
                                   void (ZTPagingModel::*step)()) {
        auto *button = new ZTIconButton({.onPressed = [this, step] { go(step); },
                                         .icon = icon,
                                         .tooltip = currentText(tooltip)},
                                        this);
        return button;
    };
    m_first = iconButton(ZTControlIcons::firstPage, &WidgetsText::pagerFirstPage,
                         &ZTPagingModel::gotoFirstPage);
    m_previous = iconButton(ZTControlIcons::previous, &WidgetsText::pagerPreviousPage,
                            &ZTPagingModel::gotoPreviousPage);
    m_next =
        iconButton(ZTControlIcons::next, &WidgetsText::pagerNextPage, &ZTPagingModel::gotoNextPage);
    m_last = iconButton(ZTControlIcons::lastPage, &WidgetsText::pagerLastPage,
                        &ZTPagingModel::gotoLastPage);
    m_pages = tightRow(nullptr);
    m_row->addWidget(m_first);
    m_row->addSpacing(10);
    m_row->addWidget(m_previous);
    m_row->addSpacing(10);
    m_row->addLayout(m_pages);
    m_row->addSpacing(10);
    m_row->addWidget(m_next);
    m_row->addSpacing(10);
    m_row->addWidget(m_last);
    if (model)
        follow(model);
    else if (parent)
        follow(listPagingAbove(this));
    // Also at each show: a list that makes a fresh paging model moves its toolbar, not this.
    whenPlaced(this,
               [this] {
                   if (!m_given)
                       follow(listPagingAbove(this));
               },
               {.onShow = true, .parentedOnly = true});
    if (!m_model)
        refresh();
}

QList<ZTFlatButton *> ZTDataPager::pageButtons() const
{
    QList<ZTFlatButton *> buttons;
    for (const QPointer<ZTFlatButton> &button : m_pageButtons) {
        if (button)
            buttons.append(button);
    }
    return buttons;
}

void ZTDataPager::follow(ZTPagingModel *model)
{
    if (model == m_model && m_connection)
        return;
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection = connect(model, &ZTChangeNotifier::changed, this, &ZTDataPager::refresh);
    refresh();
}

void ZTDataPager::go(void (ZTPagingModel::*step)())
{
    ZTTracerMixin::trace(logger());
    if (m_model)
        (m_model->*step)();
}

void ZTDataPager::refresh()
{
    const int count = m_model ? m_model->pageCount() : 1;
    const int current = m_model ? m_model->currentPage() : 0;
    const bool last = count == current + 1;
    m_first->setDisabledButton(current == 0 || count < 2);
    m_previous->setDisabledButton(current == 0 || count < 3);
    m_next->setDisabledButton(last || count < 3);
    m_last->setDisabledButton(last || count < 2);

    const QList<int> numbers = m_model ? m_model->pageNumbers() : QList<int>{0};
    const bool emptyPage = !m_model || m_model->pageIds().empty();
    // A growing list notifies at each stored chunk while its first pages stay the same: the
    // buttons it shows then are kept, as making and laying out the row again costs a frame.
    if (m_shown && m_shown->numbers == numbers && m_shown->current == current &&
        m_shown->emptyPage == emptyPage)
        return;
    m_shown = Shown{numbers, current, emptyPage};

    // Made anew, so that a button that becomes or stops being the current one starts fresh;
    // the old ones go later, as the press that got here may be theirs.
    for (const QPointer<ZTFlatButton> &button : std::as_const(m_pageButtons)) {
        if (button) {
            button->hide();
            button->deleteLater();
        }
    }
    m_pageButtons.clear();
    for (const int n : numbers) {
        const bool isCurrent = n == current;
        QPointer<ZTDataPager> self(this);
        auto *button = new ZTFlatButton({.label = [n] { return QString::number(n + 1); },
                                         .onPressed =
                                             [self, n] {
                                                 if (!self || !self->m_model)
                                                     return;
                                                 ZTTracerMixin::trace(logger(), QString::number(n));
                                                 if (n != self->m_model->currentPage())
                                                     self->m_model->gotoPage(n);
                                             },
                                         .disabled = isCurrent || emptyPage,
                                         .padding = ZTEdgeInsets::symmetric(10, 0)},
                                        this);
        button->setObjectName(
            QStringLiteral("page_%1_%2")
                .arg(n)
                .arg(isCurrent ? QStringLiteral("true") : QStringLiteral("false")));
        m_pages->addWidget(button);
        m_pageButtons.append(button);
    }
}

} // namespace zt
