#include "core/metadata/zt_link_paths.h"

#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/string_extension.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/generic/i_database_object.h"

#include <QSet>

#include <algorithm>

namespace zt {

namespace {

const QString kNoValue = QStringLiteral("--");

// The branch name of the stack's file; a value that is no text counts as none.
QString branchOf(const CorvaneFile &file, const QString &branchField)
{
    try {
        return file.getString(branchField);
    } catch (const std::exception &) {
        return {};
    }
}

// The folder names with "/" written once the text is not empty, then a final "/".
QString joinedFolders(const QList<CorvaneFolder> &folders)
{
    QString text;
    for (const CorvaneFolder &folder : folders) {
        if (!text.isEmpty())
            text += u'/';
        text += folder.name;
    }
    if (!text.isEmpty())
        text += u'/';
    return text;
}

QList<qint64> integerItems(const JsonListPtr &list)
{
    QList<qint64> ids;
    if (!list)
        return ids;
    for (const JsonValue &item : *list) {
        if (item.isInt())
            ids.append(item.toInt());
    }
    return ids;
}

std::optional<qint64> wholeNumberOf(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

QString ZTLinkPaths::fileLinkPath(const CorvaneFileStackResult &stack, const QString &branchField)
{
    const QString branch = branchOf(stack.file, branchField);
    QString text = joinedFolders(stack.folders) + stack.file.name;
    if (!branch.isEmpty())
        text += QStringLiteral(", ") + branch;
    return text;
}

QString ZTLinkPaths::folderLinkPath(const QList<CorvaneFolder> &folders)
{
    return joinedFolders(folders);
}

QString ZTLinkPaths::dnaLinkPath(const CorvaneFileStackResult &stack, const QString &branchField,
                                 bool tableItem)
{
    if (tableItem)
        return stack.file.name;
    QString text;
    for (qsizetype i = 0; i < stack.folders.size(); ++i) {
        if (i > 0)
            text += u'/';
        text += stack.folders.at(i).name;
    }
    if (!text.isEmpty())
        text += u'/';
    const QString branch = branchOf(stack.file, branchField);
    return text + stack.file.name + QStringLiteral(", ") + (branch.isEmpty() ? kNoValue : branch);
}

std::optional<CorvaneFileStackResult>
ZTLinkPaths::cachedFileStack(const FileLookup &files, const FolderLookup &folders, qint64 fileId)
{
    const std::shared_ptr<const CorvaneFile> file = files ? files(fileId) : nullptr;
    if (!file)
        return std::nullopt;
    qint64 parent = file->parentId.value_or(0);
    // A file at the top has no folders to build from: the server is asked.
    if (parent <= 0 || !folders)
        return std::nullopt;
    CorvaneFileStackResult stack;
    stack.file = *file;
    QSet<qint64> seen;
    while (parent > 0 && !seen.contains(parent) && seen.size() < kMaxSteps) {
        seen.insert(parent);
        const std::shared_ptr<const CorvaneFolder> folder = folders(parent);
        if (!folder)
            return std::nullopt;
        stack.folders.prepend(*folder);
        parent = folder->parentId.value_or(0);
    }
    return stack;
}

std::optional<CorvaneFileStackResult>
ZTLinkPaths::cachedFileStack(const FilesStore &files, const FoldersStore &folders, qint64 fileId)
{
    return cachedFileStack([&files](qint64 id) { return files.findById(id); },
                           [&folders](qint64 id) { return folders.findById(id); }, fileId);
}

std::optional<QList<CorvaneFolder>> ZTLinkPaths::cachedFolderChain(const FolderLookup &folders,
                                                                   qint64 folderId)
{
    if (!folders)
        return std::nullopt;
    QList<CorvaneFolder> chain;
    QSet<qint64> seen;
    qint64 next = folderId;
    while (next > 0 && !seen.contains(next) && seen.size() < kMaxSteps) {
        seen.insert(next);
        const std::shared_ptr<const CorvaneFolder> folder = folders(next);
        if (!folder)
            return std::nullopt;
        chain.prepend(*folder);
        next = folder->parentId.value_or(0);
    }
    return chain;
}

ZTLinkKind ZTLinkPaths::linkKindOf(const QString &inputType, const QString &valueText)
{
    if (inputType == u"FileLink" || inputType == u"PdflibBlocksTemplateLink")
        return linkedId(valueText) ? ZTLinkKind::file : ZTLinkKind::none;
    if (inputType == u"FolderLink")
        return linkedId(valueText) ? ZTLinkKind::folder : ZTLinkKind::none;
    if (inputType == u"DnaLink" || inputType == u"DnaLinks")
        return dnaLinkedId(valueText) > 0 ? ZTLinkKind::dna : ZTLinkKind::none;
    if (inputType == u"TextInput" && isDnaLink(valueText))
        return dnaLinkedId(valueText) > 0 ? ZTLinkKind::dna : ZTLinkKind::none;
    return ZTLinkKind::none;
}

qint64 ZTLinkPaths::linkedIdOf(ZTLinkKind kind, const QString &valueText)
{
    switch (kind) {
    case ZTLinkKind::none:
        return 0;
    case ZTLinkKind::dna:
        return std::max<qint64>(dnaLinkedId(valueText), 0);
    case ZTLinkKind::file:
    case ZTLinkKind::folder:
        return linkedId(valueText).value_or(0);
    }
    return 0;
}

std::optional<QString> ZTLinkPaths::cachedPath(ZTLinkKind kind, qint64 linkedId,
                                               const FileLookup &files, const FolderLookup &folders,
                                               const QString &branchField, bool tableItem)
{
    if (linkedId <= 0)
        return std::nullopt;
    if (kind == ZTLinkKind::folder) {
        const auto chain = cachedFolderChain(folders, linkedId);
        return chain ? std::optional<QString>(folderLinkPath(*chain)) : std::nullopt;
    }
    if (kind == ZTLinkKind::none)
        return std::nullopt;
    const auto stack = cachedFileStack(files, folders, linkedId);
    if (!stack)
        return std::nullopt;
    return kind == ZTLinkKind::dna ? dnaLinkPath(*stack, branchField, tableItem)
                                   : fileLinkPath(*stack, branchField);
}

std::optional<qint64> ZTLinkPaths::linkedId(const QString &text)
{
    const std::optional<qint64> number = wholeNumberOf(text);
    return number && *number > 0 ? number : std::nullopt;
}

QString ZTLinkPaths::valueText(const FieldValue &value)
{
    try {
        return ClientTypeHelper::instance().stringify(value).value_or(kNoValue);
    } catch (const std::exception &) {
        return kNoValue;
    }
}

qint64 ZTLinkPaths::editorLinkValue(const FieldValue &value)
{
    return wholeNumberOf(valueText(value)).value_or(-1);
}

qint64 ZTLinkPaths::dnaLinkedId(const QString &text)
{
    if (isDnaLink(text)) {
        try {
            return recordIdFromDnaLink(text);
        } catch (const std::exception &) {
            return 0;
        }
    }
    return wholeNumberOf(text).value_or(0);
}

qint64 ZTLinkPaths::dnaEditorValue(const FieldValue &value)
{
    return StringExtension::toInt(valueText(value));
}

QList<qint64> ZTLinkPaths::dnaLinksValue(const FieldValue &value)
{
    if (const auto *ids = std::get_if<QList<qint64>>(&value))
        return *ids;
    if (const auto *number = std::get_if<qint64>(&value))
        return {*number};
    if (const auto *object = std::get_if<JsonObjectV2>(&value))
        return object->isValue() ? QList<qint64>() : integerItems(object->toList());
    if (const auto *json = std::get_if<JsonValue>(&value))
        return integerItems(json->toList());
    if (const auto *text = std::get_if<QString>(&value)) {
        const std::optional<QList<JsonValue>> items = dnaLinksItems(*text);
        QList<qint64> ids;
        for (const JsonValue &item : items.value_or(QList<JsonValue>())) {
            if (item.isInt())
                ids.append(item.toInt());
        }
        return ids;
    }
    return {};
}

std::optional<QList<JsonValue>> ZTLinkPaths::dnaLinksItems(const QString &fieldText)
{
    if (!looksLikeJsonArray(fieldText))
        return std::nullopt;
    try {
        const JsonListPtr list = parseJson(fieldText).toList();
        if (!list)
            return std::nullopt;
        return QList<JsonValue>(list->begin(), list->end());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool ZTLinkPaths::isDnaLinkItem(const JsonValue &item)
{
    if (item.isInt())
        return item.toInt() > 0;
    return item.isString() && isDnaLink(item.toString());
}

QString ZTLinkPaths::idsText(const QList<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

qint64 ZTLinkPaths::customerIdFor(const IDatabaseObject &record, qint64 signedInCustomerId)
{
    if (record.customerId != 0)
        return record.customerId;
    if (record.className() == u"CorvaneCustomer")
        return record.id.value_or(0);
    return signedInCustomerId;
}

QString ZTLinkPaths::cacheKey(const IDatabaseObject &record)
{
    return record.className() + u'_' + QString::number(record.id.value_or(0));
}

} // namespace zt
