#include "application/applications/file_system/zt_file_overwrite_dialog.h"

#include "application/l10n/application_text.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_rename_rule.h"
#include "core/mixins/zt_message_mixins.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_name_service.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/form/zt_input_error.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QSet>

namespace zt {

namespace {

constexpr int kDialogHeight = 340;
constexpr int kExtraWidth = 160;
constexpr int kInputShorter = 100;
constexpr int kOverwriteGap = 10;

QString payloadFlag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

ZTFormFieldValues formValues(const QWidget *opener)
{
    const ZTFormFieldModel *model = opener ? ZTFormFieldModel::above(opener) : nullptr;
    return model ? model->values() : ZTFormFieldValues{};
}

QWidget *overwriteRow(QList<QWidget *> children)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kOverwriteGap);
    for (QWidget *child : children) {
        if (child)
            layout->addWidget(child);
        else
            layout->addStretch(1);
    }
    return row;
}

} // namespace

ZTFileOverwriteDialogPayload ZTFileOverwriteDialogPayload::copyWith(CorvaneFile newFile,
                                                                    qint64 newSourceParentId,
                                                                    qint64 newParentId) const
{
    ZTFileOverwriteDialogPayload copy = *this;
    copy.file = std::move(newFile);
    copy.sourceParentId = newSourceParentId;
    copy.parentId = newParentId;
    return copy;
}

QString ZTFileOverwriteDialogPayload::toString() const
{
    return QStringLiteral("ZTFileOverwriteDialogPayload(all=%1, rename=%2, overwrite=%3, skip=%4, "
                          "cancel=%5, targetName=%6)")
        .arg(payloadFlag(all), payloadFlag(rename), payloadFlag(overwrite), payloadFlag(skip),
             payloadFlag(cancel), targetName);
}

ZTClashAnswer ZTFileOverwriteDialogPayload::toAnswer() const
{
    if (cancel)
        return {ZTClashChoice::cancel};
    if (skip)
        return {ZTClashChoice::skip, all};
    if (rename)
        return {ZTClashChoice::rename, all, targetName};
    if (overwrite)
        return {ZTClashChoice::overwrite, all};
    return {ZTClashChoice::cancel};
}

ZTFileOverwriteDialog::ZTFileOverwriteDialog(const ZTComponentContext &context, Params params,
                                             QWidget *parent)
    : ZTDialog(
          [&] {
              const ZTFormFieldValues form = formValues(parent);
              ZTDialog::Params frame{.width =
                                         int(ZTFormFieldModel(form).slideoutWidth()) + kExtraWidth,
                                     .height = kDialogHeight};
              frame.header = new ZTDialogHeader(currentText(&ApplicationText::fileAlreadyExists));
              return frame;
          }(),
          parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_answer(this)
    , m_all(m_params.payload.all)
    , m_rename(m_params.payload.rename)
    , m_overwrite(m_params.payload.overwrite)
    , m_skip(m_params.payload.skip)
    , m_cancel(m_params.payload.cancel)
{
    const ZTFormFieldValues form = formValues(parent);
    const CorvaneFile &file = m_params.payload.file;
    auto path = [this, &file](qint64 folder) {
        return new ZTFolderPath(m_context, {.folderId = folder, .selectedName = file.name});
    };
    auto formRow = [](ApplicationText::Member label, QWidget *child) {
        return new ZTCorvaneFormField({.label = currentText(label),
                                       .child = child,
                                       .dividerLines = ZTFormFieldDividerLines::bottomOnly});
    };

    m_name = new ZTTextInput({.text = file.name,
                              .onChanged = [this](const QString &name) { onEdited(name); },
                              .border = true});
    m_name->setFixedWidth(int(form.dataWidth) - kInputShorter);
    QPointer<ZTFileOverwriteDialog> self(this);
    m_suggest = new ZTFlatButton({.label = currentText(&ApplicationText::overwriteSuggest),
                                  .tooltip = currentText(&ApplicationText::overwriteSuggestTooltip),
                                  .onPressed =
                                      [self] {
                                          if (self)
                                              detach(self->ON_SuggestClick(), "suggest a name");
                                      },
                                  .toUpperCase = true,
                                  .disabled = m_all});
    auto *renameData = overwriteRow({m_name, nullptr, m_suggest});
    renameData->setFixedWidth(int(form.dataWidth)); // the input and Suggest within the data cell

    auto *errorLine = new QWidget;
    m_errorRow = new QHBoxLayout(errorLine);
    m_errorRow->setContentsMargins(0, 0, 0, 0);

    auto *body = new ZTDialogBody(
        {.children = {formRow(&ApplicationText::copySource, path(m_params.payload.sourceParentId)),
                      formRow(&ApplicationText::copyTarget, path(m_params.payload.parentId)),
                      formRow(&ApplicationText::overwriteNewName, renameData), errorLine},
         .flex = 1,
         .mainAxis = ZTDialogBody::Alignment::center});

    QList<QWidget *> buttons;
    if (m_params.count > 1) {
        m_applyToAll = new ZTCheckBox(
            {.value = m_all, .onChanged = [this](bool value) { ON_ApplyToAllClick(value); }});
        buttons << new ZTLabel(currentText(&ApplicationText::overwriteApplyToAll), ViewType::form)
                << m_applyToAll;
    }
    buttons << ZTDialogFooter::flexibleSpace();
    m_cancelButton =
        new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true});
    m_renameButton =
        new ZTRenameButton({.onPressed = [this] { ON_RenameClick(); }, .withLabel = true});
    m_overwriteButton =
        new ZTOverwriteButton({.onPressed = [this] { ON_OverwriteClick(); }, .withLabel = true});
    m_skipButton = new ZTSkipButton({.onPressed = [this] { ON_SkipClick(); }, .withLabel = true});
    buttons << m_cancelButton << m_renameButton << m_overwriteButton << m_skipButton;
    auto *footer = new ZTDialogFooter({.children = buttons, .spacing = kOverwriteGap});
    setParts(header(), body, footer);

    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(m_params.checkDelay);
    connect(&m_checkTimer, &QTimer::timeout, this, [this] {
        if (m_name)
            detach(ON_Input(m_name->text()), "check a suggested name");
    });
    refresh();
}

