#include "application/slideouts/imports/zt_template_replace_slideout.h"

#include "application/applications/file_system/zt_file_copy_to_parts.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/edit/zt_selection_lock.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_actions.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/slideout/zt_slideout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace zt_template_replace_slideout {

const QString kTemplateId = QStringLiteral("templateId");
const QString kFileType = QStringLiteral("fileType");
const QColor kServerBlue = QColor::fromRgba(0xFF2196F3);
constexpr int kGap = 20;

JsonBlob bilingual(ApplicationText::Member member)
{
    return JsonBlob::fromString(
        getLabelObject((ApplicationText::of(SharedText::Language::en).*member)(),
                       (ApplicationText::of(SharedText::Language::nl).*member)())
            .toString());
}

CorvaneMetadataDefinition formDefinition(const QString &name, const QString &inputType,
                                         const QString &valueType, const QString &sortKey,
                                         ApplicationText::Member label, bool active)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = name;
    definition.inputType = inputType;
    definition.valueType = valueType;
    definition.sortKey = sortKey;
    definition.active = active;
    definition.label = bilingual(label);
    return definition;
}

// The template file and the check box, both active only while no run goes.
QList<CorvaneMetadataDefinition> formDefinitions(bool active)
{
    CorvaneMetadataDefinition onlyExisting =
        formDefinition(kFileType, QStringLiteral("CheckBox"), QStringLiteral("bool"),
                       QStringLiteral("2"), &ApplicationText::templateReplaceOnlyExisting, active);
    onlyExisting.help = bilingual(&ApplicationText::templateReplaceOnlyExistingHelp);
    onlyExisting.settings.setField(QStringLiteral("defaultValue"), JsonValue(true));
    return {formDefinition(kTemplateId, QStringLiteral("FileLink"), QStringLiteral("int"),
                           QStringLiteral("1"), &ApplicationText::templateReplacePdfTemplate,
                           active),
            onlyExisting};
}

qint64 intOf(const FieldValue &value)
{
    if (const qint64 *number = std::get_if<qint64>(&value))
        return *number;
    if (const QString *text = std::get_if<QString>(&value))
        return text->toLongLong();
    return 0;
}

bool boolOf(const FieldValue &value)
{
    const bool *flag = std::get_if<bool>(&value);
    return flag && *flag;
}

// Where the files lie: ".../<folder>" below another folder, "/<folder>" at the top.
QString contextOf(const CorvaneFolder &folder)
{
    return (isRecordId(folder.parentId) ? QStringLiteral(".../") : QStringLiteral("/")) +
           folder.name;
}

QCoro::Task<> openFormatter(QPointer<QWidget> opener, std::function<ZTMadeDialog()> maker)
{
    co_await openMadeDialog(opener, std::move(maker), QStringLiteral("PENROVA FORMATTER"),
                            ZTPenrovaDefinitionReplaceSlideout::logger());
}

} // namespace zt_template_replace_slideout

QWidget *ZTPenrovaDefinitionReplaceSlideout::create(const ZTComponentContext &context,
                                                    const std::optional<QString> &,
                                                    const std::optional<JsonMap> &parameters,
                                                    QWidget *parent)
{
    return new ZTPenrovaDefinitionReplaceSlideout(context, parameters, parent);
}

ZTPenrovaDefinitionReplaceSlideout::ZTPenrovaDefinitionReplaceSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_applicationInfo(parameters ? ZTApplicationInfo::fromMap(*parameters) : ZTApplicationInfo{})
{
    const ZTPenrovaDefinitionReplaceParameters params =
        ZTPenrovaDefinitionReplaceParameters::fromJsonText(m_applicationInfo.payload);
    m_ids = params.ids();
    try {
        const EntityClass entityClass = params.entityClass();
        m_className = entityClassName(entityClass);
        // Every id is read as a file: folder ids would give wrong files or none.
        m_refused = entityClass != EntityClass::CorvaneFile;
    } catch (const std::exception &) {
        m_refused = true;
    }
    if (!m_refused)
        m_records = m_ids;
    m_choice = IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    m_choice->active = true;
    m_choice->id = 0;
    m_choice->setField(zt_template_replace_slideout::kFileType, true);

    m_kind = new QLabel(templateKindName(ZTTemplateKind::none));
    m_kind->setTextFormat(Qt::PlainText);
    m_progress = new ZTFileCopyProgressBlock(m_ids.size());
    m_progressRow = new QWidget;
    auto *progressLayout = tightColumn(m_progressRow);
    progressLayout->addWidget(m_progress, 0, Qt::AlignHCenter);
    // Keeps its place while hidden, so the form does not jump when a run starts.
    QSizePolicy keep = m_progressRow->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progressRow->setSizePolicy(keep);
    m_progressRow->hide();

    m_body = new QWidget;
    auto *column = tightColumn(m_body);
    // Where the files lie, above the form's rows, disabled with the form during a run.
    m_where = new QLabel;
    m_where->setTextFormat(Qt::PlainText);
    m_contextRow = new ZTCorvaneFormField({.label = currentText(&ApplicationText::recordContext),
                                           .child = m_where,
                                           .dividerLines = ZTFormFieldDividerLines::bottomOnly});
    column->addWidget(m_contextRow);
    m_container = new ZTMetadataContainer(m_context, std::make_shared<ZTMetadataSettings>());
    column->addWidget(m_container);
    column->addWidget(
        new ZTCorvaneFormField({.label = currentText(&ApplicationText::templateReplaceType),
                                .child = m_kind,
                                .dividerLines = ZTFormFieldDividerLines::bottomOnly}));
    column->addSpacing(zt_template_replace_slideout::kGap);
    column->addWidget(m_progressRow);
    column->addStretch(1);

    m_process = new ZTProcessButton({.onPressed = [this] { onProcessClick(); }, .withLabel = true});
    m_cancel = new ZTCancelButton({.onPressed = [this] { onCancelClick(); }, .withLabel = true});
    auto *layout = tightColumn(this);
    m_slideout = launchedSlideout(
        m_context, m_applicationInfo.componentId,
        {.content = m_body, .buttons = {m_process, m_cancel}, .scroll = true}, this);
    layout->addWidget(m_slideout);
    startRun();
}

