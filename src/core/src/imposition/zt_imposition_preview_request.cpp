/*
 * Keeps an SVG preview in step with the template parameters and, if there is one, the filename
 * composition. A change calls refresh(), which gathers the changes of one event loop turn into a
 * single ask(). That sends a snapshot of the arguments and hands the answer to show(), with a
 * placeholder for a blank or failed one. The object can be destroyed while a request is under way,
 * so ask() checks for itself after each wait.
 */
#include "core/imposition/zt_imposition_preview_request.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "protocol/client/client.h"

#include <QRegularExpression>

namespace zt {

ZTImpositionPreviewArguments
ZTImpositionPreviewArguments::of(const ZTImpositionParametersModel &parameters, qint64 customerId,
                                 qint64 fileId)
{
    // The definition is taken as text at this moment, so later edits to the model do not alter a
    // request already under way.
    return {.customerId = customerId,
            .fileId = fileId,
            .templateDefinition = parameters.toJsonText(),
            .showDebugInfo = parameters.showDebugInfo(),
            .showDimensions = parameters.showDimensions(),
            .showPageBoxes = parameters.showPageBoxes()};
}

const QString &ZTImpositionPreviewRequest::placeholder()
{
    static const QString text = QStringLiteral("<svg\n"
                                               "   xmlns=\"http://www.w3.org/2000/svg\"\n"
                                               "   id=\"svg2\"\n"
                                               "   class=\"ZTSvgComponent\"\n"
                                               "   height=\"240\"\n"
                                               "   width=\"320\"></svg>");
    return text;
}

// Works on the text without parsing it. An image element whose href is "a.png" goes, and so does
// one with no href at all; one whose href begins with "data:" stays. Since the word boundary also
// falls after a colon, xlink:href is matched as well.
QString ZTImpositionPreviewRequest::withoutOutsideReferences(const QString &svg)
{
    // An <image> element (self-closed or with a body) whose reference is not inline data.
    static const QRegularExpression outside(
        QStringLiteral(R"(<image\b(?![^>]*\bhref\s*=\s*["']\s*data:)[^>]*?(/>|>.*?</image\s*>))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString kept = svg;
    kept.remove(outside);
    return kept;
}

ZTImpositionPreviewRequest::ZTImpositionPreviewRequest(ZTImpositionParametersModel &parameters,
                                                       ZTFilenameComposerModel *composer,
                                                       Options options, QObject *parent)
    : QObject(parent)
    , m_parameters(parameters)
    , m_options(std::move(options))
    , m_svg(placeholder())
{
    // The model is held by reference, so it has to outlive this object.
    connect(&m_parameters, &ZTChangeNotifier::changed, this, &ZTImpositionPreviewRequest::refresh);
    // The composition is not sent, but its change is one the user expects to see redrawn.
    if (composer)
        connect(composer, &ZTChangeNotifier::changed, this, &ZTImpositionPreviewRequest::refresh);
    // Asks for the first preview without waiting for a change; until it arrives the placeholder is
    // shown.
    refresh();
}

ZTImpositionPreviewRequest::~ZTImpositionPreviewRequest() = default;

ZTImpositionPreviewArguments ZTImpositionPreviewRequest::arguments() const
{
    // The customer is asked for at every request, so a change of customer shows in the next one.
    // Without a callback the id is 0.
    return ZTImpositionPreviewArguments::of(
        m_parameters, m_options.customerId ? m_options.customerId() : 0, m_options.fileId);
}

void ZTImpositionPreviewRequest::refresh()
{
    // Three changes in one turn start one request: the first sets the flag and the other two
    // return here.
    if (m_scheduled)
        return;
    m_scheduled = true;
    detach(ask(), "asking for an imposition preview");
}

QCoro::Task<> ZTImpositionPreviewRequest::ask()
{
    const QPointer<ZTImpositionPreviewRequest> self(this);
    // Every change of this turn is in the one request that follows it.
    co_await afterThisTurn();
    if (!self)
        co_return;
    // Cleared before the arguments are read and the call is awaited, so a change that comes in
    // while the answer is pending schedules a new request instead of being lost.
    m_scheduled = false;
    ++m_requests;
    const std::optional<CallResult<QString>> answer =
        co_await m_query.ask(call(m_options.client, arguments()));
    if (!self || !answer)
        co_return; // overtaken by a newer request, or gone
    if (const CallFailure *failure = answer->failure()) {
        if (m_options.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_options.bus, *failure);
        // The earlier drawing is replaced, as it no longer matches the parameters. Listeners get
        // svgChanged() before failed().
        show(placeholder());
        Q_EMIT failed();
        co_return;
    }
    const QString svg = answer->valueOr(QString());
    show(svg.trimmed().isEmpty() ? placeholder() : withoutOutsideReferences(svg));
}

// The client and arguments come by value and so live in the coroutine's own frame. The lambda
// below refers to them there, which holds across the wait even if the caller's objects are gone.
QCoro::Task<CallResult<QString>>
ZTImpositionPreviewRequest::call(QPointer<Client> client, ZTImpositionPreviewArguments arguments)
{
    if (!client) {
        CallFailure failure;
        failure.text = QStringLiteral("no client to draw the preview with");
        co_return CallResult<QString>::failed(failure);
    }
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] {
            return client->corvaneImpositionGenerator.createSvg(
                arguments.customerId, arguments.fileId, arguments.templateDefinition,
                arguments.showDebugInfo, arguments.showDimensions, arguments.showPageBoxes);
        },
        QStringLiteral("drawing the imposition preview"));
}

void ZTImpositionPreviewRequest::show(const QString &svg)
{
    m_svg = svg;
    Q_EMIT svgChanged();
}

} // namespace zt
