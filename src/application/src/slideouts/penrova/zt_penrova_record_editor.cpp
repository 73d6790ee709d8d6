/*
 * Lays out an editor with a canvas stage on the left, a scrolling column of panels on the right
 * and a button bar under that column. The constructor clones the record into an edit session,
 * which the panels and the flow share, and the flow also works on the stage's host. Each button
 * starts a step of the flow, and the signals of flow and session come back to updateState(), which
 * sets the busy state and the buttons. Field edits are copied from the session into the record
 * model. Loading starts at the end of the constructor and again whenever the user retries after a
 * failure.
 */
#include "application/slideouts/penrova/zt_penrova_record_editor.h"

#include "application/slideouts/penrova/zt_penrova_panels.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "core/penrova/zt_penrova_image_provider.h"
#include "core/penrova/zt_penrova_interpolation_provider.h"
#include "core/penrova/zt_penrova_reformat_queue.h"
#include "core/penrova/zt_penrova_scripting_provider.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/penrova/zt_penrova_editor_stage.h"
#include "widgets/penrova/zt_penrova_image_browser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QPainter>

namespace zt {

namespace zt_penrova_record_editor {

// The bar's shadow along its top.
class ButtonBar final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, 6);
        QColor top = palette().color(QPalette::Mid);
        // An alpha of 110 out of 255 starts the shadow at about 43 percent and the gradient fades
        // it to nothing over 6 pixels; below that nothing is painted.
        top.setAlpha(110);
        shade.setColorAt(0, top);
        shade.setColorAt(1, Qt::transparent);
        painter.fillRect(QRect(0, 0, width(), 6), shade);
    }
};

ZTTextLanguage languageNow()
{
    return CorvaneText::current().language();
}

} // namespace zt_penrova_record_editor

using namespace zt_penrova_record_editor;

// The order of construction matters: the panels need the session and the stage's host, and the
// flow needs both of these and the reformat queue of the panels' form. Signals are connected
// before open(), so no change of the first load is missed.
ZTPenrovaRecordEditor::ZTPenrovaRecordEditor(const ZTComponentContext &context,
                                             std::shared_ptr<ZTDatabaseObjectModel> record,
                                             Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_record(std::move(record))
    , m_params(std::move(params))
{
    // A missing record is replaced by an empty model, so the clone below and the later setRecord()
    // calls have an object to work on.
    if (!m_record)
        m_record = std::make_shared<ZTDatabaseObjectModel>();
    // The session gets a clone, so its edits reach the caller's model only through the
    // fieldValueChanged handler below.
    m_session = std::make_shared<ZTRecordEditSession>(
        std::shared_ptr<const IDatabaseObject>(m_record->record().cloneObject()));
    m_report = new ZTValidationReportModel(this);

    m_images = std::make_shared<ZTPenrovaImageProvider>(ZTPenrovaImageProvider::Services{
        .client = m_context.client(),
        .userInfo = m_context.userInfo,
        .downloads = m_context.services.downloads,
        .network = std::make_shared<QNetworkAccessManager>(),
        .browser = std::make_shared<ZTPenrovaImageBrowser>(this, m_context)});
    penrova::PenrovaEditorContext editor;
    editor.imageProvider = m_images;
    // Without callbacks both providers keep their default state and the editor gets neither from
    // the customer's side.
    if (ZTCustomerCallbackProviders *callbacks = m_context.callbacks) {
        editor.interpolationProvider = callbacks->penrovaInterpolationProvider;
        editor.scriptingProvider = callbacks->penrovaScriptingProvider;
    }
    editor.language = languageNow();
    editor.hostData = ZTPenrovaInterpolationProvider::hostData(m_record);
    QPointer<ZTFontAvailabilityModel> fonts = m_context.fontAvailability;
    m_stage = new ZTPenrovaEditorStage({.context = std::move(editor),
                                        .settings = {},
                                        .timeouts = m_params.timeouts,
                                        .fontFamilies = {}},
                                       this);

    m_panels = new ZTPenrovaPanels(
        m_context, m_session,
        {.report = m_report, .canvas = &m_stage->host(), .formContext = m_params.formContext},
        nullptr);
    const QPointer<ZTPenrovaPanels> panels = m_panels;
    // The callback is kept in a session held by shared pointer, which can outlive the panels,
    // hence the guarded pointer. It changes the outgoing object in place and does so alike for
    // each send step.
    m_session->setShape([panels](IDatabaseObject &sent, ZTSendStep) {
        if (panels)
            panels->applyChoices(sent);
    });
    m_column = new ZTScrollContainer(m_panels, {}, this);
    static_cast<ZTScrollContainer *>(m_column)->setWidgetResizable(true);

    m_buttonBar = new ButtonBar(this);
    auto *bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(20, 0, 20, 0);
    m_validate = new ZTValidateButton({.onPressed = [this] { validate(); }, .withLabel = true});
    m_cancel = new ZTCancelButton({.onPressed = [this] { cancel(); }, .withLabel = true});
    m_save = new ZTSaveButton({.onPressed = [this] { save(); }, .withLabel = true});
    bar->addWidget(m_validate);
    bar->addStretch(1);
    bar->addWidget(m_cancel);
    bar->addSpacing(20);
    bar->addWidget(m_save);

    QPointer<ZTUserInfoModel> user = m_context.userInfo;
    // The flow receives the session and the host by reference and owns neither, so both must
    // outlive it; the destructor sees to that.
    m_flow = new ZTPenrovaEditorFlow(
        *m_session, m_stage->host(),
        ZTPenrovaEditorServices{
            .client = m_context.client(),
            .bus = m_context.bus,
            .userInfo = m_context.userInfo,
            .definitions = m_context.stores.definitionLookup(),
            .validation = m_context.callbacks ? m_context.callbacks->validationProvider : nullptr,
            .fontFiles = [fonts] { return fonts ? fonts->getAvailable() : QStringList(); },
            .reformats = m_panels->form()->reformats()},
        this);
    connect(m_flow, &ZTPenrovaEditorFlow::busyChanged, this, [this] { updateState(); });
    connect(m_flow, &ZTPenrovaEditorFlow::loadChanged, this, [this] { updateState(); });
    connect(m_flow, &ZTPenrovaEditorFlow::finished, this, [this] {
        if (m_closed)
            return;
        // Set before the callback runs, so a second finished signal, even one raised from within
        // onClose, does not close twice.
        m_closed = true;
        if (m_params.onClose)
            m_params.onClose();
    });
    // The canvas's texts read the record being edited: the model follows every edit.
    connect(m_session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this] { m_record->setRecord(m_session->edited()); });
    // An absent report, or one whose JSON is no object, leaves the report model as it was; the
    // buttons are brought up to date in either case.
    connect(m_session.get(), &ZTRecordEditSession::reportChanged, this, [this] {
        if (m_session->report())
            if (const JsonMapPtr report = m_session->report()->toJson().toMap())
                m_report->setReport(*report);
        updateState();
    });
    connect(m_session.get(), &ZTRecordEditSession::busyChanged, this, [this] { updateState(); });
    updateState();
    open();
}

