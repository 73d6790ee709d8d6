#include "widgets/penrova/zt_penrova_image_browser.h"

namespace zt {

ZTPenrovaImageBrowser::ZTPenrovaImageBrowser(QWidget *opener, ZTComponentContext context,
                                             ZTSelectionWaits waits)
    : m_opener(opener)
    , m_context(std::move(context))
    , m_waits(waits)
{}

QCoro::Task<std::optional<qint64>>
ZTPenrovaImageBrowser::browse(std::optional<qint64> currentFileId)
{
    if (!m_opener)
        co_return std::nullopt;
    // The file selection dialog opens in the chosen file's folder; the modal host's barrier
    // closes nothing by default.
    co_return co_await ZTFileSelectDialog::pick(
        m_opener, m_context, {.fileRecordId = currentFileId.value_or(-1), .waits = m_waits});
}

} // namespace zt
