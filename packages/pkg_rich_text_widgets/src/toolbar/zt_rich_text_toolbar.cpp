/*
 * Builds the formatting toolbar and keeps it in step with one rich text controller. A change of
 * the controller runs refresh(), which derives m_state from it, colours and enables the buttons
 * and hands the same state to the family, size and line height selectors. User actions go the
 * other way: they write to the controller, and the bar shows the result at the next change signal.
 * A style change goes to the selected text if the state has a target selection, otherwise to the
 * composing style; size and line height apply to the whole text instead.
 */
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_toolbar.h"

#include "pkg_core/zt_detach.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_number_dialog.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/input/zt_number_picker.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "zt_contained.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

using Button = ZTRichTextToolbar::Button;

constexpr double kPanelRadius = 10;
constexpr double kPanelPadding = 8;

// One row of the fifteen buttons: its control's name, icon and tooltip.
struct ButtonRow
{
    Button button;
    const char *name;
    ZTIcons icon;
    RichTextEditorText::Member tooltip;
};

// The order of the rows is the order on the bar. The slot in m_buttons comes from the enum value,
// so rows can be moved freely, but each button needs its own row because refresh() looks all of
// them up.
const ButtonRow kToolbarButtons[ZTRichTextToolbar::kButtonCount] = {
    {Button::bold, "BoldStyleToggleButton", ZTLayoutIcons::formatBold, &RichTextEditorText::bold},
    {Button::italic, "ItalicStyleToggleButton", ZTLayoutIcons::formatItalic,
     &RichTextEditorText::italic},
    {Button::underline, "UnderlineStyleToggleButton", ZTLayoutIcons::formatUnderline,
     &RichTextEditorText::underline},
    {Button::overline, "OverlineStyleToggleButton", ZTLayoutIcons::formatOverline,
     &RichTextEditorText::overline},
    {Button::strikeThrough, "StrikeThroughStyleToggleButton", ZTLayoutIcons::formatStrikethrough,
     &RichTextEditorText::strikeThrough},
    {Button::superscript, "SuperscriptStyleToggleButton", ZTLayoutIcons::superscript,
     &RichTextEditorText::superscript},
    {Button::subscript, "SubscriptStyleToggleButton", ZTLayoutIcons::subscript,
     &RichTextEditorText::subscript},
    {Button::textColor, "ForegroundColorSelector", ZTLayoutIcons::formatColorForeground,
     &RichTextEditorText::textColor},
    {Button::backgroundColor, "BackgroundColorSelector", ZTLayoutIcons::formatColorBackground,
     &RichTextEditorText::backgroundColor},
    {Button::alignLeft, "AlignLeftButton", ZTLayoutIcons::formatAlignLeft,
     &RichTextEditorText::alignLeft},
    {Button::alignCenter, "AlignCenterButton", ZTLayoutIcons::formatAlignCenter,
     &RichTextEditorText::alignCenter},
    {Button::alignRight, "AlignRightButton", ZTLayoutIcons::formatAlignRight,
     &RichTextEditorText::alignRight},
    {Button::justified, "AlignJustifiedButton", ZTLayoutIcons::formatAlignJustify,
     &RichTextEditorText::justified},
    {Button::undo, "UndoButton", ZTControlIcons::undo, &RichTextEditorText::undo},
    {Button::redo, "RedoButton", ZTControlIcons::redo, &RichTextEditorText::redo},
};

// The text is looked up at each call and not stored, so a provider made once gives the text of the
// language current at that moment.
ZTTextProvider editorText(RichTextEditorText::Member member)
{
    return [member] { return (RichTextEditorText::current().*member)(); };
}

// The alignment a button stands for (start and end show as left and right).
std::optional<ZTTextAlign> alignmentOf(Button button)
{
    // A new button that is no alignment needs its own case in isActive and press. Without one it
    // reaches their default branches, where value() on the nullopt from here throws
    // std::bad_optional_access.
    switch (button) {
    case Button::alignLeft:
        return ZTTextAlign::left;
    case Button::alignCenter:
        return ZTTextAlign::center;
    case Button::alignRight:
        return ZTTextAlign::right;
    case Button::justified:
        return ZTTextAlign::justify;
    default:
        return std::nullopt;
    }
}