ZTPenrovaDefinitionReplaceSlideout::~ZTPenrovaDefinitionReplaceSlideout()
{
    // The opener's locks go back once the file under way has settled; signed out, the server
    // dropped them already.
    if (!m_lock)
        return;
    if (!m_userInfo || !m_userInfo->isSignedIn())
        m_lock->handOver();
    std::shared_ptr<ZTSelectionLock> lock = std::move(m_lock);
    if (m_run)
        m_run->releaseWhenSettled([lock]() mutable { lock.reset(); });
}

std::function<QString()> ZTPenrovaDefinitionReplaceSlideout::caption(QWidget *) const
{
    return currentText(&ApplicationText::drawerReplaceTemplate);
}

void ZTPenrovaDefinitionReplaceSlideout::startRun()
{
    QPointer<Client> client = m_context.client();
    m_bus = m_context.bus;
    m_userInfo = m_context.userInfo;
    if (!client || !m_bus || !m_userInfo) {
        updateState();
        return;
    }
    const qint64 customerId = m_userInfo->customerId().value_or(0);
    if (!m_className.isEmpty()) {
        ZTLockContext context{.client = client, .bus = m_bus};
        context.customerId = customerId;
        context.userId = m_userInfo->userId();
        m_lock = std::make_shared<ZTSelectionLock>(
            ZTSelectionLock::adopt(std::move(context), m_className, m_ids));
    }
    if (m_refused)
        m_bus->fire(SimpleWarningEvent{ApplicationText::current().templateReplaceFoldersRefused()});

    QPointer<ZTPenrovaDefinitionReplaceSlideout> self(this);
    QPointer<FilesStore> files = m_context.stores.files;
    QPointer<MetadataDefinitionsStore> definitions = m_context.stores.definitions;
    QPointer<ZTConfigurationModel> config = m_context.configuration;
    ZTTemplateReplaceRun::Options options{.client = client, .bus = m_bus, .customerId = customerId};
    options.linkDefinitions = [definitions] {
        QList<CorvaneMetadataDefinition> links;
        if (!definitions)
            return links;
        for (const auto &definition :
             definitions->findAllByInputType(QStringLiteral("PdflibBlocksTemplateLink"))) {
            if (definition && definition->active)
                links.append(*definition);
        }
        return links;
    };
    options.cached = [files](qint64 id) -> std::shared_ptr<const CorvaneFile> {
        return files ? files->findById(id) : nullptr;
    };
    options.generatorFlag = [config] { return config && config->generatorHasConsumers(); };
    const auto *factories = m_context.dialogs;
    if (factories && factories->penrovaFormatter) {
        const auto maker = factories->penrovaFormatter;
        const QString caller = m_applicationInfo.componentId;
        options.formatter = [self, maker, caller](QList<qint64> layouts) {
            return zt_template_replace_slideout::openFormatter(
                QPointer<QWidget>(self.data()), [maker, caller, layouts] {
                    return maker(caller, layouts, /*withCloseButton=*/false);
                });
        };
    }
    options.snackbar = [self](const QString &text) {
        if (self)
            ZTSnackbar::show(self, text, ZTAppIcons::server,
                             zt_template_replace_slideout::kServerBlue);
    };
    options.step = stepDelay;
    m_run = new ZTTemplateReplaceRun(std::move(options), this);
    connect(m_run, &ZTTemplateReplaceRun::choiceChanged, this, [this] { updateState(); });
    // The form is disabled while a run goes.
    connect(m_run, &ZTTemplateReplaceRun::runningChanged, this, [this] {
        buildForm();
        updateState();
    });
    connect(m_run, &ZTTemplateReplaceRun::progressChanged, this, [this](int done, int total) {
        m_progress->setProgress(done, QStringLiteral("%1 / %2").arg(done).arg(total));
    });

    // The first file's folder gives the context and the choice's parent.
    const RecordPtr<CorvaneFile> first =
        (files && !m_records.isEmpty()) ? files->findById(m_records.first()) : nullptr;
    const FoldersStore *folders = m_context.stores.folders;
    if (first) {
        m_choice->parentId = first->parentId;
        const RecordPtr<CorvaneFolder> folder =
            folders && first->parentId ? folders->findById(*first->parentId) : nullptr;
        if (folder)
            m_where->setText(zt_template_replace_slideout::contextOf(*folder));
    }
    buildForm();
    updateState();
}

