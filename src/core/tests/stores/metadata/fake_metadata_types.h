#pragma once

#include "core/metadata/i_metadata_components.h"
#include "core/metadata/input_types.h"
#include "pkg_core_ui/zt_component_table.h"

#include <QWidget>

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

// A metadata component that has something for the given view types only.
template <class Interface>
class FakeMetadataComponent final : public QWidget, public Interface
{
public:
    explicit FakeMetadataComponent(QList<ViewType> shown)
        : m_shown(std::move(shown))
    {}
    bool hasComponentForViewType(ViewType viewType) const override
    {
        return m_shown.contains(viewType);
    }

private:
    QList<ViewType> m_shown;
};

// The registry of the tests' components:
// - "zt-viewer-all": a viewer for every view type;
// - "zt-viewer-not-shop": a viewer for every view type but shop;
// - "zt-editor-form": an editor for the form view only;
// - "zt-plain": a widget that is no metadata component.
inline ZTComponentTable fakeMetadataComponents()
{
    using Viewer = FakeMetadataComponent<IMetadataViewerComponent>;
    using Editor = FakeMetadataComponent<IMetadataEditorComponent>;
    const QList<ViewType> every{ViewType::form,      ViewType::list,  ViewType::shop,
                                ViewType::orderLine, ViewType::table, ViewType::tile,
                                ViewType::grid};
    QList<ViewType> notShop = every;
    notShop.removeAll(ViewType::shop);
    using Row = ZTComponentTable::Row;
    return ZTComponentTable({
        Row{QStringLiteral("zt-viewer-all"),
            [every](const auto &, const auto &) -> QWidget * { return new Viewer(every); }},
        Row{QStringLiteral("zt-viewer-not-shop"),
            [notShop](const auto &, const auto &) -> QWidget * { return new Viewer(notShop); }},
        Row{QStringLiteral("zt-editor-form"),
            [](const auto &, const auto &) -> QWidget * { return new Editor({ViewType::form}); }},
        Row{QStringLiteral("zt-plain"), [](const auto &, const auto &) { return new QWidget; }},
    });
}

} // namespace zt
