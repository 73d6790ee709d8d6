/*
 * Checks who gets the chat room among the desktop's file entries, and where it stands. Each test
 * signs in one account through the world fixture, fetches the folders, then builds the entry rules
 * against a registry that knows all tags, all but the chat room's, or is absent. An entry
 * therefore depends on both the user's rights and the registry, and the tests vary one while
 * holding the other.
 */
#include "file_system_client_test.h"
#include "file_system_world.h"

#include "core/file_system/zt_desktop_file_entries.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"

namespace zt {

namespace test_desktop_chat_entry {

const QString kChatRoom = u"zt-chat-room-app"_qs;

QStringList entryTags(const ZTDesktopFileEntries &rules)
{
    QStringList tags;
    for (const ZTDesktopFileEntry &entry : rules.entries())
        tags.append(entry.info.uniqueTag());
    return tags;
}

} // namespace test_desktop_chat_entry

using namespace test_desktop_chat_entry;

class DesktopChatEntryTest : public FileSystemWorldTest
{
protected:
    const KnownTagsFactory m_everything{[](const QString &) { return true; }};
    const KnownTagsFactory m_withoutChat{[](const QString &tag) { return tag != kChatRoom; }};

    // Builds new rules on each call from the fixture's current model, so call it only after
    // signing in; a null registry is accepted and stands for nothing built.
    ZTDesktopFileEntries rules(const IWidgetFactory *registry) const
    {
        return ZTDesktopFileEntries(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                    registry);
    }
    // Wendrik, a customer of neither user.
    static RecordPtr<CorvaneCustomer> actedFor()
    {
        CorvaneCustomer wendrik;
        wendrik.id = 3;
        wendrik.customerId = 3;
        wendrik.name = u"Wendrik"_qs;
        wendrik.active = true;
        return std::make_shared<const CorvaneCustomer>(wendrik);
    }
};

// "Chatroom" follows Management (root) and Metrics among the entries of the customer's own
// administrators, with the chat message icon; it opens the chat room itself.
TEST_F(DesktopChatEntryTest, RootAndAdministratorsGetTheChatRoom)
{
    signInAsAnna();
    // Signing in leaves the folders store empty, so it is filled before the rules read it.
    runTask(m_folders->fetch());
    const QList<ZTDesktopFileEntry> entries = rules(&m_everything).entries();
    // Stops the test before first() and at(1) could reach past the end of a shorter list.
    ASSERT_GE(entries.size(), 2);
    // The label is a pointer to a member function of SharedText, hence the call through the
    // current language's text object.
    EXPECT_EQ((SharedText::current().*entries.first().label)(), u"Metrics"_qs);
    const ZTDesktopFileEntry &chat = entries.at(1);
    EXPECT_EQ(chat.info.componentTag, kChatRoom);
    EXPECT_EQ(chat.icon, ZTAppIcons::chatMessage);
    EXPECT_EQ((SharedText::current().*chat.label)(), u"Chatroom"_qs);
    EXPECT_TRUE(chat.subEntries.isEmpty());
    EXPECT_FALSE(entryTags(rules(&m_withoutChat)).contains(kChatRoom)) << "not built";
    EXPECT_FALSE(entryTags(rules(nullptr)).contains(kChatRoom)) << "no registry";
}

TEST_F(DesktopChatEntryTest, RootKeepsItWhileActingForACustomer)
{
    signInAsRoot();
    runTask(m_folders->fetch());
    QStringList tags = entryTags(rules(&m_everything));
    ASSERT_GE(tags.size(), 3);
    // Root has Management at 0 and Metrics at 1, so chat is at 2; anna has no Management, which
    // puts it at 1 for her.
    EXPECT_EQ(tags[2], kChatRoom) << "after Management and Metrics";
    m_model->setImpersonateFor(actedFor());
    drainMicrotasks();
    ASSERT_FALSE(m_model->isNotImpersonating());
    // Asks the rule alone, not a position, since this test fixes no order of entries while acting
    // for a customer.
    EXPECT_TRUE(rules(&m_everything).shouldRenderChat());
}

// An uploader in no administrator or developer group gets none.
TEST_F(DesktopChatEntryTest, OtherUsersGetNone)
{
    signInAsBas();
    runTask(m_folders->fetch());
    // The registry knows every tag here, so a missing entry can come only from the user's rights.
    EXPECT_FALSE(rules(&m_everything).shouldRenderChat());
    EXPECT_FALSE(entryTags(rules(&m_everything)).contains(kChatRoom));
}

} // namespace zt
