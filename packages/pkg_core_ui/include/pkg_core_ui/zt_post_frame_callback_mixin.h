#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zt {

// Runs work after the current event (the current frame) once, if the host widget still lives,
// then asks the host to repaint. Calls run in call order. Hosts that rebuild children from
// their model override postFrameRebuild().
class ZTPostFrameCallbackMixin
{
public:
    virtual ~ZTPostFrameCallbackMixin() = default;

    void postFrameCallback(std::function<void()> callback);

protected:
    explicit ZTPostFrameCallbackMixin(QWidget *host)
        : m_host(host)
    {}
    virtual void postFrameRebuild();

private:
    QPointer<QWidget> m_host;
};

} // namespace zt