// Lets the comparison in isActive work on four values: a controller set to start lights the left
// button, although pressing that button writes left and not start.
ZTTextAlign shownAlignment(ZTTextAlign align)
{
    if (align == ZTTextAlign::start)
        return ZTTextAlign::left;
    if (align == ZTTextAlign::end)
        return ZTTextAlign::right;
    return align;
}

// A style colour as an icon shows it: never invisible on the bar.
QColor iconColorOfStyleColor(const QColor &color)
{
    // Tested before white, so a white with alpha 0 gives transparentColor() and not whiteColor().
    if (color.alpha() == 0)
        return ZTRichTextToolbar::transparentColor();
    if (color == QColor(Qt::white))
        return ZTRichTextToolbar::whiteColor();
    return color;
}

ZTDecoration panelDecoration()
{
    return ZTBorderDecoration::shadowRound(ThemeQt::current().colorScheme.surface, kPanelRadius);
}

} // namespace

// Takes the focus from whichever widget of the application holds it, not only from one on the
// toolbar. With no focused widget it does nothing.
void releaseFocus()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
}

// ---- font family ------------------------------------------------------------------------

FontFamilySelector::FontFamilySelector(ZTFontFamilies families, QWidget *parent)
    : QWidget(parent)
    , m_source(std::move(families))
{
    setObjectName(QStringLiteral("FontFamilySelector"));
    auto *layout = tightRow(this);
    // Stays empty and disabled until the first refresh supplies the families and the controller.
    m_dropdown = new ZTDropdown({.disabled = true});
    layout->addWidget(m_dropdown);
}

void FontFamilySelector::refresh(ZTRichTextController *controller,
                                 const ZTRichTextToolbarState &state)
{
    // Stored before the early return below, so that choose() works on the latest controller and
    // state even when the dropdown itself needs no rebuilding.
    m_controller = controller;
    m_state = state;
    QStringList families = m_source ? m_source() : QStringList();
    // By code units: capitals before small letters.
    std::sort(families.begin(), families.end());
    families.removeDuplicates();
    // A family that the source does not offer shows as an empty face instead of a name that cannot
    // be chosen.
    const QString shown =
        families.contains(state.shownStyle.fontFamily) ? state.shownStyle.fontFamily : QString();
    const bool enabled = state.editing && controller;
    // The face's text reads on the panel in either brightness.
    const QColor text = ThemeQt::current().colorScheme.onSurface;
    // The controller may report many changes that leave the dropdown as it is, and rebuilding the
    // options and the face for each would be wasted. m_built forces the first pass through,
    // because an empty list, an empty name and a disabled state may equal what the members start
    // with.
    if (m_built && families == m_families && shown == m_shown && enabled == m_enabled &&
        text == m_textColor)
        return;
    m_built = true;
    m_textColor = text;
    m_families = families;
    m_shown = shown;
    m_enabled = enabled;
    QList<ZTDropdownOption> options;
    options.reserve(families.size());
    for (const QString &family : families)
        options.append({.value = family,
                        .label = fixedText(family),
                        .onSelect = [this, family](const QVariant &) {
                            // The family is captured by value, as the option is used long after
                            // the loop variable is gone. What choose() throws is logged and does
                            // not reach Qt.
                            rich_text_detail::contained(ZTRichTextToolbar::logger(),
                                                        "a family choice", [&] { choose(family); });
                        }});
    auto *face = new ZTDropdownSelectedItem(
        {.label = fixedText(shown),
         .style = ZTTextStyle{.color = text, .fontSize = kFontSize, .fontWeight = std::nullopt}});
    // The arrows are children of the face, so they can be recoloured only once the face exists. A
    // later enabled refresh makes a new face with its normal arrows, so nothing has to be set
    // back.
    if (!enabled) {
        for (ZTDropdownArrow *arrow : face->findChildren<ZTDropdownArrow *>())
            arrow->setColor(disabledArrowColor());
    }
    m_dropdown->setOptions({.options = std::move(options),
                            .tooltip = editorText(&RichTextEditorText::fontFamily),
                            .child = face,
                            .disabled = !enabled});
}

