#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_container_mode.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zt {

class IDatabaseObject;
class MetadataDefinitionsStore;
class ZTAddFab;
class ZTCircularRemoveButton;
class ZTMetadataDefinitionsChangedModel;
class ZTMetadataDefinitionsField;
class ZTMetadataFormDefinitions;
class ZTOptionList;
class ZTPicklist;
class ZTRotatingIconButton;

// One option of a choice definition in a card: sort key, active, label and value as fields of a
// small container over the option, written back into the option object itself (which the form's
// settings hold) after each edit; a remove button in edit mode.
class ZTMetadataFormComboBoxOption final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataFormComboBoxOption")

    struct Params
    {
        JsonObjectV2 option;
        std::function<void()> onChanged = {};
        std::function<void()> onRemove = {};
        ZTMetadataContainerMode mode = ZTMetadataContainerMode::edit;
    };
    ZTMetadataFormComboBoxOption(const ZTComponentContext &context, Params params,
                                 QWidget *parent = nullptr);
    ~ZTMetadataFormComboBoxOption() override;

    const JsonObjectV2 &option() const { return m_params.option; }
    ZTMetadataContainer *container() const;
    // nullptr in view mode.
    ZTCircularRemoveButton *removeButton() const { return m_remove; }
    // What an edit of one of the fields runs.
    void valueChanged();

private:
    ZTComponentContext m_context;
    Params m_params;
    std::unique_ptr<ZTMetadataFormDefinitions> m_definitions;
    QPointer<ZTMetadataContainer> m_container;
    ZTCircularRemoveButton *m_remove = nullptr;
};

// A form whose default is chosen among options it edits in rows: the fields, a refresh button
// that offers the options as edited in the default field, the rows in display order and an add
// button (both buttons in edit mode only).
// A long list makes its first rows at once and the others as they are first drawn (a row of
// fields per option is heavy, and a form of hundreds of options would take seconds to open);
// until then an option holds a blank place of a row's height.
class ZTMetadataFormOptions : public ZTMetadataFormBase
{
    Q_OBJECT
public:
    // How many rows are made when the options are laid out; the rest wait to be drawn.
    static constexpr qsizetype kRowsMadeAtOnce = 16;

    // The rows made so far, in display order.
    QList<ZTMetadataFormComboBoxOption *> rows() const;
    // How many options the form shows (made or waiting).
    qsizetype rowCount() const;
    // The row of the option at that place of the display order, made now if it waits; nullptr
    // past the end.
    ZTMetadataFormComboBoxOption *rowAt(qsizetype index);
    // nullptr in view mode.
    ZTRotatingIconButton *refreshButton() const { return m_refresh; }
    ZTAddFab *addButton() const { return m_add; }

    void addOption();
    // Removes the option at that place of the stored list (that option only).
    void removeOption(qsizetype position);
    void refresh();

protected:
    // identity: what tells two options apart ("key" or "id"); removalCalls: a removal calls
    // the host.
    ZTMetadataFormOptions(ZTMetadataFormKind kind, QString key, MetadataFormParameters parameters,
                          QWidget *parent, QString identity, bool removalCalls);

private:
    ZTOptionList options() const;
    void renderOptions();
    ZTMetadataFormComboBoxOption *makeRow(const JsonObjectV2 &option, qsizetype position);
    // Makes the row that waits in that place of the layout.
    ZTMetadataFormComboBoxOption *makeWaitingRow(QWidget *place);
    void fitWaitingRows(int height);

    QString m_identity;
    bool m_removalCalls;
    QWidget *m_rows = nullptr;
    ZTRotatingIconButton *m_refresh = nullptr;
    ZTAddFab *m_add = nullptr;
};

ZT_METADATA_FORM_OF(ZTMetadataFormComboBox, ZTMetadataFormOptions, comboBox, QStringLiteral("key"),
                    true)
ZT_METADATA_FORM_OF(ZTMetadataFormMultiComboBox, ZTMetadataFormOptions, multiComboBox,
                    QStringLiteral("key"), true)
ZT_METADATA_FORM_OF(ZTMetadataFormStockItem, ZTMetadataFormOptions, stockItem, QStringLiteral("id"),
                    false)

