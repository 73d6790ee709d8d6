/*
 * Draws the buttons that order, un-order or copy the campaign's filtered files and approve the
 * store's order, and runs what a press starts. The buttons follow the model's changed signal, and
 * the two that work on files also follow the paging, taking label, colour and action from a
 * computed face. A press starts a detached coroutine that asks a question before it calls the
 * model, or hands the copy to a hook. The model may disappear while a question is open, so those
 * coroutines hold it through a QPointer and test it again afterwards.
 */
#include "widgets/campaign/zt_campaign_order_buttons.h"

#include "zt_campaign_question.h"

#include "core/campaign/zt_campaign_model.h"
#include "core/models/zt_paging_model.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/records/entity_records.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

#include <QEvent>
#include <QHBoxLayout>

namespace zt {

namespace {

ZTIcons campaignIconOf(ZTCampaignOrderGlyph glyph)
{
    switch (glyph) {
    case ZTCampaignOrderGlyph::ok:
        return ZTControlIcons::ok;
    case ZTCampaignOrderGlyph::close:
        return ZTControlIcons::close;
    case ZTCampaignOrderGlyph::copy:
        return ZTFileIcons::copy;
    }
    // Reached only by a value outside the cases above. Having no default lets compilers warn when
    // a glyph is added but not handled.
    return ZTControlIcons::ok;
}

ZTButtonFields campaignButtonFields(const ZTCampaignButtonFace &face,
                                    std::function<void()> onPressed)
{
    // A face without an action gets an empty callback, so its button has nothing to run. An empty
    // tooltip likewise becomes an empty provider and not a text of length zero.
    return ZTButtonFields{
        .onPressed = face.action == ZTCampaignOrderAction::none ? std::function<void()>()
                                                                : std::move(onPressed),
        .label = fixedText(face.label),
        .tooltip = face.tooltip.isEmpty() ? ZTTextProvider() : fixedText(face.tooltip),
        .accentColor = face.color,
        .icon = campaignIconOf(face.glyph),
        .disabled = face.disabled};
}

// No paging hashes to 0. The order of the ids counts as well as their values, so a re-sorted list
// normally counts as changed.
size_t filteredIdsHash(const ZTPagingModel *paging)
{
    return paging ? qHash(paging->filteredIds()) : 0;
}

QList<qint64> filteredIdsOf(const ZTPagingModel *paging)
{
    return paging ? paging->filteredIds() : QList<qint64>();
}

} // namespace

// ---- order all / do not order

ZTCampaignDoNotOrderButton::ZTCampaignDoNotOrderButton(ZTCampaignOrderButtonFields fields,
                                                       QWidget *parent)
    : ZTButton({}, parent)
    , m_fields(std::move(fields))
{
    if (m_fields.model)
        connect(m_fields.model, &ZTChangeNotifier::changed, this,
                &ZTCampaignDoNotOrderButton::refresh);
    // The paging can signal without its filtered ids having changed, so this path goes through the
    // hash test; a change of the model always redraws.
    if (m_fields.paging)
        connect(m_fields.paging, &ZTChangeNotifier::changed, this,
                &ZTCampaignDoNotOrderButton::refreshWhenIdsChanged);
    refresh();
}

void ZTCampaignDoNotOrderButton::refreshWhenIdsChanged()
{
    if (filteredIdsHash(m_fields.paging) != m_idsHash)
        refresh();
}

// Computes ids, hash, groups and face in one pass, so that the label shown and the files a press
// would order come from the same state.
void ZTCampaignDoNotOrderButton::refresh()
{
    const QList<qint64> ids = filteredIdsOf(m_fields.paging);
    m_idsHash = filteredIdsHash(m_fields.paging);
    m_groups = m_fields.model ? m_fields.model->groupedByOrderStatus(ids) : ZTCampaignOrderGroups();
    // A missing model is treated as a busy one.
    const bool busy = !m_fields.model || m_fields.model->isBusy();
    m_face =
        orderButtonFace(m_groups, !ids.isEmpty(), m_fields.disabled, busy, SharedText::current());
    // The press runs the action of the face that was drawn. The callback needs just two branches,
    // because campaignButtonFields() drops it when the action is none.
    const ZTCampaignOrderAction action = m_face.action;
    setFields(campaignButtonFields(m_face, [this, action] {
        detach(action == ZTCampaignOrderAction::orderAll ? ON_OrderAll() : ON_OrderNone(),
               "ordering the campaign list's items");
    }));
}

bool ZTCampaignDoNotOrderButton::event(QEvent *event)
{
    // Label and tooltip are fixed texts made in refresh(), so they change language only when the
    // face is built again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    return ZTButton::event(event);
}

QCoro::Task<> ZTCampaignDoNotOrderButton::ON_OrderAll()
{
    co_await askAndOrder(true);
}

QCoro::Task<> ZTCampaignDoNotOrderButton::ON_OrderNone()
{
    co_await askAndOrder(false);
}

QCoro::Task<> ZTCampaignDoNotOrderButton::askAndOrder(bool order)
{
    // The group as it was when pressed: the one the question counts.
    const QList<RecordPtr<CorvaneFile>> group = order ? m_groups.notOrdered : m_groups.ordered;
    const SharedText &texts = SharedText::current();
    QPointer<ZTCampaignModel> model = m_fields.model;
    if (!model)
        co_return;
    const bool yes =
        co_await askCampaignQuestion(this, orderQuestion(order, group.size(), texts), logger());
    // Only locals are used after the wait, since button and model may both be gone by then. The
    // QPointer is null if the model was destroyed.
    if (yes && model)
        co_await model->doOrderFiles(texts, group, order);
}

// ---- copy to another order

ZTCampaignCopyToOtherOrderButton::ZTCampaignCopyToOtherOrderButton(
    ZTCampaignOrderButtonFields fields, std::shared_ptr<const ZTCampaignDialogHooks> hooks,
    QWidget *parent)
    : ZTButton({}, parent)
    , m_fields(std::move(fields))
    , m_hooks(std::move(hooks))
{
    if (m_fields.model)
        connect(m_fields.model, &ZTChangeNotifier::changed, this,
                &ZTCampaignCopyToOtherOrderButton::refresh);
    if (m_fields.paging)
        connect(m_fields.paging, &ZTChangeNotifier::changed, this,
                &ZTCampaignCopyToOtherOrderButton::refreshWhenIdsChanged);
    refresh();
}

void ZTCampaignCopyToOtherOrderButton::refreshWhenIdsChanged()
{
    if (filteredIdsHash(m_fields.paging) != m_idsHash)
        refresh();
}

void ZTCampaignCopyToOtherOrderButton::refresh()
{
    m_idsHash = filteredIdsHash(m_fields.paging);
    const bool busy = !m_fields.model || m_fields.model->isBusy();
    // The face depends on whether there are filtered ids at all, not on which ones; the ids
    // themselves are read at the press.
    m_face = copyButtonFace(!filteredIdsOf(m_fields.paging).isEmpty(), m_fields.disabled, busy,
                            SharedText::current());
    setFields(
        campaignButtonFields(m_face, [this] { detach(ON_Copy(), "copying to another order"); }));
}

bool ZTCampaignCopyToOtherOrderButton::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    return ZTButton::event(event);
}

