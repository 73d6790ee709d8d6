/*
 * Shows a campaign question as a yes/no dialog and reduces the reply to a bool for the caller.
 */
#include "zt_campaign_question.h"

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

using namespace Qt::StringLiterals;

namespace zt {

QCoro::Task<bool> askCampaignQuestion(QWidget *opener, ZTCampaignQuestion question,
                                      const Logger &logger, ZTIcons icon)
{
    // Without details the provider stays empty, so the dialog gets none and not a blank text.
    ZTYesNoDialog::Params params{
        .title = fixedText(question.title),
        .question = fixedText(question.question),
        .details = question.details.isEmpty() ? ZTTextProvider() : fixedText(question.details),
        .icon = icon,
        .iconColor = question.iconColor,
        .width = 640};
    const std::optional<QString> answer = co_await ZTYesNoDialog::ask(opener, std::move(params));
    ZTTracerMixin::finest(
        logger, QStringLiteral("YESNO DIALOG RETURNED %1").arg(answer.value_or(u"null"_s)));
    // An empty optional never equals kYes, so closing the dialog without a reply counts as no; the
    // log shows that case as null.
    co_return answer == ZTYesNoDialog::kYes;
}

} // namespace zt
