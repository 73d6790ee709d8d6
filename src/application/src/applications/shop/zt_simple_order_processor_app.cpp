/*
 * Runs an order job from a form: the user fills three forms over one record, starts processing,
 * follows the log and downloads the resulting folder. ZTSopState holds the record, the templates
 * and the run, and the widget mirrors it. An edit travels through ON_ValueChanged to the state,
 * whose signals mark forms as dirty for a single queued redraw. The work area is built when
 * templates are first loaded, so methods that signals can reach earlier test for their widgets and
 * return. It is then kept, and only the log viewer and the download button are replaced.
 */
#include "application/applications/shop/zt_simple_order_processor_app.h"

#include "application/l10n/application_text.h"
#include "core/apps/zt_tab_page.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/tabs/zt_tabbed_pages.h"
#include "zt_sop_forms.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_sop_app {

constexpr int kPageMargin = 10;
constexpr int kFormsGap = 20;
// Taken off the work area's width, or off half of it, to get the data width of a form;
// renderParameters does the sum.
constexpr int kDataInset = 342;
constexpr int kDownloadGap = 20;
constexpr qint64 kPreviewRows = 999999;
const QColor kWorkAreaGrey = QColor::fromRgba(0xFFF5F5F5);

// The work area's ground: light grey with a border.
class ZTSopWorkArea final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ThemeData &theme = ThemeQt::current();
        QPainter painter(this);
        // A theme without a divider colour falls back to the outline colour of its scheme.
        painter.setPen(QPen(theme.dividerColor.value_or(theme.colorScheme.outline), 1));
        painter.setBrush(theme.isDark() ? theme.colorScheme.surface : kWorkAreaGrey);
        // A pen one pixel wide is centred on its path, so the half pixel inset keeps the whole
        // line inside the widget. For a size of 100 by 50 the path runs from 0.5 to 99.5 and from
        // 0.5 to 49.5, and the line covers exactly the outermost pixels. Without the inset its
        // outer half would be cut off.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

ZTSopServices sopServicesOf(const ZTComponentContext &context)
{
    ZTSopServices services{.client = context.client(),
                           .bus = context.bus,
                           .uuids = context.uuids,
                           .userInfo = context.userInfo,
                           .files = context.stores.files,
                           .folders = context.stores.folders};
    // With no customer configuration, impositionFolder keeps the default that ZTSopServices gives
    // it.
    if (context.customerConfiguration)
        services.impositionFolder = context.customerConfiguration->folderImposition();
    return services;
}

// A form's holder, giving its rows their label and data widths.
QWidget *formHolder(double dataWidth, QWidget *parent)
{
    // The provider sits on the holder and not on the page, so each form finds its own widths. That
    // is what lets one wide and two narrow forms share a page.
    auto *holder = new QWidget(parent);
    (new ZTProvider(holder))->provide<ZTFormFieldModel>([dataWidth](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{
            .dataWidth = dataWidth, .labelWidth = ZTSimpleOrderProcessorApp::kLabelWidth});
    });
    // renderParameters reaches this column through holder->layout() to add the form's container.
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    return holder;
}

// A value the form's fetch left out is written as none of its kind, so a cleared pick clears.
void fillEmpty(IDatabaseObject &record, ZTSopForm form, const ZTSopState &state)
{
    // The definitions are taken from the state as it is before the change is applied, so they are
    // those of the form the user has just edited.
    for (const CorvaneMetadataDefinition &definition : ZTSopFormDefinitions::of(form, state)) {
        if (!isNone(record.getField(definition.name)))
            continue;
        // An int field without a value becomes 0 and a String field an empty string; a field of
        // another type stays without a value. Fields that do have a value were passed over above.
        if (definition.valueType == u"int")
            record.setField(definition.name, qint64(0));
        else if (definition.valueType == u"String")
            record.setField(definition.name, QString());
    }
}

} // namespace zt_sop_app

using namespace zt_sop_app;

