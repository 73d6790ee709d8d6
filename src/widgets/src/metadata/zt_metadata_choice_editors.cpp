/*
 * Builds dropdown editors for metadata values: a single choice, a set of ticked choices and a file
 * type, over one shared base. The base makes the dropdown, follows the form and locale models once
 * placed, and loads from a zero timer, so that load() runs on the finished subclass. Loading fills
 * options and selection and ends in loaded(), which renders. From then on a pick updates the
 * selection, is stored unless there is an edit session, redraws and is reported. render() rebuilds
 * entries and face from the members, so it has to follow a change of them.
 */
#include "widgets/metadata/zt_metadata_choices.h"

#include "pkg_locale/zt_locale_model.h"
#include "pkg_server_utils/file_types.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "widgets/form/zt_form_field_model.h"
#include "zt_metadata_editor_parts.h"

#include <QTimer>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// A kept value's face is greyed as the viewers grey it: the text colour at the disabled look's
// opacity, so that it stays readable on the dark theme's ground too.
QColor keptFaceColor(const QWidget *editor)
{
    // Opacity multiplies the alpha already in the palette: an opaque text colour (1.0) ends at
    // kOpacity, a half transparent one (0.5) at half of it.
    QColor color = editor->palette().color(QPalette::WindowText);
    color.setAlphaF(color.alphaF() * ZTDisabled::kOpacity);
    return color;
}

// The drop-down entry of an option in the label mode: its label in the editor's locale, marked
// (dimmed) when it is the one chosen.
ZTDropdownOption labelEntry(const ZTMetadataChoiceEditor *editor, const DataObject &option,
                            bool marked, std::function<void(const QString &)> choose)
{
    // The option is copied into the label function because load() replaces the editor's list. The
    // label is worked out when asked for, in the locale of that moment. The editor is held as a
    // bare pointer, so an entry must not outlive it.
    return {
        .value = option.value,
        .label = [editor, option] { return MetadataOptions::labelOf(option, editor->locale()); },
        .onSelect = [choose =
                         std::move(choose)](const QVariant &value) { choose(value.toString()); },
        .disabled = marked};
}

bool emptyAllowedOf(const ZTMetadataEditorBase &editor)
{
    return editor.parameters().heldDefinition().settings.getField(u"emptyAllowed").toBool();
}

} // namespace

// What the three share.

ZTMetadataChoiceEditor::ZTMetadataChoiceEditor(QString key, MetadataEditorParameters parameters,
                                               DisabledRule rule)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), rule)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    // Starts disabled; showChoices() later sets the real state together with the options.
    m_dropdown = new ZTDropdown({.disabled = true});
    m_dropdown->setObjectName(fieldKey());
    row->addWidget(m_dropdown);
    row->addStretch(1);
    whenPlaced(this, [this] { follow(); });
    // Loaded after what the making and placing do; an editor gone by then loads nothing.
    QTimer::singleShot(0, this, [this] { load(); });
}

QString ZTMetadataChoiceEditor::locale() const
{
    // Before follow() has found a locale model, or when there is none, the application's default
    // locale answers, so a label can be made at any time.
    const auto *model = qobject_cast<const ZTLocaleModel *>(m_localeModel.data());
    return model ? model->locale() : QLocale().name();
}

void ZTMetadataChoiceEditor::follow()
{
    ZTFormFieldModel *form = ZTFormFieldModel::above(this);
    auto *localeModel = const_cast<ZTLocaleModel *>(parameters().context().locale);
    // Being placed again under the same models needs no new connections and no redraw. On a first
    // placement with neither model, both sides are null and it ends here too.
    if (form == m_formModel.data() && localeModel == m_localeModel.data())
        return;
    // The old connections go first; otherwise an editor moved under another form would still
    // redraw at each change of the form it left.
    QObject::disconnect(m_formChanges);
    QObject::disconnect(m_localeChanges);
    m_formModel = form;
    m_localeModel = localeModel;
    if (form)
        m_formChanges = connect(form, &ZTChangeNotifier::changed, this, [this] { render(); });
    if (localeModel)
        m_localeChanges =
            connect(localeModel, &ZTChangeNotifier::changed, this, [this] { render(); });
    // The new form can alter the width limit of the face and the new locale its text, so the
    // switch itself needs a redraw, without waiting for a change signal.
    render();
}

void ZTMetadataChoiceEditor::loaded()
{
    // The flag has to be set before render(), because the faces stay at "--" while isLoaded() is
    // false.
    m_loaded = true;
    render();
}

