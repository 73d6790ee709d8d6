#pragma once

#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <chrono>
#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class ZTIconButton;
class ZTText;

// One active part of a composition: its type's name, a gap, its shown value ("--" without
// data; else the template, or "{data}", with the data for "{data}"), edit (enabled for
// editable types) and remove (for removable types). It follows the model's changes in place;
// a list gives it another type with setType.
class ZTFilenameComposerPartEditor final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    ZTFilenameComposerPartEditor(
        ZTFilenameComposerModel *model, ZTFilenameComposerPartType type,
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay,
        QWidget *parent = nullptr);

    ZTFilenameComposerPartType type() const { return m_type; }
    void setType(ZTFilenameComposerPartType type);

    // What the row shows for a part's value.
    static QString shownValue(const ZTFilenameComposerPartData &part);

    ZTText *nameText() const { return m_name; }
    ZTText *valueText() const { return m_value; }
    ZTIconButton *editButton() const { return m_edit; }
    ZTIconButton *removeButton() const { return m_remove; }

    // Opens the edit dialog and stores what it answers (value and template; the active flag
    // stays).
    QCoro::Task<> ON_Edit();
    void ON_Remove();

private:
    void refresh();

    QPointer<ZTFilenameComposerModel> m_model;
    ZTFilenameComposerPartType m_type;
    std::chrono::milliseconds m_closeDelay;
    ZTText *m_name = nullptr;
    ZTText *m_value = nullptr;
    ZTIconButton *m_edit = nullptr;
    ZTIconButton *m_remove = nullptr;
};

// The active parts of a composition in name order, one row of 42 each, in a scrolling box.
// A row is dragged by its handle; where it is let go the list tells the model.
class ZTFilenameComposerList final : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 42;

    explicit ZTFilenameComposerList(
        ZTFilenameComposerModel *model,
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay,
        QWidget *parent = nullptr);

    int rowCount() const { return int(m_rows.size()); }
    ZTFilenameComposerPartEditor *row(int i) const;
    QWidget *dragHandle(int i) const;
    // The row being dragged, or -1.
    int draggedRow() const { return m_dragFrom; }
    // Where the dragged row would land if let go now, or -1.
    int dropTargetRow() const { return m_dropTarget; }

    // The part at row `from` to the row where it is let go (the row it then takes). The model
    // counts drop positions before the move, so a row moved down lands at target + 1.
    void moveRow(int from, int targetRow);
    static qsizetype dropIndex(int from, int targetRow);

private:
    class Row;
    class Content;
    friend class Row;

    void sync();
    void startDrag(int row);
    void dragTo(const QPoint &globalPos);
    void endDrag(const QPoint &globalPos);
    int rowAt(const QPoint &globalPos) const;

    QPointer<ZTFilenameComposerModel> m_model;
    std::chrono::milliseconds m_closeDelay;
    Content *m_content = nullptr;
    QList<Row *> m_rows;
    int m_dragFrom = -1;
    int m_dropTarget = -1;
};

} // namespace zt
