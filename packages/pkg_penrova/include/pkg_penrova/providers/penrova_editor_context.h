#pragma once

#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_text_table.h"
#include "pkg_penrova/l10n/penrova_text.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace zt::penrova {

class PenrovaEventBus;
class PenrovaImageProvider;
class PenrovaInterpolationProvider;
class PenrovaScriptingProvider;

// Runs work after the next frame of the canvas. Until the canvas gives its own, the next
// deferred task stands for the frame.
class IPenrovaFrameHook
{
public:
    virtual ~IPenrovaFrameHook() = default;
    virtual void afterNextFrame(std::function<void()> task) = 0;
};

class MicrotaskFrameHook final : public IPenrovaFrameHook
{
public:
    void afterNextFrame(std::function<void()> task) override;
};

// What a host gives one layout editor at construction: its bus, the three providers (the
// interpolation and scripting ones optional), the frame hook, the source of new element ids,
// the editor's language and the host's own data.
struct PenrovaEditorContext
{
    QPointer<PenrovaEventBus> bus;
    std::shared_ptr<PenrovaImageProvider> imageProvider;
    std::shared_ptr<PenrovaInterpolationProvider> interpolationProvider;
    std::shared_ptr<PenrovaScriptingProvider> scriptingProvider;
    std::shared_ptr<IPenrovaFrameHook> frameHook = std::make_shared<MicrotaskFrameHook>();
    // The process-wide factory unless given.
    IUuidFactory *uuidFactory = nullptr;
    ZTTextLanguage language = ZTTextLanguage::nl;
    JsonMapPtr hostData;

    const penrova_l10n::PenrovaText &text() const
    {
        return penrova_l10n::PenrovaText::of(language);
    }
    IUuidFactory &uuids() const;
};

} // namespace zt::penrova
