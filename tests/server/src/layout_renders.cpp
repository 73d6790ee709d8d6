#include "test_server/layout_renders.h"

namespace zt {

LayoutRenders::LayoutRenders(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void LayoutRenders::serve()
{
    m_server.setHandler(
        QStringLiteral("corvanePenrova"), QStringLiteral("toPDF"),
        [this](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!m_records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            m_renders.append({customerId, request.argument(u"parentId").toInt(),
                              request.argument(u"fileId").toInt(),
                              writeJson(request.argument(u"pdflibTokens"))});
            return HttpReply{200,
                             rendered ? QByteArrayLiteral("true") : QByteArrayLiteral("false")};
        });
}

} // namespace zt
