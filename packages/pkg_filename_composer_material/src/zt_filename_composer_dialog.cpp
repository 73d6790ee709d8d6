/*
 * Stacks the part list, the add box and the name preview over one shared model. The three do not
 * know each other: a change made through one goes into the model, and the others follow the
 * model's signal. show() reads the model, opens the dialog and waits; OK answers with that same
 * model and Cancel with null. Edits reach the model at once, so Cancel undoes nothing but merely
 * withholds the model.
 */
#include "pkg_filename_composer_material/zt_filename_composer_dialog.h"

#include "pkg_filename_composer_material/zt_filename_composer_list.h"
#include "pkg_filename_composer_material/zt_filename_composer_part_add_widget.h"
#include "pkg_filename_composer_material/zt_filename_composer_result_preview.h"
#include "pkg_widgets/dialog/zt_picker_dialogs.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QFrame>

namespace zt {

namespace {

QWidget *composerGap()
{
    auto *gap = new QWidget;
    gap->setFixedHeight(ZTFilenameComposerDialog::kGap);
    return gap;
}

// A plain frame line is drawn in the palette's WindowText colour, so that role is set to the
// theme's outline. The colour is read once, when the line is made.
QWidget *composerDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, ThemeQt::current().colorScheme.outline);
    line->setPalette(palette);
    return line;
}

} // namespace

ZTFilenameComposerDialog::ZTFilenameComposerDialog(std::shared_ptr<ZTFilenameComposerModel> model,
                                                   std::chrono::milliseconds closeDelay,
                                                   QWidget *parent)
    : ZTDialog({.width = kWidth, .header = new ZTDialogHeader([] {
                                     return PkgWidgetsText::current().filenameComposer();
                                 })},
               parent)
    , m_model(std::move(model))
    , m_answer(this)
    , m_closeDelay(closeDelay)
{
    // The parts get a bare pointer and keep it as a QPointer. The dialog's shared pointer is a
    // member and is released before QWidget destroys the child widgets, so they may outlive the
    // model for a moment.
    m_list = new ZTFilenameComposerList(m_model.get(), closeDelay);
    m_list->setFixedHeight(kListHeight);
    m_add = new ZTFilenameComposerPartAddWidget(m_model.get());
    m_preview = new ZTFilenameComposerResultPreview(m_model.get());
    const ZTCancelOkButtons buttons = cancelOkButtons([this] { ON_Cancel(); }, [this] { ON_Ok(); });
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;
    setParts(header(),
             new ZTDialogBody({.children = {m_list, composerGap(), composerDivider(), composerGap(),
                                            m_add, composerGap(), m_preview},
                               .flex = 0}),
             buttons.footer);
}

ZTFilenameComposerDialog::~ZTFilenameComposerDialog()
{
    // The model is the dialog's: silent from now on; whoever holds it still reads it.
    if (m_model)
        m_model->dispose();
}

QCoro::Task<std::shared_ptr<ZTFilenameComposerModel>>
ZTFilenameComposerDialog::show(QWidget *opener, JsonMapPtr map,
                               std::optional<ZTFilenameComposerSeed> seed,
                               std::chrono::milliseconds closeDelay)
{
    // A composition that does not read ends the task with its error before anything opens.
    std::shared_ptr<ZTFilenameComposerModel> model = ZTFilenameComposerModel::fromJson(map, seed);
    auto *dialog = new ZTFilenameComposerDialog(std::move(model), closeDelay);
    const auto answer = co_await ModalHost::open(opener, dialog, dialog->answer());
    // Closing without any answer and pressing Cancel both come out as null here, so a caller has
    // one case to test.
    co_return answer.value_or(nullptr);
}

void ZTFilenameComposerDialog::ON_Ok()
{
    // The answer shares ownership, so the model survives the dialog that disposes it.
    m_answer.closeAfter(m_model, m_closeDelay);
}

void ZTFilenameComposerDialog::ON_Cancel()
{
    m_answer.closeAfter(nullptr, m_closeDelay);
}

} // namespace zt
