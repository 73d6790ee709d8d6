// The filename composition: part types, the part record and its JSON form, seeds, composing a
// name, the editing operations and the model that notifies.
#include "pkg_filename_composer/zt_filename_composer.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"

#include "pkg_core/json_value.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zt;

namespace {

using Type = ZTFilenameComposerPartType;
using Part = ZTFilenameComposerPartData;

// Reads JSON text into a composition. Errors from reading a part pass through to the caller, which
// the read-error test relies on.
ZTFilenameComposer composerOf(const QString &json,
                              const std::optional<ZTFilenameComposerSeed> &seed = {})
{
    return ZTFilenameComposer::fromJson(parseJson(json).toMap(), seed);
}

// A composition of exactly these parts.
ZTFilenameComposer partsOf(const QList<Part> &parts)
{
    // The parts travel through their JSON form, so the cases built with this helper depend on
    // toJson and fromJson as well. List order and active flags are kept as given.
    JsonListPtr list = makeJsonList();
    for (const Part &p : parts)
        list->emplace_back(p.toJson());
    return ZTFilenameComposer::fromJson(JsonMap::create({{u"data"_qs, JsonValue(list)}}));
}

QStringList names(const QList<Type> &types)
{
    QStringList out;
    for (const Type t : types)
        out << ZTFilenameComposerPartTypes::name(t);
    return out;
}

} // namespace

TEST(FilenameComposerPartTypes, NamesFlagsAndTheDefaultSelection)
{
    EXPECT_EQ(ZTFilenameComposerPartTypes::all().size(), 37u);
    EXPECT_EQ(ZTFilenameComposerPartTypes::name(Type::document_subject), u"document_subject");
    EXPECT_EQ(ZTFilenameComposerPartTypes::toString(Type::sheet_size),
              u"ZTFilenameComposerPartType.sheet_size");
    EXPECT_EQ(ZTFilenameComposerPartTypes::fromName(u"time"_qs), Type::time);
    // The older name is known only to the reading of a part, not to the general name lookup.
    EXPECT_EQ(ZTFilenameComposerPartTypes::fromName(u"subject"_qs), std::nullopt);
    // The default parts are exactly those neither removable nor editable.
    QList<Type> fixed;
    // Counted in the same loop: 1 prefix + 5 fields + 5 metadata + 1 suffix = 12.
    int editable = 0;
    for (const Type t : ZTFilenameComposerPartTypes::all()) {
        if (!ZTFilenameComposerPartTypes::isRemovable(t) &&
            !ZTFilenameComposerPartTypes::isEditable(t))
            fixed << t;
        editable += ZTFilenameComposerPartTypes::isEditable(t) ? 1 : 0;
    }
    // Both lists run in enumeration order, so this compares the order as well as the members.
    EXPECT_EQ(fixed, ZTFilenameComposerPartTypes::defaultSelection());
    EXPECT_EQ(editable, 12) << "prefix, five fields, five metadata, suffix";
    EXPECT_FALSE(ZTFilenameComposerPartTypes::isEditable(Type::time));
    EXPECT_TRUE(ZTFilenameComposerPartTypes::isRemovable(Type::time));
}

