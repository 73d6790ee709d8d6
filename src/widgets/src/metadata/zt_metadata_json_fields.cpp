/*
 * Draws and edits JSON property fields, and shows the system fields: two outline dummies and two
 * times. For each viewer one function turns parameters into text or tooltip, and both render() and
 * the list's cell() go through it, so the form and the list cannot drift apart. The JSON editor
 * builds either a greyed label or a text input, and its other methods tell the two apart by
 * m_input being null. The read-only JSON editor is a label in both states.
 */
#include "widgets/metadata/zt_metadata_text_fields.h"

#include "core/metadata/zt_metadata_value_rules.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_metadata_editor_parts.h"
#include "zt_metadata_viewer_parts.h"

#include <QGridLayout>
#include <QPainter>

namespace zt {

using namespace Qt::StringLiterals;
namespace JsonRules = ZTMetadataTextRules;

namespace {

// Leaves the tooltip unset; callers that want one add it afterwards.
ZTMetadataCell jsonFieldFace(QString text, bool greyed)
{
    ZTMetadataCell face;
    face.text = std::move(text);
    face.greyed = greyed;
    return face;
}

// The thin outline the system dummy and the file drop show.
class ZTMetadataOutlineBox final : public QWidget
{
public:
    static constexpr int kHeight = 21;

    explicit ZTMetadataOutlineBox(QColor color)
        : m_color(color)
    {
        // Fixed in height and free in width, so the outline fills the field's width.
        setFixedHeight(kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(m_color, 1));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size.
        // For a box of 100 by 21 the rectangle becomes 99 by 20, which covers pixels 0 to 99 and 0
        // to 20, so no edge is clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_color;
};

QWidget *systemDummyBox(const ZTMetadataViewerBase &viewer)
{
    // A hidden field gets the lighter grey.
    const QColor color = QColor::fromRgb(viewer.hidden() ? 0xEAEAEA : 0xDCDCDC);
    // The tooltip callback keeps its own copy of the parameters, so it does not refer back to the
    // viewer.
    const MetadataViewerParameters parameters = viewer.parameters();
    return new ZTTooltip([parameters] { return metadataSystemDummyTooltip(parameters); },
                         new ZTMetadataOutlineBox(color));
}

// Only the tooltip is set: the cell has no text and is not greyed.
ZTMetadataCell systemDummyFace(const MetadataViewerParameters &parameters)
{
    ZTMetadataCell face;
    face.tooltip = metadataSystemDummyTooltip(parameters);
    return face;
}

// The system viewers grey by the parameter "disabled" alone.
ZTLabel *systemTimeLabel(const ZTMetadataViewerBase &viewer, ZTTextProvider text,
                         ZTTextProvider tooltip)
{
    return new ZTLabel(
        std::move(text), viewer.viewtype(),
        {.tooltip = std::move(tooltip), .disabled = viewer.disabled(), .hidden = viewer.hidden()});
}

// A setting that cannot be read as a boolean counts as off, so a faulty definition still shows its
// field.
bool definitionFlag(const CorvaneMetadataDefinition &definition, const QString &name)
{
    try {
        return definition.getBoolean(name);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerJsonProperty)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerReadOnlyJsonProperty)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerSystemDummy)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerFileDrop)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerLoginTime)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerPersistTime)

// JSON property.

QString metadataJsonPropertyText(const MetadataViewerParameters &parameters)
{
    // In the form the whole value is shown, the default included. Elsewhere the definition's query
    // list picks parts out of the JSON.
    const CorvaneMetadataDefinition definition = parameters.metadataDefinition();
    const QString value = ZTMetadataValueRules::textInputValue(
        metadataFieldValue(parameters), parameters.viewtype(), definition.name);
    if (parameters.viewtype() == ViewType::form)
        return value;
    const QString list = JsonRules::queryListOf(definition.settings, false);
    // Nothing to query, or a value that does not look like JSON, gives an empty text. The check
    // comes first so that plain text never reaches the JSON parser.
    if (list.isEmpty() || !looksLikeJson(value))
        return {};
    return JsonRules::queriedText(JsonObjectV2::fromJsonString(value), list);
}

QWidget *ZTMetadataViewerJsonProperty::render()
{
    // The text is handed over as a callback that reads the parameters when asked, so a refreshed
    // label shows the current value.
    return valueLabel([this] { return metadataJsonPropertyText(parameters()); });
}

