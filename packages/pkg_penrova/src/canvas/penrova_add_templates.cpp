/*
 * Builds the JSON maps from which new elements and the default page start. element() finds the
 * kind's row in a fixed table, takes fill, stroke, size and flags from it and centres the element
 * on the page, while defaultPage() uses fixed values throughout. Both fill a fresh map and end it
 * with a new empty children list, so two calls share no data.
 */
#include "pkg_penrova/canvas/penrova_add_templates.h"

#include <array>

namespace zt::penrova::PenrovaAddTemplates {

namespace {

// One row of the add table. A height below 0 is the page's height less its magnitude.
struct AddRow
{
    ElementType type;
    const char16_t *fill;
    // Decides whether strokeColor and strokeWidth are written at all.
    bool stroked;
    double width;
    double height;
    double spacing;
    bool withAspectRatio;
    bool withRotate;
};

// Rows are found by type, so their order has no meaning, but a second row for a kind would never
// be reached. The array size is part of the type: a new row needs a higher count too.
constexpr std::array<AddRow, 9> kAddRows{{
    {ElementType::circle, u"#FF1E90FF", true, 25, 25, 0, true, true},
    {ElementType::ellipse, u"#FF1E90FF", true, 50, 25, 0, false, true},
    {ElementType::rectangle, u"#FF1E90FF", true, 50, 25, 0, false, true},
    {ElementType::triangle, u"#FF1E90FF", true, 25, 25, 0, true, true},
    {ElementType::line, u"transparent", true, 25, 25, 0, false, true},
    {ElementType::image, u"transparent", true, 50, 25, 0, true, true},
    {ElementType::placeholder, u"#FF1E90FF", false, 50, 25, 0, false, true},
    {ElementType::text, u"transparent", false, 50, 25, 0, false, true},
    {ElementType::grid, u"transparent", false, 50, -20, 5, false, false},
}};

JsonValue addTextList(const QString &text)
{
    const JsonListPtr list = makeJsonList();
    list->emplace_back(text);
    return list;
}

JsonValue addIntList(int value)
{
    const JsonListPtr list = makeJsonList();
    list->emplace_back(value);
    return list;
}

JsonValue addPair(const char *first, double a, const char *second, double b)
{
    return JsonValue(
        makeJsonMap(JsonMap{{QString::fromLatin1(first), a}, {QString::fromLatin1(second), b}}));
}

} // namespace

QString newTextMarkup()
{
    return QStringLiteral(R"(<span><fs value="5.0"><ff value="Roboto">ABC</ff></fs></span>)");
}

// Returns null for a kind without a row, such as none, so the result needs a test before use.
JsonMapPtr element(ElementType type, QSizeF pageSize, const QString &id)
{
    const auto row = std::find_if(kAddRows.begin(), kAddRows.end(),
                                  [type](const AddRow &r) { return r.type == type; });
    if (row == kAddRows.end())
        return nullptr;
    const double width = row->width;
    // Only the grid's -20 takes the first branch: on a page 297 high it becomes 277. The page must
    // be higher than 20 for that height to stay positive.
    const double height = row->height < 0 ? pageSize.height() + row->height : row->height;
    const JsonMapPtr map = makeJsonMap();
    map->append(QStringLiteral("type"), storedName(type));
    map->append(QStringLiteral("id"), id);
    map->append(QStringLiteral("name"), QString());
    map->append(QStringLiteral("angle"), 0.0);
    map->append(QStringLiteral("fillColors"), addTextList(QString::fromUtf16(row->fill)));
    map->append(QStringLiteral("fillTints"), addIntList(255));
    if (type == ElementType::image)
        map->append(QStringLiteral("imageFit"), QStringLiteral("contain"));
    if (type == ElementType::line)
        map->append(QStringLiteral("lineMode"), QStringLiteral("east"));
    // Half of the space left over on each axis: a 25 by 25 circle on a 210 by 297 page gets dx
    // 92.5 and dy 136. An element larger than the page gets a negative offset.
    map->append(QStringLiteral("offset"), addPair("dx", (pageSize.width() - width) / 2, "dy",
                                                  (pageSize.height() - height) / 2));
    map->append(QStringLiteral("rotationDuration"), 200);
    map->append(QStringLiteral("size"), addPair("width", width, "height", height));
    map->append(QStringLiteral("spacing"), row->spacing);
    map->append(QStringLiteral("scale"), 1.0);
    map->append(QStringLiteral("scaleDuration"), 200);
    // Placeholder, text and grid get neither key, rather than a width of 0.
    if (row->stroked) {
        map->append(QStringLiteral("strokeColor"), QStringLiteral("#FF000000"));
        map->append(QStringLiteral("strokeWidth"), 5.0);
    }
    if (type == ElementType::text)
        map->append(QStringLiteral("text"), newTextMarkup());
    map->append(QStringLiteral("withAspectRatio"), row->withAspectRatio);
    map->append(QStringLiteral("withMove"), true);
    map->append(QStringLiteral("withRotate"), row->withRotate);
    map->append(QStringLiteral("withSelect"), true);
    map->append(QStringLiteral("withSize"), true);
    map->append(QStringLiteral("children"), JsonValue(makeJsonList()));
    return map;
}

// The size is A4 in millimetres. The flags let a page be selected but not moved, rotated or
// resized.
JsonMapPtr defaultPage(const QString &id)
{
    const JsonMapPtr map = makeJsonMap();
    map->append(QStringLiteral("type"), QStringLiteral("page"));
    map->append(QStringLiteral("id"), id);
    map->append(QStringLiteral("name"), QString());
    map->append(QStringLiteral("angle"), 0.0);
    map->append(QStringLiteral("fillColors"), addTextList(QStringLiteral("#FFFFFFFF")));
    map->append(QStringLiteral("fillTints"), addIntList(255));
    map->append(QStringLiteral("offset"), addPair("dx", 10.0, "dy", 10.0));
    map->append(QStringLiteral("positioningDuration"), 200);
    map->append(QStringLiteral("rotationDuration"), 0);
    map->append(QStringLiteral("size"), addPair("width", 210.0, "height", 297.0));
    map->append(QStringLiteral("spacing"), 0.0);
    map->append(QStringLiteral("scale"), 1.0);
    map->append(QStringLiteral("scaleDuration"), 200);
    map->append(QStringLiteral("withAspectRatio"), false);
    map->append(QStringLiteral("withMove"), false);
    map->append(QStringLiteral("withRotate"), false);
    map->append(QStringLiteral("withSelect"), true);
    map->append(QStringLiteral("withSize"), false);
    map->append(QStringLiteral("children"), JsonValue(makeJsonList()));
    return map;
}

} // namespace zt::penrova::PenrovaAddTemplates
