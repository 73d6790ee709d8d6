/*
 * Builds element trees as JSON maps from the leaves up: an element's properties are filled in,
 * then toMap joins them with the list of its children's maps, or with null for a leaf. The public
 * builders put their pages below one root element and return the root's map. The generator and the
 * id counter live as long as the maker, so a result depends on the calls made before it; repeating
 * a document takes a new maker with the same seed and the same calls. The mixed document picks its
 * element kinds by chance, whereas the other builders fix how many of each kind they make.
 */
#pragma once

// Layout documents made for measuring and for round-trip tests: pages of texts with their
// stored metrics and text flow, images, shapes, placeholders, grids and nested groups, and the
// canvas benchmarks' page of a thousand shapes; every value drawn from a seeded generator, so
// that a seed always gives the same document.
#include "pkg_core/json_value.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QString>

#include <random>

namespace zt::bench {

class LayoutDocumentMaker
{
public:
    explicit LayoutDocumentMaker(unsigned seed)
        : m_random(seed)
    {}

    // A document of about `elements` elements below `pages` pages; groups nest down to
    // `groupDepth`.
    JsonMapPtr document(int elements, int pages, int groupDepth = 3)
    {
        const JsonListPtr pageMaps = makeJsonList();
        // The division drops its remainder: 100 elements on 3 pages give 33 a page, 99 in all. The
        // inner max keeps a page count of zero from dividing by zero, and the outer one puts at
        // least one element on each page, so 2 elements on 5 pages become 5.
        const int perPage = std::max(1, elements / std::max(1, pages));
        for (int p = 0; p < pages; ++p) {
            penrova::ElementProperties page;
            page.type = penrova::ElementType::page;
            page.id = nextId();
            page.name = QStringLiteral("Pagina %1").arg(p + 1);
            page.size = QSizeF(210, 297);
            // Pages stand below each other 10 apart: 297 of height plus the gap makes 307, so the
            // third page starts at 614.
            page.offset = QPointF(0, p * 307.0);
            page.fillColors = {0xFFFFFFFFu};
            // A fresh count for each page, since children() takes it by reference and counts it
            // down to zero.
            int left = perPage;
            pageMaps->emplace_back(page.toMap(children(left, groupDepth)));
        }
        penrova::ElementProperties root;
        root.type = penrova::ElementType::penrova;
        root.id = QStringLiteral("penrova");
        root.size = QSizeF(999, 999);
        return root.toMap(pageMaps);
    }

    // One 1,000 x 700 mm page with `shapes` shapes of every drawn kind in turn (rectangle,
    // circle, ellipse, triangle, line, placeholder): a tenth turned, tinted fills, strokes of
    // 0.5 to 2 mm. The canvas controller's and the canvas's benchmarks share it.
    JsonMapPtr shapesPage(int shapes = 1000)
    {
        using penrova::ElementType;
        const ElementType kinds[] = {ElementType::rectangle, ElementType::circle,
                                     ElementType::ellipse,   ElementType::triangle,
                                     ElementType::line,      ElementType::placeholder};
        const JsonListPtr children = makeJsonList();
        for (int i = 0; i < shapes; ++i) {
            penrova::ElementProperties p;
            p.type = kinds[i % 6];
            p.id = nextId();
            p.size = QSizeF(real(5, 60), real(5, 60));
            // The size is drawn first because it limits the offset: a shape 60 wide starts at 940
            // at the most, so before any turning it lies wholly on the page.
            p.offset = QPointF(real(0, 1000 - p.size.width()), real(0, 700 - p.size.height()));
            // Multiples of 10 leave 0, 4 or 2 when divided by 6, so the turned shapes are
            // rectangles, lines and ellipses.
            if (i % 10 == 0)
                p.angle = real(-180, 180);
            if (p.type != ElementType::line) {
                p.fillColors = {color()};
                p.fillTints = {integer(40, 255)};
            }
            p.strokeColor = color();
            p.strokeWidth = real(0.5, 2);
            if (p.type == ElementType::rectangle)
                p.radius = real(0, 4);
            // The drawn number is cast without a check, so LineMode has to keep values for 0 to 3.
            if (p.type == ElementType::line)
                p.lineMode = penrova::LineMode(integer(0, 3));
            children->emplace_back(p.toMap(nullptr));
        }
        penrova::ElementProperties page;
        page.type = ElementType::page;
        page.id = QStringLiteral("shapes-page");
        page.size = QSizeF(1000, 700);
        page.fillColors = {0xFFFFFFFFu};
        const JsonListPtr pages = makeJsonList();
        pages->emplace_back(page.toMap(children));
        penrova::ElementProperties root;
        root.type = ElementType::penrova;
        root.id = QStringLiteral("penrova");
        root.size = QSizeF(999, 999);
        return root.toMap(pages);
    }

