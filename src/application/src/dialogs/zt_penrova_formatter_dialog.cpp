/*
 * Drives a ZTPenrovaFormatterRun over the payload's records on a read-only canvas, with a progress
 * bar and a failure text, and closes itself when the run ends well. create turns component
 * parameters into Params; the constructor ties canvas, run and buttons together; showEvent or a
 * caller's start sets the run going. The run's changed and finished signals lead to refresh, which
 * derives what is visible from the run's state, and to onFinished, which decides on closing.
 * m_record is shared by the canvas and the run, and the run must be deleted before the canvas.
 */
#include "application/dialogs/zt_penrova_formatter_dialog.h"

#include "application/applications/zt_features.h"
#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/events/app_events.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/penrova/zt_penrova_image_provider.h"
#include "core/penrova/zt_penrova_interpolation_provider.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/penrova/zt_penrova_canvas_host.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr QRgb kGreen = 0xFF198754;
constexpr QRgb kRed = 0xFFDC3545;

// Zero and negative widths count as not given and fall back to the width of a default form field
// model.
int slideoutWidthOr(int width)
{
    return width > 0 ? width : int(ZTFormFieldModel().slideoutWidth());
}

// The canvas of the dialog: not editable, its pictures through the client, its texts filled
// from the file being formatted, the edition's scripts.
ZTPenrovaCanvasHost::Params canvasParams(const ZTComponentContext &context,
                                         const std::shared_ptr<ZTDatabaseObjectModel> &record)
{
    ZTPenrovaCanvasHost::Params params;
    params.settings.enabled = false;
    params.context.imageProvider = std::make_shared<ZTPenrovaImageProvider>(
        ZTPenrovaImageProvider::Services{.client = context.client(),
                                         .userInfo = context.userInfo,
                                         .downloads = context.services.downloads,
                                         .network = std::make_shared<QNetworkAccessManager>(),
                                         .browser = nullptr});
    // Without callbacks both providers stay unset.
    if (const auto *callbacks = context.callbacks) {
        params.context.interpolationProvider = callbacks->penrovaInterpolationProvider;
        params.context.scriptingProvider = callbacks->penrovaScriptingProvider;
    }
    // The same record object is given to the run, so the canvas's texts can follow the file in
    // work.
    params.context.hostData = ZTPenrovaInterpolationProvider::hostData(record);
    params.context.language = ApplicationText::current().language();
    return params;
}

} // namespace

void registerPenrovaFormatterFeature(ZTFeatureRegistrar &registrar)
{
    registrar.components.add<ZTPenrovaFormatterDialog>(ZTComponentTags::penrovaFormatterDialog);
}

QWidget *ZTPenrovaFormatterDialog::create(const ZTComponentContext &context,
                                          const std::optional<QString> &key,
                                          const std::optional<JsonMap> &parameters, QWidget *parent)
{
    Params params;
    // The id is taken from the parameters if they hold a string, else from key, else from the
    // default: key "a" with componentId "b" gives "b", with componentId 5 it stays "a".
    params.componentId = key.value_or(params.componentId);
    if (parameters) {
        const JsonValue id = parameters->value(u"componentId");
        if (id.isString())
            params.componentId = id.toString();
        const JsonValue payload = parameters->value(u"payload");
        // The payload is JSON text inside the parameters. If it cannot be read, the dialog is
        // still made, with the default payload.
        try {
            params.payload = PenrovaFormatterDialogPayload::fromJsonString(payload.toString());
        } catch (const std::exception &error) {
            logger().log(Level::WARNING,
                         QStringLiteral("payload not read: ") + QString::fromUtf8(error.what()));
        }
    }
    return new ZTPenrovaFormatterDialog(context, std::move(params), parent);
}

QString ZTPenrovaFormatterDialog::titleText()
{
    return QStringLiteral("PDF Formatter");
}