QWidget *ZTSimpleOrderProcessorApp::create(const ZTComponentContext &context,
                                           const std::optional<QString> &key,
                                           const std::optional<JsonMap> &parameters,
                                           QWidget *parent)
{
    return new ZTSimpleOrderProcessorApp(context, key, parameters, parent);
}

ZTSimpleOrderProcessorApp::ZTSimpleOrderProcessorApp(const ZTComponentContext &context,
                                                     std::optional<QString> key,
                                                     std::optional<JsonMap> parameters,
                                                     QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    ZTTracerMixin::trace(logger());
    m_state = new ZTSopState(sopServicesOf(context), kTalkbackSilenceLimit, this);
    // The body is a stack of up to three pages: the spinner, the note that there are no templates,
    // and the work area. The first two are made here, the third by renderBody when it is first
    // needed.
    m_body = new QWidget;
    m_bodyStack = new QStackedLayout(m_body);
    m_loading = new QWidget(m_body);
    auto *spinning = new QHBoxLayout(m_loading);
    spinning->addWidget(new ZTCircularProgressIndicator({}, m_loading), 0, Qt::AlignCenter);
    m_bodyStack->addWidget(m_loading);
    m_none = new QWidget(m_body);
    auto *noneColumn = new QVBoxLayout(m_none);
    noneColumn->addStretch(1);
    // The label gets its text from renderBody, and again from changeEvent after a language change.
    m_noTemplates = new QLabel(m_none);
    m_noTemplates->setTextFormat(Qt::PlainText);
    noneColumn->addWidget(m_noTemplates, 0, Qt::AlignHCenter);
    QPointer<ZTSopState> state(m_state);
    m_refresh =
        new ZTRefreshButton({.onPressed =
                                 [state] {
                                     if (state)
                                         detach(state->loadTemplates(), "the imposition templates");
                                 },
                             .withLabel = true},
                            m_none);
    noneColumn->addWidget(m_refresh, 0, Qt::AlignHCenter);
    noneColumn->addStretch(1);
    m_bodyStack->addWidget(m_none);
    placeFrame({.body = m_body});

    // The order matters: renderBody may create the forms, and scheduleForms returns without doing
    // anything while there are none.
    connect(m_state, &ZTSopState::templatesChanged, this, [this] {
        renderBody();
        scheduleForms();
    });
    connect(m_state, &ZTSopState::recordChanged, this, &ZTSimpleOrderProcessorApp::scheduleForms);
    connect(m_state, &ZTSopState::columnOptionsChanged, this,
            &ZTSimpleOrderProcessorApp::scheduleForms);
    connect(m_state, &ZTSopState::validationChanged, this,
            &ZTSimpleOrderProcessorApp::scheduleForms);
    connect(m_state, &ZTSopState::invalidChanged, this,
            &ZTSimpleOrderProcessorApp::renderFooterState);
    connect(m_state, &ZTSopState::previewsChanged, this,
            &ZTSimpleOrderProcessorApp::renderPreviews);
    // A request that comes before the pages exist is not acted on here; the pages later open at
    // the state's own tab index.
    connect(m_state, &ZTSopState::tabRequested, this, [this](int index) {
        if (m_pages)
            m_pages->navigateTo(index);
    });
    ZTSopRun &run = m_state->run();
    // The busy flag reaches three places: it disables the forms, sets how many lines the log
    // keeps, and switches the footer between its buttons and the progress display.
    connect(&run, &ZTSopRun::busyChanged, this, [this] {
        scheduleForms();
        renderLog();
        renderFooterState();
    });
    connect(&run, &ZTSopRun::progressChanged, this, &ZTSimpleOrderProcessorApp::renderFooterState);
    connect(&run, &ZTSopRun::outputChanged, this, &ZTSimpleOrderProcessorApp::renderFooterState);
    // The body is drawn for the state's starting condition first. The load begins only when the
    // signals are connected, so a result that arrives at once is not missed.
    renderBody();
    detach(m_state->loadTemplates(), "the imposition templates");
}

