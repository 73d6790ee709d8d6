#pragma once

#include "penrova_test_util.h"

#include "pkg_penrova/conversions/pdflib_primitives.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zt::penrova::testing {

// A host without picture references (the base provider's answer).
class UnreferencedPictures : public PenrovaImageProvider
{
public:
    QCoro::Task<std::optional<QImage>> getImage(QString, int, int) override { co_return {}; }
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return {}; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return {}; }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return {}; }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return {}; }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return {}; }
};

// A host that names pictures as the client's hosts do.
class ReferencedPictures final : public UnreferencedPictures
{
public:
    QString getImageReference(const QString &imageId, int pageIndex, int pageCount) const override
    {
        return PdflibPrimitives::recordImageReference(imageId, pageIndex, pageCount);
    }
};

inline PenrovaElementSnapshot snapshotOfNode(ElementNode &node, QSizeF parentSize)
{
    PenrovaElementSnapshot element{node.properties, parentSize, std::nullopt, {}};
    if (node.properties.type == ElementType::image)
        element.imageReference = PdflibPrimitives::recordImageReference(
            node.properties.imageId, node.properties.pageIndex, node.properties.pageCount);
    for (ElementNode &child : node.children)
        element.children.push_back(snapshotOfNode(child, node.properties.size));
    return element;
}

// One element object and its subtree as the conversion reads it, on a parent of that size (an
// A4 page unless told), pictures named as the client names them.
inline PenrovaElementSnapshot snapshotOf(const char *json, QSizeF parentSize = QSizeF(210, 297))
{
    JsonList list;
    list.emplace_back(object(json));
    std::vector<ElementNode> nodes = CanvasModel::parseElements(list);
    EXPECT_EQ(nodes.size(), 1u) << json;
    return snapshotOfNode(nodes.front(), parentSize);
}

// The element's token as the server receives it ("" for none).
inline QString tokenText(const PenrovaElementSnapshot &element)
{
    PdflibPrimitives::BuildContext context;
    const pdflib::TokenPtr token = PdflibPrimitives::toPdflib(element, context);
    return token ? QString::fromUtf8(token->toCompactJson()) : QString();
}

// The token as a map, for looking at its parts.
inline JsonMapPtr tokenMap(const PenrovaElementSnapshot &element)
{
    PdflibPrimitives::BuildContext context;
    const pdflib::TokenPtr token = PdflibPrimitives::toPdflib(element, context);
    return token ? token->toJson() : nullptr;
}

// The child of a token map at a path of child indexes.
inline JsonMapPtr childAt(JsonMapPtr map, std::initializer_list<int> path)
{
    for (const int index : path) {
        if (!map)
            return nullptr;
        const JsonListPtr children = map->value(u"children").toList();
        if (!children || index >= int(children->size()))
            return nullptr;
        map = children->at(size_t(index)).toMap();
    }
    return map;
}

inline QStringList childTypes(const JsonMapPtr &map)
{
    QStringList types;
    if (const JsonListPtr children = map ? map->value(u"children").toList() : nullptr) {
        for (const JsonValue &child : *children)
            types.append(child.toMap()->value(u"type").toString());
    }
    return types;
}

// The object of a token map without its children, as text.
inline QString ownKeys(JsonMapPtr map)
{
    if (!map)
        return {};
    JsonMap copy = *map;
    copy.remove(u"children");
    return text(JsonValue(makeJsonMap(std::move(copy))));
}

} // namespace zt::penrova::testing
