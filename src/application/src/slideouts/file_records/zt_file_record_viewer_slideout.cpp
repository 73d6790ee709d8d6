/*
 * Shows one file record read-only in a slideout, as a form built from its metadata, with a history
 * navigator for files that keep versions. The constructor builds the widgets and then calls
 * readDependencies(), which picks the record, subscribes to the store and starts the tabs look-up.
 * m_file is the shared state: the store listener and the history navigation replace it, and
 * showFile() then hands a fresh copy to the container. Until the look-up settles, a spinner covers
 * the form and the close button is disabled.
 */
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"

#include "core/apps/tags/zt_application_tags.h"

#include "application/slideouts/file_records/zt_file_record_tabs.h"
#include "application/slideouts/zt_launched_slideout.h"

#include "core/apps/zt_application_events.h"
#include "core/editors/zt_record_editor_rules.h"
#include "core/history/zt_history_navigation.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/slideout/zt_slideout.h"
#include "widgets/viewers/zt_history_navigator.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTFileRecordViewerSlideout::create(const ZTComponentContext &context,
                                            const std::optional<QString> &,
                                            const std::optional<JsonMap> &parameters,
                                            QWidget *parent)
{
    return new ZTFileRecordViewerSlideout(context, parameters, parent);
}

ZTFileRecordViewerSlideout::ZTFileRecordViewerSlideout(const ZTComponentContext &context,
                                                       std::optional<JsonMap> parameters,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
    , m_tabs(new ZTFileRecordTabs(m_context, this, true))
{
    // Read-only media only when the push value says so; no JSON counts as not read-only.
    if (m_applicationInfo.pushValue.trimmed().startsWith(u'{')) {
        // A text that starts with a brace can still be broken JSON, so a parse error is logged and
        // m_readOnly keeps its value. For example, {"readOnly": true} turns it on.
        try {
            if (const JsonMapPtr push =
                    parseJson(QByteArrayView(m_applicationInfo.pushValue.toUtf8())).toMap())
                m_readOnly = push->value(u"readOnly").toBool();
        } catch (const std::exception &error) {
            logger().log(Level::WARNING,
                         QStringLiteral("the push value is no JSON: ") + error.what());
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new ZTMetadataContainer(m_context, nullptr);
    // The form, or a spinner while the root folder is looked up.
    m_pages = new QStackedWidget;
    // A plain form scrolls in the frame and keeps its rows' height; a tabbed one fills it.
    auto *form = new QWidget;
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->addWidget(m_container);
    formColumn->addStretch(1);
    m_frame = new ZTScrollContainer(form);
    m_frame->setWidgetResizable(true);
    m_pages->addWidget(m_frame);
    auto *spinnerBox = new QWidget;
    auto *centre = new QVBoxLayout(spinnerBox);
    centre->addWidget(new ZTCircularProgressIndicator({}), 0, Qt::AlignCenter);
    m_pages->addWidget(spinnerBox);
    // Connected before readDependencies() starts the look-up, which may settle at once. The layout
    // is fitted first, then the form page replaces the spinner, and showFile() runs again because
    // the settings carry the tab choice and root folder name.
    connect(m_tabs, &ZTFileRecordTabs::settled, this, [this, formColumn] {
        if (m_tabs->withTabs())
            ZTFileRecordTabs::fitTabbedForm(m_frame, formColumn, m_container);
        showLookup();
        showFile();
    });
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_close = new ZTCloseButton({.onPressed = [this] { onCloseClick(); }, .withLabel = true});
    // The navigator and legend, for a file that keeps its history.
    m_historyRow = new QWidget;
    auto *historyLayout = new QHBoxLayout(m_historyRow);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    m_historyRow->hide();
    m_slideout = launchedSlideout(m_context, m_applicationInfo.componentId,
                                  {.content = m_pages,
                                   .buttons = {m_historyRow, spacer, m_close},
                                   // The container's tabs scroll their own pages: a scrolling
                                   // slideout around them showed a second, idle bar beside theirs.
                                   .scroll = false},
                                  this);
    layout->addWidget(m_slideout);
    // Comes last because it fills and switches the widgets made above.
    readDependencies();
}

// The returned function reads m_file at each call, so the caption follows a renamed record or
// another version, and it gives an empty text once the slideout is gone.
std::function<QString()> ZTFileRecordViewerSlideout::caption(QWidget *) const
{
    QPointer<const ZTFileRecordViewerSlideout> self(this);
    return [self] { return self ? self->m_file.name : QString(); };
}

// Sets up the record before anything that reads it: the look-up needs its parent folder, the
// history its id and flag, and the form all of it.
void ZTFileRecordViewerSlideout::readDependencies()
{
    m_bus = m_context.bus;
    // The store's copy is the newer one; the launch's definitions say which fields it shows.
    FilesStore *files = m_context.stores.files;
    CorvaneFile file = ZTContentViewerRules::payloadFile(m_parameters, files);
    if (files && file.id) {
        if (RecordPtr<CorvaneFile> stored = files->findById(*file.id)) {
            const std::optional<QList<qint64>> definitions = file.metadataDefinitionIds;
            file = *stored;
            // A launch without a definition list leaves the stored record's own list in place.
            if (definitions)
                file.metadataDefinitionIds = definitions;
        }
    }
    m_file = withViewerFields(std::move(file));
    // The subscription is kept in a member, and without a files store it is an empty one.
    m_listening = files ? files->addChangedListener([this](qint64, qint64) { onStoreChanged(); })
                        : ZTSubscription();
    m_tabs->start(m_file.parentId);
    showLookup();
    showHistory();
    showFile();
}

void ZTFileRecordViewerSlideout::showLookup()
{
    const bool looking = m_tabs->isLooking();
    // Page 0 is the form and page 1 the spinner, in the order the constructor added them.
    m_pages->setCurrentIndex(looking ? 1 : 0);
    m_close->setDisabled(looking);
}

// Takes the record by value and copies back just the definition ids, so neither the caller's
// record nor the other fields change. Without a definitions store the record is returned as it
// came.
CorvaneFile ZTFileRecordViewerSlideout::withViewerFields(CorvaneFile file) const
{
    // The active flag, name and sort key always show, on this copy.
    if (const MetadataDefinitionsStore *definitions = m_context.stores.definitions) {
        const std::unique_ptr<IDatabaseObject> shown = ZTRecordEditorRules::addViewerFields(
            file, {QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey")},
            *definitions);
        file.metadataDefinitionIds = shown->metadataDefinitionIds;
    }
    return file;
}

// Builds the navigator and legend at most once, as m_navigation doubles as the mark that they
// exist. A file without an id or the history flag, or a missing client, leaves the row hidden.
void ZTFileRecordViewerSlideout::showHistory()
{
    Client *client = m_context.client();
    if (m_navigation || !m_file.withHistory.value_or(false) || !m_file.id || !client)
        return;
    // The callback holds the store weakly and answers null once the store is gone.
    QPointer<FilesStore> files = m_context.stores.files;
    m_navigation = new ZTHistoryNavigation(
        m_file, ZTHistoryCalls::of(client),
        [files](qint64 id) -> std::shared_ptr<const CorvaneFile> {
            return files ? files->findById(id) : nullptr;
        },
        this);
    connect(m_navigation, &ZTHistoryNavigation::versionShown, this,
            [this](const CorvaneFile &record, const JsonList &report) {
                onHistoryInfo(record, report);
            });
    m_navigator =
        new ZTHistoryNavigator(m_context, m_navigation, ZTComponentTags::fileContentViewerApp);
    m_legend = new ZTHistoryLegend(m_context);
    m_historyRow->layout()->addWidget(m_navigator);
    m_historyRow->layout()->addWidget(m_legend);
    m_historyRow->show();
}

void ZTFileRecordViewerSlideout::onHistoryInfo(const CorvaneFile &record, const JsonList &report)
{
    // A stored version is a copy of its own, with the fields the viewer always shows.
    m_file = withViewerFields(record);
    m_report = report;
    m_legend->setReport(report);
    showFile();
}

// Runs on store changes without looking at which record changed; the version comparison filters
// them. If version 4 is shown and the store still holds 4, nothing is redrawn, while a stored 5
// replaces the record.
void ZTFileRecordViewerSlideout::onStoreChanged()
{
    const FilesStore *files = m_context.stores.files;
    const RecordPtr<CorvaneFile> stored =
        files && m_file.id ? files->findById(*m_file.id) : nullptr;
    if (!stored || stored->version == m_file.version)
        return;
    // The definition ids on display are carried over, so a newer record does not change which
    // fields the form shows.
    const std::optional<QList<qint64>> definitions = m_file.metadataDefinitionIds;
    CorvaneFile file = *stored;
    if (definitions)
        file.metadataDefinitionIds = definitions;
    m_file = withViewerFields(std::move(file));
    showFile();
}

// Builds new settings on each call from the current members, so callers just update m_file,
// m_report or the tabs and call this again.
void ZTFileRecordViewerSlideout::showFile()
{
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::view;
    settings->viewType = ViewType::form;
    settings->withTabs = m_tabs->withTabs();
    settings->rootFolderName = m_tabs->rootFolderName();
    settings->readOnly = m_readOnly;
    if (IApplication *application = m_context.application)
        settings->labels = application->labels();
    settings->metadataDefinitionsStore = m_context.stores.definitions;
    if (const FoldersStore *folders = m_context.stores.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    settings->historyDiff = m_report;
    // The container gets its own constant copy, so later assignments to m_file do not reach a form
    // already on screen.
    settings->setEntity(
        std::shared_ptr<const IDatabaseObject>(std::make_shared<const CorvaneFile>(m_file)));
    m_container->setSettings(std::move(settings));
}

// Closing is a request on the bus for this component id; the widget does not delete itself, and
// without a bus or an id nothing happens.
void ZTFileRecordViewerSlideout::onCloseClick()
{
    ZTTracerMixin::trace(logger());
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

} // namespace zt
