/*
 * Runs one scenario twice, with a builder that returns a label and with one that throws, to pin
 * down that a delayed build is attempted once and counts as settled either way.
 */
#include "pkg_widgets/common/zt_small_controls.h"

#include "zt_until.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;

namespace test_delayed_builder_on_show {

// Started when shown, the placeholder stays until the delay after the first show; the builder
// runs once however often it shows again, and one that throws leaves the placeholder.
TEST(ZTDelayedBuilder, WhenShownBuildsOnceAfterTheFirstShow)
{
    struct Case
    {
        const char *what;
        bool throws;
    };
    for (const Case &c : {Case{"a builder", false}, Case{"a builder that throws", true}}) {
        SCOPED_TRACE(c.what);
        int builds = 0;
        auto *placeholder = new QLabel(QStringLiteral("wait"));
        ZTDelayedBuilder delayed(
            [&builds, throws = c.throws]() -> QWidget * {
                ++builds;
                if (throws)
                    throw std::runtime_error("no row");
                return new QLabel(QStringLiteral("row"));
            },
            std::chrono::milliseconds(1), placeholder, nullptr, ZTDelayedBuilder::Start::whenShown);
        int heard = 0;
        QObject::connect(&delayed, &ZTDelayedBuilder::builtNow, &delayed, [&heard] { ++heard; });
        // The widget has not been shown, so its 1 ms delay has not begun and running events must
        // not build anything.
        QCoreApplication::processEvents();
        EXPECT_FALSE(delayed.isBuilt()) << "not before it shows";

        delayed.show();
        // isBuilt() turns true after a throw as well, and builtNow is emitted then too; only a
        // null built() with the placeholder still current tells the failed case apart.
        ASSERT_TRUE(waitUntil([&] { return delayed.isBuilt(); }));
        delayed.hide();
        delayed.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(heard, 1);
        if (c.throws) {
            EXPECT_EQ(delayed.built(), nullptr);
            EXPECT_EQ(delayed.current(), placeholder);
        } else {
            ASSERT_NE(delayed.built(), nullptr);
            EXPECT_EQ(delayed.current(), delayed.built());
        }
    }
}

} // namespace test_delayed_builder_on_show