TEST(FilenameComposerPartData, JsonFormCopiesAndReadErrors)
{
    // Covers three defaults at once: the older type name, a null template and a missing active
    // flag.
    const Part part = Part::fromJson(
        parseJson(u"{\"partType\": \"subject\", \"data\": \"x\", \"template\": null}"_qs));
    EXPECT_EQ(part.partType(), Type::document_subject);
    EXPECT_EQ(part.data(), u"x");
    EXPECT_EQ(part.template_(), QString());
    EXPECT_FALSE(part.active());
    EXPECT_EQ(
        QString::fromUtf8(writeJson(JsonValue(part.toJson()))),
        u"{\"partType\":\"document_subject\",\"data\":\"x\",\"template\":\"\",\"active\":false}"_qs);
    // Only template and active are set, so data must come through from the original.
    const Part copy = part.copyWith({.template_ = u"v{data}"_qs, .active = true});
    EXPECT_EQ(copy.data(), u"x");
    EXPECT_EQ(copy.template_(), u"v{data}");
    EXPECT_EQ(copy.toString(), u"document_subject, x, true");

    using Kind = ZTFilenameComposerReadError::Kind;
    // Each entry is broken in one respect, so the expected kind does not depend on the order of
    // the checks.
    const std::pair<const char16_t *, Kind> failing[] = {
        {u"[1]", Kind::notAnObject},
        {u"{\"data\": \"x\"}", Kind::missingPartType},
        {u"{\"partType\": \"nope\"}", Kind::unknownPartType},
        {u"{\"partType\": 3}", Kind::unknownPartType},
        {u"{\"partType\": \"sides\", \"data\": 1}", Kind::dataNotText},
        {u"{\"partType\": \"sides\", \"template\": false}", Kind::templateNotText},
        {u"{\"partType\": \"sides\", \"active\": \"yes\"}", Kind::activeNotBoolean},
    };
    for (const auto &[json, kind] : failing) {
        const QString text = QString::fromUtf16(json);
        try {
            // The first case is a list, whose front element, the number 1, is handed over as the
            // part; the other cases are handed over whole.
            const JsonValue value = parseJson(text);
            (void)Part::fromJson(value.isList() ? value.toList()->front() : value);
            // Reached only when the read did not throw; without it, such a case would pass
            // unnoticed.
            ADD_FAILURE() << "read: " << text.toStdString();
        } catch (const ZTFilenameComposerReadError &error) {
            EXPECT_EQ(error.kind(), kind) << text.toStdString();
        }
    }
    // The first part is good and the second is a number: one bad part fails the whole composition
    // and is not skipped.
    EXPECT_THROW(composerOf(u"{\"data\": [{\"partType\": \"sides\"}, 7]}"_qs),
                 ZTFilenameComposerReadError);
}

TEST(FilenameComposerSeed, ValuesCopiesAndTextForm)
{
    // Two of the 37 values are given; the other 35 must read as empty text.
    const ZTFilenameComposerSeed seed({.sheet_size = u"A4"_qs, .time = u"9:5"_qs});
    EXPECT_EQ(seed.value(Type::sheet_size), u"A4");
    EXPECT_EQ(seed.value(Type::prefix), QString());
    EXPECT_EQ(seed.copyWith({.sheet_size = u"A3"_qs}).value(Type::sheet_size), u"A3");
    // The time was not among the changes, so the copy still holds the original one. Each call
    // starts again from the unchanged seed.
    EXPECT_EQ(seed.copyWith({.sheet_size = u"A3"_qs}).value(Type::time), u"9:5");
    auto data = seed.data();
    EXPECT_EQ(data.size(), 37u);
    data[Type::sides] = u"changed"_qs;
    EXPECT_EQ(seed.value(Type::sides), QString()) << "the map is a copy";

    // field1 is given twice to fix the rule for duplicates; both parts are inactive, which does
    // not keep their data out.
    const ZTFilenameComposerSeed fromParts = ZTFilenameComposerSeed::fromPartData(
        {Part(Type::field1, u"first"_qs), Part(Type::field1, u"second"_qs),
         Part(Type::sides, u"ez"_qs)});
    EXPECT_EQ(fromParts.value(Type::field1), u"second") << "a later part wins";
    EXPECT_EQ(fromParts.value(Type::sides), u"ez");

    const QString text = seed.toString();
    // Pins the start of the text order, with sequence and common_marker ahead of country, and the
    // indent of two spaces. Empty values are written too.
    EXPECT_TRUE(text.startsWith(
        u"{\n  \"prefix_hard\": \"\",\n  \"prefix\": \"\",\n  \"sheet_size\": \"A4\",\n"
        "  \"sides\": \"\",\n  \"page_size\": \"\",\n  \"sequence\": \"\",\n"
        "  \"common_marker\": \"\",\n  \"country\": \"\""_qs))
        << text.toStdString();
    // The end is checked apart from the start, because duplication and suffix close the text after
    // the metadata.
    EXPECT_TRUE(text.endsWith(u"\"duplication\": \"\",\n  \"suffix\": \"\"\n}"_qs))
        << text.toStdString();
}