void ZTMetadataChoiceEditor::changeEvent(QEvent *event)
{
    ZTMetadataEditorBase::changeEvent(event);
    // The grey of a kept face is computed from the palette during render(), so a new palette
    // leaves it stale until the next one. Before loading there is only the placeholder, and
    // nothing to recolour.
    if (event->type() == QEvent::PaletteChange && m_loaded)
        render();
}

void ZTMetadataChoiceEditor::showChoices(QList<ZTDropdownOption> options, ZTDropdownMode mode,
                                         const MetadataOptionLabel &face, bool disabled)
{
    const auto *form = qobject_cast<const ZTFormFieldModel *>(m_formModel.data());
    // Without a form the width is 0, and a result of 0 or less sets no limit. A data width of 200
    // bounds the face at 200 - kFaceInset.
    const double width = form ? form->values().dataWidth - kFaceInset : 0;
    // The text is captured by value, so the face does not follow the locale by itself; it changes
    // only when render() comes here again.
    ZTDropdownSelectedItem::Options faceOptions{.label = [text = face.text] { return text; }};
    if (width > 0)
        faceOptions.maxWidth = width;
    if (face.kept) {
        ZTTextStyle style;
        style.color = keptFaceColor(this);
        faceOptions.style = style;
    }
    // Entries, face and disabled state go in one call, so the dropdown does not get a new list
    // with an old face.
    m_dropdown->setOptions({.options = std::move(options),
                            .mode = mode,
                            .child = new ZTDropdownSelectedItem(std::move(faceOptions)),
                            .disabled = disabled});
}

// Combo box.

ZTMetadataEditorComboBox::ZTMetadataEditorComboBox(QString key, MetadataEditorParameters parameters)
    : ZTMetadataChoiceEditor(std::move(key), std::move(parameters), DisabledRule::plain)
{
    // Called here because a virtual call in the base constructor would not reach this class.
    // m_options is still empty, so this draws the placeholder face without entries.
    render();
}

void ZTMetadataEditorComboBox::load()
{
    // Remembered as the locale m_labels is made in; render() compares against it before using
    // those labels.
    m_labelsLocale = locale();
    MetadataOptions::ComboStart start = MetadataOptions::comboStart(
        parameters().heldDefinition().settings, heldValue(), m_labelsLocale);
    m_entries = std::move(start.entries);
    m_options = std::move(start.options);
    m_labels = std::move(start.labels);
    m_value = std::move(start.value);
    loaded();
}

MetadataOptionLabel ZTMetadataEditorComboBox::shownLabel() const
{
    if (!isLoaded())
        return {u"--"_s, false};
    // The current options come first: a match is not marked kept, and one whose label is empty
    // shows "--".
    for (const DataObject &option : m_options) {
        if (option.value == m_value) {
            const QString label = MetadataOptions::labelOf(option, locale());
            return {label.isEmpty() ? u"--"_s : label, false};
        }
    }
    // No current option has the value, so its text and its kept mark come from m_entries.
    return MetadataOptions::shownLabel(m_entries, m_value, locale());
}

void ZTMetadataEditorComboBox::render()
{
    QList<ZTDropdownOption> entries;
    entries.reserve(m_options.size());
    // m_labels is read by the index of m_options, so it counts only when the lengths agree. With 3
    // options and 2 labels, all three entries take labelOf() instead. Before loading both are
    // empty and the loop does not run.
    const bool labelled = m_labels.size() == m_options.size();
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        const DataObject &option = m_options[i];
        // The local name hides the member function, hence this->choose in the body.
        const auto choose = [this](const QString &value) { this->choose(value); };
        if (!labelled) {
            entries.append(labelEntry(this, option, option.value == m_value, choose));
            continue;
        }
        // The label made with the order, while the editor's locale is the one it was made in.
        entries.append({.value = option.value,
                        .label =
                            [this, option, label = m_labels[i]] {
                                const QString now = locale();
                                return now == m_labelsLocale
                                           ? label
                                           : MetadataOptions::labelOf(option, now);
                            },
                        .onSelect = [choose](const QVariant &value) { choose(value.toString()); },
                        .disabled = option.value == m_value});
    }
    showChoices(std::move(entries), ZTDropdownMode::label, shownLabel(), shouldRenderDisabled());
}

FieldValue ZTMetadataEditorComboBox::getValue() const
{
    // Until loading m_value means nothing, and while disabled the held value is reported whatever
    // m_value says.
    if (!isLoaded() || shouldRenderDisabled())
        return heldValue();
    return MetadataOptions::comboValueOf(m_value, emptyAllowedOf(*this));
}

