/*
 * Opens dropdowns with real clicks and keys and checks both the menu they build and the values
 * they report. Options carry an onSelect from a Calls recorder; Shown puts the dropdown on screen,
 * opens its menu and cleans up after it. Short option lists become one ZTDropdownEntry for each
 * option, while from kListFrom options on the menu holds a single ZTDropdownList, which the last
 * tests work through its viewport. menu() gives the open menu and is null once a choice has closed
 * it, so the tests fetch menu, list and rows again after reopening.
 */
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/dropdown/zt_dropdown_list.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "pkg_widgets/icons/zt_control_icons.h"
#include "zt_until.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>

#include <memory>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// What the options reported, in order.
struct Calls
{
    QVariantList values;
    // The function keeps a pointer to this object, so a Calls has to outlive the dropdown and must
    // not be moved; the tests declare it before their Shown. One recorder may serve several
    // options, and their values then mix in the order of the calls.
    std::function<void(const QVariant &)> record()
    {
        return [this](const QVariant &v) { values.append(v); };
    }
};

// Actions without a widget are skipped. A widget action that holds something other than an entry
// gives a null pointer, so this suits menus with one entry for each option, not the long list.
QList<ZTDropdownEntry *> entries(QMenu *menu)
{
    QList<ZTDropdownEntry *> out;
    for (QAction *action : menu->actions())
        if (auto *wa = qobject_cast<QWidgetAction *>(action))
            out.append(qobject_cast<ZTDropdownEntry *>(wa->defaultWidget()));
    return out;
}

// A dropdown shown in its own window.
struct Shown
{
    explicit Shown(ZTDropdown::Options options)
        : dropdown(std::make_unique<ZTDropdown>(std::move(options)))
    {
        dropdown->show();
        // Lets the show and layout events through, so that clicks meet laid-out widgets.
        QApplication::processEvents();
    }
    ~Shown()
    {
        dropdown.reset();
        // What was handed to deleteLater() waits for an event loop, and a test body runs none.
        // Sending the deferred deletes by hand keeps a closed menu from living on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clicks the button and gives the menu that opened.
    QMenu *open()
    {
        QTest::mouseClick(dropdown->ink(), Qt::LeftButton);
        // Null when the click opened nothing, as with an inert dropdown; the tests rely on getting
        // null back in that case.
        QMenu *menu = dropdown->menu();
        if (menu) {
            EXPECT_TRUE(waitUntil([&] { return menu->isVisible(); }));
            QApplication::processEvents(); // the rows' layouts
        }
        return menu;
    }
    std::unique_ptr<ZTDropdown> dropdown;
};

// The labels inside a widget, in order (ZTLabel has no meta-object of its own).
QList<ZTLabel *> labelsIn(QWidget *widget)
{
    QList<ZTLabel *> out;
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (auto *label = dynamic_cast<ZTLabel *>(child))
            out.append(label);
    return out;
}

// A null point stands for the centre. As QPoint(0, 0) is null too, the top left corner cannot be
// asked for.
void click(QWidget *widget, QPoint pos = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos.isNull() ? widget->rect().center() : pos);
}

} // namespace