ZTSimpleOrderProcessorApp::~ZTSimpleOrderProcessorApp()
{
    ZTTracerMixin::trace(logger());
    // The viewer and the forms go before the state they show.
    deleteFrame();
}

std::function<QString()> ZTSimpleOrderProcessorApp::caption(QWidget *) const
{
    return currentText(&ApplicationText::sopCaption);
}

ZTMetadataContainer *ZTSimpleOrderProcessorApp::form(ZTSopForm form) const
{
    // Null until renderParameters has run. The enum's value is the index, here as in m_formsDirty.
    return m_forms[int(form)];
}

void ZTSimpleOrderProcessorApp::changeEvent(QEvent *event)
{
    ZTTabFrame::changeEvent(event);
    // This label holds a plain string and has to be set again, while the tab captions are handed
    // over through currentText.
    if (event->type() == QEvent::LanguageChange && m_noTemplates)
        m_noTemplates->setText(ApplicationText::current().sopNoTemplates());
}

void ZTSimpleOrderProcessorApp::renderBody()
{
    m_noTemplates->setText(ApplicationText::current().sopNoTemplates());
    switch (m_state->templatesState()) {
    case ZTSopState::Templates::loading:
        // Once shown, the form stays while the templates load again.
        if (!m_workArea)
            m_bodyStack->setCurrentWidget(m_loading);
        return;
    case ZTSopState::Templates::none:
        // A work area built earlier stays in the stack behind this page and is shown again, with
        // its forms, when templates are back.
        m_bodyStack->setCurrentWidget(m_none);
        return;
    case ZTSopState::Templates::loaded:
        break;
    }
    if (!m_workArea) {
        // The new containers have no settings yet, so all three forms need a first rendering,
        // which the queued pass does.
        m_formsDirty[0] = m_formsDirty[1] = m_formsDirty[2] = true;
        auto *centred = new QWidget(m_body);
        auto *row = new QHBoxLayout(centred);
        row->setContentsMargins(0, 0, 0, 0);
        // Equal stretches on both sides keep the work area, which has a fixed width, in the
        // middle.
        row->addStretch(1);
        row->addWidget(renderWorkArea());
        row->addStretch(1);
        m_bodyStack->addWidget(centred);
    }
    // The work area was made without a parent, and adding it to the row put it under the centring
    // widget. That widget is the stack's page, so it is the one to select.
    m_bodyStack->setCurrentWidget(m_workArea->parentWidget());
}

QWidget *ZTSimpleOrderProcessorApp::renderWorkArea()
{
    m_workArea = new ZTSopWorkArea;
    m_workArea->setFixedWidth(kWorkAreaWidth);
    m_workArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(m_workArea);
    // One pixel on each side leaves the painted border uncovered.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    m_sheetPreview = new ZTSpreadsheetDataGrid(context(), std::nullopt, kPreviewRows);
    m_noodPreview = new ZTSpreadsheetDataGrid(context(), std::nullopt, kPreviewRows);
    m_outputPage = new QWidget;
    m_outputColumn = new QVBoxLayout(m_outputPage);
    m_outputColumn->setContentsMargins(0, 0, 0, 0);
    const auto caption = [](ApplicationText::Member member) { return currentText(member); };
    QPointer<ZTSopState> state(m_state);
    // The order of the pages gives them their indexes: 0 for the parameters, 1 and 2 for the two
    // previews, 3 for the output. The state stores such an index and asks for tabs by it, so
    // moving a page changes what those numbers mean.
    m_pages = new ZTTabbedPages(
        {.showTabs = true,
         .pages = {std::make_shared<ZTTabPage>(u"parameters"_s,
                                               caption(&ApplicationText::sopTabParameters),
                                               renderParameters()),
                   std::make_shared<ZTTabPage>(u"spreadsheetId"_s,
                                               caption(&ApplicationText::sopTabSpreadsheet),
                                               m_sheetPreview),
                   std::make_shared<ZTTabPage>(u"noodpakkettenId"_s,
                                               caption(&ApplicationText::sopTabNoodpakketten),
                                               m_noodPreview),
                   std::make_shared<ZTTabPage>(u"output"_s, caption(&ApplicationText::sopTabOutput),
                                               m_outputPage)},
         .initialIndex = m_state->tabIndex(),
         .onChanged =
             [state](int index) {
                 if (state)
                     state->setTabIndex(index);
             },
         .context = &context()},
        m_workArea);
    column->addWidget(m_pages, 1);
    column->addWidget(renderFooter());
    // Signals that came before these widgets existed were passed by, so the log, the previews and
    // the footer are brought up to date once. renderFooter has to come first, as renderFooterState
    // works on the widgets it makes.
    renderLog();
    renderPreviews();
    renderFooterState();
    return m_workArea;
}

