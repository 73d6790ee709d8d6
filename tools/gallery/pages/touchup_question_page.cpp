/*
 * Shows the yes/no question asked before the formula fields of files are recalculated. Three file
 * records are made in memory, a report is drawn up from them with the formulas of CapitalSortKeys,
 * and its text goes into the dialog over the gallery's backdrop.
 */
#include "application/dialogs/zt_touch_up_question.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/file_system/zt_template_actions.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "protocol/records/entity_records.h"

namespace touchup_question_page {

using namespace zt;

// The page's formulas: the sort key is the name in capitals.
class CapitalSortKeys final : public FormulaProvider
{
public:
    // The field named here must be the one that recalculate writes. The class name is ignored, so
    // the answer is the same for every kind of record.
    QStringList formulaFields(const QString &) const override
    {
        return {QStringLiteral("sortKey")};
    }
    // Works on the record in place and derives the key from the name alone, so a second run
    // changes nothing.
    void recalculate(const QString &, IDatabaseObject &record) const override
    {
        record.sortKey = record.name.toUpper();
    }
};

QWidget *build(QWidget *parent)
{
    QHash<qint64, std::shared_ptr<const CorvaneFile>> files;
    const char *names[] = {"poster-a1.pdf", "poster-a3.pdf", "folder-voorjaar.pdf"};
    QList<qint64> ids;
    for (const char *name : names) {
        auto file = std::make_shared<CorvaneFile>();
        // The size is read before the id is appended, so the files get 600, 601 and 602. For the
        // same reason a size of 1 below means the second file.
        file->id = 600 + ids.size();
        file->version = 3;
        file->name = QString::fromLatin1(name);
        // The second is up to date already.
        file->sortKey = ids.size() == 1 ? file->name.toUpper() : file->name;
        ids.append(*file->id);
        files.insert(*file->id, std::move(file));
    }
    const CapitalSortKeys formulas;
    // The lookup gives a null pointer for an id that is not in the hash.
    const ZTTouchUpReport report = ZTFormulaTouchUp::report(
        ids, [&files](qint64 key) { return files.value(key); }, formulas,
        QStringLiteral("Campagnes"));
    // The question's function holds its own copy of the report, as the dialog outlives this call,
    // and it asks for the shared texts whenever it runs.
    return gallery::onBarrier(
        parent,
        new ZTYesNoDialog(touchUpQuestionParams(
            ZTComponentContext{},
            [report] { return ZTFormulaTouchUp::questionText(report, SharedText::current()); },
            report.text)));
}

const gallery::PageRegistration registration{{.name = QStringLiteral("touchup-question"),
                                              .title = QStringLiteral("Touch-up question"),
                                              .build = &build,
                                              .size = {1024, 600}}};

} // namespace touchup_question_page
