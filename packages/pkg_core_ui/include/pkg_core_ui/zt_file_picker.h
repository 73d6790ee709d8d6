#pragma once

#include "pkg_core/logging.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace zt {

// What the native open-file dialog is asked.
struct ZTFileDialogRequest
{
    bool allowMultiple = false;
    QStringList extensions; // without points; empty admits any file
    QString initialDirectory;
};

// The native open-file dialog: nothing when cancelled, else the chosen local paths in order.
class IZTFileDialog
{
public:
    virtual ~IZTFileDialog() = default;
    virtual QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest request) = 0;
};

// The outcome kinds of opening a file with its default application.
namespace ZTFileOpenType {
inline const QString opened = QStringLiteral("opened");
inline const QString noApplication = QStringLiteral("noApplication");
inline const QString fileNotFound = QStringLiteral("fileNotFound");
inline const QString permissionDenied = QStringLiteral("permissionDenied");
inline const QString error = QStringLiteral("error");
} // namespace ZTFileOpenType

struct ZTFileOpenResult
{
    QString type; // one of ZTFileOpenType
    QString message;
};

// The system's service that opens a local file with its default application.
class IZTFileOpener
{
public:
    virtual ~IZTFileOpener() = default;
    virtual QCoro::Task<ZTFileOpenResult> open(QString path) = 0;
};

// The system's service that hands a web address to the browser (or the address's handler).
class IZTUrlLauncher
{
public:
    virtual ~IZTUrlLauncher() = default;
    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // True when the system took the address.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

// The platform services in use; Qt's unless a test installs fakes. Passing nullptr restores Qt's.
class ZTPlatformFiles final
{
public:
    static IZTFileDialog &dialog();
    static IZTFileOpener &opener();
    static IZTUrlLauncher &urlLauncher();
    static void setDialog(std::shared_ptr<IZTFileDialog> dialog);
    static void setOpener(std::shared_ptr<IZTFileOpener> opener);
    static void setUrlLauncher(std::shared_ptr<IZTUrlLauncher> launcher);
};

// Opening a web address outside the program. Only an absolute http or https address with a host
// is ever handed on: a local path, a relative name, "file:" or any other scheme ("httpx:") is
// refused, so a link in a shown document cannot start a program or open a local file.
class ZTUrlLauncher final
{
public:
    ZT_DECLARE_LOGGER("ZTUrlLauncher")
    // The address when text reads, strictly, as an http(s) address with a host.
    static std::optional<QUrl> webAddress(const QString &text);
    static bool isWebAddress(const QUrl &url);
    // False when the address is refused, the system cannot launch it or did not take it.
    static QCoro::Task<bool> launch(QString text);
};

class ZTFilePickerResult final
{
public:
    ZTFilePickerResult() = default;
    explicit ZTFilePickerResult(QStringList files)
        : m_files(std::move(files))
    {}
    bool isEmpty() const { return m_files.isEmpty(); }
    bool isNotEmpty() const { return !m_files.isEmpty(); }
    // The first chosen file; only for a non-empty result.
    QString path() const { return m_files.value(0); }

private:
    QStringList m_files;
};

class ZTFilesPickerResult final
{
public:
    ZTFilesPickerResult() = default;
    explicit ZTFilesPickerResult(QStringList files)
        : m_files(std::move(files))
    {}
    bool isEmpty() const { return m_files.isEmpty(); }
    bool isNotEmpty() const { return !m_files.isEmpty(); }
    const QStringList &paths() const { return m_files; }

private:
    QStringList m_files;
};

class ZTFilePicker final
{
public:
    ZT_DECLARE_LOGGER("ZTFilePicker")
    // Platform errors are logged and rethrown; a cancelled dialog is an empty result.
    static QCoro::Task<ZTFilePickerResult> pick(QStringList extensions, QString initialDirectory);
};

class ZTFilesPicker final
{
public:
    ZT_DECLARE_LOGGER("ZTFilesPicker")
    static QCoro::Task<ZTFilesPickerResult> pick(QStringList extensions, QString initialDirectory);
};

class ZTFileOpen final
{
public:
    ZT_DECLARE_LOGGER("ZTFileOpen")
    // A failed open is an ordinary result; read its type and message.
    static QCoro::Task<ZTFileOpenResult> open(QString path);
};

} // namespace zt
