/*
 * Turns the name of a workbench entry into the widget that shows it. ZTTestPages::make asks three
 * sources in a fixed order: the metadata page specs, then the component pages compared by name,
 * and last a coloured placeholder that carries a text for the entry. Pages that need stores,
 * dialogs or a locale get them through ZTTestAppServices, which is filled from the component
 * context before a page is made.
 */
#include "application/applications/test_workbench/zt_test_pages.h"

#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "application/applications/test_workbench/zt_test_metadata_page.h"
#include "core/test_workbench/zt_test_metadata_page_specs.h"
#include "core/test_workbench/zt_test_page_list.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

// Members left out here, such as the logSeed, logFeedStarts and logNow read by the log viewer
// entry, keep the defaults of the struct.
ZTTestAppServices ZTTestAppServices::of(const ZTComponentContext &context)
{
    return {.context = context,
            .userInfo = context.userInfo,
            .folders = context.stores.folders,
            .configuration = context.customerConfiguration,
            .definitions = context.stores.definitions,
            .files = context.stores.files,
            .userGroups = context.stores.userGroups,
            .importDefinitions = context.stores.importDefinitions,
            .server = context.server,
            .dialogs = context.dialogs,
            .bus = context.bus,
            .locale = context.locale};
}

QWidget *ZTTestPages::make(const QString &entry, const ZTTestAppServices &services, QWidget *parent)
{
    // find gives null for an entry without a spec, and the component names are tried after that.
    // An entry known to both would open the metadata page.
    if (const ZTTestMetadataPageSpec *spec = ZTTestMetadataPageSpecs::find(entry))
        return new ZTTestMetadataPage(*spec, services, parent);
    if (QWidget *page = makeComponentPage(entry, services, parent))
        return page;
    return notImplemented(entry, parent);
}

// Names must match in full and in case: "CO Chart" is not "CO chart", so it yields null here and
// make answers with the placeholder.
QWidget *ZTTestPages::makeComponentPage(const QString &entry, const ZTTestAppServices &services,
                                        QWidget *parent)
{
    if (entry == u"CO customerConfiguration")
        return new ZTTestCustomerConfiguration(services, parent);
    if (entry == u"CO dialogs")
        return new ZTTestCoDialogs(services, parent);
    if (entry == u"CO buttons")
        return new ZTTestCoButtons(services, parent);
    if (entry == u"CO color")
        return new ZTTestCoColor(parent);
    if (entry == u"RS icons")
        return new ZTTestRsIcons(parent);
    if (entry == u"CO chart")
        return new ZTTestCoChart(parent);
    if (entry == u"CO localeTextInput")
        return new ZTTestCoLocaleTextInput(services, parent);
    // This page takes its own small options, not the whole services. The period is left out and
    // keeps its default.
    if (entry == u"CO logViewer")
        return new ZTTestCoLogViewer(
            {.seed = services.logSeed, .start = services.logFeedStarts, .now = services.logNow},
            parent);
    if (entry == u"CO userGroupsSelector")
        return new ZTTestCoUserGroupsSelector(services, parent);
    if (entry == u"CO tabbedPages")
        return new ZTTestCoTabbedPages(parent);
    return nullptr;
}

QWidget *ZTTestPages::notImplemented(const QString &entry, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("workbench-not-implemented"));
    box->setFixedSize(400, 100);
    // Without this a child widget does not paint its Window colour, and the red would not show.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::yellow);
    box->setPalette(palette);
    // Made without a parent: adding it to the layout below hands it to the box, which then deletes
    // it.
    auto *text = new QLabel(ZTTestPageList::notImplementedText(entry));
    // Plain text keeps markup characters in an entry name from being read as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setPalette(palette);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(text);
    return box;
}

} // namespace zt