TEST(ZTDropdown, ChoosingAnEntryClosesTheMenuAndReportsItsValueInEveryMode)
{
    struct Case
    {
        ZTDropdownMode mode;
        QVariant value;
    };
    const Case cases[] = {
        {ZTDropdownMode::label, 7},
        {ZTDropdownMode::icon, QStringLiteral("tile")},
        {ZTDropdownMode::color, QStringLiteral("FF0000")},
        {ZTDropdownMode::widget, 2.5},
        {ZTDropdownMode::checkbox, true}, // beside box and label: the option's own value
    };
    for (const Case &c : cases) {
        // Disabled options run through the same checks: being disabled dims the row's parts, yet a
        // click beside them still chooses the option and reports its value.
        for (const bool disabled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " " << disabled);
            Calls other, chosen;
            Shown s(
                {.options = {{.value = 0, .label = fixedText("first"), .onSelect = other.record()},
                             {.value = c.value,
                              .label = fixedText("second"),
                              .onSelect = chosen.record(),
                              .content =
                                  [] { return new ZTLabel(fixedText("made"), ViewType::form); },
                              .disabled = disabled}},
                 .mode = c.mode});
            QMenu *menu = s.open();
            ASSERT_NE(menu, nullptr);
            // Made before the click, so the one expected hiding is counted.
            QSignalSpy hidden(menu, &QMenu::aboutToHide);
            const auto list = entries(menu);
            ASSERT_EQ(list.size(), 2);
            ZTDropdownEntry *entry = list[1];
            EXPECT_EQ(entry->height(), ZTDropdownEntry::kHeight);
            EXPECT_EQ(entry->content()->x(), ZTDropdownEntry::kPadding);
            // The right end of the entry holds no part of the row: it chooses in every mode.
            ZTInkArea *ink = entry->ink();
            EXPECT_EQ(ink->geometry(), entry->rect());
            // Three pixels in from the right edge and halfway down. childAt() giving null confirms
            // that the click goes to the entry's ink and not to a part of the row.
            const QPoint beside(ink->width() - 3, ink->height() / 2);
            EXPECT_EQ(ink->childAt(beside), nullptr);
            // Check rows are left out because their box and label take clicks themselves, and
            // widget rows because their content is whatever the option made.
            if (c.mode != ZTDropdownMode::checkbox && c.mode != ZTDropdownMode::widget) {
                // A drawn part, dimmed or not, lets the click through to the entry.
                const QPoint onLabel = entry->content()->geometry().center();
                EXPECT_EQ(ink->childAt(onLabel), nullptr);
            }
            click(ink, beside);
            EXPECT_EQ(hidden.count(), 1);
            EXPECT_EQ(s.dropdown->menu(), nullptr);
            EXPECT_EQ(chosen.values, QVariantList{c.value});
            // The first option's recorder shows that the choice did not reach a neighbouring
            // entry.
            EXPECT_TRUE(other.values.isEmpty());
        }
    }
}

TEST(ZTDropdown, CheckRowsToggleAndKeepTheMenuOpen)
{
    Calls calls, disabledCalls;
    Shown s({.options = {{.value = false, .label = fixedText("a"), .onSelect = calls.record()},
                         {.value = true,
                          .label = fixedText("b"),
                          .onSelect = disabledCalls.record(),
                          .disabled = true}},
             .mode = ZTDropdownMode::checkbox});
    QMenu *menu = s.open();
    ASSERT_NE(menu, nullptr);
    QSignalSpy hidden(menu, &QMenu::aboutToHide);
    const auto list = entries(menu);
    auto *row = qobject_cast<ZTDropdownCheckboxRow *>(list[0]->content());
    ASSERT_NE(row, nullptr);
    // QRect::right() is x + width - 1, so the extra 1 is taken off to get the true gap. A third of
    // 20 is 6.67, rounded to 7.
    EXPECT_EQ(row->label()->x() - row->checkBox()->geometry().right() - 1, 7); // 20/3
    // The box, the label, the box again.
    click(row->checkBox()->button()->ink());
    click(row->label());
    QApplication::processEvents(); // the box's old button goes
    click(row->checkBox()->button()->ink());
    EXPECT_EQ(calls.values, (QVariantList{true, false, true}));
    EXPECT_TRUE(row->value());
    EXPECT_TRUE(row->checkBox()->value());
    // Toggling reports through the same onSelect as a choice but must not close the menu; that is
    // the difference from a click beside the box and label.
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_TRUE(menu->isVisible());

    // A disabled row ignores its box and its label.
    auto *dimmed = qobject_cast<ZTDropdownCheckboxRow *>(list[1]->content());
    // The option starts ticked, so a toggle that slipped through would show both in the recorder
    // and in value().
    click(dimmed->checkBox()->button()->ink());
    click(dimmed->label());
    EXPECT_TRUE(disabledCalls.values.isEmpty());
    EXPECT_TRUE(dimmed->value());
    EXPECT_TRUE(dimmed->label()->disabledWrapper()->isDimming());
    EXPECT_TRUE(menu->isVisible());

    // The next opening starts again from the options' values.
    menu->hide();
    // The row above was left at true while its option says false. Reading false here shows that
    // ticks belong to the opened menu and are not written back into the options.
    QMenu *again = s.open();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(qobject_cast<ZTDropdownCheckboxRow *>(entries(again)[0]->content())->value());
}

