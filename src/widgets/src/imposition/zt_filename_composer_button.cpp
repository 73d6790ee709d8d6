/*
 * An icon button that opens the filename composer on a model and merges the confirmed result back
 * into it. The click runs as a detached coroutine, so the button or the model may disappear while
 * the dialog is awaited.
 */
#include "widgets/imposition/zt_filename_composer_button.h"

#include "core/imposition/zt_imposition_form_rules.h"
#include "widgets/l10n/widgets_text.h"

#include "pkg_core/zt_detach.h"
#include "pkg_filename_composer_material/zt_filename_composer_dialog.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace zt {

// Stops the build if the button's delay and the default of the modal answers drift apart.
static_assert(ZTFilenameComposerButton::kCloseDelay == ZTModalAnswer<int>::kDefaultDelay);

ZTFilenameComposerButton::ZTFilenameComposerButton(ZTFilenameComposerModel *model, QWidget *parent,
                                                   std::chrono::milliseconds closeDelay)
    : QWidget(parent)
    , m_model(model)
    , m_closeDelay(closeDelay)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ZTIconButton(
        {.onPressed = [this] { detach(ON_Click(), "the filename composer of the template"); },
         .icon = ZTAppIcons::compose,
         .tooltip = currentText(&WidgetsText::impositionComposerLabel)});
    layout->addWidget(m_button);
}

QCoro::Task<> ZTFilenameComposerButton::ON_Click()
{
    const QPointer<ZTFilenameComposerModel> model = m_model;
    if (!model)
        co_return;
    // Both guards are locals of the coroutine, so they can still be read after the button, and
    // m_model with it, is gone.
    const QPointer<ZTFilenameComposerButton> self(this);
    const ZTFilenameComposerSeed seed = ZTImpositionFormRules::composerSeed(
        model->toSeed(), QDateTime::currentDateTime(), m_confirmed);
    const std::shared_ptr<ZTFilenameComposerModel> edited =
        co_await ZTFilenameComposerDialog::show(this, model->toJson(), seed, m_closeDelay);
    // This has to come before any use of a member or the model after the wait.
    if (!self || !model)
        co_return;
    if (!edited) {
        logger().log(Level::FINE, QStringLiteral("nothing"));
        co_return;
    }
    // Counts just the edits that returned a model; after two of them the next click passes 2 to
    // composerSeed.
    ++m_confirmed;
    model->merge(*edited);
    logger().log(Level::FINE, QString::fromUtf8(writeJson(JsonValue(edited->toJson()), 2)));
}

} // namespace zt
