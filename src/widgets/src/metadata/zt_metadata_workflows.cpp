/*
 * Draws three kinds of metadata field, the workflow, the production type group and the field sync
 * group, as viewers, and the first and last of them also as editors. A viewer builds its widget in
 * render(), while cell() gives the same text and greying as plain data from shared helpers, so a
 * change to one usually belongs in the other too. An editor settles in its constructor on one of
 * two shapes, a label when it should render disabled or else an input. Its later methods branch on
 * which pointer was set. User input ends in reportChange(), after which getValue() yields the new
 * value.
 */
#include "widgets/metadata/zt_metadata_workflows.h"

#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/services/workflow_service.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_workflow_executor_button.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_metadata_editor_parts.h"

#include <QHBoxLayout>

namespace zt {

namespace Groups = ZTMetadataGroups;

namespace {

constexpr int kGeneratorGap = 10;

// Serves the viewer's label only; the editors get their rule from DisabledRule::readOnlySetting,
// which their constructors pass to the base.
bool readOnlySetting(const CorvaneMetadataDefinition &definition)
{
    return definition.settings.getField(u"readOnly").toBool();
}

// The workflow editor uses this twice, to build the option list and to turn the choice into a
// value, and both places must go by the same setting.
bool emptyAllowedSetting(const CorvaneMetadataDefinition &definition)
{
    return definition.settings.getField(u"emptyAllowed").toBool();
}

// The text face of a field, greyed as asked.
ZTMetadataCell groupFace(QString text, bool greyed)
{
    // Colour and tooltip keep the defaults of ZTMetadataCell; productionFace() sets them on top
    // where a key has problems.
    ZTMetadataCell face;
    face.text = std::move(text);
    face.greyed = greyed;
    return face;
}

// The workflow field's name and script as shown: "--" for an empty part.
QString shownWorkflowName(const FieldValue &value)
{
    // The empty marker is for display only. Code that needs the real name, such as the run button
    // and the editor's start name, calls workflowName() without formatEmpty().
    return ZTFormattersMixin::formatEmpty(Groups::workflowName(Groups::workflowStoredText(value)));
}

// Feeds the form view's tooltip; cell() does not carry this text.
QString shownWorkflowTitle(const FieldValue &value)
{
    return ZTFormattersMixin::formatEmpty(Groups::workflowTitle(Groups::workflowStoredText(value)));
}

// The name label greys also for "readOnly".
bool workflowLabelGreyed(const MetadataViewerParameters &parameters)
{
    // Either condition is enough to grey the label. The run button beside it does not go by this
    // function but by disabled() alone.
    return metadataShownDisabled(parameters) || readOnlySetting(parameters.metadataDefinition());
}

// The views whose label the kit does not lay out show the table's.
ViewType groupLabelView(ViewType viewType)
{
    // For example, orderLine gives table, while form falls to the default branch and stays form.
    switch (viewType) {
    case ViewType::list:
    case ViewType::shop:
    case ViewType::orderLine:
        return ViewType::table;
    default:
        return viewType;
    }
}

} // namespace

// Workflow select viewer.

ZTMetadataViewerWorkflowSelect::ZTMetadataViewerWorkflowSelect(QString key,
                                                               MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    // Started from this constructor's body because a C++ base constructor cannot dispatch to an
    // override of a class that is not yet constructed.
    rebuild();
}

QWidget *ZTMetadataViewerWorkflowSelect::create(const ZTComponentContext &context,
                                                const std::optional<QString> &key,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerWorkflowSelect>(context, key, parameters, parent);
}

QWidget *ZTMetadataViewerWorkflowSelect::render()
{
    // Only the form view gets a tooltip and a run button; in the others the label itself is the
    // whole widget.
    const bool form = viewtype() == ViewType::form;
    ZTTextProvider tooltip;
    if (form)
        tooltip = [this] { return shownWorkflowTitle(value()); };
    // The text and tooltip callbacks read value() each time they are asked, but view type, greying
    // and visibility are fixed at this render and need a new one to change.
    m_label = new ZTLabel([this] { return shownWorkflowName(value()); }, groupLabelView(viewtype()),
                          {.tooltip = std::move(tooltip),
                           .disabled = workflowLabelGreyed(parameters()),
                           .hidden = hidden()});
    // Cleared before the early return, so that a render without a button does not leave the member
    // pointing at one from an earlier render.
    m_button = nullptr;
    if (!form)
        return m_label;
    // The label was made without a parent; adding it to the layout installed on this row makes the
    // row its parent, so the two are deleted together.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addStretch(1);
    // The button runs the workflow by its name; the script stays the server's business.
    m_button = new ZTWorkflowExecutorButton(
        {.text = Groups::workflowName(Groups::workflowStoredText(value())),
         .record = entity(),
         .definition = std::make_shared<const CorvaneMetadataDefinition>(metadataDefinition()),
         .disabled = disabled(),
         .withLabel = true,
         .dialogs = parameters().context().dialogs});
    layout->addWidget(m_button);
    return row;
}

ZTMetadataCell ZTMetadataViewerWorkflowSelect::cell(const MetadataViewerParameters &parameters,
                                                    const ZTMetadataCellContext &)
{
    // Built from the same two helpers as the label in render(), which keeps a painted cell and a
    // real widget alike in name and greying.
    return groupFace(shownWorkflowName(metadataFieldValue(parameters)),
                     workflowLabelGreyed(parameters));
}

// Production type group viewer.

ZTMetadataViewerProductionTypeGroup::ZTMetadataViewerProductionTypeGroup(
    QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    // Must come before rebuild(), since render() passes m_lookup on when it works out the key.
    m_lookup = lookup();
    rebuild();
}

QWidget *ZTMetadataViewerProductionTypeGroup::create(const ZTComponentContext &context,
                                                     const std::optional<QString> &key,
                                                     const std::optional<JsonMap> &parameters,
                                                     QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerProductionTypeGroup>(context, key, parameters,
                                                                     parent);
}

const IMetadataDefinitionLookup *ZTMetadataViewerProductionTypeGroup::lookup() const
{
    // Serves the widget path only; cell() takes its lookup from the cell context it is given.
    return parameters().context().stores.definitionLookup();
}

namespace {

ZTMetadataCell productionFace(const Groups::ProductionTypeKey &key, bool greyed)
{
    // A key without problems leaves colour and tooltip unset. With two problems the tooltip has
    // two lines, one for each, and the text is still the key.
    ZTMetadataCell face = groupFace(key.key, greyed);
    if (!key.problems.isEmpty()) {
        face.color = ZTMetadataViewerProductionTypeGroup::problemColor();
        face.tooltip = key.problems.join(u'\n');
    }
    return face;
}

} // namespace

QWidget *ZTMetadataViewerProductionTypeGroup::render()
{
    // The local shared pointer keeps the record alive while the key is worked out from a reference
    // to it. The record is dereferenced, so this viewer needs an entity.
    const std::shared_ptr<const IDatabaseObject> record = entity();
    // The key is worked out again only when the cache reports a change in the record; otherwise
    // this render uses the key and problems kept from the last time.
    if (m_cache.changed(*record))
        m_key = Groups::productionTypeKey(*record, metadataDefinition(), m_lookup);
    // Stays empty for a key without problems, so no style is handed to the label at all.
    std::optional<ZTTextStyle> style;
    if (!m_key.problems.isEmpty())
        style.emplace().color = problemColor();
    // The callback holds its own copy of the key, so a later change of m_key shows only after
    // another render.
    m_label =
        new ZTLabel([text = m_key.key] { return text; }, groupLabelView(viewtype()),
                    {.style = std::move(style), .disabled = shownDisabled(), .hidden = hidden()});
    // Reset first, because the path without problems returns before a tooltip is made.
    m_problems = nullptr;
    if (m_key.problems.isEmpty())
        return m_label;
    // A tooltip of its own: the label's would draw the key in its tooltip colour.
    m_problems =
        new ZTTooltip([problems = m_key.problems.join(u'\n')] { return problems; }, m_label);
    // The tooltip was given the label as its child, so it takes the label's place as the root of
    // the view.
    return m_problems;
}

ZTMetadataCell ZTMetadataViewerProductionTypeGroup::cell(const MetadataViewerParameters &parameters,
                                                         const ZTMetadataCellContext &context)
{
    // Worked out on each call, without the m_cache that render() uses, from nothing but the two
    // arguments.
    return productionFace(Groups::productionTypeKey(*parameters.entity(),
                                                    parameters.metadataDefinition(),
                                                    context.definitions),
                          metadataShownDisabled(parameters));
}

// Field sync group viewer.

ZTMetadataViewerFieldSyncGroup::ZTMetadataViewerFieldSyncGroup(QString key,
                                                               MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    rebuild();
}

QWidget *ZTMetadataViewerFieldSyncGroup::create(const ZTComponentContext &context,
                                                const std::optional<QString> &key,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerFieldSyncGroup>(context, key, parameters, parent);
}

QWidget *ZTMetadataViewerFieldSyncGroup::render()
{
    // The text is read from value() whenever the label asks; cell() applies the same plainText()
    // to the value it finds in its parameters.
    return new ZTLabel([this] { return ZTMetadataValueRules::plainText(value()); },
                       groupLabelView(viewtype()),
                       {.disabled = shownDisabled(), .hidden = hidden()});
}

ZTMetadataCell ZTMetadataViewerFieldSyncGroup::cell(const MetadataViewerParameters &parameters,
                                                    const ZTMetadataCellContext &)
{
    return groupFace(ZTMetadataValueRules::plainText(metadataFieldValue(parameters)),
                     metadataShownDisabled(parameters));
}

// Workflow select editor.

ZTMetadataEditorWorkflowSelect::ZTMetadataEditorWorkflowSelect(QString key,
                                                               MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::readOnlySetting)
    , m_workflows{ZTFormattersMixin::emptyMarker}
    , m_startValue(heldValue())
{
    // m_startName and m_startValue belong together: getValue() hands back the start value
    // untouched as long as the choice still equals the start name. Whatever replaces one must
    // replace the other, as setValue() does.
    m_startName = Groups::workflowName(Groups::workflowStoredText(storedValue()));
    m_workflow = m_startName;
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    // In this shape m_dropdown is not created, which is what the other methods test for. The label
    // shows the whole stored text, not just the name part.
    if (shouldRenderDisabled()) {
        m_label = metadataValueLabel([this] { return Groups::workflowStoredText(storedValue()); },
                                     true, hidden());
        row->addWidget(m_label);
        return;
    }
    m_dropdown = new ZTDropdown({});
    m_dropdown->setObjectName(fieldKey());
    row->addWidget(m_dropdown);
    row->addStretch(1);
    metadataEditorFillsWidth(this);
    // The list holds nothing but the empty marker until the service answers. The stored name is
    // visible all the same, because the selected item is drawn from m_workflow and not looked up
    // in the list.
    showChoice();
    // Reached only in the drop-down shape; a disabled editor returns above and never asks for
    // names.
    askWhenPlaced();
}

ZTMetadataEditorWorkflowSelect::~ZTMetadataEditorWorkflowSelect() = default;

void ZTMetadataEditorWorkflowSelect::askWhenPlaced()
{
    whenPlaced(this, [this] {
        // Once per window the editor is placed in: a tree built bottom-up places it often.
        IWorkflowService *service = parameters().context().services.workflows;
        QWidget *in = window();
        // Without a service the list keeps its single marker entry. Being placed again in the same
        // window ends here, while a move to another window asks anew.
        if (!service || in == m_askedIn)
            return;
        // Noted before the request starts, so a second placement while the answer is pending sends
        // no second request. A failed request is not repeated in the same window either.
        m_askedIn = in;
        detach(DA_WorkflowNames(service), "workflow names");
    });
}

QCoro::Task<> ZTMetadataEditorWorkflowSelect::DA_WorkflowNames(IWorkflowService *service)
{
    ZTTracerMixin::trace(logger());
    // Taken before the co_await, since the editor may be deleted while the answer is pending; no
    // member may be touched after it until this pointer has been checked.
    QPointer<ZTMetadataEditorWorkflowSelect> self(this);
    const CallResult<QStringList> names = co_await service->workflowNames();
    // An answer for an editor that went is dropped; a failure keeps the list and the choice.
    if (!self || !names.isAnswered())
        co_return;
    // Only the list is replaced. m_workflow is left alone, so a choice made while the answer was
    // pending survives it.
    m_workflows = Groups::workflowOptions(names.value(), emptyAllowedSetting(metadataDefinition()));
    showChoice();
}

void ZTMetadataEditorWorkflowSelect::showChoice()
{
    if (!m_dropdown)
        return;
    QList<ZTDropdownOption> options;
    // as_const keeps the range loop from detaching, and so copying, the implicitly shared Qt list.
    for (const QString &name : std::as_const(m_workflows)) {
        // The callbacks capture the name by value because they run long after the loop variable is
        // gone.
        options.append({.value = name,
                        .label = [name] { return name; },
                        .onSelect = [this, name](const QVariant &) { choose(name); }});
    }
    // Copied into the selected item as fixed text, so each change of m_workflow has to be followed
    // by a call of this method.
    const QString shown = ZTFormattersMixin::formatEmpty(m_workflow);
    m_dropdown->setOptions(
        {.options = std::move(options),
         .mode = ZTDropdownMode::label,
         .icon = ZTControlIcons::check,
         .child = new ZTDropdownSelectedItem({.label = [shown] { return shown; }})});
}

void ZTMetadataEditorWorkflowSelect::choose(const QString &name)
{
    ZTTracerMixin::trace(logger());
    if (!m_dropdown)
        return;
    // The order matters: showChoice() draws from m_workflow, and getValue() reads it for whoever
    // hears reportChange(), so it is set before both.
    m_workflow = name;
    showChoice();
    reportChange();
}

FieldValue ZTMetadataEditorWorkflowSelect::getValue() const
{
    // The label shape has no choice to read, so the value held by the base is the answer.
    if (!m_dropdown || shouldRenderDisabled())
        return heldValue();
    // Compared by name, not by whether the user touched the list. Starting at "A", picking "B" and
    // then "A" again returns the original value, whatever script text it was stored with.
    if (m_workflow == m_startName)
        return m_startValue;
    // A different name gets a newly built value: the chosen name joined with the "script" setting
    // of the definition, not with the script of the old value.
    const CorvaneMetadataDefinition definition = metadataDefinition();
    return Groups::workflowValueOf(
        m_workflow,
        ZTMetadataEditorRules::textOf(fieldValueFromJson(definition.settings.getField(u"script"))),
        emptyAllowedSetting(definition));
}

void ZTMetadataEditorWorkflowSelect::setValue(const FieldValue &value)
{
    // The label reads storedValue(), so the value is stored first and the label refreshed after
    // it.
    if (!m_dropdown) {
        storeValue(value);
        m_label->refresh();
        return;
    }
    // The new value becomes the starting point, so getValue() returns it unchanged until another
    // name is chosen. reportChange() is not called here, as the change does not come from the
    // user.
    m_startValue = value;
    m_startName = Groups::workflowName(Groups::workflowStoredText(value));
    m_workflow = m_startName;
    showChoice();
}

// Field sync group editor.

ZTMetadataEditorFieldSyncGroup::ZTMetadataEditorFieldSyncGroup(QString key,
                                                               MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::readOnlySetting)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    // Read once to fill the input. The label below does not use this copy but reads the stored
    // value again at each refresh.
    const QString stored = ZTMetadataValueRules::plainText(storedValue());
    if (shouldRenderDisabled()) {
        m_label = metadataValueLabel(
            [this] {
                // The disabled label shows the text as shopFileName() shapes it for the view and
                // field name, whereas the input holds the plain stored text.
                return ZTMetadataValueRules::shopFileName(
                    ZTMetadataValueRules::plainText(storedValue()), viewtype(),
                    metadataDefinition().name);
            },
            true, hidden());
        row->addWidget(m_label);
        return;
    }
    m_input = new ZTTextInput({.text = stored,
                               .label = [] { return QString(); },
                               .hint = [] { return ZTFormattersMixin::emptyMarker; },
                               .onChanged = [this](const QString &) { reportChange(); },
                               .border = viewtype() == ViewType::list,
                               .isDense = true,
                               .textAlign = Qt::AlignLeft});
    m_input->setObjectName(fieldKey());
    m_generator =
        new ZTIconButton({.onPressed = [this] { ON_IdGeneratorClick(); },
                          .icon = ZTAppIcons::settings,
                          .tooltip = currentText(&WidgetsText::metadataGenerateIdentifier)});
    row->addWidget(m_input, 1);
    row->addSpacing(kGeneratorGap);
    row->addWidget(m_generator);
    metadataEditorFillsWidth(this);
}

