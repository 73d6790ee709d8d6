#pragma once

#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/metadata/zt_metadata_renderer.h"

#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace zt {

class ZTHistoryDiffModel;
class ZTProvider;
class ZTValidationReportModel;

// A field fetchData could not collect, and why.
struct ZTMetadataSkippedField
{
    QString name;
    QString reason;
};

// What fetchData gives: a copy of the record with the session's values written in, and the
// fields whose editors hold no value the record can take. A host never calls a save done
// while fields were skipped.
struct ZTMetadataFetchResult
{
    std::shared_ptr<IDatabaseObject> record;
    QList<ZTMetadataSkippedField> skipped;
    bool isComplete() const { return skipped.isEmpty(); }
};

// One field row of a widget layout: the form row of the field's component. A validation-aware
// row follows its field's validation and hidden notifiers and shows their changes in place;
// an update for a row that is gone is dropped. The row is the form row itself, the component
// its child: a form of hundreds of fields pays for no widget between them.
class ZTMetadataRow final : public ZTCorvaneFormField
{
    Q_OBJECT
public:
    ZTMetadataRow(ZTMetadataEntry entry, ZTMetadataRenderer *renderer, QWidget *parent = nullptr);

    const ZTMetadataEntry &entry() const { return m_entry; }
    ZTCorvaneFormField *field() { return this; }
    // How often the row built its form row: once, and again at each change it followed.
    int builds() const { return m_builds; }

private:
    // The validation errors a row shows and whether an error below its path marks the label.
    struct Findings
    {
        std::optional<QList<CorvaneValidationError>> errors;
        bool marked = false;
    };
    static Findings findingsOf(const ZTMetadataEntry &entry, ZTMetadataRenderer *renderer);
    static Params paramsOf(const ZTMetadataEntry &entry, ZTMetadataRenderer *renderer);
    void rebuild();
    void markLabel(bool marked);

    ZTMetadataEntry m_entry;
    ZTMetadataRenderer *m_renderer;
    QPointer<ZTMetadataErrorsNotifier> m_errors;
    QPointer<ZTMetadataHiddenNotifier> m_hidden;
    int m_builds = 0;
};

struct ZTMetadataContainerOptions
{
    bool hidden = false;
    ZTMetadataInstantiate onInstantiateComponent = {};
    // Given: used instead of what the provider tree holds (the renderer's own override stays
    // onInstantiateComponent above).
    std::optional<ZTMetadataRendererDependencies> dependencies = std::nullopt;
    // The store-record tabs' wait before their first build; none: the tabs' own.
    std::optional<std::chrono::milliseconds> tabsFirstBuildDelay = std::nullopt;
};

// The one control that shows or edits the metadata fields of one record: it makes a renderer
// per settings object, lays out form, list, shop and order line as widgets, binds the editors
// to the edit session (the settings', else its own over a copy of the edited record, kept while
// new settings edit the same record), and routes validation results and visibility changes to
// single rows. The rows below it find the validation report and the history diff models
// through its scope.
class ZTMetadataContainer final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataContainer")

    using Options = ZTMetadataContainerOptions;

    // Its fields' components are built with the context.
    explicit ZTMetadataContainer(const ZTComponentContext &context, ZTMetadataSettingsPtr settings,
                                 Options options = {}, QWidget *parent = nullptr);
    ~ZTMetadataContainer() override;

    // A new settings object rebuilds, even when it equals the old one; the same object only
    // prepares the validation targets again.
    void setSettings(ZTMetadataSettingsPtr settings);
    const ZTMetadataSettings &settings() const { return *m_settings; }
    // Shows nothing while hidden; state, models and renderer stay.
    void setContainerHidden(bool hidden);
    bool isContainerHidden() const { return m_options.hidden; }

    // A copy of the session's edited record (view mode: of the record); the settings' record
    // and the session stay as they are.
    ZTMetadataFetchResult fetchData() const;
    // Where the edited values live; null in view mode without a session.
    ZTRecordEditSession *session() const { return m_session.get(); }
    // The live editor of a field, or null (no editor, gone, or no editor state).
    IMetadataEditorState *getEditor(const QString &name) const;
    // The fields with editors in the last build, in the order their editors were made.
    QStringList getEditors() const;
    // Forgets the editor of "defaultValue" and rebuilds.
    void doUpdateEditor();
    void doUpdateValidationReport(const std::optional<CorvaneValidationResult> &result);
    void doUpdateVisibilityTargets();

    ZTMetadataRenderer *renderer() const { return m_renderer.get(); }
    ZTValidationReportModel &validationReportModel() const { return *m_validationReport; }
    ZTHistoryDiffModel &historyDiffModel() const { return *m_historyDiff; }
    // What the last build made, and how many builds there were.
    const ZTMetadataLayout &layout() const { return m_layout; }
    QWidget *content() const { return m_content; }
    int builds() const { return m_builds; }

protected:
    bool event(QEvent *event) override;

private:
    void useSession();
    void makeRenderer();
    void readDependencies();
    void setModels();
    void build();
    // Takes a form's new widths in place where its layout stays the same; false when it must be
    // built anew.
    bool followFormValues(const ZTFormFieldValues &values);
    QWidget *buildContent(ZTMetadataLayout &layout);
    QWidget *buildOrderLine(const ZTMetadataLayout &layout);
    // The store-record tabs over the layout's entries; null when the record is no file.
    QWidget *buildTabs(ZTMetadataLayout &layout);

    ZTComponentContext m_context;
    ZTMetadataSettingsPtr m_settings;
    Options m_options;
    ZTMetadataRendererDependencies m_dependencies;
    // The form layout the last build read (a container built before its window lays out again
    // when it is placed in a form of other widths).
    ZTFormFieldValues m_formValues;
    std::shared_ptr<ZTRecordEditSession> m_session;
    // The host's record the container's own session was made over; null for a given session.
    std::shared_ptr<const IDatabaseObject> m_sessionSource;
    std::unique_ptr<ZTMetadataRenderer> m_renderer;
    ZTProvider *m_scope;
    ZTValidationReportModel *m_validationReport;
    ZTHistoryDiffModel *m_historyDiff;
    QVBoxLayout *m_layoutBox;
    QPointer<QWidget> m_content;
    ZTMetadataLayout m_layout;
    int m_builds = 0;
};

} // namespace zt
