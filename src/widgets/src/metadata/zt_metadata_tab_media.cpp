/*
 * Shows the files of a record's media folder as a tile list, below a bar with a menu and a title.
 * The folder, the selection and the actions live in the state object. This widget draws what the
 * state reports through its signals and passes menu choices, tile actions and selections back to
 * it. In return the state gets this widget at construction, and ask() and openUpload() open the
 * dialogs over it. While there is no folder, the stack shows a text in place of the list.
 */
#include "widgets/metadata/zt_metadata_tab_media.h"

#include "core/stores/files_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/lists/zt_record_list.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zt {

ZTMetadataTabMedia::ZTMetadataTabMedia(const ZTComponentContext &context,
                                       ZTMetadataTabMediaServices services,
                                       std::optional<CorvaneFolder> folder, bool readOnly,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    // Made before the widgets, because the connections and the first showMenu() and showFolder()
    // below read it. It is a child of this tab, so Qt deletes it with the tab.
    m_state =
        new ZTMetadataTabMediaState(std::move(services), *this, std::move(folder), readOnly, this);
    auto *column = tightColumn(this);
    auto *border = new QFrame(this);
    border->setFrameShape(QFrame::HLine);
    border->setFrameShadow(QFrame::Plain);
    column->addWidget(border);

    auto *toolbar = new QWidget(this);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(8, 4, 8, 4);
    m_menu = new ZTDropdown({.mode = ZTDropdownMode::icon, .icon = ZTControlIcons::menu}, toolbar);
    row->addWidget(m_menu);
    m_title = new QLabel(toolbar);
    row->addWidget(m_title);
    row->addStretch(1);
    column->addWidget(toolbar);

    // Holds two pages, the list's holder and the "no folder" text; showFolder() chooses between
    // them. The list itself is added to the holder when the first folder is known.
    m_body = new QStackedWidget(this);
    m_listHolder = new QWidget(m_body);
    // The list finds its filter slots here: the tab's own, never a surrounding list's.
    (new ZTProvider(m_listHolder))->provideExternal(&m_filtering);
    auto *holderColumn = new QVBoxLayout(m_listHolder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_listHolder);
    m_noFolder = new QLabel(m_body);
    m_noFolder->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_noFolder);
    column->addWidget(m_body, 1);

    // Each of these changes can alter which options the menu offers or whether it is enabled, so
    // they share one handler.
    for (const auto aspect :
         {&ZTMetadataTabMediaState::selectionChanged, &ZTMetadataTabMediaState::readOnlyChanged,
          &ZTMetadataTabMediaState::busyChanged}) {
        connect(m_state, aspect, this, &ZTMetadataTabMedia::showMenu);
    }
    // A new folder affects the body as well as the menu, for instance when the first upload has
    // made the folder.
    connect(m_state, &ZTMetadataTabMediaState::folderChanged, this, [this] {
        showFolder();
        showMenu();
    });
    // The signals report only later changes, so the starting state is drawn by hand.
    showTexts();
    showFolder();
    showMenu();
}

ZTMetadataTabMedia::~ZTMetadataTabMedia()
{
    // The list reads the filtering model, a member: it goes first.
    delete m_body;
}

bool ZTMetadataTabMedia::showsList() const
{
    // Tells which page is up, not whether the list holds files: an empty folder still counts as
    // showing the list.
    return m_body->currentWidget() == m_listHolder;
}

void ZTMetadataTabMedia::showTexts()
{
    const WidgetsText &texts = WidgetsText::current();
    m_title->setText(texts.file(2));
    m_noFolder->setText(texts.mediaNoFolderYet());
}

void ZTMetadataTabMedia::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed; the fixed texts are then
    // fetched again. The base class still gets the event.
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    QWidget::changeEvent(event);
}

