/*
 * Provides modal dialogs for picking a file, a folder, or files within one fixed folder.
 * ZTSelectionDialog holds the frame, a stack with a spinner as its first page, and the sizing
 * against the window; on the first show it gathers the services and calls attach(), where each
 * dialog builds its model. From then on widgets call the model's ON_ methods, the model signals,
 * and the render methods read the model back into the widgets. The static pick() functions create
 * a dialog, hand it the opener before it is shown and await the optional answer.
 */
#include "widgets/dialogs/zt_selection_dialogs.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/folders/zt_file_system_focus_bar.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_bars.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr int kSelectionFilterWidth = 200;
constexpr int kSelectionPageLinks = 5;
const QString kFileSelectComponent = QStringLiteral("zt-file-select-dialog");
const QString kFolderSelectComponent = QStringLiteral("zt-folder-select-dialog");
const QString kFixedFolderComponent = QStringLiteral("zt-fixed-folder-file-select-dialog");

// Sizes first: two empty lists compared directly may hand memcmp a null pointer.
bool sameSelection(const QList<qint64> &a, const QList<qint64> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

QWidget *selectionSpinner(QWidget *parent = nullptr)
{
    auto *place = new QWidget(parent);
    auto *column = new QVBoxLayout(place);
    column->addStretch(1);
    column->addWidget(new ZTCircularProgressIndicator({}), 0, Qt::AlignCenter);
    column->addStretch(1);
    return place;
}

QWidget *selectionGap()
{
    auto *gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return gap;
}

// Opens the dialog and hands on its answer: none when cancelled or when the window went.
template <class T>
QCoro::Task<std::optional<T>> selectionAnswer(QWidget *opener, ZTSelectionDialog *dialog,
                                              ZTModalAnswer<std::optional<T>> &answer)
{
    // Must come before the dialog is shown: the first show reads the opener for the form model and
    // the provider scope. answer is a member of the dialog, so it lives as long as the dialog
    // does.
    dialog->readFrom(opener);
    // Two layers of optional: the outer one is empty when the host ended without an answer, the
    // inner one when the dialog answered with none, as on cancel. Both come out as an empty
    // result, so callers cannot tell them apart.
    const std::optional<std::optional<T>> given = co_await ModalHost::open(opener, dialog, answer);
    co_return given ? *given : std::nullopt;
}

// The toolbar above a list of files: page size, a gap, table or tile, the pager.
struct ZTSelectionFileToolbar
{
    QWidget *bar = nullptr;
    ZTDataPagerLimitSelect *pageSize = nullptr;
    ZTViewTypeSelector *viewTypes = nullptr;
    ZTDataPager *pager = nullptr;
};

// The bar takes the three controls as children; the caller has to place the bar, either as the
// toolbar of a list or straight in a column, and keeps the other pointers to update them later.
ZTSelectionFileToolbar selectionFileToolbar(const ZTComponentContext &context, const QString &id,
                                            ViewType viewType,
                                            std::function<void(ViewType)> onChanged)
{
    ZTSelectionFileToolbar made;
    made.pageSize =
        new ZTDataPagerLimitSelect({.id = id,
                                    .tooltip = currentText(&WidgetsText::pagerNumberOfItems),
                                    .application = context.application});
    made.viewTypes = new ZTViewTypeSelector({.viewType = viewType,
                                             .viewTypes = {ViewType::table, ViewType::tile},
                                             .onChanged = std::move(onChanged)});
    made.pager = new ZTDataPager;
    made.bar = new ZTApplicationSubToolbar(
        {.children = {made.pageSize, selectionGap(), made.viewTypes, made.pager}});
    return made;
}

// The bar of a folder list: only the pager, which shows its buttons from two pages on.
QWidget *selectionFolderToolbar(ZTDataPager *&pager, QList<QWidget *> before = {})
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : before)
        row->addWidget(widget);
    row->addStretch(1);
    pager = new ZTDataPager;
    row->addWidget(pager);
    return bar;
}

