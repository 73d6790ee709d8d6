/*
 * Checks how option lists held in JSON settings are read, filtered, labelled, sorted and matched
 * against pasted text, and which values and labels combo boxes and viewers get from them.
 * settingsWith wraps a list in a settings object, MetadataOptions works on that, and valuesOf
 * reduces the resulting options to their values so that content and order are compared together.
 * The cases lean on kRegions, whose stored order, sort order and active flags differ on purpose.
 * The last two tests turn to block archives: when one is offered, how it is named, and a download
 * that runs against a temporary folder, an event bus and a busy count shared by its cases.
 */
#include "core/metadata/zt_metadata_blocks_archive.h"
#include "core/metadata/zt_metadata_options.h"

#include "core/events/app_events.h"
#include "core/models/zt_busy_model.h"
#include "core/services/file_io.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "zt_until.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zt {
namespace metadata_options_test {

using namespace Qt::StringLiterals;

// Noord and Zuid active (Zuid sorted first by its key), Oost inactive, then one entry without
// "active", which does not read.
const char *const kRegions = R"([
  {"active": true, "key": "n", "value": "Noord", "sortKey": "B",
   "label": {"en_US": "North", "nl_NL": "Noord"}},
  {"active": true, "key": "z", "value": "Zuid", "sortKey": "A",
   "label": {"en_US": "South", "nl_NL": "--"}},
  {"active": false, "key": "o", "value": "Oost", "sortKey": "C",
   "label": {"en_US": "East", "nl_NL": "Oost"}},
  {"key": "w", "value": "West", "sortKey": "D"}
])";

// Both arguments are pasted in as raw JSON, so `more` has to bring its own leading comma, as in `,
// "emptyAllowed": true`. With the default "" the object holds nothing but "objects".
JsonBlob settingsWith(const char *objects, const char *more = "")
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the pasted list would
    // not be taken for a placeholder.
    return JsonBlob::fromString(QString::fromUtf8("{\"objects\": %1%2}")
                                    .arg(QString::fromUtf8(objects), QString::fromUtf8(more)));
}

// Keeps order and duplicates, so a comparison with an expected list also fails on a wrong order or
// a repeated option.
QStringList valuesOf(const QList<DataObject> &options)
{
    QStringList values;
    for (const DataObject &option : options)
        values.append(option.value);
    return values;
}

TEST(MetadataOptions, ReadsTheOptionListAsAListOrAText)
{
    // Here "objects" is a string that contains the JSON list, so reading it takes a second parse;
    // the result must equal that of the real list.
    JsonBlob asText;
    asText.setField(u"objects"_s, QString::fromUtf8(kRegions));
    struct Case
    {
        const char *name;
        JsonBlob settings;
        QStringList values;
    };
    for (const Case &c : {
             Case{"a list, the broken entry skipped",
                  settingsWith(kRegions),
                  {u"Noord"_s, u"Zuid"_s, u"Oost"_s}},
             Case{"the same list as JSON text", asText, {u"Noord"_s, u"Zuid"_s, u"Oost"_s}},
             Case{"no objects", JsonBlob(), {}},
             Case{"a text that is no list", JsonBlob::fromString(u"{\"objects\": \"x\"}"_s), {}},
             Case{"not an object in the list", settingsWith(R"([1, "a"])"), {}},
         }) {
        EXPECT_EQ(valuesOf(MetadataOptions::entries(c.settings)), c.values) << c.name;
    }
    // entries() keeps the inactive Oost and the stored order; activeOf() then drops Oost and
    // leaves Noord before Zuid, although Zuid has the lower sort key.
    const QList<DataObject> read = MetadataOptions::entries(settingsWith(kRegions));
    EXPECT_EQ(valuesOf(MetadataOptions::activeOf(read)), (QStringList{u"Noord"_s, u"Zuid"_s}));
    // With "emptyAllowed" an option with an empty value goes in front of the active ones; nothing
    // is sorted yet.
    EXPECT_EQ(
        valuesOf(MetadataOptions::offered(settingsWith(kRegions, ", \"emptyAllowed\": true"))),
        (QStringList{QString(), u"Noord"_s, u"Zuid"_s}));
}