ZTPenrovaRecordEditor::~ZTPenrovaRecordEditor()
{
    // The column's form reformats through the stage's host: it goes first.
    delete m_column;
    // Deleted by hand and not left to the parent: QWidget deletes its children only after the
    // members are gone, when the flow's reference to the session could already dangle. The stage
    // follows last because the flow refers to its host.
    delete m_flow;
    delete m_stage;
}

// Clears an earlier failure notice first, so a retry starts with a clean stage, then loads in a
// detached task and returns at once.
void ZTPenrovaRecordEditor::open()
{
    m_stage->showLoadFailure(std::nullopt);
    // The lambda captures nothing and takes its state as parameters: a coroutine copies its
    // parameters into its own frame, whereas captures would vanish with the temporary lambda at
    // the first suspension.
    detach(
        [](QPointer<ZTPenrovaRecordEditor> self, ZTPenrovaEditorFlow *flow) -> QCoro::Task<> {
            const ZTPenrovaEditorFlow::Load load = co_await flow->open();
            // The editor can be destroyed while the load is awaited, so nothing of it is touched
            // before this test.
            if (!self)
                co_return;
            if (load == ZTPenrovaEditorFlow::Load::failed)
                self->m_stage->showLoadFailure(CorvaneText::current().layoutNotLoaded(), [self] {
                    if (self)
                        self->open();
                });
        }(QPointer(this), m_flow),
        "opening a layout");
}

void ZTPenrovaRecordEditor::validate()
{
    detach(m_flow->validate(), "validating a layout file");
}

void ZTPenrovaRecordEditor::save()
{
    detach(m_flow->save(), "saving a layout file");
}

// Does not call onClose itself; that happens only in the handler of the flow's finished signal.
void ZTPenrovaRecordEditor::cancel()
{
    m_flow->cancel();
}

void ZTPenrovaRecordEditor::whenSettled(std::function<void()> release)
{
    m_session->whenSettled(std::move(release));
}

// Works out the whole state anew on each call, so it does not matter which of the connected
// signals arrives first. Cancel stays enabled even while the flow is busy, which keeps a way out.
void ZTPenrovaRecordEditor::updateState()
{
    const bool busy = m_flow && m_flow->isBusy();
    m_stage->setBusy(busy);
    m_panels->setBusy(busy);
    m_validate->setEnabled(m_flow && m_flow->mayValidate());
    m_save->setEnabled(m_flow && m_flow->maySave());
    m_cancel->setEnabled(true);
}

// Takes half the editor's width, but no less than the buttons need and never more than the
// slideout width. With a slideout width of 600 and buttons of 420, an editor 1400 wide gives 600,
// one of 1000 gives 500 and one of 700 gives 420. The slideout width is read once, at the first
// call.
int ZTPenrovaRecordEditor::columnWidth() const
{
    static const int width = int(ZTFormFieldModel().slideoutWidth());
    // Narrower than the form's width only down to what the three labelled buttons need.
    const int buttons = m_buttonBar ? m_buttonBar->sizeHint().width() : 0;
    return std::min(width, std::max(buttons, this->width() / 2));
}

// Places the children by hand, measured from the right edge: the column ends 18 pixels above the
// button bar and the stage gets what is left after the gap. Both differences are held at zero or
// more, so a tiny window yields empty areas and no negative sizes.
void ZTPenrovaRecordEditor::resizeEvent(QResizeEvent *)
{
    const int column = columnWidth();
    const int left = std::max(0, width() - column - kColumnGap);
    m_stage->setGeometry(0, 0, left, height());
    m_column->setGeometry(width() - column, 0, column,
                          std::max(0, height() - kButtonBarHeight - 18));
    m_buttonBar->setGeometry(width() - column, height() - kButtonBarHeight, column,
                             kButtonBarHeight);
}

void ZTPenrovaRecordEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The failure notice holds its text as it was when shown, so after a change of language it is
    // set again, with a new retry handler. The layout is not loaded again for this.
    if (event->type() == QEvent::LanguageChange && m_flow &&
        m_flow->load() == ZTPenrovaEditorFlow::Load::failed)
        m_stage->showLoadFailure(CorvaneText::current().layoutNotLoaded(), [self = QPointer(this)] {
            if (self)
                self->open();
        });
}

} // namespace zt
