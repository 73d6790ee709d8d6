/*
 * Builds a page with two text labels and one button per dialog, and runs the dialog behind a
 * pressed button as a coroutine. A press goes to open(), which awaits one opener; the opener takes
 * its input from m_state, awaits the dialog and hands the answer back to m_state. The state's
 * change signals then redraw the labels and the greying of the buttons. The page can go away while
 * a dialog is awaited, so an opener makes a QPointer to the page before it waits and checks it
 * before touching a member again.
 */
#include "application/applications/file_system/zt_file_overwrite_dialog.h"
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "widgets/dialogs/zt_selection_dialogs.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {

// What a selection dialog's modal host gave: none, the window went first; an inner none, the
// dialog was cancelled.
ZTTestSelection coDialogsSelectionOf(const std::optional<std::optional<qint64>> &given)
{
    if (!given)
        return ZTTestSelection::nothing();
    if (!*given)
        return ZTTestSelection::cancelled();
    // Both levels hold a value here, so two dereferences reach the id: a given of 42 becomes
    // chosen(42).
    return ZTTestSelection::chosen(**given);
}

// No answer becomes the text "null", which keeps a dialog that gave nothing apart from one that
// was answered with false.
QString coDialogsAnswerText(const std::optional<bool> &answer)
{
    return answer ? (*answer ? QStringLiteral("true") : QStringLiteral("false"))
                  : QStringLiteral("null");
}

} // namespace

ZTTestCoDialogs::ZTTestCoDialogs(const ZTTestAppServices &services, QWidget *parent)
    : ZTTestColumnPage(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("workbench-co-dialogs"));
    // The results are read in "Program log", which shows what the loggers' levels let through.
    ZTTestDialogsState::logger().setLevel(Level::INFO);
    // Parented to the page and deleted with it, so an opener that still finds the page may use
    // m_state as well.
    m_state = new ZTTestDialogsState({.folders = services.folders,
                                      .files = services.files,
                                      .server = services.server,
                                      .bus = services.bus},
                                     this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    m_folder = new QLabel;
    m_file = new QLabel;
    for (QLabel *text : {m_folder, m_file}) {
        // A folder or file name may hold markup characters; as plain text, "<b>x</b>" is shown
        // letter for letter.
        text->setTextFormat(Qt::PlainText);
        column->addWidget(text, 0, Qt::AlignLeft);
    }
    // The press handlers hold this guarded pointer instead of a bare this, so a press handled
    // after the page is gone does nothing.
    const QPointer<ZTTestCoDialogs> self(this);
    for (const ZTTestDialog dialog : ZTTestDialogsState::dialogs()) {
        auto *button =
            new ZTFlatButton({.label = fixedText(ZTTestDialogsState::buttonLabel(dialog)),
                              .onPressed =
                                  [self, dialog] {
                                      // The handler is a plain callback and cannot await, so the
                                      // coroutine is detached and runs on after the press has
                                      // returned.
                                      if (self)
                                          detach(self->open(dialog), "a workbench dialog");
                                  },
                              .toUpperCase = true,
                              .fontStyle = ZTFontStyle::normal});
        button->setObjectName(ZTTestDialogsState::buttonLabel(dialog));
        // renderEnabling() walks this map, so a button left out of it would never be greyed.
        m_buttons.insert(dialog, button);
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    column->addStretch(1);
    // Either change redraws both labels, so the two signals can share one slot.
    connect(m_state, &ZTTestDialogsState::folderChanged, this, &ZTTestCoDialogs::renderTexts);
    connect(m_state, &ZTTestDialogsState::fileChanged, this, &ZTTestCoDialogs::renderTexts);
    connect(m_state, &ZTTestDialogsState::enablingChanged, this, &ZTTestCoDialogs::renderEnabling);
    // The connections above bring later changes only; without these two calls the labels would
    // stay empty and the buttons ungreyed until the first signal.
    renderTexts();
    renderEnabling();
    followColumns();
}

ZTTestCoDialogs::~ZTTestCoDialogs() = default;

void ZTTestCoDialogs::renderTexts()
{
    m_folder->setText(m_state->folderText());
    m_file->setText(m_state->fileText());
}

void ZTTestCoDialogs::renderEnabling()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setDisabled(!m_state->enabled(it.key()));
}

