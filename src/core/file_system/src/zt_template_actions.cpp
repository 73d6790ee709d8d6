#include "core/file_system/zt_template_actions.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

QString touchUpValueText(const FieldValue &value)
{
    return ClientTypeHelper::instance().stringify(value).value_or(QStringLiteral("null"));
}

bool sameFieldValue(const FieldValue &a, const FieldValue &b)
{
    // Lists and maps of JSON compare by identity; their text forms compare by content.
    const TypeHelper &helper = ClientTypeHelper::instance();
    return a.index() == b.index() && helper.stringify(a) == helper.stringify(b);
}

struct FormulaChange
{
    QString field;
    FieldValue before;
    FieldValue after;
};

// The formula fields whose values differ between the record and its recalculated copy.
QList<FormulaChange> formulaChanges(const IDatabaseObject &record, const IDatabaseObject &working,
                                    const QStringList &fields)
{
    QList<FormulaChange> changes;
    for (const QString &field : fields) {
        FieldValue before = record.getField(field);
        FieldValue after = working.getField(field);
        if (!sameFieldValue(before, after))
            changes.append({field, std::move(before), std::move(after)});
    }
    return changes;
}

} // namespace

std::unique_ptr<IDatabaseObject> ZTFormulaTouchUp::touchedUp(const IDatabaseObject &record,
                                                             const FormulaProvider &provider,
                                                             const QString &rootFolder)
{
    std::unique_ptr<IDatabaseObject> working = record.cloneObject();
    provider.recalculate(rootFolder, *working);
    if (formulaChanges(record, *working, provider.formulaFields(rootFolder)).isEmpty())
        return nullptr;
    return working;
}

ZTTouchUpReport ZTFormulaTouchUp::report(const QList<qint64> &selectedFileIds,
                                         const ZTCachedFile &cached,
                                         const FormulaProvider &provider, const QString &rootFolder)
{
    ZTTouchUpReport report;
    report.total = selectedFileIds.size();
    QString &text = report.text;
    text = QStringLiteral("Name\tVersion\tField\tValue\n");
    const QStringList fields = provider.formulaFields(rootFolder);
    for (const qint64 id : selectedFileIds) {
        const std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
        if (!file)
            continue;
        const QString prefix = file->name + u'\t' + QString::number(file->version) + u'\t';
        std::unique_ptr<IDatabaseObject> working = file->cloneObject();
        provider.recalculate(rootFolder, *working);
        const QList<FormulaChange> changes = formulaChanges(*file, *working, fields);
        for (const FormulaChange &change : changes) {
            text += prefix + change.field + u'\t' + touchUpValueText(change.before) +
                    QStringLiteral(" => ") + touchUpValueText(change.after) + u'\n';
        }
        if (!changes.isEmpty()) {
            text += prefix + QStringLiteral("has changes\t\n");
            report.changedIds.append(id);
        } else {
            text += prefix + QStringLiteral("no changes\t\n");
        }
    }
    text += QStringLiteral(".\n");
    text += QStringLiteral("total:\t%1\n").arg(report.total);
    text += QStringLiteral("changed:\t%1\n").arg(report.changed());
    text += QStringLiteral("unchanged:\t%1\n").arg(report.total - report.changed());
    return report;
}

ZTPdfFormatPlan ZTPdfFormatPlan::of(const QList<qint64> &selectedFileIds,
                                    const ZTCachedFile &cached)
{
    ZTPdfFormatPlan plan;
    for (const qint64 id : selectedFileIds) {
        const std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
        if (!file)
            continue;
        const QString type = file->fileType.value_or(QString());
        if (type == u"blocks")
            plan.blocks.append(id);
        else if (type == u"penrova")
            plan.layouts.append(id);
    }
    return plan;
}

QString ZTPdfFormatOutcome::message(const CorvaneText &texts) const
{
    QStringList lines;
    const QString separator = QStringLiteral(", ");
    if (!locked.isEmpty())
        lines.append(texts.pdfFormatLocked(locked.join(separator)));
    if (!failed.isEmpty())
        lines.append(texts.pdfFormatFailed(failed.join(separator)));
    if (!unformatted.isEmpty())
        lines.append(texts.pdfFormatUnformatted(unformatted.join(separator)));
    return lines.join(u'\n');
}

} // namespace zt
