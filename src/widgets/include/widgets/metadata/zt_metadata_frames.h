#pragma once

#include "core/metadata/metadata_parameters.h"
#include "pkg_widgets/common/zt_label.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace zt {

// What a record list's cell shows of one field, so that lists make no viewer widgets: a text, a
// check mark, a tooltip, a colour, greyed, and optionally a painter of its own.
struct ZTMetadataCell
{
    QString text;
    std::optional<bool> checked = std::nullopt;
    QString tooltip;
    std::optional<QColor> color = std::nullopt;
    bool greyed = false;
    std::function<void(QPainter &, const QRect &)> paint = {};

    // The plain cell of a field without a cell face of its own: the record's value, else the
    // definition's "defaultValue", else "--"; a check mark for a bool; greyed like a viewer.
    static ZTMetadataCell plain(const MetadataViewerParameters &parameters);
};

// The value of a field as the frames read it: the record's value, else the definition's
// setting "defaultValue", else none.
FieldValue metadataFieldValue(const IDatabaseObject &record,
                              const CorvaneMetadataDefinition &definition);
// Shown greyed: the parameter "disabled", an inactive record or an inactive definition.
bool metadataShownDisabled(const MetadataViewerParameters &parameters);

// The base of every metadata viewer: the key it was made with and a copy of its parameters,
// nothing else; it reads the record anew whenever it renders.
class ZTMetadataViewerBase : public QWidget, public IMetadataViewerComponent
{
public:
    ZTMetadataViewerBase(QString key, MetadataViewerParameters parameters,
                         QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    const MetadataViewerParameters &parameters() const { return m_parameters; }
    ViewType viewtype() const { return m_parameters.viewtype(); }
    bool hidden() const { return m_parameters.hidden(); }
    bool disabled() const { return m_parameters.disabled(); }
    std::shared_ptr<const IDatabaseObject> entity() const { return m_parameters.entity(); }
    CorvaneMetadataDefinition metadataDefinition() const override
    {
        return m_parameters.metadataDefinition();
    }
    bool shownDisabled() const { return metadataShownDisabled(m_parameters); }
    FieldValue value() const;

private:
    QString m_key;
    MetadataViewerParameters m_parameters;
};

// The base of every metadata editor, which is its own state: the key it was made with and a copy
// of its parameters. Editors write only into the host's clone they were given.
class ZTMetadataEditorBase : public QWidget,
                             public IMetadataEditorComponent,
                             public IMetadataEditorState
{
public:
    // Which settings and names the disabled rule of a type reads.
    enum class DisabledRule {
        plain,              // disabled, an inactive record or definition
        readOnlySetting,    // the above, or the setting "readOnly"
        activeFieldEditable // plain, but never for a field named "active"
    };

    ZTMetadataEditorBase(QString key, MetadataEditorParameters parameters, DisabledRule rule,
                         QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    const MetadataEditorParameters &parameters() const { return m_parameters; }
    ViewType viewtype() const { return m_parameters.viewtype(); }
    bool hidden() const { return m_parameters.hidden(); }
    std::shared_ptr<IDatabaseObject> entity() const { return m_parameters.entity(); }
    CorvaneMetadataDefinition metadataDefinition() const override
    {
        return m_parameters.metadataDefinition();
    }
    // Editors have one layout, for the form.
    static bool hasComponentForViewType(ViewType viewType) { return viewType == ViewType::form; }
    bool shouldRenderDisabled() const;
    // The stored value (record, "defaultValue"), none when neither has one.
    FieldValue storedValue() const;

protected:
    // Tells the host after the user changed the value; the editor's own state is set first.
    void reportChange();

private:
    QString m_key;
    MetadataEditorParameters m_parameters;
    DisabledRule m_rule;
};

// The stand-in of a field whose component is missing: a red label "Not implemented yet (1):
// <tag> (<view type>)", the same text as its tooltip.
class ZTMetadataPlaceholder final : public ZTLabel
{
public:
    static QColor color() { return QColor::fromRgba(0xFFDC3545); }
    ZTMetadataPlaceholder(const QString &tag, ViewType viewType, QWidget *parent = nullptr);
    static QString textFor(const QString &tag, ViewType viewType);
    const QString &tag() const { return m_tag; }

private:
    QString m_tag;
};

} // namespace zt
