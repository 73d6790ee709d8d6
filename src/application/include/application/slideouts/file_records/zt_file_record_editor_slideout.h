#pragma once

#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <chrono>
#include <memory>
#include <optional>

class QTimer;

namespace zt {

class CorvanePreviewChanged;
class ZTDataPager;
class ZTFileFormRules;
class ZTFileRecordTabs;
class ZTFilePreviews;
class ZTFileRefresh;
class ZTNextButton;
class ZTPagedImageView;
class ZTPagingModel;
class ZTRefreshButton;
class ZTSaveAndNextButton;

// How long Refresh waits: for the pages the server announces after rendering the form, and
// after the last edit of a user who is not a manager before it refreshes by itself.
struct ZTFileEditorWaits
{
    std::chrono::milliseconds previewTimeout{60'000};
    std::chrono::milliseconds refreshDebounce{1'000};
};

// What the file record editor shows; all set when the registry makes it.
struct ZTFileEditorFlags
{
    bool withCaption = true;
    bool withActiveCheckbox = true;
    bool withFileTypeIndicator = true;
    bool withContextIndicator = true;
    bool withUserGroupsIndicator = true;
    bool withUsersIndicator = true;
    bool withValidateButton = true;
    bool withCancelButton = true;
};

// "zt-file-record-editor-slideout": one file record's fields, its folder as "Context", its user
// groups and users. Validate and Save add the PDF name finding for template files; Save is
// possible after an edit while no findings are shown. A saved update has the server derive the
// file's fields again (a failure of that is reported; the record is stored, so the editor
// closes). Launched from a list (edit-next), Next moves on without saving until the first edit,
// then Save and next saves first; both ask the list for the next record.
class ZTFileRecordEditorSlideout : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &fileTraits();
    static ZTFileEditorWaits &fileWaits();
    static ZTComponentConstructor create;
    static ZTFileRecordEditorSlideout *createWith(const ZTComponentContext &context,
                                                  std::optional<JsonMap> parameters,
                                                  ZTFileEditorFlags flags, QWidget *parent);

    const ZTFileEditorFlags &flags() const { return m_flags; }
    const IDatabaseObject &originalEntity() const { return *m_original; }
    const IDatabaseObject &parent() const { return *m_parent; }
    // Some field differs from the record as launched (or last saved).
    bool isModified() const;
    // The launched id names a file the server does not have: only Cancel is offered.
    bool isNotFound() const;
    ZTSaveAndNextButton *saveAndNextButton() const { return m_saveAndNext; }
    ZTNextButton *nextButton() const { return m_next; }
    // The preview pages: fetched for every file once it is shown (none before), shown above the
    // form and paged in the footer for a "blocks" file only.
    ZTFilePreviews *previews() const { return m_previews; }
    ZTPagedImageView *gallery() const { return m_gallery; }
    ZTPagingModel *pagingModel() const { return m_paging; }
    ZTDataPager *pager() const { return m_pager; }
    bool withPreviewPane() const;
    ZTRefreshButton *refreshButton() const { return m_refresh; }
    // Refresh: the server renders the unsaved form as a volatile PDF, whose pages are shown from
    // then on; busy until the pages it announces are fetched, or the time-out ("No preview came
    // back").
    void onRefreshClick();
    bool isRefreshing() const;

    void onSaveAndNextClick();
    void onNextClick();
    // After a Refresh a "blocks" file gets its fields back as the editor opened them (the
    // server may have stored the rendered form); a refused write-back is reported. Closes
    // once that is answered; a new file is never inserted.
    void onCancelClick() override;
    // The customer's caption of the record as last read back from the form.
    std::function<QString()> caption(QWidget *context) const override;

    // Whether the root folder's lookup is still running (busy meanwhile), and what it found.
    const ZTFileRecordTabs *tabs() const { return m_tabs; }
    // A campaign user inside the campaign application: no active flag, sort key, file type,
    // context, user groups or users, and on a "blocks" file none of its own columns or campaign
    // fields. Asked once placed, then kept.
    bool isCampaignUser() const;

protected:
    struct Buttons
    {
        ZTSaveAndNextButton *saveAndNext = nullptr;
        ZTNextButton *next = nullptr;
        ZTPagingModel *paging = nullptr;
        ZTDataPager *pager = nullptr;
        ZTRefreshButton *refresh = nullptr;
    };
    ZTFileRecordEditorSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                               ZTFileEditorFlags flags, QWidget *parent);
    ZTFileRecordEditorSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                               ZTFileEditorFlags flags, QWidget *parent, Buttons buttons);

