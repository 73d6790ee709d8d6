/*
 * Shows the active parts as draggable rows and turns edits, removals and drops into calls on the
 * model. Control runs in a circle: a row or handle calls the model, the model signals a change,
 * and sync() fits the number of rows and gives each its type by place. Widgets are therefore not
 * reordered; a drop changes the model's order and the rows are relabelled. During a drag
 * m_dragFrom and m_dropTarget are the shared state: the handle's mouse events set them through
 * startDrag, dragTo and endDrag, and the content widget paints from them.
 */
#include "pkg_filename_composer_material/zt_filename_composer_list.h"

#include "pkg_core/zt_detach.h"
#include "pkg_filename_composer_material/zt_filename_composer_part_edit_dialog.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

constexpr double kRowIconSize = 20;
const QString kDataMark = u"{data}"_qs;

} // namespace

// ---- a part's row

ZTFilenameComposerPartEditor::ZTFilenameComposerPartEditor(ZTFilenameComposerModel *model,
                                                           ZTFilenameComposerPartType type,
                                                           std::chrono::milliseconds closeDelay,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_type(type)
    , m_closeDelay(closeDelay)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, kGap, 0);
    row->setSpacing(kGap);
    m_name = new ZTText(QString());
    m_value = new ZTText(QString(),
                         {.textAlign = Qt::AlignRight | Qt::AlignVCenter, .fadeOverflow = true});
    // ON_Edit is a coroutine and the press callback is not, so its task goes to detach instead of
    // being awaited.
    m_edit = new ZTIconButton({.onPressed = [this] { detach(ON_Edit(), "edit a filename part"); },
                               .icon = ZTControlIcons::edit,
                               .tooltip = [] { return PkgWidgetsText::current().edit(); },
                               .iconSize = kRowIconSize});
    m_remove = new ZTIconButton({.onPressed = [this] { ON_Remove(); },
                                 .icon = ZTFileIcons::trash,
                                 .tooltip = [] { return PkgWidgetsText::current().remove(); },
                                 .iconSize = kRowIconSize});
    row->addWidget(m_name);
    row->addWidget(m_value, 1);
    row->addWidget(m_edit);
    row->addWidget(m_remove);
    // With this as the context object, Qt drops the connection when the row is destroyed.
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { refresh(); });
    refresh();
}

void ZTFilenameComposerPartEditor::setType(ZTFilenameComposerPartType type)
{
    m_type = type;
    refresh();
}

// Data "abc" with template "x-{data}" shows "x-abc", and with an empty template just "abc". Each
// "{data}" in the template is replaced; a template without one is shown as it stands, without the
// data.
QString ZTFilenameComposerPartEditor::shownValue(const ZTFilenameComposerPartData &part)
{
    if (part.data().isEmpty())
        return QStringLiteral("--");
    QString shown = part.template_().isEmpty() ? kDataMark : part.template_();
    return shown.replace(kDataMark, part.data());
}

void ZTFilenameComposerPartEditor::refresh()
{
    m_name->setText(ZTFilenameComposerPartTypes::name(m_type));
    m_edit->setDisabledButton(!ZTFilenameComposerPartTypes::isEditable(m_type));
    m_remove->setDisabledButton(!ZTFilenameComposerPartTypes::isRemovable(m_type));
    // Tested before getItemData, so a type the composition does not hold is not looked up. Its
    // value is left blank, which differs from the "--" of a held part without data.
    if (!m_model || !m_model->composer().holds(m_type)) {
        m_value->setText(QString());
        return;
    }
    m_value->setText(shownValue(m_model->getItemData(m_type)));
}

// While the dialog is open the row can be deleted, given another type by sync(), or lose its
// model. What is needed afterwards is therefore kept in locals, and the rest is checked again
// after the wait.
QCoro::Task<> ZTFilenameComposerPartEditor::ON_Edit()
{
    if (!m_model || !m_model->composer().holds(m_type))
        co_return;
    QPointer<ZTFilenameComposerPartEditor> self(this);
    const ZTFilenameComposerPartData part = m_model->getItemData(m_type);
    const std::optional<ZTFilenameComposerPartEdit> edit =
        co_await ZTFilenameComposerPartEditDialog::edit(
            this, {.typeName = ZTFilenameComposerPartTypes::name(part.partType()),
                   .data = part.data(),
                   .template_ = part.template_(),
                   .closeDelay = m_closeDelay});
    // self must be tested first: m_model is a member, and reading it after the row is gone would
    // touch freed memory.
    if (!self || !m_model || !edit)
        co_return;
    // The part as it is now, with the two texts: its flag stays.
    if (!m_model->composer().holds(part.partType()))
        co_return;
    // The target is the type from before the wait, not m_type. If the row showed type A when the
    // dialog opened and shows B by now, the texts still go to A.
    m_model->setItemData(m_model->getItemData(part.partType())
                             .copyWith({.data = edit->data, .template_ = edit->template_}));
}