// The group forms: the file definitions in a pick list under a filter, the chosen ones saved by
// name under "fields" in the chosen order. Names the store does not know are kept in their
// places; other settings keys are kept as well. A change of the store lists anew from what is
// chosen now, so unsaved moves stay.
class ZTMetadataFormGroup : public ZTMetadataFormBase
{
    Q_OBJECT
public:
    static constexpr int kPadding = 20;
    static constexpr int kHeightLess = 378;
    static constexpr int kMinimumHeight = 200;

    JsonObjectV2 settings() const override;
    ZTPicklist *picklist() const { return m_picklist; }
    // The lists again from the store and what is chosen now.
    void relist();

protected:
    ZTMetadataFormGroup(ZTMetadataFormKind kind, QString key, MetadataFormParameters parameters,
                        QWidget *parent, bool orderable);
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindStore();
    void fitHeight();

    QPointer<MetadataDefinitionsStore> m_store;
    QList<qint64> m_chosen;
    QList<std::pair<qsizetype, JsonValue>> m_kept;
    ZTPicklist *m_picklist = nullptr;
    QMetaObject::Connection m_storeConnection;
};

ZT_METADATA_FORM_OF(ZTMetadataFormFieldSyncGroup, ZTMetadataFormGroup, fieldSyncGroup, false)
ZT_METADATA_FORM_OF(ZTMetadataFormProductionTypeGroup, ZTMetadataFormGroup, productionTypeGroup,
                    true)

// The order-button forms: the integer amount settings, then two rows of extra definitions
// (for the order record, for the order line name) kept as ids; entries the store does not know
// are kept in their places. The rows offer their picker in edit mode to the groups "admin",
// "dev" and "manager" only; what may be stored is the server's decision.
class ZTMetadataFormShopOrderButton : public ZTMetadataFormBase
{
    Q_OBJECT
public:
    ~ZTMetadataFormShopOrderButton() override;

    JsonObjectV2 settings() const override;
    ZTMetadataDefinitionsField *orderRecordRow() const { return m_rows[0].field; }
    ZTMetadataDefinitionsField *orderLineNameRow() const { return m_rows[1].field; }
    // The ids each row stands for now.
    QList<qint64> orderRecordIds() const;
    QList<qint64> orderLineNameIds() const;

protected:
    ZTMetadataFormShopOrderButton(ZTMetadataFormKind kind, QString key,
                                  MetadataFormParameters parameters, QWidget *parent);

private:
    struct Row
    {
        QString settingsKey;
        std::shared_ptr<IDatabaseObject> record;
        std::unique_ptr<IDatabaseObject> shown; // the clone the field works on
        QList<std::pair<qsizetype, JsonValue>> kept;
        ZTMetadataDefinitionsChangedModel *changed = nullptr;
        ZTMetadataDefinitionsField *field = nullptr;
        QWidget *holder = nullptr;
    };
    void drawRow(Row &row);
    bool rowsEditable() const;

    Row m_rows[2];
};

ZT_METADATA_FORM_OF(ZTMetadataFormShopItemOrderButton, ZTMetadataFormShopOrderButton,
                    shopItemOrderButton)
ZT_METADATA_FORM_OF(ZTMetadataFormShopUserItemOrderButton, ZTMetadataFormShopOrderButton,
                    shopUserItemOrderButton)
ZT_METADATA_FORM_OF(ZTMetadataFormShopOrderAmountLimitInput, ZTMetadataFormShopOrderButton,
                    shopOrderAmountLimitInput)

#undef ZT_METADATA_FORM_OF

// The stock viewer's form: the message, then the name of the stock field it is bound to (the
// stored one while it names an active stock item definition, else the first active one).
class ZTMetadataFormStockItemViewer final : public ZTMetadataFormBase
{
public:
    ZTMetadataFormStockItemViewer(QString key, MetadataFormParameters parameters,
                                  QWidget *parent = nullptr);
    static QWidget *create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &map, QWidget *parent)
    {
        return make<ZTMetadataFormStockItemViewer>(context, key, map, parent);
    }

    JsonObjectV2 settings() const override;
    const QString &value() const { return m_value; }

private:
    void bind();

    QString m_value;
    const MetadataDefinitionsStore *m_boundTo = nullptr;
};

} // namespace zt
