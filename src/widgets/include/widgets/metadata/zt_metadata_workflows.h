#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_groups.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/buttons/zt_workflow_executor_button.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class IMetadataDefinitionLookup;
class IWorkflowService;
class ZTDropdown;
class ZTIconButton;
class ZTTextInput;

// A workflow choice, "<name>" or "<name>,<script>": the name (the script as its tooltip) and,
// in the form view, the button that runs the workflow of that name for the shown record. Every
// other view shows the name alone; the list, shop and order-line views as the table does. The
// label greys also for the setting "readOnly"; the button only for the parameter "disabled".
class ZTMetadataViewerWorkflowSelect final : public ZTMetadataRenderedViewer
{
public:
    ZTMetadataViewerWorkflowSelect(QString key, MetadataViewerParameters parameters);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);

    // The form view's button; null in the other views.
    ZTWorkflowExecutorButton *executorButton() const { return m_button; }
    ZTLabel *label() const { return m_label; }

protected:
    QWidget *render() override;

private:
    QPointer<ZTWorkflowExecutorButton> m_button;
    QPointer<ZTLabel> m_label;
};

// The key composed of the fields the definition's setting "fields" lists (the values joined by
// "_", made safe for a file name), in red with the problems as tooltip when a listed field
// gave no part. The definitions come from the tree's definitions store (its cache only), else
// from a provided IMetadataDefinitionLookup. The key is worked out again when the viewer is
// placed in another tree and when the shown record's id or version changed.
class ZTMetadataViewerProductionTypeGroup final : public ZTMetadataRenderedViewer
{
public:
    static QColor problemColor() { return QColor::fromRgba(0xFFDC3545); }

    ZTMetadataViewerProductionTypeGroup(QString key, MetadataViewerParameters parameters);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);

    const ZTMetadataGroups::ProductionTypeKey &shownKey() const { return m_key; }
    ZTLabel *label() const { return m_label; }
    // The tooltip of the problems around the label; null without problems.
    ZTTooltip *problemsTooltip() const { return m_problems; }
    // Renders again: the key is worked out again only for another id or version.
    void refresh() { rebuild(); }

protected:
    QWidget *render() override;

private:
    const IMetadataDefinitionLookup *lookup() const;

    ZTMetadataGroups::ProductionTypeKey m_key;
    ZTMetadataGroups::ProductionTypeKeyCache m_cache;
    const IMetadataDefinitionLookup *m_lookup = nullptr;
    QPointer<ZTLabel> m_label;
    QPointer<ZTTooltip> m_problems;
};

// The stored group identifier as text, "--" for none, the empty text or "--".
// The group viewers show the table's label in the list, shop and order-line views.
class ZTMetadataViewerFieldSyncGroup final : public ZTMetadataRenderedViewer
{
public:
    ZTMetadataViewerFieldSyncGroup(QString key, MetadataViewerParameters parameters);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);

protected:
    QWidget *render() override;
};

// The choice of one of the server's workflows in a drop-down ("--" first with "emptyAllowed"),
// stored as the name followed by "," and the definition's "script" when it names one. The
// names are asked of the tree's IWorkflowService once each time the editor is placed in
// another window; until an answer the list offers "--" alone, and a failed ask keeps the list
// and the choice. A name the server no longer offers stays chosen. Disabled (or "readOnly"),
// the whole stored text as a greyed label.
class ZTMetadataEditorWorkflowSelect final : public ZTMetadataEditorBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorWorkflowSelect")

    ZTMetadataEditorWorkflowSelect(QString key, MetadataEditorParameters parameters);
    ~ZTMetadataEditorWorkflowSelect() override;

    // The choice as stored: the text the editor started from (or was set to) while the chosen
    // name is still its name, so an unchanged choice keeps its stored script; otherwise the
    // chosen name with the definition's current script. Disabled, the held value.
    FieldValue getValue() const override;
    // A stored text: its name becomes the choice.
    void setValue(const FieldValue &value) override;

    const QStringList &workflows() const { return m_workflows; }
    const QString &workflow() const { return m_workflow; }
    // Null while disabled.
    ZTDropdown *dropdown() const { return m_dropdown; }
    ZTLabel *valueLabel() const { return m_label; }
    // What choosing an offered name does.
    void choose(const QString &name);

    QCoro::Task<> DA_WorkflowNames(IWorkflowService *service);

private:
    void askWhenPlaced();
    void showChoice();

    QStringList m_workflows;
    QString m_workflow;
    // The name and value the editor started from or was last set to.
    QString m_startName;
    FieldValue m_startValue;
    ZTDropdown *m_dropdown = nullptr;
    ZTLabel *m_label = nullptr;
    QPointer<QWidget> m_askedIn;
};

// A group identifier, typed in or made by the generator button (a new random UUID from the
// tree's IUuidFactory). Its value is the text trimmed, "--" as the empty text, and with
// "emptyAllowed" the empty text and "null" as none. Disabled (or "readOnly"), the stored text
// as a greyed label and no generator; getValue then gives the held value.
class ZTMetadataEditorFieldSyncGroup final : public ZTMetadataEditorBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorFieldSyncGroup")

    ZTMetadataEditorFieldSyncGroup(QString key, MetadataEditorParameters parameters);

    FieldValue getValue() const override;
    // Shown: the input's text, the caret at its end; disabled: into the session, then the
    // label shows it.
    void setValue(const FieldValue &value) override;

    // Null while disabled.
    ZTTextInput *input() const { return m_input; }
    ZTIconButton *generator() const { return m_generator; }
    ZTLabel *valueLabel() const { return m_label; }

    // A new identifier in the input, reported as a change; nothing while disabled or without
    // a factory.
    void ON_IdGeneratorClick();

private:
    ZTTextInput *m_input = nullptr;
    ZTIconButton *m_generator = nullptr;
    ZTLabel *m_label = nullptr;
};

} // namespace zt
