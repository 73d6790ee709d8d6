#pragma once

#include <QObject>

#include <memory>

namespace zt {

// Owns a QObject and hands it to the event loop when the owner goes: a reply or network
// manager may still be delivering a signal when the coroutine that owns it ends.
struct ZTDeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

template <class T>
using ZTLaterPtr = std::unique_ptr<T, ZTDeleteLater>;

} // namespace zt
