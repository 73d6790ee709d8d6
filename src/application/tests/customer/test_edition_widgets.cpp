// zelmo_tarrowin's link buttons, which hand only a web address to the platform and tell a
// refusal, and rq's abroad-stores switch over rik's campaign model on the demo server: off while
// the model is busy or a change is saved, the stored value back after a refused save.
#include "../../../core/campaign/tests/campaign_world.h"

#include "application/customer/zt_abroad_stores_toggle_switch.h"
#include "application/customer/zt_edition_parts.h"
#include "core/editions/zt_abroad_stores_switch.h"
#include "core/editions/zt_edition_configurations.h"
#include "core/editions/zt_edition_look.h"
#include "core/events/app_events.h"
#include "pkg_widgets/common/zt_switch.h"
#include "test_server/answer_sequence.h"
#include "zt_captured_log.h"

#include <QTest>

namespace zt::campaign_test {
namespace test_edition_widgets {

TEST(ZTEditionLinkButton, OnlyAWebAddressIsHandedOverAndARefusalIsTold)
{
    struct Case
    {
        const char *address;
        bool platformOpens;
        bool handedOver;
        bool told;
    };
    const Case cases[] = {
        {"https://www.example.com/", true, true, false},
        {"http://www.example.com/company/", true, true, false},
        {"file:///etc/passwd", true, false, true},
        {"javascript:alert(1)", true, false, true},
        {"www.example.com", true, false, true},
        {"https://www.example.com/", false, true, true}, // the platform refuses
    };
    ZTEventBus bus;
    ZTComponentContext context;
    context.bus = &bus;
    QStringList warnings;
    QObject listener;
    const ZTEventBusSubscription told = bus.listen<SimpleWarningEvent>(
        &listener, [&](const SimpleWarningEvent &event) { warnings << event.message; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        warnings.clear();
        const testing::CapturedLog log(u"ZTEditionLinkButton"_qs);
        const QString address = QString::fromLatin1(c.address);
        // A setting nobody writes: the address is the fallback.
        ZTEditionLinkButton button(context, ZTEditionLook::kHomepageIcon,
                                   u"editions/test-unset-address"_qs, address);
        QStringList handed;
        button.setLauncher([&](const QString &target) {
            handed << target;
            return c.platformOpens;
        });
        EXPECT_EQ(button.ON_Click(), c.handedOver && c.platformOpens);
        EXPECT_EQ(handed, c.handedOver ? QStringList{address} : QStringList{});
        drainMicrotasks();
        EXPECT_EQ(warnings.size(), c.told ? 1 : 0);
        EXPECT_EQ(log.messages(u"ZTEditionLinkButton"_qs, Level::WARNING).size(), c.told ? 1 : 0);
        if (c.told && !warnings.isEmpty())
            EXPECT_TRUE(warnings.first().contains(address));
    }
}

class AbroadStoresToggle : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        m_configuration.importFrom(RqConfiguration());
        signInAs(kRik);
        openModel();
    }
};

TEST_F(AbroadStoresToggle, OffWhileBusyOrSavingAndTheStoredValueAfterARefusal)
{
    ZTAbroadStoresToggleSwitch toggle(*m_model);
    ZTSwitch *face = toggle.toggle();
    EXPECT_EQ(toggle.labelText(), u"RQ ABROAD OFF"_qs);
    EXPECT_FALSE(face->value());
    EXPECT_FALSE(face->isDisabledSwitch());

    // Busy: off, and a press saves nothing.
    m_busy.increment();
    EXPECT_TRUE(face->isDisabledSwitch());
    face->toggle();
    drainMicrotasks();
    EXPECT_EQ(calls("corvaneFolderPersister", "update"), 0);
    m_busy.decrement();
    EXPECT_FALSE(face->isDisabledSwitch());

    // Refused: off while the save runs, so a second press then starts none; then the stored
    // value.
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"update"_qs,
                               {HttpReply{200, "false"}});
    bool offWhileSaving = false;
    const QMetaObject::Connection pressAgain =
        QObject::connect(&toggle.state(), &ZTChangeNotifier::changed, &toggle, [&] {
            if (!offWhileSaving && face->isDisabledSwitch()) {
                offWhileSaving = true;
                face->toggle();
            }
        });
    face->toggle();
    ASSERT_TRUE(waitUntil([&] { return offWhileSaving && !face->isDisabledSwitch(); }));
    QObject::disconnect(pressAgain);
    settle();
    EXPECT_EQ(calls("corvaneFolderPersister", "update"), 1);
    EXPECT_FALSE(face->value());
    EXPECT_EQ(toggle.labelText(), u"RQ ABROAD OFF"_qs);

    // Saved: on once the week comes back.
    face->toggle();
    ASSERT_TRUE(waitUntil([&] { return face->value() && !face->isDisabledSwitch(); }));
    EXPECT_EQ(toggle.labelText(), u"RQ ABROAD ON"_qs);
}

} // namespace test_edition_widgets
} // namespace zt::campaign_test
