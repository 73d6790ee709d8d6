#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QPointer>
#include <QString>
#include <QTimer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/client_call/zt_client_call_mixin.h"
#include "core/file_system/zt_file_copy_loop.h"
#include "pkg_core/zt_latest_query.h"
#endif

#include <chrono>
#include <optional>

class QHBoxLayout;

namespace zt {

class ZTCancelButton;
class ZTCheckBox;
class ZTFlatButton;
class ZTFolderPath;
class ZTOverwriteButton;
class ZTRenameButton;
class ZTSkipButton;
class ZTTextInput;
class ZTInputError;

// The clash the file clash dialog is given, and the choice it closes with.
struct ZTFileOverwriteDialogPayload
{
    bool all = false; // the choice answers every later clash
    bool rename = false;
    bool overwrite = false;
    bool skip = false;
    bool cancel = false;
    qint64 sourceParentId = 0;
    CorvaneFile file = CorvaneFile::empty(); // the source file
    qint64 parentId = 0;                     // the target folder
    QString targetName;

    ZTFileOverwriteDialogPayload clone() const { return *this; }
    // This payload's flags and name with another clash.
    ZTFileOverwriteDialogPayload copyWith(CorvaneFile file, qint64 sourceParentId,
                                          qint64 parentId) const;
    // "ZTFileOverwriteDialogPayload(all=..., rename=..., overwrite=..., skip=..., cancel=...,
    // targetName=...)", for trace lines.
    QString toString() const;
    // The choice for the copy loop: cancel, skip, rename and overwrite in that order of
    // precedence; none of them set is cancel.
    ZTClashAnswer toAnswer() const;
};

// "File already exists": asks what to do with a file whose name the target folder holds.
// Overwrite, Rename (under the typed name, checked on the server as it is typed, or under the
// name Suggest proposes), Skip, or Cancel the whole operation, optionally for every later
// clash ("Apply to all", offered when more than one file is treated). A button sets the
// choice and the dialog closes 500 ms later with it, once; a later press does nothing.
class ZTFileOverwriteDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileOverwriteDialog")

    struct Params
    {
        ZTFileOverwriteDialogPayload payload;
        int count = 1; // files of the whole operation
        std::chrono::milliseconds closeDelay = ZTModalAnswer<QString>::kDefaultDelay;
        std::chrono::milliseconds checkDelay{100}; // the name check after a suggestion
    };

    explicit ZTFileOverwriteDialog(const ZTComponentContext &context, Params params,
                                   QWidget *parent = nullptr);

    // Opens the dialog over opener's window (the barrier ignores presses) and awaits its
    // choice; none when the window went.
    static QCoro::Task<std::optional<ZTFileOverwriteDialogPayload>>
    ask(QWidget *opener, ZTComponentContext context, Params params);
    // The loop's question answered through the dialog over opener; a dialog closed without a
    // choice is cancel.
    static ZTAskClash asker(QWidget *opener, const ZTComponentContext &context);

    ZTModalAnswer<ZTFileOverwriteDialogPayload> &answer() { return m_answer; }

    void ON_OverwriteClick();
    void ON_RenameClick();
    void ON_SkipClick();
    void ON_CancelClick();
    void ON_ApplyToAllClick(std::optional<bool> value);
    QCoro::Task<> ON_SuggestClick();
    // Checks a typed name on the server: its validation, then whether a file has it. The
    // latest check wins.
    QCoro::Task<> ON_Input(QString name);

    bool nameExists() const { return m_nameExists; }
    const CorvaneValidationResult &validationReport() const { return m_validationReport; }
    QString errorMessage() const;
    // The payload the dialog would close with now.
    ZTFileOverwriteDialogPayload currentPayload() const;

    ZTTextInput *nameInput() const { return m_name; }
    ZTFlatButton *suggestButton() const { return m_suggest; }
    ZTCheckBox *applyToAllBox() const { return m_applyToAll; }
    ZTCancelButton *cancelButton() const { return m_cancelButton; }
    ZTRenameButton *renameButton() const { return m_renameButton; }
    ZTOverwriteButton *overwriteButton() const { return m_overwriteButton; }
    ZTSkipButton *skipButton() const { return m_skipButton; }

Q_SIGNALS:
    // A name check or a suggestion ended (for tests and the gallery).
    void nameChecked();

private:
    void choose(bool overwrite, bool rename, bool skip);
    void close();
    void refresh();
    void onEdited(const QString &name);
    std::optional<qint64> customerId() const;

    ZTComponentContext m_context;
    Params m_params;
    ZTModalAnswer<ZTFileOverwriteDialogPayload> m_answer;
    bool m_all = false;
    bool m_rename = false;
    bool m_overwrite = false;
    bool m_skip = false;
    bool m_cancel = false;
    bool m_nameExists = true;
    CorvaneValidationResult m_validationReport;
    // The latest name check's two questions; a newer check drops both.
    ZTLatestQuery<CallResult<CorvaneValidationResult>> m_validation{this, "validate a name"};
    ZTLatestQuery<CallResult<std::optional<CorvaneFile>>> m_lookup{this, "look a name up"};
    // The latest suggestion; an edit makes it stale.
    ZTLatestQuery<CallResult<QString>> m_suggestion{this, "suggest a name"};
    QTimer m_checkTimer;
    ZTTextInput *m_name = nullptr;
    ZTFlatButton *m_suggest = nullptr;
    ZTCheckBox *m_applyToAll = nullptr;
    QHBoxLayout *m_errorRow = nullptr;
    QPointer<ZTInputError> m_error;
    ZTCancelButton *m_cancelButton = nullptr;
    ZTRenameButton *m_renameButton = nullptr;
    ZTOverwriteButton *m_overwriteButton = nullptr;
    ZTSkipButton *m_skipButton = nullptr;
};

} // namespace zt
