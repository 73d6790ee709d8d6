/*
 * Shows one field of an import definition as a card, with a form of six keys, the field's
 * transformations and, when it can be edited, round buttons across its top edge. The state that
 * counts is m_params.field: build() reads it to make the widgets, and the handlers write to it. A
 * changed form value is stored by ON_ValueChanged() without a rebuild, so the editor in use stays
 * in place. Adding or removing a transformation alters the field, builds the card's content anew
 * and then emits transformationsChanged().
 */
#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"

#include "application/dialogs/zt_dialog_options.h"
#include "application/l10n/application_text.h"
#include "core/editors/zt_import_field_list.h"
#include "core/editors/zt_transformation.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/metadata/zt_metadata_text_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

namespace zt_import_definition_field {

// In edit mode the card starts this far below the top, while the buttons stay at the top of the
// same grid cell; that makes them straddle the card's upper edge.
constexpr int kEditTop = 20;
constexpr int kInset = 10;
// Measured from the outer edge: with the card's inset of 10, the last button ends 20 pixels inside
// the card's right border.
constexpr int kButtonsRight = 30;

// The six keys a card shows, in its order.
struct PseudoField
{
    const char *sortKey;
    // Serves both as the definition's name and as the key in the field's JSON, so renaming it
    // changes what is read and stored.
    const char *name;
    const char *inputType;
    // A pointer to the text's member and not the text, so this constant table is not tied to one
    // language.
    ApplicationText::Member label;
};
// Each row yields a definition in pseudoDefinitions() and a start value in buildForm(). A new
// CheckBox row must be named in isSwitch() too, or its value would be stored as text.
const PseudoField kFields[] = {
    {"Z01", "column", "TextInput", &ApplicationText::importFieldColumn},
    {"Z02", "fieldname", "TextInput", &ApplicationText::importFieldName},
    {"Z03", "type", "ComboBox", &ApplicationText::importFieldType},
    {"Z04", "value", "TextInput", &ApplicationText::importFieldValue},
    {"Z05", "use", "CheckBox", &ApplicationText::importFieldEnabled},
    {"Z06", "mandatory", "CheckBox", &ApplicationText::importFieldMandatory},
};

// Decides two things that must agree: which definitions go without the String value type, and
// which changed values are stored as booleans.
bool isSwitch(const QString &name)
{
    return name == u"use" || name == u"mandatory";
}

// The suggestions the text editor waits for, ready at once.
QCoro::Task<QStringList> ready(QStringList names)
{
    co_return names;
}

} // namespace zt_import_definition_field

namespace field_card = zt_import_definition_field;

ZTImportDefinitionField::ZTImportDefinitionField(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_scope(new ZTProvider(this))
{
    // Must come before build(), which reads the field for the form, the transformations and the
    // buttons.
    ZTImportFieldList::prepareForCard(m_params.field);
    // The card offers a form model of its own, so the narrower width set below applies to its
    // editors and leaves the surrounding form alone.
    m_formModel = m_scope->provide<ZTFormFieldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(); });
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    build();
    // The outer model is looked up through the parents, so this waits until the card has its place
    // among them.
    whenPlaced(this, [this] {
        // The card's form is narrower than the one around it by the card's insets and border;
        // the card is at most the slideout's width (the viewer's rows stand indented).
        followNarrowedFormModel(this, m_formModel, m_outerModel,
                                [](ZTFormFieldValues &values, const ZTFormFieldValues &outer) {
                                    values = outer;
                                    // An outer data width of 400 becomes 359 here; all other
                                    // values are taken over unchanged.
                                    values.dataWidth = outer.dataWidth - 41;
                                });
        // The search starts at the parent, so it finds the surrounding model and not the card's
        // own. A slideout width of 600 limits the card to 590; without an outer model no limit is
        // set.
        if (const ZTFormFieldModel *outer = ZTFormFieldModel::above(parentWidget()))
            setMaximumWidth(int(outer->slideoutWidth()) - 10);
    });
}

ZTImportDefinitionField::~ZTImportDefinitionField() = default;

QList<CorvaneMetadataDefinition> ZTImportDefinitionField::pseudoDefinitions() const
{
    QList<CorvaneMetadataDefinition> out;
    for (const field_card::PseudoField &f : field_card::kFields) {
        CorvaneMetadataDefinition definition =
            dialog_options::option(QString::fromLatin1(f.sortKey), QString::fromLatin1(f.name),
                                   f.label, QString::fromLatin1(f.inputType));
        if (!field_card::isSwitch(definition.name))
            definition.valueType = u"String"_s;
        if (definition.name == u"type") {
            // Each type is paired with itself, so the combo box shows the very name that is
            // stored.
            QList<std::pair<QString, QString>> types;
            for (const QString &type : ZTImportFieldList::fieldTypes())
                types.append({type, type});
            definition.settings = dialog_options::formatSettings(types);
        }
        out.append(std::move(definition));
    }
    return out;
}

