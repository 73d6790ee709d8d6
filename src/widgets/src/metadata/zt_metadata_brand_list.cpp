/*
 * Shows a brand list, rows with a name, a total and an amount per column, as a table, and lets the
 * form edit it. Viewer and editor share the table class, which adds buttons only when it is given
 * editing callbacks. In the editor each button starts a coroutine that waits for a dialog and
 * passes the outcome to apply, which stores the document, draws the table anew and reports a real
 * change. The coroutines work on copies taken before the wait and check afterwards that the editor
 * still exists. A stored value that cannot be read is given back untouched until a readable one
 * replaces it.
 */
#include "widgets/metadata/zt_metadata_brand_list.h"

#include "pkg_core/string_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/l10n/widgets_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace zt {

using namespace Qt::StringLiterals;
namespace BrandRules = ZTBrandListRules;

namespace {

const QColor kRed = QColor::fromRgba(0xFFDC3545);
const QColor kBrandGreen = QColor::fromRgba(0xFF198754);

// Gives an unnamed slot something to read in the header, so its column does not stand without a
// caption.
QString slotCaption(const BrandListItems &document, int slot)
{
    const QString name = BrandRules::nameAt(document, slot);
    return name.isEmpty() ? u"--"_s : name;
}

ZTText *cellOf(const QString &text, bool header, bool right, bool dimmed = false)
{
    ZTTextOptions options{.textAlign = right ? Qt::AlignRight | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter,
                          .disabled = dimmed};
    if (header)
        options.style = ThemeQt::current().textTheme.titleSmall;
    return new ZTText(text, options);
}

ZTIconButton *tableButton(const QString &name, ZTIcons icon, std::function<void()> onPressed)
{
    auto *button = new ZTIconButton({.onPressed = std::move(onPressed), .icon = icon});
    // ZTBrandListTable::button finds the buttons by this name, "editRow_0" for example, so a name
    // changed where the table is filled has to change for its callers too.
    button->setObjectName(name);
    return button;
}

// A cell of a caption followed by buttons, or buttons alone.
QWidget *withButtons(QWidget *caption, const QList<ZTIconButton *> &buttons)
{
    auto *cell = new QWidget;
    auto *row = tightRow(cell, 2);
    // Pushes everything to the right. The caption is added after the buttons, so it ends flush
    // with the right-aligned amounts below it.
    row->addStretch(1);
    for (ZTIconButton *button : buttons)
        row->addWidget(button);
    if (caption)
        row->addWidget(caption);
    return cell;
}

// A dialog's line: the caption and its input.
ZTTextInput *addInputLine(QGridLayout *grid, const QString &caption, const QString &text,
                          std::function<void(const QString &)> onChanged)
{
    // A new QGridLayout already counts one row, so the first line lands in row 1 and row 0 stays
    // empty; each later call takes the row after the last.
    const int line = grid->rowCount();
    grid->addWidget(new ZTText(caption), line, 0);
    auto *input = new ZTTextInput(
        {.text = text, .label = [] { return QString(); }, .onChanged = std::move(onChanged)});
    grid->addWidget(input, line, 1);
    return input;
}

ZTIconButton *dialogButton(WidgetsText::Member text, const QColor &color,
                           std::function<void()> onPressed)
{
    return new ZTIconButton({.onPressed = std::move(onPressed),
                             .label = currentText(text),
                             .color = color,
                             .labelColor = color});
}

// Hands the grid back through its parameter. The grid belongs to the returned widget and lives as
// long as that does.
QWidget *linesWidget(QGridLayout *&grid)
{
    auto *lines = new QWidget;
    grid = new QGridLayout(lines);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setColumnStretch(1, 1);
    return lines;
}

} // namespace

// ---- the table