// Takes a widget out of its place and deletes it once the event loop turns: it may be the one
// whose press or action led here.
void retire(QWidget *widget)
{
    if (!widget)
        return;
    // Hidden at once, since deleteLater() leaves it alive until the event loop turns, and taken
    // out of the layout so that the index of a replacement inserted right after this call is not
    // shifted by it.
    widget->hide();
    if (QWidget *parent = widget->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(widget);
    widget->deleteLater();
}

// The shared base for folder lists; callers still set toolbar, parentId, defaultSelection and
// actions. Header and sorting are off, and inactive folders are shown just when the caller asks,
// which both callers do for a root user.
ZTRecordListParams selectionFolderListParams(const QString &componentId, bool showInactive)
{
    return {.componentId = componentId,
            .viewType = ViewType::table,
            .pageSize = 10,
            .pageLinks = kSelectionPageLinks,
            .showInactive = showInactive,
            .fixedFields = {QStringLiteral("name")},
            .transformFields = {QStringLiteral("active"), QStringLiteral("name")},
            .showHeader = false,
            .sortable = false,
            .display = {.countLabel = [](const QWidget *, int count) {
                return WidgetsText::current().folderCount(count);
            }}};
}

ZTRecordListParams selectionFileListParams(const QString &componentId)
{
    return {.componentId = componentId,
            .viewType = ViewType::table,
            .pageSize = 10,
            .pageLinks = kSelectionPageLinks,
            .fixedFields = {QStringLiteral("name")},
            .transformFields = {QStringLiteral("active"), QStringLiteral("name")},
            .showHeader = true,
            .sortable = true,
            .sortAscending = true,
            .display = {.countLabel = [](const QWidget *, int count) {
                return WidgetsText::current().fileCount(count);
            }}};
}

} // namespace

// ---- ZTSelectionDialog ----

QSize ZTSelectionDialog::largeSize(QSize window, double slideoutWidth)
{
    // The larger of window share and slideout multiple wins for each side. With a window of 1000
    // by 800 and a slideout of 400 this is max(800, 780) by max(640, 600), so 800 by 640; a
    // slideout of 500 gives 975 by 750, and resize() then limits it to the window.
    return {int(std::lround(std::max(0.8 * window.width(), 1.95 * slideoutWidth))),
            int(std::lround(std::max(0.8 * window.height(), 1.5 * slideoutWidth)))};
}

// Here the smaller value wins: for 1000 by 800 and a slideout of 400 it is min(600, 400) by
// min(480, 400), a square of 400, while a slideout of 600 gives 600 by 480. The result therefore
// stays within 60 percent of the window.
QSize ZTSelectionDialog::smallSize(QSize window, double slideoutWidth)
{
    return {int(std::lround(std::min(0.6 * window.width(), slideoutWidth))),
            int(std::lround(std::min(0.6 * window.height(), slideoutWidth)))};
}

// title is copied into the header first and moved into m_title afterwards, because
// setHeaderExtras() needs it again. Page 0 of the stack is the spinner and the Apply button starts
// disabled, so the dialog can be shown before any content exists.
ZTSelectionDialog::ZTSelectionDialog(const ZTComponentContext &context, ZTTextProvider title,
                                     SizeRule rule, QWidget *parent)
    : ZTDialog({.header = new ZTDialogHeader(title)}, parent)
    , m_context(context)
    , m_title(std::move(title))
    , m_rule(rule)
{
    m_stack = new QStackedWidget;
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->addWidget(selectionSpinner());
    auto *body = new ZTDialogBody({.children = {m_stack}, .flex = 1});
    // The body's column ends in a stretch; the lists take that room instead.
    if (auto *column = qobject_cast<QBoxLayout *>(m_stack->parentWidget()->layout())) {
        for (int i = 0; i < column->count(); ++i)
            column->setStretch(i, column->itemAt(i)->widget() == m_stack ? 1 : 0);
    }
    m_cancel = new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true});
    m_apply = new ZTApplyButton(
        {.onPressed = [this] { ON_ApplyClick(); }, .disabled = true, .withLabel = true});
    auto *footer = new ZTDialogFooter(
        {.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_apply}, .spacing = 10});
    setParts(header(), body, footer);
}

bool ZTSelectionDialog::showsProgress() const
{
    return m_stack->currentIndex() == 0;
}

void ZTSelectionDialog::readFrom(QWidget *opener)
{
    m_opener = opener;
}

// Lookups start at the opener while it still exists, as the dialog itself is not below it in the
// widget tree; when the opener is gone or was never set, they start at the dialog.
const QObject *ZTSelectionDialog::lookupContext() const
{
    return m_opener ? static_cast<const QObject *>(m_opener.data()) : this;
}

ZTSelectionServices ZTSelectionDialog::readServices()
{
    ZTSelectionServices services{
        .folders = m_context.stores.folders,
        .files = m_context.stores.files,
        .application = m_context.application,
        .userInfo = m_context.userInfo,
    };
    // The dialog lies over the window, outside the opener's part of the tree: the parts below
    // lay out in the opener's form.
    new ZTProvider(this, m_opener ? ZTProvider::scopeOf(m_opener) : nullptr);
    return services;
}

// Adds the page but does not switch to it. It becomes page 1, the only content page
// setShowsProgress() can reach, so each dialog calls this once.
void ZTSelectionDialog::setContent(QWidget *content)
{
    m_stack->addWidget(content);
}

// With fewer than two pages the spinner stays, even when false is passed, so the call is valid
// before setContent().
void ZTSelectionDialog::setShowsProgress(bool progress)
{
    m_stack->setCurrentIndex(progress || m_stack->count() < 2 ? 0 : 1);
}

