// The workbench's component pages over a context without a server: the buttons page's 228
// items, the colour page's controls, the chart's series, the bilingual input's rows and the
// log page's cap.
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/test_workbench/zt_test_color_state.h"
#include "core/test_workbench/zt_test_log_feed.h"
#include "pkg_colors/color_tables.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/color/zt_color_controls.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/platform/zt_file_upload_controls.h"
#include "widgets/tabs/zt_tabbed_pages.h"
#include "zt_until.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_workbench_component_pages {

// A page's parent with the workbench's row model above it.
class ComponentPagesTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test gets its own host. The provider is set up before any
    // page exists, so that a page made under this host can find the row model above it.
    void SetUp() override
    {
        m_host = std::make_unique<QWidget>();
        (new ZTProvider(m_host.get()))->provideExternal<ZTFormFieldModel>(&m_columns);
        m_host->resize(1600, 1200);
        // The host is shown first so that pages shown inside it are really visible when the tests
        // send them mouse and key events.
        m_host->show();
    }
    void TearDown() override
    {
        // Deletes the host and, as its children, the provider and the pages. This must come before
        // the fixture's members go, since the provider was only given the address of m_columns.
        m_host.reset();
        // Lets work still queued by the test or by the deletions run here, so that it does not
        // spill into the next test.
        drainMicrotasks();
    }
    // Passes the host as the last constructor argument, so a page type used here must take its
    // parent last. The host owns the page: the pointer stays valid until TearDown, and a test need
    // not delete it.
    template <class Page, class... Args>
    Page *make(Args &&...args)
    {
        auto *page = new Page(std::forward<Args>(args)..., m_host.get());
        // Qt keeps a child hidden when it is added to a parent that is already visible, so it
        // needs its own show().
        page->show();
        return page;
    }

    // Declared before m_host on purpose: members are destroyed in reverse order, so the model
    // outlives the widgets that hold its address.
    ZTFormFieldModel m_columns{ZTFormFieldValues{.dataWidth = 500, .labelWidth = 150}};
    std::unique_ptr<QWidget> m_host;
};

// Whether an item of the buttons page is greyed, whatever its kind.
bool itemDisabled(QWidget *item)
{
    // The kinds keep their greyed state in different places: the two plain button types answer
    // themselves, the other two through an inner part. A new kind of item on the page needs a
    // branch here.
    if (auto *button = qobject_cast<ZTButtonBase *>(item))
        return button->isDisabledButton();
    if (auto *flat = qobject_cast<ZTFlatButton *>(item))
        return flat->isDisabledButton();
    if (auto *browse = qobject_cast<ZTBrowseFileAndUploadButton *>(item))
        return browse->desktop()->isDisabled();
    if (auto *rotating = qobject_cast<ZTRotatingIconButton *>(item))
        return rotating->disabledWrapper()->isDisabledFlag();
    // Records the failure without ending the test, so the sweep still reaches the remaining items.
    ADD_FAILURE() << "an item of an unknown kind: " << item->metaObject()->className();
    return false;
}