    // One A4 page of `shapes` shapes, `texts` texts with their stored metrics and one picture
    // (file `imageId`): the formatter benchmark's layout.
    JsonMapPtr a4Page(int shapes, int texts, const QString &imageId)
    {
        return a4Pages(1, shapes, texts, imageId);
    }

    // `pages` such A4 pages below each other: the record editor's Save benchmark's layout.
    JsonMapPtr a4Pages(int pages, int shapes, int texts, const QString &imageId)
    {
        const JsonListPtr pageMaps = makeJsonList();
        for (int p = 0; p < pages; ++p) {
            const JsonListPtr children = makeJsonList();
            for (int i = 0; i < shapes; ++i)
                children->emplace_back(leaf(8).toMap(nullptr));
            // Texts and the picture with a transparent fill, as the editor makes them: the
            // default grey is listed in no colour table, so the render would refuse it.
            for (int i = 0; i < texts; ++i) {
                penrova::ElementProperties t = text();
                t.fillColors = {0u};
                children->emplace_back(t.toMap(nullptr));
            }
            penrova::ElementProperties picture = base(penrova::ElementType::image);
            picture.fillColors = {0u};
            picture.imageId = imageId;
            picture.imageSize = QSizeF(1200, 800);
            picture.imageFit = penrova::ElementImageFit::cover;
            children->emplace_back(picture.toMap(nullptr));
            penrova::ElementProperties page;
            page.type = penrova::ElementType::page;
            page.id = nextId();
            page.size = QSizeF(210, 297);
            page.offset = QPointF(0, p * 307.0);
            page.fillColors = {0xFFFFFFFFu};
            pageMaps->emplace_back(page.toMap(children));
        }
        penrova::ElementProperties root;
        root.type = penrova::ElementType::penrova;
        root.id = QStringLiteral("penrova");
        root.size = QSizeF(999, 999);
        return root.toMap(pageMaps);
    }

private:
    // The counter alone makes the id unique within the maker; the third one starts with "e3-". The
    // random tail also uses up a draw, so leaving it out would shift all later values.
    QString nextId() { return QStringLiteral("e%1-%2").arg(++m_count).arg(m_random() % 100000); }
    // Needs from <= to, as the standard distribution does.
    double real(double from, double to)
    {
        return penrova::round6(std::uniform_real_distribution<double>(from, to)(m_random));
    }
    // Both ends can come up, so integer(0, 3) == 0 holds about one time in four.
    int integer(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    // The top byte is set to FF for full opacity; just the lower 24 bits are random.
    QRgb color() { return 0xFF000000u | (m_random() & 0xFFFFFFu); }

    // Elements until `left` is used up, a group now and then while depth allows.
    JsonListPtr children(int &left, int depth)
    {
        const JsonListPtr list = makeJsonList();
        while (left > 0) {
            --left;
            const int kind = integer(0, 9);
            // Kind 0 makes a group only with depth to spare and more than two elements left after
            // counting the group itself. Otherwise it goes on to leaf(0), which gives a closed
            // shape.
            if (kind == 0 && depth > 0 && left > 2) {
                penrova::ElementProperties group = base(penrova::ElementType::group);
                // The group's share is taken off before the recursion, which uses up its own copy.
                // With 10 left, the group takes one and a share of 4 leaves 5. Nested groups count
                // within that share, so the total stays exact.
                int inGroup = std::min(left, integer(2, 6));
                left -= inGroup;
                list->emplace_back(group.toMap(children(inGroup, depth - 1)));
                continue;
            }
            list->emplace_back(leaf(kind).toMap(nullptr));
        }
        return list;
    }

    // What all drawn kinds have in common. The id is made first, so m_count is already this
    // element's number when a name is given: "element 7" belongs to an id starting with "e7-".
    // Offsets and sizes are drawn independently, so an element may reach past the edge of a 210 x
    // 297 page.
    penrova::ElementProperties base(penrova::ElementType type)
    {
        penrova::ElementProperties p;
        p.type = type;
        p.id = nextId();
        p.offset = QPointF(real(0, 180), real(0, 260));
        p.size = QSizeF(real(5, 100), real(5, 80));
        if (integer(0, 3) == 0)
            p.angle = real(-45, 45);
        if (integer(0, 4) == 0)
            p.name = QStringLiteral("element %1").arg(m_count);
        return p;
    }

    // With kinds drawn from 0 to 9, three in ten are texts, one in ten each an image, line,
    // placeholder or grid, and the rest (0, 8 and 9) closed shapes.
    penrova::ElementProperties leaf(int kind)
    {
        using penrova::ElementType;
        switch (kind) {
        case 1:
        case 2:
        case 3:
            return text();
        case 4: {
            penrova::ElementProperties p = base(ElementType::image);
            // Only 21 ids, 500 to 520, are possible, so a large document uses the same picture
            // many times.
            p.imageId = QString::number(500 + integer(0, 20));
            p.imageSize = QSizeF(integer(100, 4000), integer(100, 4000));
            p.imageFit = penrova::ElementImageFit::cover;
            if (integer(0, 2) == 0) {
                p.imageIsPdf = true;
                p.pageCount = integer(1, 8);
                // The index counts from zero and depends on the page count drawn just before; a
                // single page always gives 0.
                p.pageIndex = integer(0, p.pageCount - 1);
                p.trimbox = PdfRect(3, 3, 213, 300);
                p.mediabox = PdfRect(0, 0, 216, 303);
            }
            return p;
        }
        case 5: {
            penrova::ElementProperties p = base(ElementType::line);
            p.lineMode = penrova::LineMode::north_east;
            p.strokeWidth = real(0.1, 2);
            p.strokeColor = color();
            return p;
        }
        case 6: {
            penrova::ElementProperties p = base(ElementType::placeholder);
            p.fillColors = {color()};
            return p;
        }
        case 7: {
            penrova::ElementProperties p = base(ElementType::grid);
            p.spacing = real(5, 20);
            return p;
        }
        default: {
            const ElementType shapes[] = {ElementType::rectangle, ElementType::circle,
                                          ElementType::ellipse, ElementType::triangle};
            penrova::ElementProperties p = base(shapes[integer(0, 3)]);
            p.fillColors = {color()};
            p.fillTints = {integer(0, 255)};
            p.strokeWidth = real(0, 1);
            p.radius = real(0, 5);
            return p;
        }
        }
    }

    // Fills one entry per line in each of the metric lists, so index i means the same line in all
    // of them. A new per-line list has to be appended to in the same loop to keep the lengths
    // equal.
    penrova::ElementProperties text()
    {
        penrova::ElementProperties p = base(penrova::ElementType::text);
        const int lines = integer(1, 4);
        QString plain;
        for (int i = 0; i < lines; ++i) {
            const QString line = QStringLiteral("Regel %1 van ${name} voor %2").arg(i).arg(m_count);
            // The separator goes between lines only, so the first line has none before it.
            plain += (i ? QStringLiteral("\r") : QString()) + line;
            p.textPdflib.append(
                QStringLiteral("<fontname=Roboto fontsize=12 fillcolor={rgb 0 0 0}>") + line);
            p.textAscents.append(real(3, 5));
            p.textDescents.append(real(0.5, 1.5));
            p.textOffsetsX.append(real(0, 3));
            // The factor keeps the lines in order although each draws its own height: the first
            // lies at 4 to 5, the second at 8 to 10, the fourth at 16 to 20.
            p.textOffsetsY.append(real(4, 5) * (i + 1));
            // A plain step of 30, whatever the length of the line's text.
            p.textPositions.append(i * 30);
            p.textWidths.append(real(20, 90));
        }
        p.text = QStringLiteral("<p><span style=\"font-family: Roboto\">") + plain.toHtmlEscaped() +
                 QStringLiteral("</span></p>");
        p.textInterpolated = plain;
        p.textComputedOffsetTop = real(0, 1);
        p.textComputedOffsetBottom = real(0, 1);
        // Colour and font repeat what the fontname and fillcolor options above name, so they have
        // to change together.
        p.usedColors = {QStringLiteral("000000")};
        p.usedFonts = {QStringLiteral("Roboto")};
        p.textAlign = penrova::TextAlign::left;
        p.spacing = real(0, 3);
        return p;
    }

    // All helpers draw from this one engine, so adding, removing or moving a draw changes the
    // values after it for every seed.
    std::mt19937 m_random;
    // Never reset, so elements of several documents from one maker keep distinct numbers.
    int m_count = 0;
};

} // namespace zt::bench
