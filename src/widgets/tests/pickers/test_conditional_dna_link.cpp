/*
 * Places the campaign store selectors in a host widget and checks what they show, save and report
 * for three kinds of account. SelectorTest reads groups and definitions through the client into
 * in-memory providers, lets the user-info model work from them, and puts the files store and the
 * order folder in the scope the selectors are built from. The derived fixtures change only the
 * account, which decides between the drop-down and the viewer. The selectors fill in
 * asynchronously, so a test waits for the part it needs before it reads it.
 */
#include "widgets/pickers/zt_conditional_dna_link.h"

#include "../signed_in_widget_test.h"
#include "core/models/i_campaign_order_folder.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/stores/files_store.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/metadata/zt_metadata_links.h"
#include "zt_until.h"

#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace zt {
namespace conditional_dna_link_test {

using namespace Qt::StringLiterals;

// A campaign screen's store order folder, as the manager's selector clears it.
class FakeOrderFolder final : public ICampaignOrderFolder
{
public:
    QCoro::Task<> setUserOrderFolder(std::optional<qint64> folderId) override
    {
        // Only a call without a folder counts as clearing. The optional itself is tested, not its
        // value, so std::nullopt adds 1 while a folder id of 0 would add nothing.
        cleared += folderId ? 0 : 1;
        co_return;
    }
    int cleared = 0;
};

// Signed in as one of Porvelt's campaign accounts, with the files store the selectors read.
class SelectorTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        // The roles and the branch-link definitions the user-info model reads, as the server
        // holds them.
        for (const qint64 id : {202, 204}) {
            // A record that is not found is skipped without a failure here, so a changed id in the
            // served data shows up only later, as a selector with the wrong content.
            if (const auto group =
                    runTask(m_client->corvaneUserGroupPersister.findById(kPorvelt, id)))
                m_groups.put(*group);
        }
        for (const qint64 id : {1202, 1203}) {
            if (const auto definition =
                    runTask(m_client->corvaneMetadataDefinitionPersister.findById(kPorvelt, id)))
                m_definitions.put(*definition);
        }
        // Both providers are filled and handed over before the refresh, which works out the user's
        // groups from them. The drain lets what the refresh queued finish before the files store
        // is built on the model.
        m_model->setUserGroupsStore(&m_groups);
        m_model->setMetadataDefinitionsStore(&m_definitions);
        m_model->refreshUserGroups();
        drainMicrotasks();
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model, kPorvelt);
        // The scope gets a bare pointer and m_files stays the owner, which is why the order in
        // TearDown matters.
        m_scope->provideExternal<FilesStore>(m_files.get());
        m_scope->provideExternal<ICampaignOrderFolder>(&m_orderFolder);
    }
    void TearDown() override
    {
        // The selectors are children of the host and read the files store, so the host goes first.
        // Work they left queued then runs while the store still exists, and the store goes before
        // the base fixture takes down the client and the model it was built on.
        m_host.reset();
        drainMicrotasks();
        m_files.reset();
        SignedInWidgetTest::TearDown();
    }
    template <class Selector>
    Selector *place()
    {
        // The host owns the selector, so a test must not keep it past TearDown. It is returned
        // before its content has loaded.
        auto *selector = new Selector(context(), m_host.get());
        selector->show();
        return selector;
    }

    user_info_test::FakeProvider<CorvaneUserGroup> m_groups;
    user_info_test::FakeProvider<CorvaneMetadataDefinition> m_definitions;
    std::unique_ptr<FilesStore> m_files;
    FakeOrderFolder m_orderFolder;
};

// Carla acts for the stores 1248 (active) and 1249.
class CampaignUserTest : public SelectorTest
{
protected:
    Account account() const override
    {
        return {u"carla@porvelt.example"_s, u"demo-carla-109"_s, 109};
    }
};

// Mark manages Porvelt's campaigns from store 1250; outside a campaign he is offered no stores.
class CampaignManagerTest : public SelectorTest
{
protected:
    Account account() const override
    {
        return {u"mark@porvelt.example"_s, u"demo-mark-110"_s, 110};
    }
};

TEST_F(CampaignUserTest, TwoLinksOfferADropDownWithTheActiveOneDisabled)
{
    auto *selector = place<ZTConditionalDnaLinkSelectorUser>();
    ASSERT_TRUE(waitUntil([&] { return selector->dropdown() != nullptr; }));
    EXPECT_TRUE(selector->container()->showsMultipleLinksChild());
    EXPECT_EQ(selector->ids(), (QList<qint64>{1248, 1249}));
    const QList<ZTDropdownOption> &options = selector->dropdown()->options().options;
    ASSERT_EQ(options.size(), 2);
    // Options come in the order of ids(), so index 0 is 1248, the active store, which cannot be
    // chosen again.
    EXPECT_TRUE(options.at(0).disabled);
    EXPECT_FALSE(options.at(1).disabled);
    EXPECT_EQ(selector->dropdown()->options().tooltip(), u"Select shop DNA"_s);
    EXPECT_EQ(selector->clearButton(), nullptr);
}