ZTBrandListTable::ZTBrandListTable(const BrandListItems &document, std::optional<Editing> editing,
                                   QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    // The name column takes the free width of the field.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(3); // room for the rule under each line
    // Grid column 2 + i shows the slot at position i of this list. With slots 0 and 2 active, slot
    // 2 stands in grid column 3 and the buttons of the rows in column 4.
    const QList<int> slots = BrandRules::activeSlots(document);
    // Name takes the free width; the other columns are as wide as their content.
    m_grid->setColumnStretch(0, 2);
    const auto &text = WidgetsText::current();

    m_grid->addWidget(cellOf(text.brandListName(), true, false), 0, 0);
    m_grid->addWidget(cellOf(text.brandListTotal(), true, true), 0, 1);
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const int slot = slots.at(i);
        ZTText *caption = cellOf(slotCaption(document, slot), true, true);
        QWidget *cell = caption;
        if (editing) {
            // The callbacks are copied into the buttons, as the editing parameter ends with this
            // constructor. They get the slot, not the grid column, since the two differ once a
            // slot in between is unused.
            cell = withButtons(caption,
                               {tableButton(u"editColumn_%1"_s.arg(slot), ZTControlIcons::edit,
                                            [f = editing->onEditColumn, slot] { f(slot); }),
                                tableButton(u"removeColumn_%1"_s.arg(slot), ZTFileIcons::trash,
                                            [f = editing->onRemoveColumn, slot] { f(slot); })});
        }
        m_grid->addWidget(cell, 0, int(2 + i));
    }
    const int actions = int(2 + slots.size());
    // A document that can take no more columns has no add button here, but the column stays in use
    // for the buttons of the rows.
    if (editing && BrandRules::canAddColumn(document)) {
        m_grid->addWidget(withButtons(nullptr, {tableButton(u"addColumn"_s, ZTControlIcons::add,
                                                            editing->onAddColumn)}),
                          0, actions);
    }

    for (qsizetype r = 0; r < document.items.size(); ++r) {
        const BrandListItem &row = document.items.at(r);
        const int line = int(r + 1);
        m_grid->addWidget(cellOf(row.name, false, false), line, 0);
        m_grid->addWidget(cellOf(QString::number(row.total), false, true), line, 1);
        for (qsizetype i = 0; i < slots.size(); ++i) {
            m_grid->addWidget(
                cellOf(QString::number(BrandRules::valueAt(row, slots.at(i))), false, true), line,
                int(2 + i));
        }
        if (editing) {
            m_grid->addWidget(
                withButtons(nullptr, {tableButton(u"editRow_%1"_s.arg(r), ZTControlIcons::edit,
                                                  [f = editing->onEditRow, r] { f(r); }),
                                      tableButton(u"removeRow_%1"_s.arg(r), ZTFileIcons::trash,
                                                  [f = editing->onRemoveRow, r] { f(r); })}),
                line, actions);
        }
    }

    if (editing) {
        const int line = int(document.items.size() + 1);
        ZTText *fresh = cellOf(text.brandListNew().toLower(), false, false);
        QFont italic = fresh->font();
        italic.setItalic(true);
        fresh->label()->setFont(italic);
        m_grid->addWidget(fresh, line, 0);
        for (int column = 1; column < actions; ++column)
            m_grid->addWidget(cellOf(u"0"_s, false, true, true), line, column);
        m_grid->addWidget(withButtons(nullptr, {tableButton(u"addRow"_s, ZTControlIcons::add,
                                                            editing->onAddRow)}),
                          line, actions);
    }
}

QString ZTBrandListTable::cellText(int line, int column) const
{
    // Gives null for a position outside the grid or without a cell, and the answer is then an
    // empty text.
    QLayoutItem *item = m_grid->itemAtPosition(line, column);
    if (!item || !item->widget())
        return {};
    if (auto *text = dynamic_cast<ZTText *>(item->widget()))
        return text->text();
    // ZTText has no meta-object of its own, so findChild would take any widget for it.
    for (QWidget *child : item->widget()->findChildren<QWidget *>()) {
        if (auto *text = dynamic_cast<ZTText *>(child))
            return text->text();
    }
    return {};
}

// Counts the header and, when editing, the line for a new row: three rows make 4 lines in the
// viewer and 5 in the editor.
int ZTBrandListTable::lineCount() const
{
    return m_grid->rowCount();
}

// Two active slots make 4 columns in the viewer; the editor has a fifth for its buttons.
int ZTBrandListTable::columnCount() const
{
    return m_grid->columnCount();
}

// Null when the table has no such button, as in the viewer, which has none at all.
ZTIconButton *ZTBrandListTable::button(const QString &name) const
{
    return findChild<ZTIconButton *>(name);
}