// Applies the family to the composing style when nothing is selected, and otherwise to the
// controller's selection. A controller that is not enabled takes the selection path even without a
// target.
void FontFamilySelector::choose(const QString &family)
{
    releaseFocus();
    if (!m_controller)
        return;
    if (!m_state.targetSelection && m_controller->enabled()) {
        m_controller->setComposingStyle(m_state.shownStyle.copyWith({.fontFamily = family}));
    } else {
        // Passes a function and not a finished style, so that a style handed to it changes its
        // family and keeps its other settings, such as bold or a colour.
        m_controller->setSelectionStyle(
            [family](const SpannableStyle &s) { return s.copyWith({.fontFamily = family}); });
    }
    // Gives the focus back to the text after releaseFocus() took it away, so that typing can go
    // on.
    m_controller->requestFocus();
}

// ---- size and line height ---------------------------------------------------------------

ZTRichTextNumberSelector::ZTRichTextNumberSelector(Spec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    auto *layout = tightRow(this);
    // The limits and steps are given here and again in refresh(), which replaces the options as a
    // whole. A new option has to be set in both places.
    m_picker = new ZTNumberPicker({.kind = ZTNumberKind::real,
                                   .minimum = m_spec.minimum,
                                   .maximum = m_spec.maximum,
                                   .step = m_spec.step,
                                   .repeatStep = m_spec.bigStep,
                                   .decimals = m_spec.decimals,
                                   .enabled = false});
    layout->addWidget(new ZTTooltip(editorText(m_spec.title), m_picker));
}

ZTRichTextNumberSelector::~ZTRichTextNumberSelector() = default;

// With a controller the number comes from its default style, not from the style at the cursor.
// With a default size of 14 and a selected word of size 20 the picker shows 14, in line with
// apply(), which sets the whole text.
double ZTRichTextNumberSelector::shownValue() const
{
    return m_controller ? m_spec.valueOf(m_controller->defaultStyle())
                        : m_state.shownStyle.*m_spec.member;
}

void ZTRichTextNumberSelector::refresh(ZTRichTextController *controller,
                                       const ZTRichTextToolbarState &state)
{
    m_controller = controller;
    m_state = state;
    const double value = shownValue();
    const bool enabled = state.editing && controller;
    // An unchanged pair leaves the picker alone, also when the change signal comes from elsewhere
    // in the text. The optional is empty before the first refresh, so that one does set the
    // options.
    if (m_shownOptions && *m_shownOptions == std::pair(value, enabled))
        return;
    m_shownOptions = std::pair(value, enabled);
    m_picker->setOptions(
        {.kind = ZTNumberKind::real,
         .value = value,
         .minimum = m_spec.minimum,
         .maximum = m_spec.maximum,
         .onChanged =
             [this](double v) {
                 // Applied first and focused after, so the text already has the new value when it
                 // takes the focus back. The controller is tested again here because apply()
                 // returns quietly without one.
                 apply(v);
                 if (m_controller)
                     m_controller->requestFocus();
             },
         .step = m_spec.step,
         .repeatStep = m_spec.bigStep,
         .decimals = m_spec.decimals,
         .onValueTap = [this] { detach(openDialog(), "the rich text number dialog"); },
         .enabled = enabled});
}

// Writes one number to each place that holds it: the default style, the strut, the composing style
// and the styles of the existing text. With 18 from the size selector, new text, old text and the
// picker's own source agree on 18. Leaving one out would let them drift apart.
void ZTRichTextNumberSelector::apply(double value)
{
    if (!m_controller)
        return;
    ZTRichTextDefaultStyle style = m_controller->defaultStyle();
    m_spec.setInto(style, value);
    m_controller->setDefaultStyle(style);
    // Derived from the changed copy, so it must follow setInto; taken earlier, it would keep the
    // old size or line height.
    m_controller->setStrutStyle(style.strut());
    SpannableStyle composing = m_state.shownStyle;
    composing.*m_spec.member = value;
    m_controller->setComposingStyle(composing);
    const auto member = m_spec.member;
    // Changes the one field and returns the rest as it was, so bold, colours and families in the
    // text survive. The function holds copies of the member and the value and does not depend on
    // this selector.
    m_controller->setAllStyle([member, value](const SpannableStyle &s) {
        SpannableStyle changed = s;
        changed.*member = value;
        return changed;
    });
}

