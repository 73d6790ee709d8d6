#pragma once

#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "core/composition/zt_component_context.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace zt {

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
// fields.
class ZTImpositionMetadataForm final : public QWidget
{
    Q_OBJECT
public:
    ZTImpositionMetadataForm(const ZTComponentContext &context,
                             std::shared_ptr<ZTRecordEditSession> session,
                             ZTValidationReportModel *report, QWidget *parent = nullptr);

    ZTMetadataContainer *container() const { return m_container; }
    // Writes the picked user groups and users over a record about to be sent.
    void applyChoices(IDatabaseObject &record) const { m_choices.apply(record); }

private:
    void build();
    void showReport();

    ZTComponentContext m_context;
    std::shared_ptr<ZTRecordEditSession> m_session;
    QPointer<ZTValidationReportModel> m_report;
    std::shared_ptr<IDatabaseObject> m_parent;
    std::shared_ptr<IDatabaseObject> m_shown;
    record_editor_rows::MemberChoices m_choices;
    ZTMetadataContainer *m_container = nullptr;
    bool m_active = true;
};

} // namespace zt