void ZTSelectionDialog::setFooterState(bool cancelDisabled, bool applyDisabled)
{
    m_cancel->setDisabled(cancelDisabled);
    m_apply->setDisabled(applyDisabled);
}

void ZTSelectionDialog::setHeaderExtras(QList<QWidget *> extras)
{
    // A new header is made from the kept title; body and footer are handed back unchanged, so the
    // stack and its pages survive.
    setParts(new ZTDialogHeader(m_title, std::move(extras)), body(), footer());
}

void ZTSelectionDialog::showEvent(QShowEvent *event)
{
    ZTDialog::showEvent(event);
    if (m_attached)
        return;
    // The flag makes this a one-time step. attach() is supplied by the derived dialogs and
    // therefore cannot be reached from the base constructor, and the size is settled before it so
    // that the content is built into a box of the right measure.
    m_attached = true;
    followFormModel();
    attach(readServices());
}

void ZTSelectionDialog::followFormModel()
{
    m_form = ZTFormFieldModel::above(lookupContext());
    if (m_form)
        connect(m_form, &ZTFormFieldModel::changed, this, &ZTSelectionDialog::resize);
    // The window the dialog lies over: its size is the measure.
    ZTModalWindow *modal = ZTModalWindow::of(this);
    // Without a modal window the dialog's own parent is measured, and without that resize() falls
    // back to 1024 by 768.
    m_window = modal ? modal->parentWidget() : parentWidget();
    if (m_window)
        m_window->installEventFilter(this);
    resize();
}

bool ZTSelectionDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        resize();
    return ZTDialog::eventFilter(watched, event);
}

void ZTSelectionDialog::resize()
{
    const double slideout = m_form ? m_form->slideoutWidth() : ZTFormFieldModel().slideoutWidth();
    const QSize window = m_window ? m_window->size() : QSize(1024, 768);
    const QSize size =
        m_rule == SizeRule::large ? largeSize(window, slideout) : smallSize(window, slideout);
    // The slideout-based minimum can exceed a small window: the box stays inside it, with the
    // frame's shadow room around.
    const int room = 2 * kShadowMargin;
    // A window of 800 by 600 with a slideout of 500 asks for 975 by 750 under the large rule and
    // is cut to 800 and 600, each less room. The lower bound of 1 keeps the limit positive when
    // the window is smaller than the shadow room.
    setBoxSize(size.boundedTo(
        QSize(std::max(1, window.width() - room), std::max(1, window.height() - room))));
}

// ---- ZTFileSelectDialog ----

ZTFileSelectDialog::ZTFileSelectDialog(const ZTComponentContext &context, Params params,
                                       QWidget *parent)
    : ZTSelectionDialog(
          context, [] { return WidgetsText::current().selectFile(1); }, SizeRule::large, parent)
    , m_params(std::move(params))
    , m_answer(this)
{}

// The model is a child object and is destroyed after this body, so it is still there to have its
// pending save called off.
ZTFileSelectDialog::~ZTFileSelectDialog()
{
    if (m_model)
        m_model->cancelPendingSave();
}

QCoro::Task<std::optional<qint64>>
ZTFileSelectDialog::pick(QWidget *opener, ZTComponentContext context, Params params)
{
    auto *dialog = new ZTFileSelectDialog(context, std::move(params));
    return selectionAnswer(opener, dialog, dialog->answer());
}

// The signals are connected before start(), so nothing the model reports while starting is missed,
// and renderBusy() first puts up the spinner state. The callbacks hold the model through a
// QPointer and do nothing once it is gone.
void ZTFileSelectDialog::attach(ZTSelectionServices services)
{
    m_model = new ZTFileSelectModel({.fileRecordId = m_params.fileRecordId,
                                     .rootFolderRecordId = m_params.rootFolderRecordId,
                                     .waits = m_params.waits},
                                    std::move(services), this);
    const QPointer<ZTFileSelectModel> model(m_model);
    m_filter = new ZTListFilterSimple<CorvaneFile>(
        {.caching = context().stores.caching}, [model](ZTListFilter<CorvaneFile> filter) {
            if (model)
                model->ON_ListFilterSimple(std::move(filter));
        });
    m_filter->setFixedWidth(kSelectionFilterWidth);
    m_filter->hide();
    setHeaderExtras({m_filter});
    connect(m_model, &ZTFileSelectModel::busyChanged, this, &ZTFileSelectDialog::renderBusy);
    connect(m_model, &ZTFileSelectModel::focusChanged, this, &ZTFileSelectDialog::renderFilter);
    connect(m_model, &ZTFileSelectModel::levelChanged, this, [this] {
        renderNavigator();
        renderLists();
    });
    connect(m_model, &ZTFileSelectModel::selectionChanged, this, [this] {
        renderLists();
        renderBusy();
    });
    connect(m_model, &ZTFileSelectModel::viewTypeChanged, this, &ZTFileSelectDialog::renderLists);
    renderBusy();
    m_model->start();
}

