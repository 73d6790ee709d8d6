#pragma once

// Needs pkg_core_ui, which every client test program links through the libraries it tests.
#include "pkg_core_ui/zt_file_picker.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace zt::testing {

// The system's URL launcher, faked for a test's life: it remembers what it was handed and
// answers as told.
class FakeUrlLauncher final : public IZTUrlLauncher
{
public:
    bool can = true;
    QList<QUrl> asked;
    QList<QUrl> launched;

    QCoro::Task<bool> canLaunch(QUrl url) override
    {
        asked.append(url);
        co_return can;
    }
    QCoro::Task<bool> launch(QUrl url) override
    {
        launched.append(url);
        co_return true;
    }
};

// Installs a fake launcher and puts Qt's back at the end.
struct InstalledUrlLauncher
{
    InstalledUrlLauncher() { ZTPlatformFiles::setUrlLauncher(launcher); }
    ~InstalledUrlLauncher() { ZTPlatformFiles::setUrlLauncher(nullptr); }
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
};

} // namespace zt::testing
