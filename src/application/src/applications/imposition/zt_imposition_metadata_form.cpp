/*
 * Shows the metadata of the record in an edit session as rows that can be edited. build() makes
 * the rows from the session and is run again when the active flag changes or the root folder's
 * name arrives. Picks made in the extra rows do not go into the session: they are kept in
 * m_choices, shown on the copy m_shown, and written into the outgoing record by applyChoices. For
 * a customer with labels the rows stay hidden behind a spinner until the root folder has been
 * looked up.
 */
#include "application/applications/imposition/zt_imposition_metadata_form.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"

#include "application/slideouts/file_records/zt_file_record_tabs.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_form_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace zt {

ZTImpositionMetadataHeader::ZTImpositionMetadataHeader(QWidget *parent)
    : QLabel(WidgetsText::current().impositionMetadataTitle(), parent)
{
    setTextFormat(Qt::PlainText);
    // font() gives a copy, so the bold version has to be set back on the label.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setContentsMargins(20, 0, 0, 0);
}

ZTImpositionMetadataForm::ZTImpositionMetadataForm(const ZTComponentContext &context,
                                                   std::shared_ptr<ZTRecordEditSession> session,
                                                   ZTValidationReportModel *report, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_session(std::move(session))
    , m_report(report)
{
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xEA, 0xEA, 0xEA));
    setPalette(ground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    // Must be set before build(), which dereferences it for the pick rows.
    m_parent = record_editor_rows::parentWithContext(m_session->edited(), context.stores.folders);
    // Remembers the flag the present rows were made for, so that a change can be told from a
    // repeated report.
    m_active = m_session->edited().active;
    m_container = new ZTMetadataContainer(context, nullptr);
    layout->addWidget(m_container);
    m_loading = new ZTCircularProgressIndicator({.size = 24, .strokeWidth = 3}, this);
    m_loading->hide();
    layout->addWidget(m_loading, 0, Qt::AlignCenter);
    build();
    // The rows that follow the active flag are made again when it changes.
    connect(m_session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &key) {
                // A report that leaves the flag as it was makes no new rows. With m_active true, a
                // report of true is ignored, while false stores false and builds once.
                if (key == u"active" && m_session->edited().active != m_active) {
                    m_active = m_session->edited().active;
                    build();
                }
            });
    if (m_report)
        connect(m_report, &ZTChangeNotifier::changed, this, &ZTImpositionMetadataForm::showReport);
    // After the active flag's rule above: the file editor's name and region rules, then the
    // customer's visibility hook.
    const QPointer<ZTImpositionMetadataForm> self(this);
    // The rules get functions instead of plain pointers: each call looks up the container or the
    // store anew, and gives null once the form is gone.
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
    // The region name the visibility hook is asked with: only a customer with labels has one.
    if (hasLabels() && context.stores.folders) {
        // The rows already exist at this point and are only hidden; lookUpRegion shows them again.
        m_container->hide();
        m_loading->show();
        detach(lookUpRegion(this, context.stores.folders, m_session->edited().parentId.value_or(0)),
               "looking up an imposition template's root folder");
    }
}

// The order decides who wins: the picks are applied first, then the region's definition ids, if
// the rules have some, replace whatever ids the record holds. Without them the record's ids stay.
void ZTImpositionMetadataForm::applyChoices(IDatabaseObject &record) const
{
    m_choices.apply(record);
    if (m_rules && m_rules->regionDefinitionIds())
        record.metadataDefinitionIds = m_rules->regionDefinitionIds();
}

bool ZTImpositionMetadataForm::hasLabels() const
{
    return m_context.application && !m_context.application->labels().isEmpty();
}

void ZTImpositionMetadataForm::applyVisibilityRule(const QString &key)
{
    // A copy that includes the unsaved edits, so the hook judges the values now in the form and
    // not the stored ones.
    const std::unique_ptr<IDatabaseObject> record = m_session->editedCopy();
    // m_regionName is empty until the lookup has ended, and stays so for a customer without
    // labels.
    if (ZTFileFormRules::isVisibilitySource(m_context.callbacks, m_context.userInfo, key, *record,
                                            m_regionName))
        m_container->doUpdateVisibilityTargets();
}

// Takes its pointers by value, so they live in the coroutine's own frame across the wait.
QCoro::Task<> ZTImpositionMetadataForm::lookUpRegion(QPointer<ZTImpositionMetadataForm> self,
                                                     QPointer<FoldersStore> folders,
                                                     qint64 parentId)
{
    const RecordPtr<CorvaneFolder> root = co_await ZTFileRecordTabs::rootOf(folders, parentId);
    // The form can be deleted while the folder is being fetched, so no member may be touched
    // before this check.
    if (!self)
        co_return;
    // A root that was not found gives an empty name. The form is still shown, so a failed search
    // does not leave the spinner standing.
    self->m_regionName = root ? root->name : QString();
    self->m_loading->hide();
    self->m_container->show();
    self->build();
}

// Fresh settings are made on each run: the entity is the original record, while the session
// supplies the edits.
void ZTImpositionMetadataForm::build()
{
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->session = m_session;
    settings->setEntity(m_session->original());
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->metadataDefinitionsStore = m_context.stores.definitionLookup();
    if (m_context.stores.folders)
        settings->parentFolderNames =
            ZTMetadataSettings::fromFoldersStore(*m_context.stores.folders);
    // The rows show and pick on a copy of their own; what they picked is written over the
    // record at each send (applyChoices).
    m_shown = std::shared_ptr<IDatabaseObject>(m_session->editedCopy());
    // Puts earlier picks back on the fresh copy. Without this, a pick followed by a change of the
    // active flag would show the old value in the new rows, although applyChoices would still send
    // the pick.
    m_choices.apply(*m_shown);
    const QPointer<ZTImpositionMetadataForm> self(this);
    // The rows ask for the copy through a function because each build replaces m_shown; a stored
    // pointer would dangle after the next one.
    settings->suffixItems = m_choices.rows(
        m_context, [self]() -> IDatabaseObject * { return self ? self->m_shown.get() : nullptr; },
        *m_parent, record_editor_rows::mayPick(m_context.userInfo));
    m_container->setSettings(settings);
    // The container has just received new settings, so the current report is handed over again.
    showReport();
}

void ZTImpositionMetadataForm::showReport()
{
    if (!m_report || !m_report->report()) {
        // An empty result is passed on purpose: it takes away the messages of an earlier report.
        m_container->doUpdateValidationReport(std::nullopt);
        return;
    }
    // The report goes through its JSON form to become the result type the container takes.
    m_container->doUpdateValidationReport(
        CorvaneValidationResult::fromJson(JsonValue(makeJsonMap(*m_report->report()))));
}

} // namespace zt
