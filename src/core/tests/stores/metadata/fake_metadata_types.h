#pragma once

#include "core/metadata/input_types.h"
#include "core/metadata/metadata_components.h"

#include <memory>

namespace zt {

// An input type of the tests: its name, tags and allowed classes as given.
class FakeMetadataType final : public IMetadataType
{
public:
    FakeMetadataType(QString name, QString viewerTag, QString editorTag, QStringList classes = {})
        : m_name(std::move(name))
        , m_viewerTag(std::move(viewerTag))
        , m_editorTag(std::move(editorTag))
        , m_classes(std::move(classes))
    {}
    QString inputType() const override { return m_name; }
    QString inputTagName() const override { return m_editorTag; }
    QString viewerTagName() const override { return m_viewerTag; }
    QString valueType() const override { return QStringLiteral("String"); }
    QStringList onlyAllowedOnTheseClasses() const override { return m_classes; }

private:
    QString m_name;
    QString m_viewerTag;
    QString m_editorTag;
    QStringList m_classes;
};

// The table of the tests' components:
// - "zt-viewer-all": a viewer for every view type;
// - "zt-viewer-not-shop": a viewer for every view type but shop;
// - "zt-editor-form": an editor for the form view only;
// "zt-plain" and "zt-missing" have no row (a widget that is no metadata component, or no
// component at all).
inline MetadataComponents fakeMetadataComponents()
{
    using Kind = MetadataComponents::Kind;
    const QList<ViewType> every{ViewType::form,      ViewType::list,  ViewType::shop,
                                ViewType::orderLine, ViewType::table, ViewType::tile,
                                ViewType::grid};
    QList<ViewType> notShop = every;
    notShop.removeAll(ViewType::shop);
    return MetadataComponents({
        {QStringLiteral("zt-viewer-all"), Kind::viewer, every},
        {QStringLiteral("zt-viewer-not-shop"), Kind::viewer, notShop},
        {QStringLiteral("zt-editor-form"), Kind::editor, {ViewType::form}},
    });
}

} // namespace zt
