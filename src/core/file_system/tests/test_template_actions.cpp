/*
 * Checks what a formula touch-up would change and how a PDF format request is split, using records
 * built in memory. Each test hands the code under test a list of ids and a lookup function that
 * answers null for an id it does not hold. Report and message texts are compared whole, so a
 * changed word, tab or row order fails the test.
 */
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/file_system/zt_template_actions.h"
#include "l10n/corvane_text.h"

#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

std::shared_ptr<const CorvaneFile> templateFile(qint64 id, const char *name, const char *type,
                                                const char *sortKey = nullptr)
{
    // A null type or sort key leaves that field unset instead of storing an empty string.
    auto file = std::make_shared<CorvaneFile>();
    file->id = id;
    file->name = QString::fromLatin1(name);
    // Gives each file its own predictable version: 601 becomes 1 and 602 becomes 2, the numbers in
    // the Version column of the expected reports.
    file->version = id - 600;
    if (type)
        file->fileType = QString::fromLatin1(type);
    if (sortKey)
        file->sortKey = QString::fromLatin1(sortKey);
    return file;
}

// 601 and 602 are cached; 603 is not.
ZTCachedFile templateCache(QList<std::shared_ptr<const CorvaneFile>> files)
{
    // The closure owns the list, so the lookup stays valid after the caller's temporaries are
    // gone. It hands out the stored records themselves, not copies.
    return [files = std::move(files)](qint64 id) -> std::shared_ptr<const CorvaneFile> {
        for (const auto &file : files) {
            if (file->id == id)
                return file;
        }
        return nullptr;
    };
}

// Below "Shop" the sort key is the upper-cased name and "title" the name after "T-".
class ShopFormulas final : public FormulaProvider
{
public:
    QStringList formulaFields(const QString &rootFolder) const override
    {
        return rootFolder == u"Shop" ? QStringList{u"sortKey"_qs, u"title"_qs} : QStringList{};
    }
    void recalculate(const QString &rootFolder, IDatabaseObject &record) const override
    {
        if (rootFolder != u"Shop")
            return;
        record.sortKey = record.name.toUpper();
        record.setField(u"title"_qs, FieldValue(u"T-"_qs + record.name));
    }
};

TEST(FormulaTouchUp, TheDefaultProviderChangesNothing)
{
    const ZTCustomerCallbackProviders providers;
    const auto a = templateFile(601, "a.pdf", "penrova");
    // 603 is not in the cache: it gets no row of its own, yet it counts in the total and as
    // unchanged, hence 2 and 2.
    const ZTTouchUpReport report = ZTFormulaTouchUp::report({601, 603}, templateCache({a}),
                                                            *providers.formulaProvider, u"Shop"_qs);
    EXPECT_EQ(report.text, u"Name\tVersion\tField\tValue\n"
                           "a.pdf\t1\tno changes\t\n"
                           ".\n"
                           "total:\t2\n"
                           "changed:\t0\n"
                           "unchanged:\t2\n"_qs);
    EXPECT_TRUE(report.changedIds.isEmpty());
    EXPECT_EQ(ZTFormulaTouchUp::touchedUp(*a, *providers.formulaProvider, u"Shop"_qs), nullptr);
}

