#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace zt {

class Client;
class ZTEventBus;
class ZTFilenameComposerModel;
class ZTImpositionParametersModel;

// What one server drawing of an imposition template is asked with.
struct ZTImpositionPreviewArguments
{
    qint64 customerId = 0;
    qint64 fileId = 0;
    QString templateDefinition; // the text Save stores
    bool showDebugInfo = false;
    bool showDimensions = false;
    bool showPageBoxes = false;
    friend bool operator==(const ZTImpositionPreviewArguments &,
                           const ZTImpositionPreviewArguments &) = default;

    static ZTImpositionPreviewArguments of(const ZTImpositionParametersModel &parameters,
                                           qint64 customerId, qint64 fileId);
};

// The preview's drawings: one server drawing (createSvg) per change of the definition, the
// switches or the filename composition, where the changes of one turn of the event loop make
// one request and only the newest request's answer counts. Until the first answer, after an
// empty answer and after a failure (reported on the bus, time-outs too) the drawing is the
// placeholder. Used on the UI thread; both models outlive it.
class ZTImpositionPreviewRequest final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImpositionPreviewRequest")

    struct Options
    {
        QPointer<Client> client;
        QPointer<ZTEventBus> bus;
        // The signed-in user's customer, read at each request.
        std::function<qint64()> customerId;
        qint64 fileId = 0;
    };

    // Asks for the first drawing at the end of this turn.
    ZTImpositionPreviewRequest(ZTImpositionParametersModel &parameters,
                               ZTFilenameComposerModel *composer, Options options,
                               QObject *parent = nullptr);
    ~ZTImpositionPreviewRequest() override;

    // An empty SVG document of 320 by 240, in the form the server would write it.
    static const QString &placeholder();
    // The drawing without pictures that refer outside it (files, addresses): only pictures
    // written into the document itself ("data:") are drawn.
    static QString withoutOutsideReferences(const QString &svg);

    // The latest drawing, or the placeholder.
    const QString &svg() const { return m_svg; }
    bool isPlaceholder() const { return m_svg == placeholder(); }
    // Requests sent so far.
    int requestCount() const { return m_requests; }
    bool isAsking() const { return m_scheduled || m_query.isAsking(); }
    // What the next request is sent with.
    ZTImpositionPreviewArguments arguments() const;

    // A new drawing at the end of this turn (several calls in one turn make one request).
    void refresh();

Q_SIGNALS:
    // A new drawing or the placeholder arrived (also when it is the same text again).
    void svgChanged();
    // The newest request ended in a failure (already reported).
    void failed();

private:
    QCoro::Task<> ask();
    static QCoro::Task<CallResult<QString>> call(QPointer<Client> client,
                                                 ZTImpositionPreviewArguments arguments);
    void show(const QString &svg);

    ZTImpositionParametersModel &m_parameters;
    Options m_options;
    QString m_svg;
    int m_requests = 0;
    bool m_scheduled = false;
    ZTLatestQuery<CallResult<QString>> m_query{this, "imposition preview"};
};

} // namespace zt
