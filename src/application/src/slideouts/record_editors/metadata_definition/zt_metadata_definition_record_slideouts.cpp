/*
 * Builds the editor and the viewer slideout for a metadata definition. The editor puts the base's
 * field container beside a column of settings pages, one page per input type, made when first
 * needed and kept in m_pageOf. A change of input type runs through onFieldChanged(), which alters
 * the record, and then showPage(), which picks the page. What is typed in a settings form stays in
 * that form until applyChoices() reads it back into the record being sent. Findings travel the
 * other way: showSettingsFindings() hands them to the form after the editor has settled.
 */
#include "application/slideouts/record_editors/metadata_definition/zt_metadata_definition_record_slideouts.h"

#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_forms.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

namespace metadata_definition_slideouts {

// The fields and the settings form stand side by side, each one form column wide.
constexpr int kColumnGap = 20;
// The slideout's padding on both sides.
constexpr int kPadding = 40;
// A column's data cell is never narrower (the slideout scrolls instead).
constexpr double kNarrowestData = 200;

// The part of a row that is not data: paddings and label. columnsFor() subtracts it from the
// available room and fitColumns() adds it again to get a full column width.
double sidesOf(const ZTFormFieldValues &values)
{
    return values.leftPadding + values.labelWidth + values.betweenPadding + values.rightPadding;
}

// The rows of one column in a slideout that wide: the fields and the settings form side by side
// as the form above has them, narrowed to fit; below each other when two do not fit.
struct Columns
{
    ZTFormFieldValues values;
    bool sideBySide = true;
};

// Example with sides of 200: a width of 900 gives (900 - 40 - 20) / 2 - 200 = 220, so the columns
// stand side by side with at most 220 for data. A width of 800 gives 170, below kNarrowestData, so
// they are stacked and keep the outer data width. When side by side, qMin only narrows; a wide
// slideout does not stretch the data cells beyond the outer form's.
Columns columnsFor(const ZTFormFieldValues &outer, double width)
{
    const double sides = sidesOf(outer);
    const double fits = (width - kPadding - kColumnGap) / 2 - sides;
    Columns columns{outer, fits >= kNarrowestData};
    if (columns.sideBySide)
        columns.values.dataWidth = qMin(outer.dataWidth, fits);
    return columns;
}

// The page of an input type without a settings form.
QWidget *noFormBox(const QString &tag)
{
    auto *box = new QWidget;
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFFDC3545));
    box->setPalette(palette);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 20, 20, 20);
    ZTTextStyle style;
    style.color = QColor(255, 255, 255, 179);
    // Captures the tag by value, because the label keeps this provider after noFormBox() has
    // returned.
    const ZTTextProvider text = [tag] {
        return ApplicationText::current().metadataDefinitionNoForm(tag);
    };
    layout->addWidget(
        new ZTLabel(text, ViewType::form, {.tooltip = text, .style = style, .softWrap = true}));
    return box;
}

} // namespace metadata_definition_slideouts

const ZTRecordSlideoutTraits &ZTMetadataDefinitionRecordEditorSlideout::metadataDefinitionTraits()
{
    // Built once, on the first call, and shared by both slideouts: the viewer's constructor asks
    // for the same object, so a change here reaches both.
    static const ZTRecordSlideoutTraits traits =
        record_editor_rows::traitsOf<CorvaneMetadataDefinition, MetadataDefinitionsStore>(
            EntityClass::CorvaneMetadataDefinition,
            [](const SharedText &texts) { return texts.metadataDefinition(1); },
            ZTMetadataDefinitionRecordEditorSlideout::logger(),
            ZTMetadataDefinitionRecordViewerSlideout::logger(),
            {QStringLiteral("active"), QStringLiteral("name")});
    return traits;
}

QWidget *ZTMetadataDefinitionRecordEditorSlideout::create(const ZTComponentContext &context,
                                                          const std::optional<QString> &,
                                                          const std::optional<JsonMap> &parameters,
                                                          QWidget *parent)
{
    return new ZTMetadataDefinitionRecordEditorSlideout(context, parameters, parent);
}

