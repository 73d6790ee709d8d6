#pragma once

#include "core/metadata/zt_brand_list_rules.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QGridLayout;

namespace zt {

class ZTIconButton;
class ZTTextInput;

// The table of a brand list: "Name", "Total" and the active slots ("--" for an unnamed one),
// one line per row in the document's order, each with a thin bottom rule. With editing it adds
// the edit and delete buttons of every column and row, the add-column button while a slot is
// free and the last line for a new row. Names are plain text.
class ZTBrandListTable final : public QWidget
{
    Q_OBJECT
public:
    struct Editing
    {
        std::function<void()> onAddRow;
        std::function<void(qsizetype)> onEditRow;
        std::function<void(qsizetype)> onRemoveRow;
        std::function<void()> onAddColumn;
        std::function<void(int)> onEditColumn;
        std::function<void(int)> onRemoveColumn;
    };
    explicit ZTBrandListTable(const BrandListItems &document,
                              std::optional<Editing> editing = std::nullopt,
                              QWidget *parent = nullptr);

    // The shown text of a cell, the header being line 0; empty outside the table.
    QString cellText(int line, int column) const;
    int lineCount() const;
    int columnCount() const;
    // The button named "addRow", "addColumn", "editRow_<i>", "removeRow_<i>", "editColumn_<slot>"
    // or "removeColumn_<slot>"; null when there is none.
    ZTIconButton *button(const QString &name) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QGridLayout *m_grid;
};

// The brand list of a store record, read-only: in the form view the table, "--" without rows,
// greyed like every viewer; in the other views nothing. A value that is no brand list shows
// "--" and is logged once.
class ZTMetadataViewerBrandList final : public ZTMetadataRenderedViewer
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataViewerBrandList")
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerBrandList)
    static bool hasComponentForViewType(ViewType viewType) { return viewType == ViewType::form; }
    ZTBrandListTable *table() const;

protected:
    QWidget *render() override;

private:
    bool m_logged = false;
};

// The row dialog: the name, the total and a value per active slot, each typed amount clamped
// to 0..9999; Delete and Cancel (red), OK (green). It answers with the action and the edited
// row; it closes only through its buttons.
class ZTBrandRowDialog final : public ZTDialog
{
    Q_OBJECT
public:
    enum class Action { ok, remove, cancel };
    struct Answer
    {
        Action action = Action::cancel;
        BrandListItem row;
    };
    ZTBrandRowDialog(const BrandListItems &document, qsizetype index, QWidget *parent = nullptr);

    ZTModalAnswer<Answer> &answer() { return m_answer; }
    const BrandListItem &working() const { return m_working; }
    ZTTextInput *nameInput() const { return m_name; }
    ZTTextInput *totalInput() const { return m_total; }
    // The value input of an active slot; null for another.
    ZTTextInput *valueInput(int slot) const;
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *deleteButton() const { return m_delete; }
    ZTIconButton *cancelButton() const { return m_cancel; }

private:
    ZTModalAnswer<Answer> m_answer;
    BrandListItem m_working;
    ZTTextInput *m_name = nullptr;
    ZTTextInput *m_total = nullptr;
    QList<std::pair<int, ZTTextInput *>> m_values;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_delete = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

// The column dialog: the slot's name; Delete only for a column that was there before, Cancel
// and OK. It answers with the action and the name typed.
class ZTBrandColumnDialog final : public ZTDialog
{
    Q_OBJECT
public:
    using Action = ZTBrandRowDialog::Action;
    struct Answer
    {
        Action action = Action::cancel;
        QString name;
    };
    ZTBrandColumnDialog(const QString &name, bool deleteOnCancel, QWidget *parent = nullptr);

    ZTModalAnswer<Answer> &answer() { return m_answer; }
    ZTTextInput *nameInput() const { return m_name; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *deleteButton() const { return m_delete; }
    ZTIconButton *cancelButton() const { return m_cancel; }

private:
    ZTModalAnswer<Answer> m_answer;
    QString m_working;
    ZTTextInput *m_name = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_delete = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

// The brand list editor: the table with its buttons; rows and columns change through the
// dialogs, removals after a question. Every change works on a copy; the rows stay sorted. A
// change is reported only when the document changed. A stored value that is no brand list
// opens empty and is given back unchanged until a change is applied.
class ZTMetadataEditorBrandList final : public ZTMetadataEditorBase
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorBrandList")
    ZTMetadataEditorBrandList(QString key, MetadataEditorParameters parameters);

    // The document as a JSON object; the stored value while it was no document and nothing
    // was applied.
    FieldValue getValue() const override;
    // A text (or map) of a document, shown as it is, unsorted; anything else changes nothing.
    void setValue(const FieldValue &value) override;

    const BrandListItems &document() const { return m_document; }
    ZTBrandListTable *table() const { return m_table; }

    QCoro::Task<> ON_AddRow();
    QCoro::Task<> ON_EditRow(qsizetype index);
    QCoro::Task<> ON_RemoveRow(qsizetype index);
    QCoro::Task<> ON_AddColumn();
    QCoro::Task<> ON_EditColumn(int slot);
    QCoro::Task<> ON_RemoveColumn(int slot);

    // The row question: "Remove row '<name>'" without an empty pair of quotes, blanks folded.
    static QString removeRowQuestion(const QString &name);

private:
    void render();
    // The document becomes `next`; the host hears when it differs from `before`.
    void apply(const BrandListItems &next, const BrandListItems &before);
    QCoro::Task<> editRow(qsizetype index, BrandListItems before, bool added);
    QCoro::Task<> editColumn(int slot, BrandListItems before, bool added);
    QCoro::Task<bool> confirm(QString question);

    BrandListItems m_document;
    bool m_givesDocument = true;
    QWidget *m_holder = nullptr;
    QPointer<ZTBrandListTable> m_table;
};

} // namespace zt