// The selector and the controller can both be deleted while the dialog is open, so guarded
// pointers are taken before the wait and tested right after it, before a member is touched.
QCoro::Task<> ZTRichTextNumberSelector::openDialog()
{
    QPointer<ZTRichTextNumberSelector> self(this);
    QPointer<ZTRichTextController> controller(m_controller);
    const RichTextEditorText::Member title = m_spec.title;
    const std::optional<double> answer =
        co_await ZTRichTextNumberDialog::ask(this, {.title = editorText(title),
                                                    .minimum = m_spec.minimum,
                                                    .maximum = m_spec.maximum,
                                                    .value = shownValue()});
    if (!self || !controller)
        co_return;
    // Cancel, or a dialog that went without a value, changes nothing.
    if (answer && controller == self->m_controller)
        self->apply(*answer);
    // Also reached after a cancel: the text that the dialog was opened for gets the focus back
    // either way.
    controller->requestFocus();
}

// valueOf and setInto reach the size in the default style, member reaches it in a text style. All
// three must name the same property, because apply() writes one number through both routes. Here a
// repeated step moves by 0.5 and a single one by 0.1.
FontSizeSelector::FontSizeSelector(QWidget *parent)
    : ZTRichTextNumberSelector(
          {.objectName = QStringLiteral("FontSizeSelector"),
           .title = &RichTextEditorText::fontSize,
           .minimum = 4,
           .maximum = 128,
           .step = 0.1,
           .bigStep = 0.5,
           .decimals = 2,
           .valueOf = [](const ZTRichTextDefaultStyle &s) { return s.fontSize; },
           .setInto = [](ZTRichTextDefaultStyle &s, double v) { s.fontSize = v; },
           .member = &SpannableStyle::fontSize},
          parent)
{}

// The same wiring for the line height. Both steps are 0.1, so the range from 0.5 to 2.5 takes 20
// steps and repeating does not enlarge them.
LeadingSelector::LeadingSelector(QWidget *parent)
    : ZTRichTextNumberSelector(
          {.objectName = QStringLiteral("LeadingSelector"),
           .title = &RichTextEditorText::lineHeight,
           .minimum = 0.5,
           .maximum = 2.5,
           .step = 0.1,
           .bigStep = 0.1,
           .decimals = 2,
           .valueOf = [](const ZTRichTextDefaultStyle &s) { return s.height; },
           .setInto = [](ZTRichTextDefaultStyle &s, double v) { s.height = v; },
           .member = &SpannableStyle::height},
          parent)
{}

// ---- the toolbar ------------------------------------------------------------------------

ZTRichTextToolbar::ZTRichTextToolbar(ZTRichTextController *controller, Options options,
                                     QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("zt-rich-text-toolbar"));
    auto *inner = new QWidget;
    auto *column = tightColumn(inner, 6);

    auto *selectors = new QHBoxLayout;
    selectors->setContentsMargins(0, 0, 0, 0);
    m_family = new FontFamilySelector(m_options.fontFamilies);
    m_size = new FontSizeSelector;
    m_leading = new LeadingSelector;
    // The family and the two gaps have equal stretch factors, while the number selectors have
    // none, so spare width goes to the former and the pickers keep their own width.
    selectors->addWidget(m_family, 1);
    selectors->addStretch(1);
    selectors->addWidget(m_size);
    selectors->addStretch(1);
    selectors->addWidget(m_leading);
    column->addLayout(selectors);

    auto *buttons = tightRow(nullptr, 2);
    for (const ButtonRow &row : kToolbarButtons) {
        auto *button =
            new ZTIconButton({.onPressed =
                                  [this, which = row.button] {
                                      // The button's identity is copied into the lambda, since the
                                      // press comes long after the loop. An exception from press()
                                      // ends here in the log.
                                      rich_text_detail::contained(logger(), "a toolbar button",
                                                                  [&] { press(which); });
                                  },
                              .icon = row.icon,
                              .tooltip = editorText(row.tooltip),
                              .width = kButtonWidth,
                              .disabled = true});
        button->setObjectName(QLatin1String(row.name));
        // Stored by enum value, not by row; at() throws if a value lies outside the container.
        m_buttons.at(std::size_t(row.button)) = button;
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto *layout = tightColumn(this);
    layout->addWidget(new ZTDecoratedBox(panelDecoration(), inner, kPanelPadding));
    // Has to come last: it refreshes at once and so reaches the buttons and the three selectors,
    // which must exist by then.
    setController(controller);
}

ZTRichTextToolbar::~ZTRichTextToolbar() = default;

