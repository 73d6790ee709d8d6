/*
 * Builds the launcher entries that open the file system application, one general and three fixed
 * to a top folder for a certain role. Each entry carries two callbacks that receive the gate
 * later: one decides whether it is shown, the other builds the launch information. The folder
 * helpers feed both, so the folder that is tested for presence is also the one the application
 * opens. Building the list itself consults neither the user's groups nor the configuration.
 */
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
    // The literal is used only when there is no configuration at all; a configured value is
    // returned as it is, even when empty.
    return configuration ? configuration->folderBeeldbank() : QStringLiteral("Beeldbank");
}

QString folderDna(const ZTCustomerConfiguration *configuration)
{
    return configuration ? configuration->folderDna() : QStringLiteral("DNA");
}

// Returns a builder, not the information itself: the payload is made when the launcher calls it
// with a gate, so it follows the configuration of that moment. The unique name keeps apart entries
// that share one component tag.
std::function<ZTApplicationInfo(const ZTLauncherGate &)>
fileSystemInfo(const QString &unique, std::function<QString(const ZTLauncherGate &)> payload = {})
{
    return [unique, payload](const ZTLauncherGate &gate) {
        ZTApplicationInfo info;
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.componentUnique = unique;
        // An entry without a payload function leaves the payload unset; calling an empty
        // std::function would throw.
        if (payload)
            info.payload = payload(gate);
        return info;
    };
}

// The groups of every role, with the role's own group.
bool inRoleGroups(const ZTLauncherGate &gate, const QString &own = {})
{
    // The own group is added to the three general ones: "dna" gives admin, dev, manager and dna.
    // With no own group only those three are passed on.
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
    // Opens the folder writable and in tile view.
    ZTFileSystemAppParameters payload;
    payload.setReadOnly(false);
    payload.setPath(folderBeeldbank(configuration));
    payload.setViewtype(QStringLiteral("tile"));
    return payload.toString();
}

// Serves both shop DNA entries, which differ only in the read-only flag. The single field shown
// comes from the configuration, or is "filiaalnaam" without one.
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
    using Configured = QString (*)(const ZTCustomerConfiguration *);
    // A role over one top folder: the role's own group or the others', and the folder present
    // (looked for only after the groups passed).
    const auto fixedFolder = [](int order, ZTIcons icon, CorvaneText::Member label,
                                const QString &unique, const QString &own, Configured folder,
                                std::function<QString(const ZTCustomerConfiguration *)> payload) {
        return ZTLauncherEntry{.menu = {},
                               .order = order,
                               .icon = icon,
                               .label = currentText(label),
                               .info = fileSystemInfo(unique,
                                                      [payload](const ZTLauncherGate &gate) {
                                                          // The configuration is taken from the gate on each
                                                          // call, so no pointer to it is stored in the entry.
                                                          return payload(gate.configuration);
                                                      }),
                               .shown = [own, folder](const ZTLauncherGate &gate) {
                                   // Captures its values by copy, since the callback outlives the
                                   // call that made it. The group test comes first and
                                   // short-circuits the folder lookup.
                                   return inRoleGroups(gate, own) &&
                                          gate.folderPresent(folder(gate.configuration));
                               }};
    };
    // The order values rise in steps of ten, from 40 to 70. The first entry has an empty unique
    // name, no payload and no folder test, so it depends on the groups alone.
    return {
        {.menu = {},
         .order = 40,
         .icon = ZTFileIcons::fileSystem,
         .label = currentText(&CorvaneText::filesAndFoldersCaption),
         .info = fileSystemInfo(QString()),
         .shown = [](const ZTLauncherGate &gate) { return inRoleGroups(gate); }},
        fixedFolder(50, ZTFileIcons::imagebank, &CorvaneText::imagebankCaption,
                    QStringLiteral("imagebank"), QStringLiteral("beeldbank"), &folderBeeldbank,
                    &imagebankPayload),
        fixedFolder(60, ZTAppIcons::dna, &CorvaneText::shopDnaCaption, QStringLiteral("dna"),
                    QStringLiteral("dna"), &folderDna,
                    [](const ZTCustomerConfiguration *c) { return shopDnaPayload(c, false); }),
        fixedFolder(70, ZTAppIcons::dna, &CorvaneText::shopDnaReadOnlyCaption,
                    QStringLiteral("dna-readonly"), QStringLiteral("dnaviewer"), &folderDna,
                    [](const ZTCustomerConfiguration *c) { return shopDnaPayload(c, true); }),
    };
}

} // namespace ZTFileSystemLaunchers

} // namespace zt