TEST(FormulaTouchUp, ReportsEachChangedFieldAndKeepsTheRecordsAsTheyWere)
{
    const ShopFormulas formulas;
    // Copied because the helper returns a const record and the title still has to be set. With
    // "B.PDF" and "T-b.pdf" both fields already hold their formula results.
    auto done = std::make_shared<CorvaneFile>(*templateFile(602, "b.pdf", nullptr, "B.PDF"));
    done->setField(u"title"_qs, FieldValue(u"T-b.pdf"_qs));
    const auto stale = templateFile(601, "a.pdf", nullptr, "old");
    // The report gets this same object through the cache, so comparing its JSON afterwards shows
    // whether the recalculation touched the original.
    const QByteArray before = stale->toJsonText();
    const ZTTouchUpReport report = ZTFormulaTouchUp::report(
        {601, 602, 603}, templateCache({stale, done}), formulas, u"Shop"_qs);
    // A file with two changed fields has two field rows but counts once as changed. The unset
    // title shows as null. The two unchanged are 602, which is up to date, and 603, which is not
    // cached.
    EXPECT_EQ(report.text, u"Name\tVersion\tField\tValue\n"
                           "a.pdf\t1\tsortKey\told => A.PDF\n"
                           "a.pdf\t1\ttitle\tnull => T-a.pdf\n"
                           "a.pdf\t1\thas changes\t\n"
                           "b.pdf\t2\tno changes\t\n"
                           ".\n"
                           "total:\t3\n"
                           "changed:\t1\n"
                           "unchanged:\t2\n"_qs);
    EXPECT_EQ(report.changedIds, QList<qint64>{601});
    EXPECT_EQ(stale->toJsonText(), before);

    const std::unique_ptr<IDatabaseObject> touched =
        ZTFormulaTouchUp::touchedUp(*stale, formulas, u"Shop"_qs);
    ASSERT_NE(touched, nullptr);
    EXPECT_EQ(touched->sortKey, std::optional(u"A.PDF"_qs));
    EXPECT_EQ(ZTFormulaTouchUp::touchedUp(*done, formulas, u"Shop"_qs), nullptr);
    // The stale file would change below "Shop", but for another root folder the provider names no
    // fields, so the result is null.
    EXPECT_EQ(ZTFormulaTouchUp::touchedUp(*stale, formulas, u"Campagnes"_qs), nullptr);
}

TEST(PdfFormat, SendsTheCachedTemplatesByTypeAndNamesWhatItLeftOut)
{
    const ZTCachedFile cache =
        templateCache({templateFile(601, "a.json", "penrova"), templateFile(602, "b.pdf", "blocks"),
                       templateFile(604, "c.pdf", "--"), templateFile(605, "d.pdf", "blocks"),
                       templateFile(606, "e.json", "penrova")});
    // Both lists keep the order of the selection, not of the cache: 605 comes before 602 and 606
    // before 601. The uncached 603 and the "--" file 604 land in neither.
    const ZTPdfFormatPlan plan = ZTPdfFormatPlan::of({606, 605, 603, 604, 602, 601}, cache);
    EXPECT_EQ(plan.blocks, (QList<qint64>{605, 602}));
    EXPECT_EQ(plan.layouts, (QList<qint64>{606, 601}));
    EXPECT_TRUE(ZTPdfFormatPlan::of({603, 604}, cache).isEmpty());

    struct Generator
    {
        bool flag;
        qint64 consumers;
        bool onServer;
    };
    // The server takes layouts only when the flag is on and there is a consumer; two consumers
    // with the flag off are not enough.
    for (const Generator &g :
         {Generator{true, 1, true}, Generator{true, 0, false}, Generator{false, 2, false}}) {
        EXPECT_EQ(ZTPdfFormatPlan::layoutsOnServer(g.flag, g.consumers), g.onServer);
    }

    const CorvaneText &en = CorvaneText::of(ZTTextLanguage::en);
    EXPECT_EQ(ZTPdfFormatOutcome{}.message(en), QString());
    const ZTPdfFormatOutcome outcome{{u"a.json"_qs, u"b.pdf"_qs}, {u"d.pdf"_qs}, {u"e.json"_qs}};
    EXPECT_FALSE(outcome.isClean());
    EXPECT_EQ(outcome.message(en), u"Not formatted, locked by another user: a.json, b.pdf\n"
                                   "Formatting failed: d.pdf\n"
                                   "Not formatted, no layout generator is running: e.json"_qs);
    // Empty groups add no line and no line break, so a single filled group gives a one-line
    // message.
    const ZTPdfFormatOutcome unformatted{{}, {}, {u"e.json"_qs}};
    EXPECT_EQ(unformatted.message(CorvaneText::of(ZTTextLanguage::nl)),
              u"Niet geformatteerd, er draait geen layout generator: e.json"_qs);
}

} // namespace
} // namespace zt