// Six columns of 38 in the table's order; the icon style's left column labels its members,
// the right shows icons alone; both expand forms; the box greys all 228 and gives them back.
TEST_F(ComponentPagesTest, ButtonsPageHoldsEveryItemAndTheBoxGreysThemAll)
{
    auto *page = make<ZTTestCoButtons>(ZTTestAppServices{});
    EXPECT_EQ(page->width(), int(3 * m_columns.rowWidth()));
    ASSERT_EQ(page->columnCount(), 6);
    int items = 0;
    for (int c = 0; c < page->columnCount(); ++c) {
        const QList<QWidget *> column = page->column(c);
        // An ASSERT, because the fixed positions read below go up to 37 and a shorter list would
        // be read past its end.
        ASSERT_EQ(column.size(), ZTTestCoButtons::kItems) << c;
        items += int(column.size());
        EXPECT_TRUE(qobject_cast<ZTFlatButton *>(column.at(0)));
        auto *apply = qobject_cast<ZTPurposeButton *>(column.at(1));
        ASSERT_NE(apply, nullptr);
        EXPECT_EQ(apply->kind(), ZTPurposeButtonKind::ZTApplyButton);
        EXPECT_TRUE(qobject_cast<ZTBrowseFileAndUploadButton *>(column.at(2)));
        // Positions 10 and 11 are the same class and differ only in their starting state,
        // contracted and then expanded. dynamic_cast goes by the C++ type and does not need Qt's
        // meta-object for the class.
        auto *expand = dynamic_cast<ZTExpandContractSlideoutButton *>(column.at(10));
        auto *contract = dynamic_cast<ZTExpandContractSlideoutButton *>(column.at(11));
        ASSERT_TRUE(expand && contract);
        EXPECT_FALSE(expand->isExpanded());
        EXPECT_TRUE(contract->isExpanded());
        auto *last = qobject_cast<ZTPurposeButton *>(column.at(37));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->kind(), ZTPurposeButtonKind::ZTUpdateScriptsButton);
        for (QWidget *item : column)
            EXPECT_FALSE(itemDisabled(item)) << item->metaObject()->className();
    }
    // 6 columns x 38 items = 228. The literal also catches a change of kItems, which the
    // comparison inside the loop would follow silently.
    EXPECT_EQ(items, 228);
    // Columns 4 and 5 are the icon style's pair. The cancel button at position 3 stands for the
    // rest: it must show its label for c = 4 and hide it for c = 5.
    for (const int c : {4, 5}) {
        auto *cancel = qobject_cast<ZTPurposeButton *>(page->column(c).at(3));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->showsLabel(), c == 4);
    }

    // Clicks the box's inner button rather than calling ON_Enabled, so the whole way from the
    // mouse to the page's flag is tested.
    QTest::mouseClick(page->checkBox()->button(), Qt::LeftButton);
    ASSERT_TRUE(page->isDisabledFlag());
    EXPECT_TRUE(page->checkBox()->value());
    for (int c = 0; c < page->columnCount(); ++c) {
        // Asks the page for its columns again instead of reusing the lists from above, so the
        // check holds for the items it has now.
        for (QWidget *item : page->column(c))
            EXPECT_TRUE(itemDisabled(item)) << c << item->metaObject()->className();
    }
    page->ON_Enabled(std::nullopt); // no value keeps the flag
    EXPECT_TRUE(page->isDisabledFlag());
    page->ON_Enabled(false);
    EXPECT_FALSE(itemDisabled(page->column(0).at(0)));
}

// ---- the colour page

using ColorRow = ZTTestCoColor::Row;

// The six controls made anew at each change of the colour or the table.
QList<QPointer<QWidget>> keyedColorControls(const ZTTestCoColor *page)
{
    // A QPointer turns null when its widget is deleted. A list taken before a change therefore
    // shows later whether the old controls are gone, which raw pointers could not tell.
    QList<QPointer<QWidget>> controls;
    // Relies on the order of the Row values: the rows from comboBox to the last are the keyed
    // ones, while tableName and viewer come before them and are left out.
    for (int row = int(ColorRow::comboBox); row < ZTTestCoColor::kRows; ++row)
        controls << QPointer(page->control(ColorRow(row)));
    return controls;
}

// A wrong or absent control records a failure and gives null but does not stop the test.
template <class Control>
Control *colorControl(const ZTTestCoColor *page, ColorRow row)
{
    auto *control = qobject_cast<Control *>(page->control(row));
    EXPECT_NE(control, nullptr) << int(row);
    return control;
}

QString shownTableName(const ZTColorTableNameComboBox *names)
{
    // Reads the text on the closed drop-down's face, which is what a user sees, and not the page's
    // state. Without a face or a label the result is an empty string.
    const auto *face = names->dropdown()->findChild<ZTDropdownSelectedItem *>();
    return face && face->label() ? face->label()->shownText() : QString();
}

// The lines the page's logger writes while `act` runs.
QStringList colorTraceOf(const std::function<void()> &act)
{
    QStringList lines;
    // The listener writes into a local list, so it has to be removed before this function returns.
    // Only lines logged while `act` runs are caught; a caller expecting later ones must wait
    // inside `act`.
    const int listener = Logger::addListener([&](const LogRecord &record) {
        if (record.loggerName == u"ZTTestCoColor")
            lines << record.message;
    });
    act();
    Logger::removeListener(listener);
    return lines;
}