ZTPenrovaFormatterDialog::ZTPenrovaFormatterDialog(const ZTComponentContext &context, Params params,
                                                   QWidget *parent)
    : ZTDialog(
          [&] {
              // The base is initialised first, so params is still whole here; m_params takes it
              // over later. A width of 600 gives a dialog 900 wide and 600 high.
              const int width = slideoutWidthOr(params.slideoutWidth);
              return ZTDialog::Params{.width = width * 3 / 2, .height = width};
          }(),
          parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_answer(this)
    , m_record(std::make_shared<ZTDatabaseObjectModel>())
{
    setObjectName(QStringLiteral("penrovaFormatterDialog"));
    auto *canvasBox = new QWidget;
    auto *canvasColumn = new QVBoxLayout(canvasBox);
    canvasColumn->setContentsMargins(0, 0, 0, 0);
    m_host = std::make_unique<ZTPenrovaCanvasHost>(canvasParams(m_context, m_record), canvasBox);
    if (auto *canvas = m_host->canvas())
        canvasColumn->addWidget(canvas, 1);
    m_failure = new QLabel;
    m_failure->setObjectName(QStringLiteral("penrovaFormatterFailure"));
    // Names in the failure text may hold angle brackets, which rich text would take for markup.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(QColor::fromRgba(kRed).name()));
    m_failure->hide();
    auto *body = new ZTDialogBody({.children = {canvasBox, m_failure}});
    // The closing stretch is kept but weighs 0, so the canvas box takes the spare height and the
    // failure text what it needs.
    body->column()->setStretch(body->column()->count() - 1, 0);
    body->column()->setStretchFactor(canvasBox, 1);

    // The run works on the canvas host and gets a bare pointer to the record, so both have to
    // outlive it; the destructor sees to that.
    m_run = new ZTPenrovaFormatterRun(
        *m_host,
        ZTPenrovaFormatterRun::Services{.client = m_context.client(),
                                        .files = m_context.stores.files,
                                        .bus = m_context.bus,
                                        .fonts = m_context.fontAvailability,
                                        .record = m_record.get()},
        m_params.payload.records, m_params.timings, this);
    m_bar = new ZTLinearProgressIndicator({.color = QColor::fromRgba(kGreen),
                                           .value = 0,
                                           .maximum = double(m_run->recordCount()),
                                           .width = kBarWidth});
    m_cancel = new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true});
    m_close = new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true});
    auto *footer = new ZTDialogFooter(
        {.children = {m_bar, ZTDialogFooter::flexibleSpace(), m_cancel, m_close}});
    setParts(new ZTDialogHeader([] { return titleText(); }), body, footer);

    // Only the reports meant for the user leave the canvas's own bus.
    if (auto *bus = m_context.bus) {
        // The outer bus may be destroyed before the canvas's; events are dropped then.
        const QPointer<ZTEventBus> to(bus);
        // The type_identity argument carries the event type, so that a plain call can choose it.
        // What listen returns is kept in m_forwarded until the destructor.
        auto forward = [&]<class E>(std::type_identity<E>) {
            m_forwarded.push_back(m_host->bus().listen<E>([to](const E &event) {
                if (to)
                    to->fire(event);
            }));
        };
        forward(std::type_identity<SimpleErrorEvent>{});
        forward(std::type_identity<SimpleOkEvent>{});
        forward(std::type_identity<FatalErrorEvent>{});
    }
    connect(m_run, &ZTPenrovaFormatterRun::changed, this, &ZTPenrovaFormatterDialog::refresh);
    connect(m_run, &ZTPenrovaFormatterRun::finished, this, &ZTPenrovaFormatterDialog::onFinished);
    // Sets the first visibility of bar and buttons, since no signal has come yet.
    refresh();
}

// Left to its QObject parent, the run would be deleted after the members, m_host and m_record
// among them, were gone. Hence the delete here, while they are still alive.
ZTPenrovaFormatterDialog::~ZTPenrovaFormatterDialog()
{
    m_forwarded.clear();
    // The run goes before the canvas it drives.
    delete m_run;
    m_run = nullptr;
}

void ZTPenrovaFormatterDialog::showEvent(QShowEvent *event)
{
    ZTDialog::showEvent(event);
    if (m_params.startWhenShown)
        start();
}

void ZTPenrovaFormatterDialog::start()
{
    m_run->schedule();
}

// Cancel and Close never show together: Cancel needs records in the queue and an unfinished run,
// Close an empty queue or a finished run with failures.
bool ZTPenrovaFormatterDialog::shouldRenderCancelButton() const
{
    return m_params.payload.withCloseButton && !m_run->queue().isEmpty() && !m_run->isFinished();
}

bool ZTPenrovaFormatterDialog::shouldRenderCloseButton() const
{
    // A run that named failures is ended by the user, with or without the flag.
    if (m_run->isFinished() && !m_run->failedNames().isEmpty())
        return true;
    return m_params.payload.withCloseButton && m_run->queue().isEmpty();
}

void ZTPenrovaFormatterDialog::refresh()
{
    // A single record gets no bar, as it could only jump from 0 to 1.
    const bool withBar = m_run->recordCount() > 1;
    m_bar->setVisible(withBar);
    m_bar->setValue(m_run->loadedCount());
    const bool withCancel = shouldRenderCancelButton();
    const bool withClose = shouldRenderCloseButton();
    m_cancel->setVisible(withCancel);
    m_close->setVisible(withClose);
    // The footer goes when none of its parts is visible, and leaves its room to the canvas.
    footer()->setVisible(withBar || withCancel || withClose);
    // Failures gathered during the run stay unshown until it has finished.
    const QString failure = m_run->isFinished() ? m_run->failureText() : QString();
    m_failure->setText(failure);
    m_failure->setVisible(!failure.isEmpty());
}

// Three good records close the dialog at once; one failure among them keeps it open, with the text
// and the Close button that refresh has just shown.
void ZTPenrovaFormatterDialog::onFinished()
{
    refresh();
    if (!m_run->failedNames().isEmpty())
        return;
    // An empty list with the close button waits for Close; every other end closes the dialog.
    if (m_run->recordCount() == 0 && m_params.payload.withCloseButton)
        return;
    m_answer.closeAfter(QStringLiteral("yes"), std::chrono::milliseconds(0));
}

void ZTPenrovaFormatterDialog::ON_CancelClick()
{
    logger().log(Level::FINE, QStringLiteral("cancel"));
    // Stops the run without closing the dialog, which is left to onFinished and the Close button.
    m_run->cancel();
    refresh();
}

// The answer is "yes" here as after a run without failures, so it does not tell the caller how the
// run went.
void ZTPenrovaFormatterDialog::ON_CloseClick()
{
    logger().log(Level::FINE, QStringLiteral("close"));
    m_answer.closeAfter(QStringLiteral("yes"), std::chrono::milliseconds(0));
}

} // namespace zt
