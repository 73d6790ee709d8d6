/*
 * Builds the forms that edit a metadata definition's settings and picks the class for each form
 * kind. The constructor copies and normalises the host's settings into m_model, and buildContainer
 * lays fields over a dummy record made from them. A field's change runs through guarded to
 * valueChanged, which reads the fields back, updates the model and calls the host last. An
 * exception caught by guarded ends that path: the fields are hidden and further guarded work is
 * refused. The container holds a raw pointer to the definitions lookup, so the lookup has to
 * outlive it on a rebuild and on destruction.
 */
#include "widgets/metadata_forms/zt_metadata_forms.h"
#include "widgets/metadata_forms/zt_metadata_option_forms.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

namespace metadata_forms_widget {

// The copy a form edits: through the JSON text, so nothing is shared with the host's object.
JsonObjectV2 deepCopy(const std::optional<JsonObjectV2> &settings)
{
    // Absent settings give an empty object, so a form opened without any starts like one opened
    // with {}.
    return settings ? JsonObjectV2::fromJsonString(settings->toString()) : JsonObjectV2();
}

// A short hexadecimal mark of a fragment's JSON text for the debug panels: a hash of 255 reads
// "ff". Different marks prove different texts, while equal marks do not strictly prove equal ones.
QString hashOf(const JsonObjectV2 &validation)
{
    return QString::number(qHash(validation.toString()), 16);
}

} // namespace metadata_forms_widget

ZTMetadataFormBase::ZTMetadataFormBase(ZTMetadataFormKind kind, QString key,
                                       MetadataFormParameters parameters, QWidget *parent)
    : QWidget(parent)
    , m_description(metadataFormDescription(kind))
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_column(tightColumn(this))
    , m_extras(tightColumn(nullptr))
{
    const ZTMetadataFormShape shape = m_description.shape;
    // A message form gets no model: m_model stays null and settings() falls through to
    // fieldSettings().
    if (shape != ZTMetadataFormShape::message) {
        m_initial = metadata_forms_widget::deepCopy(m_parameters.settings());
        // Normalising works on the copy, so the host's object keeps its form. The result is both
        // what the model starts with and what firstChecks looks at.
        if (m_description.normalise)
            m_initial = m_description.normalise(m_initial);
        m_model = new ZTMetadataFormModel(this);
        // The settings go in before the fragment, because inputValidation() may read them back
        // from the model. As this runs in the base constructor, the virtual settings() it calls is
        // the base's, even when a derived form overrides it.
        m_model->setSettings(m_initial);
        // No container yet: the fragment of empty settings.
        m_model->setValidation(inputValidation());
        // The subtree finds the model; the form owns it.
        auto *scope = new ZTProvider(this);
        scope->provideExternal(m_model);
    }
    // Of the shapes, fields gets a container, own gets nothing here because the derived class lays
    // out its content, and the rest get the fixed text.
    if (shape == ZTMetadataFormShape::fields) {
        buildContainer();
        if (m_description.check) {
            // One turn later, and only while the form lives (the context drops the call).
            QMetaObject::invokeMethod(
                this, [this] { guarded("first checks", [this] { firstChecks(); }); },
                Qt::QueuedConnection);
        }
    } else if (shape != ZTMetadataFormShape::own) {
        m_column->addWidget(
            new ZTLabel(currentText(&CorvaneText::formNoConfigurableFields), ViewType::form));
    }
    // m_extras was made without a parent and is owned by m_column from here on. Its place is fixed
    // now, so widgets a derived constructor adds later still land above the debug panels and the
    // stretch.
    m_column->addLayout(m_extras);
    addDebugPanels();
    m_column->addStretch();
}

// Members are destroyed before QWidget deletes its children. A container left to its parent would
// therefore outlive m_definitions.
ZTMetadataFormBase::~ZTMetadataFormBase()
{
    // Before the lookup it reads.
    delete m_container;
    if (m_model)
        m_model->dispose();
}

ZTMetadataContainer *ZTMetadataFormBase::container() const
{
    return m_container;
}

MetadataFormValueChanged ZTMetadataFormBase::onValueChanged() const
{
    MetadataFormValueChanged callback = m_parameters.onValueChanged();
    return callback ? callback : [](IMetadataFormState &) {};
}

JsonObjectV2 ZTMetadataFormBase::settings() const
{
    // A copy leaves the form, because the model's object is the live one that the option rows
    // write into.
    if (m_description.ownSettings && m_model)
        return metadata_forms_widget::deepCopy(m_model->settings());
    return fieldSettings();
}

