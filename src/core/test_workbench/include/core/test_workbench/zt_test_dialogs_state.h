#pragma once

#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class FilesStore;
class FoldersStore;
class ZTEventBus;
class ZTServerCalls;

// The shared dialogs the workbench's dialogs page opens, in the order of its buttons.
enum class ZTTestDialog {
    fieldSelect,
    fileOverwrite,
    fileSelect,
    fileUpload,
    fixedFolderFileSelect,
    folderSelect,
    metadataDefinitionsPicker,
    userGroupsPicker,
    yesNo,
};

// What a selection dialog ended with: an id chosen; cancelled (the id it was opened with
// stays); or nothing at all (its window went first), which the page keeps as 0.
struct ZTTestSelection
{
    enum class Outcome { chosen, cancelled, nothing };
    Outcome outcome = Outcome::nothing;
    qint64 id = 0;

    static ZTTestSelection chosen(qint64 id) { return {Outcome::chosen, id}; }
    static ZTTestSelection cancelled() { return {Outcome::cancelled, 0}; }
    static ZTTestSelection nothing() { return {}; }
};

// How a picker's change of the current folder ended.
enum class ZTTestFolderSave {
    notAsked, // the picker answered false or nothing: no save
    saved,    // the server stored the clone; the store follows by the server's push
    refused,  // the server answered false: nothing stored
    failed,   // the call failed (the server's error is reported)
};

// The state of the dialogs page: the current folder and file (-1: none chosen; 0: a dialog
// returned nothing), the field list of the field dialog, which buttons are enabled and what
// each dialog's result does. The stores are only read: the pickers edit a copy of the folder,
// which goes to the server through the call wrapper; the store changes only by the push.
// Each result is logged at INFO under "ZTTestCoDialogs" as "<handler>(<message>)".
class ZTTestDialogsState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTestCoDialogs")

    struct Services
    {
        const FoldersStore *folders = nullptr;
        const FilesStore *files = nullptr;
        const ZTServerCalls *server = nullptr;
        ZTEventBus *bus = nullptr; // where a refused or failed save is reported
    };

    explicit ZTTestDialogsState(Services services, QObject *parent = nullptr);
    ~ZTTestDialogsState() override;

    static const QList<ZTTestDialog> &dialogs();
    // "ZTYesNoDialog"; the handler "ON_ZTYesNoDialog"; the button "zt-yes-no-dialog".
    static QString className(ZTTestDialog dialog);
    static QString handlerName(ZTTestDialog dialog);
    static QString buttonLabel(ZTTestDialog dialog);

    qint64 folderId() const { return m_folderId; }
    qint64 fileId() const { return m_fileId; }
    QString folderText() const;
    QString fileText() const;
    const QStringList &fields() const { return m_fields; }
    // A button whose dialog needs an id is enabled while it is a record id; one that needs a
    // record while its store holds it (the overwrite dialog: the file and the folder).
    bool enabled(ZTTestDialog dialog) const;

    // The current records, as the stores hold them; none without.
    std::optional<CorvaneFile> currentFile() const;
    std::optional<CorvaneFolder> currentFolder() const;

    // The field dialog's callbacks and its close.
    void setFields(const QStringList &fields);
    void fieldSelectClosed(const std::optional<QString> &answer);
    void fileOverwriteClosed(const QString &payload);
    void fileSelected(const ZTTestSelection &selection);
    void fileUploadClosed(const QString &result);
    void fixedFolderFileSelected(const ZTTestSelection &selection);
    void folderSelected(const ZTTestSelection &selection);
    void yesNoClosed(const std::optional<bool> &answer);
    // A picker closed over the clone of the current folder; on true the clone is saved
    // through the wrapper. The state may go while the save runs.
    QCoro::Task<ZTTestFolderSave> pickerClosed(ZTTestDialog dialog, std::optional<bool> answer,
                                               CorvaneFolder clone);

Q_SIGNALS:
    void folderChanged();
    void fileChanged();
    // The ids or the stores changed: a button may have turned on or off.
    void enablingChanged();
    void fieldsChanged();

private:
    void log(ZTTestDialog dialog, const QString &message) const;
    void setFolderId(qint64 id);
    void setFileId(qint64 id);
    QString selectionText(const ZTTestSelection &selection, qint64 openedWith) const;
    void report(const QString &text) const;

    Services m_services;
    qint64 m_folderId = -1;
    qint64 m_fileId = -1;
    QStringList m_fields;
    QList<QMetaObject::Connection> m_storeConnections;
};

} // namespace zt