// Awaits the one opener that fits the dialog. The switch has no default, so a dialog added to the
// enum without a case here opens nothing, and a compiler that warns about unhandled enumerators
// can point it out.
QCoro::Task<> ZTTestCoDialogs::open(ZTTestDialog dialog)
{
    // A button greyed since the press opens nothing.
    if (!m_state->enabled(dialog))
        co_return;
    switch (dialog) {
    case ZTTestDialog::fieldSelect:
        co_await openFieldSelect();
        break;
    case ZTTestDialog::fileOverwrite:
        co_await openFileOverwrite();
        break;
    // These three differ in the dialog class made and in the state method told, and
    // openSelection() sorts that out from the value passed on.
    case ZTTestDialog::fileSelect:
    case ZTTestDialog::fixedFolderFileSelect:
    case ZTTestDialog::folderSelect:
        co_await openSelection(dialog);
        break;
    case ZTTestDialog::fileUpload:
        co_await openFileUpload();
        break;
    case ZTTestDialog::metadataDefinitionsPicker:
    case ZTTestDialog::userGroupsPicker:
        co_await openPicker(dialog);
        break;
    case ZTTestDialog::yesNo:
        co_await openYesNo();
        break;
    }
}

// The dialog reports along two ways: changes made while it is open go through follow, the final
// answer through fieldSelectClosed(). Without a maker in the services nothing opens and the state
// is not told.
QCoro::Task<> ZTTestCoDialogs::openFieldSelect()
{
    if (!m_services.dialogs || !m_services.dialogs->fieldSelect)
        co_return;
    const QPointer<ZTTestCoDialogs> self(this);
    // follow writes to the state alone, so it guards the state and not the page.
    const QPointer<ZTTestDialogsState> state(m_state);
    const auto follow = [state](const QStringList &fields) {
        if (state)
            state->setFields(fields);
    };
    ZTFieldSelectRequest request{.settingsName = QStringLiteral("zt-field-select-dialog-cookie"),
                                 .entityClass = QStringLiteral("CorvaneFile"),
                                 .shown = m_state->fields(),
                                 .notOffered = {},
                                 .maximum = 0,
                                 .onChanged = follow,
                                 .onReordered = follow};
    // The lambda holds its own copies of the maker and the request, so it does not reach back into
    // the page's services when it is called.
    const ZTMadeDialogResult result = co_await openMadeDialogForAnswer(
        this, [maker = m_services.dialogs->fieldSelect, request] { return maker(request); },
        QStringLiteral("FIELD SELECT"), ZTTestDialogsState::logger());
    if (self)
        m_state->fieldSelectClosed(result.answer);
}

// Needs both a current file and a current folder; with either missing it returns without telling
// the state.
QCoro::Task<> ZTTestCoDialogs::openFileOverwrite()
{
    const std::optional<CorvaneFile> file = m_state->currentFile();
    const std::optional<CorvaneFolder> folder = m_state->currentFolder();
    if (!file || !folder)
        co_return;
    const QPointer<ZTTestCoDialogs> self(this);
    ZTFileOverwriteDialogPayload payload;
    payload.file = *file;
    // The same folder serves as parent and source parent, and an id that is not set goes in as 0.
    payload.parentId = folder->id.value_or(0);
    payload.sourceParentId = folder->id.value_or(0);
    const std::optional<ZTFileOverwriteDialogPayload> answer = co_await ZTFileOverwriteDialog::ask(
        this, m_services.context, {.payload = std::move(payload), .count = 1});
    if (self)
        m_state->fileOverwriteClosed(answer ? answer->toString() : QStringLiteral("null"));
}

