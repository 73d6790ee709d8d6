// The loopback test server as a program, for running the client against it by hand.
#include "test_server/endpoint_answers.h"
#include "test_server/folder_stacks.h"
#include "test_server/loopback_server.h"
#include "test_server/people_records.h"
#include "test_server/record_fixtures.h"
#include "test_server/side_channel.h"

#include <QDir>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback test server on 127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption fixtures(
        QStringLiteral("fixtures"),
        QStringLiteral("Folder of <endpoint>.<method>.json results and records/*.json."),
        QStringLiteral("folder"));
    parser.addOption(port);
    parser.addOption(fixtures);
    parser.process(app);

    zt::LoopbackServer server;
    bool portOk = false;
    const uint wanted = parser.value(port).toUInt(&portOk);
    if (!portOk || wanted > 65535 || !server.listen(static_cast<quint16>(wanted))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    // Every method of the table answers a sample of its result type unless a fixture or a
    // script says otherwise.
    // The folder's "records" subfolder holds versioned records (see RecordFixtures::loadFile),
    // which answer their persisters' reads and push on writes.
    zt::RecordFixtures records(server);
    // Pushes of metrics, maintenance, clock, mail queue and chat, and the chat rooms.
    zt::SideChannel side(server, &records);
    // The people stores' and the folder tree's own reads over the same records.
    zt::PeopleRecords people(server, records);
    const auto install = [&server, &parser, &fixtures, &records, &side, &people] {
        zt::answerEveryEndpointMethod(server);
        side.clear();
        side.serve();
        if (parser.isSet(fixtures)) {
            if (!server.loadFixtures(parser.value(fixtures)))
                return false;
            records.clear();
            const QDir folder(QDir(parser.value(fixtures)).filePath(QStringLiteral("records")));
            for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
                if (!records.loadFile(folder.filePath(name)))
                    return false;
            }
        }
        // After the records' own persister answers, which these reads refine.
        people.serve();
        zt::serveFolderStacks(server, records);
        return true;
    };
    if (!install()) {
        std::fprintf(stderr, "Cannot read the fixtures in %s\n",
                     qPrintable(parser.value(fixtures)));
        return 1;
    }
    QObject::connect(&server, &zt::LoopbackServer::scriptsReset, &server, install);
    std::printf("%s\n", qPrintable(server.address().toString()));
    std::fflush(stdout);
    return app.exec();
}
