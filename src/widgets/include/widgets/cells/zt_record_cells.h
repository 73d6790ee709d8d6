#pragma once

#include "core/cells/zt_record_cell_state.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/composition/zt_component_context.h"
#include "widgets/cells/zt_record_cell_looks.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

namespace zt {

class CorvaneUser;
class IDatabaseObject;
class ZTRecordCellStates;
class ZTTooltipPopup;

// What a context holds for record-cell states: the lists and cells that make their own states
// hand these in.
ZTRecordCellStatesDependencies recordCellStatesDependenciesOf(const ZTComponentContext &context);
// The states a list, cart or line shares with the cells placed in it; null outside one. One of
// the look-ups through the widget tree that stay (docs/design.md): a cell joins what it is
// placed in.
ZTRecordCellStates *sharedRecordCellStatesAbove(const QObject *context);

// The placement of a file's picture (a thumbnail or a preview) of that pixel box.
ZTCellPlacement fileImagePlacement(ZTCellKind kind, qint64 recordId, QSize imageBox);
// A file's picture centred in the box at the pixel ratio, or while there is none the image icon
// in light grey at that size.
void paintFileImage(QPainter &painter, const QRect &box, QImage image, qreal devicePixelRatio,
                    double iconSize);

// A cell of one record outside a list. It paints its entry of the record-cell states of the list,
// cart or line it sits in (else of states of its own, made from its context), tells them
// after each paint that it was painted, and repaints when its entry changes; it asks the server
// nothing itself and paint asks nothing at all. Hidden or gone, it shows no cell any more.
// Tooltips are the kit's plain-text box.
class ZTRecordCell : public QWidget
{
    Q_OBJECT
public:
    ~ZTRecordCell() override;

    const ZTCellKey &key() const { return m_placement.key; }
    ZTRecordCellStates *states() const;
    // The entry's last state, or null before it was first painted.
    const ZTRecordCellState *cellState() const;
    // The tooltip now ("" without one).
    QString tooltip() const;
    // Whether a click acts now.
    virtual bool isClickable() const = 0;

protected:
    ZTRecordCell(const ZTComponentContext &context, ZTCellPlacement placement, QSize size,
                 QWidget *parent);

    // A new record or box for the same cell, or another cell.
    void setPlacement(ZTCellPlacement placement);
    const ZTCellPlacement &placement() const { return m_placement; }
    // Looks for the states of what it sits in again (they may be others); called when placed.
    void place();

    virtual void paintCell(QPainter &painter) = 0;
    virtual QString tooltipText() const = 0;
    virtual void clicked() = 0;
    // Whether the cell shows at all now (the sign-in block: administrators only).
    virtual bool isShown() const { return true; }

    // Paints an icon look centred in the box.
    void paintLook(QPainter &painter, const ZTCellLook &look, double iconSize);

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void follow(ZTRecordCellStates *states);

    ZTRecordCellStatesDependencies m_dependencies;
    ZTCellPlacement m_placement;
    QPointer<ZTRecordCellStates> m_states;
    std::unique_ptr<ZTRecordCellStates> m_own;
    QMetaObject::Connection m_changed;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
    bool m_pressed = false;
};

// Whether a record is locked by a user (and by whom) or approved and closed: display only.
class ZTResourceLockIcon final : public ZTRecordCell
{
    Q_OBJECT
public:
    ZTResourceLockIcon(const ZTComponentContext &context,
                       std::shared_ptr<const IDatabaseObject> record, QWidget *parent = nullptr);
    // The owner's record replaced (another version or active flag).
    void setRecord(std::shared_ptr<const IDatabaseObject> record);
    ZTCellLook look() const;
    bool isClickable() const override { return false; }

protected:
    void paintCell(QPainter &painter) override;
    QString tooltipText() const override { return look().tooltip; }
    void clicked() override {}
};

// The server's image of a file: its thumbnail in a square of the size (a click runs the tap
// callback), or its first preview page of that height (and width, unless free). The image icon
// in light grey stands in until the picture is there.
class ZTFileImage : public ZTRecordCell
{
    Q_OBJECT
public:
    // The picture as painted now, or a null image (the placeholder).
    QImage picture() const;
    double size() const { return m_size; }
    bool isClickable() const override;

protected:
    ZTFileImage(const ZTComponentContext &context, ZTCellKind kind, qint64 recordId, double size,
                bool freeWidth, std::function<void()> onTap, QWidget *parent);