void ZTBrandListTable::paintEvent(QPaintEvent *)
{
    // A thin dark rule under every line, the header's too.
    QPainter painter(this);
    // Taken from the palette, so the rule follows the text colour of the theme in use.
    QColor rule = palette().color(QPalette::WindowText);
    rule.setAlphaF(0.54f);
    painter.setPen(QPen(rule, 1));
    for (int line = 0; line < m_grid->rowCount(); ++line) {
        const QRect cell = m_grid->cellRect(line, 0);
        // The rule lies 2 pixels below the cell, within the spacing of 3 that the constructor sets
        // between lines.
        if (cell.isValid())
            painter.drawLine(0, cell.bottom() + 2, width(), cell.bottom() + 2);
    }
}

// ---- the viewer

ZTMetadataViewerBrandList::ZTMetadataViewerBrandList(QString key,
                                                     MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    // The name column takes the free width of the field.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rebuild();
}

// Null when the viewer shows "--" or nothing, as there is no table then.
ZTBrandListTable *ZTMetadataViewerBrandList::table() const
{
    return content() ? content()->findChild<ZTBrandListTable *>() : nullptr;
}

QWidget *ZTMetadataViewerBrandList::render()
{
    if (viewtype() != ViewType::form)
        return new ZTNothing;
    QString reason;
    const std::optional<BrandListItems> document = BrandRules::read(value(), &reason);
    // Rendering can happen many times for the same value; the flag keeps it to one warning for
    // each viewer.
    if (!document && !m_logged) {
        m_logged = true;
        logger().log(Level::WARNING,
                     u"%1 holds no brand list: %2"_s.arg(metadataDefinition().name, reason));
    }
    QWidget *shown = nullptr;
    // An unreadable value and an empty list look the same to the user; only the log tells them
    // apart.
    if (!document || document->items.isEmpty())
        shown = new ZTText(u"--"_s);
    else
        shown = new ZTBrandListTable(*document);
    return new ZTDisabled(shown, shownDisabled());
}

// The type's row takes both create and cell from the viewer class, so the function is needed even
// though it gives an empty cell.
ZTMetadataCell ZTMetadataViewerBrandList::cell(const MetadataViewerParameters &,
                                               const ZTMetadataCellContext &)
{
    // Shown in the form only.
    return {};
}

// ---- the row dialog

ZTBrandRowDialog::ZTBrandRowDialog(const BrandListItems &document, qsizetype index, QWidget *parent)
    : ZTDialog({.width = 400}, parent)
    , m_answer(this)
    , m_working(index >= 0 && index < document.items.size() ? document.items.at(index)
                                                            : BrandListItem())
{
    // The inputs write to m_working, the dialog's own copy of the row, so the document changes
    // only when the editor applies the answer. An index outside the rows starts from a blank item.
    const auto &text = WidgetsText::current();
    QGridLayout *grid = nullptr;
    QWidget *lines = linesWidget(grid);
    m_name = addInputLine(grid, text.brandListName(), m_working.name,
                          [this](const QString &typed) { m_working.name = typed; });
    m_total = addInputLine(
        grid, text.brandListTotal(), QString::number(m_working.total),
        [this](const QString &typed) { m_working.total = BrandRules::amountOf(typed); });
    // The inputs below write to values[slot], which needs an entry for each slot. A row stored
    // with fewer values is filled up with zeros first, and goes back at that length in the answer.
    while (m_working.values.size() < BrandRules::kSlots)
        m_working.values.append(0);
    for (int slot : BrandRules::activeSlots(document)) {
        ZTTextInput *input = addInputLine(grid, BrandRules::nameAt(document, slot),
                                          QString::number(BrandRules::valueAt(m_working, slot)),
                                          [this, slot](const QString &typed) {
                                              m_working.values[slot] = BrandRules::amountOf(typed);
                                          });
        m_values.append({slot, input});
    }
    // The row goes along with every action, as it stands at the press; the editor uses it only for
    // ok.
    const auto closeWith = [this](Action action) {
        m_answer.closeAfter({action, m_working}, std::chrono::milliseconds(0));
    };
    m_delete = dialogButton(&WidgetsText::brandListDelete, kRed,
                            [closeWith] { closeWith(Action::remove); });
    m_cancel = dialogButton(&WidgetsText::brandListCancel, kRed,
                            [closeWith] { closeWith(Action::cancel); });
    m_ok = dialogButton(&WidgetsText::brandListOk, kBrandGreen,
                        [closeWith] { closeWith(Action::ok); });
    // The flexible space keeps delete at the left, away from cancel and ok at the right.
    setParts(nullptr, new ZTDialogBody({.children = {lines}, .flex = 0}),
             new ZTDialogFooter(
                 {.children = {m_delete, ZTDialogFooter::flexibleSpace(), m_cancel, m_ok}}));
}

