#pragma once

#include "application/l10n/application_text.h"

#include <QWidget>

class QLabel;

namespace zt {

class IApplication;

class ZTLinearProgressIndicator;

// The copy slideout's block while its files are treated: the working animation, the bar of
// files done and the "<i> of <n>" line under it.
class ZTFileCopyProgressBlock final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTFileCopyProgressBlock(qsizetype fileCount, QWidget *parent = nullptr);

    ZTLinearProgressIndicator *bar() const { return m_bar; }
    void setProgress(int index, const QString &text);

private:
    ZTLinearProgressIndicator *m_bar = nullptr;
    QLabel *m_text = nullptr;
};

// A labelled row of the slideout's form (Source, Target), with a line below.
QWidget *copyToFormRow(ApplicationText::Member label, QWidget *child);
// The bar above the folder list: the page size, a gap, the pager.
QWidget *copyToListToolbar(IApplication *application);

} // namespace zt
