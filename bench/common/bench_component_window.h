#pragma once

#include "application/registry/zt_widget_factory.h"
#include "pkg_state_management/zt_provider.h"

#include <QCoreApplication>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace zt::bench {

// A shown window over a signed-in scope, with the components' registry, that a benchmark puts
// the components it opens into (its layout stacks them).
struct ComponentWindow
{
    ComponentWindow(const ZTProvider &upstream, QSize size)
    {
        host = std::make_unique<QWidget>();
        scope = new ZTProvider(host.get(), &upstream);
        scope->provideExternal<IWidgetFactory>(&registry);
        new QVBoxLayout(host.get());
        host->resize(size);
        host->show();
        QCoreApplication::processEvents();
    }
    ZTWidgetFactory registry;
    std::unique_ptr<QWidget> host;
    ZTProvider *scope = nullptr;
};

} // namespace zt::bench