ZTMetadataCell ZTMetadataViewerJsonProperty::cell(const MetadataViewerParameters &parameters,
                                                  const ZTMetadataCellContext &)
{
    return jsonFieldFace(metadataJsonPropertyText(parameters), metadataShownDisabled(parameters));
}

// In the form this shows the keys listed in "defaultValue", taken from the field's value.
// Elsewhere it runs the query list on the held value and, unlike the editable property, shows an
// empty result as formatEmpty() gives it.
QString metadataReadOnlyJsonPropertyText(const MetadataViewerParameters &parameters)
{
    const CorvaneMetadataDefinition definition = parameters.metadataDefinition();
    if (parameters.viewtype() == ViewType::form) {
        return JsonRules::selectedKeysText(
            JsonRules::keyListOf(definition.settings.getField(u"defaultValue")),
            metadataFieldValue(parameters));
    }
    const QString list = JsonRules::queryListOf(definition.settings, true);
    // Read without the default on purpose: in this field type "defaultValue" carries the list of
    // keys, and falling back to it would query the configuration as if it were data.
    const FieldValue held = metadataHeldValue(parameters, definition.name);
    QString text;
    if (!list.isEmpty() && !isNone(held)) {
        text = JsonRules::queriedText(
            JsonObjectV2::fromJsonString(JsonRules::readOnlyObjectText(held)), list);
    }
    return ZTFormattersMixin::formatEmpty(text);
}

QWidget *ZTMetadataViewerReadOnlyJsonProperty::render()
{
    return valueLabel([this] { return metadataReadOnlyJsonPropertyText(parameters()); });
}

ZTMetadataCell
ZTMetadataViewerReadOnlyJsonProperty::cell(const MetadataViewerParameters &parameters,
                                           const ZTMetadataCellContext &)
{
    return jsonFieldFace(metadataReadOnlyJsonPropertyText(parameters),
                         metadataShownDisabled(parameters));
}

// System fields.

QString metadataSystemDummyTooltip(const MetadataViewerParameters &parameters)
{
    // Hidden is tested first, so a hidden field is reported as not visible and any other as not
    // connected.
    const QString name = parameters.metadataDefinition().name;
    return parameters.hidden() ? WidgetsText::current().metadataNotVisibleOnRecord(name)
                               : WidgetsText::current().metadataNotConnectedToRecord(name);
}

QWidget *ZTMetadataViewerSystemDummy::render()
{
    return systemDummyBox(*this);
}

ZTMetadataCell ZTMetadataViewerSystemDummy::cell(const MetadataViewerParameters &parameters,
                                                 const ZTMetadataCellContext &)
{
    return systemDummyFace(parameters);
}

QWidget *ZTMetadataViewerFileDrop::render()
{
    return systemDummyBox(*this);
}

ZTMetadataCell ZTMetadataViewerFileDrop::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &)
{
    return systemDummyFace(parameters);
}

QString metadataLoginTimeText(const MetadataViewerParameters &parameters)
{
    // The field name is fixed here and not taken from the definition, so this viewer shows the
    // login time whatever its own field is called.
    return JsonRules::loginTimeText(metadataHeldValue(parameters, u"_loginTime"_s));
}

QWidget *ZTMetadataViewerLoginTime::render()
{
    // The tooltip is the expected date and time format, not the value.
    return systemTimeLabel(
        *this, [this] { return metadataLoginTimeText(parameters()); },
        currentText(&WidgetsText::metadataDateTimeFormat));
}

ZTMetadataCell ZTMetadataViewerLoginTime::cell(const MetadataViewerParameters &parameters,
                                               const ZTMetadataCellContext &)
{
    // Greyed by the parameter alone, as in render(): an inactive record or definition does not
    // grey a system time.
    ZTMetadataCell face = jsonFieldFace(metadataLoginTimeText(parameters), parameters.disabled());
    face.tooltip = WidgetsText::current().metadataDateTimeFormat();
    return face;
}

QString metadataPersistTimeText(const MetadataViewerParameters &parameters)
{
    // Both flags come from the definition and default to off. They are passed on as they are, so
    // the text rules decide what happens when both are set.
    const CorvaneMetadataDefinition definition = parameters.metadataDefinition();
    return JsonRules::persistTimeText(metadataHeldValue(parameters, definition.name),
                                      definitionFlag(definition, u"timeOnly"_s),
                                      definitionFlag(definition, u"isDuration"_s));
}