ZTMetadataDefinitionRecordEditorSlideout::ZTMetadataDefinitionRecordEditorSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordEditorSlideout(context, metadataDefinitionTraits(), std::move(parameters), parent)
    , m_pages(new QWidget)
{
    // Each column's rows are one form column of the slideout's width (see fitColumns()).
    m_columns = std::make_shared<ZTFormFieldModel>(
        metadata_definition_slideouts::columnsFor(ZTFormFieldValues{}, 0).values);
    auto *row = new QWidget;
    (new ZTProvider(row))
        ->provide<ZTFormFieldModel>([columns = m_columns](const ZTProvider &) { return columns; },
                                    {.disposeValue = false});
    // The host has to be read before the move: adding the container to m_line gives it the new row
    // as parent. replaceWidget() hands back the old layout item, which the caller owns, hence the
    // delete.
    QWidget *host = container()->parentWidget();
    delete host->layout()->replaceWidget(container(), row);
    m_line = new QBoxLayout(QBoxLayout::LeftToRight, row);
    m_line->setContentsMargins(0, 0, 0, 0);
    m_line->setSpacing(metadata_definition_slideouts::kColumnGap);
    m_line->addWidget(container(), 0, Qt::AlignTop | Qt::AlignLeft);
    m_line->addWidget(m_pages, 0, Qt::AlignTop | Qt::AlignLeft);
    m_line->addStretch(1);
    auto *pages = new QVBoxLayout(m_pages);
    pages->setContentsMargins(0, 0, 0, 0);
    m_pages->hide();
    // The form model above is found through the parent widget, which may not be there yet during
    // construction, so the first fit waits until the slideout is placed.
    whenPlaced(this, [this] { fitColumns(); });
    connect(this, &ZTRecordEditorSlideout::settled, this, [this] { showSettingsFindings(); });
    // Comes last, since overrides such as dependenciesRead() and adjustSettings() use m_pages and
    // the other members set up here. It also belongs in this constructor and not the base's, where
    // virtual calls would not reach this class.
    start();
}

ZTMetadataDefinitionRecordEditorSlideout::~ZTMetadataDefinitionRecordEditorSlideout() = default;