// Black from the Named table in eight rows one form column wide: the framed viewer, the 32
// matches, the 24 swatches with black marked, the six below the viewer keyed "000000, Named".
TEST_F(ComponentPagesTest, ColorPageStartsOnBlackFromTheNamedTable)
{
    auto *page = make<ZTTestCoColor>();
    EXPECT_EQ(page->width(), int(m_columns.rowWidth()));
    // Only direct children are counted, so form fields nested inside a control cannot add to the
    // eight rows.
    EXPECT_EQ(page->findChildren<ZTCorvaneFormField *>(Qt::FindDirectChildrenOnly).size(), 8);
    for (int row = 0; row < ZTTestCoColor::kRows; ++row) {
        EXPECT_EQ(page->row(ColorRow(row))->dividerLines(),
                  row == int(ColorRow::viewer) ? ZTFormFieldDividerLines::both
                                               : ZTFormFieldDividerLines::bottomOnly);
        if (row >= int(ColorRow::comboBox))
            EXPECT_EQ(page->control(ColorRow(row))->objectName(), u"000000, Named"_s) << row;
    }
    auto *names = colorControl<ZTColorTableNameComboBox>(page, ColorRow::tableName);
    auto *viewer = colorControl<ZTColor>(page, ColorRow::viewer);
    auto *combo = colorControl<ZTColorComboBox>(page, ColorRow::comboBox);
    auto *popup = colorControl<ZTColorPopup>(page, ColorRow::popup);
    auto *range = colorControl<ZTColorRange>(page, ColorRow::range);
    auto *palette = colorControl<ZTColorPalette>(page, ColorRow::palette);
    auto *matches = colorControl<ZTColorMatches>(page, ColorRow::matches);
    auto *swatches = colorControl<ZTColorSwatches>(page, ColorRow::swatches);
    ASSERT_TRUE(names && viewer && combo && popup && range && palette && matches && swatches);
    EXPECT_EQ(shownTableName(names), u"Named"_s);
    EXPECT_EQ(viewer->params().hex, u"000000"_s);
    EXPECT_TRUE(viewer->params().framed);
    EXPECT_EQ(viewer->params().width, ZTTestCoColor::kViewerWidth);
    EXPECT_EQ(viewer->params().height, ZTTestCoColor::kViewerHeight);
    EXPECT_EQ(combo->hex(), u"000000"_s);
    EXPECT_EQ(popup->hex(), u"000000"_s);
    // Compares addresses: the popup must use the shared Named table itself, not a copy with equal
    // content.
    EXPECT_EQ(popup->table(), &colors::p_named());
    EXPECT_EQ(range->width(), int(ZTTestCoColor::kPickerWidth));
    EXPECT_EQ(palette->size(), QSize(int(ZTTestCoColor::kPickerWidth), ZTColorPalette::kHeight));
    EXPECT_EQ(matches->swatches()->swatches().size(), 32);
    ASSERT_EQ(swatches->swatches().size(), 24);
    // Black sits at index 18 of the 24. The comparison also demands that the other 23 are
    // unmarked.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(swatches->swatches().at(i)->params().selected, i == 18) << i;
    // The controls keep their own widths at the left of the data cell.
    EXPECT_EQ(matches->x(), page->row(ColorRow::matches)->dataRect().x());
    // A palette stretched to fill its cell would be as wide as the data rectangle, so being
    // narrower shows that it kept its own width.
    EXPECT_LT(palette->width(), page->row(ColorRow::palette)->dataRect().width());
}

