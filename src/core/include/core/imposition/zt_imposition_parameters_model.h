#pragma once

#include "core/imposition/zt_imposition_names.h"
#include "core/imposition/zt_imposition_vocabulary.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/results/results.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace zt {

// One imposition template definition while it is edited: its parameters as the JSON object
// that "_templateDefinition" stores, typed readers that never throw (a value of the wrong kind
// reads as the key's default), setters that notify once when something changed, the derived
// name and output file name, the icons of the enumerated values and the sheet-size findings.
class ZTImpositionParametersModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImpositionParametersModel")

    using Key = imposition::ParameterKey;
    using Report = QList<CorvaneValidationError>;

    // Every default of the key table but the two line lists, in the table's order.
    explicit ZTImpositionParametersModel(QObject *parent = nullptr);

    // The defaults with the stored keys laid over them (a key that is not one of the 32 kept
    // as stored), then name and file-spec derived again (they move to the end) and the output
    // device in lower case.
    static std::shared_ptr<ZTImpositionParametersModel> fromJsonObject(const JsonObjectV2 &stored);

    // A copy of the parameters (nothing of it is shared with the model).
    JsonMapPtr toJson() const;
    // The compact JSON text that "_templateDefinition" stores.
    QString toJsonText() const;

    // ---- readers by kind: the stored value, else the key's default ----
    // A text key; a stored number reads as its text.
    QString text(Key key) const;
    ZTImpositionNumber number(Key key) const;
    bool flag(Key key) const;
    // A line list: absent and "" read as empty, integers as decimals; any other value reads
    // as empty, with a warning once.
    QList<double> lines(Key key) const;

    // ---- setters by kind: each call notifies once, and not at all when nothing changed ----
    // Texts, flags and lists compare by value, numbers across their kinds (3.0 over 3 changes
    // nothing and keeps the integer). Columns, rows and the four sizes go through
    // updateNameAndFileSpec.
    void setText(Key key, const QString &value);
    void setNumber(Key key, const ZTImpositionNumber &value);
    void setFlag(Key key, bool value);
    void setLines(Key key, const QList<double> &value);

    // Stores one value when it differs from the stored one; true when it did. Notifies once
    // when it did.
    bool setAndTrigger(Key key, const JsonValue &value);
    // Removes name and file-spec, stores the value, sets both again from the page size (they
    // move to the end), then notifies once.
    void updateNameAndFileSpec(Key key, const ZTImpositionNumber &value);

    // ---- the 32 keys ----
    QString outputDevice() const { return text(Key::output_device); }
    ZTImpositionNumber sheetWidth() const { return number(Key::sheet_width); }
    ZTImpositionNumber sheetHeight() const { return number(Key::sheet_height); }
    QString sheetPosition() const { return text(Key::sheet_position); }
    ZTImpositionNumber pageWidth() const { return number(Key::page_width); }
    ZTImpositionNumber pageHeight() const { return number(Key::page_height); }
    QString pagePosition() const { return text(Key::page_position); }
    QString impositionType() const { return text(Key::imposition_type); }
    ZTImpositionNumber columns() const { return number(Key::columns); }
    ZTImpositionNumber rows() const { return number(Key::rows); }
    ZTImpositionNumber bleed() const { return number(Key::bleed); }
    QString horizontalAnchor() const { return text(Key::horizontal_anchor); }
    QString verticalAnchor() const { return text(Key::vertical_anchor); }
    QString horizontalInterspace() const { return text(Key::horizontal_interspace); }
    QString verticalInterspace() const { return text(Key::vertical_interspace); }
    QString fitboxFacing() const { return text(Key::fitbox_facing); }
    QString fitboxOrientation() const { return text(Key::fitbox_orientation); }
    ZTImpositionNumber fitboxRotation() const { return number(Key::fitbox_rotation); }
    QString flowStart() const { return text(Key::flow_start); }
    QString flowDirection() const { return text(Key::flow_direction); }
    bool cropmarksAdd() const { return flag(Key::cropmarks_add); }
    ZTImpositionNumber cropmarksLength() const { return number(Key::cropmarks_length); }
    ZTImpositionNumber cropmarksWidth() const { return number(Key::cropmarks_width); }
    QList<double> horizontalLines() const { return lines(Key::horizontal_lines); }
    QList<double> verticalLines() const { return lines(Key::vertical_lines); }
    bool sluglinesAdd() const { return flag(Key::sluglines_add); }
    QString sluglinesLocation() const { return text(Key::sluglines_location); }
    bool properPageboxes() const { return flag(Key::proper_pageboxes); }
    ZTImpositionNumber offsetX() const { return number(Key::offset_x); }
    ZTImpositionNumber offsetY() const { return number(Key::offset_y); }
    QString name() const { return text(Key::name); }
    QString fileSpec() const { return text(Key::file_spec); }

    void setOutputDevice(const QString &v) { setText(Key::output_device, v); }
    void setSheetWidth(const ZTImpositionNumber &v) { setNumber(Key::sheet_width, v); }
    void setSheetHeight(const ZTImpositionNumber &v) { setNumber(Key::sheet_height, v); }
    void setSheetPosition(const QString &v) { setText(Key::sheet_position, v); }
    void setPageWidth(const ZTImpositionNumber &v) { setNumber(Key::page_width, v); }
    void setPageHeight(const ZTImpositionNumber &v) { setNumber(Key::page_height, v); }
    void setPagePosition(const QString &v) { setText(Key::page_position, v); }
    void setImpositionType(const QString &v) { setText(Key::imposition_type, v); }
    void setColumns(const ZTImpositionNumber &v) { setNumber(Key::columns, v); }
    void setRows(const ZTImpositionNumber &v) { setNumber(Key::rows, v); }
    void setBleed(const ZTImpositionNumber &v) { setNumber(Key::bleed, v); }
    void setHorizontalAnchor(const QString &v) { setText(Key::horizontal_anchor, v); }
    void setVerticalAnchor(const QString &v) { setText(Key::vertical_anchor, v); }
    void setHorizontalInterspace(const QString &v) { setText(Key::horizontal_interspace, v); }
    void setVerticalInterspace(const QString &v) { setText(Key::vertical_interspace, v); }
    void setFitboxFacing(const QString &v) { setText(Key::fitbox_facing, v); }
    void setFitboxOrientation(const QString &v) { setText(Key::fitbox_orientation, v); }
    void setFitboxRotation(const ZTImpositionNumber &v) { setNumber(Key::fitbox_rotation, v); }
    void setFlowStart(const QString &v) { setText(Key::flow_start, v); }
    void setFlowDirection(const QString &v) { setText(Key::flow_direction, v); }
    void setCropmarksAdd(bool v) { setFlag(Key::cropmarks_add, v); }
    void setCropmarksLength(const ZTImpositionNumber &v) { setNumber(Key::cropmarks_length, v); }
    void setCropmarksWidth(const ZTImpositionNumber &v) { setNumber(Key::cropmarks_width, v); }
    void setHorizontalLines(const QList<double> &v) { setLines(Key::horizontal_lines, v); }
    void setVerticalLines(const QList<double> &v) { setLines(Key::vertical_lines, v); }
    void setSluglinesAdd(bool v) { setFlag(Key::sluglines_add, v); }
    void setSluglinesLocation(const QString &v) { setText(Key::sluglines_location, v); }
    void setProperPageboxes(bool v) { setFlag(Key::proper_pageboxes, v); }
    void setOffsetX(const ZTImpositionNumber &v) { setNumber(Key::offset_x, v); }
    void setOffsetY(const ZTImpositionNumber &v) { setNumber(Key::offset_y, v); }
    // Replaced by the derived ones at the next size or grid change and at every read.
    void setName(const QString &v) { setText(Key::name, v); }
    void setFileSpec(const QString &v) { setText(Key::file_spec, v); }

    // ---- icons of the stored values: none for a text that names no value ----
    std::optional<ZTIcons> impositionTypeIcon() const;
    std::optional<ZTIcons> horizontalAnchorIcon() const;
    std::optional<ZTIcons> verticalAnchorIcon() const;
    // Both anchors as one of the nine pairs; any other pair logs "Unhandled anchor icon" once.
    std::optional<ZTIcons> anchorIcon() const;
    std::optional<ZTIcons> fitboxOrientationIcon() const;
    std::optional<ZTIcons> fitboxFacingIcon() const;
    std::optional<ZTIcons> flowDirectionIcon() const;
    std::optional<ZTIcons> flowStartIcon() const;
    std::optional<ZTIcons> sluglinesLocationIcon() const;
    std::optional<ZTIcons> pagePositionIcon() const;
    std::optional<ZTIcons> sheetPositionIcon() const;

    // ---- display flags, not stored: each notifies when it changes ----
    bool showDebugInfo() const { return m_showDebugInfo; }
    bool showDimensions() const { return m_showDimensions; }
    bool showPageBoxes() const { return m_showPageBoxes; }
    void setShowDebugInfo(bool value);
    void setShowDimensions(bool value);
    void setShowPageBoxes(bool value);

    // ---- the sheet form's findings: a new list notifies only when it differs element by
    // element ----
    const Report &sheetWidthValidationReport() const { return m_sheetWidthReport; }
    const Report &sheetHeightValidationReport() const { return m_sheetHeightReport; }
    void setSheetWidthValidationReport(const Report &report);
    void setSheetHeightValidationReport(const Report &report);

    static bool sameReports(const Report &a, const Report &b);

private:
    JsonValue stored(Key key) const;
    // Stores without notifying; true when the value changed.
    bool store(Key key, const JsonValue &value);
    void deriveNameAndFileSpec();
    void setDisplayFlag(bool &flag, bool value);
    void setReport(Report &report, const Report &value);
    void warnOnce(const QString &message) const;

    JsonObjectV2 m_parameters;
    bool m_showDebugInfo = false;
    bool m_showDimensions = false;
    bool m_showPageBoxes = false;
    Report m_sheetWidthReport;
    Report m_sheetHeightReport;
    // Paint reads the icons over and over: each fault is logged once per model.
    mutable QSet<QString> m_warned;
};

} // namespace zt