// Replaces the whole content and does not patch it, because one added or removed transformation
// can also change which buttons are offered.
void ZTImportDefinitionField::build()
{
    // The call can come from a row or button inside the old content, by way of
    // removeTransformation() for instance. Deleting that at once would destroy a widget whose
    // handler is still running, so it is hidden now and deleted from the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // These point into the old content. Buttons that are not made again stay null, which
    // ON_TransformClick() relies on.
    m_form = nullptr;
    m_rows.clear();
    m_transform = nullptr;
    m_duplicate = nullptr;
    m_remove = nullptr;

    const bool edit = m_params.mode == ZTMetadataContainerMode::edit;
    m_content = new QWidget(this);
    // The card and the buttons share the grid's only cell so that they can overlap; the buttons
    // are added last and therefore lie on top.
    auto *stack = new QGridLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);

    auto *inner = new QWidget;
    auto *column = tightColumn(inner);
    column->addWidget(buildForm());
    if (!ZTTransformation::entriesOf(m_params.field).isEmpty())
        column->addWidget(buildTransformations());
    auto *cardBox = new QVBoxLayout;
    cardBox->setContentsMargins(field_card::kInset, edit ? field_card::kEditTop : 0,
                                field_card::kInset, 0);
    cardBox->addWidget(new ZTCard({.child = inner}));
    stack->addLayout(cardBox, 0, 0);
    // A disabled card gets no buttons at all, even in edit mode and with callbacks given.
    if (edit && !m_params.disabled)
        stack->addWidget(buildButtons(), 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_layout->addWidget(m_content);
}

QWidget *ZTImportDefinitionField::buildForm()
{
    // A stand-in record that holds the six keys, so that each editor starts from its value.
    std::shared_ptr<IDatabaseObject> record(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    record->active = true;
    JsonObjectV2 shown;
    // Only keys the field has are copied, so a missing key stays missing in the record and is not
    // turned into a null. The record is filled from the field once; changes go back through
    // valueChangedCallback.
    for (const field_card::PseudoField &f : field_card::kFields) {
        const QString name = QString::fromLatin1(f.name);
        if (m_params.field.containsKey(name))
            shown.set(name, m_params.field.getField(name));
    }
    record->attach(JsonValue(shown));

    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = m_params.mode;
    settings->disabled = m_params.disabled;
    settings->viewType = ViewType::form;
    settings->metadataDefinitionsStore = m_params.services.definitions;
    settings->extraDefinitions = pseudoDefinitions();
    settings->showFileType = false;
    settings->withTopBorder = false;
    if (m_params.mode == ZTMetadataContainerMode::edit) {
        settings->setEntity(record);
        JsonMap fieldName;
        // Only the editor of "fieldname" receives suggestions. Should it still ask after the card
        // is gone, it gets an empty list.
        fieldName.set(
            u"suggestionsCallback"_s,
            ZTMetadataEditorTextInput::suggestionsValue([self = QPointer(this)](QString text) {
                return self ? self->CB_Suggestions(std::move(text)) : field_card::ready({});
            }));
        settings->editorParameters.insert(u"fieldname"_s, fieldName);
    } else {
        // The cast picks the overload for a constant entity, so outside edit mode the form is
        // given no changeable record.
        settings->setEntity(std::shared_ptr<const IDatabaseObject>(record));
    }
    settings->valueChangedCallback = [self = QPointer(this)](IMetadataEditorComponent &component,
                                                             IMetadataEditorState &state) {
        if (self)
            self->ON_ValueChanged(component, state);
    };
    m_form = new ZTMetadataContainer(m_params.services.context, settings);
    return m_form;
}

QWidget *ZTImportDefinitionField::buildTransformations()
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, field_card::kInset, 0, 0);
    column->setSpacing(0);
    // Null when the key is missing or holds something other than a list; the count below is then
    // skipped.
    const JsonList *stored = m_params.field.getField(u"transformations").listIf();
    const qsizetype entries = ZTTransformation::entriesOf(m_params.field).size();
    // The two sizes differ by the items that are no objects: five stored items with three objects
    // log 2. The flag keeps this to one message per card, although build() may run many times.
    if (stored && qsizetype(stored->size()) != entries && !m_othersLogged) {
        // Kept in the list and saved as they are; there is nothing to show of them.
        m_othersLogged = true;
        logger().log(Level::WARNING, u"%1 transformation item(s) that are no objects kept"_s.arg(
                                         qsizetype(stored->size()) - entries));
    }
    // Removal passes the entry itself and not the row's number, since items that are not shown
    // shift the positions: with a text item first in the list, row 0 stands for stored item 1.
    for (const JsonObjectV2 &entry : ZTTransformation::entriesOf(m_params.field)) {
        auto *row =
            new ZTImportDefinitionTransformation({.transformation = entry,
                                                  .mode = m_params.mode,
                                                  .onRemove =
                                                      [self = QPointer(this), entry] {
                                                          if (self)
                                                              self->removeTransformation(entry);
                                                      },
                                                  .disabled = m_params.disabled,
                                                  .services = m_params.services});
        m_rows.append(row);
        column->addWidget(row);
    }
    return new ZTCorvaneFormField(
        {.label = currentText(&ApplicationText::importFieldTransformations),
         .child = rows,
         .disabled = m_params.disabled,
         .dividerLines = ZTFormFieldDividerLines::none});
}

