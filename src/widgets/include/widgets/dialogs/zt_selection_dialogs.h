#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/dialogs/zt_selection_models.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace zt {

class FilesStore;
class FoldersStore;
class ZTCancelButton;
class ZTApplyButton;
class ZTDataPager;
class ZTDataPagerLimitSelect;
class ZTFileSystemFocusBar;
class ZTFolderPath;
class ZTFormFieldModel;
class ZTListFilterSimpleCore;
class ZTParentFolderNavigator;
class ZTRecordListWidget;
class ZTSplitView;
class ZTViewTypeSelector;

// What the selection dialogs share: the frame's size rules, the footer, the answer and the
// services of their context (the opener's; the link editors of a customer record hand one
// with that customer's stores), read once they are placed over a window.
class ZTSelectionDialog : public ZTDialog
{
    Q_OBJECT
public:
    // The file and fixed-folder dialogs: the larger of 0.8 x the window and 1.95 x (width)
    // and 1.5 x (height) the slideout width.
    static QSize largeSize(QSize window, double slideoutWidth);
    // The folder dialog: the smaller of 0.6 x the window and the slideout width.
    static QSize smallSize(QSize window, double slideoutWidth);

    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTApplyButton *applyButton() const { return m_apply; }
    // The body: the progress indicator or the content.
    QStackedWidget *stack() const { return m_stack; }
    bool showsProgress() const;
    // Where the dialog reads its form model: the opener's place in the tree (pick sets it); the
    // dialog's own place when none is given.
    void readFrom(QWidget *opener);

protected:
    enum class SizeRule { large, small };
    ZTSelectionDialog(const ZTComponentContext &context, ZTTextProvider title, SizeRule rule,
                      QWidget *parent);

    // The services of the context.
    ZTSelectionServices readServices();
    const ZTComponentContext &context() const { return m_context; }
    // Called once, at the first show over a window, with the services.
    virtual void attach(ZTSelectionServices services) = 0;
    // Puts the content (made in attach) after the progress indicator.
    void setContent(QWidget *content);
    void setShowsProgress(bool progress);
    void setFooterState(bool cancelDisabled, bool applyDisabled);
    // Extras at the right of the header (made anew when they change).
    void setHeaderExtras(QList<QWidget *> extras);
    virtual void ON_CancelClick() = 0;
    virtual void ON_ApplyClick() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resize();
    void followFormModel();
    const QObject *lookupContext() const;

    ZTComponentContext m_context;
    ZTTextProvider m_title;
    SizeRule m_rule;
    bool m_attached = false;
    QPointer<ZTFormFieldModel> m_form;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_opener;
    QStackedWidget *m_stack = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTApplyButton *m_apply = nullptr;
};

struct ZTFileSelectDialogParams
{
    qint64 fileRecordId = -1;       // a record id preselects that file
    qint64 rootFolderRecordId = -1; // a record id opens the dialog in that folder
    ZTSelectionWaits waits = {};
};

// Picks one file of the folder tree: the folders left, the chosen folder's files right, side
// by side in a split view. It answers the chosen file's id, or none when cancelled.
class ZTFileSelectDialog final : public ZTSelectionDialog
{
    Q_OBJECT
public:
    using Params = ZTFileSelectDialogParams;

    ZTFileSelectDialog(const ZTComponentContext &context, Params params, QWidget *parent = nullptr);
    ~ZTFileSelectDialog() override;

    static QCoro::Task<std::optional<qint64>> pick(QWidget *opener, ZTComponentContext context,
                                                   Params params);