// Looked up by slot because the list holds active slots only, so a position in it is not a slot
// number. Null for a slot without an input.
ZTTextInput *ZTBrandRowDialog::valueInput(int slot) const
{
    for (const auto &[at, input] : m_values) {
        if (at == slot)
            return input;
    }
    return nullptr;
}

// ---- the column dialog

ZTBrandColumnDialog::ZTBrandColumnDialog(const QString &name, bool deleteOnCancel, QWidget *parent)
    : ZTDialog({.width = 400}, parent)
    , m_answer(this)
    , m_working(name)
{
    QGridLayout *grid = nullptr;
    QWidget *lines = linesWidget(grid);
    // Typing changes m_working only; the name reaches the document through the answer.
    m_name = addInputLine(grid, WidgetsText::current().brandListName(), name,
                          [this](const QString &typed) { m_working = typed; });
    const auto closeWith = [this](Action action) {
        m_answer.closeAfter({action, m_working}, std::chrono::milliseconds(0));
    };
    QList<QWidget *> buttons;
    // A column just added gets no delete button: cancel already takes it away again, which the
    // editor's editColumn sees to.
    if (!deleteOnCancel) {
        m_delete = dialogButton(&WidgetsText::brandListDelete, kRed,
                                [closeWith] { closeWith(Action::remove); });
        buttons << m_delete;
    }
    m_cancel = dialogButton(&WidgetsText::brandListCancel, kRed,
                            [closeWith] { closeWith(Action::cancel); });
    m_ok = dialogButton(&WidgetsText::brandListOk, kBrandGreen,
                        [closeWith] { closeWith(Action::ok); });
    buttons << ZTDialogFooter::flexibleSpace() << m_cancel << m_ok;
    setParts(nullptr, new ZTDialogBody({.children = {lines}, .flex = 0}),
             new ZTDialogFooter({.children = buttons}));
}

// ---- the editor

