/*
 * Opens tabs with tags that no component carries and checks which placeholder comes up. Each case
 * adds an entry to the applications store and reads the widget back from componentRef: an
 * application must give a picture without any label, a slideout its own placeholder class, with or
 * without a payload. The picture is then rendered to count its drawn pixels and to check that it
 * is centred.
 */
#include "application/registry/zt_unknown_components.h"
#include "application/registry/zt_widget_factory.h"

#include "core/apps/zt_application_info.h"
#include "core/apps/zt_applications_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "widgets/tabs/zt_tab_components.h"

#include <QImage>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_unknown_app {

// How many pixels of the picture differ from its background.
int drawnPixels(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    // The corner pixel stands for the background, so the picture must leave that corner empty.
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != background ? 1 : 0;
    }
    return drawn;
}

TEST(ZTUnknownApp, AnUnknownTagOpensThePictureOnlyWithOrWithoutParameters)
{
    // Takes a copy of the process-wide default locale, which the loop changes and the last line
    // puts back.
    const QLocale before;
    const ZTWidgetFactory registry;
    ZTEventBus bus;
    ZTApplicationsStoreImpl store(bus);
    ZTComponentContext context;
    context.components = &registry;
    context.bus = &bus;
    // Must exist before the first store.add: the loop reads componentRef straight after adding,
    // with no other call to build the widget.
    ZTTabComponents screens(context, store, nullptr);
    struct Case
    {
        const char *tag;
        bool withParameters;
        bool slideout;
    };
    const Case cases[] = {
        {"zt-nothing-app", false, false},
        {"zt-<b>nothing</b>-app", true, false},
        {"zt-nothing-slideout", false, true},
        {"zt-nothing-slideout", true, true},
    };
    int opened = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.withParameters ? " with a map" : ""));
        ZTApplicationInfo info;
        // The same tag occurs twice in the cases, so the counter keeps the ids apart.
        info.componentId = u"tab-%1"_s.arg(++opened);
        info.componentTag = QString::fromUtf8(c.tag);
        if (c.withParameters)
            info.payload = uR"({"id": 4})"_s;
        store.add(std::make_shared<ZTTabbedApplication>(info.componentId, info));
        QWidget *component = store.fetch(info.componentId)->info.componentRef;
        if (c.slideout) {
            EXPECT_NE(qobject_cast<ZTUnknownSlideout *>(component), nullptr);
            continue;
        }
        auto *app = qobject_cast<ZTUnknownApp *>(component);
        ASSERT_NE(app, nullptr);
        EXPECT_NE(app->picture(), nullptr);
        EXPECT_TRUE(app->findChildren<QLabel *>().isEmpty()) << "no text on the screen";
        for (const char *locale : {"en_US", "nl_NL"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            EXPECT_TRUE(app->findChildren<QLabel *>().isEmpty());
        }
        // The camera and its stroke are drawn, centred.
        app->resize(400, 300);
        // The app is not shown here, so the picture is given its size by hand.
        app->picture()->resize(app->picture()->sizeHint());
        EXPECT_GT(drawnPixels(*app->picture()), 200);
        const QRectF box = app->picture()->pictureRect();
        EXPECT_EQ(box.center(), QRectF(app->picture()->rect()).center());
        drainMicrotasks();
    }
    QLocale::setDefault(before);
}

} // namespace test_unknown_app
} // namespace zt
