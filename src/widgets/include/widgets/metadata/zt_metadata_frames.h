#pragma once

#include "core/cells/zt_record_cell_state.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/metadata_parameters.h"
#include "pkg_widgets/common/zt_label.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace zt {

class ZTRecordCellStates;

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
    // The cell states' entry whose answer this face waits for (a link path not in the caches):
    // the list reports it painted, so that it is asked, and shows its text once it came.
    std::optional<ZTCellKey> state = std::nullopt;
    // A click on the cell runs this in place of selecting the row (an icon that opens a dialog).
    std::function<void()> onTap = {};
    // Where a painted control acts: a rectangle of the cell's box and its action, inert while
    // disabled (the painter greys it). A click in a zone runs its action in place of onTap and
    // of selecting the row; a click beside the zones acts as without them.
    struct Zone
    {
        QRect rect;
        std::function<void()> action = {};
        bool disabled = false;
    };
    std::function<QList<Zone>(const QRect &box)> zones = {};
    // The zone at a point of the box, or none.
    std::optional<Zone> zoneAt(const QRect &box, const QPoint &point) const;

    // The plain cell of a field without a cell face of its own: the record's value, else the
    // definition's "defaultValue", else "--"; a check mark for a bool; greyed like a viewer.
    static ZTMetadataCell plain(const MetadataViewerParameters &parameters);
    // This face with its state's answer taken in once the cell states have it.
    ZTMetadataCell answered(const ZTRecordCellStates *states) const;
};

// The value of a field as the frames read it: the session's value when the parameters give a
// session, else the record's; else the definition's setting "defaultValue", else none.
FieldValue metadataFieldValue(const MetadataViewerParameters &parameters);
// What the session (when the parameters give one) or else the record holds under a field name,
// without "defaultValue"; none when nothing is held.
FieldValue metadataHeldValue(const MetadataViewerParameters &parameters, const QString &field);
// Shown greyed: the parameter "disabled", an inactive record or an inactive definition.
bool metadataShownDisabled(const MetadataViewerParameters &parameters);

// The base of every metadata viewer: the key it was made with and a copy of its parameters,
// nothing else; it reads its field anew whenever it renders, from the session when it was
// given one, and repaints when the session's value of its field changes.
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

protected:
    // Another key and parameters, for a viewer kept to show another record's field; neither
    // the old nor the new parameters may give a session (the viewer follows the one it was
    // made with). False, and nothing changed, when one does.
    bool repoint(QString key, MetadataViewerParameters parameters);

private:
    QString m_key;
    MetadataViewerParameters m_parameters;
};

// The base of every metadata editor: the key it was made with and a copy of its parameters.
// Given an edit session, it is bound to its field there: it starts from the session's value,
// writes every change the user makes into the session, and shows what others set there;
// without one, it starts from the record and its host reads it back.
class ZTMetadataEditorBase : public QWidget,
                             public IMetadataEditorComponent,
                             public IMetadataEditorState
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorBase")

    // Which settings and names the disabled rule of a type reads.
    enum class DisabledRule {
        plain,           // disabled, an inactive record or definition
        readOnlySetting, // the above, or the setting "readOnly"
        // plain, but a field named "active" is not disabled by its record being inactive
        activeFieldEditable
    };

    ZTMetadataEditorBase(QString key, MetadataEditorParameters parameters, DisabledRule rule,
                         QWidget *parent = nullptr);
    ~ZTMetadataEditorBase() override;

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
    // The value to start from (session or record, then "defaultValue"), none when there is
    // none.
    FieldValue storedValue() const;
    // The field's value as it is held (session or record), without "defaultValue": what a
    // disabled editor gives back unchanged.
    FieldValue heldValue() const;
    // The session the editor is bound to; null when it has none.
    ZTRecordEditSession *session() const { return m_session.get(); }
    // The session's key of the editor's field: the definition's name, as the record reads it.
    QString fieldKey() const;

protected:
    // After the user changed the value, with the editor's own state set first: the value goes
    // into the session (or, when getValue throws, the reason it has none), then the host hears.
    void reportChange();
    // A value set while the editor shows no control: it goes into the session (or, without
    // one, the host's clone). Not while the editor is only shown what others set there.
    void storeValue(const FieldValue &value);
    // Whether setValue is now showing what others set in the session (a value as it is, no
    // paste to read).
    bool showingSession() const { return m_showingSession; }

private:
    QString m_key;
    MetadataEditorParameters m_parameters;
    DisabledRule m_rule;
    std::shared_ptr<ZTRecordEditSession> m_session;
    bool m_reporting = false;
    bool m_showingSession = false;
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