// Decides between the whole-dialog spinner, used until the model has panes to show, and the small
// one in the file pane, used while files load. The panes are built before setShowsProgress(false),
// since without a content page that call would keep the spinner. Cancel is shut as well while
// files load.
void ZTFileSelectDialog::renderBusy()
{
    if (!m_model)
        return;
    if (m_model->showsPanes() && !m_split)
        renderLists();
    setShowsProgress(!m_model->showsPanes());
    if (m_filePane)
        m_filePane->setCurrentIndex(m_model->isLoadingFiles() ? 1 : 0);
    setFooterState(m_model->isLoadingFiles(), m_model->applyDisabled());
    renderFilter();
}

// The filter works on files, so it is disabled while the folder list has the focus or files are
// loading. The two focus bars are made in the same pass of renderLists(), so testing one covers
// both.
void ZTFileSelectDialog::renderFilter()
{
    if (!m_model)
        return;
    m_filter->setVisible(m_model->showsPanes());
    m_filter->setDisabledFilter(m_model->isLoadingFiles() ||
                                m_model->focus() == FileSystemFocusMode::folders);
    if (m_folderBar) {
        m_folderBar->setFocused(m_model->focus() == FileSystemFocusMode::folders);
        m_fileBar->setFocused(m_model->focus() == FileSystemFocusMode::files);
    }
}

// Does nothing until renderLists() has made the folder column. The navigator goes to index 1,
// directly below the focus bar at index 0, which is why the old one must have left the layout
// first.
void ZTFileSelectDialog::renderNavigator()
{
    if (!m_folderColumn)
        return;
    retire(m_navigator); // it reads its folder once
    const QPointer<ZTFileSelectModel> model(m_model);
    m_navigator = new ZTParentFolderNavigator(
        context(), {.folderId = m_model->parentFolderRecordId(),
                    .onNavigate = [model](const CorvaneFolder &f) {
                        if (model)
                            detach(model->ON_ParentNavigatorClick(f), "file selection up");
                    }});
    m_folderColumn->insertWidget(1, m_navigator);
}

