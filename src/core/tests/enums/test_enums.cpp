/*
 * Pins down the shared enums and the helpers around them: names in both directions, labels in two
 * languages, campaign status and its colours, viewers by file extension, known file types, and the
 * repair of brand list data. Nearly everything is a table of inputs with exact results, including
 * inputs that must be refused. Two template helpers carry the name checks for several enum types,
 * and the repair tests also check that the blob passed in stays as it was.
 */
#include "core/enums/zt_campaign_status.h"
#include "core/enums/zt_enum_extensions.h"
#include "core/enums/zt_enums.h"
#include "l10n/corvane_text.h"
#include "pkg_core/not_implemented_exception.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

using Language = CorvaneText::Language;

const CorvaneText kEn(Language::en);
const CorvaneText kNl(Language::nl);

// Every member's name comes back as that member and its text form is "Type.name"; the names
// stand in declaration order.
template <typename E>
void expectNamesRoundTrip(const char *type, const QStringList &names)
{
    // Comparing the sizes first makes an added or removed member fail here, and stops before the
    // loop would compare names that no longer line up.
    ASSERT_EQ(EnumNames<E>::members.size(), static_cast<size_t>(names.size())) << type;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const E value = enumByName<E>(names[i]);
        // The numeric value must equal the position in the list, so reordering the members fails
        // even when all names still exist.
        EXPECT_EQ(static_cast<qsizetype>(value), i) << type << " " << names[i].toStdString();
        EXPECT_EQ(enumName(value), names[i]);
        EXPECT_EQ(enumToString(value), QLatin1String(type) + QLatin1Char('.') + names[i]);
    }
}

TEST(SharedEnums, NamesInAndOutInDeclaredOrder)
{
    expectNamesRoundTrip<ZTCampaignStatus>("ZTCampaignStatus", {"edit", "published", "approved"});
    expectNamesRoundTrip<CopyMoveMode>("CopyMoveMode", {"copy", "move", "unknown"});
    expectNamesRoundTrip<FileSystemFocusMode>("FileSystemFocusMode", {"folders", "files"});
    expectNamesRoundTrip<CampaignMode>("CampaignMode", {"week", "period"});
    expectNamesRoundTrip<JsonOperands>("JsonOperands", {"add", "remove", "replace"});
    expectNamesRoundTrip<AppRoute>("AppRoute", {"login", "home"});
    EXPECT_EQ(JsonOperands::replace, static_cast<JsonOperands>(2)); // the legend's last entry
}

// The expected failure is an ArgumentException whose text holds both the refused name and the
// enum's type. If the name is accepted, ADD_FAILURE reports it; an exception of another type
// leaves this function and fails the calling test.
template <typename E>
void expectRefused(const QString &name, const char *type)
{
    try {
        enumByName<E>(name);
        ADD_FAILURE() << type << " accepted " << name.toStdString();
    } catch (const ArgumentException &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Value \"%1\" cannot be converted to \"%2\"").arg(name, type));
    }
}

// Names are matched exactly: no other case, no text form, no padding, no index.
TEST(SharedEnums, AnUnlistedNameFailsWithTheMissingValueError)
{
    expectRefused<CopyMoveMode>(QStringLiteral("Copy"), "CopyMoveMode");
    expectRefused<CopyMoveMode>(QStringLiteral("CopyMoveMode.copy"), "CopyMoveMode");
    expectRefused<ZTCampaignStatus>(QStringLiteral("closed"), "ZTCampaignStatus");
    expectRefused<ZTCampaignStatus>(QStringLiteral(""), "ZTCampaignStatus");
    expectRefused<JsonOperands>(QStringLiteral("move"), "JsonOperands");
    expectRefused<JsonOperands>(QStringLiteral("add "), "JsonOperands");
    expectRefused<FileSystemFocusMode>(QStringLiteral("0"), "FileSystemFocusMode");
    expectRefused<CampaignMode>(QStringLiteral("month"), "CampaignMode");
    expectRefused<AppRoute>(QStringLiteral("settings"), "AppRoute");
}

