#pragma once

#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "core/composition/zt_component_context.h"
#include "core/penrova/zt_penrova_metadata_form_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

namespace zt {

class CorvaneFolder;
class IPenrovaCanvasPort;
class ZTExpansionPanelList;
class ZTFileFormRules;
class ZTMetadataContainer;
class ZTPenrovaReformatQueue;
class ZTRecordEditSession;
class ZTValidationReportModel;

// What the layout editor hands its right-hand column.
struct ZTPenrovaFormParams
{
    // The findings shown under the fields; none: no findings shown.
    ZTValidationReportModel *report = nullptr;
    // Asked to lay out its texts again after every edit, so that placeholders show the new
    // values; none: nothing asked (setCanvas places one later). It must outlive the form.
    IPenrovaCanvasPort *canvas = nullptr;
    // What the form shows besides the container's own fields.
    ZTPenrovaMetadataFormContext formContext = ZTPenrovaMetadataFormContext::shell();
    // The editor's busy flag: nothing can be edited meanwhile.
    bool disabled = false;
    // A reformat that never answers stops counting after this.
    std::chrono::milliseconds reformatTimeout = std::chrono::seconds(30);
};

// The metadata panel's header: "Metadata" in bold, 20 from the left.
class ZTPenrovaMetadataHeader final : public QLabel
{
public:
    explicit ZTPenrovaMetadataHeader(QWidget *parent = nullptr);
};

// A layout file's metadata in its editor: the metadata container bound to the editor's edit
// session (Validate and Save send what was typed), built once, with the rows the form context
// asks for: "Context" (the folder that holds the file), user groups and users (their pickers
// for the groups that may pick). An edit of "active" only enables or disables those rows. With
// the customer's label texts, the file editor's rules follow an edit (a new name gives the sort
// key, a new region swaps the region's definitions) after the root folder was looked up (a
// spinner until then, also when the look-up fails), and the customer's visibility hook decides
// whether the container recomputes what it shows. After every edit the canvas lays out its
// texts again (at most one request in flight, one more queued).
class ZTPenrovaMetadataForm final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaMetadataForm")

    ZTPenrovaMetadataForm(const ZTComponentContext &context,
                          std::shared_ptr<ZTRecordEditSession> session, ZTPenrovaFormParams params,
                          QWidget *parent = nullptr);
    ~ZTPenrovaMetadataForm() override;

    // The editor's busy flag.
    void setBusy(bool busy);
    bool isBusy() const { return m_params.disabled; }
    void setCanvas(IPenrovaCanvasPort *canvas);

    // Writes over a record about to be sent the picked user groups and users and the
    // definitions of a changed region.
    void applyChoices(IDatabaseObject &record) const;

    ZTMetadataContainer *container() const { return m_container; }
    // The spinner shows in the container's place while the root folder is looked up.
    bool isLoading() const { return m_loading; }
    // The name of the root folder above the file once looked up; empty before and without.
    const QString &rootFolderName() const { return m_rootFolderName; }
    // The extra rows by key ("context", "userGroups", "users"), as the form context asked.
    QWidget *row(const QString &key) const;
    ZTPenrovaReformatQueue *reformats() const { return m_reformats; }

Q_SIGNALS:
    // The root folder look-up ended (found or not): the form shows its fields.
    void ready();

private:
    void build();
    void enableRows();
    void showReport();
    void showLoading(bool loading);
    void applyVisibilityRule(const QString &key);
    static QCoro::Task<> lookUpRoot(QPointer<ZTPenrovaMetadataForm> self, qint64 parentId);

    ZTComponentContext m_context;
    std::shared_ptr<ZTRecordEditSession> m_session;
    ZTPenrovaFormParams m_params;
    QPointer<ZTValidationReportModel> m_report;
    std::shared_ptr<IDatabaseObject> m_parent;
    std::shared_ptr<IDatabaseObject> m_shown;
    record_editor_rows::MemberChoices m_choices;
    QMap<QString, QPointer<QWidget>> m_rows;
    ZTMetadataContainer *m_container = nullptr;
    QWidget *m_spinner = nullptr;
    ZTFileFormRules *m_rules = nullptr;
    ZTPenrovaReformatQueue *m_reformats = nullptr;
    ZTLatestQuery<std::shared_ptr<const CorvaneFolder>> m_rootQuery;
    QString m_rootFolderName;
    bool m_loading = false;
    bool m_active = true;
};

// The editor's right-hand column: collapsible panels, today one, headed "Metadata", over the
// metadata form; it starts expanded, and a tap on its header collapses or expands it.
class ZTPenrovaPanels final : public QWidget
{
    Q_OBJECT
public:
    ZTPenrovaPanels(const ZTComponentContext &context, std::shared_ptr<ZTRecordEditSession> session,
                    ZTPenrovaFormParams params, QWidget *parent = nullptr);

    ZTPenrovaMetadataForm *form() const { return m_form; }
    ZTExpansionPanelList *list() const { return m_list; }
    bool isExpanded(int index) const { return m_expanded.value(index, false); }
    // The editor's busy flag, handed to the form.
    void setBusy(bool busy);
    void applyChoices(IDatabaseObject &record) const;

private:
    void showPanels();
    void onExpansion(int index, bool expanded);

    ZTPenrovaMetadataForm *m_form = nullptr;
    ZTExpansionPanelList *m_list = nullptr;
    QMap<int, bool> m_expanded{{0, true}};
};

} // namespace zt
