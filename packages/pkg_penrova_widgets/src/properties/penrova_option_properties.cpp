#include "pkg_penrova_widgets/properties/penrova_property_editors.h"

#include "pkg_core/zt_detach.h"
#include "pkg_penrova/actions/reformat_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/panel/penrova_property_values.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_switch.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QHBoxLayout>

namespace zt::penrova {

namespace {

namespace OptionValues = PropertyValues;
using OptionTexts = penrova_l10n::PenrovaText;

// The control box of the cycles, switches and swatches.
constexpr QSize kOptionBox{120, 36};

// The lock switches: label, flag and setter.
struct LockSwitchRow
{
    PanelEditor editor;
    OptionTexts::Member label;
    bool ElementProperties::*flag;
    void (ElementModel::*setter)(bool);
};

const LockSwitchRow kLockSwitchRows[] = {
    {PanelEditor::lockSizing, &OptionTexts::lockSizing, &ElementProperties::lockSizing,
     &ElementModel::setLockSizing},
    {PanelEditor::lockMovementX, &OptionTexts::lockMovementX, &ElementProperties::lockMovementX,
     &ElementModel::setLockMovementX},
    {PanelEditor::lockMovementY, &OptionTexts::lockMovementY, &ElementProperties::lockMovementY,
     &ElementModel::setLockMovementY},
    {PanelEditor::lockRotation, &OptionTexts::lockRotation, &ElementProperties::lockRotation,
     &ElementModel::setLockRotation},
    {PanelEditor::lockScaling, &OptionTexts::lockScaling, &ElementProperties::lockScaling,
     &ElementModel::setLockScaling},
};

const LockSwitchRow &lockSwitchRowOf(PanelEditor editor)
{
    for (const LockSwitchRow &row : kLockSwitchRows) {
        if (row.editor == editor)
            return row;
    }
    return kLockSwitchRows[0];
}

ZTInkArea *optionArea(QWidget *content, QWidget *parent)
{
    auto *area = new ZTInkArea(content, parent);
    area->setFixedSize(kOptionBox);
    area->layout()->setAlignment(Qt::AlignCenter);
    area->setLook({.shape = ZTInkArea::Shape::rounded,
                   .radius = 4,
                   .hover = QColor(0, 0, 0, 20),
                   .pressed = QColor(0, 0, 0, 40)});
    return area;
}

} // namespace

PenrovaChoiceProperty::Choice PenrovaChoiceProperty::imageFit()
{
    return {.label = &OptionTexts::fitment,
            .text = [](const ElementProperties &p,
                       const OptionTexts &t) { return OptionValues::choiceText(p.imageFit, t); },
            .icon = {},
            .tap =
                [](ElementModel &e, PenrovaEventBus *) {
                    e.setImageFit(OptionValues::next(e.properties().imageFit));
                }};
}

PenrovaChoiceProperty::Choice PenrovaChoiceProperty::imageClipMode()
{
    return {
        .label = &OptionTexts::clipMode,
        .text = [](const ElementProperties &p,
                   const OptionTexts &t) { return OptionValues::choiceText(p.imageClipMode, t); },
        .icon = {},
        .tap =
            [](ElementModel &e, PenrovaEventBus *) {
                e.setImageClipMode(OptionValues::next(e.properties().imageClipMode));
            }};
}

PenrovaChoiceProperty::Choice PenrovaChoiceProperty::strokeCap()
{
    return {.label = &OptionTexts::cap,
            .text = [](const ElementProperties &p,
                       const OptionTexts &t) { return OptionValues::choiceText(p.strokeCap, t); },
            .icon = {},
            .tap =
                [](ElementModel &e, PenrovaEventBus *) {
                    e.setStrokeCap(OptionValues::next(e.properties().strokeCap));
                }};
}

PenrovaChoiceProperty::Choice PenrovaChoiceProperty::lineMode()
{
    return {.label = &OptionTexts::line,
            .text = {},
            .icon = [](const ElementProperties &p) { return toIcon(p.lineMode); },
            .tap =
                [](ElementModel &e, PenrovaEventBus *) {
                    e.setLineMode(OptionValues::next(e.properties().lineMode));
                }};
}

PenrovaChoiceProperty::Choice PenrovaChoiceProperty::verticalAlignment()
{
    return {.label = &OptionTexts::position,
            .text = {},
            .icon = [](const ElementProperties &p) { return toIcon(p.verticalAlignment); },
            .tap =
                [](ElementModel &e, PenrovaEventBus *bus) {
                    e.setVerticalAlignment(OptionValues::next(e.properties().verticalAlignment));
                    if (bus)
                        bus->fire(ReformatByIdAction{e.id(), [] {}});
                }};
}

PenrovaChoiceProperty::PenrovaChoiceProperty(Choice choice, PenrovaPropertyServices services,
                                             QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
    , m_choice(std::move(choice))
{
    setObjectName(QStringLiteral("penrova-choice-property"));
    m_label = addLabel();
    QWidget *content = nullptr;
    if (m_choice.text) {
        m_text = new ZTText(QString(), {.textAlign = Qt::AlignCenter});
        content = m_text;
    } else {
        m_icon = new ZTIcon(ZTLayoutIcons::lineEast, std::nullopt, 24.0);
        content = m_icon;
    }
    m_area = optionArea(content, this);
    m_area->setAction([this] { tap(); });
    row()->addWidget(m_area, 0, Qt::AlignRight | Qt::AlignVCenter);
    retranslate();
}

void PenrovaChoiceProperty::tap()
{
    if (ElementModel *target = element())
        m_choice.tap(*target, services().bus);
}

void PenrovaChoiceProperty::refresh(const ElementProperties &properties)
{
    if (m_text) {
        const QString text = m_choice.text(properties, texts());
        if (m_text->text() != text)
            m_text->setText(text);
    } else if (m_icon) {
        m_icon->setIcon(m_choice.icon(properties));
    }
}

void PenrovaChoiceProperty::retranslate()
{
    m_label->setText((texts().*m_choice.label)());
}

PenrovaLockSwitchProperty::PenrovaLockSwitchProperty(PanelEditor editor,
                                                     PenrovaPropertyServices services,
                                                     QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("penrova-lock-switch-property"));
    m_label = addLabel();
    m_switch = new ZTSwitch({.onChanged =
                                 [this](bool on) {
                                     if (ElementModel *target = element())
                                         (target->*lockSwitchRowOf(m_editor).setter)(on);
                                 },
                             .activeThumb = QColor::fromRgba(kOnKnob),
                             .activeTrack = QColor::fromRgba(kOnTrack),
                             .inactiveThumb = QColor::fromRgba(kOffKnob),
                             .inactiveTrack = QColor::fromRgba(kOffTrack),
                             .scale = 0.75});
    auto *box = new QWidget(this);
    box->setFixedSize(kOptionBox);
    auto *centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(m_switch, 0, Qt::AlignCenter);
    row()->addWidget(box, 0, Qt::AlignRight | Qt::AlignVCenter);
    retranslate();
}

void PenrovaLockSwitchProperty::refresh(const ElementProperties &properties)
{
    m_switch->setValue(
        OptionValues::switchOn(properties.locked, properties.*lockSwitchRowOf(m_editor).flag));
}

void PenrovaLockSwitchProperty::retranslate()
{
    m_label->setText((texts().*lockSwitchRowOf(m_editor).label)());
}

PenrovaTrimboxProperty::PenrovaTrimboxProperty(PenrovaPropertyServices services, QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
{
    setObjectName(QStringLiteral("penrova-trimbox-property"));
    m_label = addLabel();
    m_check = new ZTCheckBox({.onChanged =
                                  [this](bool value) {
                                      if (ElementModel *target = element())
                                          target->setUseTrimbox(value);
                                  },
                              // Dark on the light card in either mode.
                              .color = QColor::fromRgba(0x8A000000)});
    auto *box = new QWidget(this);
    box->setFixedWidth(kOptionBox.width());
    auto *centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(m_check, 0, Qt::AlignCenter);
    row()->addWidget(box, 0, Qt::AlignRight | Qt::AlignVCenter);
    retranslate();
}

void PenrovaTrimboxProperty::refresh(const ElementProperties &properties)
{
    m_check->setValue(properties.useTrimbox);
}

void PenrovaTrimboxProperty::retranslate()
{
    m_label->setText(texts().useTrimbox());
}

PenrovaColorProperty::PenrovaColorProperty(Target target, PenrovaPropertyServices services,
                                           QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
    , m_target(target)
{
    setObjectName(QStringLiteral("penrova-color-property"));
    m_label = addLabel();
    auto *swatch = new ZTDecoratedBox(ZTBorderDecoration::allRound({}));
    swatch->setFixedSize(24, 24);
    m_swatch = swatch;
    m_tooltip =
        new ZTTooltip([this] { return OptionValues::swatchTooltip(m_color.rgba()); }, swatch);
    m_area = optionArea(m_tooltip, this);
    m_area->setAction([this] { detach(choose(), "layout colour choice"); });
    row()->addWidget(m_area, 0, Qt::AlignRight | Qt::AlignVCenter);
    retranslate();
}

void PenrovaColorProperty::refresh(const ElementProperties &properties)
{
    const QColor color =
        QColor::fromRgba(m_target == Target::fill ? OptionValues::fillSwatch(properties)
                                                  : OptionValues::strokeSwatch(properties));
    if (color == m_color)
        return;
    m_color = color;
    static_cast<ZTDecoratedBox *>(m_swatch)->setDecoration(
        ZTBorderDecoration::allRound({.backgroundColor = color}));
}

void PenrovaColorProperty::retranslate()
{
    m_label->setText(m_target == Target::fill ? texts().fillColor() : texts().strokeColor());
}

QCoro::Task<> PenrovaColorProperty::choose()
{
    ElementModel *bound = element();
    if (!bound || !services().chooseColor)
        co_return;
    // The chooser takes over: what was being typed elsewhere loses the focus first.
    if (QWidget *focused = window()->focusWidget())
        focused->clearFocus();
    const QString id = bound->id();
    const QRgb current = m_target == Target::fill
                             ? OptionValues::firstFillColor(bound->properties())
                             : bound->properties().strokeColor;
    QPointer<PenrovaColorProperty> self(this);
    const std::optional<QRgb> chosen = co_await services().chooseColor(current);
    if (!self || !chosen)
        co_return;
    ElementModel *target = self->elementOf(id);
    if (!target)
        co_return;
    if (self->m_target == Target::stroke)
        target->setStrokeColor(*chosen);
    else
        target->setFillColors(
            OptionValues::withFirstFillColor(target->properties().fillColors, *chosen));
}

} // namespace zt::penrova
