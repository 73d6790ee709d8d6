#pragma once

#include "core/imposition/zt_pdf_wendrik_form_parameters_provider.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QMimeData;
class QVBoxLayout;

namespace zt {

class ZTBusyModel;
class ZTFlowLayout;

// What both mapping controls work on: the editor's mapping, its busy model (busy: the controls
// are faded and deaf) and what follows a change the user made (the editor writes its field).
struct PdfWendrikBoard
{
    QPointer<PdfWendrikFormParametersProvider> provider;
    QPointer<ZTBusyModel> busy;
    std::function<void()> edited;

    bool isBusy() const;
};

// The colours of the board: a field's own (stable for its name), a block kind's.
struct PdfWendrikColours
{
    static QColor ofField(const QString &name);
    static QColor ofKind(pdflib::BlockSubType kind);
    // Faded while busy.
    static QColor faded(const QColor &colour, bool busy);
};

// The face of a dragged chip: the chip, always opaque, on a raised surface.
class PdfWendrikDragAndDropFeedback final : public QWidget
{
public:
    explicit PdfWendrikDragAndDropFeedback(QString fieldName, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_fieldName;
};

// One placed or waiting field: 110 by 28, on its colour, the name cut with an ellipsis. While
// enabled it is dragged with the board's own MIME type, anchored where it was grabbed.
class PdfWendrikDragAndDropElement final : public QWidget
{
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 28;
    static const QString mimeType;

    PdfWendrikDragAndDropElement(QString boardToken, PdfWendrikDragInfo info, bool enabled,
                                 QWidget *parent = nullptr);

    const PdfWendrikDragInfo &info() const { return m_info; }
    bool isDraggable() const { return m_enabled; }
    // What a drag of this chip carries.
    QMimeData *dragData() const;
    // The payload of a drag from the board of that token; none for any other drag.
    static std::optional<PdfWendrikDragInfo> infoOf(const QMimeData *data,
                                                    const QString &boardToken);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_board;
    PdfWendrikDragInfo m_info;
    bool m_enabled;
    std::optional<QPoint> m_pressedAt;
};

// A column's head: "Data fields" for the waiting fields, else the block's name, on the colour
// of its kind.
class PdfWendrikDragAndDropHeader final : public QWidget
{
public:
    PdfWendrikDragAndDropHeader(QString text, pdflib::BlockSubType kind, bool busy,
                                QWidget *parent = nullptr);
    const QString &text() const { return m_text; }
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    pdflib::BlockSubType m_kind;
    bool m_busy;
};

// The data fields as tags under "Fields": a chosen field on its colour, the others white; a
// press chooses or drops it (not while busy).
class PdfWendrikSpreadsheetFieldsSelector final : public QWidget
{
    Q_OBJECT
public:
    explicit PdfWendrikSpreadsheetFieldsSelector(PdfWendrikBoard board, QWidget *parent = nullptr);
    // The tags, in the order of the offered fields.
    QList<QWidget *> tags() const;
    void toggle(const QString &name);

private:
    void rebuild();
    void scheduleRebuild();

    PdfWendrikBoard m_board;
    QWidget *m_box = nullptr;
    ZTFlowLayout *m_flow = nullptr;
    bool m_scheduled = false;
};

// The board "Field mapping": the waiting fields, then a column per block that takes one field
// dropped from this board; shown only while a field is chosen.
class PdfWendrikSpreadsheetMappingBuilder final : public QWidget
{
    Q_OBJECT
public:
    explicit PdfWendrikSpreadsheetMappingBuilder(PdfWendrikBoard board, QWidget *parent = nullptr);

    const QString &token() const { return m_token; }
    // The column of a key (the drop target); none when the board has none.
    QWidget *column(const QString &key) const;
    QList<PdfWendrikDragAndDropElement *> chips(const QString &key) const;
    // A drop on the column of key; false when the payload is not this board's.
    bool dropOn(const QString &key, const QMimeData *data);

private:
    void rebuild();
    void scheduleRebuild();

    PdfWendrikBoard m_board;
    QString m_token;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    bool m_scheduled = false;
};

} // namespace zt
