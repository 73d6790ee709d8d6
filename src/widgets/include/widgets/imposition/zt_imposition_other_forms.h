#pragma once

#include "widgets/imposition/zt_imposition_form.h"

#include "pkg_filename_composer/zt_filename_composer_model.h"

#include <QList>

class QButtonGroup;
class QRadioButton;

namespace zt {

class ZTCheckBox;
class ZTDisabled;
class ZTFilenameComposerButton;
class ZTFilenameComposerResultPreview;

// The printer the template is made for: one radio per device. Jetpress is not offered (its
// radio is disabled: chosen, it would lock the list); a template that stores it greys the whole
// list and ignores input. A stored device outside the list selects none and leaves the list
// usable.
class ZTImpositionOutputDeviceForm final : public ZTImpositionForm
{
    Q_OBJECT
public:
    explicit ZTImpositionOutputDeviceForm(ZTImpositionParametersModel *model,
                                          QWidget *parent = nullptr);

    QRadioButton *radio(int position) const { return m_radios.value(position); }
    ZTDisabled *list() const { return m_list; }
    bool isLocked() const;

protected:
    void refresh() override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZTDisabled *m_list = nullptr;
    QButtonGroup *m_group = nullptr;
    QList<QRadioButton *> m_radios;
};

// The page boxes, the output file names (the composed name and the composer button) and the
// content offsets.
class ZTImpositionOtherForm final : public ZTImpositionForm
{
    Q_OBJECT
public:
    ZTImpositionOtherForm(ZTImpositionParametersModel *model, ZTFilenameComposerModel *composer,
                          QWidget *parent = nullptr);

    ZTCheckBox *properPageboxes() const { return m_pageboxes; }
    ZTFilenameComposerResultPreview *preview() const { return m_preview; }
    ZTFilenameComposerButton *composerButton() const { return m_composer; }
    ZTIntegerInput *offsetX() const { return m_offsetX; }
    ZTIntegerInput *offsetY() const { return m_offsetY; }

protected:
    void refresh() override;

private:
    ZTCheckBox *m_pageboxes = nullptr;
    ZTFilenameComposerButton *m_composer = nullptr;
    ZTFilenameComposerResultPreview *m_preview = nullptr;
    ZTIntegerInput *m_offsetX = nullptr;
    ZTIntegerInput *m_offsetY = nullptr;
};

} // namespace zt