void ZTPenrovaDefinitionReplaceSlideout::buildForm()
{
    const bool running = m_run && m_run->isRunning();
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->disabled = running;
    settings->showFileType = false;
    settings->validationResult = CorvaneValidationResult();
    const MetadataDefinitionsStore *store = m_context.stores.definitions;
    settings->metadataDefinitionsStore = store;
    if (store)
        settings->hiddenFields =
            store->findExcludedEditorFieldsForViewType(registryMetadataComponents());
    if (const FoldersStore *folders = m_context.stores.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    settings->extraDefinitions = zt_template_replace_slideout::formDefinitions(!running);
    settings->setEntity(std::shared_ptr<IDatabaseObject>(m_choice->cloneObject()));
    QPointer<ZTPenrovaDefinitionReplaceSlideout> self(this);
    settings->valueChangedCallback = [self](IMetadataEditorComponent &, IMetadataEditorState &) {
        if (self)
            self->onValueChanged();
    };
    m_container->setSettings(std::move(settings));
}

void ZTPenrovaDefinitionReplaceSlideout::onValueChanged()
{
    ZTTracerMixin::trace(logger());
    if (!m_container || !m_run)
        return;
    const ZTMetadataFetchResult data = m_container->fetchData();
    if (data.record) {
        m_choice->setField(zt_template_replace_slideout::kTemplateId,
                           zt_template_replace_slideout::intOf(
                               data.record->getField(zt_template_replace_slideout::kTemplateId)));
        m_choice->setField(zt_template_replace_slideout::kFileType,
                           zt_template_replace_slideout::boolOf(
                               data.record->getField(zt_template_replace_slideout::kFileType)));
    }
    const qint64 templateId = zt_template_replace_slideout::intOf(
        m_choice->getField(zt_template_replace_slideout::kTemplateId));
    detach(m_run->lookUp(templateId), "looking up the template");
}

void ZTPenrovaDefinitionReplaceSlideout::updateState()
{
    const bool running = m_run && m_run->isRunning();
    const ZTTemplateKind kind = m_run ? m_run->choice().kind() : ZTTemplateKind::none;
    m_kind->setText(templateKindName(kind));
    m_progressRow->setVisible(running);
    m_contextRow->setEnabled(!running);
    m_process->setEnabled(m_run && !running && !m_records.isEmpty() &&
                          kind != ZTTemplateKind::none);
    m_cancel->setEnabled(!running);
}

void ZTPenrovaDefinitionReplaceSlideout::onProcessClick()
{
    ZTTracerMixin::trace(logger());
    if (!m_run || m_run->isRunning() || !m_process->isEnabled())
        return;
    detach(processAll(), "replacing the template");
}

QCoro::Task<> ZTPenrovaDefinitionReplaceSlideout::processAll()
{
    QPointer<ZTPenrovaDefinitionReplaceSlideout> self(this);
    ZTTemplateReplaceRun *run = m_run;
    const QList<qint64> ids = std::exchange(m_records, {});
    const bool onlyExisting = zt_template_replace_slideout::boolOf(
        m_choice->getField(zt_template_replace_slideout::kFileType));
    m_progress->setProgress(0, QStringLiteral("0 / %1").arg(ids.size()));
    m_process->setEnabled(false);
    m_cancel->setEnabled(false);
    m_progressRow->show();
    const ZTTemplateReplaceSummary summary = co_await run->run(ids, onlyExisting);
    if (!self)
        co_return;
    m_summary = summary;
    if (summary.nothingToFormat || summary.total == 0) {
        m_records = ids; // queued again: the slideout can run once more
        buildForm();
        updateState();
    } else {
        close();
    }
    Q_EMIT settled();
}

void ZTPenrovaDefinitionReplaceSlideout::onCancelClick()
{
    ZTTracerMixin::trace(logger());
    if (m_run && m_run->isRunning())
        return; // disabled during a run
    close();
}

void ZTPenrovaDefinitionReplaceSlideout::close()
{
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

void registerTemplateReplaceSlideout(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTPenrovaDefinitionReplaceSlideout>(
        ZTComponentTags::penrovaDefinitionReplaceSlideout);
}

} // namespace zt
