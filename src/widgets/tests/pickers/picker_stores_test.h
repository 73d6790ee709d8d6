#pragma once

#include "../signed_in_widget_test.h"

#include "core/events/app_events.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "zt_until.h"

namespace zt {

// Anna of Porvelt with the users, user-groups and definitions stores the pickers read (groups
// and definitions fetched, users empty), provided in the host's scope, and an unsaved folder
// whose id lists are edited.
class PickerStoresTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_users = std::make_unique<UsersStore>(*m_client, m_bus, *m_model);
        m_groups = std::make_unique<UserGroupsStore>(*m_client, m_bus, *m_model);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        // The stores take anna's customer from the model's news; groups and definitions then
        // load it.
        m_bus.fire(UserInfoModelEvent{});
        ASSERT_TRUE(
            waitUntil([&] { return m_groups->length() >= 2 && m_definitions->length() >= 3; }));
        // Her groups make her an administrator, who sees every user.
        m_model->setUserGroupsStore(m_groups.get());
        m_model->refreshUserGroups();
        ASSERT_TRUE(m_model->seesAllUsers());
        m_scope->provideExternal<UsersStore>(m_users.get());
        m_scope->provideExternal<UserGroupsStore>(m_groups.get());
        m_scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_folder = CorvaneFolder::empty();
        m_folder.id = 9000;
    }
    void TearDown() override
    {
        // What is placed in the host reads the stores until it goes.
        m_host.reset();
        m_model->setUserGroupsStore(nullptr);
        m_users.reset();
        m_groups.reset();
        m_definitions.reset();
        SignedInWidgetTest::TearDown();
    }

    PeopleRecords &people() { return m_served->settings.people(); }

    std::unique_ptr<UsersStore> m_users;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    CorvaneFolder m_folder;
};

} // namespace zt
