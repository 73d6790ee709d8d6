#pragma once

#include "pkg_core/logging.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"

#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>

namespace zt {

class ZTIconButton;

// The Other form's button that opens the filename composer on the template's composition and
// merges what the user confirms into it. It counts the confirmations since it was made: the
// count is the sample sequence number the dialog shows ("0000" the first time).
class ZTFilenameComposerButton final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFilenameComposerButton")

    static constexpr std::chrono::milliseconds kCloseDelay{500};

    explicit ZTFilenameComposerButton(ZTFilenameComposerModel *model, QWidget *parent = nullptr,
                                      std::chrono::milliseconds closeDelay = kCloseDelay);

    int confirmed() const { return m_confirmed; }
    ZTIconButton *button() const { return m_button; }

    // Opens the dialog over this window and waits for it; a cancel changes nothing.
    QCoro::Task<> ON_Click();

private:
    QPointer<ZTFilenameComposerModel> m_model;
    std::chrono::milliseconds m_closeDelay;
    ZTIconButton *m_button = nullptr;
    int m_confirmed = 0;
};

} // namespace zt
