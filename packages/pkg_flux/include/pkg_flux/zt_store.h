#pragma once

#include "pkg_core/zt_microtask_stream.h"

#include <functional>

namespace zt {

// Holds data, changes it only in answer to actions and announces each change on its change
// stream (the store itself as the event), passed through the transformer given at construction.
// Changes announced while nobody listens are not kept.
class ZTStore
{
public:
    using Transformer = std::function<ZTStream<ZTStore *>(ZTStream<ZTStore *>)>;

    ZTStore() = default;
    explicit ZTStore(Transformer transformer)
        : m_transformer(std::move(transformer))
    {}
    virtual ~ZTStore() = default;
    ZTStore(const ZTStore &) = delete;
    ZTStore &operator=(const ZTStore &) = delete;

    void trigger() { m_streamController.add(this); }
    // Each listener gets its own pass through the transformer.
    ZTStream<ZTStore *> changes() const
    {
        auto source = m_streamController.stream();
        return m_transformer ? m_transformer(source) : source;
    }

private:
    ZTStreamController<ZTStore *> m_streamController;
    Transformer m_transformer;
};

} // namespace zt