// Each pick (swatches, matches, drop-down, popup) makes its colour current: the six keyed
// controls are new objects under the new key, the viewer shows it, the swatches mark it; the
// palette and the range bar only trace and keep every control.
TEST_F(ComponentPagesTest, ColorPagePicksRemakeTheSixAndDragsChangeNothing)
{
    auto *page = make<ZTTestCoColor>();
    auto *palette = colorControl<ZTColorPalette>(page, ColorRow::palette);
    auto *range = colorControl<ZTColorRange>(page, ColorRow::range);
    // Both images have to be there before the drags, as the expected colours below are read from
    // their pixels.
    ASSERT_TRUE(waitUntil([&] { return palette->isReady() && range->isReady(); }));
    const QList<QPointer<QWidget>> before = keyedColorControls(page);
    const QPointer<QWidget> viewer(page->control(ColorRow::viewer));
    const QStringList drags = colorTraceOf([&] {
        palette->pointerDown({10, 10});
        palette->pointerUp({100, 30});
        range->pointerDown({5, 5});
        range->pointerUp({150, 5});
        QTest::mouseClick(viewer, Qt::LeftButton);
    });
    // One line for each call: press and release on the palette (0, 1), press and release on the
    // range bar (2, 3), then the viewer's click (4).
    ASSERT_EQ(drags.size(), 5);
    // The expected colour comes from the same image at the release point, so no colour is fixed
    // here and the press point (10, 10) does not count.
    EXPECT_EQ(drags.at(1), u"ON_ColorPaletteChanged(%1)"_s.arg(
                               ZTColorRules::pixelHex(palette->image(), {100, 30}).value()));
    EXPECT_EQ(drags.at(3), u"ON_ColorRangeChanged(%1)"_s.arg(
                               ZTColorRules::pixelHex(range->image(), {150, 5}).value()));
    EXPECT_EQ(drags.at(4), u"ON_ColorClick"_s);
    // Gives a queued rebuild its chance to run first; without this the "nothing changed" checks
    // could pass merely by being early.
    drainMicrotasks();
    EXPECT_EQ(page->state()->hex(), u"000000"_s);
    // Deleted controls would have become null in `before`, so equality means the same objects are
    // still alive.
    EXPECT_EQ(keyedColorControls(page), before);
    EXPECT_EQ(page->control(ColorRow::viewer), viewer.data());

    struct Pick
    {
        // Only names the pick in failure messages.
        const char *control;
        // Picks a colour in the page's control and says which.
        std::function<QString(ZTTestCoColor *)> pick;
        // The handler's name as logged; the loop appends the colour, as in
        // "ON_ColorSwatchesChanged(0000FF)".
        const char *line;
    };
    // The picks run in this order on one page, so each starts from the colour the one before it
    // left.
    const QList<Pick> picks = {
        {"swatches",
         [](ZTTestCoColor *p) {
             ZTColor *blue =
                 colorControl<ZTColorSwatches>(p, ColorRow::swatches)->swatches().at(20);
             QTest::mouseClick(blue, Qt::LeftButton);
             return u"0000FF"_s;
         },
         "ON_ColorSwatchesChanged"},
        {"matches",
         [](ZTTestCoColor *p) {
             ZTColor *first =
                 colorControl<ZTColorMatches>(p, ColorRow::matches)->swatches()->swatches().first();
             QTest::mouseClick(first, Qt::LeftButton);
             // Read after the click, so this relies on the old swatch outliving its own click; the
             // controls are replaced later, which the loop waits for.
             return first->params().hex;
         },
         "ON_ColorMatchesChanged"},
        {"combo box",
         [](ZTTestCoColor *p) {
             // Copied, not referenced: selecting it leads to the drop-down being replaced, and the
             // value is still read afterwards.
             const ZTDropdownOption option = colorControl<ZTColorComboBox>(p, ColorRow::comboBox)
                                                 ->dropdown()
                                                 ->options()
                                                 .options.at(5);
             option.onSelect(option.value);
             return option.value.toString();
         },
         "ON_ColorChanged"},
        {"popup",
         [this](ZTTestCoColor *p) {
             // The result of open() is detached rather than waited for, so the test can go on and
             // tap the grid while the popup is open.
             detach(colorControl<ZTColorPopup>(p, ColorRow::popup)->open(), "test colour popup");
             // Searched from the host, not from the page, which is why this lambda captures
             // `this`.
             auto *grid = m_host->findChild<ZTColorGrid *>();
             EXPECT_NE(grid, nullptr);
             // Taken before the tap, while the grid is sure to exist. A cell without a colour
             // gives an empty string.
             const QString chosen = grid->hexAt({1, 1}).value_or(QString());
             grid->tapAt({1, 1});
             return chosen;
         },
         "ON_ColorChanged"},
    };
    for (const Pick &pick : picks) {
        SCOPED_TRACE(pick.control);
        const QList<QPointer<QWidget>> old = keyedColorControls(page);
        QString hex;
        const QStringList lines = colorTraceOf([&] {
            hex = pick.pick(page);
            // Waiting inside the traced function catches lines logged up to the state change. A
            // failing ASSERT leaves only this lambda, so the listener is still removed.
            ASSERT_TRUE(waitUntil([&] { return page->state()->hex() == hex; }));
        });
        // Compares the whole list, so a second line from the same pick fails as well.
        EXPECT_EQ(lines, QStringList{QString::fromLatin1(pick.line) + u'(' + hex + u')'});
        // The old controls may go some time after the state changes, so their end is waited for
        // before the new ones are examined.
        ASSERT_TRUE(waitUntil([&] {
            return std::ranges::all_of(old, [](const QPointer<QWidget> &c) { return c.isNull(); });
        }));
        for (const QPointer<QWidget> &control : keyedColorControls(page))
            EXPECT_EQ(control->objectName(), hex + u", Named"_s);
        EXPECT_EQ(colorControl<ZTColor>(page, ColorRow::viewer)->params().hex, hex);
        EXPECT_EQ(colorControl<ZTColorPopup>(page, ColorRow::popup)->hex(), hex);
        const QList<ZTColor *> marks =
            colorControl<ZTColorSwatches>(page, ColorRow::swatches)->swatches();
        // Exactly the swatch the state names may be marked, such as index 20 after the blue pick.
        // If markedSwatch() lies outside the list, none may be.
        for (int i = 0; i < marks.size(); ++i)
            EXPECT_EQ(marks.at(i)->params().selected, i == page->state()->markedSwatch()) << i;
    }
    EXPECT_TRUE(waitUntil([&] { return !m_host->findChild<ZTColorGrid *>(); }));
}