TEST(FilenameComposer, ComposesTheName)
{
    // Four parts show the main rules. Sides turns "ez" into "EZ"; time pads each group of "9:5" to
    // two digits and drops the colon, giving "0905"; the template "v{data}" makes "v2" of "2";
    // prefix is inactive and left out. The pieces are joined with underscores and the extension
    // follows.
    const ZTFilenameComposer composer =
        partsOf({Part(Type::sides, u"ez"_qs, {}, true), Part(Type::time, u"9:5"_qs, {}, true),
                 Part(Type::field1, u"2"_qs, u"v{data}"_qs, true), Part(Type::prefix, u"x"_qs)});
    EXPECT_EQ(composer.getFilename(), u"EZ_0905_v2.pdf");
    EXPECT_EQ(composer.toString(), u"EZ_0905_v2.pdf");
    EXPECT_EQ(composer.getFilename({.extension = u"png"_qs}), u"EZ_0905_v2.png");
    // The value 7 still goes through field1's template and gives "v7". The value for prefix does
    // not make that part active.
    EXPECT_EQ(composer.getFilename({.values = {{Type::field1, u"7"_qs}, {Type::prefix, u"y"_qs}}}),
              u"EZ_0905_v7.pdf")
        << "a caller's value stands in; an inactive part stays out";

    struct Case
    {
        const char *what;
        QList<Part> parts;
        ZTFilenameOptions options;
        QString name;
    };
    // Each case builds its own composition, and options left out keep their defaults, among them
    // the extension pdf. When no part yields text, the result is the default value without an
    // extension: "none", not "none.pdf", and empty text when no default is given.
    const QList<Case> cases = {
        {"no active part", {Part(Type::prefix, u"x"_qs)}, {}, QString()},
        {"no active part, a default",
         {Part(Type::prefix, u"x"_qs)},
         {.defaultValue = u"none"_qs},
         u"none"_qs},
        {"blank values only",
         {Part(Type::prefix, u"   "_qs, {}, true), Part(Type::field1, {}, {}, true)},
         {.defaultValue = u"none"_qs},
         u"none"_qs},
        {"spaces around go, inside stay",
         {Part(Type::prefix, u"  a b  "_qs, {}, true)},
         {},
         u"a b.pdf"_qs},
        {"a blank template leaves the value",
         {Part(Type::field1, u"a"_qs, u"   "_qs, true)},
         {},
         u"a.pdf"_qs},
        {"a template without {data} leaves the value",
         {Part(Type::field1, u"a"_qs, u"v"_qs, true)},
         {},
         u"a.pdf"_qs},
        {"every {data} is replaced",
         {Part(Type::field1, u"a"_qs, u"{data}-{data}"_qs, true)},
         {},
         u"a-a.pdf"_qs},
        {"sides upper-cases its template too",
         {Part(Type::sides, u"ez"_qs, u"s{data}"_qs, true)},
         {},
         u"SEZ.pdf"_qs},
        {"an empty time is 00", {Part(Type::time, {}, {}, true)}, {}, u"00.pdf"_qs},
        {"long time groups stay",
         {Part(Type::time, u"14:30:100"_qs, {}, true)},
         {},
         u"1430100.pdf"_qs},
        {"an empty caller value hides the data",
         {Part(Type::field1, u"a"_qs, {}, true)},
         {.values = {{Type::field1, QString()}}},
         QString()},
        {"slashes pass as they are",
         {Part(Type::field1, u"../x/y"_qs, {}, true)},
         {},
         u"../x/y.pdf"_qs},
    };
    // The label is printed with a mismatch, so a failing row can be found in the table.
    for (const Case &c : cases)
        EXPECT_EQ(partsOf(c.parts).getFilename(c.options), c.name) << c.what;
}