JsonObjectV2 ZTMetadataFormBase::fieldSettings() const
{
    JsonObjectV2 read;
    // settingsOf runs on the empty object too, so a description can shape its result even when
    // there are no fields to read.
    if (m_description.shape != ZTMetadataFormShape::fields || !m_container)
        return m_description.settingsOf ? m_description.settingsOf(read) : read;
    try {
        const ZTMetadataFetchResult fetched = m_container->fetchData();
        const auto *record = dynamic_cast<const CorvaneDummyRecord *>(fetched.record.get());
        if (record && record->metadata) {
            // What a field shows and was never changed counts as well, as the host would see
            // it: the editor's value goes into the copy first.
            const ZTRecordEditSession *session = m_container->session();
            // Editors with a dirty name are skipped, so only untouched fields are written here.
            // Without a session nothing is added to the fetched record.
            for (const QString &name : m_container->getEditors()) {
                IMetadataEditorState *editor = m_container->getEditor(name);
                if (!editor || !session || session->isDirty(name))
                    continue;
                try {
                    fetched.record->setField(name, editor->getValue());
                } catch (const std::exception &error) {
                    // As the container's own fetch does: a field without a value is left out.
                    logger().log(Level::WARNING, u"field %1 of %2 not read: %3"_s.arg(
                                                     name, m_description.inputType,
                                                     QString::fromUtf8(error.what())));
                }
            }
            // Flattened only after the loop above, or the values of untouched fields would be
            // missing. The keys come from the record's metadata, the values from the flat map.
            const JsonMapPtr flat = record->toFlatJson();
            for (const auto &m : *record->metadata)
                read.set(m.key, flat->value(m.key));
        }
    } catch (const std::exception &error) {
        // read is filled last, so a fetch that throws leaves it empty. The caller then gets the
        // settings of an empty form instead of an exception.
        logger().log(Level::WARNING, u"settings of %1 not read: %2"_s.arg(
                                         m_description.inputType, QString::fromUtf8(error.what())));
    }
    return m_description.settingsOf ? m_description.settingsOf(read) : read;
}

JsonObjectV2 ZTMetadataFormBase::inputValidation() const
{
    // settings() is virtual: once a derived form is constructed, its override feeds the fragment
    // as well.
    return m_description.inputValidation(settings());
}

void ZTMetadataFormBase::valueChanged()
{
    if (m_description.ownSettings) {
        // The fields' values go into the model's own object, which the option rows share.
        const JsonObjectV2 read = fieldSettings();
        JsonObjectV2 live = m_model->settings();
        // Only the names of the description's fields are written, and only those that were read.
        // Every other key of the live object, such as a list edited in rows, stays as it is.
        for (const ZTMetadataFormField &f : m_description.fields) {
            if (read.containsKey(f.name))
                live.set(f.name, read[f.name]);
        }
        // Has to follow the loop, since settings() reads the model in this branch.
        m_model->setValidation(inputValidation());
        callHost();
        return;
    }
    const JsonObjectV2 now = settings();
    // The findings are kept in m_result as well as shown, so that a container built later can
    // start with them.
    if (m_description.check)
        m_result = m_description.check(CorvaneText::current(), now);
    m_model->setSettings(now);
    m_model->setValidation(inputValidation());
    if (m_description.check && m_container)
        m_container->doUpdateValidationReport(m_result);
    // The host comes last: when its callback reads settings(), inputValidation() or
    // validationResult(), the model and the findings already match the change.
    callHost();
}

void ZTMetadataFormBase::callHost()
{
    // When a field's change leads here, this guard sits inside the one around valueChanged. A
    // throwing host is caught here, so the outer guard sees no exception and no second placeholder
    // is made.
    guarded("the host's callback", [this] { onValueChanged()(*this); });
}

bool ZTMetadataFormBase::guarded(const char *slot, const std::function<void()> &work)
{
    // The placeholder doubles as the latch: while it exists, field changes, host calls and the
    // first checks are dropped before their work starts.
    if (m_fault)
        return false;
    QString what;
    // Qt does not support exceptions passing through its signal and slot dispatch, so types not
    // derived from std::exception are caught too.
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
        what = u"unknown error"_s;
    }
    logger().log(Level::WARNING, u"%1 of the %2 form failed: %3"_s.arg(
                                     QString::fromLatin1(slot), m_description.inputType, what));
    // What the fields show may no longer be what the form holds: nothing more is edited here.
    if (m_container)
        m_container->hide();
    // Spacers and nested layouts return no widget and are passed over.
    for (int i = 0; i < m_extras->count(); ++i) {
        if (QWidget *extra = m_extras->itemAt(i)->widget())
            extra->hide();
    }
    ZTTextStyle red;
    red.color = ZTMetadataPlaceholder::color();
    auto *placeholder =
        new ZTLabel(currentText(&WidgetsText::metadataFormFault), ViewType::form, {.style = red});
    placeholder->setObjectName(u"metadataFormFault"_s);
    // Index 0 puts the message at the top of the column, ahead of the hidden container and the
    // extras.
    m_column->insertWidget(0, placeholder);
    m_fault = placeholder;
    return false;
}

