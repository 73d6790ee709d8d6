#pragma once

#include "core/test_workbench/zt_test_metadata_page_specs.h"

#include <QList>
#include <QObject>

namespace zt {

class ZTTestSettingsModel;

// What a change does to a page's rows: the rows made anew, and the kept editors handed the
// value of their model.
struct ZTTestRowChange
{
    QList<int> remade = {};
    QList<int> handed = {};
    friend bool operator==(const ZTTestRowChange &, const ZTTestRowChange &) = default;
};

// The state of one metadata page: its models (the form's and the variants'), the two rules
// and which rows a change remakes. Nothing is stored: the page's record and definition are
// made from the models for each row.
class ZTTestMetadataPageState final : public QObject
{
    Q_OBJECT
public:
    ZTTestMetadataPageState(const ZTTestMetadataPageSpec &spec, const ZTTestPageInputs &inputs,
                            QObject *parent = nullptr);
    ~ZTTestMetadataPageState() override;

    const ZTTestMetadataPageSpec &spec() const { return *m_spec; }
    int modelCount() const { return int(m_models.size()); }
    ZTTestSettingsModel *model(int index = 0) const { return m_models.at(index); }
    ZTTestSettingsModel *modelOfRow(int row) const;

    // The settings form reported: the form's model takes them and the value they give, each
    // variant a copy of them and that value; every row is made anew. Logged at INFO.
    void formChanged(const JsonObjectV2 &settings);
    // An editor reported: the row's model takes the value its rule gives. A row that does not
    // report changes nothing.
    void editorChanged(int row, const FieldValue &reported);

Q_SIGNALS:
    void rowsChanged(const ZTTestRowChange &change);

private:
    const ZTTestMetadataPageSpec *m_spec;
    QList<ZTTestSettingsModel *> m_models;
};

} // namespace zt