TEST(FilenameComposer, ReadsAndWritesItsJson)
{
    const ZTFilenameComposer fresh;
    EXPECT_EQ(fresh.parts().size(), 37);
    EXPECT_EQ(fresh.selectedPartTypes(), ZTFilenameComposerPartTypes::defaultSelection());
    // 37 parts less the 7 of the default selection leave 30.
    EXPECT_EQ(fresh.unselectedPartTypes().size(), 30);

    // A missing data member and one that is not a list both give the default composition, not an
    // error.
    for (const char16_t *json : {u"{}", u"{\"data\": {}}", u"{\"other\": []}"}) {
        const ZTFilenameComposer read = composerOf(QString::fromUtf16(json));
        EXPECT_EQ(read.selectedPartTypes(), ZTFilenameComposerPartTypes::defaultSelection());
        EXPECT_EQ(read.parts().size(), 37);
    }
    EXPECT_EQ(ZTFilenameComposer::fromJson(nullptr).parts().size(), 37);
    // An empty list is a valid composition without parts, unlike a missing one, which brings the
    // defaults.
    const ZTFilenameComposer none = composerOf(u"{\"data\": []}"_qs);
    EXPECT_TRUE(none.parts().isEmpty());
    EXPECT_TRUE(none.selectedPartTypes().isEmpty() && none.unselectedPartTypes().isEmpty());

    // The first part has no template and the second no active flag, so the written form below must
    // show both defaults filled in.
    const QString stored =
        u"{\"data\": [{\"partType\": \"subject\", \"data\": \"s\", \"active\": true},"
        "{\"partType\": \"prefix\", \"data\": \"p\", \"template\": \"t{data}\"}]}"_qs;
    const ZTFilenameComposer read = composerOf(stored);
    EXPECT_EQ(names(read.selectedPartTypes()), QStringList{u"document_subject"_qs});
    EXPECT_EQ(names(read.unselectedPartTypes()), QStringList{u"prefix"_qs});
    EXPECT_EQ(QString::fromUtf8(writeJson(JsonValue(read.toJson()))),
              u"{\"data\":[{\"partType\":\"document_subject\",\"data\":\"s\",\"template\":\"\","
              "\"active\":true},{\"partType\":\"prefix\",\"data\":\"p\",\"template\":\"t{data}\","
              "\"active\":false}]}"_qs)
        << "inactive parts are written too, in list order";

    // A seed replaces every stored value, the empty ones too; the defaults take its values.
    const ZTFilenameComposerSeed seed({.prefix = u"seeded"_qs});
    // The seed sets prefix only, so the stored "s" of the subject gives way to the seed's empty
    // text. The template "t{data}" stays, as a seed carries no templates.
    const ZTFilenameComposer seeded = composerOf(stored, seed);
    EXPECT_EQ(seeded.getItemData(Type::document_subject).data(), QString());
    EXPECT_EQ(seeded.getItemData(Type::prefix).data(), u"seeded");
    EXPECT_EQ(seeded.getItemData(Type::prefix).template_(), u"t{data}");
    // With no stored parts, the default ones are created and take the seed's values.
    EXPECT_EQ(composerOf(u"{}"_qs, seed).getItemData(Type::prefix).data(), u"seeded");
    // toSeed takes the data of prefix although that part is inactive here.
    EXPECT_EQ(read.toSeed().value(Type::prefix), u"p");

    EXPECT_EQ(ZTFilenameComposer::fromJsonObject(JsonObjectV2::fromJsonString(stored)).parts(),
              read.parts());
    // Asking for a part that the composition lacks throws; it does not hand back an empty one.
    EXPECT_THROW((void)none.getItemData(Type::sides), ZTFilenameComposerMissingPart);
}