TEST(MetadataOptions, LabelsFallBackAndSortBySortKeyThenLabel)
{
    const QList<DataObject> read = MetadataOptions::entries(settingsWith(kRegions));
    // The indexes follow the stored order: 0 is Noord, 1 is Zuid.
    EXPECT_EQ(MetadataOptions::labelOf(read[0], u"en_US"_s), u"North"_s);
    // Zuid's Dutch label is "--", which counts as no label, so its English one is used.
    EXPECT_EQ(MetadataOptions::labelOf(read[1], u"nl_NL"_s), u"South"_s) << "\"--\" falls back";
    // The sort text puts the sort key between asterisks ahead of the label: key "A" and label
    // "South" give "*A*South", so the label decides only between equal keys.
    EXPECT_EQ(MetadataOptions::sortText(read[1], u"en_US"_s), u"*A*South"_s);
    QList<DataObject> options =
        MetadataOptions::offered(settingsWith(kRegions, ", \"emptyAllowed\": true"));
    // Sorts in place. Before this the order is empty, Noord, Zuid; keys A and B swap the last two,
    // while the empty option has to stay first.
    MetadataOptions::sort(options, u"nl_NL"_s);
    EXPECT_EQ(valuesOf(options), (QStringList{QString(), u"Zuid"_s, u"Noord"_s}))
        << "the empty option first";
}

TEST(MetadataOptions, PasteMatchesValueOrEitherLabelInAnyCase)
{
    // The whole list is searched here, inactive options included, which is why "east" finds index
    // 2. Case and outer blanks do not count. "--" must find nothing even though it is stored as
    // Zuid's Dutch label.
    const QList<DataObject> options = MetadataOptions::entries(settingsWith(kRegions));
    struct Case
    {
        const char *pasted;
        // Position in the list searched, or empty when nothing matches; 0 is a real match.
        std::optional<qsizetype> option;
    };
    for (const Case &c :
         {Case{"Noord", 0}, Case{"  nOORD ", 0}, Case{"north", 0}, Case{"SOUTH", 1},
          Case{"zuid", 1}, Case{"east", 2}, Case{"--", {}}, Case{"", {}}, Case{"Nowhere", {}}}) {
        EXPECT_EQ(MetadataOptions::match(options, QString::fromUtf8(c.pasted)), c.option)
            << c.pasted;
    }
    const JsonBlob withDefault = settingsWith(kRegions, ", \"defaultValue\": \"Zuid\"");
    // A match returns the option's value, not the pasted label. Without a match the default steps
    // in, and without a default the result is nullopt, which differs from an empty text.
    EXPECT_EQ(MetadataOptions::comboPasted(options, withDefault, u"north"_s), u"Noord"_s);
    EXPECT_EQ(MetadataOptions::comboPasted(options, withDefault, u"nowhere"_s), u"Zuid"_s);
    EXPECT_EQ(MetadataOptions::comboPasted(options, settingsWith(kRegions), u"nowhere"_s),
              std::nullopt);
}

TEST(MetadataOptions, TheComboBoxStartsFromTheStoredValueKeptOrTheDefault)
{
    struct Case
    {
        const char *name;
        const char *more;
        // FieldValue() is no value at all and QString() an empty text; both make the box start
        // from the default.
        FieldValue field;
        QString value;
    };
    for (const Case &c : {
             Case{"an active option", "", u"Noord"_s, u"Noord"_s},
             Case{"an inactive option is kept", ", \"defaultValue\": \"Zuid\"", u"Oost"_s,
                  u"Oost"_s},
             Case{"an unknown value is kept", "", u"Elders"_s, u"Elders"_s},
             Case{"none without a default", "", FieldValue(), QString()},
             Case{"none: the default's option", ", \"defaultValue\": \"Zuid\"", FieldValue(),
                  u"Zuid"_s},
             Case{"empty: the default's option", ", \"defaultValue\": \"Zuid\"", QString(),
                  u"Zuid"_s},
             Case{"a default of no option: the first in stored order",
                  ", \"defaultValue\": \"Elders\"", FieldValue(), u"Noord"_s},
             Case{"a default of no option with the empty one",
                  ", \"defaultValue\": \"Elders\", \"emptyAllowed\": true", FieldValue(),
                  QString()},
         }) {
        // When the default names no option, the start value is the first option in stored order,
        // Noord, even though the sorted list shown to the user begins with Zuid. With
        // "emptyAllowed" that first option is the empty one.
        const MetadataOptions::ComboStart start =
            MetadataOptions::comboStart(settingsWith(kRegions, c.more), c.field, u"nl_NL"_s);
        EXPECT_EQ(start.value, c.value) << c.name;
        // Compares the last two options because the "emptyAllowed" row has the empty option in
        // front: three options, so mid(1) leaves Zuid and Noord. A kept value such as Oost or
        // Elders is the start value without being added at the end of the list.
        EXPECT_EQ(valuesOf(start.options).mid(valuesOf(start.options).size() - 2),
                  (QStringList{u"Zuid"_s, u"Noord"_s}))
            << c.name << ": sorted, the inactive one left out";
    }
}

