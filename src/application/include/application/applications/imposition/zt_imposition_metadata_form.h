#pragma once

#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

namespace zt {

class FoldersStore;
class ZTFileFormRules;
class ZTMetadataContainer;
class ZTRecordEditSession;
class ZTValidationReportModel;

// The metadata panel's header: "Metadata" in bold, 20 from the left.
class ZTImpositionMetadataHeader final : public QLabel
{
public:
    explicit ZTImpositionMetadataHeader(QWidget *parent = nullptr);
};

// The template file's own metadata in the editor: the metadata container bound to the editor's
// edit session (so Validate and Save send what was typed), with the rows "Context" (by the
// parent folder), user groups and users (their pickers only for the groups that may pick),
// disabled while the record is inactive. The findings of the editor's report show under their
// fields. With the customer's label texts, the file editor's rules follow an edit (a new name
// gives the sort key, a new region swaps the region's definitions), and the customer's
// visibility hook decides whether the container recomputes what it shows.
class ZTImpositionMetadataForm final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImpositionMetadataForm")

    ZTImpositionMetadataForm(const ZTComponentContext &context,
                             std::shared_ptr<ZTRecordEditSession> session,
                             ZTValidationReportModel *report, QWidget *parent = nullptr);

    ZTMetadataContainer *container() const { return m_container; }
    // Writes over a record about to be sent the picked user groups and users
    // and the definitions of a changed region.
    void applyChoices(IDatabaseObject &record) const;
    // The name of the root folder above the template once looked up; empty before and without.
    const QString &regionName() const { return m_regionName; }

private:
    void build();
    void showReport();
    bool hasLabels() const;
    void applyVisibilityRule(const QString &key);
    static QCoro::Task<> lookUpRegion(QPointer<ZTImpositionMetadataForm> self,
                                      QPointer<FoldersStore> folders, qint64 parentId);

    ZTComponentContext m_context;
    std::shared_ptr<ZTRecordEditSession> m_session;
    QPointer<ZTValidationReportModel> m_report;
    std::shared_ptr<IDatabaseObject> m_parent;
    std::shared_ptr<IDatabaseObject> m_shown;
    record_editor_rows::MemberChoices m_choices;
    ZTMetadataContainer *m_container = nullptr;
    QWidget *m_loading = nullptr; // shown in the form's place while the root folder is looked up
    ZTFileFormRules *m_rules = nullptr;
    QString m_regionName;
    bool m_active = true;
};

} // namespace zt