void ZTMetadataEditorComboBox::setValue(const FieldValue &value)
{
    // A value can arrive before the zero timer fires. The options are needed to match it, so they
    // are loaded now.
    if (!isLoaded())
        load();
    const QString text = MetadataOptions::textOf(value);
    // For a shown session the text is taken as it stands, even if no option has it; shownLabel()
    // then turns to m_entries. Otherwise comboPasted() has to accept the text, and a refusal
    // empties m_value.
    if (showingSession()) {
        m_value = text;
    } else {
        const std::optional<QString> pasted =
            MetadataOptions::comboPasted(m_options, parameters().heldDefinition().settings, text);
        m_value = pasted.value_or(QString());
        // While disabled, getValue() answers from heldValue(), so setting m_value alone would
        // change only the face. A refused paste stores an empty FieldValue.
        if (shouldRenderDisabled())
            storeValue(pasted ? FieldValue(*pasted) : FieldValue());
    }
    render();
}

void ZTMetadataEditorComboBox::choose(const QString &value)
{
    logger().log(Level::FINEST, u"choose "_s + value);
    // Tested again at the pick, since the editor may have become disabled after the entry was
    // drawn.
    if (shouldRenderDisabled())
        return;
    m_value = value;
    // getValue() derives the stored value from m_value, so m_value has to be set before this. With
    // a session nothing is written here; the pick is only reported.
    if (!session())
        storeValue(getValue());
    // Drawn before it is reported, so that a listener finds value and face already up to date.
    render();
    reportChange();
}

// Multi combo box.

ZTMetadataEditorMultiComboBox::ZTMetadataEditorMultiComboBox(QString key,
                                                             MetadataEditorParameters parameters)
    : ZTMetadataChoiceEditor(std::move(key), std::move(parameters), DisabledRule::plain)
{
    render();
}

void ZTMetadataEditorMultiComboBox::load()
{
    MetadataOptions::MultiStart start =
        MetadataOptions::multiStart(parameters().heldDefinition().settings, heldValue(), locale());
    m_entries = std::move(start.entries);
    m_options = std::move(start.options);
    m_selection = std::move(start.selection);
    loaded();
}

QList<MetadataOptionLabel> ZTMetadataEditorMultiComboBox::selectedLabels() const
{
    return MetadataOptions::shownLabels(m_entries, m_selection, locale());
}

QString ZTMetadataEditorMultiComboBox::selectedText() const
{
    if (!isLoaded())
        return u"--"_s;
    QStringList texts;
    for (const MetadataOptionLabel &label : selectedLabels())
        texts.append(label.text);
    // Labels keep the order shownLabels() gives them: "Red" and "Blue" become "Red, Blue".
    return texts.join(u", "_s);
}

void ZTMetadataEditorMultiComboBox::render()
{
    QList<ZTDropdownOption> entries;
    for (const DataObject &option : m_options) {
        // In checkbox mode an entry's value is its tick, not the option's value. The option's own
        // value is therefore captured for tick(), and the argument handed over is the new state.
        entries.append(
            {.value = m_selection.contains(option.value),
             .label = [this, option] { return MetadataOptions::labelOf(option, locale()); },
             .onSelect = [this, value = option.value](
                             const QVariant &checked) { tick(value, checked.toBool()); }});
    }
    const QList<MetadataOptionLabel> labels = selectedLabels();
    // The face has a single colour, so it is greyed only when all its labels are kept: two of two,
    // but not one of two. The empty test is needed because all_of is true for an empty list.
    const bool allKept =
        !labels.isEmpty() && std::all_of(labels.cbegin(), labels.cend(),
                                         [](const MetadataOptionLabel &l) { return l.kept; });
    showChoices(std::move(entries), ZTDropdownMode::checkbox, {selectedText(), allKept},
                shouldRenderDisabled());
}

FieldValue ZTMetadataEditorMultiComboBox::getValue() const
{
    if (!isLoaded() || shouldRenderDisabled())
        return heldValue();
    // The list goes out as it is, even when empty; unlike in the other two editors, emptyAllowed
    // is not consulted.
    return m_selection;
}

void ZTMetadataEditorMultiComboBox::setValue(const FieldValue &value)
{
    if (!isLoaded())
        load();
    if (showingSession()) {
        // A value that cannot be read as a list of texts clears the selection.
        m_selection = MetadataOptions::textsOf(value).value_or(QStringList{});
    } else {
        m_selection = MetadataOptions::multiPasted(m_options, value);
        // As in the combo box, getValue() ignores the selection while disabled, so the pasted list
        // has to be stored to count.
        if (shouldRenderDisabled())
            storeValue(m_selection);
    }
    render();
}

