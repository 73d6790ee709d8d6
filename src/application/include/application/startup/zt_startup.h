#pragma once

// The pieces of program start that can be checked without starting the program: the command
// line, the window geometry kept in the preferences, the compile-time flag lines, the blob
// encoder and the build year.
#include "application/window/zt_navigator.h"
#include "core/composition/zt_component_context.h"
#include "core/models/zt_configuration_model.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/json_blob.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace zt {

class IApplication;

namespace startup {

// Start-up's own logger.
Logger &mainLogger();

// The program's names, once the application object exists: organisation and application (the
// settings' folder, and the class of an X11 window, which the installed desktop entry's
// StartupWMClass names), the name shown, and the desktop entry's file name without
// ".desktop" (the application id of a Wayland window), so that the desktop groups the window
// under the entry of its menu.
void nameProgram();

// A warning for each font file that did not load (ProgramLook gives them).
void logFontsNotLoaded(const QStringList &files);

// What the command line asks for. With an exit code the program writes the texts and ends
// there, before any client or window exists: 0 after the usage (--help wins over everything
// else on the line), 1 for a line it cannot use (unknown option, option without its value,
// a host that is not an absolute http or https address).
struct CommandLine
{
    ZTCommandLineOptions options;
    std::optional<int> exitCode;
    QString out; // for the standard output
    QString err; // for the standard error
};

// Parses the program's arguments, the program name first (QCoreApplication::arguments()).
// The host gets its final "/" when it lacks one.
CommandLine parseCommandLine(const QStringList &arguments);

// The arguments as a log text, "[a, b]", with any user name or password of an address
// left out.
QString argumentsForLog(const QStringList &arguments);

// An address for the log: without user name, password, query or fragment.
QString addressForLog(const QString &address);

// Size and position of the main window as the preferences keep them.
struct WindowGeometry
{
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 768;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    int x = 0;
    int y = 0;

    // From the four stored texts; a text that is no number (or no usable size) gives the
    // default of its field.
    static WindowGeometry fromTexts(const QString &width, const QString &height, const QString &dx,
                                    const QString &dy);

    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

// The preference names of the window geometry, in reading order.
inline constexpr std::array<QStringView, 4> kWindowGeometryCookies = {
    u"window.width", u"window.height", u"window.dx", u"window.dy"};

// Reads the four geometry preferences, in order.
QCoro::Task<WindowGeometry> readWindowGeometry(IApplication &application);

// Shows the window, focuses it, then moves and sizes it.
void showWindow(QWidget &window, const WindowGeometry &geometry);

// Calls `then` once, right after the first paint of any widget has finished (from the event
// loop, not inside the paint); never once `context` is gone. What the first picture does not
// need waits for it this way.
void afterFirstPaint(QObject &context, std::function<void()> then);

// The two routes: "home" and "login"; the login page shows its title bar exactly when no
// customer edition is named at the time it is built. The model must outlive the table.
ZTNavigator::RouteTable appRoutes(const ZTComponentContext &context,
                                  const ZTConfigurationModel &configuration);

// The compile-time feature flags, each "<owner>.<flag>: <value>", between two "." lines.
QStringList featureFlagLines();

// A JsonBlob carried in a JSON value, so that writers meet it as a value of its own kind.
class JsonBlobValue final : public JsonOther
{
public:
    explicit JsonBlobValue(JsonBlob blob)
        : m_blob(std::move(blob))
    {}
    QString typeName() const override { return QStringLiteral("JsonBlob"); }
    QString toDisplayString() const override { return m_blob.toString(); }
    const JsonBlob &blob() const { return m_blob; }

private:
    JsonBlob m_blob;
};

// The string encoder for blobs: a blob's JSON text, every other value unchanged.
JsonValue jsonBlobStringEncoder(const JsonValue &value);

// The year of a build stamp "Build <yyyy-MM-dd> - <hh:mm:ss>"; empty when it has none.
QString buildYear(const QString &buildStamp);

// This build's stamp, fixed when the program is compiled.
QString buildStamp();

} // namespace startup
} // namespace zt
