#include "../applications/file_system_app_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/imports/zt_template_replace_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_actions.h"
#include "core/models/zt_configuration_model.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QLabel>
#include <QTest>

namespace zt {
namespace test_template_replace_slideout {

using Ids = QList<qint64>;
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kLayout = 821; // schapkaart.json, with its layout definition
const QString kReplaceId = QStringLiteral("replace-1");

// The template replace as the container opens it, over the signed-in demo world with Voorjaar
// 2027's files cached, in a window of its own; its stop events and warnings heard.
class TemplateReplaceSlideoutTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        ZTPenrovaDefinitionReplaceSlideout::stepDelay = std::chrono::milliseconds(1);
        signInAsAnna();
        provideWindowWorld();
        runTask(m_files->fetch(kVoorjaar));
        runTask(m_folders->fetchById(kVoorjaar));
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            &m_context, [this](const ZTApplicationStopEvent &e) { stops << e.componentId; });
        m_warnings = m_bus.listen<SimpleWarningEvent>(
            &m_context, [this](const SimpleWarningEvent &e) { warnings << e.message; });
    }
    void TearDown() override
    {
        dispose();
        ZTPenrovaDefinitionReplaceSlideout::stepDelay = std::chrono::milliseconds(50);
        FileSystemAppWindowTest::TearDown();
    }

    ZTPenrovaDefinitionReplaceSlideout *open(const QString &className, const Ids &ids)
    {
        ZTApplicationInfo info;
        info.componentId = kReplaceId;
        info.componentTag = ZTComponentTags::penrovaDefinitionReplaceSlideout;
        info.payload = ZTFileActionPayloads::classAndIds(className, ids);
        return qobject_cast<ZTPenrovaDefinitionReplaceSlideout *>(
            showComponent(m_registry, info, {1000, 760}));
    }
    void dispose()
    {
        m_window.reset();
        drainMicrotasks();
    }
    QString fileTypeOnServer(qint64 id) const
    {
        return m_served->records.record(u"CorvaneFile"_qs, id)->value(u"fileType").toString();
    }

    ZTWidgetFactory m_registry;
    ZTEventBusSubscription m_stops;
    ZTEventBusSubscription m_warnings;
    QStringList stops;
    QStringList warnings;
};

// Sets the form as the user would and waits for the template's kind.
void choose(ZTPenrovaDefinitionReplaceSlideout &slideout, qint64 templateId, bool onlyExisting,
            const QString &kind)
{
    ZTRecordEditSession *session = slideout.container()->session();
    ASSERT_NE(session, nullptr);
    session->setValue(u"templateId"_qs, templateId);
    session->setValue(u"fileType"_qs, onlyExisting);
    slideout.onValueChanged();
    ASSERT_TRUE(waitUntil([&] { return slideout.kindText()->text() == kind; }));
}

// The layout over three files: the context of their folder, Process only once a template is
// known, each file a layout on the server, the formatter over them (no generator consumer), the
// slideout closes and the locks go back once when it goes.
TEST_F(TemplateReplaceSlideoutTest, ALayoutRunFormatsTheFilesAndReleasesTheLocksOnce)
{
    m_served->generators.switches.consumers = 0;
    QList<Ids> formatted;
    ZTDialogFactories factories;
    factories.penrovaFormatter = [&formatted](const QString &, const QList<qint64> &records,
                                              bool withCloseButton) {
        EXPECT_FALSE(withCloseButton) << "the replace run closes after the formatter";
        formatted.append(records);
        return ZTMadeDialog{};
    };
    m_root.provideExternal<ZTDialogFactories>(&factories);
    const Ids files{501, 502, 503};
    auto *slideout = open(u"CorvaneFile"_qs, files);
    ASSERT_NE(slideout, nullptr);
    EXPECT_EQ(slideout->caption(slideout)(), u"Replace template"_qs);
    EXPECT_EQ(slideout->contextText()->text(), u".../Voorjaar 2027"_qs);
    EXPECT_EQ(slideout->kindText()->text(), u"--"_qs);
    EXPECT_FALSE(slideout->processButton()->isEnabled()) << "no template yet";
    choose(*slideout, kLayout, false, u"penrova"_qs);
    ASSERT_TRUE(slideout->processButton()->isEnabled());

    QTest::mouseClick(slideout->processButton(), Qt::LeftButton);
    EXPECT_FALSE(slideout->processButton()->isEnabled()) << "no second run while one goes";
    EXPECT_FALSE(slideout->cancelButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kReplaceId}; }));
    EXPECT_EQ(slideout->lastSummary()->changed, 3);
    for (const qint64 id : files)
        EXPECT_EQ(fileTypeOnServer(id), u"penrova"_qs) << id;
    EXPECT_EQ(formatted, QList<Ids>{files});
    EXPECT_TRUE(m_served->locks.unlocked().isEmpty()) << "held until the slideout goes";
    dispose();
    ASSERT_TRUE(waitUntil([&] { return !unlocked().isEmpty(); }));
    EXPECT_EQ(unlocked(), files);
    EXPECT_EQ(m_server.calls(u"corvaneEntityLocks"_qs, u"unlockMultiple"_qs).size(), 1);
}