void ZTFilenameComposerPartEditor::ON_Remove()
{
    if (m_model)
        m_model->removeItem(m_type);
}

// ---- the list

// What the list scrolls: the rows, and while a row is dragged a tint behind it and a line
// where it would land.
class ZTFilenameComposerList::Content final : public QWidget
{
public:
    explicit Content(ZTFilenameComposerList *list)
        : m_list(list)
    {
        m_column = tightColumn(this);
        // The stretch stays the last item: it takes the height left over and so keeps the rows at
        // the top.
        m_column->addStretch(1);
    }
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int from = m_list->m_dragFrom;
        if (from < 0)
            return;
        QPainter painter(this);
        const QColor primary = ThemeQt::current().colorScheme.primary;
        QColor tint = primary;
        tint.setAlphaF(0.12f);
        // The position is computed, not asked of the row. Here and in rowAt() this relies on rows
        // of exactly kRowHeight, stacked from the top without gaps; spacing in the column would
        // shift the tint, the line and the drop target.
        painter.fillRect(QRect(0, from * kRowHeight, width(), kRowHeight), tint);
        const int target = m_list->m_dropTarget;
        if (target < 0 || target == from)
            return;
        // Below the target row when it moves down, above it when it moves up.
        const int y = (target > from ? target + 1 : target) * kRowHeight;
        // The clamp keeps the 2-pixel line inside the widget. With four rows and a height of 168,
        // a drop below the last row gives y = 168, and 167 is clamped to 166; above row 0 it gives
        // -1, clamped to 0.
        painter.fillRect(QRect(0, std::clamp(y - 1, 0, height() - 2), width(), 2), primary);
    }

private:
    ZTFilenameComposerList *m_list;
    QVBoxLayout *m_column = nullptr;
};

// A row of the list: the part's row and its drag handle.
class ZTFilenameComposerList::Row final : public QWidget
{
public:
    Row(ZTFilenameComposerList *list, ZTFilenameComposerPartEditor *editor)
        : m_list(list)
        , m_editor(editor)
    {
        setFixedHeight(kRowHeight);
        auto *row = tightRow(this);
        row->addWidget(editor, 1);
        m_handle = new Handle(this);
        row->addWidget(m_handle);
    }
    ZTFilenameComposerPartEditor *editor() const { return m_editor; }
    QWidget *handle() const { return m_handle; }

private:
    // Starts, follows and ends a drag. Qt keeps sending mouse moves and the release to the widget
    // that took the press, so the drag goes on when the pointer leaves the handle.
    class Handle final : public QWidget
    {
    public:
        explicit Handle(Row *row)
            : m_row(row)
        {
            setFixedWidth(32);
            setCursor(Qt::OpenHandCursor);
            auto *box = new QHBoxLayout(this);
            box->setContentsMargins(4, 0, 4, 0);
            box->addWidget(new ZTIcon(ZTControlIcons::menu, std::nullopt, 24), 0, Qt::AlignCenter);
        }

    protected:
        void mousePressEvent(QMouseEvent *event) override
        {
            if (event->button() != Qt::LeftButton)
                return QWidget::mousePressEvent(event);
            setCursor(Qt::ClosedHandCursor);
            // The index is looked up at the press because a row does not store its place.
            m_row->m_list->startDrag(int(m_row->m_list->m_rows.indexOf(m_row)));
            event->accept();
        }
        void mouseMoveEvent(QMouseEvent *event) override
        {
            // m_dragFrom is -1 while no drag is on, so such moves are accepted without effect.
            if (m_row->m_list->m_dragFrom >= 0)
                m_row->m_list->dragTo(event->globalPosition().toPoint());
            event->accept();
        }
        void mouseReleaseEvent(QMouseEvent *event) override
        {
            if (event->button() != Qt::LeftButton)
                return QWidget::mouseReleaseEvent(event);
            setCursor(Qt::OpenHandCursor);
            // The row may be reused for another part once the model has moved them.
            m_row->m_list->endDrag(event->globalPosition().toPoint());
            event->accept();
        }

    private:
        Row *m_row;
    };

    ZTFilenameComposerList *m_list;
    ZTFilenameComposerPartEditor *m_editor;
    Handle *m_handle = nullptr;
};

ZTFilenameComposerList::ZTFilenameComposerList(ZTFilenameComposerModel *model,
                                               std::chrono::milliseconds closeDelay,
                                               QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_closeDelay(closeDelay)
{
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and its height too when the rows need less.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new Content(this);
    setWidget(m_content);
    // The scrolled page takes the dialog's colours, not the scroll area's own.
    viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns autoFillBackground on for the widget it takes.
    m_content->setAutoFillBackground(false);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { sync(); });
    sync();
}