void ZTMetadataEditorMultiComboBox::tick(const QString &value, bool checked)
{
    logger().log(Level::FINEST, u"tick "_s + value);
    if (shouldRenderDisabled())
        return;
    m_selection = MetadataOptions::ticked(m_selection, value, checked);
    // The whole new list is stored at each tick, not just the value that changed.
    if (!session())
        storeValue(m_selection);
    render();
    reportChange();
}

// File type.

namespace {

// Runs before the base constructor receives the parameters, so the base already sees the default
// definition. Parameters that name a definition pass through unchanged.
MetadataEditorParameters fileTypeParameters(MetadataEditorParameters parameters)
{
    // Without a definition of its own, the field is "fileType".
    if (parameters[u"metadataDefinitionId"_s].isNull()) {
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = u"fileType"_s;
        JsonMap map = parameters.map();
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        MetadataEditorParameters named = MetadataEditorParameters::fromMap(map);
        // The new parameters are built from the map alone, so the context has to be carried over
        // by hand; the editor takes its locale model from it.
        named.setContext(parameters.context());
        return named;
    }
    return parameters;
}

} // namespace

ZTMetadataEditorFileType::ZTMetadataEditorFileType(QString key, MetadataEditorParameters parameters)
    : ZTMetadataChoiceEditor(std::move(key), fileTypeParameters(std::move(parameters)),
                             DisabledRule::plain)
{
    render();
}

bool ZTMetadataEditorFileType::isDropdownDisabled() const
{
    // A record that is not active locks the dropdown as well. render() and choose() both ask here,
    // so what is drawn and what is accepted agree.
    return parameters().disabled() || !entity()->active;
}

void ZTMetadataEditorFileType::load()
{
    QList<DataObject> options;
    for (const QString &name : FileTypes::toList()) {
        DataObject option;
        // Key and value are both the type's name, so the stored text can be compared with the
        // value directly.
        option.key = name;
        option.value = name;
        option.label = JsonObjectV2::fromJsonString(DataObject::getLabelString(name));
        options.append(std::move(option));
    }
    // Sorted for the locale at loading. A later change of locale renews the labels in render() but
    // leaves this order.
    MetadataOptions::sort(options, locale());
    const FieldValue held =
        session() ? session()->value(u"fileType"_s) : entity()->getField(u"fileType"_s);
    const QString stored = MetadataOptions::textOf(held);
    const bool known = std::any_of(options.cbegin(), options.cend(),
                                   [&](const DataObject &o) { return o.value == stored; });
    m_options = std::move(options);
    // A stored text outside the list becomes an empty string, not an unset optional. After
    // loading, only a refused paste in setValue() unsets m_selection.
    m_selection = known ? stored : QString();
    loaded();
}

void ZTMetadataEditorFileType::render()
{
    QList<ZTDropdownOption> entries;
    QString face = u"--"_s;
    for (const DataObject &option : m_options) {
        // An unset selection marks no entry, and the face stays at "--".
        const bool selected = m_selection && option.value == *m_selection;
        if (selected)
            face = MetadataOptions::labelOf(option, locale());
        entries.append(
            labelEntry(this, option, selected, [this](const QString &value) { choose(value); }));
    }
    showChoices(std::move(entries), ZTDropdownMode::label, {face.isEmpty() ? u"--"_s : face},
                isDropdownDisabled());
}

FieldValue ZTMetadataEditorFileType::getValue() const
{
    if (!isLoaded())
        return heldValue();
    // Spaces at the ends are dropped, so " dwg " is converted as "dwg". An unset selection is
    // passed on as unset, distinct from an empty text.
    return MetadataOptions::fileTypeValueOf(
        m_selection ? std::optional(m_selection->trimmed()) : std::nullopt, emptyAllowedOf(*this));
}

void ZTMetadataEditorFileType::setValue(const FieldValue &value)
{
    if (!isLoaded())
        load();
    const std::optional<QString> pasted = MetadataOptions::comboPasted(
        m_options, parameters().heldDefinition().settings, MetadataOptions::textOf(value));
    // A shown session's text is taken without matching; otherwise a refused paste leaves the
    // selection unset. Nothing is stored here even when disabled, as getValue() reads m_selection
    // in either state.
    m_selection = showingSession() ? std::optional(MetadataOptions::textOf(value)) : pasted;
    render();
}

void ZTMetadataEditorFileType::choose(const QString &value)
{
    logger().log(Level::FINEST, u"choose "_s + value);
    if (isDropdownDisabled())
        return;
    m_selection = value;
    // Without a session the pick is stored at once, through getValue(), which needs the new
    // m_selection set above.
    if (!session())
        storeValue(getValue());
    render();
    reportChange();
}

} // namespace zt