QCoro::Task<> ZTTestCoDialogs::openSelection(ZTTestDialog dialog)
{
    const QPointer<ZTTestCoDialogs> self(this);
    const qint64 file = m_state->fileId();
    const qint64 folder = m_state->folderId();
    // Each branch fills both pointers from the same dialog, so that opening and awaiting can be
    // shared below although the dialog classes differ.
    ZTSelectionDialog *made = nullptr;
    ZTModalAnswer<std::optional<qint64>> *answer = nullptr;
    if (dialog == ZTTestDialog::fileSelect) {
        auto *select = new ZTFileSelectDialog(m_services.context,
                                              {.fileRecordId = file, .rootFolderRecordId = -1});
        made = select;
        answer = &select->answer();
    } else if (dialog == ZTTestDialog::folderSelect) {
        auto *select = new ZTFolderSelectDialog(m_services.context,
                                                {.folderRecordId = folder, .openFolder = false});
        made = select;
        answer = &select->answer();
    } else {
        // Takes whatever is not one of the two above, so the caller must pass one of the three
        // selection dialogs.
        auto *select = new ZTFixedFolderFileSelectDialog(
            m_services.context,
            {.fileRecordId = file,
             .options = {.folderRecordId = folder, .fields = {QStringLiteral("name")}}});
        made = select;
        answer = &select->answer();
    }
    made->readFrom(this);
    const std::optional<std::optional<qint64>> given =
        co_await ModalHost::open(this, made, *answer);
    if (!self)
        co_return;
    const ZTTestSelection selection = coDialogsSelectionOf(given);
    // This chain has to match the one that made the dialog, or an id would be reported to the
    // wrong method.
    if (dialog == ZTTestDialog::fileSelect)
        m_state->fileSelected(selection);
    else if (dialog == ZTTestDialog::folderSelect)
        m_state->folderSelected(selection);
    else
        m_state->fixedFolderFileSelected(selection);
}

QCoro::Task<> ZTTestCoDialogs::openFileUpload()
{
    const QPointer<ZTTestCoDialogs> self(this);
    // The folder id is read once, as the dialog opens; a folder chosen later does not change the
    // target.
    const std::optional<bool> answer = co_await ZTFileUploadDialog::open(
        this, m_services.context, {.targetId = m_state->folderId()});
    if (self)
        m_state->fileUploadClosed(coDialogsAnswerText(answer));
}

QCoro::Task<> ZTTestCoDialogs::openPicker(ZTTestDialog dialog)
{
    const std::optional<CorvaneFolder> folder = m_state->currentFolder();
    if (!folder)
        co_return;
    const QPointer<ZTTestCoDialogs> self(this);
    // The picker edits this clone, never the store's record; the frame keeps it while the
    // dialog lives.
    auto clone = std::make_shared<CorvaneFolder>(*folder);
    ZTPickListDialog *picker = nullptr;
    if (dialog == ZTTestDialog::metadataDefinitionsPicker)
        picker = new ZTMetadataDefinitionsPickerDialog(
            {.record = *clone, .store = m_services.context.stores.definitions});
    else
        picker = new ZTUserGroupsPickerDialog({.record = *clone, .store = m_services.userGroups});
    const std::optional<bool> answer = co_await ModalHost::open(this, picker, picker->answer());
    if (!self)
        co_return;
    // Awaited rather than detached, so the frame and with it the clone stay alive until the state
    // is done with the edited record.
    co_await m_state->pickerClosed(dialog, answer, *clone);
}

QCoro::Task<> ZTTestCoDialogs::openYesNo()
{
    const QPointer<ZTTestCoDialogs> self(this);
    const std::optional<QString> answer =
        co_await ZTYesNoDialog::ask(this, {.title = fixedText(QStringLiteral("caption")),
                                           .question = fixedText(QStringLiteral("message")),
                                           .icon = ZTAppIcons::customer,
                                           .width = 640,
                                           .files = m_services.context.files,
                                           .userInfo = m_services.userInfo});
    // The answer is a text: kYes becomes true, any other text false, and a missing answer stays
    // missing rather than turning into false.
    if (self)
        m_state->yesNoClosed(answer ? std::optional<bool>(*answer == ZTYesNoDialog::kYes)
                                    : std::nullopt);
}

} // namespace zt
