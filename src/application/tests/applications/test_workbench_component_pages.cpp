// The workbench's component pages over a context without a server: the buttons page's 228
// items, the chart's series, the bilingual input's rows and the log page's cap.
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/test_workbench/zt_test_log_feed.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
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
    void SetUp() override
    {
        m_host = std::make_unique<QWidget>();
        (new ZTProvider(m_host.get()))->provideExternal<ZTFormFieldModel>(&m_columns);
        m_host->resize(1600, 1200);
        m_host->show();
    }
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
    }
    template <class Page, class... Args>
    Page *make(Args &&...args)
    {
        auto *page = new Page(std::forward<Args>(args)..., m_host.get());
        page->show();
        return page;
    }

    ZTFormFieldModel m_columns{ZTFormFieldValues{.dataWidth = 500, .labelWidth = 150}};
    std::unique_ptr<QWidget> m_host;
};

// Whether an item of the buttons page is greyed, whatever its kind.
bool itemDisabled(QWidget *item)
{
    if (auto *button = qobject_cast<ZTButtonBase *>(item))
        return button->isDisabledButton();
    if (auto *flat = qobject_cast<ZTFlatButton *>(item))
        return flat->isDisabledButton();
    if (auto *browse = qobject_cast<ZTBrowseFileAndUploadButton *>(item))
        return browse->desktop()->isDisabled();
    if (auto *rotating = qobject_cast<ZTRotatingIconButton *>(item))
        return rotating->disabledWrapper()->isDisabledFlag();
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
        ASSERT_EQ(column.size(), ZTTestCoButtons::kItems) << c;
        items += int(column.size());
        EXPECT_TRUE(qobject_cast<ZTFlatButton *>(column.at(0)));
        auto *apply = qobject_cast<ZTPurposeButton *>(column.at(1));
        ASSERT_NE(apply, nullptr);
        EXPECT_EQ(apply->kind(), ZTPurposeButtonKind::ZTApplyButton);
        EXPECT_TRUE(qobject_cast<ZTBrowseFileAndUploadButton *>(column.at(2)));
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
    EXPECT_EQ(items, 228);
    for (const int c : {4, 5}) {
        auto *cancel = qobject_cast<ZTPurposeButton *>(page->column(c).at(3));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->showsLabel(), c == 4);
    }

    QTest::mouseClick(page->checkBox()->button(), Qt::LeftButton);
    ASSERT_TRUE(page->isDisabledFlag());
    EXPECT_TRUE(page->checkBox()->value());
    for (int c = 0; c < page->columnCount(); ++c) {
        for (QWidget *item : page->column(c))
            EXPECT_TRUE(itemDisabled(item)) << c << item->metaObject()->className();
    }
    page->ON_Enabled(std::nullopt); // no value keeps the flag
    EXPECT_TRUE(page->isDisabledFlag());
    page->ON_Enabled(false);
    EXPECT_FALSE(itemDisabled(page->column(0).at(0)));
}

// Ten points at the start; "click" drops the first and keeps ten, the line follows.
TEST_F(ComponentPagesTest, ChartShiftsItsTenPoints)
{
    auto *page = make<ZTTestCoChart>();
    EXPECT_EQ(page->width(), int(m_columns.rowWidth()));
    auto *view = qobject_cast<QChartView *>(page->chartView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->height(), ZTTestCoChart::kHeight);
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto *line = qobject_cast<QLineSeries *>(view->chart()->series().constFirst());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color(), QColor(Qt::red));
    EXPECT_EQ(line->count(), 10);
    page->clickButton()->fields().onPressed();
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
    EXPECT_EQ(page->value(),
              u"{\"nl_NL\":\"Alleen bestaande records\",\"en_US\":\"Only existing records\"}"_s);
    EXPECT_EQ(page->currentLocaleText(), u"Only existing records"_s);
    EXPECT_EQ(page->jsonText(), page->value());
    QTest::keyClicks(page->input()->field(u"en_US"_s)->lineEdit(), u"!"_s);
    EXPECT_EQ(page->currentLocaleText(), u"Only existing records!"_s);
    EXPECT_TRUE(page->jsonText().contains(u"records!"_s));
    auto *label = qobject_cast<ZTLocaleLabel *>(page->localeLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rows().size(), 2);
    locale.setLocale(ZTLocaleModel::kDutch);
    EXPECT_TRUE(
        waitUntil([&] { return page->currentLocaleText() == u"Alleen bestaande records"_s; }));
    locale.setLocale(ZTLocaleModel::kEnglish);
    drainMicrotasks();
}

// The page's store keeps the newest 10,000 lines; the viewer shows the last 100 with their
// time; the feed stops with the page.
TEST_F(ComponentPagesTest, LogPageIsCappedAndShowsTheLastHundred)
{
    auto *page = make<ZTTestCoLogViewer>(ZTTestCoLogViewer::Options{.seed = 3, .start = false});
    EXPECT_EQ(page->size(), QSize(ZTTestCoLogViewer::kWidth, ZTTestCoLogViewer::kHeight));
    EXPECT_TRUE(page->viewer()->params().showTime);
    for (int i = 0; i < ZTTestLogFeed::kCapacity + 50; ++i)
        page->feed()->step();
    drainMicrotasks();
    const QList<ZTLogInfo> &all = page->feed()->store().fetchAll();
    EXPECT_EQ(all.size(), ZTTestLogFeed::kCapacity);
    ASSERT_TRUE(waitUntil([&] { return page->viewer()->shownLines().size() == 100; }));
    EXPECT_EQ(page->viewer()->shownLines().last().id(), all.last().id());
    page->feed()->start();
    QPointer<ZTTestLogFeed> feed(page->feed());
    delete page;
    EXPECT_TRUE(feed.isNull());
}

// The tabbed pages open on "1" showing "one", on a red box 320 high.
TEST_F(ComponentPagesTest, TabbedPagesOpenOnTheFirst)
{
    auto *page = make<ZTTestCoTabbedPages>();
    ASSERT_EQ(page->pages()->count(), 2);
    EXPECT_EQ(page->pages()->index(), 0);
    auto *shown = page->pages()->currentPageView()->findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), u"one"_s);
    EXPECT_EQ(page->pages()->parentWidget()->height(), ZTTestCoTabbedPages::kHeight);
}

} // namespace test_workbench_component_pages
} // namespace zt
