#pragma once

#include "core/composition/zt_component_context.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace zt {

class FilesStore;
class FoldersStore;
class ImportDefinitionsStore;
class MetadataDefinitionsStore;
class UserGroupsStore;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTLocaleModel;
class ZTServerCalls;
class ZTUserInfoModel;
struct ZTDialogFactories;

// What the workbench and its pages read, once, from the context it is made with. The pages'
// components are built with the context itself.
struct ZTTestAppServices
{
    ZTComponentContext context = {};
    const ZTUserInfoModel *userInfo = nullptr;
    const FoldersStore *folders = nullptr;
    const ZTCustomerConfiguration *configuration = nullptr;
    // The type-ahead names and the workflow rows' definition ids.
    const MetadataDefinitionsStore *definitions = nullptr;
    // The text area's placeholder text; 0: drawn anew at each opening (the gallery fixes it).
    quint32 placeholderSeed = 0;
    // The component pages': the stores they show and check against, the server-call wrapper
    // a picker's save goes through, the dialogs and the locale they follow.
    FilesStore *files = nullptr;
    UserGroupsStore *userGroups = nullptr;
    ImportDefinitionsStore *importDefinitions = nullptr;
    const ZTServerCalls *server = nullptr;
    const ZTDialogFactories *dialogs = nullptr;
    ZTEventBus *bus = nullptr;
    ZTLocaleModel *locale = nullptr;
    // The log page's feed: its seed (0: drawn anew) and whether it starts (the gallery fills
    // the store itself).
    quint32 logSeed = 0;
    bool logFeedStarts = true;
    // The time of a log line in milliseconds since the epoch; none: the clock's.
    std::function<qint64()> logNow = {};

    static ZTTestAppServices of(const ZTComponentContext &context);
};

// The one maker of the workbench's pages, for the workbench and the gallery alike: a metadata
// or component page for its entry, the red box that says an entry is not implemented yet for
// any other.
namespace ZTTestPages {

QWidget *make(const QString &entry, const ZTTestAppServices &services, QWidget *parent = nullptr);
// The component page of the entry; none for an entry without one.
QWidget *makeComponentPage(const QString &entry, const ZTTestAppServices &services,
                           QWidget *parent = nullptr);
// The red 400 by 100 box with the entry's text in yellow.
QWidget *notImplemented(const QString &entry, QWidget *parent = nullptr);

} // namespace ZTTestPages

} // namespace zt