// Makes a button only where it has something to do: transform while functions are still on offer,
// duplicate and remove when the owner passed a callback for them.
QWidget *ZTImportDefinitionField::buildButtons()
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, field_card::kButtonsRight, 0);
    row->setSpacing(0);
    const QPointer<ZTImportDefinitionField> self(this);
    if (!ZTTransformation::offeredFunctions(m_params.field).isEmpty()) {
        m_transform = new ZTCircularTransformButton(
            [self] {
                if (self)
                    self->ON_TransformClick();
            },
            currentText(&ApplicationText::importFieldTransform));
        row->addWidget(m_transform);
    }
    if (m_params.onDuplicate) {
        m_duplicate = new ZTCircularAddButton(
            [self] {
                if (self && self->m_params.onDuplicate)
                    self->m_params.onDuplicate();
            },
            currentText(&ApplicationText::importFieldDuplicate));
        row->addWidget(m_duplicate);
    }
    if (m_params.onRemove) {
        m_remove = new ZTCircularRemoveButton(
            [self] {
                if (self && self->m_params.onRemove)
                    self->m_params.onRemove();
            },
            currentText(&SharedText::remove));
        row->addWidget(m_remove);
    }
    return buttons;
}

void ZTImportDefinitionField::ON_TransformClick()
{
    // One menu at a time, and none without the button that gives it its position.
    if (m_menu || !m_transform)
        return;
    // The menu belongs to the card and not to the button, because picking an entry rebuilds the
    // content and discards the button.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(u"transformMenu"_s);
    // Entries about 48 high: a roomy target for a short list of names.
    menu->setStyleSheet(u"QMenu::item { padding: 14px 24px; }"_s);
    for (const ZTTransformFunction function : ZTTransformation::offeredFunctions(m_params.field)) {
        // The stored name itself, as the server reads it: not translated.
        QAction *item = menu->addAction(ZTTransformation::name(function));
        connect(item, &QAction::triggered, this, [self = QPointer(this), function] {
            if (self)
                self->addTransformation(function);
        });
    }
    m_menu = menu;
    // Returns at once; the choice arrives later through the triggered signal. The menu's corner is
    // asked for at the button's top left, so it opens over the button.
    menu->popup(m_transform->mapToGlobal(QPoint(0, 0)));
}

void ZTImportDefinitionField::addTransformation(ZTTransformFunction function)
{
    // The menu offers only what the field lacks; a second pick of the same is ignored.
    if (!ZTTransformation::offeredFunctions(m_params.field).contains(function))
        return;
    const ZTImportDefinitionServices &services = m_params.services;
    ZTTransformation::addTo(m_params.field, function, services.uuidFactory(), services.customerId,
                            services.now());
    // Adds the new row and refreshes the offer: once the last function has been used, the
    // transform button is not made again.
    build();
    Q_EMIT transformationsChanged();
}

void ZTImportDefinitionField::removeTransformation(const JsonObjectV2 &entry)
{
    // When nothing was removed the field is unchanged, so there is neither a rebuild nor a signal.
    if (!ZTTransformation::removeFrom(m_params.field, entry))
        return;
    build();
    Q_EMIT transformationsChanged();
}

// Stores the changed value under the definition's name. Toggling "use" stores a JSON boolean,
// while an edit of "column" stores the value's raw text. No signal is emitted here, unlike for
// transformations.
void ZTImportDefinitionField::ON_ValueChanged(IMetadataEditorComponent &component,
                                              IMetadataEditorState &state)
{
    const QString name = component.metadataDefinition().name;
    const FieldValue value = state.getValue();
    if (field_card::isSwitch(name))
        m_params.field.set(name, JsonValue(dialog_options::boolOf(value)));
    else
        m_params.field.set(name, JsonValue(ZTMetadataValueRules::rawText(value, QString())));
}

// Without a definitions store there are no names to choose from, and the answer is an empty list.
QCoro::Task<QStringList> ZTImportDefinitionField::CB_Suggestions(QString text) const
{
    const MetadataDefinitionsStore *definitions = m_params.services.definitions;
    return field_card::ready(
        definitions ? ZTImportFieldList::fieldNameSuggestions(definitions->findAllNames(), text)
                    : QStringList());
}

} // namespace zt
