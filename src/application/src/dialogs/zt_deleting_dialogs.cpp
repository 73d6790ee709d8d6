#include "application/dialogs/zt_deleting_dialogs.h"

#include "application/l10n/application_text.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/form/zt_form_field_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int kDeletingBarWidth = 510;
constexpr QRgb kDeletingGreen = 0xFF198754;

ZTTextProvider deletingTitle(const ZTDeletingDialogParams &params)
{
    // The plural of the kind, whatever the number of records.
    if (params.records == ZTDeletingLoop::Records::users)
        return [] { return ApplicationText::current().deleteUser(2); };
    if (params.shops)
        return [] { return ApplicationText::current().deleteShop(2); };
    return [] { return ApplicationText::current().deleteFile(2); };
}

int deletingWidth(const QWidget *parent)
{
    const ZTFormFieldModel *model = parent ? ZTFormFieldModel::above(parent) : nullptr;
    return int(model ? model->slideoutWidth() : ZTFormFieldModel().slideoutWidth());
}

} // namespace

ZTDeletingDialogBase::ZTDeletingDialogBase(const ZTComponentContext &context,
                                           ZTDeletingDialogParams params, QWidget *parent)
    : ZTDialog(
          [&] {
              ZTDialog::Params frame{.width = deletingWidth(parent)};
              frame.header = new ZTDialogHeader(deletingTitle(params));
              return frame;
          }(),
          parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_answer(this)
{
    auto *content = new QWidget;
    auto *row = tightRow(content, 20);
    auto *animation = new ZTProcessingAnimation(content);
    row->addWidget(animation, 0, Qt::AlignBottom);
    auto *column = tightColumn(nullptr);
    column->addSpacing(20);
    m_bar = new ZTLinearProgressIndicator({.color = QColor::fromRgba(kDeletingGreen),
                                           .value = 0,
                                           .maximum = double(m_params.ids.size()),
                                           .width = kDeletingBarWidth});
    column->addWidget(m_bar);
    column->addSpacing(10);
    m_text = new QLabel;
    m_text->setTextFormat(Qt::PlainText);
    column->addWidget(m_text);
    row->addLayout(column);
    row->addStretch(1);
    auto *body = new ZTDialogBody(
        {.children = {content}, .flex = 0, .mainAxis = ZTDialogBody::Alignment::center});
    m_cancel = new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true});
    auto *footer = new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_cancel}});
    setParts(header(), body, footer);
    showProgress(0, int(m_params.ids.size()));
}

QString ZTDeletingDialogBase::titleText() const
{
    return deletingTitle(m_params)();
}

void ZTDeletingDialogBase::showEvent(QShowEvent *event)
{
    ZTDialog::showEvent(event);
    if (!m_loop && m_params.startWhenShown)
        begin();
}

void ZTDeletingDialogBase::begin()
{
    // Once shown: the dialog then stands in its window over the opener.
    ZTUserInfoModel *users = m_context.userInfo;
    m_loop = new ZTDeletingLoop({.records = m_params.records,
                                 .ids = m_params.ids,
                                 .client = m_context.client(),
                                 .bus = m_context.bus,
                                 .customerId = users ? users->customerId().value_or(0) : 0,
                                 .language = ApplicationText::current().language(),
                                 .pause = m_params.pause},
                                this);
    connect(m_loop, &ZTDeletingLoop::progressed, this, &ZTDeletingDialogBase::showProgress);
    connect(m_loop, &ZTDeletingLoop::finished, this,
            [this] { m_answer.closeAfter(ZTYesNoDialog::kNo, std::chrono::milliseconds(0)); });
    m_loop->start();
}

void ZTDeletingDialogBase::showProgress(int started, int count)
{
    m_bar->setMaximum(count);
    m_bar->setValue(started);
    m_text->setText(QStringLiteral("%1 / %2").arg(started).arg(count));
}

void ZTDeletingDialogBase::ON_CancelClick()
{
    logger().log(Level::FINE, QStringLiteral("cancel"));
    setProcessing(true);
    if (m_loop)
        m_loop->cancel();
}

QCoro::Task<std::optional<QString>> ZTDeletingDialogBase::open(QWidget *opener,
                                                               ZTDeletingDialogBase *dialog)
{
    return ModalHost::open(opener, dialog, dialog->answer());
}

} // namespace zt
