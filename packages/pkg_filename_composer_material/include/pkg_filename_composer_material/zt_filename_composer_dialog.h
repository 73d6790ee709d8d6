#pragma once

#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

class ZTFilenameComposerList;
class ZTFilenameComposerPartAddWidget;
class ZTFilenameComposerResultPreview;
class ZTIconButton;

// Edits a filename composition of its own, 420 wide: the active parts (a box of 252, six rows
// of 42), the add box and the preview of the name; Cancel and OK. Edits act on the dialog's
// model at once; OK hands that model back, Cancel nothing. The model is disposed when the
// dialog goes and stays readable.
class ZTFilenameComposerDialog final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kListHeight = 252;
    static constexpr int kGap = 10;

    explicit ZTFilenameComposerDialog(
        std::shared_ptr<ZTFilenameComposerModel> model,
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay,
        QWidget *parent = nullptr);
    ~ZTFilenameComposerDialog() override;

    // The composition of the map (with the seed's values, when given) in the dialog over
    // opener's window: the edited model on OK, null on Cancel or when the window went. A map
    // that does not read ends the task with ZTFilenameComposerReadError and opens nothing.
    static QCoro::Task<std::shared_ptr<ZTFilenameComposerModel>>
    show(QWidget *opener, JsonMapPtr map, std::optional<ZTFilenameComposerSeed> seed = {},
         std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay);
    using QWidget::show;

    ZTModalAnswer<std::shared_ptr<ZTFilenameComposerModel>> &answer() { return m_answer; }
    const std::shared_ptr<ZTFilenameComposerModel> &model() const { return m_model; }
    ZTFilenameComposerList *list() const { return m_list; }
    ZTFilenameComposerPartAddWidget *addBox() const { return m_add; }
    ZTFilenameComposerResultPreview *preview() const { return m_preview; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }

    void ON_Ok();
    void ON_Cancel();

private:
    std::shared_ptr<ZTFilenameComposerModel> m_model;
    ZTModalAnswer<std::shared_ptr<ZTFilenameComposerModel>> m_answer;
    std::chrono::milliseconds m_closeDelay;
    ZTFilenameComposerList *m_list = nullptr;
    ZTFilenameComposerPartAddWidget *m_add = nullptr;
    ZTFilenameComposerResultPreview *m_preview = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

} // namespace zt
