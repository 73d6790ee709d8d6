/*
 * Prepares an image provider that works against the demo tenant with a signed-in client, a fixed
 * user and a scripted file dialog. SetUp signs in, fetches the authorization key, creates the
 * download service and then the provider, in that order because each step needs the one before or
 * the client. Tests set the dialog's choice and read back what it was asked.
 */
#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/penrova/i_penrova_image_browser.h"
#include "core/penrova/zt_penrova_image_provider.h"
#include "core/services/file_download_service.h"
#include "core/stores/i_store_user_info.h"

#include <QNetworkAccessManager>

namespace zt::testing {

// Porvelt's anna, as the user information gives her.
class PorveltUser final : public IStoreUserInfo
{
public:
    bool isSignedIn() const override { return true; }
    // The same customer as kPorvelt in the fixture below.
    std::optional<qint64> customerId() const override { return 2; }
};

// The user's choice in the file dialog, and what the provider asked it.
class ChosenFile final : public IPenrovaImageBrowser
{
public:
    // Records the current file before answering. With choice left unset it answers an empty
    // optional.
    QCoro::Task<std::optional<qint64>> browse(std::optional<qint64> current) override
    {
        asked.append(current);
        co_return choice;
    }
    std::optional<qint64> choice;
    QList<std::optional<qint64>> asked;
};

// The client's image provider over the demo tenant, signed in as anna.
class PenrovaProviderTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        // A missing authorization becomes an empty key, which the next line turns into a failure.
        m_key = runTask(m_client->authorizationFor(m_server.address())).value_or(QByteArray());
        ASSERT_FALSE(m_key.isEmpty());
        m_downloads.emplace(*m_client);
        m_provider = makeProvider();
    }

    // Dereferences m_downloads, so it may be called only after SetUp has filled it. Providers made
    // here share the user, network and dialog.
    std::shared_ptr<ZTPenrovaImageProvider>
    makeProvider(ZTPenrovaImageProvider::Options options = {})
    {
        return std::make_shared<ZTPenrovaImageProvider>(
            ZTPenrovaImageProvider::Services{.client = m_client.get(),
                                             .userInfo = &m_user,
                                             .downloads = &*m_downloads,
                                             .network = m_network,
                                             .browser = m_browser},
            options);
    }

    static constexpr qint64 kPorvelt = 2;
    QByteArray m_key;
    PorveltUser m_user;
    std::optional<FileDownloadService> m_downloads;
    std::shared_ptr<QNetworkAccessManager> m_network = std::make_shared<QNetworkAccessManager>();
    std::shared_ptr<ChosenFile> m_browser = std::make_shared<ChosenFile>();
    std::shared_ptr<ZTPenrovaImageProvider> m_provider;
};

} // namespace zt::testing
