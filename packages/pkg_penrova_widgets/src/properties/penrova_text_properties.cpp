/*
 * Shows and edits an element's name or static text, shows the row with its lock, name and kind
 * icon, and chooses the editor widget for a panel entry. Clicks look the bound element up at that
 * moment instead of keeping a pointer. Names and locks are written straight to the element model,
 * while static text and selection travel as actions over the bus. The text editor's dialog is a
 * coroutine, so it has to find the element again once the answer arrives.
 */
#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"

#include "pkg_core/zt_detach.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/actions/update_static_text_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/panel/penrova_property_values.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QHBoxLayout>

namespace zt::penrova {

namespace {

namespace TextValues = PropertyValues;

constexpr int kTextValueWidth = 110;
constexpr int kTextValueHeight = 28;
// Passed as the dialog's inputWidth, so the static text dialog becomes 460 wide.
constexpr int kStaticTextInputWidth = 420;
constexpr QRgb kRowText = 0xDE000000;

} // namespace

// One class serves both targets; m_target decides the object name, the margins, the tooltip, the
// label and where an answer goes.
PenrovaTextProperty::PenrovaTextProperty(Target target, PenrovaPropertyServices services,
                                         QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
    , m_target(target)
{
    setObjectName(m_target == Target::name ? QStringLiteral("penrova-name-property")
                                           : QStringLiteral("penrova-static-text-property"));
    if (m_target == Target::name)
        row()->setContentsMargins(kInset, 10, kInset, 10);
    m_label = addLabel();
    // Plain text always: a name or static text is never read as markup.
    m_value = new ZTText(QString(), {.textAlign = Qt::AlignCenter,
                                     .overflow = ZTTextOverflow::ellipsis,
                                     .softWrap = false,
                                     .maxLines = 1});
    QWidget *content = m_value;
    if (m_target == Target::staticText) {
        // The visible value is one line and may be cut with an ellipsis, so the tooltip offers the
        // whole text. It reads m_text when asked and therefore follows each refresh without being
        // updated.
        m_tooltip = new ZTTooltip([this] { return m_text; }, m_value);
        content = m_tooltip;
    }
    m_area = new ZTInkArea(content, this);
    // A fixed box: the text's own measure may still be settling, and a box measured 0 high
    // would take no tap.
    m_area->setFixedSize(kTextValueWidth, kTextValueHeight);
    // openDialog is a coroutine and a click handler cannot await it, so detach lets it run on by
    // itself.
    m_area->setAction([this] { detach(openDialog(), "layout text dialog"); });
    m_area->setCursor(Qt::IBeamCursor);
    row()->addWidget(m_area, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The label was made empty, so its first text is set here; this needs m_label to exist.
    retranslate();
}

void PenrovaTextProperty::refresh(const ElementProperties &properties)
{
    // m_text keeps the raw text for the tooltip; what is shown passes through formatEmpty and may
    // differ from it.
    m_text = m_target == Target::name ? properties.name : properties.textStatic;
    const QString shown = TextValues::formatEmpty(m_text);
    // Sets the label only on a real change, so a refresh for another property leaves it untouched.
    if (m_value->text() != shown)
        m_value->setText(shown);
}

void PenrovaTextProperty::retranslate()
{
    m_label->setText(m_target == Target::name ? texts().name() : texts().text());
}

// Everything after the wait works from locals and from self: while the dialog is open the editor
// may be rebound or destroyed and the element may go away.
QCoro::Task<> PenrovaTextProperty::openDialog()
{
    ElementModel *bound = element();
    if (!bound)
        co_return;
    // The id outlives the wait where the pointer might not. It also keeps the answer with the
    // element the dialog was opened for, even if another one is bound by then.
    const QString id = bound->id();
    const bool isName = m_target == Target::name;
    // For a name, Enter is OK and the width is the default; for a static text, Enter does not
    // answer and the input is 420 wide.
    PenrovaTextDialog::Params params{
        .title = isName ? texts().name() : texts().text(),
        .text = isName ? bound->properties().name : bound->properties().textStatic,
        .cancelLabel = texts().cancel(),
        .enterIsOk = isName,
        .inputWidth = isName ? std::nullopt : std::optional<int>(kStaticTextInputWidth),
        .closeDelay = services().dialogCloseDelay};
    // Becomes null if the editor is destroyed during the wait. After co_await no member may be
    // used before self has been checked.
    QPointer<PenrovaTextProperty> self(this);
    const std::optional<QString> answer = co_await PenrovaTextDialog::ask(this, std::move(params));
    // Cancel changes nothing and sends nothing.
    if (!self || !answer)
        co_return;
    // Null when the element was removed or replaced while the dialog was open; the answer is then
    // dropped.
    ElementModel *target = self->elementOf(id);
    if (!target)
        co_return;
    if (isName) {
        // A name is handed on without comparing it, so an unchanged or empty one also reaches
        // setName. A static text is sent only if it differs and there is a bus.
        target->setName(*answer);
    } else if (*answer != target->properties().textStatic && self->services().bus) {
        // The text element applies it (an empty text removes the static text).
        self->services().bus->fire(UpdateStaticTextByIdAction{id, *answer});
    }
}

PenrovaLockRow::PenrovaLockRow(PenrovaPropertyServices services, QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
{
    setObjectName(QStringLiteral("penrova-lock-row"));
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(6);
    m_lockIcon = new ZTIcon(ZTAppIcons::lockOpen, std::nullopt, 24.0);
    // The lock is an ink area inside the content of the row's own ink area. restyle decides which
    // of the two reacts to a click.
    m_lock = new ZTInkArea(m_lockIcon);
    m_lock->setLook({.shape = ZTInkArea::Shape::circle,
                     .hover = QColor(0, 0, 0, 20),
                     .pressed = QColor(0, 0, 0, 40)});
    m_lock->setFixedSize(32, 32);
    m_lock->layout()->setAlignment(Qt::AlignCenter);
    m_name = new ZTText(QString(),
                        {.overflow = ZTTextOverflow::ellipsis, .softWrap = false, .maxLines = 1});
    m_kind = new ZTIcon(ZTLayoutIcons::shapeNone, std::nullopt, 24.0);
    line->addWidget(m_lock);
    line->addWidget(m_name, 1);
    line->addWidget(m_kind);
    m_area = new ZTInkArea(content, this);
    row()->addWidget(m_area, 1);
    // Sets the first colours and actions; until it has run neither area has an action.
    restyle();
}

void PenrovaLockRow::setHighlighted(bool highlighted)
{
    // Skips the rewiring when nothing changes, so it can be called freely for every row.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    restyle();
}

void PenrovaLockRow::refresh(const ElementProperties &properties)
{
    const QString name = TextValues::listedName(properties);
    if (m_name->text() != name)
        m_name->setText(name);
    // Kind and lock icons follow the properties only; the highlight is left to restyle, so a
    // refresh does not disturb colours or actions.
    m_kind->setIcon(PanelRules::kindIcon(properties.type));
    m_locked = properties.locked;
    m_lockIcon->setIcon(m_locked ? ZTAppIcons::lockClose : ZTAppIcons::lockOpen);
}

// Switches looks and click behaviour together. In each branch one area loses its action and the
// other gains one, so a click never both locks and selects.
void PenrovaLockRow::restyle()
{
    const QColor text = QColor::fromRgba(m_highlighted ? kHighlight : kRowText);
    const QColor icons = QColor::fromRgba(m_highlighted ? kHighlight : kIconGrey);
    ZTTextStyle style;
    style.color = text;
    applyTextStyle(m_name->label(), style);
    m_name->label()->setOverflow(m_highlighted ? ZTTextOverflow::fade : ZTTextOverflow::ellipsis);
    m_lockIcon->setColor(icons);
    m_kind->setColor(icons);
    if (m_highlighted) {
        // Only the lock icon acts: it toggles the element's lock.
        m_area->setAction({});
        m_lock->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Flips the lock as the element has it at the click, not the m_locked of the last refresh.
        m_lock->setAction([this] {
            if (ElementModel *target = element())
                target->setLocked(!target->properties().locked);
        });
    } else {
        // The whole row selects its element; the lock icon has no action of its own.
        m_lock->setAction({});
        // Lets clicks on the lock icon fall through to the row, so that spot selects the element
        // too instead of being dead.
        m_lock->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        m_area->setAction([this] {
            ElementModel *target = element();
            PenrovaEventBus *bus = services().bus;
            if (!target || !bus)
                return;
            // The order matters: unselecting first leaves this element as the only selection,
            // while the reverse order would drop it again.
            bus->fire(UnselectAllAction{});
            bus->fire(SelectByIdAction{target->id()});
        });
    }
}

// Returns a new editor that is not yet bound; bind has to follow before it shows an element's
// values. A parent, if given, owns it.
PenrovaPropertyEditor *makePenrovaPropertyEditor(PanelEditor editor,
                                                 const PenrovaPropertyServices &services,
                                                 QWidget *parent)
{
    // Number editors are described by a table and are found there first, so they need no case in
    // the switch.
    if (const NumberMember *member = NumberMembers::of(editor))
        return new PenrovaNumberProperty(*member, services, parent);
    switch (editor) {
    case PanelEditor::name:
        return new PenrovaTextProperty(PenrovaTextProperty::Target::name, services, parent);
    case PanelEditor::staticText:
        return new PenrovaTextProperty(PenrovaTextProperty::Target::staticText, services, parent);
    case PanelEditor::verticalAlignment:
        return new PenrovaChoiceProperty(PenrovaChoiceProperty::verticalAlignment(), services,
                                         parent);
    case PanelEditor::imageFit:
        return new PenrovaChoiceProperty(PenrovaChoiceProperty::imageFit(), services, parent);
    case PanelEditor::imageClipMode:
        return new PenrovaChoiceProperty(PenrovaChoiceProperty::imageClipMode(), services, parent);
    case PanelEditor::lineMode:
        return new PenrovaChoiceProperty(PenrovaChoiceProperty::lineMode(), services, parent);
    case PanelEditor::strokeCap:
        return new PenrovaChoiceProperty(PenrovaChoiceProperty::strokeCap(), services, parent);
    case PanelEditor::imageUseTrimbox:
        return new PenrovaTrimboxProperty(services, parent);
    case PanelEditor::strokeColor:
        return new PenrovaColorProperty(PenrovaColorProperty::Target::stroke, services, parent);
    case PanelEditor::fillColor:
        return new PenrovaColorProperty(PenrovaColorProperty::Target::fill, services, parent);
    // Catches every remaining value. A new PanelEditor that is neither a number member nor listed
    // above turns into a lock switch without a compile error.
    default:
        return new PenrovaLockSwitchProperty(editor, services, parent);
    }
}

} // namespace zt::penrova
