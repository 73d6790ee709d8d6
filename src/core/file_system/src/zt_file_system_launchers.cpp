#include "core/file_system/zt_file_system_launchers.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"

namespace zt {

namespace zt_file_system_launchers {

namespace Groups = ZTLauncherGroups;

QString folderBeeldbank(const ZTCustomerConfiguration *configuration)
{
    return configuration ? configuration->folderBeeldbank() : QStringLiteral("Beeldbank");
}

QString folderDna(const ZTCustomerConfiguration *configuration)
{
    return configuration ? configuration->folderDna() : QStringLiteral("DNA");
}

std::function<ZTApplicationInfo(const ZTLauncherGate &)>
fileSystemInfo(const QString &unique, std::function<QString(const ZTLauncherGate &)> payload = {})
{
    return [unique, payload](const ZTLauncherGate &gate) {
        ZTApplicationInfo info;
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.componentUnique = unique;
        if (payload)
            info.payload = payload(gate);
        return info;
    };
}

// The groups of every role, with the role's own group.
bool inRoleGroups(const ZTLauncherGate &gate, const QString &own = {})
{
    QStringList groups{Groups::admin, Groups::dev, Groups::manager};
    if (!own.isEmpty())
        groups.append(own);
    return gate.inGroups(groups);
}

} // namespace zt_file_system_launchers

namespace ZTFileSystemLaunchers {

using namespace zt_file_system_launchers;

QString imagebankPayload(const ZTCustomerConfiguration *configuration)
{
    ZTFileSystemAppParameters payload;
    payload.setReadOnly(false);
    payload.setPath(folderBeeldbank(configuration));
    payload.setViewtype(QStringLiteral("tile"));
    return payload.toString();
}

QString shopDnaPayload(const ZTCustomerConfiguration *configuration, bool readOnly)
{
    ZTFileSystemAppParameters payload;
    payload.setReadOnly(readOnly);
    payload.setPath(folderDna(configuration));
    payload.setFields(
        {configuration ? configuration->metaDnaFiliaalnaam() : QStringLiteral("filiaalnaam")});
    return payload.toString();
}

QList<ZTLauncherEntry> entries()
{
    // The folder is looked for only after the groups passed.
    return {
        {.menu = {},
         .order = 40,
         .icon = ZTFileIcons::fileSystem,
         .label = currentText(&CorvaneText::filesAndFoldersCaption),
         .info = fileSystemInfo(QString()),
         .shown = [](const ZTLauncherGate &gate) { return inRoleGroups(gate); }},
        {.menu = {},
         .order = 50,
         .icon = ZTFileIcons::imagebank,
         .label = currentText(&CorvaneText::imagebankCaption),
         .info = fileSystemInfo(
             QStringLiteral("imagebank"),
             [](const ZTLauncherGate &gate) { return imagebankPayload(gate.configuration); }),
         .shown =
             [](const ZTLauncherGate &gate) {
                 return inRoleGroups(gate, QStringLiteral("beeldbank")) &&
                        gate.folderPresent(folderBeeldbank(gate.configuration));
             }},
        {.menu = {},
         .order = 60,
         .icon = ZTAppIcons::dna,
         .label = currentText(&CorvaneText::shopDnaCaption),
         .info = fileSystemInfo(
             QStringLiteral("dna"),
             [](const ZTLauncherGate &gate) { return shopDnaPayload(gate.configuration, false); }),
         .shown =
             [](const ZTLauncherGate &gate) {
                 return inRoleGroups(gate, QStringLiteral("dna")) &&
                        gate.folderPresent(folderDna(gate.configuration));
             }},
        {.menu = {},
         .order = 70,
         .icon = ZTAppIcons::dna,
         .label = currentText(&CorvaneText::shopDnaReadOnlyCaption),
         .info = fileSystemInfo(
             QStringLiteral("dna-readonly"),
             [](const ZTLauncherGate &gate) { return shopDnaPayload(gate.configuration, true); }),
         .shown =
             [](const ZTLauncherGate &gate) {
                 return inRoleGroups(gate, QStringLiteral("dnaviewer")) &&
                        gate.folderPresent(folderDna(gate.configuration));
             }},
    };
}

} // namespace ZTFileSystemLaunchers

} // namespace zt