// Has two halves: the first call with panes to show builds everything, and m_split marks that it
// is done; later calls go past that block and just push the model's parent, selection and view
// type into the existing lists.
void ZTFileSelectDialog::renderLists()
{
    ZTFileSelectModel *model = m_model;
    if (!model || !model->showsPanes())
        return;
    const ZTSelectionServices &services = model->services();
    if (!m_split) {
        const QPointer<ZTFileSelectModel> guarded(model);
        // The panes are made inside the dialog, so that the lists read its tree as they are made.
        auto *folderPane = new QWidget(this);
        m_folderColumn = tightColumn(folderPane);
        m_folderBar = new ZTFileSystemFocusBar([guarded] {
            if (guarded)
                guarded->ON_FolderListTap();
        });
        m_folderColumn->addWidget(m_folderBar);
        renderNavigator();
        if (services.folders) {
            ZTRecordListParams params = selectionFolderListParams(
                kFileSelectComponent, services.userInfo && services.userInfo->isRootUser());
            params.toolbar = selectionFolderToolbar(m_folderPager);
            params.parentId = model->parentFolderRecordId();
            params.defaultSelection = model->selectedFolderRecordIds();
            params.actions.set(ZTRecordListAction::childFolders,
                               {.run = [guarded](const ZTRecordListActionArgs &args) {
                                   if (guarded)
                                       detach(guarded->ON_ChildFolderClick(args.id),
                                              "file selection child folders");
                               }});
            params.actions.set(ZTRecordListAction::tap, {.run = [guarded](const auto &) {
                                   if (guarded)
                                       guarded->ON_FolderListTap();
                               }});
            m_folderList = new ZTRecordList<FoldersStore, CorvaneFolder>(
                context(), std::move(params), *services.folders, folderPane);
            // Pushing parameters hands the list a selection, which it may report back. A report
            // equal to what the model already holds is dropped, so such an echo does not run the
            // handler again and go round in a circle.
            connect(m_folderList, &ZTRecordListWidget::selectionReported, this,
                    [guarded](const QList<qint64> &ids) {
                        if (guarded && !sameSelection(ids, guarded->selectedFolderRecordIds()))
                            detach(guarded->ON_FolderSelectionChanged(ids),
                                   "file selection folder");
                    });
            m_folderColumn->addWidget(m_folderList, 1);
        } else {
            m_folderColumn->addStretch(1);
        }

        // Here page 0 is the list and page 1 the spinner, the reverse of the dialog's own stack;
        // renderBusy() and filePaneShowsProgress() rely on that order.
        m_filePane = new QStackedWidget(this);
        // The provider is attached to this widget before the list is made below it, because the
        // list looks up the filtering model while it is being constructed.
        auto *fileColumnWidget = new QWidget(m_filePane);
        // The file list reads the dialog's filters here.
        (new ZTProvider(fileColumnWidget))
            ->provideExternal<ZTListFilteringModel<CorvaneFile>>(&model->filtering());
        QVBoxLayout *fileColumn = tightColumn(fileColumnWidget);
        m_fileBar = new ZTFileSystemFocusBar([guarded] {
            if (guarded)
                guarded->ON_FileListTap();
        });
        fileColumn->addWidget(m_fileBar);
        ZTSelectionFileToolbar toolbar = selectionFileToolbar(
            context(), model->cookieSettingsName(), model->viewType(), [guarded](ViewType t) {
                if (guarded)
                    guarded->ON_ViewTypeChanged(t);
            });
        m_pageSize = toolbar.pageSize;
        m_viewTypes = toolbar.viewTypes;
        m_filePager = toolbar.pager;
        if (services.files) {
            ZTRecordListParams params = selectionFileListParams(kFileSelectComponent);
            params.toolbar = toolbar.bar;
            params.viewType = model->viewType();
            // A missing current folder is passed as -1, not as an empty parent; the folder list by
            // contrast gets the model's parent value as it is.
            params.parentId = model->currentFolderRecordId().value_or(-1);
            params.defaultSelection = model->selectedFileRecordIds();
            params.actions.set(ZTRecordListAction::tap, {.run = [guarded](const auto &) {
                                   if (guarded)
                                       guarded->ON_FileListTap();
                               }});
            m_fileList = new ZTRecordList<FilesStore, CorvaneFile>(
                context(), std::move(params), *services.files, fileColumnWidget);
            connect(m_fileList, &ZTRecordListWidget::selectionReported, this,
                    [guarded](const QList<qint64> &ids) {
                        if (guarded && !sameSelection(ids, guarded->selectedFileRecordIds()))
                            guarded->ON_FileSelectionChanged(ids);
                    });
            fileColumn->addWidget(m_fileList, 1);
        } else {
            fileColumn->addWidget(toolbar.bar);
            fileColumn->addStretch(1);
        }
        m_filePane->addWidget(fileColumnWidget);
        m_filePane->addWidget(selectionSpinner());

        // The two weights add up to 1: a model weight of 0.3 gives the folder pane 0.3 and the
        // file pane 0.7. Changes made at the splitter go back to the model.
        const double weight = model->splitterWeight();
        m_split = new ZTSplitView({.children = {folderPane, m_filePane},
                                   .weights = {weight, 1 - weight},
                                   .onWeightChanged =
                                       [guarded](const QList<double> &weights) {
                                           if (guarded)
                                               guarded->ON_SplitterChanged(weights);
                                       },
                                   .minimumWeight = ZTFileSelectModel::kMinimumWeight,
                                   .maximumWeight = ZTFileSelectModel::kMaximumWeight});
        m_split->setChildrenCollapsible(false);
        setContent(m_split);
        renderFilter();
        return;
    }
    if (m_folderList) {
        // Starts from the list's present parameters, so the toolbar and actions set when it was
        // built are kept and just the model's values change.
        ZTRecordListParams params = m_folderList->params();
        params.parentId = model->parentFolderRecordId();
        params.defaultSelection = model->selectedFolderRecordIds();
        m_folderList->setParams(std::move(params));
    }
    if (m_fileList) {
        ZTRecordListParams params = m_fileList->params();
        params.parentId = model->currentFolderRecordId().value_or(-1);
        params.defaultSelection = model->selectedFileRecordIds();
        params.viewType = model->viewType();
        m_fileList->setParams(std::move(params));
    }
    if (m_viewTypes)
        m_viewTypes->setViewType(model->viewType());
}

bool ZTFileSelectDialog::filePaneShowsProgress() const
{
    return m_filePane && m_filePane->currentIndex() == 1;
}

void ZTFileSelectDialog::ON_CancelClick()
{
    m_answer.closeAfter(std::nullopt, m_params.waits.close);
}

void ZTFileSelectDialog::ON_ApplyClick()
{
    // An empty answer leaves the dialog open; closing with it would look like a cancel to the
    // caller of pick().
    if (const std::optional<qint64> chosen = m_model ? m_model->answer() : std::nullopt)
        m_answer.closeAfter(chosen, m_params.waits.close);
}

// ---- ZTFolderSelectDialog ----

