#pragma once

#include "widgets/form/zt_corvane_form_field.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;

namespace zt {

class ZTIconButton;

// The parts the import screens build their forms of.
struct ZTImportFormParts
{
    // What a row with nothing to show says.
    static inline const QString kNone = QStringLiteral("--");
    // The snackbar's colour for the media rebuilt after an import.
    static inline const QColor kRebuildBlue = QColor::fromRgba(0xFF2196F3);
    static constexpr int kProgressHeight = 42;
    static constexpr int kStatusHeight = 105;

    // Plain text: names and logs come from the disk and the server.
    static QLabel *plainText(const QString &text = {})
    {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    static QWidget *row(ZTTextProvider label, QWidget *child, ZTFormFieldDividerLines lines)
    {
        return new ZTCorvaneFormField(
            {.label = std::move(label), .child = child, .dividerLines = lines});
    }
    // A full-width box with a line below, for the rows shown while busy.
    static QFrame *busyBox(int height)
    {
        auto *box = new QFrame;
        box->setFixedHeight(height);
        box->setFrameShape(QFrame::NoFrame);
        box->setStyleSheet(QStringLiteral("QFrame { border-bottom: 1px solid palette(mid); }"));
        return box;
    }
    // The busy row of a run under way: a spinner in the middle.
    static QFrame *progressBox();
    // The result's copy button, for the top right corner of the result row.
    static ZTIconButton *copyButton(std::function<void()> onPressed);
    // The column's names anew, each at the end of its cell; kNone when there is none.
    static void showFileNames(QBoxLayout *column, QStringList names);
    // A log as shown: without the last line's break, which would show as an empty line (the
    // copy keeps it).
    static QString shownLog(const QString &log)
    {
        return log.endsWith(u'\n') ? log.chopped(1) : log;
    }
};

} // namespace zt