// The open drop-down names his stores as its face does: its entries sit in a window of their
// own and still read what the selector's scope provides.
TEST_F(CampaignUserTest, TheOpenDropDownNamesHisStores)
{
    auto *selector = place<ZTConditionalDnaLinkSelectorUser>();
    ASSERT_TRUE(waitUntil([&] { return selector->dropdown() != nullptr; }));
    const QPointer<QMenu> menu = selector->dropdown()->openMenu();
    ASSERT_TRUE(menu);
    // Each entry's store viewer: its path, or "--" while it is not known.
    const auto shown = [&] {
        // Builds one text for each viewer in the menu, in the order findChildren meets them. A
        // viewer without a label keeps "--", and with several labels the last one found gives the
        // text.
        QStringList texts;
        // Neither has a meta-object of its own: found by their C++ types.
        for (const QWidget *widget : menu->findChildren<QWidget *>()) {
            if (!dynamic_cast<const ZTMetadataViewerDnaLink *>(widget))
                continue;
            QString text = u"--"_s;
            for (const QWidget *part : widget->findChildren<QWidget *>()) {
                if (const auto *label = dynamic_cast<const ZTLabel *>(part))
                    text = label->shownText();
            }
            texts.append(text);
        }
        return texts;
    };
    // The whole list is compared, so a missing, doubled or swapped entry fails as well as a wrong
    // path.
    const QStringList stores = {u"DNA/3001.json, Porvelt Strand"_s,
                                u"DNA/3002.json, Porvelt Duin"_s};
    EXPECT_TRUE(waitUntil([&] { return shown() == stores; })) << shown().join(u" | ").toStdString();
    // The menu grew to the paths that came after it opened.
    const auto fits = [&] {
        for (QAction *action : menu->actions()) {
            const auto *entry = qobject_cast<QWidgetAction *>(action);
            // An entry that wants 240 pixels in a menu with 200 inside makes this false, and the
            // wait goes on until the menu has grown. Actions that are not widget actions, such as
            // separators, are passed over.
            if (entry && entry->defaultWidget()->sizeHint().width() > menu->contentsRect().width())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(waitUntil(fits));
    menu->close();
}

TEST_F(CampaignUserTest, AChoiceIsSavedAndARefusalIsReported)
{
    auto *selector = place<ZTConditionalDnaLinkSelectorUser>();
    ASSERT_TRUE(waitUntil([&] { return selector->dropdown() != nullptr; }));
    // The listeners hear only what is fired while they exist, so they are made before the first
    // choice.
    user_info_test::Heard<ZTDashboardUpdateRequestEvent> updates(m_bus);
    user_info_test::Heard<SimpleErrorEvent> errors(m_bus);

    runTask(selector->ON_DnaLinkSelected(1249));
    ASSERT_EQ(calls("corvaneUserPersister", "update"), 1);
    drainMicrotasks();
    EXPECT_EQ(updates.events.size(), 1);

    // From here the server refuses the save: the count of updates has to stay at 1 from the first
    // choice while one error arrives.
    m_served->records.switches.refuseUserUpdates = true;
    runTask(selector->ON_DnaLinkSelected(1248));
    drainMicrotasks();
    EXPECT_EQ(updates.events.size(), 1);
    EXPECT_EQ(errors.events.size(), 1);
}

TEST_F(CampaignUserTest, AChangeOfOneOfHisStoresBuildsTheShownChildAgain)
{
    auto *selector = place<ZTConditionalDnaLinkSelectorUser>();
    ASSERT_TRUE(waitUntil([&] { return selector->dropdown() != nullptr; }));
    ZTConditionalDnaLinkModel *model = selector->container()->model();
    // A QPointer turns null when the old child is deleted. A plain pointer could compare equal by
    // chance if the new child were given the freed address.
    const QPointer<QWidget> before = selector->container()->shown();
    const int revision = model->revision(); // his stores were fetched into the store meanwhile
    model->ON_FileChanged(1249, 1004);
    EXPECT_NE(selector->container()->shown(), before.data());
    EXPECT_EQ(model->revision(), revision + 1);
    // The second argument is the same as in the call above, so the store id alone decides that
    // nothing is built again.
    model->ON_FileChanged(1250, 1004); // not one of his stores
    EXPECT_EQ(model->revision(), revision + 1);
}

TEST_F(CampaignManagerTest, AManagerChoosesInMemoryAndClears)
{
    auto *selector = place<ZTConditionalDnaLinkSelectorManager>();
    // Waits for the model and not for a drop-down, since this manager is offered no stores here.
    ASSERT_TRUE(waitUntil([&] { return selector->container()->model() != nullptr; }));
    runTask(selector->ON_DnaLinkSelected(1249));
    // The choice lands in the user-info model, where 0 stands for no store. Choosing 1249 and then
    // clearing each reset the order folder, so its count goes from 1 to 2.
    EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 1249);
    EXPECT_EQ(m_orderFolder.cleared, 1);
    runTask(static_cast<ZTConditionalDnaLinkSelectorManager *>(selector)->ON_ClearSelection());
    EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 0);
    EXPECT_EQ(m_orderFolder.cleared, 2);
    // Unlike the user's selector, which saves a choice on the server, this one sends no update at
    // all.
    EXPECT_EQ(calls("corvaneUserPersister", "update"), 0);
}

TEST_F(SelectorTest, AUserOutsideTheCampaignsSeesTheViewer)
{
    auto *selector = place<ZTConditionalDnaLinkSelectorUser>();
    ASSERT_TRUE(waitUntil([&] { return selector->container() != nullptr; }));
    // The expectations below are about absent things and would also hold too early, so queued work
    // is run first.
    drainMicrotasks();
    EXPECT_FALSE(selector->container()->showsMultipleLinksChild());
    EXPECT_EQ(selector->dropdown(), nullptr);
}

} // namespace conditional_dna_link_test
} // namespace zt