QCoro::Task<std::optional<ZTFileOverwriteDialogPayload>>
ZTFileOverwriteDialog::ask(QWidget *opener, ZTComponentContext context, Params params)
{
    auto *dialog = new ZTFileOverwriteDialog(context, std::move(params), opener);
    auto answer = ModalHost::open(opener, dialog, dialog->answer());
    std::optional<ZTFileOverwriteDialogPayload> payload = co_await std::move(answer);
    logger().log(Level::FINEST, QStringLiteral("FILEOVERWRITE DIALOG RETURNED ") +
                                    (payload ? payload->toString() : QStringLiteral("null")));
    co_return payload;
}

ZTAskClash ZTFileOverwriteDialog::asker(QWidget *opener, const ZTComponentContext &context)
{
    QPointer<QWidget> where(opener);
    return [where, context](ZTClashQuestion question) -> QCoro::Task<std::optional<ZTClashAnswer>> {
        if (!where)
            co_return std::nullopt;
        // Every dialog opens with its flags cleared and the file's own name.
        const ZTFileOverwriteDialogPayload payload = ZTFileOverwriteDialogPayload{}.copyWith(
            question.file, question.sourceFolderId, question.targetFolderId);
        const std::optional<ZTFileOverwriteDialogPayload> chosen =
            co_await ask(where, context, {.payload = payload, .count = question.count});
        if (!chosen)
            co_return std::nullopt;
        co_return chosen->toAnswer();
    };
}

std::optional<qint64> ZTFileOverwriteDialog::customerId() const
{
    const auto *users = m_context.userInfo;
    return users ? users->customerId() : std::nullopt;
}

void ZTFileOverwriteDialog::choose(bool overwrite, bool rename, bool skip)
{
    if (m_answer.isAnswered())
        return;
    m_overwrite = overwrite;
    m_rename = rename;
    m_skip = skip;
    m_cancel = false;
    close();
}

void ZTFileOverwriteDialog::ON_OverwriteClick()
{
    choose(true, false, false);
}

void ZTFileOverwriteDialog::ON_RenameClick()
{
    choose(false, true, false);
}

void ZTFileOverwriteDialog::ON_SkipClick()
{
    choose(false, false, true);
}

void ZTFileOverwriteDialog::ON_CancelClick()
{
    if (m_answer.isAnswered())
        return;
    // Skip keeps its value; apply-to-all goes with the operation.
    m_cancel = true;
    m_all = false;
    m_overwrite = false;
    m_rename = false;
    close();
}

void ZTFileOverwriteDialog::ON_ApplyToAllClick(std::optional<bool> value)
{
    if (!value || m_answer.isAnswered())
        return;
    m_all = *value;
    if (m_applyToAll)
        m_applyToAll->setValue(m_all);
    refresh();
}

ZTFileOverwriteDialogPayload ZTFileOverwriteDialog::currentPayload() const
{
    ZTFileOverwriteDialogPayload payload = m_params.payload;
    payload.all = m_all;
    payload.rename = m_rename;
    payload.overwrite = m_overwrite;
    payload.skip = m_skip;
    payload.cancel = m_cancel;
    payload.targetName = m_name ? m_name->text() : QString();
    return payload;
}