void ZTMetadataTabMedia::showMenu()
{
    QList<ZTDropdownOption> options;
    // The option callbacks are kept by the dropdown and may run later, so they hold a guarded
    // pointer to the state and their own copy of the value, not a reference to the loop's option.
    QPointer<ZTMetadataTabMediaState> state(m_state);
    for (const ZTMetadataTabMediaState::MenuOption &option : m_state->options()) {
        options.append({.value = option.value,
                        .label = currentText(option.label),
                        .onSelect =
                            [state, value = option.value](const QVariant &) {
                                if (state)
                                    state->choose(value);
                            },
                        .icon = option.icon});
    }
    // Replaces the whole option list each time, so an option that the state has dropped cannot
    // linger.
    m_menu->setOptions({.options = std::move(options),
                        .mode = ZTDropdownMode::icon,
                        .icon = ZTControlIcons::menu,
                        .disabled = !m_state->menuEnabled()});
}

void ZTMetadataTabMedia::showFolder()
{
    const std::optional<qint64> folderId = m_state->folderId();
    FilesStore *files = m_state->services().files;
    // Both are needed: the folder id to filter by and the files store to read from. If either is
    // missing, the text page stays up.
    if (!folderId || !files) {
        m_body->setCurrentWidget(m_noFolder);
        return;
    }
    m_body->setCurrentWidget(m_listHolder);
    // Runs detached: the list page is shown at once and does not wait for the files.
    detach(m_state->fetchFiles(), "media files");
    // The list is built once. A later folder only changes parentId in a copy of its parameters, so
    // going from folder 12 to folder 15 keeps the view type, the actions and the connection made
    // below.
    if (m_list) {
        ZTRecordListParams params = m_list->params();
        params.parentId = *folderId;
        m_list->setParams(std::move(params));
        return;
    }
    // The actions and the selection handler below share this guarded pointer, as the list's
    // callbacks must not reach a state that is already deleted.
    QPointer<ZTMetadataTabMediaState> state(m_state);
    using Action = ZTRecordListAction;
    ZTRecordListParams params{.parentId = *folderId,
                              .viewType = ViewType::tile,
                              .multipleSelect = true,
                              .fixedFields = {QStringLiteral("name")},
                              .transformFields = {QStringLiteral("name")},
                              .showContent = true,
                              .showInfo = true,
                              .actions = {{Action::info,
                                           {.run =
                                                [state](const ZTRecordListActionArgs &args) {
                                                    if (state)
                                                        state->openInfo(args.id);
                                                }}},
                                          {Action::content,
                                           {.run =
                                                [state](const ZTRecordListActionArgs &args) {
                                                    if (state)
                                                        state->openContent(args.id);
                                                }}}},
                              .display = {.countLabel = [](const QWidget *, int count) {
                                  return WidgetsText::current().fileCount(count);
                              }}};
    m_list = new ZTRecordList<FilesStore, CorvaneFile>(m_context, std::move(params), *files,
                                                       m_listHolder);
    // A report equal to what the state already holds is dropped, so a selection that came from the
    // state does not travel back to it as a new change.
    connect(m_list, &ZTRecordListWidget::selectionReported, this,
            [state](const QList<qint64> &ids) {
                if (state && ids != state->selectedIds())
                    state->ON_SelectionChanged(ids);
            });
    m_listHolder->layout()->addWidget(m_list);
}

QCoro::Task<bool> ZTMetadataTabMedia::ask(ZTFlowQuestion question)
{
    // The state logs the answer.
    auto asking = ZTYesNoDialog::ask(this, flowQuestionParams(question));
    const std::optional<QString> answer = co_await std::move(asking);
    // Only an explicit yes gives true. A dialog closed without an answer gives an empty optional
    // and so counts as no.
    co_return answer &&*answer == ZTYesNoDialog::kYes;
}

QCoro::Task<std::optional<bool>> ZTMetadataTabMedia::openUpload(qint64 folderId)
{
    // The optional result is handed on as it is, so the state can tell "no result" from a plain
    // true or false.
    return ZTFileUploadDialog::open(this, m_context, {.targetId = folderId});
}

} // namespace zt