void ZTMetadataEditorFieldSyncGroup::ON_IdGeneratorClick()
{
    ZTTracerMixin::trace(logger());
    if (!m_input)
        return;
    // The factory is optional: without one the click leaves a warning in the log and the field
    // keeps its text.
    IUuidFactory *uuids = parameters().context().uuids;
    if (!uuids) {
        ZTTracerMixin::warning(logger(), QStringLiteral("no identifier factory"));
        return;
    }
    // The text goes in before the report, because getValue() reads it from the input.
    m_input->setText(uuids->newUuid());
    reportChange();
}

FieldValue ZTMetadataEditorFieldSyncGroup::getValue() const
{
    if (!m_input || shouldRenderDisabled())
        return heldValue();
    // Unlike the workflow editor, this one keeps no start value: the current text is converted at
    // each call, even if nobody has edited it.
    return Groups::fieldSyncValueOf(m_input->text(), emptyAllowedSetting(metadataDefinition()));
}

void ZTMetadataEditorFieldSyncGroup::setValue(const FieldValue &value)
{
    // In the input shape the input alone holds the value, so storeValue() is not needed; the label
    // shape below has to store and refresh.
    if (m_input) {
        m_input->setText(ZTMetadataEditorRules::textOf(value));
        return;
    }
    storeValue(value);
    m_label->refresh();
}

} // namespace zt
