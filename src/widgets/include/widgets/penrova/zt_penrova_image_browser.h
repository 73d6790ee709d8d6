#pragma once

#include "core/penrova/i_penrova_image_browser.h"
#include "widgets/dialogs/zt_selection_dialogs.h"

#include <QPointer>

class QWidget;

namespace zt {

// The layout editor's choice of an image element's file: the file selection dialog for one
// file, opened through ModalHost over the opener's window (its barrier at half black, a press
// on it closing nothing), the current file preselected in its folder. It is given what it
// needs at construction: the part of the window it opens over and the host's context, whose
// stores it lists.
class ZTPenrovaImageBrowser final : public IPenrovaImageBrowser
{
public:
    ZTPenrovaImageBrowser(QWidget *opener, ZTComponentContext context, ZTSelectionWaits waits = {});

    // None when cancelled or when the opener has gone.
    QCoro::Task<std::optional<qint64>> browse(std::optional<qint64> currentFileId) override;

private:
    QPointer<QWidget> m_opener;
    ZTComponentContext m_context;
    ZTSelectionWaits m_waits;
};

} // namespace zt
