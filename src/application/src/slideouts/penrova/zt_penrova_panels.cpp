#include "application/slideouts/penrova/zt_penrova_panels.h"

#include "application/slideouts/file_records/zt_file_record_tabs.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_form_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/penrova/zt_penrova_reformat_queue.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QVBoxLayout>

namespace zt {

ZTPenrovaMetadataHeader::ZTPenrovaMetadataHeader(QWidget *parent)
    : QLabel(WidgetsText::current().impositionMetadataTitle(), parent)
{
    setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setContentsMargins(20, 0, 0, 0);
}

// ---- form

ZTPenrovaMetadataForm::ZTPenrovaMetadataForm(const ZTComponentContext &context,
                                             std::shared_ptr<ZTRecordEditSession> session,
                                             ZTPenrovaFormParams params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_session(std::move(session))
    , m_params(std::move(params))
    , m_report(m_params.report)
    , m_rootQuery(this, "looking up a layout file's root folder")
{
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    setPalette(ground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    m_parent = record_editor_rows::parentWithContext(m_session->edited(), context.stores.folders);
    m_active = m_session->edited().active;
    m_container = new ZTMetadataContainer(context, nullptr);
    layout->addWidget(m_container);
    m_spinner = new ZTCircularProgressIndicator({.size = 24, .strokeWidth = 4}, this);
    m_spinner->hide();
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_reformats = new ZTPenrovaReformatQueue(ZTPenrovaReformatQueue::overPort(m_params.canvas),
                                             {.timeout = m_params.reformatTimeout}, this);
    build();

    // The file editor's name and region rules first, then the customer's visibility hook; a
    // failing rule ends them, and the edit still reaches the canvas below.
    const QPointer<ZTPenrovaMetadataForm> self(this);
    m_rules = new ZTFileFormRules(
        m_session,
        record_editor_rows::fileRulesContext(
            context,
            [self]() -> const ZTMetadataContainer * { return self ? self->m_container : nullptr; },
            [self]() -> const MetadataDefinitionsStore * {
                return self ? self->m_context.stores.definitions : nullptr;
            }),
        this);
    connect(m_rules, &ZTFileFormRules::applied, this,
            [this](const QString &key) { applyVisibilityRule(key); });
    connect(m_session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &key) {
                if (key == u"active" && m_session->edited().active != m_active) {
                    m_active = m_session->edited().active;
                    enableRows();
                }
                // The placeholders of the layout's texts show the new value.
                m_reformats->request();
            });
    if (m_report)
        connect(m_report, &ZTChangeNotifier::changed, this, &ZTPenrovaMetadataForm::showReport);

    // The root folder names the region the visibility hook is asked with: only a customer with
    // label texts has one.
    IApplication *application = context.application;
    if (application && !application->labels().isEmpty() && context.stores.folders) {
        showLoading(true);
        detach(lookUpRoot(this, m_session->edited().parentId.value_or(0)),
               "looking up a layout file's root folder");
    }
}

ZTPenrovaMetadataForm::~ZTPenrovaMetadataForm() = default;

void ZTPenrovaMetadataForm::setBusy(bool busy)
{
    if (m_params.disabled == busy)
        return;
    m_params.disabled = busy;
    // The container stays as it is: busy only stops input.
    m_container->setEnabled(!busy);
    enableRows();
}

void ZTPenrovaMetadataForm::setCanvas(IPenrovaCanvasPort *canvas)
{
    m_params.canvas = canvas;
    m_reformats->setFire(ZTPenrovaReformatQueue::overPort(canvas));
}

void ZTPenrovaMetadataForm::applyChoices(IDatabaseObject &record) const
{
    m_choices.apply(record);
    if (m_rules && m_rules->regionDefinitionIds())
        record.metadataDefinitionIds = m_rules->regionDefinitionIds();
}

QWidget *ZTPenrovaMetadataForm::row(const QString &key) const
{
    return m_rows.value(key);
}

void ZTPenrovaMetadataForm::showLoading(bool loading)
{
    m_loading = loading;
    m_container->setVisible(!loading);
    m_spinner->setVisible(loading);
}

QCoro::Task<> ZTPenrovaMetadataForm::lookUpRoot(QPointer<ZTPenrovaMetadataForm> self,
                                                qint64 parentId)
{
    const std::optional<RecordPtr<CorvaneFolder>> root = co_await self->m_rootQuery.ask(
        ZTFileRecordTabs::rootOf(self->m_context.stores.folders, parentId));
    if (!self)
        co_return;
    // Found or not, the spinner goes: a failed look-up leaves the region name empty.
    self->m_rootFolderName = root && *root ? (*root)->name : QString();
    self->showLoading(false);
    Q_EMIT self->ready();
}

void ZTPenrovaMetadataForm::build()
{
    const ZTPenrovaMetadataFormContext &form = m_params.formContext;
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->session = m_session;
    settings->setEntity(m_session->original());
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->metadataDefinitionsStore = m_context.stores.definitionLookup();
    settings->showFileType = form.editable;
    // Left out: the context's own, then the fields without an editor in a form.
    QStringList hidden = form.excludedFields;
    if (const MetadataDefinitionsStore *store = m_context.stores.definitions)
        hidden << store->findExcludedEditorFieldsForViewType(registryMetadataComponents());
    hidden.removeDuplicates();
    settings->hiddenFields = hidden;
    if (m_context.application && !m_context.application->labels().isEmpty())
        settings->labels = m_context.application->labels();
    if (m_context.stores.folders)
        settings->parentFolderNames =
            ZTMetadataSettings::fromFoldersStore(*m_context.stores.folders);
    // The rows show and pick on a copy of their own; what they picked is written over the
    // record at each send (applyChoices).
    m_shown = std::shared_ptr<IDatabaseObject>(m_session->editedCopy());
    const QPointer<ZTPenrovaMetadataForm> self(this);
    const QList<ZTMetadataItem> rows = m_choices.rows(
        m_context, [self]() -> IDatabaseObject * { return self ? self->m_shown.get() : nullptr; },
        *m_parent, record_editor_rows::mayPick(m_context.userInfo));
    for (const ZTMetadataItem &item : rows) {
        const bool wanted = (item.key == u"context" && form.showContext) ||
                            (item.key == u"userGroups" && form.showUserGroups) ||
                            (item.key == u"users" && form.showUsers);
        if (wanted) {
            settings->suffixItems.append(item);
            m_rows.insert(item.key, item.widget);
        } else if (item.widget) {
            item.widget->deleteLater();
        }
    }
    m_container->setSettings(settings);
    enableRows();
    showReport();
}

void ZTPenrovaMetadataForm::enableRows()
{
    const bool enabled = m_active && !m_params.disabled;
    for (const QPointer<QWidget> &row : std::as_const(m_rows)) {
        if (row)
            row->setEnabled(enabled);
    }
}

void ZTPenrovaMetadataForm::applyVisibilityRule(const QString &key)
{
    const std::unique_ptr<IDatabaseObject> record = m_session->editedCopy();
    if (ZTFileFormRules::isVisibilitySource(m_context.callbacks, m_context.userInfo, key, *record,
                                            m_rootFolderName))
        m_container->doUpdateVisibilityTargets();
}

void ZTPenrovaMetadataForm::showReport()
{
    if (!m_report || !m_report->report()) {
        m_container->doUpdateValidationReport(std::nullopt);
        return;
    }
    m_container->doUpdateValidationReport(
        CorvaneValidationResult::fromJson(JsonValue(makeJsonMap(*m_report->report()))));
}

// ---- panels

ZTPenrovaPanels::ZTPenrovaPanels(const ZTComponentContext &context,
                                 std::shared_ptr<ZTRecordEditSession> session,
                                 ZTPenrovaFormParams params, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new ZTPenrovaMetadataForm(context, std::move(session), std::move(params));
    m_list = new ZTExpansionPanelList(
        {.expansionCallback = [this](int index, bool expanded) { onExpansion(index, expanded); }});
    layout->addWidget(m_list);
    layout->addStretch(1);
    showPanels();
}

void ZTPenrovaPanels::setBusy(bool busy)
{
    m_form->setBusy(busy);
}

void ZTPenrovaPanels::applyChoices(IDatabaseObject &record) const
{
    m_form->applyChoices(record);
}

void ZTPenrovaPanels::onExpansion(int index, bool expanded)
{
    // One panel open at most: the tapped one flips, every other one closes.
    for (auto it = m_expanded.begin(); it != m_expanded.end(); ++it)
        it.value() = false;
    m_expanded[index] = !expanded;
    showPanels();
}

void ZTPenrovaPanels::showPanels()
{
    m_list->setPanels({{.headerBuilder = [](bool) { return new ZTPenrovaMetadataHeader; },
                        .body = m_form,
                        .expanded = isExpanded(0)}});
}

} // namespace zt