// An argument without a value leaves its field unset, so the tests can tell an absent flag from
// one that is stored as false.
CorvaneFolder weekFolder(std::optional<bool> approved, std::optional<bool> published)
{
    CorvaneFolder folder = CorvaneFolder::empty();
    if (approved)
        folder.setField(QStringLiteral("campaignWeekApproved"), *approved);
    if (published)
        folder.setField(QStringLiteral("campaignWeekPublished"), *published);
    return folder;
}

TEST(CampaignStatus, FromFolder)
{
    struct Row
    {
        const char *name;
        std::optional<bool> approved, published;
        ZTCampaignStatus expected;
    };
    // An absent flag counts as false. Approved is decisive whatever published says: true with true
    // gives approved, while false with true gives published.
    const Row rows[] = {
        {"nothing set", std::nullopt, std::nullopt, ZTCampaignStatus::edit},
        {"both false", false, false, ZTCampaignStatus::edit},
        {"published", std::nullopt, true, ZTCampaignStatus::published},
        {"published, approved false", false, true, ZTCampaignStatus::published},
        {"approved", true, std::nullopt, ZTCampaignStatus::approved},
        {"approved wins over published", true, true, ZTCampaignStatus::approved},
    };
    for (const Row &row : rows)
        EXPECT_EQ(fromFolder(weekFolder(row.approved, row.published)), row.expected) << row.name;
}

