/*
 * Shows the colour controls in labelled rows, all of them working on one ZTTestColorState. A
 * control reports to a handler of the state, the state's changed signal calls render, and render
 * puts new controls in the rows instead of updating the old ones. makeControl builds them all from
 * the colour and table the state holds at that moment, so a control never has to follow a change
 * itself.
 */
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/test_workbench/zt_test_color_state.h"
#include "widgets/color/zt_color_controls.h"
#include "widgets/form/zt_corvane_form_field.h"

#include <QVBoxLayout>

namespace zt {

namespace {

// The page's table as the controls name it: the two enumerations share their names.
colors::Colorspace coColorTableOf(Colorspace colorspace)
{
    // The two types are matched by name and not by number, so their enumerators need not be in the
    // same order. A name the controls do not know becomes Named.
    return colors::colorspaceFromName(enumName(colorspace)).value_or(colors::Colorspace::Named);
}

} // namespace

ZTTestCoColor::ZTTestCoColor(QWidget *parent)
    : ZTTestColumnPage(parent)
    , m_state(new ZTTestColorState(this))
{
    setObjectName(QStringLiteral("workbench-co-color"));
    // The trace lines are read in "Program log", which shows what the loggers' levels let through.
    ZTTestColorState::logger().setLevel(Level::INFO);
    // Remembers what the table name and viewer rows are about to be built with, so render can tell
    // whether those two are out of date.
    m_shownColorspace = m_state->colorspace();
    m_shownHex = m_state->hex();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A label belongs to the row with the same index, so this list must stay in the order of the
    // Row enumerators: index 1 is the viewer and also "color viewer".
    static constexpr const char *labels[kRows] = {
        "color table name", "color viewer",  "color combo box", "color popup",
        "color range",      "color palette", "color matches",   "color swatches"};
    for (int index = 0; index < kRows; ++index) {
        const auto which = Row(index);
        auto *row = new ZTCorvaneFormField(
            {.label = fixedText(QString::fromLatin1(labels[index])),
             .child = makeControl(which),
             // The controls stand at the left, followed by empty space.
             .childKeepsItsWidth = true,
             .dividerLines = which == Row::viewer ? ZTFormFieldDividerLines::both
                                                  : ZTFormFieldDividerLines::bottomOnly});
        m_rows.append(row);
        column->addWidget(row);
    }
    column->addStretch(1);
    // A change comes from inside a control's own report: the row deletes the old one later.
    connect(m_state, &ZTTestColorState::changed, this, &ZTTestCoColor::render);
    followColumns();
}

ZTTestCoColor::~ZTTestCoColor() = default;

// The child changes whenever render replaces it, so the pointer is good only until the next change
// of the state.
QWidget *ZTTestCoColor::control(Row row) const
{
    return m_rows.at(int(row))->child();
}

void ZTTestCoColor::render()
{
    // The first two rows are replaced only when the value they show has changed. A new colour in
    // the same table leaves the table name control in place, while the viewer and the rows below
    // it are made again.
    if (m_state->colorspace() != m_shownColorspace) {
        m_shownColorspace = m_state->colorspace();
        row(Row::tableName)->replaceChild(makeControl(Row::tableName));
    }
    if (m_state->hex() != m_shownHex) {
        m_shownHex = m_state->hex();
        row(Row::viewer)->replaceChild(makeControl(Row::viewer));
    }
    // Runs from comboBox to the last row without comparing anything, so a row placed after
    // comboBox is renewed at every change.
    for (int index = int(Row::comboBox); index < kRows; ++index)
        m_rows.at(index)->replaceChild(makeControl(Row(index)));
}

// The control is made without a parent; the caller hands it to a form row, as its child or through
// replaceChild.
QWidget *ZTTestCoColor::makeControl(Row row)
{
    // A report may come while the page goes (the popup's dialog closing after it).
    const QPointer<ZTTestColorState> state(m_state);
    // Turns a handler of the state into a callback. The guarded pointer and the member pointer are
    // captured by value, so the callback stays usable after makeControl has returned.
    const auto report = [state](void (ZTTestColorState::*handler)(const QString &)) {
        return [state, handler](const QString &hex) {
            if (state)
                (state.data()->*handler)(hex);
        };
    };
    const QString hex = m_state->hex();
    const colors::Colorspace table = coColorTableOf(m_state->colorspace());
    QWidget *control = nullptr;
    switch (row) {
    case Row::tableName:
        control = new ZTColorTableNameComboBox(
            {.colorspace = table, .onChanged = [state](colors::Colorspace chosen) {
                 if (!state)
                     return;
                 // The way back also goes by name. A table without a counterpart in the page's
                 // enumeration is dropped, and the state stays as it was.
                 if (const auto value = enumFromName<Colorspace>(colors::colorspaceName(chosen)))
                     state->ON_ColorTableNameChanged(*value);
             }});
        break;
    case Row::viewer:
        control = new ZTColor({.hex = hex,
                               .width = kViewerWidth,
                               .height = kViewerHeight,
                               .framed = true,
                               .onTap = [state] {
                                   if (state)
                                       state->ON_ColorClick();
                               }});
        break;
    // The combo box and the popup report to the same handler, so the state cannot tell which of
    // them the colour came from.
    case Row::comboBox:
        control = new ZTColorComboBox({.colorspace = table,
                                       .hex = hex,
                                       .onChanged = report(&ZTTestColorState::ON_ColorChanged)});
        break;
    case Row::popup:
        control = new ZTColorPopup({.colorspace = table,
                                    .hex = hex,
                                    .onChanged = report(&ZTTestColorState::ON_ColorChanged)});
        break;
    // The range and the palette each have a second report, onChanging, which goes to a handler
    // apart from the one for onChanged.
    case Row::range:
        control =
            new ZTColorRange({.hex = hex,
                              .width = kPickerWidth,
                              .onChanged = report(&ZTTestColorState::ON_ColorRangeChanged),
                              .onChanging = report(&ZTTestColorState::ON_ColorRangeChanging)});
        break;
    case Row::palette:
        control =
            new ZTColorPalette({.hex = hex,
                                .width = kPickerWidth,
                                .onChanged = report(&ZTTestColorState::ON_ColorPaletteChanged),
                                .onChanging = report(&ZTTestColorState::ON_ColorPaletteChanging)});
        break;
    case Row::matches:
        control =
            new ZTColorMatches({.hex = hex,
                                .colorspace = table,
                                .count = ZTTestColorState::kMatchCount,
                                .width = ZTTestColorState::kMatchesWidth,
                                .onChanged = report(&ZTTestColorState::ON_ColorMatchesChanged)});
        break;
    case Row::swatches:
        control =
            new ZTColorSwatches({.hex = hex,
                                 .colors = ZTTestColorState::swatches(),
                                 .width = ZTTestColorState::kMatchesWidth,
                                 .onChanged = report(&ZTTestColorState::ON_ColorSwatchesChanged)});
        break;
    }
    // The six below the viewer carry the key of the values they were made with.
    if (int(row) >= int(Row::comboBox))
        control->setObjectName(m_state->controlsKey());
    return control;
}

} // namespace zt