TEST(FilenameComposer, EditingKeepsTheActivePartsFirst)
{
    ZTFilenameComposer composer;
    // Removing an active part puts it behind all active parts; adding makes it the last one.
    composer.removeItem(Type::sides);
    // Taking sides out of the seven defaults leaves six active parts at places 0 to 5, so the
    // inactive ones start at 6.
    EXPECT_EQ(names(composer.selectedPartTypes()),
              (QStringList{u"prefix_hard"_qs, u"sheet_size"_qs, u"page_size"_qs,
                           u"common_marker"_qs, u"sequence"_qs, u"duplication"_qs}));
    EXPECT_EQ(composer.parts().at(6).partType(), Type::prefix) << "inactive parts in their order";
    EXPECT_EQ(composer.parts().at(7).partType(), Type::sides);
    composer.addItem(Type::sides);
    // Sides stood third in the defaults and comes back last: adding does not restore the former
    // place.
    EXPECT_EQ(composer.selectedPartTypes().last(), Type::sides);
    composer.addItem(Type::prefix_hard);
    EXPECT_EQ(composer.selectedPartTypes().last(), Type::prefix_hard)
        << "adding an active type moves it to the end";

    ZTFilenameComposer three =
        partsOf({Part(Type::field1, {}, {}, true), Part(Type::field2, {}, {}, true),
                 Part(Type::field3, {}, {}, true), Part(Type::prefix)});
    // The drop index names a gap, counted while the moved part is still in the list. With three
    // active parts, 3 is the gap behind the last one, so field1 goes from first to last.
    three.reorderItem(0, 3);
    EXPECT_EQ(names(three.selectedPartTypes()),
              (QStringList{u"field2"_qs, u"field3"_qs, u"field1"_qs}));
    // Upwards there is no shift: dropping at 0 puts field1 straight at the front again.
    three.reorderItem(2, 0);
    EXPECT_EQ(names(three.selectedPartTypes()),
              (QStringList{u"field1"_qs, u"field2"_qs, u"field3"_qs}));
    // Gap 2 lies before field3. Once field1 is taken out, that gap is place 1, so the result is
    // field2, field1, field3; a drop at 1 would name the gap right behind field1.
    three.reorderItem(0, 2); // down one place
    EXPECT_EQ(names(three.selectedPartTypes()),
              (QStringList{u"field2"_qs, u"field1"_qs, u"field3"_qs}));
    // Place 3 holds the inactive prefix. Only active parts can be moved, so the valid old indexes
    // here are 0 to 2.
    EXPECT_THROW(three.reorderItem(3, 0), std::out_of_range);

    ZTFilenameComposer fresh;
    fresh.reorderItem(1, 0);
    EXPECT_EQ(fresh.selectedPartTypes().mid(0, 2),
              (QList<Type>{Type::sheet_size, Type::prefix_hard}));
    EXPECT_EQ(fresh.parts().at(7).partType(), Type::prefix) << "the inactive parts behind";

    // setItemData keeps the place even when the flag changes; clear deactivates everything.
    fresh.setItemData(fresh.getItemData(Type::sides).copyWith({.data = u"ez"_qs, .active = false}));
    // After the swap above the list starts sheet_size, prefix_hard, sides, so sides is at 2. It
    // stays there while inactive, which means that setItemData alone can leave an inactive part
    // between active ones.
    EXPECT_EQ(fresh.parts().at(2).partType(), Type::sides);
    EXPECT_FALSE(fresh.parts().at(2).active());
    EXPECT_FALSE(fresh.selectedPartTypes().contains(Type::sides));
    fresh.clear();
    EXPECT_TRUE(fresh.selectedPartTypes().isEmpty());
    // With nothing active the name is empty, without even the extension.
    EXPECT_EQ(fresh.getFilename(), QString());

    ZTFilenameComposer few = partsOf({Part(Type::sides, {}, {}, true)});
    // Adding needs the part to be there already: it activates an existing part and does not create
    // one. The size check below shows that the failed call left the list alone.
    EXPECT_THROW(few.addItem(Type::field1), ZTFilenameComposerMissingPart);
    EXPECT_EQ(few.parts().size(), 1) << "unchanged";
    few.removeItem(Type::field1); // lacks it: nothing to deactivate
    EXPECT_EQ(few.selectedPartTypes(), QList<Type>{Type::sides});
}

