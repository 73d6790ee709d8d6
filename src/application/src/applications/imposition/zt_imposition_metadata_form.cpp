#include "application/applications/imposition/zt_imposition_metadata_form.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QVBoxLayout>

namespace zt {

ZTImpositionMetadataHeader::ZTImpositionMetadataHeader(QWidget *parent)
    : QLabel(WidgetsText::current().impositionMetadataTitle(), parent)
{
    setTextFormat(Qt::PlainText);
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
    m_parent = record_editor_rows::parentWithContext(m_session->edited(), context.stores.folders);
    m_active = m_session->edited().active;
    m_container = new ZTMetadataContainer(context, nullptr);
    layout->addWidget(m_container);
    build();
    // The rows that follow the active flag are made again when it changes.
    connect(m_session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &key) {
                if (key == u"active" && m_session->edited().active != m_active) {
                    m_active = m_session->edited().active;
                    build();
                }
            });
    if (m_report)
        connect(m_report, &ZTChangeNotifier::changed, this, &ZTImpositionMetadataForm::showReport);
}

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
    m_choices.apply(*m_shown);
    const QPointer<ZTImpositionMetadataForm> self(this);
    settings->suffixItems = m_choices.rows(
        m_context, [self]() -> IDatabaseObject * { return self ? self->m_shown.get() : nullptr; },
        *m_parent, record_editor_rows::mayPick(m_context.userInfo));
    m_container->setSettings(settings);
    showReport();
}

void ZTImpositionMetadataForm::showReport()
{
    if (!m_report || !m_report->report()) {
        m_container->doUpdateValidationReport(std::nullopt);
        return;
    }
    m_container->doUpdateValidationReport(
        CorvaneValidationResult::fromJson(JsonValue(makeJsonMap(*m_report->report()))));
}

} // namespace zt