    QList<ZTMetadataItem> extraControls() override;
    void applyChoices(IDatabaseObject &record) const override;
    void dependenciesRead() override;
    ZTRecordPersister persister() const override;
    std::function<QCoro::Task<>(std::shared_ptr<const IDatabaseObject>, ZTSaveKind)>
    afterStore() const override;
    void saved(const ZTEditOutcome &outcome) override;
    std::function<QCoro::Task<std::shared_ptr<const IDatabaseObject>>(qint64 id)>
    launchedFetch() override;
    void recordMissing() override;
    bool saveAllowed() const override;

    // Asks the launching list for the record after this one (when launched for that).
    void requestEditNext(bool wish, qint64 id);
    // Whether the launch's edit-next is offered (Next, Save and next).
    virtual bool offersEditNext() const;
    void adjustSettings(ZTMetadataSettings &settings) const override;
    bool isLoading() const override { return isRefreshing() || m_closing || rootLookupRuns(); }
    // Whether Refresh is offered: for a file with a preview pane.
    virtual bool offersRefresh() const { return withPreviewPane(); }
    // Whether an inserted layout gets its PDF and Cancel writes a rendered file back.
    virtual bool withTemplateSaving() const { return true; }

    void showEditNext();
    // New pages of the launched file: its previews are fetched again.
    void EB_PreviewChanged(const CorvanePreviewChanged &message);
    void updatePreviews();

private:
    void showPreviews();
    void placeGallery();
    void onDataPaging();
    void refreshEnded();
    void showRefresh();
    void finishSave(bool editNext, qint64 id);
    void showNotFound();
    // An inserted layout file's PDF is made, then the editor closes.
    void rebuildInsertedLayout(bool editNext, qint64 id);
    // The root folder of the file's parent, looked up once the record is taken.
    void lookUpRootFolder();
    bool rootLookupRuns() const;
    // After the file's field rules (core) for an edit: the fields a visibility source shows.
    void applyVisibilityRule(const QString &key);
    bool hasLabels() const;

    ZTFileEditorFlags m_flags;
    std::shared_ptr<IDatabaseObject> m_original;
    std::shared_ptr<IDatabaseObject> m_parent;
    record_editor_rows::MemberChoices m_choices;
    bool m_watching = false;
    bool m_editNextWish = false;
    ZTSaveAndNextButton *m_saveAndNext = nullptr;
    ZTNextButton *m_next = nullptr;
    ZTFilePreviews *m_previews = nullptr;
    ZTPagingModel *m_paging = nullptr;
    ZTDataPager *m_pager = nullptr;
    ZTPagedImageView *m_gallery = nullptr;
    bool m_previewsStarted = false;
    ZTRefreshButton *m_refresh = nullptr;
    ZTFileRefresh *m_refresher = nullptr;
    QTimer *m_debounce = nullptr;
    // A last call (the layout rebuild's, Cancel's write-back) runs before the editor closes.
    bool m_closing = false;
    ZTFileRecordTabs *m_tabs = nullptr;
    ZTFileFormRules *m_rules = nullptr;
    mutable std::optional<bool> m_campaignUser;
};

// "zt-file-record-editor-email-slideout": an e-mail template's record in the file editor, with
// its subject and body as fields of their own (stored with the record's other fields). Save is
// possible without an edit; edit-next is never offered; Refresh is offered for every file type.
class ZTFileRecordEditorEmailSlideout final : public ZTFileRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordEditorEmailSlideout")
    static ZTComponentConstructor create;
    // The subject and body fields, new each time.
    static QList<CorvaneMetadataDefinition> emailDefinitions();

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override
    {
        return emailDefinitions();
    }
    bool saveAllowed() const override;
    bool offersEditNext() const override { return false; }
    bool offersRefresh() const override { return true; }
    bool withTemplateSaving() const override { return false; }

private:
    using ZTFileRecordEditorSlideout::ZTFileRecordEditorSlideout;
};

} // namespace zt
