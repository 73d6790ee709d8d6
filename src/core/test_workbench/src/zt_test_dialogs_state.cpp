/*
 * Keeps the folder and file ids that a page of test dialogs works with, and decides from them and
 * the stores which dialog buttons are enabled. When a dialog closes, its handler logs the answer
 * under the dialog's handler name; the select dialogs then move the ids, and the setters signal
 * the change. The two pickers go further: pickerClosed saves the edited folder on the server and
 * reports a failure or refusal on the event bus. The services are optional pointers and are tested
 * before use.
 */
#include "core/test_workbench/zt_test_dialogs_state.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/client_call/zt_server_calls.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/string_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <stdexcept>

namespace zt {

namespace {

bool isChosenId(qint64 id)
{
    // Zero stands for nothing selected and folderSelected stores -1 for the file, so only positive
    // ids count as a choice.
    return id > 0;
}

QString dialogsIdListText(const std::optional<QList<qint64>> &ids)
{
    // A missing list and an empty one both give "[]"; the ids 3 and 7 give "[3, 7]".
    QStringList parts;
    for (const qint64 id : ids.value_or(QList<qint64>{}))
        parts.append(QString::number(id));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString dialogsAnswerText(const std::optional<bool> &answer)
{
    // Three outcomes stay apart in the log: true, false, and null for a dialog closed without an
    // answer.
    return answer ? (*answer ? QStringLiteral("true") : QStringLiteral("false"))
                  : QStringLiteral("null");
}

} // namespace

ZTTestDialogsState::ZTTestDialogsState(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // A store's change may bring or take a record a button needs.
    for (const ZTChangeNotifier *store :
         {static_cast<const ZTChangeNotifier *>(m_services.folders),
          static_cast<const ZTChangeNotifier *>(m_services.files)}) {
        // Either store may be absent; the buttons are then not refreshed by it. The connection is
        // kept so that the destructor can cut it.
        if (store)
            m_storeConnections.append(connect(store, &ZTChangeNotifier::changed, this,
                                              &ZTTestDialogsState::enablingChanged));
    }
}

ZTTestDialogsState::~ZTTestDialogsState()
{
    // Cutting the connections here means no store signal can reach this object while its members
    // and its base are being torn down.
    for (const QMetaObject::Connection &connection : std::as_const(m_storeConnections))
        disconnect(connection);
}

const QList<ZTTestDialog> &ZTTestDialogsState::dialogs()
{
    static const QList<ZTTestDialog> all = {
        ZTTestDialog::fieldSelect,
        ZTTestDialog::fileOverwrite,
        ZTTestDialog::fileSelect,
        ZTTestDialog::fileUpload,
        ZTTestDialog::fixedFolderFileSelect,
        ZTTestDialog::folderSelect,
        ZTTestDialog::metadataDefinitionsPicker,
        ZTTestDialog::userGroupsPicker,
        ZTTestDialog::yesNo,
    };
    return all;
}

QString ZTTestDialogsState::className(ZTTestDialog dialog)
{
    // There is no default case, which lets the compiler warn when a new dialog lacks a name. The
    // button labels and the handler names in the log are both derived from this text.
    switch (dialog) {
    case ZTTestDialog::fieldSelect:
        return QStringLiteral("ZTFieldSelectDialog");
    case ZTTestDialog::fileOverwrite:
        return QStringLiteral("ZTFileOverwriteDialog");
    case ZTTestDialog::fileSelect:
        return QStringLiteral("ZTFileSelectDialog");
    case ZTTestDialog::fileUpload:
        return QStringLiteral("ZTFileUploadDialog");
    case ZTTestDialog::fixedFolderFileSelect:
        return QStringLiteral("ZTFixedFolderFileSelectDialog");
    case ZTTestDialog::folderSelect:
        return QStringLiteral("ZTFolderSelectDialog");
    case ZTTestDialog::metadataDefinitionsPicker:
        return QStringLiteral("ZTMetadataDefinitionsPickerDialog");
    case ZTTestDialog::userGroupsPicker:
        return QStringLiteral("ZTUserGroupsPickerDialog");
    case ZTTestDialog::yesNo:
        return QStringLiteral("ZTYesNoDialog");
    }
    return {};
}

QString ZTTestDialogsState::handlerName(ZTTestDialog dialog)
{
    return QStringLiteral("ON_") + className(dialog);
}

QString ZTTestDialogsState::buttonLabel(ZTTestDialog dialog)
{
    return StringExtension::camelCaseToDashCase(className(dialog));
}

QString ZTTestDialogsState::folderText() const
{
    return QStringLiteral("Folder: %1").arg(m_folderId);
}

QString ZTTestDialogsState::fileText() const
{
    return QStringLiteral("File: %1").arg(m_fileId);
}

std::optional<CorvaneFile> ZTTestDialogsState::currentFile() const
{
    // The store is asked only for a positive id, so 0 and -1 end as no file at once. The result is
    // a copy of the record, which the caller may keep when the store changes.
    const RecordPtr<CorvaneFile> file =
        m_services.files && isChosenId(m_fileId) ? m_services.files->findById(m_fileId) : nullptr;
    return file ? std::optional<CorvaneFile>(*file) : std::nullopt;
}

std::optional<CorvaneFolder> ZTTestDialogsState::currentFolder() const
{
    const RecordPtr<CorvaneFolder> folder = m_services.folders && isChosenId(m_folderId)
                                                ? m_services.folders->findById(m_folderId)
                                                : nullptr;
    return folder ? std::optional<CorvaneFolder>(*folder) : std::nullopt;
}

bool ZTTestDialogsState::enabled(ZTTestDialog dialog) const
{
    switch (dialog) {
    case ZTTestDialog::fileOverwrite:
        // Needs both records in the stores, not just their ids: a file that is known while its
        // folder is not yet loaded keeps the button off.
        return currentFile().has_value() && currentFolder().has_value();
    case ZTTestDialog::fileUpload:
    case ZTTestDialog::fixedFolderFileSelect:
        // A positive id is enough here, even when the store does not hold that folder.
        return isChosenId(m_folderId);
    case ZTTestDialog::metadataDefinitionsPicker:
    case ZTTestDialog::userGroupsPicker:
        // The pickers work on a folder record, so it has to be found in the store; the
        // constructor's connections refresh this answer when it arrives.
        return currentFolder().has_value();
    case ZTTestDialog::fieldSelect:
    case ZTTestDialog::fileSelect:
    case ZTTestDialog::folderSelect:
    case ZTTestDialog::yesNo:
        return true;
    }
    return false;
}

void ZTTestDialogsState::setFields(const QStringList &fields)
{
    if (fields == m_fields)
        return;
    m_fields = fields;
    Q_EMIT fieldsChanged();
}

void ZTTestDialogsState::fieldSelectClosed(const std::optional<QString> &answer)
{
    // Both texts go into a single arg() call, so a "%1" inside a field name is not taken for a
    // placeholder.
    log(ZTTestDialog::fieldSelect,
        QStringLiteral("FIELD SELECT DIALOG RETURNED %1 [%2]")
            .arg(answer.value_or(QStringLiteral("null")), m_fields.join(QStringLiteral(", "))));
}

void ZTTestDialogsState::fileOverwriteClosed(const QString &payload)
{
    log(ZTTestDialog::fileOverwrite, QStringLiteral("FILE OVERWRITE DIALOG RETURNED ") + payload);
}

QString ZTTestDialogsState::selectionText(const ZTTestSelection &selection, qint64 openedWith) const
{
    // Gives the text for the log, while dialogsSelectedId gives the id to store. Opened with 7, a
    // cancelled dialog logs "7" and keeps 7; an outcome of nothing logs "null" and stores 0.
    switch (selection.outcome) {
    case ZTTestSelection::Outcome::chosen:
        return QString::number(selection.id);
    case ZTTestSelection::Outcome::cancelled:
        return QString::number(openedWith);
    case ZTTestSelection::Outcome::nothing:
        break;
    }
    return QStringLiteral("null");
}

namespace {

// The id a selection leaves: the chosen one, the one it was opened with, or 0 for nothing.
qint64 dialogsSelectedId(const ZTTestSelection &selection, qint64 openedWith)
{
    switch (selection.outcome) {
    case ZTTestSelection::Outcome::chosen:
        return selection.id;
    case ZTTestSelection::Outcome::cancelled:
        return openedWith;
    case ZTTestSelection::Outcome::nothing:
        break;
    }
    return 0;
}

} // namespace

void ZTTestDialogsState::fileSelected(const ZTTestSelection &selection)
{
    // Log before setting the id: for a cancelled dialog the text is made from m_fileId as it was
    // when the dialog opened.
    log(ZTTestDialog::fileSelect,
        QStringLiteral("FILE SELECT DIALOG RETURNED ") + selectionText(selection, m_fileId));
    setFileId(dialogsSelectedId(selection, m_fileId));
    // currentFile() reads m_fileId, so the new id must be set first. The folder then follows the
    // file: choosing a file whose parentId is 3 makes 3 the current folder. A file that is not in
    // the store or has no parent leaves the folder alone.
    if (const std::optional<CorvaneFile> file = currentFile(); file && file->parentId)
        setFolderId(*file->parentId);
}

void ZTTestDialogsState::fileUploadClosed(const QString &result)
{
    log(ZTTestDialog::fileUpload, QStringLiteral("FILE UPLOAD DIALOG RETURNED ") + result);
}

void ZTTestDialogsState::fixedFolderFileSelected(const ZTTestSelection &selection)
{
    log(ZTTestDialog::fixedFolderFileSelect, QStringLiteral("FIXED FOLDER FILE SELECT DIALOG "
                                                            "RETURNED ") +
                                                 selectionText(selection, m_fileId));
    // The folder is left as it is, unlike in fileSelected.
    setFileId(dialogsSelectedId(selection, m_fileId));
}

void ZTTestDialogsState::folderSelected(const ZTTestSelection &selection)
{
    log(ZTTestDialog::folderSelect,
        QStringLiteral("FOLDER SELECT DIALOG RETURNED ") + selectionText(selection, m_folderId));
    setFolderId(dialogsSelectedId(selection, m_folderId));
    // The held file is dropped on each outcome, so a file from another folder does not stay
    // current.
    setFileId(-1);
}

void ZTTestDialogsState::yesNoClosed(const std::optional<bool> &answer)
{
    log(ZTTestDialog::yesNo, QStringLiteral("YES NO DIALOG RETURNED ") + dialogsAnswerText(answer));
}

QCoro::Task<ZTTestFolderSave> ZTTestDialogsState::pickerClosed(ZTTestDialog dialog,
                                                               std::optional<bool> answer,
                                                               CorvaneFolder clone)
{
    // Any dialog other than the definitions picker is treated as the user groups picker.
    const bool definitions = dialog == ZTTestDialog::metadataDefinitionsPicker;
    log(dialog, (definitions ? QStringLiteral("METADATA DEFINITION PICKER DIALOG RETURNED ")
                             : QStringLiteral("USERGROUPS PICKER DIALOG RETURNED ")) +
                    dialogsAnswerText(answer));
    // Both false and a missing answer end here, before any server call.
    if (answer != true)
        co_return ZTTestFolderSave::notAsked;
    log(dialog,
        QStringLiteral("selected ids: ") +
            dialogsIdListText(definitions ? clone.metadataDefinitionIds : clone.userGroupIds));
    // The object may be destroyed while the call is awaited, so it is watched through a QPointer.
    // The dialog, answer and clone are taken by value and live in the coroutine frame, which is
    // why the call may refer to the clone.
    const QPointer<ZTTestDialogsState> self(this);
    const QPointer<Client> client =
        m_services.server ? &m_services.server->client() : static_cast<Client *>(nullptr);
    const CallResult<bool> saved = co_await ZTClientCallMixin::doClientCall(
        [client, &clone] {
            // Without a server the pointer is null, and throwing here keeps that case inside the
            // client call instead of dereferencing it.
            if (!client)
                throw std::runtime_error("no server client");
            return client->corvaneFolderPersister.update(clone);
        },
        QStringLiteral("Save the folder %1").arg(clone.id.value_or(0)));
    // The failure test comes first, and the answer is read only once it is known to exist. An
    // answer of false, or no answer without a failure, counts as refused.
    const ZTTestFolderSave outcome = saved.isFailed()               ? ZTTestFolderSave::failed
                                     : saved.isAnswered() && *saved ? ZTTestFolderSave::saved
                                                                    : ZTTestFolderSave::refused;
    // The page may have gone while the call ran: nothing is left to tell.
    if (!self)
        co_return outcome;
    if (outcome == ZTTestFolderSave::failed) {
        log(dialog, QStringLiteral("saving the folder failed: ") + saved.failure()->text);
        if (m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *saved.failure());
        co_return outcome;
    }
    if (outcome == ZTTestFolderSave::refused) {
        log(dialog, QStringLiteral("the server did not save the folder"));
        report(QStringLiteral("The folder was not saved."));
        co_return outcome;
    }
    log(dialog, QStringLiteral("folder saved"));
    co_return ZTTestFolderSave::saved;
}

void ZTTestDialogsState::log(ZTTestDialog dialog, const QString &message) const
{
    // A confirmed yes/no dialog logs "ON_ZTYesNoDialog(YES NO DIALOG RETURNED true)".
    logger().log(Level::INFO, QStringLiteral("%1(%2)").arg(handlerName(dialog), message));
}

void ZTTestDialogsState::setFolderId(qint64 id)
{
    if (id == m_folderId)
        return;
    // The id is stored before the signals go out, so a slot that calls enabled() or folderText()
    // sees the new folder.
    m_folderId = id;
    Q_EMIT folderChanged();
    Q_EMIT enablingChanged();
}

void ZTTestDialogsState::setFileId(qint64 id)
{
    if (id == m_fileId)
        return;
    m_fileId = id;
    Q_EMIT fileChanged();
    Q_EMIT enablingChanged();
}

void ZTTestDialogsState::report(const QString &text) const
{
    if (m_services.bus)
        m_services.bus->fire(SimpleErrorEvent{text, std::nullopt});
}

} // namespace zt