void ZTRichTextToolbar::setController(ZTRichTextController *controller)
{
    // Cuts the tie to the former controller, whose signals would otherwise go on refreshing a bar
    // that shows another one. Null is allowed and leaves the bar without a target.
    disconnect(m_changed);
    m_controller = controller;
    // A new controller counts as unchanged until its first signal, which makes deriveState take
    // its starting branch.
    m_received = false;
    if (m_controller)
        m_changed = connect(m_controller, &ZTChangeNotifier::changed, this, [this] {
            // Set before the refresh, because deriveState reads it to choose between the starting
            // state and the live one.
            m_received = true;
            rich_text_detail::contained(logger(), "refreshing the toolbar", [this] { refresh(); });
        });
    // Shows the new controller without waiting for a signal. Unlike the refresh in the slot, this
    // one lets an exception reach the caller.
    refresh();
}

// Builds the state from scratch, so nothing of an earlier selection or controller lingers. For an
// enabled controller that has changed, a selection from 3 to 7 becomes the target, while a bare
// caret at 3 leaves the target empty and later presses go to the composing style.
void ZTRichTextToolbar::deriveState()
{
    ZTRichTextToolbarState state;
    if (!m_controller) {
        m_state = state;
        return;
    }
    state.editing = m_controller->editing();
    if (!m_received) {
        // Before the controller has changed: the whole text of a fixed one, else the defaults.
        if (!m_controller->enabled()) {
            state.targetSelection = m_controller->getFullSelection();
            state.shownStyle = m_controller->getSelectionStyle();
        }
    } else {
        const ZTTextSelection &selection = m_controller->selection();
        if (selection.isValid() && !selection.isCollapsed())
            state.targetSelection = selection;
        if (m_controller->enabled()) {
            state.shownStyle = m_controller->composingStyle();
        } else {
            // Replaces a partial selection found just above: a controller that is not enabled is
            // styled as a whole.
            state.targetSelection = m_controller->getFullSelection();
            state.shownStyle = m_controller->getSelectionStyle();
        }
    }
    m_state = std::move(state);
}

// For a style button, active means that the shown style has the flag; for undo and redo it means
// that there is a step to take, which refresh() also uses to enable them. The colour buttons are
// not toggles and show their colour in the icon instead.
bool ZTRichTextToolbar::isActive(Button which) const
{
    const SpannableStyle &s = m_state.shownStyle;
    switch (which) {
    case Button::bold:
        return s.bold;
    case Button::italic:
        return s.italic;
    case Button::underline:
        return s.underline;
    case Button::overline:
        return s.overline;
    case Button::strikeThrough:
        return s.strikeThrough;
    case Button::superscript:
        return s.superscript;
    case Button::subscript:
        return s.subscript;
    case Button::undo:
        return m_controller && m_controller->canUndo();
    case Button::redo:
        return m_controller && m_controller->canRedo();
    case Button::textColor:
    case Button::backgroundColor:
        return false;
    default:
        return m_controller &&
               shownAlignment(m_controller->textAlign()) == alignmentOf(which).value();
    }
}

QColor ZTRichTextToolbar::buttonColor(Button which) const
{
    return button(which)->effectiveColor();
}

// Derives the state first, since the colours, the enabled flags and the selectors are read from
// it. Undo and redo need both editing and a step to take; the other buttons need only editing.
void ZTRichTextToolbar::refresh()
{
    deriveState();
    const ThemeData &theme = ThemeQt::current();
    const bool editing = m_state.editing;
    for (const ButtonRow &row : kToolbarButtons) {
        ZTIconButton *b = button(row.button);
        bool enabled = editing;
        if (row.button == Button::undo || row.button == Button::redo)
            enabled = editing && isActive(row.button);
        QColor color = outsideEditingColor();
        if (editing) {
            // These two icons wear the style's own colour, passed through iconColorOfStyleColor so
            // that they stay visible.
            if (row.button == Button::textColor)
                color = iconColorOfStyleColor(m_state.shownStyle.foregroundColor);
            else if (row.button == Button::backgroundColor)
                color = iconColorOfStyleColor(m_state.shownStyle.backgroundColor);
            else
                color = isActive(row.button) ? theme.colorScheme.secondary
                                             : theme.colorScheme.onSurface;
        }
        b->setColors(color);
        b->setDisabledButton(!enabled);
    }
    // The selectors get the state derived above and not one of their own, so they act on the same
    // selection as the buttons.
    m_family->refresh(m_controller, m_state);
    m_size->refresh(m_controller, m_state);
    m_leading->refresh(m_controller, m_state);
}