TEST(MetadataOptions, ComboValuesAreNormalised)
{
    // The flag decides what becomes of an empty text: with false it stays an empty text, with true
    // it turns into none, as do "null" and a blank.
    EXPECT_EQ(MetadataOptions::comboValueOf(u" Noord "_s, false), FieldValue(u"Noord"_s));
    EXPECT_EQ(MetadataOptions::comboValueOf(QString(), false), FieldValue(QString()));
    for (const QString &none : {QString(), u"null"_s, u" "_s})
        EXPECT_TRUE(isNone(MetadataOptions::comboValueOf(none, true))) << none.toStdString();
    EXPECT_EQ(MetadataOptions::fileTypeValueOf(u" email "_s, false), FieldValue(u"email"_s));
    // For file types a missing value, "--" and an empty text all become none, even with the flag
    // false.
    for (const std::optional<QString> &none :
         {std::optional<QString>(), std::optional(u"--"_s), std::optional(QString())})
        EXPECT_TRUE(isNone(MetadataOptions::fileTypeValueOf(none, false)));
}

TEST(MetadataOptions, TheMultiComboBoxStartsTicksAndPastes)
{
    // The 3 in the default is no text and must be passed over, which leaves Zuid.
    const JsonBlob settings = settingsWith(kRegions, ", \"defaultValue\": [\"Zuid\", 3]");
    struct Start
    {
        const char *name;
        FieldValue field;
        QStringList selection;
    };
    // The selection is not ordered by sort key, which would put Zuid (A) before Noord (B). Values
    // that name no active option, here Elders and Oost, stay selected, so opening the box does not
    // lose stored data.
    for (const Start &c : {
             Start{"none: the default's texts", FieldValue(), {u"Zuid"_s}},
             Start{"kept and sorted",
                   QStringList{u"Zuid"_s, u"Elders"_s, u"Noord"_s},
                   {u"Elders"_s, u"Noord"_s, u"Zuid"_s}},
             Start{
                 "a text read as a JSON list", u"[\"Oost\",\"Noord\"]"_s, {u"Noord"_s, u"Oost"_s}},
             Start{"a plain text as one value", u"Noord"_s, {u"Noord"_s}},
         }) {
        EXPECT_EQ(MetadataOptions::multiStart(settings, c.field, u"nl_NL"_s).selection, c.selection)
            << c.name;
    }

    // Ticking a value that is already there changes nothing, and unticking removes each copy:
    // Zuid, Noord, Zuid becomes Noord.
    const QStringList twice = MetadataOptions::ticked({u"Zuid"_s, u"Noord"_s}, u"Zuid"_s, true);
    EXPECT_EQ(twice, (QStringList{u"Zuid"_s, u"Noord"_s})) << "one entry each";
    EXPECT_EQ(MetadataOptions::ticked({u"Zuid"_s, u"Noord"_s, u"Zuid"_s}, u"Zuid"_s, false),
              QStringList{u"Noord"_s});

    // Pasting into the multi box is tried against active options only, so "east" matches nothing
    // here, unlike in the single-value match above.
    const QList<DataObject> options = MetadataOptions::activeOf(MetadataOptions::entries(settings));
    struct Paste
    {
        const char *name;
        FieldValue pasted;
        QStringList selection;
    };
    // The result follows the pasted order, not that of the options. In the separator row "south"
    // and "Zuid" name the same option and give one entry, and the empty pieces between "," and the
    // line break and after the last one are dropped.
    for (const Paste &c : {
             Paste{"a JSON list", u"[\"zuid\", \"North\"]"_s, {u"Zuid"_s, u"Noord"_s}},
             Paste{"separators", u"south;noord,\nZuid\r\n"_s, {u"Zuid"_s, u"Noord"_s}},
             Paste{"a list value", QStringList{u"North"_s}, {u"Noord"_s}},
             Paste{"nothing matched", u"east, nowhere"_s, {}},
         }) {
        EXPECT_EQ(MetadataOptions::multiPasted(options, c.pasted), c.selection) << c.name;
    }
}

