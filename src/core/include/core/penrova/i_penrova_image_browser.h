#pragma once

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

// What only a screen can do for the layout editor's image provider: let the user pick the file
// of an image element. The host makes one with what it needs (the window to open over, the
// stores to list) and hands it to the provider.
class IPenrovaImageBrowser
{
public:
    virtual ~IPenrovaImageBrowser() = default;
    // The id of the file the user picks, with the current one preselected in its folder (none
    // when the element has no file yet); none when the user cancels or the host has gone.
    virtual QCoro::Task<std::optional<qint64>> browse(std::optional<qint64> currentFileId) = 0;
};

} // namespace zt
