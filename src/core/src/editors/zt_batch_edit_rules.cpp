#include "core/editors/zt_batch_edit_rules.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/metadata/zt_metadata_options.h"
#include "core/metadata/zt_metadata_text_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_formatters_mixin.h"

#include <QRegularExpression>

#include <algorithm>

namespace zt {

namespace zt_batch_edit_rules {

const QString kAll = QStringLiteral("all");
const QString kSelected = QStringLiteral("selected");
const QString kUniform = QStringLiteral("uniform");
const QString kUnique = QStringLiteral("unique");

QSet<qint64> groupsOf(const CorvaneMetadataDefinition &definition)
{
    const QList<qint64> ids = definition.userGroupIds.value_or(QList<qint64>());
    return QSet<qint64>(ids.begin(), ids.end());
}

// "--" in a message stands for a line break.
QString withBreaks(QString text)
{
    return text.replace(QStringLiteral("--"), QStringLiteral("\n"));
}

} // namespace zt_batch_edit_rules

ZTBatchEditSettings ZTBatchEditSettings::read(const JsonObjectV2 &stored, bool haveFieldNames)
{
    using namespace zt_batch_edit_rules;
    ZTBatchEditSettings settings;
    const JsonValue fields = stored.getField(u"fields");
    const QString fieldsText = fields.isString() ? fields.toString() : kAll;
    settings.fields = fieldsText != kAll && haveFieldNames ? ZTBatchRecordEditorFields::selected
                                                           : ZTBatchRecordEditorFields::all;
    const JsonValue mode = stored.getField(u"mode");
    const QString modeText = mode.isString() ? mode.toString() : kUniform;
    settings.mode =
        modeText == kUniform ? ZTBatchRecordEditorMode::uniform : ZTBatchRecordEditorMode::unique;
    return settings;
}

void ZTBatchEditSettings::writeInto(JsonObjectV2 &stored) const
{
    using namespace zt_batch_edit_rules;
    stored.set(QStringLiteral("fields"),
               JsonValue(fields == ZTBatchRecordEditorFields::all ? kAll : kSelected));
    stored.set(QStringLiteral("mode"),
               JsonValue(mode == ZTBatchRecordEditorMode::uniform ? kUniform : kUnique));
}

QString ZTBatchEditSettings::cookieName(const QString &customerName)
{
    return QStringLiteral("zt-batch-record-editor-slideout-") + customerName;
}

bool ZTBatchEditRules::isBatchEditable(const CorvaneMetadataDefinition &definition,
                                       const ZTGroupsAdmit &admits)
{
    if (!definition.active || definition.settings.isEmpty() || !definition.batchEditable)
        return false;
    const QSet<qint64> groups = zt_batch_edit_rules::groupsOf(definition);
    return groups.isEmpty() || (admits && admits(groups));
}

QList<CorvaneMetadataDefinition>
ZTBatchEditRules::commonDefinitions(const QList<std::shared_ptr<const IDatabaseObject>> &records,
                                    const IMetadataDefinitionLookup &definitions,
                                    const ZTGroupsAdmit &admits)
{
    QList<CorvaneMetadataDefinition> common;
    if (records.isEmpty() || !records.first())
        return common;
    QList<qint64> ids = records.first()->metadataDefinitionIds.value_or(QList<qint64>());
    for (const auto &record : records) {
        const QList<qint64> theirs =
            record ? record->metadataDefinitionIds.value_or(QList<qint64>()) : QList<qint64>();
        ids.removeIf([&theirs](qint64 id) { return !theirs.contains(id); });
    }
    for (const qint64 id : ids) {
        const auto definition = definitions.findDefinitionById(id);
        if (definition && isBatchEditable(*definition, admits))
            common.append(*definition);
    }
    std::stable_sort(common.begin(), common.end(),
                     [](const CorvaneMetadataDefinition &a, const CorvaneMetadataDefinition &b) {
                         return a.name < b.name;
                     });
    return common;
}

QStringList ZTBatchEditRules::usableFieldNames(const QStringList &names,
                                               const IMetadataDefinitionLookup &definitions,
                                               const ZTGroupsAdmit &admits)
{
    QStringList usable;
    for (const QString &name : names) {
        const auto definition = definitions.findDefinitionByName(name);
        if (definition && isBatchEditable(*definition, admits))
            usable.append(name);
    }
    return usable;
}

FieldValue
ZTBatchEditRules::mostFrequentValue(const QList<std::shared_ptr<const IDatabaseObject>> &records,
                                    const QString &fieldName)
{
    QList<std::pair<FieldValue, int>> counted; // in the order first met
    for (const auto &record : records) {
        if (!record)
            continue;
        const FieldValue value = record->getField(fieldName);
        const auto found = std::find_if(counted.begin(), counted.end(), [&value](const auto &c) {
            return sameFieldValue(c.first, value);
        });
        if (found == counted.end())
            counted.append({value, 1});
        else
            ++found->second;
    }
    const auto best =
        std::max_element(counted.begin(), counted.end(), [](const auto &a, const auto &b) {
            return a.second < b.second; // first of a tie stays
        });
    return best == counted.end() ? FieldValue() : best->first;
}

FieldValue ZTBatchEditRules::pastedValue(const CorvaneMetadataDefinition &definition,
                                         const QString &text, const QString &locale)
{
    namespace Rules = ZTMetadataEditorRules;
    const JsonBlob &settings = definition.settings;
    const bool emptyAllowed = settings.getField(u"emptyAllowed").toBool();
    const QString &type = definition.inputType;
    if (type == u"IntegerInput")
        return Rules::integerOfText(text);
    if (type == u"FloatInput")
        return Rules::realOfText(text, settings.getField(u"roundToHalves").toBool());
    if (type == u"CheckBox")
        return Rules::checkedOf(FieldValue(text));
    if (type == u"ComboBox") {
        const QList<DataObject> options =
            MetadataOptions::comboStart(settings, FieldValue(), locale).options;
        return MetadataOptions::comboValueOf(
            MetadataOptions::comboPasted(options, settings, text).value_or(QString()),
            emptyAllowed);
    }
    if (type == u"TextInput")
        return ZTMetadataTextRules::textInputValueOf(ZTFormattersMixin::formatEmpty(text),
                                                     emptyAllowed);
    return text;
}

ZTPastedRows ZTPastedRows::parse(const QString &text)
{
    static const QRegularExpression spacesBefore(QStringLiteral("[ ]+\t"));
    static const QRegularExpression spacesAfter(QStringLiteral("\t[ ]+"));
    static const QRegularExpression multipleTabs(QStringLiteral("\t(.+)\t"));
    ZTPastedRows pasted;
    pasted.multipleColumns = multipleTabs.match(text).hasMatch();
    QString cleaned = text;
    cleaned.replace(spacesBefore, QStringLiteral("\t"));
    cleaned.replace(spacesAfter, QStringLiteral("\t"));
    for (const QString &line : cleaned.split(u'\n')) {
        const QStringList cells = line.trimmed().split(u'\t');
        if (cells.size() > 1)
            pasted.rows.append({cells.first(), cells.last()});
    }
    return pasted;
}

QString ZTPasteOutcome::message() const
{
    QStringList lines{headline};
    lines << errorLines << infoLines;
    return zt_batch_edit_rules::withBreaks(lines.join(u'\n'));
}

ZTPasteOutcome matchPastedRows(const ZTPastedRows &pasted, const QList<ZTPasteTarget> &targets,
                               const CorvaneText &texts)
{
    ZTPasteOutcome outcome;
    if (pasted.multipleColumns)
        outcome.infoLines << texts.batchPasteMultipleColumns();
    if (pasted.rows.isEmpty()) {
        outcome.errorLines << texts.batchPasteNothing() + QStringLiteral(".\n") +
                                  texts.batchPasteBody();
    }
    for (const ZTPasteTarget &target : targets) {
        if (pasted.rows.isEmpty())
            break;
        if (!target.valueText || !target.setText) {
            outcome.errorLines << texts.batchPasteNoEditor(target.id);
            continue;
        }
        if (!target.name) {
            outcome.errorLines << texts.batchPasteNoRecord(target.id);
            continue;
        }
        const QString name = *target.name;
        const QString key = name.trimmed().toLower();
        const auto row =
            std::find_if(pasted.rows.begin(), pasted.rows.end(),
                         [&key](const auto &r) { return r.first.trimmed().toLower() == key; });
        if (row == pasted.rows.end()) {
            outcome.errorLines << texts.batchPasteNoMatch(name);
            continue;
        }
        const QString cell = row->second.trimmed();
        const QString before = target.valueText();
        target.setText(row->second);
        const QString after = target.valueText();
        if (before == after) {
            outcome.infoLines << texts.batchPasteNoChange(name, before, cell);
            continue;
        }
        outcome.infoLines << texts.batchPasteChanged(name, before, after, cell);
        if (outcome.changedIds.contains(target.id))
            outcome.infoLines << texts.batchPasteTwice(name);
        else
            outcome.changedIds.append(target.id);
    }
    outcome.infoLines << texts.batchPasteCount(qint64(outcome.changedIds.size()),
                                               qint64(pasted.rows.size()));
    if (!outcome.changedIds.isEmpty())
        outcome.headline = texts.batchPastedHeadline();
    else if (outcome.isError())
        outcome.headline = texts.batchPasteEmpty();
    else
        outcome.headline = texts.batchPasteNothingNew();
    return outcome;
}

QString pasteHelpText(const CorvaneText &texts)
{
    return zt_batch_edit_rules::withBreaks(texts.batchPasteTitle() + QStringLiteral("\n\n") +
                                           texts.batchPasteBody());
}

} // namespace zt