TEST(MetadataOptions, ViewersShowLabelsAndKeepWhatNamesNoActiveOption)
{
    using L = MetadataOptionLabel;
    const JsonBlob settings = settingsWith(kRegions, ", \"defaultValue\": \"Oost\"");
    struct Combo
    {
        const char *name;
        JsonBlob settings;
        FieldValue value;
        L shown;
    };
    // The flag in the label means greyed: the value names no active option though a list exists.
    // "--" stands for no value, so the default Oost is shown as "East", not greyed even though
    // Oost is inactive. Without a list there is nothing to check against and the value is shown as
    // it is.
    for (const Combo &c : {
             Combo{"an active option", settings, u"Noord"_s, L{u"North"_s, false}},
             Combo{"an inactive option, greyed", settings, u"Oost"_s, L{u"East"_s, true}},
             Combo{"an unknown value, greyed", settings, u"Elders"_s, L{u"Elders"_s, true}},
             Combo{"the marker over a default", settings, u"--"_s, L{u"East"_s, false}},
             Combo{"no objects: the value", JsonBlob(), u"Elders"_s, L{u"Elders"_s, false}},
             Combo{"nothing at all", JsonBlob(), FieldValue(), L{u"--"_s, false}},
         }) {
        EXPECT_EQ(MetadataOptions::comboViewerLabel(c.settings, c.value, u"en_US"_s), c.shown)
            << c.name;
    }
    // Labels come in the order of the value, unsorted, and greying is decided for each one.
    const QList<L> labels = MetadataOptions::multiViewerLabels(
        settings, QStringList{u"Zuid"_s, u"Oost"_s, u"Elders"_s}, u"nl_NL"_s);
    EXPECT_EQ(labels, (QList<L>{{u"South"_s, false}, {u"Oost"_s, true}, {u"Elders"_s, true}}));
    EXPECT_EQ(MetadataOptions::joined(labels), u"South, Oost, Elders"_s);
    EXPECT_EQ(MetadataOptions::joined(
                  MetadataOptions::multiViewerLabels(settings, QStringList{}, u"nl_NL"_s)),
              u"--"_s);
    // This differs from the single viewer, which shows the raw value when there is no list.
    EXPECT_EQ(MetadataOptions::multiViewerLabels(JsonBlob(), QStringList{u"Zuid"_s}, u"nl_NL"_s),
              (QList<L>{{u"--"_s, false}}))
        << "without objects every value is \"--\"";
}

TEST(MetadataBlocksArchive, IsOfferedForBlocksToAdministratorsAndActingUsersWhileNotBusy)
{
    struct Case
    {
        const char *value;
        bool administrator, acting, busy, offered;
    };
    // Three conditions must hold together: the value is "blocks", the user is an administrator or
    // acting, and nothing is busy. The "email" row shows that having both rights does not replace
    // the first.
    for (const Case &c :
         {Case{"blocks", true, false, false, true}, Case{"blocks", false, true, false, true},
          Case{"blocks", false, false, false, false}, Case{"blocks", true, false, true, false},
          Case{"email", true, true, false, false}}) {
        EXPECT_EQ(ZTMetadataBlocksArchive::isOffered(QString::fromUtf8(c.value), c.administrator,
                                                     c.acting, c.busy),
                  c.offered)
            << c.value << c.administrator << c.acting << c.busy;
    }
    // Only the last extension is replaced, so "plan.v2.pdf" keeps its ".v2"; a name without one
    // just gains ".zip".
    EXPECT_EQ(ZTMetadataBlocksArchive::archiveName(u"plan.v2.pdf"_s), u"plan.v2.zip"_s);
    EXPECT_EQ(ZTMetadataBlocksArchive::archiveName(u"plan"_s), u"plan.zip"_s);
}