QCoro::Task<> ZTCampaignCopyToOtherOrderButton::ON_Copy()
{
    QPointer<ZTCampaignModel> model = m_fields.model;
    if (!model || !m_hooks)
        co_return;
    // This local share keeps the hooks alive until the dialog returns, even if the button and its
    // m_hooks are destroyed meanwhile.
    const std::shared_ptr<const ZTCampaignDialogHooks> hooks = m_hooks;
    const bool copied =
        co_await hooks->copyToOtherOrder(this, *model, filteredIdsOf(m_fields.paging));
    // The result is just logged; the button redraws when the model or the paging signals a change.
    ZTTracerMixin::finest(logger(), QStringLiteral("COPY DIALOG RETURNED %1").arg(copied));
}

// ---- approve the store's order

namespace {

// Nothing to approve without a published week's order, and nothing twice while the model works.
bool approveDisabled(const ZTCampaignModel *model)
{
    // The null test must stay first, because the other three conditions call the model.
    return !model || model->isBusy() || !model->userOrderFolder() || !model->isPublished();
}

} // namespace

ZTCampaignUserOrderApproveButton::ZTCampaignUserOrderApproveButton(QPointer<ZTCampaignModel> model,
                                                                   QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    auto *layout = tightRow(this);
    const ZTCampaignButtonFace face = approveButtonFace(false, SharedText::current());
    // The label is computed at each request, so it comes in the current language; the colour is
    // taken once, here.
    m_button = new ZTFilledButton(
        {.onPressed = [this] { detach(ON_Tap(), "approving the store's order"); },
         .icon = ZTControlIcons::ok,
         .label = [] { return approveButtonFace(false, SharedText::current()).label; },
         .color = face.color,
         .iconSize = 24,
         .padding = ZTEdgeInsets::symmetric(20, 0)},
        this);
    layout->addWidget(m_button);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this,
                &ZTCampaignUserOrderApproveButton::refresh);
    // Set directly, because refresh() returns early when the state equals m_disabled and could
    // skip the first one.
    m_disabled = approveDisabled(m_model);
    m_button->setDisabledButton(m_disabled);
}

// Touches the button only when the state flips: further signals during one busy spell change
// nothing.
void ZTCampaignUserOrderApproveButton::refresh()
{
    const bool disabled = approveDisabled(m_model);
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    m_button->setDisabledButton(disabled);
}

QCoro::Task<> ZTCampaignUserOrderApproveButton::ON_Tap()
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTCampaignModel> model = m_model;
    if (!model)
        co_return;
    // A year or week that is not set appears in the question as an empty name.
    const auto nameOf = [](const RecordPtr<CorvaneFolder> &folder) {
        return folder ? folder->name : QString();
    };
    const ZTCampaignQuestion question = approveOrderQuestion(
        nameOf(model->yearFolder()), nameOf(model->weekFolder()), SharedText::current());
    const bool yes = co_await askCampaignQuestion(this, question, logger());
    if (yes && model)
        co_await model->doApproveUserOrder();
}

} // namespace zt