// A table chosen in the first row: the six are made anew over it under the new key, the first
// row shows its name, the viewer (same colour) stays.
TEST_F(ComponentPagesTest, ColorPageTableChangeRemakesTheSixControls)
{
    auto *page = make<ZTTestCoColor>();
    const QList<QPointer<QWidget>> before = keyedColorControls(page);
    const QPointer<QWidget> names(page->control(ColorRow::tableName));
    const QPointer<QWidget> viewer(page->control(ColorRow::viewer));
    const QStringList lines = colorTraceOf([&] {
        const QList<ZTDropdownOption> &options =
            colorControl<ZTColorTableNameComboBox>(page, ColorRow::tableName)
                ->dropdown()
                ->options()
                .options;
        // Found by value, so the order of the tables in the drop-down does not matter.
        const auto ral = std::ranges::find_if(
            options, [](const ZTDropdownOption &o) { return o.value.toString() == u"RAL"; });
        // Leaves only the lambda if RAL is absent; the test then fails on the empty trace below.
        ASSERT_NE(ral, options.end());
        ral->onSelect(ral->value);
    });
    EXPECT_EQ(lines, QStringList{u"ON_ColorTableNameChanged(RAL)"_s});
    EXPECT_EQ(page->state()->colorspace(), Colorspace::RAL);
    // Seven objects must go here, the six keyed controls and the table drop-down itself, which the
    // colour picks do not wait for.
    ASSERT_TRUE(waitUntil([&] {
        return names.isNull() &&
               std::ranges::all_of(before, [](const QPointer<QWidget> &c) { return c.isNull(); });
    }));
    for (const QPointer<QWidget> &control : keyedColorControls(page)) {
        ASSERT_FALSE(control.isNull());
        EXPECT_EQ(control->objectName(), u"000000, RAL"_s);
    }
    // A remade viewer would have turned this QPointer null, so equality shows the same object
    // survived.
    EXPECT_EQ(page->control(ColorRow::viewer), viewer.data());
    EXPECT_EQ(colorControl<ZTColorPopup>(page, ColorRow::popup)->table(), &colors::p_ral());
    EXPECT_EQ(shownTableName(colorControl<ZTColorTableNameComboBox>(page, ColorRow::tableName)),
              u"RAL"_s);
    // The matches are the RAL table's rows now.
    const QString firstMatch = colorControl<ZTColorMatches>(page, ColorRow::matches)
                                   ->swatches()
                                   ->swatches()
                                   .first()
                                   ->params()
                                   .hex;
    // The colour is looked up as a key in the RAL table, which shows where the match comes from
    // without fixing a particular row.
    EXPECT_TRUE(colors::p_ral().hex2name().contains(firstMatch)) << firstMatch.toStdString();
}

// Ten points at the start; "click" drops the first and keeps ten, the line follows.
TEST_F(ComponentPagesTest, ChartShiftsItsTenPoints)
{
    auto *page = make<ZTTestCoChart>();
    EXPECT_EQ(page->width(), int(m_columns.rowWidth()));
    auto *view = qobject_cast<QChartView *>(page->chartView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->height(), ZTTestCoChart::kHeight);
    // With this attribute Qt does not deliver mouse events to the chart view, so they go to what
    // lies beneath it.
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto *line = qobject_cast<QLineSeries *>(view->chart()->series().constFirst());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color(), QColor(Qt::red));
    EXPECT_EQ(line->count(), 10);
    // Calls the handler directly, so it has run by the next line and no wait is needed.
    page->clickButton()->fields().onPressed();
    // Only the nine values that moved up are fixed. The tenth is new, so it is just compared with
    // the end of the drawn line below.
    EXPECT_EQ(page->series().values().mid(0, 9), (QList<int>{2, 3, 4, 3, 2, 1, 2, 3, 4}));
    EXPECT_EQ(line->count(), 10);
    EXPECT_EQ(line->at(9).y(), double(page->series().values().last()));
}

