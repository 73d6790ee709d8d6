#pragma once

#include "core/composition/zt_component_context.h"
#include "core/file_system/zt_deleting_loop.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QList>

#include <chrono>
#include <optional>

class QLabel;

namespace zt {

class ZTCancelButton;
class ZTLinearProgressIndicator;

struct ZTDeletingDialogParams
{
    ZTDeletingLoop::Records records = ZTDeletingLoop::Records::files;
    QList<qint64> ids;
    bool shops = false;                  // files: the title names shops
    std::chrono::milliseconds pause{50}; // before each deletion
    bool startWhenShown = true;          // false: a still picture (the gallery)
};

// The progress of deleting a list of records one after another (ZTDeletingLoop, started once
// the dialog is shown, with the scopes' client and user): the processing animation, a green bar
// of the started deletions and "<started> / <count>", and Cancel, which lets the deletion under
// way end. It always closes with "no": done, cancelled or failed.
class ZTDeletingDialogBase : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDeletingDialog")

    ZTModalAnswer<QString> &answer() { return m_answer; }
    QString titleText() const;
    ZTDeletingLoop *loop() const { return m_loop; }
    ZTLinearProgressIndicator *progressBar() const { return m_bar; }
    QLabel *progressText() const { return m_text; }
    ZTCancelButton *cancelButton() const { return m_cancel; }

    void ON_CancelClick();
    // The bar and "<started> / <count>".
    void showProgress(int started, int count);

    // Opens it over the opener's window; the answer, none when the window went.
    static QCoro::Task<std::optional<QString>> open(QWidget *opener, ZTDeletingDialogBase *dialog);

protected:
    ZTDeletingDialogBase(const ZTComponentContext &context, ZTDeletingDialogParams params,
                         QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void begin();

    ZTComponentContext m_context;
    ZTDeletingDialogParams m_params;
    ZTModalAnswer<QString> m_answer;
    ZTDeletingLoop *m_loop = nullptr;
    ZTLinearProgressIndicator *m_bar = nullptr;
    QLabel *m_text = nullptr;
    ZTCancelButton *m_cancel = nullptr;
};

// One dialog per kind of record, from the one frame above.
template <ZTDeletingLoop::Records kRecords>
class ZTDeletingDialog final : public ZTDeletingDialogBase
{
public:
    struct Params
    {
        QList<qint64> ids;
        bool shops = false;
        std::chrono::milliseconds pause{50};
        bool startWhenShown = true;
    };
    explicit ZTDeletingDialog(const ZTComponentContext &context, Params params,
                              QWidget *parent = nullptr)
        : ZTDeletingDialogBase(
              context,
              {kRecords, std::move(params.ids), params.shops, params.pause, params.startWhenShown},
              parent)
    {}
};

using ZTDeletingFilesDialog = ZTDeletingDialog<ZTDeletingLoop::Records::files>;
using ZTDeletingUsersDialog = ZTDeletingDialog<ZTDeletingLoop::Records::users>;

} // namespace zt