ZTFilenameComposerPartEditor *ZTFilenameComposerList::row(int i) const
{
    // An index outside the rows gives null, so callers have to test the result.
    return i >= 0 && i < m_rows.size() ? m_rows.at(i)->editor() : nullptr;
}

QWidget *ZTFilenameComposerList::dragHandle(int i) const
{
    return i >= 0 && i < m_rows.size() ? m_rows.at(i)->handle() : nullptr;
}

// Rows are kept by their place: row i shows the i-th active part, whichever that is now.
void ZTFilenameComposerList::sync()
{
    // Without a model the list of types is empty, and the loops below then remove all rows.
    const QList<ZTFilenameComposerPartType> types =
        m_model ? m_model->selectedPartTypes() : QList<ZTFilenameComposerPartType>();
    while (m_rows.size() < types.size()) {
        auto *row = new Row(
            this, new ZTFilenameComposerPartEditor(m_model, types.at(m_rows.size()), m_closeDelay));
        // The row count is the index just before the stretch: with two rows the new one goes in at
        // 2 and the stretch moves to 3. The type above is picked with the same count, so the
        // append has to come last.
        m_content->column()->insertWidget(int(m_rows.size()), row);
        m_rows.append(row);
    }
    while (m_rows.size() > types.size()) {
        // Later: the change may come from a press inside the row (its remove button).
        Row *row = m_rows.takeLast();
        // Deletion waits for the event loop, so the row is hidden now to let the column close up
        // at once.
        row->hide();
        row->deleteLater();
    }
    // Removing the first of three parts drops the last widget and gives rows 0 and 1 the types
    // that were in rows 1 and 2.
    for (int i = 0; i < types.size(); ++i)
        m_rows.at(i)->editor()->setType(types.at(i));
}

// With rows A B C D, moving A from 0 to row 2 gives drop position 3, in front of D; once A is
// taken out the order is B C A D and A sits at row 2. Moving D from 3 to row 1 needs no shift and
// gives 1.
qsizetype ZTFilenameComposerList::dropIndex(int from, int targetRow)
{
    return targetRow > from ? targetRow + 1 : targetRow;
}

void ZTFilenameComposerList::moveRow(int from, int targetRow)
{
    // A drop on the row's own place ends here, so a plain click on the handle leaves the model
    // alone. So does an index of -1, which endDrag passes when no drag was on or there are no
    // rows.
    if (!m_model || from < 0 || from >= m_rows.size() || targetRow < 0 ||
        targetRow >= m_rows.size() || targetRow == from)
        return;
    // No widget is moved here; the rows take their new types when the model signals the change and
    // sync() runs.
    m_model->reorderItem(from, dropIndex(from, targetRow));
}

int ZTFilenameComposerList::rowAt(const QPoint &globalPos) const
{
    if (m_rows.isEmpty())
        return -1;
    // Mapping to the content, not the viewport, takes the scroll offset into account. With five
    // rows, y = 100 gives 100 / 42 = row 2, y = 500 gives 11 and is clamped to row 4, and a
    // negative y ends at row 0.
    const int y = m_content->mapFromGlobal(globalPos).y();
    return std::clamp(y / kRowHeight, 0, int(m_rows.size()) - 1);
}

void ZTFilenameComposerList::startDrag(int row)
{
    // The target starts at the row itself, so the tint is painted but no landing line until the
    // pointer reaches another row.
    m_dragFrom = row;
    m_dropTarget = row;
    m_content->update();
}

void ZTFilenameComposerList::dragTo(const QPoint &globalPos)
{
    m_dropTarget = rowAt(globalPos);
    // Beyond the box's edges the list scrolls along.
    const QPoint inViewport = viewport()->mapFromGlobal(globalPos);
    // Margins of 0 scroll just far enough to bring the pointer's height into view. This runs from
    // mouse moves, not from a timer, so a pointer held still does not scroll further.
    if (inViewport.y() < 0 || inViewport.y() > viewport()->height())
        ensureVisible(0, m_content->mapFromGlobal(globalPos).y(), 0, 0);
    m_content->update();
}

void ZTFilenameComposerList::endDrag(const QPoint &globalPos)
{
    const int from = m_dragFrom;
    // Worked out afresh from the release position, because the last move may have scrolled the
    // content after m_dropTarget was set.
    const int target = rowAt(globalPos);
    // The drag state is cleared before the model is told, so whatever the change sets off, sync()
    // and repaints included, already finds the drag finished.
    m_dragFrom = -1;
    m_dropTarget = -1;
    m_content->update();
    moveRow(from, target);
}

} // namespace zt