// Only existing layouts, none among the files: the warning, the slideout stays and every id is
// queued again; folder ids are refused with a notice, and their locks still go back.
TEST_F(TemplateReplaceSlideoutTest, NothingToFormatStaysOpenAndFolderIdsAreRefused)
{
    auto *slideout = open(u"CorvaneFile"_qs, {501, 502});
    ASSERT_NE(slideout, nullptr);
    choose(*slideout, kLayout, true, u"penrova"_qs);
    QTest::mouseClick(slideout->processButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return slideout->lastSummary().has_value(); }));
    EXPECT_EQ(warnings, QStringList{u"No PDF templates to format"_qs});
    EXPECT_TRUE(stops.isEmpty());
    EXPECT_EQ(slideout->queued(), (Ids{501, 502}));
    EXPECT_TRUE(slideout->processButton()->isEnabled()) << "it can run again";
    EXPECT_TRUE(fileTypeOnServer(501).isEmpty());

    dispose();
    ASSERT_TRUE(waitUntil([&] { return unlocked() == Ids{501, 502}; }));
    warnings.clear();
    m_served->locks.clear();
    auto *folders = open(u"CorvaneFolder"_qs, {kVoorjaar});
    ASSERT_NE(folders, nullptr);
    EXPECT_TRUE(folders->refusedFolders());
    EXPECT_EQ(warnings, QStringList{u"Only files get a template: select files, not folders"_qs});
    choose(*folders, kLayout, false, u"penrova"_qs);
    EXPECT_FALSE(folders->processButton()->isEnabled());
    QTest::mouseClick(folders->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kReplaceId}; }));
    dispose();
    ASSERT_TRUE(waitUntil([&] { return !unlocked().isEmpty(); }));
    EXPECT_EQ(unlocked(), Ids{kVoorjaar});
}

// The slideout goes while a file's read is under way: that file is finished while the locks
// stay, then they go back once, and no further file is taken.
TEST_F(TemplateReplaceSlideoutTest, GoneDuringARunReleasesTheLocksAfterTheFileUnderWay)
{
    const Ids files{501, 502};
    auto *slideout = open(u"CorvaneFile"_qs, files);
    ASSERT_NE(slideout, nullptr);
    choose(*slideout, kLayout, false, u"penrova"_qs);
    // Only the first file's read is held: the window's own reads (its folders) go on.
    m_served->records.switches.holdFindByIdOf = [](const QString &className, qint64 id) {
        return className == u"CorvaneFile" && id == 501;
    };
    QTest::mouseClick(slideout->processButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    dispose();
    runEventsFor(50);
    EXPECT_TRUE(m_served->locks.unlocked().isEmpty()) << "the read under way still holds them";
    m_served->records.switches.holdFindByIdOf = {};
    EXPECT_EQ(m_served->records.releaseHeld(), 1);
    ASSERT_TRUE(waitUntil([&] { return !unlocked().isEmpty(); }));
    EXPECT_EQ(unlocked(), files);
    runEventsFor(50);
    EXPECT_EQ(m_server.calls(u"corvaneEntityLocks"_qs, u"unlockMultiple"_qs).size(), 1);
    EXPECT_EQ(fileTypeOnServer(501), u"penrova"_qs) << "the file under way is finished, locked";
    EXPECT_TRUE(fileTypeOnServer(502).isEmpty()) << "no next file once the slideout went";
}

} // namespace test_template_replace_slideout
} // namespace zt