    ZTModalAnswer<std::optional<qint64>> &answer() { return m_answer; }
    // None until the dialog has been placed over a window.
    ZTFileSelectModel *model() const { return m_model; }
    ZTSplitView *splitView() const { return m_split; }
    ZTFileSystemFocusBar *folderFocusBar() const { return m_folderBar; }
    ZTFileSystemFocusBar *fileFocusBar() const { return m_fileBar; }
    ZTParentFolderNavigator *parentNavigator() const { return m_navigator; }
    ZTRecordListWidget *folderList() const { return m_folderList; }
    ZTRecordListWidget *fileList() const { return m_fileList; }
    ZTListFilterSimpleCore *filter() const { return m_filter; }
    ZTDataPagerLimitSelect *pageSize() const { return m_pageSize; }
    ZTViewTypeSelector *viewTypeSelector() const { return m_viewTypes; }
    ZTDataPager *filePager() const { return m_filePager; }
    ZTDataPager *folderPager() const { return m_folderPager; }
    // The file pane: its progress indicator while the files come.
    bool filePaneShowsProgress() const;

protected:
    void attach(ZTSelectionServices services) override;
    void ON_CancelClick() override;
    void ON_ApplyClick() override;

private:
    void renderNavigator();
    void renderLists();
    void renderBusy();
    void renderFilter();

    Params m_params;
    ZTModalAnswer<std::optional<qint64>> m_answer;
    ZTFileSelectModel *m_model = nullptr;
    ZTSplitView *m_split = nullptr;
    ZTFileSystemFocusBar *m_folderBar = nullptr;
    ZTFileSystemFocusBar *m_fileBar = nullptr;
    QVBoxLayout *m_folderColumn = nullptr;
    ZTParentFolderNavigator *m_navigator = nullptr;
    ZTRecordListWidget *m_folderList = nullptr;
    ZTRecordListWidget *m_fileList = nullptr;
    QStackedWidget *m_filePane = nullptr;
    ZTListFilterSimpleCore *m_filter = nullptr;
    ZTDataPagerLimitSelect *m_pageSize = nullptr;
    ZTViewTypeSelector *m_viewTypes = nullptr;
    ZTDataPager *m_filePager = nullptr;
    ZTDataPager *m_folderPager = nullptr;
};

struct ZTFolderSelectDialogParams
{
    qint64 folderRecordId = -1; // the folder chosen so far, or with openFolder the one to open
    bool openFolder = false;
    ZTSelectionWaits waits = {};
};

// Picks one folder: one level of the tree at a time, with its breadcrumb and the way up. It
// answers the chosen folder's id, or none when cancelled.
class ZTFolderSelectDialog final : public ZTSelectionDialog
{
    Q_OBJECT
public:
    using Params = ZTFolderSelectDialogParams;

    ZTFolderSelectDialog(const ZTComponentContext &context, Params params,
                         QWidget *parent = nullptr);
    ~ZTFolderSelectDialog() override;

    static QCoro::Task<std::optional<qint64>> pick(QWidget *opener, ZTComponentContext context,
                                                   Params params);

    ZTModalAnswer<std::optional<qint64>> &answer() { return m_answer; }
    ZTFolderSelectModel *model() const { return m_model; }
    ZTParentFolderNavigator *parentNavigator() const { return m_navigator; }
    ZTFolderPath *folderPath() const { return m_path; }
    ZTRecordListWidget *folderList() const { return m_list; }
    ZTDataPager *folderPager() const { return m_pager; }

protected:
    void attach(ZTSelectionServices services) override;
    void ON_CancelClick() override;
    void ON_ApplyClick() override;

private:
    void renderLevel();
    void renderPath();

    Params m_params;
    ZTModalAnswer<std::optional<qint64>> m_answer;
    ZTFolderSelectModel *m_model = nullptr;
    QVBoxLayout *m_column = nullptr;
    ZTParentFolderNavigator *m_navigator = nullptr;
    ZTFolderPath *m_path = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    ZTDataPager *m_pager = nullptr;
    QPointer<FoldersStore> m_listStore;
};

// What both fixed-folder dialogs take besides the choice so far.
struct ZTFixedFolderSelectOptions
{
    qint64 folderRecordId = -1; // the fixed folder; a value that is no record id lists nothing
    // Shown after "name" (a field given twice is shown once).
    QStringList fields = {};
    // Keeps only some of the folder's records (a store region, say); none: all of them.
    ZTListFilter<CorvaneFile> listFilter = {};
    ZTSelectionWaits waits = {};
};