ZTFolderSelectDialog::ZTFolderSelectDialog(const ZTComponentContext &context, Params params,
                                           QWidget *parent)
    : ZTSelectionDialog(
          context, [] { return WidgetsText::current().selectFolder(1); }, SizeRule::small, parent)
    , m_params(std::move(params))
    , m_answer(this)
{}

ZTFolderSelectDialog::~ZTFolderSelectDialog() = default;

QCoro::Task<std::optional<qint64>>
ZTFolderSelectDialog::pick(QWidget *opener, ZTComponentContext context, Params params)
{
    auto *dialog = new ZTFolderSelectDialog(context, std::move(params));
    return selectionAnswer(opener, dialog, dialog->answer());
}

void ZTFolderSelectDialog::attach(ZTSelectionServices services)
{
    // services is copied here and not moved, unlike in the file dialog, because its folders
    // pointer is read again below.
    m_model = new ZTFolderSelectModel({.folderRecordId = m_params.folderRecordId,
                                       .openFolder = m_params.openFolder,
                                       .waits = m_params.waits},
                                      services, this);
    auto *content = new QWidget(this);
    m_column = tightColumn(content);
    // Room below the list only while there is none: the list takes the height.
    m_column->addStretch(0);
    setContent(content);
    m_listStore = services.folders;
    // Progress covers the dialog until the model has loaded; Cancel stays available in that time,
    // while Apply follows the model.
    const auto render = [this] {
        setShowsProgress(!m_model->isLoaded());
        setFooterState(false, m_model->applyDisabled());
    };
    connect(m_model, &ZTFolderSelectModel::loadedChanged, this, [this, render] {
        render();
        renderLevel();
    });
    connect(m_model, &ZTFolderSelectModel::levelChanged, this, &ZTFolderSelectDialog::renderLevel);
    connect(m_model, &ZTFolderSelectModel::selectionChanged, this, [this, render] {
        render();
        renderPath();
    });
    render();
    m_model->start();
}

// Replaces navigator and list for the model's present level. Nothing happens before loading is
// done, as loadedChanged calls this again. Without a folder store the navigator stands alone.
void ZTFolderSelectDialog::renderLevel()
{
    if (!m_model->isLoaded())
        return;
    const QPointer<ZTFolderSelectModel> model(m_model);
    retire(m_navigator); // it reads its folder once
    m_navigator = new ZTParentFolderNavigator(
        context(), {.folderId = m_model->level(), .onNavigate = [model](const CorvaneFolder &f) {
                        if (model)
                            detach(model->ON_ParentNavigatorClick(f), "folder selection up");
                    }});
    m_column->insertWidget(0, m_navigator);
    // Each level is a list of its own, which takes the choice as its first selection.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    // The old list is disconnected first because it stays alive until the event loop turns and
    // could still report a selection to the model. m_path and m_pager belong to its toolbar and go
    // with it, so they are cleared; renderPath() then skips a path that is not there.
    retire(m_list);
    m_list = nullptr;
    m_path = nullptr;
    m_pager = nullptr;
    if (!m_listStore)
        return;
    const ZTUserInfoModel *users = m_model->services().userInfo;
    ZTRecordListParams params =
        selectionFolderListParams(kFolderSelectComponent, users && users->isRootUser());
    // With no level the path gets folder id 0. It stands at the left of the pager in the list's
    // toolbar, and a later choice changes it through renderPath() without a new list.
    m_path = new ZTFolderPath(context(), {.folderId = m_model->level().value_or(0),
                                          .selectedName = m_model->selectedFolderName(),
                                          .onClick =
                                              [model](const CorvaneFolder &f) {
                                                  if (model)
                                                      detach(model->ON_FolderPathClick(f),
                                                             "folder selection path");
                                              },
                                          .clickable = true});
    params.toolbar = selectionFolderToolbar(m_pager, {m_path});
    params.parentId = m_model->level();
    params.defaultSelection = m_model->selectedFolderRecordIds();
    params.actions.set(
        ZTRecordListAction::childFolders, {.run = [model](const ZTRecordListActionArgs &args) {
            if (model)
                detach(model->ON_ChildFolderClick(args.id), "folder selection child folders");
        }});
    m_list = new ZTRecordList<FoldersStore, CorvaneFolder>(context(), std::move(params),
                                                           *m_listStore, m_column->parentWidget());
    connect(m_list, &ZTRecordListWidget::selectionReported, this,
            [model](const QList<qint64> &ids) {
                if (model && !sameSelection(ids, model->selectedFolderRecordIds()))
                    model->ON_FolderSelectionChanged(ids);
            });
    // Index 1 puts the list between the navigator and the stretch made in attach(); its factor of
    // 1 against the stretch's 0 gives it the spare height.
    m_column->insertWidget(1, m_list, 1);
}