namespace {

// Follows "timeOnly" as the text does; "isDuration" has no influence on the format shown.
QString persistTimeTooltip(const MetadataViewerParameters &parameters)
{
    return definitionFlag(parameters.metadataDefinition(), u"timeOnly"_s)
               ? WidgetsText::current().metadataTimeFormat()
               : WidgetsText::current().metadataDateTimeFormat();
}

} // namespace

QWidget *ZTMetadataViewerPersistTime::render()
{
    // Both callbacks capture the viewer, which must therefore outlive the label's use of them.
    return systemTimeLabel(
        *this, [this] { return metadataPersistTimeText(parameters()); },
        [this] { return persistTimeTooltip(parameters()); });
}

ZTMetadataCell ZTMetadataViewerPersistTime::cell(const MetadataViewerParameters &parameters,
                                                 const ZTMetadataCellContext &)
{
    ZTMetadataCell face = jsonFieldFace(metadataPersistTimeText(parameters), parameters.disabled());
    face.tooltip = persistTimeTooltip(parameters);
    return face;
}

// JSON property editors.

ZTMetadataEditorJsonProperty::ZTMetadataEditorJsonProperty(QString key,
                                                           MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::readOnlySetting)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    // The choice is made once, at construction. From here on exactly one of m_label and m_input is
    // set, and getValue() and setValue() rely on that.
    if (shouldRenderDisabled()) {
        m_label = metadataDisabledTextLabel(*this, row);
        return;
    }
    // The options are prepared with the stored value, so the input starts with its text already in
    // place and needs no setValue() call.
    ZTTextInput::Options options = metadataTextOptions(
        ZTMetadataEditorRules::textAreaShownText(metadataShownText(storedValue())), viewtype());
    options.onChanged = [this](const QString &) { reportChange(); };
    options.fontFamily = ZTMonospaceFont::family();
    // Equal minimum and maximum keep the field at kLines lines whatever the length of the text.
    options.minLines = kLines;
    options.maxLines = kLines;
    m_input = new ZTTextInput(std::move(options));
    // The field's key as object name lets the input be found by field.
    m_input->setObjectName(fieldKey());
    m_refresh = new ZTRefreshButton({.onPressed = [this] { ON_Refresh(); }});
    // The button lies over the field's top right corner.
    auto *stack = new QGridLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    // Input and button share grid cell 0, 0, which is what makes them overlap. The button is added
    // second and so lies on top, where it can be clicked.
    stack->addWidget(new ZTScrollContainer(m_input), 0, 0);
    stack->addWidget(m_refresh, 0, 0, Qt::AlignTop | Qt::AlignRight);
    row->addLayout(stack);
    metadataEditorFillsWidth(this);
}

// Turns the typed text into a value under the "emptyAllowed" setting. If that throws during
// reportChange(), the base class records the text as unreadable.
FieldValue ZTMetadataEditorJsonProperty::getValue() const
{
    // A disabled editor gives back what the field holds, without the default, so reading it does
    // not turn a default into a saved value.
    if (!m_input)
        return heldValue();
    return JsonRules::jsonPropertyValueOf(
        m_input->text(), metadataDefinition().settings.getField(u"emptyAllowed").toBool());
}

// An enabled editor only changes its text. A disabled one has no text of its own, so the value
// must be stored first and the label, which reads the stored value, refreshed after it.
void ZTMetadataEditorJsonProperty::setValue(const FieldValue &value)
{
    if (!m_input) {
        storeValue(value);
        m_label->refresh();
        return;
    }
    m_input->setText(JsonRules::jsonPropertyTextOf(value));
}

// Sends the text through its value and back, so the field ends up showing the value as
// jsonPropertyTextOf() writes it. In that round trip the typed layout is not kept.
void ZTMetadataEditorJsonProperty::ON_Refresh()
{
    setValue(getValue());
}

ZTMetadataEditorReadOnlyJsonProperty::ZTMetadataEditorReadOnlyJsonProperty(
    QString key, MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    // There is no input in either state, so nothing here calls reportChange(). Being disabled only
    // greys the label, and the hidden flag is always passed as false.
    m_label = metadataValueLabel([this] { return shownText(); }, shouldRenderDisabled(), false);
    row->addWidget(m_label);
    metadataEditorFillsWidth(this);
}

QString ZTMetadataEditorReadOnlyJsonProperty::shownText() const
{
    const CorvaneMetadataDefinition definition = metadataDefinition();
    // The keys come from "defaultValue" and the values from the stored field, the same split the
    // form viewer makes.
    return JsonRules::selectedKeysText(
        JsonRules::keyListOf(definition.settings.getField(u"defaultValue")), storedValue());
}

} // namespace zt