    void paintCell(QPainter &painter) override;
    QString tooltipText() const override { return {}; }
    void clicked() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize box() const;

    double m_size;
    bool m_freeWidth;
    std::function<void()> m_onTap;
};

class ZTFileThumbnail final : public ZTFileImage
{
    Q_OBJECT
public:
    ZTFileThumbnail(const ZTComponentContext &context, qint64 recordId, double size,
                    std::function<void()> onTap = {}, QWidget *parent = nullptr);
};

class ZTFilePreview final : public ZTFileImage
{
    Q_OBJECT
public:
    ZTFilePreview(const ZTComponentContext &context, qint64 recordId, double size,
                  bool freeWidth = false, QWidget *parent = nullptr);
};

// Opens or downloads a file: shown only for a file type with a content viewer (else an empty
// box of 24), enabled only while its stored content exists; a click hands the file it stands
// for (a linked file or the owner, once resolved; the record before) to the callback.
class ZTFileActionIcon : public ZTRecordCell
{
    Q_OBJECT
public:
    ZTCellLook look() const;
    bool isClickable() const override { return look().enabled; }

protected:
    ZTFileActionIcon(const ZTComponentContext &context, ZTCellKind kind, qint64 recordId,
                     std::function<void(qint64 fileId)> onClick, QWidget *parent);

    void paintCell(QPainter &painter) override;
    QString tooltipText() const override { return look().tooltip; }
    void clicked() override;

private:
    std::function<void(qint64)> m_onClick;
};

class ZTFileContentIcon final : public ZTFileActionIcon
{
    Q_OBJECT
public:
    ZTFileContentIcon(const ZTComponentContext &context, qint64 recordId,
                      std::function<void(qint64 fileId)> onClick = {}, QWidget *parent = nullptr);
};

class ZTFileDownloadIcon final : public ZTFileActionIcon
{
    Q_OBJECT
public:
    ZTFileDownloadIcon(const ZTComponentContext &context, qint64 recordId,
                       std::function<void(qint64 fileId)> onClick = {}, QWidget *parent = nullptr);
};

// How many subfolders a folder has; a click runs the callback. Without subfolders the icon is
// hidden and the box keeps its place.
class ZTFolderChildItemsIndicator final : public ZTRecordCell
{
    Q_OBJECT
public:
    ZTFolderChildItemsIndicator(const ZTComponentContext &context, qint64 folderId,
                                std::function<void()> onClick = {}, QWidget *parent = nullptr);
    ZTCellLook look() const;
    bool isClickable() const override { return look().enabled; }

protected:
    void paintCell(QPainter &painter) override;
    QString tooltipText() const override { return look().tooltip; }
    void clicked() override;

private:
    std::function<void()> m_onClick;
};

// A user blocked after too many failed sign-ins, shown to administrators only (the server
// decides who may lift the block); a click runs the owner's reset.
class ZTResetUserLoginAttemptsIcon final : public ZTRecordCell
{
    Q_OBJECT
public:
    ZTResetUserLoginAttemptsIcon(const ZTComponentContext &context,
                                 std::shared_ptr<const CorvaneUser> user,
                                 std::function<void()> onClick = {}, QWidget *parent = nullptr);
    ZTCellLook look() const;
    bool isClickable() const override { return isShown() && look().enabled; }

protected:
    void paintCell(QPainter &painter) override;
    QString tooltipText() const override { return isShown() ? look().tooltip : QString(); }
    void clicked() override;
    bool isShown() const override;

private:
    bool m_userActive;
    std::function<void()> m_onClick;
};

} // namespace zt