QWidget *ZTSimpleOrderProcessorApp::renderParameters()
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page scrolls down only; the forms take the width there is.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    // If the work area were 1200 wide, the full-width form would get 858 for its data and each of
    // the paired forms 258. Half the work area has to stay above kDataInset, or the second value
    // is no longer positive.
    const double wide = kWorkAreaWidth - kDataInset;
    const double half = kWorkAreaWidth / 2.0 - kDataInset;
    // The container starts with blank settings and is registered under its form's index, where
    // renderForm finds it later.
    const auto addForm = [&](ZTSopForm form, QWidget *holder) {
        auto *container =
            new ZTMetadataContainer(context(), std::make_shared<ZTMetadataSettings>(), {}, holder);
        holder->layout()->addWidget(container);
        m_forms[int(form)] = container;
    };
    QWidget *first = formHolder(wide, page);
    addForm(ZTSopForm::choices, first);
    column->addWidget(first);
    auto *pair = new QHBoxLayout;
    pair->setSpacing(kFormsGap);
    QWidget *second = formHolder(half, page);
    addForm(ZTSopForm::columns, second);
    QWidget *third = formHolder(half, page);
    addForm(ZTSopForm::addresses, third);
    // Aligned to the top, so that the shorter of the two forms is not centred against the longer
    // one.
    pair->addWidget(second, 1, Qt::AlignTop);
    pair->addWidget(third, 1, Qt::AlignTop);
    column->addLayout(pair);
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget *ZTSimpleOrderProcessorApp::renderFooter()
{
    QPointer<ZTSopState> state(m_state);
    m_clear = new ZTClearButton({.onPressed =
                                     [state] {
                                         if (state)
                                             state->clear();
                                     },
                                 .withLabel = true});
    m_process = new ZTProcessButton({.onPressed =
                                         [state] {
                                             if (state)
                                                 detach(state->process(), "processing the order");
                                         },
                                     .withLabel = true});
    // The spinner and the bar share this holder, and renderFooterState shows one of them at a time
    // while a job runs.
    m_progressHolder = new QWidget;
    auto *progress = new QHBoxLayout(m_progressHolder);
    progress->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ZTCircularProgressIndicator({}, m_progressHolder);
    // The maximum of 100 means that the run's progress is passed on as it is, without scaling.
    m_bar = new ZTLinearProgressIndicator(
        {.color = QColor(0xFF4CAF50), .value = 0, .maximum = 100, .width = kBarWidth},
        m_progressHolder);
    progress->addWidget(m_spinner, 0, Qt::AlignCenter);
    progress->addWidget(m_bar, 0, Qt::AlignCenter);
    // Starts without a button. renderFooterState makes one when the run has output.
    m_downloadHolder = new QWidget;
    auto *download = new QHBoxLayout(m_downloadHolder);
    download->setContentsMargins(kDownloadGap, 0, 0, 0);
    return new ZTDialogFooter(
        {.children = {m_clear, ZTDialogFooter::flexibleSpace(), m_progressHolder,
                      ZTDialogFooter::flexibleSpace(), m_process, m_downloadHolder},
         .cornerRadius = 0});
}

