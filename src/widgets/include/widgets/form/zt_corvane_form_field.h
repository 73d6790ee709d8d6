#pragma once

#include "widgets/form/zt_form_field.h"

#include "core/mixins/zt_message_mixins.h"

#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QList>

namespace zt {

class ZTEventBus;

class ZTHistoryDiffModel;

// The row of a record form: a form row that shows the server's validation message for its
// field and colours its label by how the field changed between two versions of the record.
class ZTCorvaneFormField : public ZTFormField
{
public:
    ZT_DECLARE_LOGGER("ZTCorvaneFormField")

    static QColor addedColor() { return QColor::fromRgba(0xFF198754); }
    static QColor removedColor() { return QColor::fromRgba(0xFFDC3545); }
    static QColor replacedColor() { return QColor::fromRgba(0xFFFFC107); }
    static QColor changedColor() { return QColor::fromRgba(0xFF2196F3); }

    struct Params
    {
        // Names the field; without it the row is a plain form row.
        std::optional<CorvaneMetadataDefinition> definition = std::nullopt;
        bool vertical = false;
        std::optional<ZTFormFieldDecoration> decoration = std::nullopt;
        std::optional<QList<CorvaneValidationError>> validationErrors = std::nullopt;
        ZTTextProvider label = {};
        ZTTextProvider tooltip = {};
        QWidget *child = nullptr;
        bool childKeepsItsWidth = false;
        bool disabled = false;
        bool hidden = false;
        bool noBottomPadding = false;
        bool noTopPadding = false;
        ZTFormFieldDividerLines dividerLines = ZTFormFieldDividerLines::none;
        int longPressMs = kLongPressMs;
        // Where a long press on the label shows the field's name (the context's bus); none:
        // nothing is shown.
        ZTEventBus *bus = nullptr;
    };

    explicit ZTCorvaneFormField(Params params, QWidget *parent = nullptr);

    // A new report for the row's field: the message of its first matching error, or none.
    // Nothing for a row without a definition.
    void setValidationErrors(const QList<CorvaneValidationError> &errors);

    // Which operation paths count for a name: exactly "/<name>", or every path that begins
    // with "/<name>" (a plain text prefix, as a tab of form sections colours itself).
    enum class PathMatch { exact, prefix };

    // The label colour for the field `name` in a JSON Patch diff: only operations on the
    // matching paths count; an add wins over a remove, a remove over a replace, a replace over
    // any other operation.
    static std::optional<QColor> historyColor(const std::optional<JsonList> &diff,
                                              const QString &name,
                                              PathMatch match = PathMatch::exact);

    // The same by the definition the row was made with (its message texts), in place; none
    // clears the message.
    void setValidationErrors(const std::optional<QList<CorvaneValidationError>> &errors);

protected:
    void scopeChanged() override;
    // The label in the colour of the field's change in the history diff, or in none.
    void recolour();

private:
    static ZTFormField::Params rowParams(Params &params, ZTCorvaneFormField *self);
    static std::optional<QString>
    messageOf(const std::optional<CorvaneMetadataDefinition> &definition,
              const std::optional<QList<CorvaneValidationError>> &errors);
    void followHistory();
    void showFieldName();

    std::optional<CorvaneMetadataDefinition> m_definition;
    std::optional<QString> m_name;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTHistoryDiffModel> m_history;
    QMetaObject::Connection m_historyConnection;
};

} // namespace zt