// The download's notices and the busy model, with the server's call made up.
TEST(MetadataBlocksArchive, SavesTheArchiveAndReleasesBusyOnEveryPath)
{
    QTemporaryDir downloads;
    ZTEventBus bus;
    // Declared before the subscription, and so destroyed after it, because the listener appends to
    // this list by reference.
    QList<PopupNotificationEvent> notices;
    const ZTEventBusSubscription subscription = bus.listen<PopupNotificationEvent>(
        &bus, [&](const PopupNotificationEvent &e) { notices.append(e); });
    FileIo files(bus, FileIo::Options{.downloadsFolder = [&] { return downloads.path(); }});
    ZTBusyModel busy;
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<QByteArray>(qint64, qint64, qint64)> call;
        QString notice; // the last one
        bool saved;
    };
    const auto answering = [](QByteArray bytes) {
        // The returned lambda is a coroutine, and its captured bytes live in the closure, not in
        // the coroutine's frame. The std::function that holds it therefore has to outlive the
        // task.
        return [bytes](qint64, qint64, qint64) -> QCoro::Task<QByteArray> { co_return bytes; };
    };
    const CorvaneText &text = CorvaneText::current();
    // An empty answer is no failure: no file is written and no second notice follows, so the
    // "creating" notice is also the last one.
    for (const Case &c : {
             Case{"bytes", answering("PK\x05\x06"), text.fileSaved(), true},
             Case{"nothing", answering({}), text.blocksArchiveCreating(), false},
             Case{"a failure",
                  [](qint64, qint64, qint64) -> QCoro::Task<QByteArray> {
                      throw std::runtime_error("no blocks");
                      // Not reached, but co_return is what makes this lambda a coroutine. The
                      // exception is thereby stored in the task and surfaces at the co_await, as a
                      // failed call's would, instead of leaving the plain call.
                      co_return {};
                  },
                  text.blocksArchiveFailed(), false},
         }) {
        notices.clear();
        // The cases share one folder, so it is emptied and made again each turn; otherwise the
        // plan.zip saved by the first case would satisfy the exists() check of the later ones.
        QDir(downloads.path()).removeRecursively();
        QDir().mkpath(downloads.path());
        bool done = false;
        // A QCoro task starts running when it is called, without being awaited, so control comes
        // back here either when the download is finished or at its first suspension.
        [&]() -> QCoro::Task<> {
            co_await ZTMetadataBlocksArchive::download(
                {.toArchive = c.call, .files = &files, .bus = &bus, .busy = &busy},
                {.customerId = 2, .parentId = 1, .id = 381, .name = u"plan.pdf"_s});
            done = true;
        }();
        // Allows for both outcomes: still running means one holder of the busy count, finished
        // means it has already been released.
        EXPECT_EQ(busy.count(), done ? 0 : 1) << c.name;
        ASSERT_TRUE(waitUntil([&] { return done; })) << c.name;
        EXPECT_EQ(busy.count(), 0) << c.name;
        // The closing notice may arrive after the download has returned, so it is waited for
        // before the list is examined.
        ASSERT_TRUE(waitUntil([&] {
            return !notices.isEmpty() && notices.last().message == c.notice;
        })) << c.name;
        EXPECT_EQ(notices.first().message, text.blocksArchiveCreating()) << c.name;
        EXPECT_EQ(notices.first().link, u"plan.zip"_s) << c.name;
        EXPECT_EQ(QFile::exists(downloads.filePath(u"plan.zip"_s)), c.saved) << c.name;
    }
}

} // namespace metadata_options_test
} // namespace zt
