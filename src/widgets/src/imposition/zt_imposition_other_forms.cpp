/*
 * Provides two forms: a radio list for the output device, and rows for page boxes, the composed
 * file name and the offsets. The device form does not use addRow(): it puts its list straight into
 * the column and paints the divider lines itself. In both, input goes to the model through the
 * form rules or a setter, and refresh() shows what is stored.
 */
#include "widgets/imposition/zt_imposition_other_forms.h"

#include "core/imposition/zt_imposition_form_rules.h"
#include "widgets/imposition/zt_filename_composer_button.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_filename_composer_material/zt_filename_composer_result_preview.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

namespace {

using L = ZTFormFieldDividerLines;
using Key = imposition::ParameterKey;
namespace Rules = ZTImpositionFormRules;

// Above and below the list, as a form row pads its content.
constexpr int kDeviceListPadding = 8;

} // namespace

ZTImpositionOutputDeviceForm::ZTImpositionOutputDeviceForm(ZTImpositionParametersModel *model,
                                                           QWidget *parent)
    : ZTImpositionForm(model, parent)
{
    auto *devices = new QWidget;
    auto *column = new QVBoxLayout(devices);
    column->setContentsMargins(0, kDeviceListPadding, 0, kDeviceListPadding);
    m_group = new QButtonGroup(devices);
    const QList<ZTImpositionDevice> &offered = Rules::outputDevices();
    for (qsizetype i = 0; i < offered.size(); ++i) {
        // The device's wire name, as the template stores it.
        auto *radio = new QRadioButton(offered[i].name);
        // A device that is not offered is drawn greyed and takes no input.
        radio->setEnabled(offered[i].offered);
        // The id is the index in outputDevices(). It comes back through idClicked for
        // chooseDevice(), and refresh() uses the same index for m_radios, so all devices are added
        // in order, including those that cannot be chosen.
        m_group->addButton(radio, int(i));
        // This wrapper greys a single device for good; m_list below wraps the whole list and
        // changes with the stored device.
        column->addWidget(new ZTDisabled(radio, !offered[i].offered), 0, Qt::AlignLeft);
        m_radios.append(radio);
    }
    // idClicked is emitted for clicks and not for setChecked(), so refresh() can check a button
    // without writing to the model.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int position) {
        if (m_model)
            Rules::chooseDevice(*m_model, position);
    });
    m_list = new ZTDisabled(devices);
    m_column->addWidget(m_list);
    follow();
}

void ZTImpositionOutputDeviceForm::paintEvent(QPaintEvent *)
{
    // The divider lines of the other forms' rows, above and below the list.
    QPainter painter(this);
    ZTBorderDecoration::topBottom().paint(painter, QRectF(contentsRect()));
}

bool ZTImpositionOutputDeviceForm::isLocked() const
{
    return m_list->isDisabledFlag();
}

void ZTImpositionOutputDeviceForm::refresh()
{
    const QString device = m_model->outputDevice();
    const std::optional<int> position = Rules::devicePosition(device);
    if (position) {
        // The group is exclusive, so checking this button unchecks the one before it.
        m_radios[*position]->setChecked(true);
    } else if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group keeps one checked: a device outside the list checks none.
        m_group->setExclusive(false);
        checked->setChecked(false);
        // Turned on again so that the next choice unchecks the others as usual.
        m_group->setExclusive(true);
    }
    // The lock depends on the stored device, so it is worked out again at each refresh and can be
    // lifted by a later one.
    const bool locked = Rules::locksTheDeviceList(device);
    m_list->setDisabledFlag(locked);
    // The wrapper drops pointer input; no focus keeps the keys out too.
    for (qsizetype i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

ZTImpositionOtherForm::ZTImpositionOtherForm(ZTImpositionParametersModel *model,
                                             ZTFilenameComposerModel *composer, QWidget *parent)
    : ZTImpositionForm(model, parent)
{
    // No check for the model here: addSpin() calls this handler only when there is a model and no
    // refresh is running.
    const auto offset = [this](Key key) {
        return [this, key](const QString &text) { Rules::storeTypedNumber(*m_model, key, text); };
    };
    m_pageboxes = new ZTCheckBox({.onChanged = [this](bool on) {
        if (m_model)
            m_model->setProperPageboxes(on);
    }});
    m_composer = new ZTFilenameComposerButton(composer);
    // The row gets the preview as its child; the button is handed to the preview and has no row of
    // its own.
    m_preview = new ZTFilenameComposerResultPreview(composer, m_composer);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The minimum is negative, so an offset can go either way from 0.
    m_offsetX = addSpin(QStringLiteral("offsetx"), -255, 255, offset(Key::offset_x));
    m_offsetY = addSpin(QStringLiteral("offsety"), -255, 255, offset(Key::offset_y));
    addRow(&WidgetsText::impositionProperPageboxesLabel, m_pageboxes, L::topOnly);
    addRow(&WidgetsText::impositionComposerLabel, m_preview, L::topOnly);
    addRow(&WidgetsText::impositionOffsetXLabel, m_offsetX, L::topOnly);
    addRow(&WidgetsText::impositionOffsetYLabel, m_offsetY, L::both);
    follow();
}

// The file name preview is left out, because it works on the composer model and not on the
// parameters model.
void ZTImpositionOtherForm::refresh()
{
    m_pageboxes->setValue(m_model->properPageboxes());
    // showSpin() skips an equal text, so the spin the user has just changed is not written again
    // if it already shows the stored offset.
    showSpin(m_offsetX, Rules::spinText(m_model->offsetX()));
    showSpin(m_offsetY, Rules::spinText(m_model->offsetY()));
}

} // namespace zt