void ZTFolderSelectDialog::renderPath()
{
    if (!m_path)
        return;
    const QPointer<ZTFolderSelectModel> model(m_model);
    // Passes the full settings again, onClick and clickable included, so this must stay in step
    // with the path made in renderLevel().
    m_path->setSettings({.folderId = m_model->level().value_or(0),
                         .selectedName = m_model->selectedFolderName(),
                         .onClick =
                             [model](const CorvaneFolder &f) {
                                 if (model)
                                     detach(model->ON_FolderPathClick(f), "folder selection path");
                             },
                         .clickable = true});
}

void ZTFolderSelectDialog::ON_CancelClick()
{
    m_answer.closeAfter(std::nullopt, m_params.waits.close);
}

void ZTFolderSelectDialog::ON_ApplyClick()
{
    if (const std::optional<qint64> chosen = m_model ? m_model->answer() : std::nullopt)
        m_answer.closeAfter(chosen, m_params.waits.close);
}

// ---- ZTFixedFolderSelectDialog ----

ZTFixedFolderSelectDialog::ZTFixedFolderSelectDialog(const ZTComponentContext &context,
                                                     ZTTextProvider title,
                                                     ZTFixedFolderSelectModel::Params model,
                                                     ZTFixedFolderSelectOptions options,
                                                     QWidget *parent)
    : ZTSelectionDialog(context, std::move(title), SizeRule::large, parent)
    , m_modelParams(std::move(model))
    , m_options(std::move(options))
{
    // The options take precedence: folder, filter and waits in the model parameters are
    // overwritten, so the derived classes set just the file ids and the multiple flag there.
    m_modelParams.folderRecordId = m_options.folderRecordId;
    m_modelParams.listFilter = m_options.listFilter;
    m_modelParams.waits = m_options.waits;
}

// The folder stays the same in this dialog, so no level signal is followed, and both busy and
// selection changes just need renderBusy(). Signals are connected before start(), so that those
// raised while starting are seen.
void ZTFixedFolderSelectDialog::attach(ZTSelectionServices services)
{
    m_model = new ZTFixedFolderSelectModel(m_modelParams, std::move(services), this);
    const QPointer<ZTFixedFolderSelectModel> model(m_model);
    m_filter = new ZTListFilterSimple<CorvaneFile>(
        {.caching = context().stores.caching}, [model](ZTListFilter<CorvaneFile> filter) {
            if (model)
                model->ON_ListFilterSimple(std::move(filter));
        });
    m_filter->setFixedWidth(kSelectionFilterWidth);
    setHeaderExtras({m_filter});
    connect(m_model, &ZTFixedFolderSelectModel::busyChanged, this,
            &ZTFixedFolderSelectDialog::renderBusy);
    connect(m_model, &ZTFixedFolderSelectModel::selectionChanged, this,
            &ZTFixedFolderSelectDialog::renderBusy);
    connect(m_model, &ZTFixedFolderSelectModel::viewTypeChanged, this,
            &ZTFixedFolderSelectDialog::renderList);
    renderBusy();
    m_model->start();
}

// The pane is built as soon as the settings are loaded, before the spinner is lifted, since
// setShowsProgress(false) needs a content page. Later calls switch between the list and the
// spinner inside the pane.
void ZTFixedFolderSelectDialog::renderBusy()
{
    if (m_model->isSettingsLoaded() && !m_pane)
        renderList();
    setShowsProgress(!m_model->isSettingsLoaded());
    if (m_pane)
        m_pane->setCurrentIndex(m_model->isLoadingFiles() ? 1 : 0);
    setFooterState(m_model->isLoadingFiles(), m_model->applyDisabled());
}