void ZTSimpleOrderProcessorApp::scheduleForms()
{
    // The three forms are created together, so testing the first is enough.
    if (!m_forms[0])
        return;
    // While the column form is being edited, a signal marks the choices and the addresses but not
    // the columns. An edit in the choices marks all three. Flags are only set here, so a form
    // marked earlier stays marked even if it is now the one being edited.
    for (const ZTSopForm form : {ZTSopForm::choices, ZTSopForm::columns, ZTSopForm::addresses}) {
        // A column form's own edit keeps its editors (a typed order number keeps its focus).
        if (m_editing != form || form == ZTSopForm::choices)
            m_formsDirty[int(form)] = true;
    }
    // Several signals from one change lead to one pass: a new record and a new validation each set
    // their flags, but only the first queues the call.
    if (m_formsScheduled)
        return;
    m_formsScheduled = true;
    // After the handler that changed the state: a form may be calling back from its editor.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before rendering, so that a change made while the forms are drawn can queue
            // another pass.
            m_formsScheduled = false;
            renderForms();
        },
        Qt::QueuedConnection);
}

void ZTSimpleOrderProcessorApp::renderForms()
{
    for (const ZTSopForm form : {ZTSopForm::choices, ZTSopForm::columns, ZTSopForm::addresses}) {
        // The flag is taken down before the form is drawn, so a mark set during the drawing
        // survives until the next pass.
        if (std::exchange(m_formsDirty[int(form)], false))
            renderForm(form);
    }
}

