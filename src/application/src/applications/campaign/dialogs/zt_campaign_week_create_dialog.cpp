/*
 * Asks which campaign package to create and creates it. The choices live in the state object: a
 * drop-down or the period field calls a setter there, the state signals back, and the dialog
 * rebuilds its drop-downs or redraws its messages and buttons from it. Depending on the campaign
 * mode the user names a period as free text or picks a week. Creation is a detached coroutine that
 * answers the dialog only on success.
 */
#include "application/applications/campaign/dialogs/zt_campaign_week_create_dialog.h"

#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/campaign/zt_campaign_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_campaign_week_create_dialog {

// Pads to two digits, so week 7 reads "Week 07" and week 12 "Week 12". Longer numbers are not cut.
QString weekLabel(int week)
{
    return u"Week "_s + QString::number(week).rightJustified(2, u'0');
}

// "-- Select week --": what a drop-down without a choice shows.
QString unchosen(const QString &text)
{
    return u"-- "_s + text + u" --"_s;
}

// Makes the closed look of a drop-down, a text with an arrow. The text is fixed when the widget is
// made, so a new choice needs a new face.
QWidget *face(const QString &text)
{
    auto *face = new QWidget;
    auto *line = tightRow(face, 4);
    line->addWidget(new ZTText(text));
    line->addWidget(new ZTDropdownArrow);
    return face;
}

} // namespace zt_campaign_week_create_dialog

ZTCampaignWeekCreateDialog::ZTCampaignWeekCreateDialog(ZTCampaignModel *model,
                                                       ZTCampaignWeekCreate::Options options,
                                                       int width, QWidget *parent)
    : ZTDialog({.width = width}, parent)
    , m_state(new ZTCampaignWeekCreate(model, std::move(options), this))
    , m_answer(this)
{
    using A = ApplicationText;
    setObjectName(u"campaignWeekCreateDialog"_s);
    QPointer<ZTCampaignWeekCreateDialog> self(this);

    auto *row = new QWidget;
    auto *line = tightRow(row, 10);
    line->addWidget(new ZTText(SharedText::current().campaignPackageGroup()));
    m_year = new ZTDropdown({});
    line->addWidget(m_year);
    // The mode is read once, while the dialog is built. Only one of the period field and the week
    // drop-down is made, and rebuildChoices tests m_week before using it.
    if (m_state->mode() == CampaignMode::period) {
        m_period = new ZTTextInput({.label = currentText(&A::campaignPeriod),
                                    .hint = [] { return u"--"_s; },
                                    .onChanged =
                                        [self](const QString &text) {
                                            if (self)
                                                self->m_state->setPeriod(text);
                                        },
                                    .autofocus = true});
        m_period->setMinimumWidth(200);
        line->addWidget(m_period, 1);
    } else {
        m_week = new ZTDropdown({});
        line->addWidget(m_week);
    }
    // The suffix drop-down exists only if there are suffixes at this point; otherwise m_suffix is
    // left unset and rebuildChoices passes over it.
    if (!m_state->suffixes().isEmpty()) {
        m_suffix = new ZTDropdown({});
        line->addWidget(m_suffix);
    }
    line->addStretch(1);

    m_hint = new QLabel;
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(u"color: #DC3545;"_s);
    auto *explanation = new ZTText(A::current().campaignWeekCreateExplanation());
    explanation->label()->setWordWrap(true);

    m_exists = new QLabel;
    m_exists->setTextFormat(Qt::PlainText);
    // Red on a light pill, so that it reads on any footer colour.
    m_exists->setStyleSheet(
        u"color: #DC3545; background: white; border-radius: 4px; padding: 2px 6px;"_s);
    m_cancel = new ZTCancelButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->pressCancel();
                                       },
                                   .withLabel = true});
    m_create = new ZTCreateButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->pressCreate();
                                       },
                                   .withLabel = true});
    setParts(new ZTDialogHeader(currentText(&SharedText::campaignCreatePackage)),
             new ZTDialogBody({.children = {row, m_hint, explanation}, .flex = 0}),
             new ZTDialogFooter(
                 {.children = {m_exists, ZTDialogFooter::flexibleSpace(), m_cancel, m_create},
                  .spacing = 10}));
    // Has to follow setParts, which hands the dialog the body whose column is changed here.
    body()->column()->setSpacing(10);

    // Only a changed choice alters the faces of the drop-downs. The check and creating signals
    // below affect messages and enabled states, so they run refresh alone.
    connect(m_state, &ZTCampaignWeekCreate::choiceChanged, this, [this] {
        rebuildChoices();
        refresh();
    });
    connect(m_state, &ZTCampaignWeekCreate::checkChanged, this,
            &ZTCampaignWeekCreateDialog::refresh);
    connect(m_state, &ZTCampaignWeekCreate::creatingChanged, this,
            &ZTCampaignWeekCreateDialog::refresh);
    // Fills the still empty drop-downs and sets the first visibility before start, whose signals
    // then find a complete dialog.
    rebuildChoices();
    refresh();
    m_state->start();
}

