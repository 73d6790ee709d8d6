#pragma once

#include "application/slideouts/record_editors/import_definition/zt_import_definition_transformation.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace zt {

class CorvaneMetadataDefinition;
class IMetadataEditorComponent;
class IMetadataEditorState;
class ZTCircularTransformButton;

// One field of an import definition as a card: its six keys ("column", "fieldname" with the
// active definitions' names as suggestions, "type" among the five, "value", "use",
// "mandatory") in a form, its transformations below them, and in edit mode, unless disabled,
// the transform, duplicate and remove buttons at the top right. The transform button is shown
// while the field lacks one of the eight functions; its menu offers those it lacks and appends
// the one picked. Every edit is written into the field object, only under its own key.
class ZTImportDefinitionField final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImportDefinitionField")

    struct Params
    {
        // Shared with the editor's field list.
        JsonObjectV2 field;
        ZTMetadataContainerMode mode = ZTMetadataContainerMode::view;
        // No button without its callback.
        std::function<void()> onRemove = {};
        std::function<void()> onDuplicate = {};
        bool disabled = false;
        ZTImportDefinitionServices services = {};
    };

    explicit ZTImportDefinitionField(Params params, QWidget *parent = nullptr);
    ~ZTImportDefinitionField() override;

    const JsonObjectV2 &field() const { return m_params.field; }
    ZTMetadataContainer *form() const { return m_form; }
    const QList<QPointer<ZTImportDefinitionTransformation>> &transformationRows() const
    {
        return m_rows;
    }
    ZTCircularTransformButton *transformButton() const { return m_transform; }
    ZTCircularAddButton *duplicateButton() const { return m_duplicate; }
    ZTCircularRemoveButton *removeButton() const { return m_remove; }
    // The transform menu while it is open.
    QMenu *transformMenu() const { return m_menu; }
    // What the field name offers for a text: the active definitions' names containing it.
    QCoro::Task<QStringList> CB_Suggestions(QString text) const;

Q_SIGNALS:
    // A transformation was added or removed.
    void transformationsChanged();

private:
    void build();
    QList<CorvaneMetadataDefinition> pseudoDefinitions() const;
    QWidget *buildForm();
    QWidget *buildTransformations();
    QWidget *buildButtons();
    void ON_TransformClick();
    void addTransformation(ZTTransformFunction function);
    void removeTransformation(const JsonObjectV2 &entry);
    void ON_ValueChanged(IMetadataEditorComponent &component, IMetadataEditorState &state);

    Params m_params;
    ZTProvider *m_scope;
    ZTFormFieldModel *m_formModel;
    QPointer<QObject> m_outerModel;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    ZTMetadataContainer *m_form = nullptr;
    QList<QPointer<ZTImportDefinitionTransformation>> m_rows;
    ZTCircularTransformButton *m_transform = nullptr;
    ZTCircularAddButton *m_duplicate = nullptr;
    ZTCircularRemoveButton *m_remove = nullptr;
    QPointer<QMenu> m_menu;
    bool m_othersLogged = false;
};

} // namespace zt
