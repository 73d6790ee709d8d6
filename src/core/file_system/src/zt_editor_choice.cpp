/*
 * Chooses the editor that opens for a record and resolves component rules that depend on the
 * folder. chooseEditor() goes by the number selected, then the record's class, then the file type.
 * When its choice is to ask first, answeredChoice() turns the user's reply into the final choice.
 * folderDependentComponent() works apart from these, on rule text and folder names.
 */
#include "core/file_system/zt_editor_choice.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/enums/zt_enum_extensions.h"
#include "pkg_server_utils/file_types.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

// "<N", "=N", ">N" against the depth; empty always holds.
bool levelHolds(const QString &level, qsizetype depth)
{
    if (level.isEmpty())
        return true;
    bool ok = false;
    // For ">2" the number is 2 and a depth of 3 holds. A bare "2" leaves nothing to parse after
    // its first character, so it never holds.
    const qint64 n = level.mid(1).toLongLong(&ok);
    if (!ok)
        return false;
    switch (level.at(0).unicode()) {
    case u'<':
        return depth < n;
    case u'=':
        return depth == n;
    case u'>':
        return depth > n;
    default:
        return false;
    }
}

// The level is compared with the size of the stack, without the current folder, though the name
// may match either a folder in the stack or the current one.
bool entryMatches(const QString &name, const QString &level, const QStringList &stack,
                  const std::optional<QString> &current)
{
    if (!levelHolds(level, stack.size()))
        return false;
    for (const QString &folder : stack) {
        if (folder.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return current && current->compare(name, Qt::CaseInsensitive) == 0;
}

// "zt-file-record-editor-<type>-<last part>" from the standard file editor's tag.
QString typedEditorTag(const QString &type, const QString &lastPart)
{
    const QString standard = ZTComponentTags::fileRecordEditorSlideout;
    return standard.left(standard.lastIndexOf(u'-')) + u'-' + type + u'-' + lastPart;
}

} // namespace

// Entries are separated by commas, each a plain tag or "name[level]:tag", and the last one that
// applies wins. With "a,Shop[>1]:b" and the stack Home, Shop, the first entry sets a, then depth 2
// is above 1 and Shop is found, so b is returned. With Shop alone in the stack the depth is 1 and
// a stays.
QString folderDependentComponent(const QString &rule, const QStringList &folderStackNames,
                                 const std::optional<QString> &currentFolderName)
{
    if (!rule.contains(u',') && !rule.contains(u':'))
        return rule;
    QString result = rule;
    for (const QString &entry : rule.split(u',')) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0) {
            // A plain tag applies everywhere, so it belongs before the named entries: placed after
            // them it would replace their match.
            result = entry;
            continue;
        }
        const QString namePart = entry.left(colon);
        const qsizetype bracket = namePart.indexOf(u'[');
        const QString name = bracket < 0 ? namePart : namePart.left(bracket);
        QString level;
        if (bracket >= 0) {
            const qsizetype close = namePart.indexOf(u']', bracket + 1);
            level = close < 0 ? namePart.mid(bracket + 1)
                              : namePart.mid(bracket + 1, close - bracket - 1);
        }
        // Text after a second colon is not part of the tag and is ignored.
        const qsizetype second = entry.indexOf(u':', colon + 1);
        const QString tag =
            second < 0 ? entry.mid(colon + 1) : entry.mid(colon + 1, second - colon - 1);
        if (entryMatches(name, level, folderStackNames, currentFolderName))
            result = tag;
    }
    return result;
}

ZTEditorChoice chooseEditor(const IDatabaseObject &record, qsizetype selectedCount,
                            qsizetype listedFileCount)
{
    // Tested before the class, so several selected folders also go to the batch editor.
    if (selectedCount > 1)
        return {ZTEditorLaunch::batchEditor, ZTComponentTags::batchRecordEditorSlideout};
    if (record.klass() == EntityClass::CorvaneFolder)
        return {ZTEditorLaunch::folderEditor, ZTComponentTags::folderRecordEditorSlideout};

    const bool editNext = listedFileCount > 1;
    const auto *file = dynamic_cast<const CorvaneFile *>(&record);
    const QString type = file ? file->fileType.value_or(QString()) : QString();
    const bool valid = ZTFileTypesHelper::hasValidFileType(record);
    // An editor application takes precedence over a slideout made for the same type.
    if (valid && FileTypes::hasEditorApp(type)) {
        return {FileTypes::mustAskForEditor(type) ? ZTEditorLaunch::askThenApplication
                                                  : ZTEditorLaunch::application,
                typedEditorTag(type, QStringLiteral("app")), false, false,
                type.isEmpty() ? QStringLiteral("--") : type};
    }
    if (valid && FileTypes::hasSlideoutApp(type)) {
        const QString standard = ZTComponentTags::fileRecordEditorSlideout;
        return {ZTEditorLaunch::slideout,
                typedEditorTag(type, standard.mid(standard.lastIndexOf(u'-') + 1)),
                FileTypes::isSlideoutFullWidth(type), editNext};
    }
    return {ZTEditorLaunch::slideout, ZTComponentTags::fileRecordEditorSlideout, false, editNext};
}

// No reply gives no choice at all. Yes keeps the tag that was asked about; no falls back to the
// standard file slideout and keeps the request to edit the next file.
std::optional<ZTEditorChoice> answeredChoice(const ZTEditorChoice &asked, std::optional<bool> yes)
{
    if (!yes)
        return std::nullopt;
    if (*yes)
        return ZTEditorChoice{ZTEditorLaunch::application, asked.tag};
    return ZTEditorChoice{ZTEditorLaunch::slideout, ZTComponentTags::fileRecordEditorSlideout,
                          false, asked.requestEditNext};
}

} // namespace zt