ZTMetadataEditorBrandList::ZTMetadataEditorBrandList(QString key,
                                                     MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
{
    // The stored field alone; "defaultValue" is not the editor's start.
    QString reason;
    const std::optional<BrandListItems> read = BrandRules::read(heldValue(), &reason);
    if (read) {
        // The sorted order becomes the document's own, so the row indices the buttons pass on
        // refer to it.
        m_document = BrandRules::withSortedRows(*read);
    } else {
        // The table shows no rows, while getValue keeps returning the held value, so opening the
        // form does not overwrite data that could not be read.
        m_document = BrandRules::empty();
        m_givesDocument = false;
        logger().log(Level::WARNING, u"%1 holds no brand list, kept as it is: %2"_s.arg(
                                         metadataDefinition().name, reason));
    }
    auto *column = tightColumn(this);
    // Stays for the life of the editor. Drawing anew swaps only the table inside it, so the
    // wrapper below is made once.
    m_holder = new QWidget;
    new QVBoxLayout(m_holder);
    m_holder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ZTDisabled(m_holder, shouldRenderDisabled()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Needs the holder and its layout, so it comes after both.
    render();
}

FieldValue ZTMetadataEditorBrandList::getValue() const
{
    // Nothing readable has been set or entered yet, so the stored value goes back as it came.
    if (!m_givesDocument)
        return heldValue();
    return JsonObjectV2(m_document.toJson());
}

// A value that cannot be read is logged and leaves the document and the table as they are. A
// readable one replaces the document in the row order given and is not reported as a change.
void ZTMetadataEditorBrandList::setValue(const FieldValue &value)
{
    QString reason;
    const std::optional<BrandListItems> read = BrandRules::read(value, &reason);
    if (!read) {
        logger().log(Level::INFO, u"set value is no brand list: %1"_s.arg(reason));
        return;
    }
    m_document = *read;
    m_givesDocument = true;
    render();
}

void ZTMetadataEditorBrandList::render()
{
    // Turns a coroutine method into a plain callback for a button. The pointer guards against a
    // press handled after the editor is gone, and detach lets the task run on, since a button
    // cannot wait for it. The open argument list fits the methods without an argument as well as
    // those with a row or slot.
    const auto later = [this](auto method) {
        return [self = QPointer<ZTMetadataEditorBrandList>(this), method](auto... args) {
            if (self)
                detach((self->*method)(args...), "brand list");
        };
    };
    ZTBrandListTable::Editing editing{
        .onAddRow = later(&ZTMetadataEditorBrandList::ON_AddRow),
        .onEditRow = later(&ZTMetadataEditorBrandList::ON_EditRow),
        .onRemoveRow = later(&ZTMetadataEditorBrandList::ON_RemoveRow),
        .onAddColumn = later(&ZTMetadataEditorBrandList::ON_AddColumn),
        .onEditColumn = later(&ZTMetadataEditorBrandList::ON_EditColumn),
        .onRemoveColumn = later(&ZTMetadataEditorBrandList::ON_RemoveColumn),
    };
    // The table may be rebuilt from one of its own buttons: the old one goes later.
    if (m_table) {
        // Hidden at once, so that the old table is not seen beside the new one until its deletion
        // comes round.
        m_table->hide();
        m_table->deleteLater();
    }
    m_table = new ZTBrandListTable(m_document, editing);
    m_holder->layout()->addWidget(m_table);
}

// Always shows the next document but reports it only when its JSON text differs from the one
// before the action. The comparison is with before and not with m_document, because a row or
// column being added is already in m_document while its dialog is open.
void ZTMetadataEditorBrandList::apply(const BrandListItems &next, const BrandListItems &before)
{
    m_document = next;
    render();
    if (next.toJsonText() == before.toJsonText())
        return;
    // Set only for a real change, so a cancelled dialog leaves an unreadable stored value in
    // place. It comes before the report, so that a listener asking getValue gets the new document.
    m_givesDocument = true;
    reportChange();
}

QString ZTMetadataEditorBrandList::removeRowQuestion(const QString &name)
{
    // For a row without a name, a text that puts the name in single quotes would show an empty
    // pair; the pair is taken out.
    return StringExtension::trimAll(
        WidgetsText::current().brandListRemoveRow(name).replace(u"''"_s, QString()));
}

// Takes the question by value, as a coroutine can outlive its caller's argument. After the wait it
// touches nothing of the editor, so callers check for themselves whether it still exists.
QCoro::Task<bool> ZTMetadataEditorBrandList::confirm(QString question)
{
    const std::optional<QString> answer =
        co_await ZTYesNoDialog::ask(this, {.title = currentText(&WidgetsText::brandListSure),
                                           .question = fixedText(std::move(question)),
                                           .icon = ZTFileIcons::trash,
                                           .width = 640});
    // A dialog closed without an answer gives an empty optional, which does not equal yes, so only
    // a clear yes confirms.
    co_return answer == ZTYesNoDialog::kYes;
}

QCoro::Task<> ZTMetadataEditorBrandList::ON_AddRow()
{
    // Kept from before the row is added, so that cancelling can go back to it and apply can tell
    // whether anything changed.
    const BrandListItems before = m_document;
    qsizetype index = -1;
    m_document = BrandRules::addRow(m_document, &index);
    // The new row is in the table before its dialog opens; index tells where addRow put it.
    render();
    co_await editRow(index, before, true);
}

QCoro::Task<> ZTMetadataEditorBrandList::ON_EditRow(qsizetype index)
{
    co_await editRow(index, m_document, false);
}

// Takes before by value, since a reference could be gone when the coroutine goes on after the
// wait.
QCoro::Task<> ZTMetadataEditorBrandList::editRow(qsizetype index, BrandListItems before, bool added)
{
    // Made before the wait, as the editor can be deleted while the dialog is open and no member
    // may be used then.
    const QPointer<ZTMetadataEditorBrandList> self(this);
    const BrandListItems rows = m_document; // the rows as the dialog opened
    auto *dialog = new ZTBrandRowDialog(rows, index);
    // Waits here until the dialog closes; other code can run in the meantime, setValue included.
    const std::optional<ZTBrandRowDialog::Answer> answer =
        co_await ModalHost::open<ZTBrandRowDialog::Answer>(this, dialog, dialog->answer());
    if (!self)
        co_return;
    using Action = ZTBrandRowDialog::Action;
    // A dialog closed in any other way than by its buttons counts as cancelled.
    const Action action = answer ? answer->action : Action::cancel;
    // Works on the rows the dialog opened with, so index still means the same row, and the result
    // replaces whatever m_document holds by now. Adding to a list of two: before has two rows and
    // rows has three. Ok gives three, which differs from before and is reported; cancel puts back
    // the two, which is not.
    if (action == Action::ok)
        apply(BrandRules::replaceRow(rows, index, answer->row), before);
    else if (action == Action::remove)
        apply(BrandRules::removeRow(rows, index), before);
    else
        apply(added ? before : rows, before); // a just-added row goes again
}

QCoro::Task<> ZTMetadataEditorBrandList::ON_RemoveRow(qsizetype index)
{
    const QPointer<ZTMetadataEditorBrandList> self(this);
    const BrandListItems before = m_document;
    // Checked before the name is read for the question, as at() needs an index within the list.
    if (index < 0 || index >= before.items.size())
        co_return;
    const bool yes = co_await confirm(removeRowQuestion(before.items.at(index).name));
    // The pointer is tested first, because apply is a call on the editor. The row is removed from
    // the copy, where the index was checked.
    if (self && yes)
        apply(BrandRules::removeRow(before, index), before);
}

QCoro::Task<> ZTMetadataEditorBrandList::ON_AddColumn()
{
    const BrandListItems before = m_document;
    int slot = -1;
    const BrandListItems added = BrandRules::addColumn(m_document, &slot);
    // A slot still below zero means that no column was added. It is checked before m_document is
    // touched, so the table stays as it is and no dialog opens.
    if (slot < 0)
        co_return;
    m_document = added;
    render();
    co_await editColumn(slot, before, true);
}

QCoro::Task<> ZTMetadataEditorBrandList::ON_EditColumn(int slot)
{
    co_await editColumn(slot, m_document, false);
}

// The column's counterpart of editRow, with the same copies and the same way back on cancel. A
// slot takes the place of the row index, and the answer carries only a name.
QCoro::Task<> ZTMetadataEditorBrandList::editColumn(int slot, BrandListItems before, bool added)
{
    const QPointer<ZTMetadataEditorBrandList> self(this);
    const BrandListItems columns = m_document;
    // The added flag tells the dialog to leave out its delete button.
    auto *dialog = new ZTBrandColumnDialog(BrandRules::nameAt(columns, slot), added);
    const std::optional<ZTBrandColumnDialog::Answer> answer =
        co_await ModalHost::open<ZTBrandColumnDialog::Answer>(this, dialog, dialog->answer());
    if (!self)
        co_return;
    using Action = ZTBrandRowDialog::Action;
    const Action action = answer ? answer->action : Action::cancel;
    // Renames within the copy taken as the dialog opened, so edits to other columns are not mixed
    // in.
    if (action == Action::ok)
        apply(BrandRules::renameColumn(columns, slot, answer->name), before);
    else if (action == Action::remove)
        apply(BrandRules::removeColumn(columns, slot), before);
    else
        apply(added ? before : columns, before); // a just-added column goes again, name and all
}

QCoro::Task<> ZTMetadataEditorBrandList::ON_RemoveColumn(int slot)
{
    const QPointer<ZTMetadataEditorBrandList> self(this);
    const BrandListItems before = m_document;
    // The name for the question and the removal below both come from the same copy, so the column
    // removed is the one the user was asked about.
    const bool yes = co_await confirm(
        WidgetsText::current().brandListRemoveColumn(BrandRules::nameAt(before, slot)));
    if (self && yes)
        apply(BrandRules::removeColumn(before, slot), before);
}

} // namespace zt