void ZTMetadataFormBase::firstChecks()
{
    // Checks the settings the form opened with, not the fields, and does not call the host:
    // opening a form reports no change.
    m_result = m_description.check(CorvaneText::current(), m_initial);
    if (m_container)
        m_container->doUpdateValidationReport(m_result);
}

void ZTMetadataFormBase::buildContainer()
{
    m_shared = m_parameters.context().stores.definitions;
    const ZTUserInfoModel *user = m_parameters.context().userInfo;
    // Without a user, or for a user without a customer, the definitions are made for customer 0.
    m_customerId = user ? user->customerId().value_or(0) : 0;
    QList<CorvaneMetadataDefinition> own = metadataFormDefinitions(m_description, m_customerId);
    // The default field offers choices from a snapshot of the settings. Later edits of the options
    // do not reach it until the container is built again, which is what rebuildContainer is for.
    if (m_description.defaultOffersSettings) {
        for (CorvaneMetadataDefinition &d : own) {
            if (d.name == u"defaultValue")
                d.settings = JsonBlob::fromMap(
                    JsonValue(metadata_forms_widget::deepCopy(m_model->settings())));
        }
    }
    auto definitions = std::make_unique<ZTMetadataFormDefinitions>(std::move(own), m_shared);

    auto record = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    record->attach(JsonValue(m_model->settings()));
    // The ids come from the same lookup that is handed to the container below, so each id the
    // record names can be found there.
    record->metadataDefinitionIds = definitions->ids();

    auto s = std::make_shared<ZTMetadataSettings>();
    // A view-only description overrules the mode the host asked for.
    const ZTMetadataContainerMode mode =
        m_description.viewOnly ? ZTMetadataContainerMode::view : m_parameters.mode();
    s->mode = mode;
    // The overload decides the access: edit mode hands over the mutable record, any other mode a
    // pointer to const.
    if (mode == ZTMetadataContainerMode::edit)
        s->setEntity(record);
    else
        s->setEntity(std::shared_ptr<const IDatabaseObject>(record));
    // Stays valid after the move into m_definitions at the end, since moving a unique_ptr does not
    // move the object it owns.
    s->metadataDefinitionsStore = definitions.get();
    if (const FoldersStore *folders = m_parameters.context().stores.folders)
        s->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    s->viewType = ViewType::form;
    s->showInactive = true;
    s->showSystemFields = false;
    s->showFileType = false;
    s->withTopBorder = false;
    // Empty on the first build. On a rebuild the new container shows the last findings at once,
    // without waiting for another change.
    if (m_description.check)
        s->validationResult = m_result;
    // The settings object is shared and can outlive the form, so the callback holds a guarded
    // pointer and does nothing once the form is gone.
    QPointer<ZTMetadataFormBase> self(this);
    s->valueChangedCallback = [self](IMetadataEditorComponent &, IMetadataEditorState &) {
        if (self)
            self->guarded("a field's change", [&self] { self->valueChanged(); });
    };
    if (m_description.valueRow && mode == ZTMetadataContainerMode::edit)
        addValueRow(*s);

    auto *container = new ZTMetadataContainer(m_parameters.context(), s, {}, this);
    // On a rebuild the new container takes the old one's place in the column, so the extras and
    // debug panels below do not move.
    if (QPointer<ZTMetadataContainer> old = m_container) {
        delete m_column->replaceWidget(old, container); // the old item is ours to free
        // The old lookup goes with the old container, which may read it until it is gone
        // (later: it may be the sender of what brought us here).
        if (m_definitions)
            connect(old, &QObject::destroyed, [gone = m_definitions.release()] { delete gone; });
        old->deleteLater();
    } else {
        m_column->addWidget(container);
    }
    m_container = container;
    // m_definitions is empty by now on a rebuild, because release() gave the old lookup to the
    // handler of destroyed. Assigning before that would delete a lookup the old container may
    // still read.
    m_definitions = std::move(definitions);
}

