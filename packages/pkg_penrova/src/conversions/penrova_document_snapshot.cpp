#include "pkg_penrova/conversions/penrova_document_snapshot.h"

#include "pkg_core/not_implemented_exception.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"

#include <QSet>

namespace zt::penrova {

namespace {

// A set of texts in first-seen order.
class OrderedTexts
{
public:
    void add(const QString &text)
    {
        if (!m_seen.contains(text)) {
            m_seen.insert(text);
            m_list.append(text);
        }
    }
    void addAll(const QStringList &texts)
    {
        for (const QString &text : texts)
            add(text);
    }
    const QStringList &list() const { return m_list; }

private:
    QStringList m_list;
    QSet<QString> m_seen;
};

// What the document writer gives for colours and fonts: each written map's "usedColors",
// "fillColors" and "strokeColor" in that order, then its children's; a value equal to its
// default is not written, so it adds nothing.
struct UsedTexts
{
    const ElementProperties defaults;
    OrderedTexts colors;
    OrderedTexts fonts;

    void add(const ElementProperties &p)
    {
        if (p.usedColors != defaults.usedColors)
            colors.addAll(p.usedColors);
        if (p.fillColors != defaults.fillColors) {
            for (const QRgb c : p.fillColors)
                colors.add(colorText(c));
        }
        if (p.strokeColor != defaults.strokeColor)
            colors.add(colorText(p.strokeColor));
        if (p.usedFonts != defaults.usedFonts)
            fonts.addAll(p.usedFonts);
    }
};

PenrovaElementSnapshot copy(const ElementModel &model, QSizeF parentSize,
                            PenrovaImageProvider *images, UsedTexts &used)
{
    PenrovaElementSnapshot element{model.properties(), parentSize, std::nullopt, {}};
    const ElementProperties &p = element.properties;
    used.add(p);
    if (p.type == ElementType::image && images) {
        try {
            element.imageReference = images->getImageReference(p.imageId, p.pageIndex, p.pageCount);
        } catch (const NotImplementedException &) {
            // The conversion fails at this element: no tree with a picture it cannot name.
        }
    }
    element.children.reserve(size_t(model.children().size()));
    for (const ElementModel *child : model.children())
        element.children.push_back(copy(*child, p.size, images, used));
    return element;
}

} // namespace

PenrovaDocumentSnapshot PenrovaDocumentSnapshot::of(const CanvasModel &canvas)
{
    PenrovaDocumentSnapshot snapshot;
    const ElementModel *root = canvas.root();
    if (!root) {
        // The fixed document the writer gives before there is a root: small, so written.
        const JsonMapPtr fixed = canvas.toMap();
        const auto texts = [&fixed](QStringView key) {
            QStringList list;
            if (const JsonList *items = fixed->value(key).listIf()) {
                for (const JsonValue &item : *items)
                    list.append(item.toString());
            }
            return list;
        };
        snapshot.usedColors = texts(u"usedColors");
        snapshot.usedFonts = texts(u"usedFonts");
        return snapshot;
    }
    snapshot.hasRoot = true;
    PenrovaImageProvider *images = canvas.context().imageProvider.get();
    UsedTexts used;
    used.add(root->properties());
    snapshot.pages.reserve(size_t(root->children().size()));
    for (const ElementModel *page : root->children())
        snapshot.pages.push_back(copy(*page, root->properties().size, images, used));
    snapshot.usedColors = used.colors.list();
    snapshot.usedFonts = used.fonts.list();
    return snapshot;
}

} // namespace zt::penrova