// Derives both columns from the form model above and the current width; without a parent or a
// model there the default values serve. It runs on placement and on each resize, so it has to stay
// cheap and repeatable.
void ZTMetadataDefinitionRecordEditorSlideout::fitColumns()
{
    const ZTFormFieldModel *outer =
        parentWidget() ? ZTFormFieldModel::above(parentWidget()) : nullptr;
    const metadata_definition_slideouts::Columns columns =
        metadata_definition_slideouts::columnsFor(outer ? outer->values() : ZTFormFieldValues{},
                                                  width());
    // The shared model is written only when the values differ, so a resize that leaves the columns
    // as they are does not disturb the rows that read it.
    if (!(columns.values == m_columns->values()))
        m_columns->setValues(columns.values);
    m_line->setDirection(columns.sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The settings column gets the full width of one row, sides plus data, so that it lines up
    // with the field column in either direction.
    m_pages->setFixedWidth(
        int(metadata_definition_slideouts::sidesOf(columns.values) + columns.values.dataWidth));
}

void ZTMetadataDefinitionRecordEditorSlideout::resizeEvent(QResizeEvent *event)
{
    ZTRecordEditorSlideout::resizeEvent(event);
    fitColumns();
}

// Gives a writable reference although the method is const: onFieldChanged() changes the input type
// through it, directly on the editor's record.
CorvaneMetadataDefinition &ZTMetadataDefinitionRecordEditorSlideout::definition() const
{
    // The frame makes and reads back records of the traits' class only.
    return static_cast<CorvaneMetadataDefinition &>(*m_record);
}

QStringList ZTMetadataDefinitionRecordEditorSlideout::offeredInputTypes() const
{
    return ZTMetadataDefinitionRules::offeredInputTypes(definition());
}

// Asks for visibility relative to the parent, not on screen, so the answer also holds while the
// slideout itself is not shown yet. Null means that no page has been chosen.
QWidget *ZTMetadataDefinitionRecordEditorSlideout::shownPage() const
{
    if (!m_pages->isVisibleTo(m_pages->parentWidget()))
        return nullptr;
    for (QWidget *page : std::as_const(m_pageOf)) {
        if (page->isVisibleTo(m_pages))
            return page;
    }
    return nullptr;
}

// Null for a type whose page has not been made, for one that got the no-form box, for a form
// already deleted and for a widget that is not a metadata form state. Callers have to handle null.
IMetadataFormState *ZTMetadataDefinitionRecordEditorSlideout::formOf(const QString &inputType) const
{
    const QPointer<QWidget> form = m_formOf.value(inputType);
    return form ? dynamic_cast<IMetadataFormState *>(form.data()) : nullptr;
}

void ZTMetadataDefinitionRecordEditorSlideout::makeEveryPage()
{
    for (const QString &inputType : offeredInputTypes())
        pageOf(inputType);
}

// Written to be run repeatedly: m_opened keeps the first record's settings and m_listening keeps
// the signal from being connected twice, which would handle each change twice. Without a session
// there is nothing to listen to, and a later run can still do the work.
void ZTMetadataDefinitionRecordEditorSlideout::dependenciesRead()
{
    if (!session())
        return;
    // The settings each type starts with are those of the record as launched.
    if (!m_opened)
        m_opened.emplace(definition());
    if (!m_listening) {
        m_listening = true;
        connect(session(), &ZTRecordEditSession::fieldValueChanged, this,
                [this](const QString &key) { onFieldChanged(key); });
    }
    showPage();
}

void ZTMetadataDefinitionRecordEditorSlideout::onFieldChanged(const QString &key)
{
    if (key != u"inputType" || !m_opened)
        return;
    const QString chosen = session()->edited().getString(QStringLiteral("inputType"));
    // The record already has this type, so there is nothing to convert, and the settings kept in
    // it are left alone.
    if (chosen == definition().inputType)
        return;
    // Taken before changeType(), because the offered types are computed from the definition that
    // this call alters. Comparing before and after tells whether the field's choices have to be
    // drawn anew.
    const QStringList offered = offeredInputTypes();
    m_opened->changeType(definition(), chosen);
    // A stored definition without a value type has one now, which narrows the choice.
    if (offeredInputTypes() != offered)
        showRecord();
    showPage();
}

// Brings the settings column in line with the record: the page of its input type is shown, or the
// whole column is hidden when that type is not offered or no page can be made yet. Pages are
// hidden and not deleted, so values typed for one type are still there on switching back.
void ZTMetadataDefinitionRecordEditorSlideout::showPage()
{
    const QString inputType = definition().inputType;
    QWidget *page = offeredInputTypes().contains(inputType) ? pageOf(inputType) : nullptr;
    // Only the page shown takes room: the others are hidden.
    for (QWidget *other : std::as_const(m_pageOf))
        other->setVisible(other == page);
    m_pages->setVisible(page != nullptr);
    m_pages->setEnabled(definition().active);
}

// Returns the kept page or makes one. The map entry is what stops a second page, and with it a
// second form, from being made for the same type.
QWidget *ZTMetadataDefinitionRecordEditorSlideout::pageOf(const QString &inputType)
{
    if (QWidget *page = m_pageOf.value(inputType))
        return page;
    // The forms come from the context's registry: none before the record is opened.
    if (!m_opened || !m_context.components)
        return nullptr;
    QWidget *page = makePage(inputType);
    m_pageOf.insert(inputType, page);
    // makePage() has already laid out a page that holds a form, but a no-form box comes back
    // without a place, so only that one is added here.
    if (m_pages->layout()->indexOf(page) < 0) {
        // Made hidden as every page is: only showPage() shows one, so a page made beside the
        // shown one (makeEveryPage) stays out of sight.
        page->hide();
        m_pages->layout()->addWidget(page);
    }
    return page;
}

// Needs m_opened and m_context.components to be set, which pageOf() checks before calling. An
// unregistered tag or a factory that returns null ends in the no-form box, so the result is a
// widget in either case.
QWidget *ZTMetadataDefinitionRecordEditorSlideout::makePage(const QString &inputType)
{
    const QString tag = metadataFormTag(inputType);
    const IWidgetFactory *factory = m_context.components;
    if (!factory->isRegistered(tag))
        return metadata_definition_slideouts::noFormBox(tag);
    MetadataFormParameters parameters;
    parameters.set(QStringLiteral("key"), inputType);
    parameters.setDebug(false);
    parameters.setSettings(m_opened->settingsFor(inputType));
    // The callback only traces: no value is copied on a change, since applyChoices() reads the
    // form when the record is sent.
    parameters.setOnValueChanged([](IMetadataFormState &) { static_trace(logger()); });
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // Made in the page, so that it reads the column's model and the providers above.
    page->hide();
    m_pages->layout()->addWidget(page);
    QWidget *form = factory->create(tag, m_context, inputType, parameters.map(), page);
    if (!form) {
        // Deleting the page also takes it out of the layout it was added to above, so pageOf()
        // then adds the box in its place.
        delete page;
        return metadata_definition_slideouts::noFormBox(tag);
    }
    column->addWidget(form);
    column->addStretch(1);
    m_formOf.insert(inputType, form);
    return page;
}

void ZTMetadataDefinitionRecordEditorSlideout::showSettingsFindings()
{
    // A finding in the settings ("/settings/maximumLength") is shown at the form's own field,
    // beside what the form found itself.
    const QPointer<QWidget> shown = m_formOf.value(definition().inputType);
    auto *form = qobject_cast<ZTMetadataFormBase *>(shown.data());
    if (!form || !form->container())
        return;
    // Starts from a copy of the form's own result, because the update hands the container one
    // complete report; passing just the matching errors would leave out what the form found.
    CorvaneValidationResult findings = form->validationResult();
    const QString prefix = QStringLiteral("/settings/");
    if (const std::optional<CorvaneValidationResult> &report = validationReport()) {
        for (const CorvaneValidationError &error : report->report) {
            const QString path = error.instancePath.value_or(QString());
            // Errors without a path become an empty string and are skipped here, as are those
            // about fields outside the settings.
            if (!path.startsWith(prefix))
                continue;
            CorvaneValidationError atField = error;
            // Cuts off the ten characters of the prefix and puts the slash back:
            // "/settings/maximumLength" becomes "/maximumLength", the path as the form knows it.
            atField.instancePath = u'/' + path.mid(prefix.size());
            findings.report.append(atField);
        }
    }
    form->container()->doUpdateValidationReport(findings);
}

QList<CorvaneMetadataDefinition> ZTMetadataDefinitionRecordEditorSlideout::extraDefinitions() const
{
    return ZTMetadataDefinitionRules::ownFields(offeredInputTypes(), true);
}

QList<ZTMetadataItem> ZTMetadataDefinitionRecordEditorSlideout::extraControls()
{
    // The rows' callbacks hold a weak pointer and fetch the record on each call. They thus follow
    // a replaced m_record and get null once the slideout is gone.
    QPointer<ZTMetadataDefinitionRecordEditorSlideout> self(this);
    return m_choices.idRows(
        m_context, [self]() -> IDatabaseObject * { return self ? self->m_record.get() : nullptr; },
        record_editor_rows::mayPick(m_userInfo));
}

// Completes the record about to be sent with what lives outside the session: first the picked
// groups and users, then the settings. The form is looked up by the type in the sent record, and
// readBack() also runs when there is none.
void ZTMetadataDefinitionRecordEditorSlideout::applyChoices(IDatabaseObject &record) const
{
    m_choices.apply(record);
    auto *sent = dynamic_cast<CorvaneMetadataDefinition *>(&record);
    if (!sent)
        return;
    const IMetadataFormState *form = formOf(sent->inputType);
    if (!form) {
        // The settings and validation of the type as the editor keeps them.
        sent->settings = definition().settings;
        sent->inputValidation = definition().inputValidation;
    }
    ZTMetadataDefinitionSettings::readBack(*sent, form);
}

// Changes nothing in the record; it only logs the validated content as indented JSON.
void ZTMetadataDefinitionRecordEditorSlideout::shapeSend(IDatabaseObject &record,
                                                         ZTSendStep step) const
{
    if (step == ZTSendStep::validate)
        logger().log(Level::INFO, QString::fromUtf8(writeJson(record.toJson(), 2)));
}

// A record that already has an id keeps its name, while a new one can still be named. The settings
// column lies outside the base's container, so its enabled state is set here separately.
void ZTMetadataDefinitionRecordEditorSlideout::adjustSettings(ZTMetadataSettings &settings) const
{
    if (isRecordId(m_record->id))
        settings.disabledFields << QStringLiteral("name");
    m_pages->setEnabled(m_record->active);
}

// ---- viewer

QWidget *ZTMetadataDefinitionRecordViewerSlideout::create(const ZTComponentContext &context,
                                                          const std::optional<QString> &,
                                                          const std::optional<JsonMap> &parameters,
                                                          QWidget *parent)
{
    return new ZTMetadataDefinitionRecordViewerSlideout(context, parameters, parent);
}

ZTMetadataDefinitionRecordViewerSlideout::ZTMetadataDefinitionRecordViewerSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordViewerSlideout(context,
                             ZTMetadataDefinitionRecordEditorSlideout::metadataDefinitionTraits(),
                             std::move(parameters), parent)
{
    start();
}

QList<CorvaneMetadataDefinition> ZTMetadataDefinitionRecordViewerSlideout::extraDefinitions() const
{
    // The viewer offers no choice, so the list is not narrowed to the types that fit this record,
    // as the editor's is.
    return ZTMetadataDefinitionRules::ownFields(ZTMetadataDefinitionRules::allInputTypes(), false);
}

QList<ZTMetadataItem> ZTMetadataDefinitionRecordViewerSlideout::extraControls()
{
    return record_editor_rows::viewerIdRows(m_context, *m_record);
}

void registerMetadataDefinitionSlideouts(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.add<ZTMetadataDefinitionRecordEditorSlideout>(
        Tags::metadataDefinitionRecordEditorSlideout);
    registrar.add<ZTMetadataDefinitionRecordViewerSlideout>(
        Tags::metadataDefinitionRecordViewerSlideout);
}

} // namespace zt
