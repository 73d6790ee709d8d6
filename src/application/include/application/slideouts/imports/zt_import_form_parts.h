#pragma once

#include "widgets/form/zt_corvane_form_field.h"

#include <QFrame>
#include <QLabel>

namespace zt {

// The parts the import screens build their forms of.
struct ZTImportFormParts
{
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
};

} // namespace zt