TEST(CampaignStatus, TextsAndDashboardColours)
{
    struct Row
    {
        ZTCampaignStatus status;
        const char *en, *nl;
        QRgb tile, onTile;
    };
    // Colours are 0xAARRGGBB. The text colours are partly transparent: 0xDD000000 is black with
    // alpha 221 of 255, and 0xB3FFFFFF is white with alpha 179.
    const Row rows[] = {
        {ZTCampaignStatus::edit, "Prepare package", "Pakket voorbereiden", 0xFFFFC107, 0xDD000000},
        {ZTCampaignStatus::published, "Package published", "Pakket gepubliceerd", 0xFF198754,
         0xB3FFFFFF},
        {ZTCampaignStatus::approved, "Package approved and closed",
         "Pakket afgesloten en goedgekeurd", 0xFFDCDCDC, 0xDD000000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(enumName(row.status).toStdString());
        EXPECT_EQ(translation(row.status, kEn), QString::fromUtf8(row.en));
        EXPECT_EQ(translation(row.status, kNl), QString::fromUtf8(row.nl));
        // rgba() keeps the alpha part; rgb() would report every colour as opaque and the text
        // colours below could not match.
        EXPECT_EQ(dashboard(row.status).rgba(), row.tile);
        EXPECT_EQ(onDashboard(row.status).rgba(), row.onTile);
    }
}

TEST(ViewTypeExtension, LabelsInBothLanguages)
{
    struct Row
    {
        ViewType type;
        const char *en, *nl;
    };
    const Row rows[] = {
        {ViewType::list, "List", "Lijst"},   {ViewType::shop, "Shop", "Webshop"},
        {ViewType::table, "Table", "Tabel"}, {ViewType::tile, "Tiles", "Tegels"},
        {ViewType::grid, "Grid", "Grid"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(label(row.type, kEn), QString::fromUtf8(row.en));
        EXPECT_EQ(label(row.type, kNl), QString::fromUtf8(row.nl));
    }
}

// These two view types have no label text, and asking for one throws instead of returning an empty
// or substitute label. A caller that lists labels for all view types has to leave them out.
TEST(ViewTypeExtension, FormAndOrderLineHaveNoLabel)
{
    for (const ViewType type : {ViewType::form, ViewType::orderLine}) {
        try {
            label(type, kEn);
            ADD_FAILURE() << enumName(type).toStdString() << " has a label";
        } catch (const NotImplementedException &e) {
            // The message names the enum but not the member, so it is the same for both types.
            EXPECT_EQ(e.message(), QStringLiteral("Unhandled label for ViewType enum"));
        }
    }
}

TEST(ViewTypeExtension, SafeViewTypeFromNameAcceptsOnlyTheListedNames)
{
    // Listed in declaration order, because the loop turns each index into the enum value it
    // expects.
    const QStringList names{"form", "list", "shop", "orderLine", "table", "tile", "grid"};
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(safeViewTypeFromName(names[i]), static_cast<ViewType>(i));
    // Near misses: an unknown name, a trailing blank, another case, a plural and a null string.
    // Each must throw rather than fall back to a default view.
    for (const QString &name : {QStringLiteral("dataGrid"), QStringLiteral("grid "),
                                QStringLiteral("Grid"), QStringLiteral("tiles"), QString()}) {
        EXPECT_THROW(safeViewTypeFromName(name), ArgumentException) << name.toStdString();
    }
}

TEST(FilesWithPreview, GetMappedType)
{
    struct Row
    {
        const char *extension, *viewer;
    };
    // The whole remaining text is looked up, not the part after its last point: ".tar.gz" becomes
    // "tar.gz" and has no viewer, and "..pdf" becomes ".pdf", which is not listed either. Blanks
    // are not trimmed.
    const Row rows[] = {
        {"csv", "spreadsheet"},
        {"ods", "spreadsheet"},
        {"tsv", "spreadsheet"},
        {"xls", "spreadsheet"},
        {"xlsm", "spreadsheet"},
        {"xlsx", "spreadsheet"},
        {"dart", "code"},
        {"java", "code"},
        {"gif", "image"},
        {"jpeg", "image"},
        {"jpg", "image"},
        {"png", "image"},
        {"svg", "image"},
        {"htm", "html"},
        {"html", "html"},
        {"json", "json"},
        {"md", "markdown"},
        {"mov", "video"},
        {"mp4", "video"},
        {"otf", "font"},
        {"ttf", "font"},
        {"pdf", "pdf"},
        {"txt", "txt"},
        {"xml", "xml"},
        // One leading point is cut, the rest lower-cased.
        {".PDF", "pdf"},
        {".Json", "json"},
        {"XLSX", "spreadsheet"},
        // Everything else has no viewer.
        {"..pdf", ""},
        {"tar.gz", ""},
        {".tar.gz", ""},
        {"", ""},
        {".", ""},
        {"doc", ""},
        {" pdf", ""},
        {"pdf.", ""},
    };
    for (const Row &row : rows) {
        // No viewer is expressed as an empty string. QString treats null and empty as equal, so
        // this check accepts either.
        EXPECT_EQ(FilesWithPreview::getMappedType(QString::fromUtf8(row.extension)),
                  QString::fromUtf8(row.viewer))
            << row.extension;
    }
}

// Types are matched exactly, so "Imposition" fails where "imposition" passes. "--" is a listed
// type like the others, whereas a missing or empty type is not valid.
TEST(ZTFileTypesHelper, HasValidFileTypeOnlyForFilesOfAKnownType)
{
    auto file = [](std::optional<QString> type) {
        CorvaneFile f = CorvaneFile::empty();
        f.fileType = std::move(type);
        return f;
    };
    EXPECT_TRUE(ZTFileTypesHelper::hasValidFileType(file(QStringLiteral("imposition"))));
    EXPECT_TRUE(ZTFileTypesHelper::hasValidFileType(file(QStringLiteral("--"))));
    EXPECT_TRUE(ZTFileTypesHelper::hasValidFileType(file(QStringLiteral("email"))));
    EXPECT_FALSE(ZTFileTypesHelper::hasValidFileType(file(QStringLiteral("Imposition"))));
    EXPECT_FALSE(ZTFileTypesHelper::hasValidFileType(file(QStringLiteral("pdf"))));
    EXPECT_FALSE(ZTFileTypesHelper::hasValidFileType(file(std::nullopt)));
    EXPECT_FALSE(ZTFileTypesHelper::hasValidFileType(file(QString())));

    // The folder carries a field with the same name and a valid value, yet it is refused: the
    // record has to be a file, not merely have a matching field.
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.setField(QStringLiteral("fileType"), QStringLiteral("imposition"));
    // Proves that the field was really set, so the refusal below comes from the kind of record and
    // not from a missing value.
    ASSERT_EQ(folder.getString(QStringLiteral("fileType")), QStringLiteral("imposition"));
    EXPECT_FALSE(ZTFileTypesHelper::hasValidFileType(folder));
}

JsonBlob blob(const char *json)
{
    return JsonBlob::fromString(QString::fromUtf8(json));
}

TEST(BrandListJsonBlobExtension, RepairBrandListData)
{
    struct Row
    {
        const char *name, *in, *out;
    };
    // Names, actives and each item's values are filled up to five entries with "", false and 0.
    // Longer lists keep their length: six names stay six and seven values stay seven. Missing
    // names and actives are added, and so are the values of an item that has a name, but a missing
    // items list is not. Anything of another type, such as a text where a list belongs, passes
    // through unchanged.
    const Row rows[] = {
        {"empty", "{}", R"({"names":["","","","",""],"actives":[false,false,false,false,false]})"},
        {"two names, no actives", R"({"names":["A","B"]})",
         R"({"names":["A","B","","",""],"actives":[false,false,false,false,false]})"},
        {"nulls count as absent", R"({"names":null,"actives":null})",
         R"({"names":["","","","",""],"actives":[false,false,false,false,false]})"},
        {"short and long lists",
         R"({"names":["a","b","c","d","e","f"],"actives":[true],"items":[{"name":"x","values":[1,2]},{"name":"y"},{"values":[1,2,3,4,5,6,7]}]})",
         R"({"names":["a","b","c","d","e","f"],"actives":[true,false,false,false,false],"items":[{"name":"x","values":[1,2,0,0,0]},{"name":"y","values":[0,0,0,0,0]},{"values":[1,2,3,4,5,6,7]}]})"},
        {"non-lists left alone",
         R"({"names":"x","actives":{"a":1},"items":{"values":[]},"other":[1]})",
         R"({"names":"x","actives":{"a":1},"items":{"values":[]},"other":[1]})"},
        {"items that are no objects and values that are no list",
         R"({"names":[],"actives":[],"items":[3,"t",{"values":"v"}]})",
         R"({"names":["","","","",""],"actives":[false,false,false,false,false],"items":[3,"t",{"values":"v"}]})"},
    };
    for (const Row &row : rows) {
        const JsonBlob in = blob(row.in);
        const QString before = in.toString();
        // The expected text takes the same way through fromString and toString as the input, so
        // both sides are written by the same code.
        EXPECT_EQ(repairBrandListData(in).toString(), blob(row.out).toString()) << row.name;
        // The text of the input was taken before the repair, so a change made in place would show
        // here.
        EXPECT_EQ(in.toString(), before) << row.name;
    }
}

// A stored record is shared read-only: repairing the blob it holds, even through a handle on
// the very map the record keeps, hands back a repaired copy and leaves the record as it was.
TEST(BrandListJsonBlobExtension, RepairNeverChangesAStoredRecordsBlob)
{
    // The same data is stored twice, in a column of the history record and in a metadata field of
    // the folder, because the two are read back in different ways below.
    CorvaneHistory history = CorvaneHistory::empty();
    history.value = blob(R"({"names":["A"],"items":[{"values":[1]}]})");
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.setField(QStringLiteral("brands"), history.value);
    const auto storedHistory = std::make_shared<const CorvaneHistory>(history);
    const auto storedFolder = std::make_shared<const CorvaneFolder>(folder);
    // Taken before either repair, as the text both records must still give at the end.
    const QString original = storedHistory->value.toString();

    const JsonBlob fromColumn = repairBrandListData(JsonBlob::sharing(storedHistory->value));
    const FieldValue field = storedFolder->getField(QStringLiteral("brands"));
    // std::get throws when the variant holds another type, so the test stops here with a clear
    // failure instead.
    ASSERT_TRUE(std::holds_alternative<JsonBlob>(field));
    const JsonBlob fromMetadata = repairBrandListData(std::get<JsonBlob>(field));

    // The added "actives" comes last, after "items": keys already present keep their order and new
    // ones are appended. The text comparison depends on that order.
    const QString repaired = QStringLiteral(
        R"({"names":["A","","","",""],"items":[{"values":[1,0,0,0,0]}],"actives":[false,false,false,false,false]})");
    EXPECT_EQ(fromColumn.toString(), repaired);
    EXPECT_EQ(fromMetadata.toString(), repaired);
    EXPECT_EQ(storedHistory->value.toString(), original);
    // Reads the field from the record again; the earlier handle alone would not show what the
    // record now holds.
    FieldValue after = storedFolder->getField(QStringLiteral("brands"));
    EXPECT_EQ(std::get<JsonBlob>(after).toString(), original);
}

} // namespace
} // namespace zt