void ZTFixedFolderSelectDialog::renderList()
{
    if (!m_model->isSettingsLoaded())
        return;
    // Once the pane exists just the view type is updated; folder, fields and options are fixed
    // when the list is made. The selector is updated even when there is no files store and so no
    // list.
    if (m_pane) {
        if (m_list) {
            ZTRecordListParams params = m_list->params();
            params.viewType = m_model->viewType();
            m_list->setParams(std::move(params));
        }
        m_viewTypes->setViewType(m_model->viewType());
        return;
    }
    const QPointer<ZTFixedFolderSelectModel> model(m_model);
    m_pane = new QStackedWidget(this);
    auto *listPlace = new QWidget(m_pane);
    (new ZTProvider(listPlace))
        ->provideExternal<ZTListFilteringModel<CorvaneFile>>(&m_model->filtering());
    QVBoxLayout *column = tightColumn(listPlace);
    ZTSelectionFileToolbar toolbar = selectionFileToolbar(context(), m_model->cookieSettingsName(),
                                                          m_model->viewType(), [model](ViewType t) {
                                                              if (model)
                                                                  model->ON_ViewTypeChanged(t);
                                                          });
    m_viewTypes = toolbar.viewTypes;
    m_pager = toolbar.pager;
    if (FilesStore *files = m_model->services().files) {
        ZTRecordListParams params = selectionFileListParams(kFixedFolderComponent);
        params.toolbar = toolbar.bar;
        params.viewType = m_model->viewType();
        params.parentId = m_model->folder().value_or(-1);
        params.multipleSelect = m_model->params().multiple;
        params.defaultSelection = m_model->selectedFileRecordIds();
        // name is already a fixed field of the list, so it is left out here, and repeated entries
        // are dropped while the order is kept: name, size, size, type becomes size, type.
        QStringList fields;
        for (const QString &field : m_options.fields) {
            if (field != u"name" && !fields.contains(field))
                fields.append(field);
        }
        params.fields = fields;
        params.transformFields = {QStringLiteral("name")};
        params.actions.set(ZTRecordListAction::tap, {.run = [model](const auto &) {
                               if (model)
                                   ZTTracerMixin::trace(model->log());
                           }});
        m_list = new ZTRecordList<FilesStore, CorvaneFile>(context(), std::move(params), *files,
                                                           listPlace);
        // Each report goes straight to the model. The selectionChanged signal leads to
        // renderBusy(), which does not push a selection back into the existing list, so there is
        // no echo to hold off.
        connect(m_list, &ZTRecordListWidget::selectionReported, this,
                [model](const QList<qint64> &ids) {
                    if (model)
                        model->ON_FileSelectionChanged(ids);
                });
        column->addWidget(m_list, 1);
    } else {
        column->addWidget(toolbar.bar);
        column->addStretch(1);
    }
    m_pane->addWidget(listPlace);
    m_pane->addWidget(selectionSpinner());
    setContent(m_pane);
}

bool ZTFixedFolderSelectDialog::listShowsProgress() const
{
    return m_pane && m_pane->currentIndex() == 1;
}

void ZTFixedFolderSelectDialog::ON_CancelClick()
{
    answerCancelled();
}

// The base does not know the answer type: one derived dialog answers with a single id, the other
// with a list. It therefore checks that the model has an answer and leaves closing to
// answerWith().
void ZTFixedFolderSelectDialog::ON_ApplyClick()
{
    if (const std::optional<QList<qint64>> chosen = m_model ? m_model->answer() : std::nullopt)
        answerWith(*chosen);
}

// The single id becomes a list of one, so both derived dialogs share the same model.
// params.options is copied into the base, not moved, because it is read again for m_close.
ZTFixedFolderFileSelectDialog::ZTFixedFolderFileSelectDialog(const ZTComponentContext &context,
                                                             Params params, QWidget *parent)
    : ZTFixedFolderSelectDialog(
          context, [] { return WidgetsText::current().selectItem(1); },
          {.fileRecordIds = {params.fileRecordId}, .multiple = false}, params.options, parent)
    , m_answer(this)
    , m_close(params.options.waits.close)
{}

QCoro::Task<std::optional<qint64>>
ZTFixedFolderFileSelectDialog::pick(QWidget *opener, ZTComponentContext context, Params params)
{
    auto *dialog = new ZTFixedFolderFileSelectDialog(context, std::move(params));
    return selectionAnswer(opener, dialog, dialog->answer());
}

// Takes the first id, as multiple is false; an empty list keeps the dialog open.
void ZTFixedFolderFileSelectDialog::answerWith(const QList<qint64> &ids)
{
    if (!ids.isEmpty())
        m_answer.closeAfter(ids.first(), m_close);
}

void ZTFixedFolderFileSelectDialog::answerCancelled()
{
    m_answer.closeAfter(std::nullopt, m_close);
}

ZTFixedFolderFilesSelectDialog::ZTFixedFolderFilesSelectDialog(const ZTComponentContext &context,
                                                               Params params, QWidget *parent)
    : ZTFixedFolderSelectDialog(
          context, [] { return WidgetsText::current().selectItem(2); },
          {.fileRecordIds = params.fileRecordIds, .multiple = true}, params.options, parent)
    , m_answer(this)
    , m_close(params.options.waits.close)
{}

QCoro::Task<std::optional<QList<qint64>>>
ZTFixedFolderFilesSelectDialog::pick(QWidget *opener, ZTComponentContext context, Params params)
{
    auto *dialog = new ZTFixedFolderFilesSelectDialog(context, std::move(params));
    return selectionAnswer(opener, dialog, dialog->answer());
}

// An empty list is a real answer here and closes the dialog, distinct from the empty optional that
// answerCancelled() gives.
void ZTFixedFolderFilesSelectDialog::answerWith(const QList<qint64> &ids)
{
    m_answer.closeAfter(ids, m_close);
}

void ZTFixedFolderFilesSelectDialog::answerCancelled()
{
    m_answer.closeAfter(std::nullopt, m_close);
}

} // namespace zt
