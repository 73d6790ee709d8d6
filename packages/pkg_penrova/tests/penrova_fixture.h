#pragma once

#include "penrova_test_util.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_scripting_provider.h"
#include "zt_counting_uuids.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zt::penrova::testing {

// Frames a test runs by hand.
class ManualFrames final : public IPenrovaFrameHook
{
public:
    void afterNextFrame(std::function<void()> task) override { tasks.push_back(std::move(task)); }
    void runFrame()
    {
        auto now = std::move(tasks);
        tasks.clear();
        for (auto &task : now)
            task();
    }
    std::vector<std::function<void()>> tasks;
};

// A script that counts its calls and runs what the test gives it.
class CountingScripts final : public PenrovaScriptingProvider
{
public:
    void onBeforeRender(CanvasModel &canvas) override
    {
        ++before;
        if (script)
            script(canvas);
    }
    void onAfterRender() override { ++after; }
    int before = 0;
    int after = 0;
    std::function<void(CanvasModel &)> script;
};

// Heard on a bus: the messages of one class, after the bus delivered them.
template <class M>
struct Heard
{
    explicit Heard(PenrovaEventBus &bus)
        : subscription(bus.listen<M>([this](const M &m) { messages.push_back(m); }))
    {}
    std::vector<M> messages;
    ZTSubscription subscription;
};

// A canvas model with its own bus and counted ids; with scripts when asked.
class CanvasFixture : public ::testing::Test
{
protected:
    void makeCanvas(bool withScripts)
    {
        PenrovaEditorContext context;
        context.bus = &bus;
        context.uuidFactory = &uuids;
        context.frameHook = frames;
        if (withScripts)
            context.scriptingProvider = scripts;
        canvas = std::make_unique<CanvasModel>(std::move(context));
    }
    void SetUp() override { makeCanvas(false); }

    // Loads a document text; the test fails when it does not read.
    void load(const char *json)
    {
        const PenrovaReadResult result = canvas->fromMap(*object(json));
        ASSERT_TRUE(result.ok()) << result.failure->what();
    }
    ElementModel &element(const QString &id)
    {
        ElementModel *model = canvas->elementById(id);
        EXPECT_TRUE(model) << qPrintable(id);
        return *model;
    }
    QString written(bool withState = false) const
    {
        return text(JsonValue(canvas->toMap(withState)));
    }

    PenrovaEventBus bus;
    zt::testing::CountingUuids uuids;
    std::shared_ptr<ManualFrames> frames = std::make_shared<ManualFrames>();
    std::shared_ptr<CountingScripts> scripts = std::make_shared<CountingScripts>();
    std::unique_ptr<CanvasModel> canvas;
};

// Two A4 pages side by side, a rectangle on the first.
inline const char *kTwoPages = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p1", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "rectangle", "id": "r", "offset": {"dx": 10.0, "dy": 20.0},
     "size": {"width": 20.0, "height": 10.0}}]},
  {"type": "page", "id": "p2", "offset": {"dx": 220.0, "dy": 0.0},
   "size": {"width": 210.0, "height": 297.0}}]})";

} // namespace zt::penrova::testing
