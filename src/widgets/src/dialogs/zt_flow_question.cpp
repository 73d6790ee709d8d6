/*
 * Asks a yes/no question from a plain ZTFlowQuestion record and awaits the reply;
 * flowQuestionParams() turns its fields into dialog parameters, and askFlowQuestion() is true just
 * for kYes.
 */
#include "widgets/dialogs/zt_flow_question.h"

namespace zt {

ZTYesNoDialog::Params flowQuestionParams(const ZTFlowQuestion &question)
{
    // Empty details or an empty warning line become empty providers. The icon colour has an order:
    // an explicit iconColor wins, then the warning colour if warning is set, otherwise none.
    return ZTYesNoDialog::Params{
        .title = [title = question.title] { return title; },
        .question = [text = question.question] { return text; },
        .details = question.details.isEmpty()
                       ? ZTTextProvider()
                       : ZTTextProvider([details = question.details] { return details; }),
        .warning = question.warningLine.isEmpty()
                       ? ZTTextProvider()
                       : ZTTextProvider([line = question.warningLine] { return line; }),
        .icon = question.icon,
        .iconColor = question.iconColor
                         ? std::optional<QColor>(QColor::fromRgba(*question.iconColor))
                     : question.warning ? std::optional<QColor>(ZTYesNoDialog::warningColor())
                                        : std::optional<QColor>(),
        .width = 640};
}

QCoro::Task<bool> askFlowQuestion(QWidget *opener, ZTFlowQuestion question)
{
    auto asking = ZTYesNoDialog::ask(opener, flowQuestionParams(question));
    const std::optional<QString> answer = co_await std::move(asking);
    ZTYesNoDialog::logger().log(Level::FINEST, QStringLiteral("YESNO DIALOG RETURNED ") +
                                                   answer.value_or(QStringLiteral("none")));
    // A missing answer is tested first, so it counts as no.
    co_return answer &&*answer == ZTYesNoDialog::kYes;
}

} // namespace zt