// The rows follow what is typed at once; the current-locale row follows the language.
TEST_F(ComponentPagesTest, LocaleRowsFollowTypingAndLanguage)
{
    ZTLocaleModel locale;
    locale.setLocale(ZTLocaleModel::kEnglish);
    auto *page = make<ZTTestCoLocaleTextInput>(ZTTestAppServices{.locale = &locale});
    // Compared as text, so the order of the languages counts too: nl_NL before en_US.
    EXPECT_EQ(page->value(),
              u"{\"nl_NL\":\"Alleen bestaande records\",\"en_US\":\"Only existing records\"}"_s);
    EXPECT_EQ(page->currentLocaleText(), u"Only existing records"_s);
    EXPECT_EQ(page->jsonText(), page->value());
    // Real key events go to the English field only. No wait follows, so the rows have to be up to
    // date as soon as the key is handled.
    QTest::keyClicks(page->input()->field(u"en_US"_s)->lineEdit(), u"!"_s);
    EXPECT_EQ(page->currentLocaleText(), u"Only existing records!"_s);
    EXPECT_TRUE(page->jsonText().contains(u"records!"_s));
    auto *label = qobject_cast<ZTLocaleLabel *>(page->localeLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rows().size(), 2);
    locale.setLocale(ZTLocaleModel::kDutch);
    // Unlike typing, a language change may reach the row later, hence the wait.
    EXPECT_TRUE(
        waitUntil([&] { return page->currentLocaleText() == u"Alleen bestaande records"_s; }));
    locale.setLocale(ZTLocaleModel::kEnglish);
    // Runs what the last change queued while `locale`, a local of this test, still exists.
    drainMicrotasks();
}

// The page's store keeps the newest 10,000 lines; the viewer shows the last 100 with their
// time; the feed stops with the page.
TEST_F(ComponentPagesTest, LogPageIsCappedAndShowsTheLastHundred)
{
    // With start off the feed moves only by step(), so the number of steps is exact; the fixed
    // seed keeps its input the same between runs.
    auto *page = make<ZTTestCoLogViewer>(ZTTestCoLogViewer::Options{.seed = 3, .start = false});
    EXPECT_EQ(page->size(), QSize(ZTTestCoLogViewer::kWidth, ZTTestCoLogViewer::kHeight));
    EXPECT_TRUE(page->viewer()->params().showTime);
    // 10,050 steps against a cap of 10,000, enough to go past the limit and force old lines out.
    for (int i = 0; i < ZTTestLogFeed::kCapacity + 50; ++i)
        page->feed()->step();
    drainMicrotasks();
    const QList<ZTLogInfo> &all = page->feed()->store().fetchAll();
    EXPECT_EQ(all.size(), ZTTestLogFeed::kCapacity);
    ASSERT_TRUE(waitUntil([&] { return page->viewer()->shownLines().size() == 100; }));
    // Matching the newest id shows that the hundred lines are the store's end and not its
    // beginning.
    EXPECT_EQ(page->viewer()->shownLines().last().id(), all.last().id());
    // Started only now, so that the page is deleted while its feed is running.
    page->feed()->start();
    QPointer<ZTTestLogFeed> feed(page->feed());
    // Deleting a child takes it off its parent's list, so the host does not delete it again in
    // TearDown.
    delete page;
    EXPECT_TRUE(feed.isNull());
}

// The tabbed pages open on "1" showing "one", on a red box 320 high.
TEST_F(ComponentPagesTest, TabbedPagesOpenOnTheFirst)
{
    auto *page = make<ZTTestCoTabbedPages>();
    ASSERT_EQ(page->pages()->count(), 2);
    EXPECT_EQ(page->pages()->index(), 0);
    // Searches the current page's view only, so a label belonging to the second page cannot be
    // found by mistake.
    auto *shown = page->pages()->currentPageView()->findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), u"one"_s);
    // The height belongs to the box around the tabs, so it is read from their parent widget.
    EXPECT_EQ(page->pages()->parentWidget()->height(), ZTTestCoTabbedPages::kHeight);
}

} // namespace test_workbench_component_pages
} // namespace zt
