#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

class IDatabaseObject;

// The component tag to launch for a tag rule that may depend on the current folder: a
// plain tag, or entries separated by "," each either a tag or "<folder name>[<level>]:<tag>",
// the level an operator ("<", "=", ">") and a decimal number compared with the depth of the
// breadcrumb's path. An entry matches when its level holds and a folder of the path has its
// name (case ignored), or, when none has, the current folder has it. The last plain or
// matching entry wins. A level whose number is not an integer, or whose operator is another
// character, never holds. folderStackNames: the breadcrumb's folders, root first; the current
// folder's name none when it is not cached.
QString folderDependentComponent(const QString &rule, const QStringList &folderStackNames,
                                 const std::optional<QString> &currentFolderName);

// How an edit of the selection opens its editor.
enum class ZTEditorLaunch {
    folderEditor,       // the folder record editor, a modal child
    batchEditor,        // several files in the batch record editor
    slideout,           // a file editor slideout, a modal child (tag by folder-dependent rule)
    application,        // an editor application of its own tab (no parent)
    askThenApplication, // ask "Edit as '<type>'?": yes the application, no the standard slideout
};

struct ZTEditorChoice
{
    ZTEditorLaunch launch = ZTEditorLaunch::slideout;
    QString tag;
    bool fullWidth = false;
    // The editor offers to go on with the next file: more than one file is listed.
    bool requestEditNext = false;
    // The file type the question names ("--" when the file has none).
    QString askedType{};
};

// The editor of an edit: several selected records go to the batch editor; one folder to the
// folder editor; one file by its type (ZTFileTypesHelper::hasValidFileType and FileTypes): an
// editor application ("zt-file-record-editor-<type>-app", asked first where the type says
// so), a type's own slideout ("zt-file-record-editor-<type>-slideout", full width as the type
// says), else the standard file editor. listedFileCount: the files the list shows after its
// filters.
ZTEditorChoice chooseEditor(const IDatabaseObject &record, qsizetype selectedCount,
                            qsizetype listedFileCount);

// What opens once the "Edit as '<type>'?" of an askThenApplication choice is answered: yes the
// editor application, no the standard file editor, and none (the question was closed without
// an answer) nothing.
std::optional<ZTEditorChoice> answeredChoice(const ZTEditorChoice &asked, std::optional<bool> yes);

} // namespace zt
