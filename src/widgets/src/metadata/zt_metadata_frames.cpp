/*
 * Gives metadata viewers, editors and list cells their common rules: which value a field shows,
 * when it is greyed, and how a change travels between a widget and its record. A value is read
 * from the edit session if there is one, else from the record, and the definition's "defaultValue"
 * fills in for none. An editor writes back through reportChange() or storeValue(), while the
 * session's change signal brings in values set elsewhere. Two flags, m_reporting and
 * m_showingSession, keep those two directions from feeding each other.
 */
#include "widgets/metadata/zt_metadata_frames.h"

#include "core/cells/zt_record_cell_states.h"
#include "pkg_server_utils/type_helper.h"
#include "widgets/l10n/widgets_text.h"

namespace zt {

namespace {

ZTTextStyle redText()
{
    ZTTextStyle style;
    style.color = ZTMetadataPlaceholder::color();
    return style;
}

} // namespace

namespace {

// The default is used only for display when nothing is held; it is not written to the record here.
// A held false or 0 is handed back as long as isNone() does not count it as none.
FieldValue fieldValueOf(const MetadataViewerParameters &parameters,
                        const CorvaneMetadataDefinition &definition)
{
    FieldValue value = metadataHeldValue(parameters, definition.name);
    if (!isNone(value))
        return value;
    return fieldValueFromJson(definition.settings.getField(u"defaultValue"));
}

// One reason is enough: the parameter "disabled", an inactive record or an inactive definition.
bool shownDisabledOf(const MetadataViewerParameters &parameters,
                     const CorvaneMetadataDefinition &definition)
{
    return parameters.disabled() || !parameters.entity()->active || !definition.active;
}

} // namespace

// The session wins over the record because it holds edits the record may not have yet. No default
// is applied, so a caller can tell an unset field from a defaulted one.
FieldValue metadataHeldValue(const MetadataViewerParameters &parameters, const QString &field)
{
    const std::shared_ptr<ZTRecordEditSession> session = parameters.session();
    return session ? session->value(field) : parameters.entity()->getField(field);
}

FieldValue metadataFieldValue(const MetadataViewerParameters &parameters)
{
    return fieldValueOf(parameters, parameters.heldDefinition());
}

bool metadataShownDisabled(const MetadataViewerParameters &parameters)
{
    return shownDisabledOf(parameters, parameters.heldDefinition());
}

// The default face of a value: a bool becomes a check state without text, and anything else
// becomes its text, which is repeated as the tooltip. The definition is looked up once and used
// for both value and greying.
ZTMetadataCell ZTMetadataCell::plain(const MetadataViewerParameters &parameters)
{
    const CorvaneMetadataDefinition &definition = parameters.heldDefinition();
    ZTMetadataCell cell;
    const FieldValue value = fieldValueOf(parameters, definition);
    if (const bool *flag = std::get_if<bool>(&value)) {
        cell.checked = *flag;
    } else {
        const QString text = ClientTypeHelper::instance().stringify(value).value_or(QString());
        // An empty text and a value that cannot be turned into text look the same, "--".
        cell.text = text.isEmpty() ? QStringLiteral("--") : text;
        cell.tooltip = cell.text;
    }
    cell.greyed = shownDisabledOf(parameters, definition);
    return cell;
}

// Lays a state's answer over a copy, so the cell itself stays reusable for the next state. Without
// states, without a state key or without an answer the copy is returned unchanged.
ZTMetadataCell ZTMetadataCell::answered(const ZTRecordCellStates *states) const
{
    ZTMetadataCell shown = *this;
    if (!states || !state)
        return shown;
    if (const std::optional<ZTCellFaceAnswer> answer = cellFaceAnswerOf(states->state(*state))) {
        shown.text = answer->text;
        // An empty tooltip in the answer keeps the cell's own.
        if (!answer->tooltip.isEmpty())
            shown.tooltip = answer->tooltip;
        // An answer can add greying but cannot lift it: a greyed cell stays grey even when the
        // answer is not greyed.
        shown.greyed = shown.greyed || answer->greyed;
    }
    return shown;
}

// The zones are computed for the box passed in, so point and box must share one coordinate system.
// Where zones overlap, the first in the list wins.
std::optional<ZTMetadataCell::Zone> ZTMetadataCell::zoneAt(const QRect &box,
                                                           const QPoint &point) const
{
    if (!zones)
        return std::nullopt;
    for (const Zone &zone : zones(box)) {
        if (zone.rect.contains(point))
            return zone;
    }
    return std::nullopt;
}

ZTMetadataViewerBase::ZTMetadataViewerBase(QString key, MetadataViewerParameters parameters,
                                           QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
{
    // A viewer without a session has nothing to listen to. The receiver is this widget, so Qt
    // drops the connection when the viewer is destroyed.
    if (const std::shared_ptr<ZTRecordEditSession> session = m_parameters.session()) {
        connect(session.get(), &ZTRecordEditSession::fieldValueChanged, this,
                [this](const QString &changed) {
                    if (changed == m_parameters.heldDefinition().name)
                        update();
                });
    }
}

FieldValue ZTMetadataViewerBase::value() const
{
    return metadataFieldValue(m_parameters);
}

// Reuses this viewer for another record or field. It is refused when either side has a session,
// because the constructor tied the signal to the old session; on false nothing has changed and the
// caller needs a new viewer.
bool ZTMetadataViewerBase::repoint(QString key, MetadataViewerParameters parameters)
{
    if (m_parameters.session() || parameters.session())
        return false;
    m_key = std::move(key);
    m_parameters = std::move(parameters);
    return true;
}

ZTMetadataEditorBase::ZTMetadataEditorBase(QString key, MetadataEditorParameters parameters,
                                           DisabledRule rule, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_rule(rule)
    , m_session(m_parameters.session())
{
    if (!m_session)
        return;
    // Others' values for this field (a screen deriving it, a save): shown, not reported back.
    connect(m_session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &changed) {
                // While m_reporting is set the signal is the echo of this editor's own write, and
                // setting the value again would disturb what the user is typing.
                if (m_reporting || changed != fieldKey())
                    return;
                // setValue() may end in storeValue(), which returns at once while this flag is
                // set, so a value taken from the session is not written back to it.
                m_showingSession = true;
                setValue(storedValue());
                m_showingSession = false;
            });
}

ZTMetadataEditorBase::~ZTMetadataEditorBase()
{
    // What the editor held but could not give goes with it; the field keeps its last value.
    if (m_session)
        m_session->clearUnreadable(fieldKey());
}

QString ZTMetadataEditorBase::fieldKey() const
{
    return m_parameters.heldDefinition().name;
}

// Checks run from the strictest down: the "readOnly" setting, if the rule heeds it, then a
// disabled form or inactive definition, and last the inactive record with its one exception.
bool ZTMetadataEditorBase::shouldRenderDisabled() const
{
    const CorvaneMetadataDefinition &definition = m_parameters.heldDefinition();
    if (m_rule == DisabledRule::readOnlySetting &&
        definition.settings.getField(u"readOnly").toBool())
        return true;
    if (m_parameters.disabled() || !definition.active)
        return true;
    // The active flag is how an inactive record is made active again; a read-only or refused
    // form still cannot change it.
    return !entity()->active &&
           !(m_rule == DisabledRule::activeFieldEditable && definition.name == u"active");
}

FieldValue ZTMetadataEditorBase::storedValue() const
{
    return metadataFieldValue(m_parameters);
}

// The field without its default, unlike storedValue(). An editor that only passes its value on
// uses this, so the default is not saved as if it had been entered.
FieldValue ZTMetadataEditorBase::heldValue() const
{
    return m_session ? m_session->value(fieldKey()) : entity()->getField(fieldKey());
}

// Writes a value directly, without calling onValueChanged. With a session it goes there under
// m_reporting; without one it goes to the record, and a refusal is logged and not thrown on.
void ZTMetadataEditorBase::storeValue(const FieldValue &value)
{
    if (m_showingSession)
        return;
    if (!m_session) {
        try {
            entity()->setField(fieldKey(), value);
        } catch (const std::exception &error) {
            logger().log(Level::WARNING, fieldKey() + QStringLiteral(" not stored: ") +
                                             QString::fromUtf8(error.what()));
        }
        return;
    }
    m_reporting = true;
    m_session->setValue(fieldKey(), value);
    m_reporting = false;
}

// To be called after the editor's own state has changed, since it reads getValue(). With a session
// the value is stored there first, then the form's callback runs; without one, the callback is all
// that happens.
void ZTMetadataEditorBase::reportChange()
{
    if (m_session) {
        const QString key = fieldKey();
        m_reporting = true;
        try {
            m_session->setValue(key, getValue());
        } catch (const std::exception &error) {
            // getValue() or the session may throw, for instance on text that cannot be read. The
            // message is kept for the field in place of a value, and onValueChanged still runs
            // afterwards.
            m_session->setUnreadable(key, QString::fromUtf8(error.what()));
        }
        m_reporting = false;
    }
    m_parameters.onValueChanged()(*this, *this);
}

// Text and tooltip are both worked out on demand from copies of tag and view type, so they follow
// the current language and do not depend on this object.
ZTMetadataPlaceholder::ZTMetadataPlaceholder(const QString &tag, ViewType viewType, QWidget *parent)
    : ZTLabel([tag, viewType] { return textFor(tag, viewType); }, viewType,
              {.tooltip = [tag, viewType] { return textFor(tag, viewType); },
               .style = redText(),
               .fadeOverflow = true},
              parent)
    , m_tag(tag)
{}

QString ZTMetadataPlaceholder::textFor(const QString &tag, ViewType viewType)
{
    return WidgetsText::current().metadataNotImplemented(tag, enumName(viewType));
}

} // namespace zt
