#pragma once

#include "../stores/files_store_fixture.h"
#include "core/events/app_events.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/zt_font_availability_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "test_server/font_files.h"

#include <QObject>

#include <memory>
#include <optional>

namespace zt {

// The user-info model as the font loader and the desktop configuration read it.
struct TestUserInfo final : IStoreUserInfo
{
    bool signedIn = true;
    std::optional<qint64> customer = 3;
    std::optional<qint64> user = 7;
    bool isSignedIn() const override { return signedIn; }
    std::optional<qint64> customerId() const override { return customer; }
    std::optional<qint64> userId() const override { return user; }
};

// The application object's label fields; no cookies.
class TestApplication final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// The font files of customer 3 on the loopback server, a client signed in as its account 11,
// a fresh font registry and availability model, and the two font events counted.
class FontsTest : public FilesStoreTest
{
protected:
    void SetUp() override
    {
        FilesStoreTest::SetUp();
        m_fontFiles = std::make_unique<FontFiles>(m_server, m_records);
        m_registry = std::make_unique<ZTFontRegistry>(*m_client);
        m_toLoadListener =
            m_bus.listen<FontsToLoadEvent>(&m_context, [this](const FontsToLoadEvent &) {
                m_events.append(QStringLiteral("toLoad"));
            });
        m_loadedListener =
            m_bus.listen<FontLoadedEvent>(&m_context, [this](const FontLoadedEvent &) {
                m_events.append(QStringLiteral("loaded"));
            });
        signInAs(11);
    }
    void TearDown() override
    {
        m_registry.reset();
        FilesStoreTest::TearDown();
    }

    static TestFontFile dejaVu(const QString &file, const QString &family,
                               const QString &weight = QStringLiteral("normal"),
                               const QString &style = QStringLiteral("normal"))
    {
        TestFontFile font;
        font.name = file;
        font.bytes = FontFiles::dejaVu(file);
        font.family = family;
        font.weight = weight;
        font.style = style;
        return font;
    }
    // The events heard so far, once every deferred delivery has run.
    QStringList events()
    {
        drainMicrotasks();
        return m_events;
    }

    QObject m_context;
    std::unique_ptr<FontFiles> m_fontFiles;
    std::unique_ptr<ZTFontRegistry> m_registry;
    ZTFontAvailabilityModel m_availability;
    TestUserInfo m_user;
    ZTEventBusSubscription m_toLoadListener;
    ZTEventBusSubscription m_loadedListener;
    QStringList m_events;
};

} // namespace zt
