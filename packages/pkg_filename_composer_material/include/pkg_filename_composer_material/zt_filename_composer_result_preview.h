#pragma once

#include "pkg_filename_composer/zt_filename_composer_model.h"

#include <QPointer>
#include <QWidget>

namespace zt {

class ZTText;
class ZTTooltip;

// The composed name (getFilename with its defaults) on one line that fades when too long,
// under a tooltip of the same name (none for an empty name), and an optional trailing control,
// in a box labelled "Filename preview". It follows every change of the model.
class ZTFilenameComposerResultPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTFilenameComposerResultPreview(ZTFilenameComposerModel *model,
                                             QWidget *trailing = nullptr,
                                             QWidget *parent = nullptr);

    QString name() const;
    ZTText *nameText() const { return m_text; }
    ZTTooltip *tooltip() const { return m_tooltip; }
    QWidget *trailing() const { return m_trailing; }

private:
    void refresh();

    QPointer<ZTFilenameComposerModel> m_model;
    ZTText *m_text = nullptr;
    ZTTooltip *m_tooltip = nullptr;
    QWidget *m_trailing = nullptr;
};

} // namespace zt
