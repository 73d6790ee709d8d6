/*
 * Gives application tests a component table whose builders make widgets that record their input,
 * together with an event bus and helpers that make infos and tabs. Each build raises a counter and
 * returns a widget holding the tag, key and parameters it was given, which built() finds again
 * through an info's componentRef. Messages of not-found events are collected from the bus as they
 * arrive.
 */
#pragma once

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_tab_page.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace zt::testing {

// A component that keeps what the registry handed it.
class RecordedComponent final : public QWidget
{
public:
    RecordedComponent(QString tag, std::optional<QString> key, std::optional<JsonMap> parameters)
        : tag(std::move(tag))
        , key(std::move(key))
        , parameters(std::move(parameters))
    {}
    QString tag;
    // Optional, so that a missing key stays distinct from an empty one.
    std::optional<QString> key;
    std::optional<JsonMap> parameters;
};

// A registry of a few applications and slideouts and the two placeholders; counts builds.
struct AppsFixture : ::testing::Test
{
    AppsFixture()
        : components(rows())
    {
        notFound = bus.listen<ZTApplicationNotFoundEvent>(
            &context,
            [this](const ZTApplicationNotFoundEvent &e) { notFoundMessages << e.message; });
    }

    // Runs while the members still exist, so widgets waiting for deletion go before the table and
    // the bus do.
    ~AppsFixture() override { runDeletions(); }

    QList<ZTComponentTable::Row> rows()
    {
        QList<ZTComponentTable::Row> out;
        for (const QString &tag :
             {ZTComponentTags::usersApp, ZTComponentTags::fileSystemApp,
              ZTComponentTags::customersApp, ZTComponentTags::userRecordEditorSlideout,
              ZTComponentTags::userRecordViewerSlideout, ZTComponentTags::unknownApp,
              ZTComponentTags::unknownSlideout}) {
            // The tag is captured by value because the builder outlives the loop. It also holds
            // this fixture's address, so the table must not be used after the fixture is gone.
            out.append({tag,
                        [this, tag](const ZTComponentContext &, const std::optional<QString> &key,
                                    const std::optional<JsonMap> &parameters,
                                    QWidget *parent) -> QWidget * {
                            ++builds;
                            auto *component = new RecordedComponent(tag, key, parameters);
                            component->setParent(parent); // built for its place, as a registry does
                            return component;
                        }});
        }
        return out;
    }

    static ZTApplicationInfo info(const QString &id, const QString &tag,
                                  const QString &payload = {})
    {
        ZTApplicationInfo result;
        result.componentId = id;
        result.componentTag = tag;
        result.payload = payload;
        return result;
    }
    // The link to the parent is its id only; the parent's own childApp is not set here.
    static ZTApplicationInfo child(const QString &id, const QString &parentId,
                                   const QString &tag = ZTComponentTags::userRecordEditorSlideout)
    {
        ZTApplicationInfo result = info(id, tag);
        result.parentId = parentId;
        return result;
    }
    static ZTTabbedApplicationPtr tab(const ZTApplicationInfo &tabInfo)
    {
        // The tab takes its id from the info's componentId, so the two agree in look-ups by id.
        return std::make_shared<ZTTabbedApplication>(tabInfo.componentId, tabInfo);
    }
    static RecordedComponent *built(const ZTApplicationInfo &of)
    {
        // Gives null when nothing was built, when the widget is gone or when it is of another
        // class.
        return dynamic_cast<RecordedComponent *>(of.componentRef.data());
    }
    // Runs the deferred deletions of released components.
    static void runDeletions()
    {
        // A null receiver stands for all objects, so a test need not know which widgets are
        // waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ZTEventBus bus;
    QObject context;
    int builds = 0;
    ZTComponentTable components;
    QStringList notFoundMessages;
    // Declared last and so destroyed first: the subscription ends before the message list its
    // listener writes to.
    ZTEventBusSubscription notFound;
};

} // namespace zt::testing
