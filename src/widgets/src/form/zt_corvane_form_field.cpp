/*
 * Extends the plain form row with a field definition: validation errors become the row's message,
 * a history diff colours the label, and a long press fires an alert with the field's name. The
 * constructor translates its parameters for the base row, then keeps the definition, name and bus
 * for later calls. followHistory finds the diff model above the row, and each change of that model
 * leads to recolour.
 */
#include "widgets/form/zt_corvane_form_field.h"

#include "widgets/form/zt_form_field_model.h"

#include "core/events/app_events.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"

namespace zt {

std::optional<QColor> ZTCorvaneFormField::historyColor(const std::optional<JsonList> &diff,
                                                       const QString &name, PathMatch match)
{
    if (!diff)
        return std::nullopt;
    // Diff paths start with a slash, so "address" is looked up as "/address". An exact match takes
    // only that path; the other mode also takes "/address/street".
    const QString path = u'/' + name;
    bool add = false, remove = false, replace = false, other = false;
    for (const JsonValue &operation : *diff) {
        if (!operation.isMapLike())
            continue;
        const JsonObjectV2 o = JsonObjectV2::fromMap(operation, /*wrap=*/false);
        const QString opPath = o.getField(u"path").toString();
        if (match == PathMatch::exact ? opPath != path : !opPath.startsWith(path))
            continue;
        const QString op = o.getField(u"op").toString();
        // The flags gather over the whole diff before a colour is chosen, so the order of
        // operations does not matter: a replace followed by an add gives the added colour. A
        // matching operation of another kind, such as "move", gives the changed colour.
        add |= op == u"add";
        remove |= op == u"remove";
        replace |= op == u"replace";
        other = true;
    }
    if (add)
        return addedColor();
    if (remove)
        return removedColor();
    if (replace)
        return replacedColor();
    if (other)
        return changedColor();
    return std::nullopt;
}

std::optional<QString>
ZTCorvaneFormField::messageOf(const std::optional<CorvaneMetadataDefinition> &definition,
                              const std::optional<QList<CorvaneValidationError>> &errors)
{
    if (!definition || !errors || errors->isEmpty())
        return std::nullopt;
    const QString text = ZTValidationErrorMessageMixin::fetchErrorMessage(*errors, *definition);
    // An empty text must become nullopt, because the base row removes its message box only for
    // nullopt and would otherwise show an empty one.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Runs before the base row is built, so self is only captured here and first used when a long
// press fires. Label and tooltip are moved out of p; definition and bus stay intact for the
// constructor to read afterwards.
ZTFormField::Params ZTCorvaneFormField::rowParams(Params &p, ZTCorvaneFormField *self)
{
    const std::optional<QString> message = messageOf(p.definition, p.validationErrors);
    return {.vertical = p.vertical,
            .decoration = p.decoration,
            .dividerLines = p.dividerLines,
            .label = std::move(p.label),
            .tooltip = std::move(p.tooltip),
            .child = p.child,
            .childKeepsItsWidth = p.childKeepsItsWidth,
            .disabled = p.disabled,
            .hidden = p.hidden,
            .noBottomPadding = p.noBottomPadding,
            .noTopPadding = p.noTopPadding,
            .validationMessage = message,
            .onLongPress = p.definition ? std::function<void()>([self] { self->showFieldName(); })
                                        : std::function<void()>(),
            .minHeight = kMinHeight,
            .longPressMs = p.longPressMs};
}

ZTCorvaneFormField::ZTCorvaneFormField(Params params, QWidget *parent)
    : ZTFormField(rowParams(params, this), parent)
    , m_definition(params.definition)
    , m_bus(params.bus)
{
    // Without a definition the name stays unset, which turns off history colouring and the
    // long-press alert.
    if (params.definition)
        m_name = params.definition->name;
    followHistory();
}

void ZTCorvaneFormField::setValidationErrors(
    const std::optional<QList<CorvaneValidationError>> &errors)
{
    setValidationMessage(messageOf(m_definition, errors));
}

void ZTCorvaneFormField::setValidationErrors(const QList<CorvaneValidationError> &errors)
{
    // Without a name the current message stays as it is, whereas the overload above clears it when
    // there is no definition.
    if (!m_name)
        return;
    const QString text = ZTValidationErrorMessageMixin::fetchErrorMessage(errors, *m_name);
    setValidationMessage(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

void ZTCorvaneFormField::scopeChanged()
{
    // The base row calls this when it is placed, as the model above may then differ from the one
    // found during construction.
    followHistory();
}

void ZTCorvaneFormField::followHistory()
{
    ZTHistoryDiffModel *found = formHistoryDiffAbove(this);
    if (found != m_history) {
        // The former model is disconnected first, so its later changes no longer recolour this
        // row.
        disconnect(m_historyConnection);
        m_history = found;
        if (found) {
            m_historyConnection =
                connect(found, &ZTChangeNotifier::changed, this, [this] { recolour(); });
        }
    }
    // Runs even when the model is the same; the base row skips rebuilding the label if the colour
    // has not changed.
    recolour();
}

void ZTCorvaneFormField::recolour()
{
    if (!m_name || !m_history) {
        setLabelColor(std::nullopt);
        return;
    }
    setLabelColor(historyColor(m_history->diff(), *m_name));
}

void ZTCorvaneFormField::showFieldName()
{
    if (!m_name)
        return;
    ZTEventBus *bus = m_bus;
    if (!bus) {
        logger().log(Level::WARNING, QStringLiteral("no event bus to show the field name on"));
        return;
    }
    bus->fire(
        AlertEvent{.message = *m_name, .link = *m_name, .severity = NotificationSeverity::ok});
}

} // namespace zt