// Relies on press() for the test that a controller exists.
void ZTRichTextToolbar::toggleFlag(bool SpannableStyle::*flag)
{
    const SpannableStyle shown = m_state.shownStyle;
    // One new value is worked out from the shown style and then set throughout, not flipped piece
    // by piece. If the shown style is underlined, a partly underlined selection ends up with no
    // underline at all.
    const bool value = !(shown.*flag);
    if (!m_state.targetSelection) {
        SpannableStyle composing = shown;
        composing.*flag = value;
        m_controller->setComposingStyle(composing);
    } else {
        // On the controller's own selection (the whole text of one that is not enabled).
        m_controller->setSelectionStyle([flag, value](const SpannableStyle &s) {
            SpannableStyle changed = s;
            changed.*flag = value;
            return changed;
        });
    }
    m_controller->requestFocus();
}

// Acts on the state of the last refresh, so a toggle reverses what the user sees on the bar.
void ZTRichTextToolbar::press(Button which)
{
    if (!m_controller)
        return;
    switch (which) {
    case Button::bold:
        m_controller->toggleBold(m_state.shownStyle);
        break;
    case Button::italic:
        m_controller->toggleItalic(m_state.shownStyle);
        break;
    case Button::underline:
        toggleFlag(&SpannableStyle::underline);
        break;
    case Button::overline:
        toggleFlag(&SpannableStyle::overline);
        break;
    case Button::strikeThrough:
        toggleFlag(&SpannableStyle::strikeThrough);
        break;
    case Button::superscript:
        toggleFlag(&SpannableStyle::superscript);
        break;
    case Button::subscript:
        toggleFlag(&SpannableStyle::subscript);
        break;
    case Button::textColor:
        // The choice may take a while; press() returns at the coroutine's first suspension and the
        // colour is applied later, from the state saved there.
        detach(chooseColor(true), "the rich text colour choice");
        break;
    case Button::backgroundColor:
        detach(chooseColor(false), "the rich text colour choice");
        break;
    case Button::undo:
    case Button::redo:
        if (which == Button::undo)
            m_controller->undo();
        else
            m_controller->redo();
        // The focus is dropped and asked for anew after the step, in this order; the other way
        // round the text would end up without it.
        releaseFocus();
        m_controller->requestFocus();
        break;
    default:
        m_controller->setTextAlign(alignmentOf(which).value());
        m_controller->requestFocus();
        break;
    }
}

// Once the wait is over, only local copies are used and never this, so the toolbar may be gone by
// the time a colour is chosen. For that reason the state and the callback are copied first.
QCoro::Task<> ZTRichTextToolbar::chooseColor(bool foreground)
{
    QPointer<ZTRichTextController> controller(m_controller);
    const ZTRichTextToolbarState state = m_state;
    const ZTColorSelection choose = m_options.onColorSelection;
    // Without a callback the press has no effect, and the focus stays where it is.
    if (!choose)
        co_return;
    releaseFocus();
    const QColor current =
        foreground ? state.shownStyle.foregroundColor : state.shownStyle.backgroundColor;
    const std::optional<QColor> chosen = co_await choose(current);
    // Nothing chosen: nothing changes and the focus stays away.
    if (!chosen || !controller)
        co_return;
    const QColor color = *chosen;
    const auto withColor = [foreground, color](const SpannableStyle &s) {
        return foreground ? s.copyWith({.foregroundColor = color})
                          : s.copyWith({.backgroundColor = color});
    };
    if (!state.targetSelection) {
        controller->setComposingStyle(withColor(state.shownStyle));
    } else {
        // The selection may have changed while the user was choosing. Setting the saved one again,
        // say 3 to 7, makes setSelectionStyle colour the text that was selected at the press.
        controller->setSelection(*state.targetSelection);
        controller->setSelectionStyle(withColor);
    }
    controller->requestFocus();
}

void ZTRichTextToolbar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new theme: the panel's colour and the buttons' colours follow it.
    if (event->type() == QEvent::PaletteChange) {
        // Only direct children are searched, which finds the panel made in the constructor and not
        // a decorated box deeper inside a selector. The test covers an event that arrives before
        // the panel exists.
        if (auto *box = findChild<ZTDecoratedBox *>(QString(), Qt::FindDirectChildrenOnly))
            box->setDecoration(panelDecoration());
        refresh();
    }
}

} // namespace zt
