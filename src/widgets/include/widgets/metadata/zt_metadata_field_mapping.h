#pragma once

#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

namespace zt {

class PdfWendrikFormParametersProvider;
class PdfWendrikSpreadsheetFieldsSelector;
class PdfWendrikSpreadsheetMappingBuilder;
class ZTBusyModel;
class ZTDisabled;

// The mapping of a template's PDF blocks to data fields: the data field tags and the board,
// over one mapping made once (for the record's id, 0 for a new record) and loaded with the
// field's value, else "defaultValue", else "{}". Every change the user makes goes into the
// field (the session's, when the editor has one). Disabled (the parameter, an inactive record
// or definition), it is shown dimmed and takes no pointer input.
class ZTMetadataEditorPdflibBlocksFieldMapping final : public ZTMetadataEditorBase
{
public:
    ZTMetadataEditorPdflibBlocksFieldMapping(QString key, MetadataEditorParameters parameters);
    ~ZTMetadataEditorPdflibBlocksFieldMapping() override;

    // The mapping as a map (its own copy).
    FieldValue getValue() const override;
    // Loads a stored mapping; a text that is not a JSON object changes nothing.
    void setValue(const FieldValue &value) override;

    PdfWendrikFormParametersProvider *provider() const { return m_provider; }
    ZTBusyModel *busy() const { return m_busy; }
    ZTDisabled *disabledWrap() const { return m_disabled; }
    PdfWendrikSpreadsheetFieldsSelector *fields() const { return m_fields; }
    PdfWendrikSpreadsheetMappingBuilder *board() const { return m_board; }

private:
    PdfWendrikFormParametersProvider *m_provider;
    ZTBusyModel *m_busy;
    ZTDisabled *m_disabled = nullptr;
    PdfWendrikSpreadsheetFieldsSelector *m_fields = nullptr;
    PdfWendrikSpreadsheetMappingBuilder *m_board = nullptr;
};

// The mapping's status, "<chosen fields> / <blocks>", with both counts spelled out in its
// tooltip; it follows the mapping as the blocks arrive and as the field's value changes (one
// mapping, made once). A list cell counts from the stored value alone, without a call.
class ZTMetadataViewerPdflibBlocksFieldMapping final : public ZTMetadataRenderedViewer
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerPdflibBlocksFieldMapping)
    ~ZTMetadataViewerPdflibBlocksFieldMapping() override;
    static bool hasComponentForViewType(ViewType viewType) { return viewType != ViewType::shop; }

    PdfWendrikFormParametersProvider *provider() const { return m_provider; }
    // The two lines of the tooltip for those counts, in the current language.
    static QString tooltipOf(int fields, int blocks);

protected:
    QWidget *render() override;

private:
    // The field's value text, else "defaultValue", else "{}".
    QString valueText() const;

    PdfWendrikFormParametersProvider *m_provider = nullptr;
    QString m_loaded;
};

} // namespace zt