TEST(ZTDropdown, WithoutOptionsOrDisabledTheFaceIsGreyAndInert)
{
    struct Case
    {
        const char *name;
        bool disabled;
        bool withOptions;
    };
    // Two separate reasons make the face inert, and the third case joins them. All three are grey,
    // but only an explicit disabled also dims, as the isDimming() check below tells apart.
    const Case cases[] = {
        {"no options", false, false}, {"disabled", true, true}, {"both", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        QList<ZTDropdownOption> options;
        if (c.withOptions)
            options.append({.value = 1, .label = fixedText("one"), .onSelect = calls.record()});
        Shown s({.options = options, .icon = ZTControlIcons::viewList, .disabled = c.disabled});
        EXPECT_FALSE(s.dropdown->isActive());
        ASSERT_NE(s.dropdown->iconFace(), nullptr);
        EXPECT_EQ(s.dropdown->iconFace()->icon(), ZTControlIcons::viewList);
        EXPECT_EQ(s.dropdown->iconFace()->effectiveColor(), ZTDropdown::inertColor());
        EXPECT_EQ(s.dropdown->iconFace()->effectiveSize(), 24);
        EXPECT_EQ(s.dropdown->iconFace()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(s.dropdown->ink()->hasAction());
        EXPECT_EQ(s.dropdown->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(s.dropdown->disabledWrapper()->isDimming(), c.disabled);
        // Three ways in are tried: the pointer here, then the keyboard, then a direct call of
        // openMenu(). None may produce a menu.
        EXPECT_EQ(s.open(), nullptr);
        s.dropdown->setFocus();
        QTest::keyClick(s.dropdown.get(), Qt::Key_Space);
        EXPECT_EQ(s.dropdown->openMenu(), nullptr);
        EXPECT_EQ(s.dropdown->menu(), nullptr);
        EXPECT_TRUE(calls.values.isEmpty());
    }

    // An active one: the default colour under the pointing hand, the keyboard opens it.
    Shown active({.options = {{.value = 1, .label = fixedText("one")}}});
    EXPECT_NE(active.dropdown->iconFace()->effectiveColor(), ZTDropdown::inertColor());
    // No icon was given, so this is the default one.
    EXPECT_EQ(active.dropdown->iconFace()->icon(), ZTControlIcons::check);
    EXPECT_EQ(active.dropdown->iconFace()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(active.dropdown->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(active.dropdown.get(), Qt::Key_Space);
    EXPECT_NE(active.dropdown->menu(), nullptr);
}

TEST(ZTDropdown, AnEmptyTooltipShowsNoneAtAll)
{
    // Covers an empty text and no text at all, which have to behave alike; the third dropdown
    // proves that a real message does arrive.
    Shown empty(
        {.options = {{.value = 1, .label = fixedText("one")}}, .tooltip = fixedText(QString())});
    Shown none({.options = {{.value = 1, .label = fixedText("one")}}});
    Shown given(
        {.options = {{.value = 1, .label = fixedText("one")}}, .tooltip = fixedText("Page size")});
    for (ZTDropdown *d : {empty.dropdown.get(), none.dropdown.get()}) {
        // A wrapper may be missing or be there without a message; either will do, as long as
        // asking for the popup brings none up.
        if (ZTTooltip *tooltip = d->tooltipWrapper()) {
            EXPECT_FALSE(tooltip->hasMessage());
            tooltip->showPopup();
            EXPECT_EQ(tooltip->popup(), nullptr);
        }
        // No widget carries a text for the style's own tooltip either.
        EXPECT_TRUE(d->toolTip().isEmpty());
        for (const QWidget *w : d->findChildren<QWidget *>())
            EXPECT_TRUE(w->toolTip().isEmpty());
        // The cursor must not promise help where there is none.
        EXPECT_NE(d->ink()->cursor().shape(), Qt::WhatsThisCursor);
    }
    ASSERT_NE(given.dropdown->tooltipWrapper(), nullptr);
    EXPECT_TRUE(given.dropdown->tooltipWrapper()->hasMessage());
}

TEST(ZTDropdown, EntriesDrawTheirMode)
{
    Shown s({.options = {{.value = 1, .label = fixedText("no icon")},
                         {.value = 2,
                          .label = fixedText("dimmed"),
                          .icon = ZTControlIcons::viewTile,
                          .disabled = true}},
             .mode = ZTDropdownMode::icon});
    // Set before opening, since the menu works out its own minimum width then: 400 / 2 = 200.
    s.dropdown->setMinimumWidth(400);
    QMenu *menu = s.open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->minimumWidth(), 200); // half the dropdown's minimum
    const auto list = entries(menu);
    const auto icons = [](ZTDropdownEntry *e) { return e->content()->findChildren<ZTIcon *>(); };
    ASSERT_EQ(icons(list[0]).size(), 1);
    // An option without an icon of its own gets the close icon in icon mode, so the row is not
    // left without one.
    EXPECT_EQ(icons(list[0])[0]->icon(), ZTControlIcons::close);
    EXPECT_EQ(icons(list[1])[0]->icon(), ZTControlIcons::viewTile);
    // A disabled icon changes to the inert colour, whereas its label is dimmed through the
    // wrapper.
    EXPECT_EQ(icons(list[1])[0]->effectiveColor(), ZTDropdown::inertColor());
    ASSERT_EQ(labelsIn(list[1]->content()).size(), 1);
    ZTLabel *label = labelsIn(list[1]->content())[0];
    EXPECT_EQ(label->x() - icons(list[1])[0]->geometry().right() - 1, ZTDropdownEntry::kGap);
    EXPECT_TRUE(label->disabledWrapper()->isDimming());
    EXPECT_EQ(list[1]->ink()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(list[0]->ink()->cursor().shape(), Qt::PointingHandCursor);
    menu->hide();

    Shown colors({.options = {{.value = QStringLiteral("00FF00"),
                               .label = fixedText("green"),
                               .disabled = true}},
                  .mode = ZTDropdownMode::color});
    QMenu *colorMenu = colors.open();
    ASSERT_NE(colorMenu, nullptr);
    const auto labels = labelsIn(entries(colorMenu)[0]->content());
    // A colour row is made of two labels: a swatch showing the value and the option's text.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->rendering(), ZTLabel::Rendering::swatch);
    // The swatch keeps full opacity even for a disabled option, since dimming would show another
    // colour than the one on offer; the text beside it does dim.
    EXPECT_FALSE(ZTDisabled::inheritedOpacity(labels[0]->content()) < 1); // never dimmed
    EXPECT_TRUE(labels[1]->disabledWrapper()->isDimming());
    EXPECT_EQ(labels[1]->shownText(), QStringLiteral("green"));
}

TEST(ZTDropdown, TheChildIsTheFaceAndAChoiceMayReplaceTheDropdown)
{
    auto *face = new ZTDropdownSelectedItem({.label = fixedText("25 per page")});
    // Declared ahead of its construction so that the option's callback can capture it by reference
    // and reset it.
    std::unique_ptr<ZTDropdown> dropdown;
    int chosen = 0;
    dropdown = std::make_unique<ZTDropdown>(
        ZTDropdown::Options{.options = {{.value = 50,
                                         .label = fixedText("50"),
                                         .onSelect =
                                             [&](const QVariant &v) {
                                                 chosen = v.toInt();
                                                 // Deletes the dropdown from within its own callback,
                                                 // while the click in the menu is still being
                                                 // handled. The dropdown may therefore not touch its
                                                 // members once onSelect has returned.
                                                 dropdown.reset(); // the owner builds a new one
                                             }}},
                            .icon = ZTControlIcons::menu,
                            .child = face});
    dropdown->show();
    // A given child takes the place of the icon face, so the icon option has no effect here.
    EXPECT_EQ(dropdown->iconFace(), nullptr);
    EXPECT_EQ(dropdown->face(), face);
    EXPECT_TRUE(dropdown->ink()->isAncestorOf(face));
    EXPECT_TRUE(dropdown->findChildren<ZTIcon *>().size() == 1); // the face's arrow only
    QTest::mouseClick(dropdown->ink(), Qt::LeftButton);
    // A QPointer, because the menu is to be checked for deletion after its dropdown is gone.
    QPointer<QMenu> menu = dropdown->menu();
    ASSERT_FALSE(menu.isNull());
    click(entries(menu)[0]->ink());
    EXPECT_EQ(chosen, 50);
    EXPECT_EQ(dropdown, nullptr);
    // The menu goes by a deferred delete, so that has to be carried out before the pointer can
    // read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
}

TEST(ZTDropdown, TheKeyboardChoosesAnEntryAndEscapeClosesWithoutAChoice)
{
    Calls calls;
    Shown s({.options = {{.value = 1, .label = fixedText("one"), .onSelect = calls.record()},
                         {.value = 2, .label = fixedText("two"), .onSelect = calls.record()}}});
    QMenu *menu = s.open();
    ASSERT_NE(menu, nullptr);
    QSignalSpy hidden(menu, &QMenu::aboutToHide);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_TRUE(calls.values.isEmpty());

    s.dropdown->setFocus();
    QTest::keyClick(s.dropdown.get(), Qt::Key_Return);
    // Fetched again: the pointer from before belongs to the menu that Escape closed.
    menu = s.dropdown->menu();
    ASSERT_NE(menu, nullptr);
    // Nothing is highlighted when the menu opens, so the first Down goes to the first entry and
    // the second Down to the second.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    const auto list = entries(menu);
    EXPECT_FALSE(list[0]->isHighlighted());
    EXPECT_TRUE(list[1]->isHighlighted());
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(calls.values, QVariantList{2});
    EXPECT_EQ(s.dropdown->menu(), nullptr);
}

TEST(ZTDropdownSelectedItem, OneLineNaturalOrExactlyMaxWidth)
{
    const QString text = QStringLiteral("A rather long name of a page size that does not fit");
    // A maxWidth of 0 counts as no limit, the same as leaving it out.
    for (const std::optional<double> maxWidth :
         {std::optional<double>(), std::optional<double>(0)}) {
        ZTDropdownSelectedItem item({.label = fixedText(text), .maxWidth = maxWidth});
        item.show();
        QApplication::processEvents();
        ASSERT_NE(item.label(), nullptr);
        EXPECT_EQ(item.label()->shownText(), text);
        // The arrow is 24 wide, as the last check of this test confirms, and the label follows it
        // without a gap.
        EXPECT_EQ(item.label()->x(), 24); // after the arrow
        EXPECT_GE(item.label()->width(),
                  item.label()->fontMetrics().horizontalAdvance(text)); // on one line
        EXPECT_EQ(item.cursor().shape(), Qt::PointingHandCursor);
    }
    ZTDropdownSelectedItem cut({.label = fixedText(text), .maxWidth = 406});
    cut.show();
    QApplication::processEvents();
    // With a real limit the label is made exactly that wide, not just at most.
    EXPECT_EQ(cut.label()->width(), 406);
    EXPECT_EQ(cut.findChildren<ZTDropdownArrow *>().size(), 1);

    auto *content = new QWidget;
    ZTDropdownSelectedItem withContent({.label = fixedText(text), .content = content});
    // Own content replaces the label completely, even when a label is given along with it.
    EXPECT_EQ(withContent.label(), nullptr);
    EXPECT_EQ(withContent.content(), content);
    EXPECT_EQ(ZTDropdownArrow().icon(), ZTControlIcons::dropDown);
    EXPECT_EQ(ZTDropdownArrow().effectiveSize(), 24);
}

TEST(ZTDropdown, TheWhiteMenuKeepsItsTextsAndIconsDarkInTheDarkTheme)
{
    // The theme is shared by the whole process, hence the return to light at the end. The inner
    // block makes the dropdown go before that switch, so it is seen under the dark theme alone.
    ThemeQt::apply(ThemeData::standardDark());
    {
        Shown s(
            {.options = {{.value = 1, .label = fixedText("one"), .icon = ZTControlIcons::viewList}},
             .mode = ZTDropdownMode::icon});
        QMenu *menu = s.open();
        ASSERT_NE(menu, nullptr);
        ZTDropdownEntry *entry = entries(menu)[0];
        const auto texts = entry->findChildren<ZTTextLabel *>();
        ASSERT_EQ(texts.size(), 1);
        // The menu stays white in both themes, so its text must take the fixed menu colour; the
        // light text of a dark theme would hardly be readable on it.
        EXPECT_EQ(texts[0]->palette().color(QPalette::WindowText), ZTDropdown::menuTextColor());
        EXPECT_EQ(entry->findChild<ZTIcon *>()->effectiveColor(), ZTDropdown::menuTextColor());
    }
    ThemeQt::apply(ThemeData::standardLight());
}

namespace {

// Makes options for either kind of list. Without ticked the values are 0 to count - 1; with it
// they are booleans, option 0 is ticked and option 2 is disabled. The label function copies i
// because it is called after the loop has moved on.
QList<ZTDropdownOption> numberedOptions(int count, Calls &calls, bool ticked = false)
{
    QList<ZTDropdownOption> options;
    for (int i = 0; i < count; ++i)
        options.append({.value = ticked ? QVariant(i == 0) : QVariant(i),
                        .label = [i] { return QStringLiteral("Optie %1").arg(i); },
                        .onSelect = calls.record(),
                        .disabled = ticked && i == 2});
    return options;
}

// An item view receives its mouse events on the viewport, and visualRect() gives positions in the
// same coordinates.
void clickAt(ZTDropdownList *list, QPoint pos)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pos);
}

// A point near the right end of the row, beside box and label. It follows the scroll position, so
// the row has to be scrolled into view first.
QPoint rowEnd(ZTDropdownList *list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    return {rect.right() - 3, rect.center().y()};
}

} // namespace

// Thousands of options open as one list that makes no widget per entry.
TEST(ZTDropdownList, ALongListOpensAsOneListAndChoosesByPointerAndKeyboard)
{
    Calls calls;
    Shown s({.options = numberedOptions(3000, calls)});
    QMenu *menu = s.open();
    ASSERT_NE(menu, nullptr);
    ZTDropdownList *list = s.dropdown->list();
    ASSERT_NE(list, nullptr);
    // One action carries the whole list, where a short menu has one for each option.
    EXPECT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(list->model()->rowCount(), 3000);
    // The height stops at a fixed number of rows; the rest of the 3000 is reached by scrolling.
    EXPECT_EQ(list->height(), ZTDropdownList::kVisibleRows * ZTDropdownEntry::kHeight);
    EXPECT_EQ(list->model()->index(7, 0).data().toString(), QStringLiteral("Optie 7"));

    // The last row, scrolled to, is chosen by a click.
    list->scrollToBottom();
    clickAt(list, rowEnd(list, 2999));
    EXPECT_EQ(calls.values, QVariantList{2999});
    EXPECT_EQ(s.dropdown->menu(), nullptr);

    // The keyboard: Escape closes without a choice; the arrows and Enter choose.
    menu = s.open();
    ASSERT_NE(menu, nullptr);
    QSignalSpy hidden(menu, &QMenu::aboutToHide);
    QTest::keyClick(s.dropdown->list(), Qt::Key_Escape);
    EXPECT_EQ(hidden.count(), 1);
    s.dropdown->setFocus();
    QTest::keyClick(s.dropdown.get(), Qt::Key_Return);
    list = s.dropdown->list();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->hasFocus());
    // Keys that reach the menu go to the list too.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(s.dropdown->menu(), Qt::Key_Down);
    QTest::keyClick(s.dropdown->menu(), Qt::Key_Return);
    EXPECT_EQ(calls.values, (QVariantList{2999, 1}));
    EXPECT_EQ(s.dropdown->menu(), nullptr);
    // As in a menu, Up from nothing chosen starts at the last row.
    QTest::keyClick(s.dropdown.get(), Qt::Key_Space);
    ASSERT_NE(s.dropdown->menu(), nullptr);
    // The first Up goes to row 2999 and the second to 2998, which Enter chooses.
    QTest::keyClick(s.dropdown->menu(), Qt::Key_Up);
    QTest::keyClick(s.dropdown->menu(), Qt::Key_Up);
    QTest::keyClick(s.dropdown->menu(), Qt::Key_Enter);
    EXPECT_EQ(calls.values, (QVariantList{2999, 1, 2998}));

    // One option fewer than the list's threshold keeps an entry each.
    Calls few;
    // Just below the limit, so list() stays null and the menu is built from entries again.
    Shown shortOne({.options = numberedOptions(ZTDropdown::kListFrom - 1, few)});
    QMenu *entriesMenu = shortOne.open();
    ASSERT_NE(entriesMenu, nullptr);
    EXPECT_EQ(shortOne.dropdown->list(), nullptr);
    EXPECT_EQ(entries(entriesMenu).size(), ZTDropdown::kListFrom - 1);
}

TEST(ZTDropdownList, CheckRowsOfALongListToggleOnBoxAndLabelAndChooseBeside)
{
    Calls calls;
    // Only row 0 starts ticked and row 2 is disabled, so the clicks below meet a ticked, an
    // unticked and a disabled row.
    Shown s({.options = numberedOptions(500, calls, true), .mode = ZTDropdownMode::checkbox});
    QMenu *menu = s.open();
    ASSERT_NE(menu, nullptr);
    ZTDropdownList *list = s.dropdown->list();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isTicked(0));
    EXPECT_FALSE(list->isTicked(1));
    // Row 1 goes from false to true by its box, then row 0 from true to false by its label, which
    // gives the recorded true, false.
    clickAt(list, list->boxRect(1).center());
    clickAt(list, list->labelRect(0).center());
    // A disabled row ignores its box.
    clickAt(list, list->boxRect(2).center());
    EXPECT_EQ(calls.values, (QVariantList{true, false}));
    EXPECT_TRUE(list->isTicked(1));
    EXPECT_FALSE(list->isTicked(0));
    EXPECT_FALSE(list->isTicked(2));
    EXPECT_TRUE(menu->isVisible());
    // Beside box and label: the option's own value, and the menu closes.
    clickAt(list, rowEnd(list, 3));
    EXPECT_EQ(calls.values, (QVariantList{true, false, false}));
    EXPECT_EQ(s.dropdown->menu(), nullptr);
}