void ZTSimpleOrderProcessorApp::renderForm(ZTSopForm form)
{
    ZTMetadataContainer *container = m_forms[int(form)];
    if (!container)
        return;
    // New settings are built on each rendering and swapped in whole at the end; the container
    // never sees them half filled.
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->disabled = m_state->isBusy();
    settings->showFileType = false;
    settings->showSystemFields = false;
    // The choices grey what does not apply; the column forms leave it out (empty while busy).
    settings->showInactive = form == ZTSopForm::choices;
    // Only the choices form shows the validation; the column forms get an empty result.
    settings->validationResult =
        form == ZTSopForm::choices ? m_state->validation() : CorvaneValidationResult();
    if (const FoldersStore *folders = context().stores.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    settings->metadataDefinitionsStore = context().stores.definitionLookup();
    settings->extraDefinitions = ZTSopFormDefinitions::of(form, *m_state);
    // The container edits a clone. What the user types therefore reaches the state's record only
    // through changeForm, and fetchData reads the clone's side.
    settings->setEntity(std::shared_ptr<IDatabaseObject>(m_state->record().cloneObject()));
    QPointer<ZTSimpleOrderProcessorApp> self(this);
    // Capturing the form tells ON_ValueChanged which container to read, as the same callback code
    // serves all three.
    settings->valueChangedCallback = [self, form](IMetadataEditorComponent &component,
                                                  IMetadataEditorState &) {
        if (self)
            self->ON_ValueChanged(form, component.metadataDefinition().name);
    };
    container->setSettings(std::move(settings));
}

void ZTSimpleOrderProcessorApp::ON_ValueChanged(ZTSopForm form, const QString &field)
{
    ZTTracerMixin::trace(logger());
    ZTMetadataContainer *container = m_forms[int(form)];
    if (!container)
        return;
    // The whole form is read and not just the changed field; the field's name goes along so that
    // the state knows what was edited.
    const ZTMetadataFetchResult data = container->fetchData();
    if (!data.record)
        return;
    fillEmpty(*data.record, form, *m_state);
    // m_editing is set just for the time until detach returns, so scheduleForms can tell signals
    // caused by this edit. It has to be reset right after: signals raised later, by work still
    // going on, then mark all three forms.
    m_editing = form;
    detach(m_state->changeForm(form, field, data.record), "an order form change");
    m_editing.reset();
}

void ZTSimpleOrderProcessorApp::renderLog()
{
    if (!m_outputColumn)
        return;
    const bool busy = m_state->isBusy();
    // The viewer is replaced only when the busy flag has changed, because its line limit is given
    // at construction. Other calls leave it, and the user's place in it, alone.
    if (m_log && busy == m_logBusy)
        return;
    m_logBusy = busy;
    // Deleting the viewer also takes it out of the output column, so the new one takes its place;
    // on the first run the pointer is null and nothing happens.
    delete m_log;
    // While a job runs only the newest lines, kept in view; then every line.
    m_log = new ZTLogViewer(
        m_state->run().logStore(),
        {.limit = busy ? double(kBusyLogLimit) : std::numeric_limits<double>::infinity(),
         .showTime = true},
        m_outputPage);
    m_outputColumn->addWidget(m_log);
}

void ZTSimpleOrderProcessorApp::renderPreviews()
{
    // An id of 0 or below means no file and becomes nullopt. Comparing first keeps a grid from
    // being given the file it already shows: with id 0 and an empty grid both sides are nullopt
    // and nothing is set.
    const auto idOf = [](qint64 id) { return id > 0 ? std::optional<qint64>(id) : std::nullopt; };
    if (m_sheetPreview && m_sheetPreview->fileId() != idOf(m_state->spreadsheetPreviewId()))
        m_sheetPreview->setFileId(idOf(m_state->spreadsheetPreviewId()));
    if (m_noodPreview && m_noodPreview->fileId() != idOf(m_state->noodpakkettenPreviewId()))
        m_noodPreview->setFileId(idOf(m_state->noodpakkettenPreviewId()));
}

void ZTSimpleOrderProcessorApp::renderFooterState()
{
    // renderFooter makes all the footer's widgets in one go, so this one stands for the rest.
    if (!m_process)
        return;
    const ZTSopRun &run = m_state->run();
    const bool busy = run.isBusy();
    m_clear->setDisabled(busy);
    m_process->setDisabled(busy || m_state->isInvalid());
    m_progressHolder->setVisible(busy);
    // Negative progress stands for an unknown amount: at -1 the spinner shows and the bar is
    // hidden, from 0 on it is the other way round. Neither is seen unless the holder is visible,
    // that is, while the run is busy.
    m_spinner->setVisible(run.progress() < 0);
    m_bar->setVisible(run.progress() >= 0);
    m_bar->setValue(run.progress());
    const qint64 folder = run.outputFolderId();
    // The button needs a real folder and a finished run; with folder 12 it stays disabled until
    // busy ends.
    const bool downloadDisabled = busy || folder <= 0;
    // Without output the button is removed and its pointer set to null, so the test below makes a
    // new one when output is there again.
    if (!run.outputReady()) {
        delete m_download;
        m_download = nullptr;
        m_downloadHolder->hide();
        return;
    }
    // The button takes its folder and state when made: made anew when they change.
    if (!m_download || folder != m_downloadFolder || downloadDisabled != m_downloadDisabled) {
        // If folder 12 is ready while the run is still busy, the button is made disabled. When
        // busy ends, the disabled state no longer matches the remembered one and an enabled button
        // replaces it. A mere progress signal changes neither value and leaves the button as it
        // is.
        delete m_download;
        m_download = new ZTFolderDownloadButton(context(),
                                                {.disabled = downloadDisabled,
                                                 .withLabel = true,
                                                 .askForTool = true,
                                                 .folderId = folder},
                                                m_downloadHolder);
        m_downloadHolder->layout()->addWidget(m_download);
        // Remembered for the comparison above; both values must be stored whenever a button is
        // made, or it would be rebuilt on the next call.
        m_downloadFolder = folder;
        m_downloadDisabled = downloadDisabled;
    }
    m_downloadHolder->show();
}

} // namespace zt