void ZTFileOverwriteDialog::close()
{
    m_answer.closeAfter(currentPayload(), m_params.closeDelay);
}

void ZTFileOverwriteDialog::onEdited(const QString &name)
{
    m_suggestion.drop(); // a suggestion under way no longer replaces what was typed
    detach(ON_Input(name), "check a typed name");
}

QCoro::Task<> ZTFileOverwriteDialog::ON_SuggestClick()
{
    if (!m_name || m_all || m_answer.isAnswered())
        co_return;
    const QPointer<ZTFileOverwriteDialog> self(this);
    auto *names = m_context.services.fileNames;
    if (!names) {
        m_suggestion.drop();
        co_return;
    }
    const CorvaneFile &file = m_params.payload.file;
    const std::optional<CallResult<QString>> free = co_await m_suggestion.ask(firstFreeName(
        m_name->text(), names->existsByName(file.customerId, m_params.payload.parentId)));
    if (!self || !free)
        co_return; // an edit or a later suggestion came, or the dialog went
    if (*free)
        m_name->setText(**free);
    m_checkTimer.start(); // a second suggestion within the delay replaces this check
}

QCoro::Task<> ZTFileOverwriteDialog::ON_Input(QString name)
{
    const QPointer<ZTFileOverwriteDialog> self(this);
    m_validation.drop();
    m_lookup.drop();
    IFileNameService *names = m_context.services.fileNames; // the root scope's, outliving it
    const QPointer<ZTEventBus> bus = m_context.bus;
    const std::optional<qint64> customer = customerId();
    if (name.isEmpty() || !names || !customer)
        co_return;
    const qint64 customerId = *customer;
    const qint64 folderId = m_params.payload.parentId;
    CorvaneFile candidate = CorvaneFile::empty();
    candidate.name = name;
    candidate.customerId = customerId;
    candidate.parentId = folderId;
    const QString locale = QLocale().name();
    const std::optional<CallResult<CorvaneValidationResult>> checked =
        co_await m_validation.ask(names->validate(candidate, locale));
    if (!self || !checked)
        co_return; // a newer check, or the dialog went
    const CallResult<CorvaneValidationResult> &validated = *checked;
    if (validated.isFailed()) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *validated.failure());
    } else if (validated) {
        m_validationReport = *validated;
        QSet<QString> fields;
        for (const CorvaneValidationError &error : m_validationReport.report) {
            if (error.instancePath && !error.instancePath->isEmpty())
                fields.insert(*error.instancePath);
        }
        const ApplicationText &texts = ApplicationText::current();
        // A report that holds only findings about the record as a whole is not "valid": those
        // show in the error line.
        if (bus && !fields.isEmpty())
            bus->fire(SimpleErrorEvent{texts.invalidFieldCount(fields.size()), std::nullopt});
        else if (bus && m_validationReport.report.isEmpty())
            bus->fire(SimpleOkEvent{texts.invalidFieldCount(0)});
        refresh();
    }
    const auto found = co_await m_lookup.ask(names->findByName(customerId, folderId, name));
    if (!self || !found)
        co_return;
    if (!found->isFailed())
        m_nameExists = found->isAnswered();
    refresh();
    Q_EMIT nameChecked();
}

QString ZTFileOverwriteDialog::errorMessage() const
{
    const QList<CorvaneValidationError> &report = m_validationReport.report;
    const auto *definitions = m_context.stores.definitions;
    if (definitions && definitions->findByName(QStringLiteral("name"))) {
        const QString named =
            ZTValidationErrorMessageMixin::fetchErrorMessage(report, QStringLiteral("name"));
        if (!named.isEmpty())
            return named;
    }
    for (const CorvaneValidationError &error : report) {
        if (!error.instancePath || error.instancePath->isEmpty())
            return error.message;
    }
    return {};
}

void ZTFileOverwriteDialog::refresh()
{
    const bool valid = m_validationReport.report.isEmpty();
    m_renameButton->setDisabled(!(m_all || (!m_nameExists && valid)));
    m_overwriteButton->setDisabled(!(m_nameExists && valid));
    m_suggest->setDisabled(m_all);
    const QString message = errorMessage();
    const QString shown = m_error && m_error->box() ? m_error->box()->message() : QString();
    if (message == shown && m_error)
        return;
    if (m_error) {
        m_error->hide();
        m_error->deleteLater();
    }
    m_error = new ZTInputError(message);
    m_errorRow->addWidget(m_error, 0, Qt::AlignLeft);
}

} // namespace zt