TEST(FilenameComposer, MergeTakesTheOthersPartsAndValues)
{
    // The two sides overlap on purpose: prefix_hard is only here, sides is active in both, and
    // field1 and field2 have opposite flags on either side.
    ZTFilenameComposer mine =
        partsOf({Part(Type::prefix_hard, u"P"_qs, {}, true), Part(Type::sides, u"ez"_qs, {}, true),
                 Part(Type::field1, u"mine"_qs), Part(Type::field2, u"two"_qs, {}, true)});
    const ZTFilenameComposer theirs =
        partsOf({Part(Type::field1, u"theirs"_qs, u"v{data}"_qs, true),
                 Part(Type::sides, u"zz"_qs, {}, true), Part(Type::field2, u"off"_qs)});
    mine.merge(theirs);
    // prefix_hard, unknown to the other side, keeps its place in front. The other's active parts
    // follow in the other's order, field1 before sides, and field2 drops out because it is
    // inactive there.
    EXPECT_EQ(names(mine.selectedPartTypes()),
              (QStringList{u"prefix_hard"_qs, u"field1"_qs, u"sides"_qs}));
    EXPECT_EQ(mine.getItemData(Type::field1).template_(), u"v{data}");
    EXPECT_EQ(mine.getItemData(Type::field2).data(), u"off");
    EXPECT_FALSE(mine.getItemData(Type::field2).active());
    // Values and templates come from the other side: "theirs" through "v{data}" gives "vtheirs",
    // and "zz" is upper-cased to "ZZ".
    EXPECT_EQ(mine.getFilename(), u"P_vtheirs_ZZ.pdf");

    ZTFilenameComposer lacking = partsOf({Part(Type::sides, {}, {}, true)});
    // The target has neither field1 nor field2. A merge does not create parts, so it throws.
    EXPECT_THROW(lacking.merge(theirs), ZTFilenameComposerMissingPart);

    ZTFilenameComposer self;
    // Source and target are the same object here, so a merge that changes parts while still
    // reading them would show up as a changed selection.
    self.merge(self);
    EXPECT_EQ(self.selectedPartTypes(), ZTFilenameComposerPartTypes::defaultSelection());
}

TEST(FilenameComposerModel, NotifiesAtOnceAndReadsAfterDispose)
{
    ZTFilenameComposerModel model;
    // The spy must exist before the first edit, as it counts only the signals sent after it
    // connects.
    QSignalSpy changed(&model, &ZTChangeNotifier::changed);
    model.addItem(Type::field1);
    model.setItemData(model.getItemData(Type::field1).copyWith({.data = u"x"_qs}));
    // The seven default parts hold places 0 to 6, so the field1 just added is at 7.
    model.reorderItem(7, 0);
    model.removeItem(Type::field1);
    model.clear();
    EXPECT_EQ(changed.count(), 5) << "one notification per change, none debounced";
    EXPECT_FALSE(model.hasPendingNotification());
    (void)model.getFilename();
    (void)model.toJson();
    EXPECT_EQ(changed.count(), 5) << "reading notifies nothing";

    const auto other = ZTFilenameComposerModel::fromJson(
        parseJson(u"{\"data\": [{\"partType\": \"field3\", \"active\": true}]}"_qs).toMap());
    const auto lacking = ZTFilenameComposerModel::fromJson(
        parseJson(u"{\"data\": [{\"partType\": \"sides\", \"active\": true}]}"_qs).toMap());
    // lacking has no field3, so its merge throws. Its notification comes from lacking itself and
    // does not reach the spy on model.
    EXPECT_THROW(lacking->merge(*other), ZTFilenameComposerMissingPart);
    model.merge(*other);
    // Five edits before and one merge make 6; the failed merge above added nothing.
    EXPECT_EQ(changed.count(), 6);
    // clear had switched off all parts, so the merged field3 is the only active one.
    EXPECT_EQ(model.selectedPartTypes(), QList<Type>{Type::field3});

    model.dispose();
    // After dispose the edit still reaches the composer, and only the signal is held back. That
    // matters to an owner who keeps reading a model after its listeners are gone.
    model.addItem(Type::sides);
    EXPECT_EQ(changed.count(), 6) << "silent once disposed";
    EXPECT_EQ(model.selectedPartTypes(), (QList<Type>{Type::field3, Type::sides}))
        << "a disposed model still reads and changes";
    EXPECT_EQ(model.toString(), model.getFilename());
}