// Runs before the container is constructed, so that the container finds the row among the suffix
// items.
void ZTMetadataFormBase::addValueRow(ZTMetadataSettings &settings)
{
    auto *value = new QLabel;
    value->setObjectName(u"metadataFormValue"_s);
    // QLabel guesses the format by default. As plain text a value such as <b>1</b> shows with its
    // tags instead of as a bold 1.
    value->setTextFormat(Qt::PlainText);
    // One line: the row keeps its height.
    value->setWordWrap(false);
    const auto show = [value, model = m_model] {
        value->setText(
            ZTMetadataFormRules::jsonPropertyValueText(model->settings()[u"defaultValue"]));
    };
    show();
    // The label is the connection's context, so the updates end with it when a rebuild discards
    // the old row. The model is captured by value because the lambda outlives this call.
    connect(m_model, &ZTMetadataFormModel::changed, value, show);
    auto *row = new ZTCorvaneFormField({.label = currentText(&CorvaneText::formValue),
                                        .child = value,
                                        .dividerLines = ZTFormFieldDividerLines::bottomOnly});
    settings.suffixItems.append({.editor = false, .key = u"value"_s, .widget = row});
}

void ZTMetadataFormBase::addDebugPanels()
{
    if (!m_parameters.debug())
        return;
    // Two equal panels, set 10 apart. Each has a holder that keeps its place in the column while
    // the panel inside is replaced.
    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            m_column->addSpacing(10);
        auto *holder = new QWidget(this);
        holder->setObjectName(u"metadataFormDebug"_s);
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        const auto panel = [this] {
            // Forms with a model show the stored fragment, a form without one computes it on the
            // spot.
            return new ZTDebugContainer(m_model
                                            ? metadata_forms_widget::hashOf(m_model->validation())
                                            : metadata_forms_widget::hashOf(inputValidation()));
        };
        box->addWidget(panel());
        if (m_model && m_description.shape == ZTMetadataFormShape::fields) {
            // Made anew whenever the model notifies.
            connect(m_model, &ZTMetadataFormModel::changed, holder, [box, panel] {
                // takeAt gives up the layout item but leaves its widget alive, so both are
                // disposed of. The widget is fetched from the item before the item is deleted.
                if (QLayoutItem *old = box->takeAt(0)) {
                    old->widget()->deleteLater();
                    delete old;
                }
                box->addWidget(panel());
            });
        }
        m_column->addWidget(holder);
    }
}

MetadataFormParameters ZTMetadataFormBase::parametersOf(const ZTComponentContext &context,
                                                        const std::optional<JsonMap> &map)
{
    MetadataFormParameters given = MetadataFormParameters::fromMap(map);
    // Set after the map is read, so the form works in the context it is built in, whatever the map
    // held.
    given.setContext(context);
    return given;
}

IWidgetFactory::Constructor metadataFormConstructor(ZTMetadataFormKind kind)
{
    using K = ZTMetadataFormKind;
    // A kind with a class of its own needs its case here. Without one it falls to the default and
    // opens as the plain base form, and the default also keeps compilers from warning about the
    // missing case.
    switch (kind) {
    case K::comboBox:
        return &ZTMetadataFormComboBox::create;
    case K::multiComboBox:
        return &ZTMetadataFormMultiComboBox::create;
    case K::stockItem:
        return &ZTMetadataFormStockItem::create;
    case K::fieldSyncGroup:
        return &ZTMetadataFormFieldSyncGroup::create;
    case K::productionTypeGroup:
        return &ZTMetadataFormProductionTypeGroup::create;
    case K::shopItemOrderButton:
        return &ZTMetadataFormShopItemOrderButton::create;
    case K::shopUserItemOrderButton:
        return &ZTMetadataFormShopUserItemOrderButton::create;
    case K::shopOrderAmountLimitInput:
        return &ZTMetadataFormShopOrderAmountLimitInput::create;
    case K::stockItemViewer:
        return &ZTMetadataFormStockItemViewer::create;
    default:
        break;
    }
    // kind is captured by value, as the registry calls this after the function has returned. An
    // absent key becomes an empty string.
    return [kind](const ZTComponentContext &context, const std::optional<QString> &key,
                  const std::optional<JsonMap> &map, QWidget *parent) -> QWidget * {
        return new ZTMetadataFormBase(kind, key.value_or(QString()),
                                      ZTMetadataFormBase::parametersOf(context, map), parent);
    };
}

} // namespace zt