// The body both fixed-folder dialogs draw over their model.
class ZTFixedFolderSelectDialog : public ZTSelectionDialog
{
    Q_OBJECT
public:
    ZTFixedFolderSelectModel *model() const { return m_model; }
    ZTRecordListWidget *fileList() const { return m_list; }
    ZTListFilterSimpleCore *filter() const { return m_filter; }
    ZTViewTypeSelector *viewTypeSelector() const { return m_viewTypes; }
    ZTDataPager *filePager() const { return m_pager; }
    bool listShowsProgress() const;

protected:
    ZTFixedFolderSelectDialog(const ZTComponentContext &context, ZTTextProvider title,
                              ZTFixedFolderSelectModel::Params model,
                              ZTFixedFolderSelectOptions options, QWidget *parent);

    void attach(ZTSelectionServices services) override;
    // Hands the model's answer on.
    virtual void answerWith(const QList<qint64> &ids) = 0;
    virtual void answerCancelled() = 0;
    void ON_CancelClick() override;
    void ON_ApplyClick() override;

private:
    void renderBusy();
    void renderList();

    ZTFixedFolderSelectModel::Params m_modelParams;
    ZTFixedFolderSelectOptions m_options;
    ZTFixedFolderSelectModel *m_model = nullptr;
    QStackedWidget *m_pane = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    ZTListFilterSimpleCore *m_filter = nullptr;
    ZTViewTypeSelector *m_viewTypes = nullptr;
    ZTDataPager *m_pager = nullptr;
};

struct ZTFixedFolderFileSelectDialogParams
{
    qint64 fileRecordId = -1; // a record id preselects that record
    ZTFixedFolderSelectOptions options = {};
};

// Picks one record of a fixed folder ("Select an item"). It answers the chosen id, or none
// when cancelled; Apply waits for a record other than the preselected one.
class ZTFixedFolderFileSelectDialog final : public ZTFixedFolderSelectDialog
{
    Q_OBJECT
public:
    using Params = ZTFixedFolderFileSelectDialogParams;

    ZTFixedFolderFileSelectDialog(const ZTComponentContext &context, Params params,
                                  QWidget *parent = nullptr);

    static QCoro::Task<std::optional<qint64>> pick(QWidget *opener, ZTComponentContext context,
                                                   Params params);

    ZTModalAnswer<std::optional<qint64>> &answer() { return m_answer; }

protected:
    void answerWith(const QList<qint64> &ids) override;
    void answerCancelled() override;

private:
    ZTModalAnswer<std::optional<qint64>> m_answer;
    std::chrono::milliseconds m_close;
};

struct ZTFixedFolderFilesSelectDialogParams
{
    QList<qint64> fileRecordIds = {}; // the record ids among them are preselected
    ZTFixedFolderSelectOptions options = {};
};

// Picks several records of a fixed folder ("Select one or more items"), with a check box per
// row. It answers the chosen ids (the empty list too) when they differ from the preselection,
// or none when cancelled.
class ZTFixedFolderFilesSelectDialog final : public ZTFixedFolderSelectDialog
{
    Q_OBJECT
public:
    using Params = ZTFixedFolderFilesSelectDialogParams;

    ZTFixedFolderFilesSelectDialog(const ZTComponentContext &context, Params params,
                                   QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QList<qint64>>>
    pick(QWidget *opener, ZTComponentContext context, Params params);

    ZTModalAnswer<std::optional<QList<qint64>>> &answer() { return m_answer; }

protected:
    void answerWith(const QList<qint64> &ids) override;
    void answerCancelled() override;

private:
    ZTModalAnswer<std::optional<QList<qint64>>> m_answer;
    std::chrono::milliseconds m_close;
};

} // namespace zt