// Uses the default options and waits for the answer; an ending without one counts as false. The
// model has to stay alive while the dialog is open.
QCoro::Task<bool> ZTCampaignWeekCreateDialog::open(QWidget *opener, ZTCampaignModel &model)
{
    auto *dialog = new ZTCampaignWeekCreateDialog(&model, {}, campaignDialogWidth(opener));
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    co_return answer.value_or(false);
}

// canCreate refuses while the choice cannot be used, and isAnswered stops a second creation once
// the dialog is already on its way to closing.
void ZTCampaignWeekCreateDialog::pressCreate()
{
    if (!m_state->canCreate() || m_answer.isAnswered())
        return;
    detach(runCreate(), "creating a package");
}

// The dialog may be deleted during the wait, so self is tested before m_answer is used. After a
// failed creation the dialog stays open, and refresh can show the failure text.
QCoro::Task<> ZTCampaignWeekCreateDialog::runCreate()
{
    QPointer<ZTCampaignWeekCreateDialog> self(this);
    const bool made = co_await m_state->create();
    if (self && made)
        m_answer.closeAfter(true, std::chrono::milliseconds(0));
}

// Ignored while a creation is running, so the dialog cannot answer false for a package that is
// just being made.
void ZTCampaignWeekCreateDialog::pressCancel()
{
    if (!m_answer.isAnswered() && !m_state->isCreating())
        m_answer.closeAfter(false, std::chrono::milliseconds(0));
}

// Gives each drop-down a complete new set of options, because the face with the current choice is
// part of them. Each entry captures its own value and a guarded pointer, and selecting it only
// calls the state's setter; the redraw then comes back through choiceChanged.
void ZTCampaignWeekCreateDialog::rebuildChoices()
{
    namespace D = zt_campaign_week_create_dialog;
    using A = ApplicationText;
    QPointer<ZTCampaignWeekCreateDialog> self(this);
    ZTDropdown::Options years{.tooltip = currentText(&A::campaignSelectYear)};
    for (const int year : m_state->years())
        years.options.append({.value = year,
                              .label = fixedText(QString::number(year)),
                              .onSelect = [self, year](const QVariant &) {
                                  if (self)
                                      self->m_state->setYear(year);
                              }});
    years.child = D::face(QString::number(m_state->year()));
    m_year->setOptions(std::move(years));
    if (m_week) {
        ZTDropdown::Options weeks{.tooltip = currentText(&A::campaignSelectWeek)};
        for (const int week : m_state->weeks())
            weeks.options.append({.value = week,
                                  .label = fixedText(D::weekLabel(week)),
                                  .onSelect = [self, week](const QVariant &) {
                                      if (self)
                                          self->m_state->setWeek(week);
                                  }});
        // The week is optional and is read only when set. Until then the face shows the select
        // text between dashes.
        weeks.child = D::face(m_state->week() ? D::weekLabel(*m_state->week())
                                              : D::unchosen(A::current().campaignSelectWeek()));
        m_week->setOptions(std::move(weeks));
    }
    if (m_suffix) {
        ZTDropdown::Options suffixes{.tooltip = currentText(&A::campaignSelectSomething)};
        for (const QString &suffix : m_state->suffixes())
            suffixes.options.append({.value = suffix,
                                     .label = fixedText(suffix),
                                     .onSelect = [self, suffix](const QVariant &) {
                                         if (self)
                                             self->m_state->setSuffix(suffix);
                                     }});
        // Here an empty string, not an optional, means that no suffix has been chosen.
        suffixes.child = D::face(m_state->suffix().isEmpty()
                                     ? D::unchosen(A::current().campaignSelectSomething())
                                     : m_state->suffix());
        m_suffix->setOptions(std::move(suffixes));
    }
}

// Derives texts, visibility and enabled states from the state alone, so the order in which its
// signals arrive does not matter.
void ZTCampaignWeekCreateDialog::refresh()
{
    const ApplicationText &texts = ApplicationText::current();
    m_hint->setText(m_state->isPeriodRefused() ? texts.campaignPeriodRefused() : QString());
    m_hint->setVisible(m_state->isPeriodRefused());
    // A failed creation takes precedence over an existing package: if both hold, only the failure
    // is shown.
    m_exists->setText(m_state->hasFailed() ? texts.campaignWeekCreateFailed()
                      : m_state->exists()  ? texts.campaignWeekExists()
                                           : QString());
    // An empty pill would still paint its white box in the footer.
    m_exists->setVisible(!m_exists->text().isEmpty());
    // Create is there once something names a package, and works once its check settled.
    m_create->setVisible(m_state->mode() == CampaignMode::period ? !m_state->period().isEmpty()
                                                                 : m_state->week().has_value());
    m_create->setDisabled(!m_state->canCreate());
    m_cancel->setDisabled(m_state->isCreating());
    m_year->setEnabled(!m_state->isCreating());
}

} // namespace zt
