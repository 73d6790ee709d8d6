/*
 * Asks the user, in a modal dialog, to pick one name from a list of template users or the "none"
 * entry, and hands the pick to an awaiting caller. choose() builds the dialog and suspends until
 * it is answered. A pick in the dropdown goes through select(), which stores the name and has
 * rebuild() renew the options and the face. Both footer buttons settle the same single answer:
 * apply with the stored name, cancel with nullopt.
 */
#include "application/applications/admin/dialogs/zt_user_from_template_dialog.h"

#include "application/l10n/application_text.h"
#include "core/admin/zt_users_rules.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QHBoxLayout>
#include <QPointer>

namespace zt {

// The selection starts on the joker name, so applying without touching the dropdown answers with
// that name and not with nullopt. A caller has to treat the two results differently.
ZTUserFromTemplateDialog::ZTUserFromTemplateDialog(QList<RecordPtr<CorvaneUser>> templates,
                                                   QWidget *parent)
    : ZTDialog({.width = kWidth, .height = kHeight}, parent)
    , m_selected(ZTUsersRecords::jokerName())
    , m_answer(this)
{
    // Null records are skipped and just the names are kept, in the order given: two users with a
    // null between them give two entries.
    for (const RecordPtr<CorvaneUser> &user : templates) {
        if (user)
            m_names.append(user->name);
    }
    QPointer<ZTUserFromTemplateDialog> self(this);
    auto *row = new QWidget;
    auto *line = tightRow(row);
    line->addWidget(new ZTText(ApplicationText::current().userTemplateSelect()));
    line->addWidget(new ZTText(QStringLiteral(":")));
    line->addSpacing(10);
    // Created without options; rebuild() at the end of the constructor fills it, so that call has
    // to come after this assignment.
    m_dropdown = new ZTDropdown({});
    line->addWidget(m_dropdown);
    line->addStretch(1);
    auto *explanation = new ZTText(ApplicationText::current().userTemplateExplanation());
    explanation->label()->setWordWrap(true);
    auto *gap = new QWidget;
    gap->setFixedHeight(20);
    m_cancel = new ZTCancelButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->cancel();
                                       },
                                   .withLabel = true});
    m_apply = new ZTApplyButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->close();
                                     },
                                 .withLabel = true});
    setParts(new ZTDialogHeader(currentText(&ApplicationText::userTemplateTitle)),
             new ZTDialogBody({.children = {row, gap, explanation}}),
             new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_apply},
                                 .spacing = 10}));
    rebuild();
}

QCoro::Task<std::optional<QString>>
ZTUserFromTemplateDialog::choose(QWidget *opener, QList<RecordPtr<CorvaneUser>> templates)
{
    auto *dialog = new ZTUserFromTemplateDialog(std::move(templates));
    // The outer optional comes from the modal host, the inner one from the dialog. Both an empty
    // outer value and a cancelled inner one end as nullopt, so the caller sees one kind of "no
    // choice".
    const std::optional<std::optional<QString>> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    co_return answer.value_or(std::nullopt);
}

void ZTUserFromTemplateDialog::select(const QString &value)
{
    m_selected = value;
    rebuild();
}

void ZTUserFromTemplateDialog::close()
{
    // The first answer wins: a second press, or apply after cancel, changes nothing.
    if (!m_answer.isAnswered())
        m_answer.closeAfter(std::optional(m_selected), std::chrono::milliseconds(0));
}

void ZTUserFromTemplateDialog::cancel()
{
    if (!m_answer.isAnswered())
        m_answer.closeAfter(std::nullopt, std::chrono::milliseconds(0));
}

// The face is part of the options, so a new selection needs the whole set built again, not just a
// changed label.
void ZTUserFromTemplateDialog::rebuild()
{
    QPointer<ZTUserFromTemplateDialog> self(this);
    const auto option = [self](const QString &value, ZTTextProvider label) {
        return ZTDropdownOption{
            .value = value, .label = std::move(label), .onSelect = [self, value](const QVariant &) {
                if (self)
                    self->select(value);
            }};
    };
    ZTDropdown::Options options{.mode = ZTDropdownMode::label,
                                .icon = ZTControlIcons::check,
                                .tooltip = currentText(&ApplicationText::userTemplateSelection)};
    // The joker entry comes first, so two templates make a list of three.
    options.options.append(
        option(ZTUsersRecords::jokerName(), currentText(&ApplicationText::userTemplateNone)));
    for (const QString &name : std::as_const(m_names))
        options.options.append(option(name, fixedText(ZTUsersRecords::templateLabel(name))));
    // The face: the chosen entry's label and the arrow that says it opens.
    auto *face = new QWidget;
    auto *line = tightRow(face, 4);
    line->addWidget(new ZTText(m_selected == ZTUsersRecords::jokerName()
                                   ? ApplicationText::current().userTemplateNone()
                                   : ZTUsersRecords::templateLabel(m_selected)));
    line->addWidget(new ZTDropdownArrow);
    options.child = face;
    m_dropdown->setOptions(std::move(options));
}

} // namespace zt
