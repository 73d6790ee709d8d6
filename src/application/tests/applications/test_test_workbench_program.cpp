// The test workbench in the program's own composition over the loopback server with the demo
// tenant: teun, a tester, opens it from the drawer and steps through its pages; anna, no tester,
// has no entry and is refused by the application itself.
#include "application/applications/test_workbench/zt_test_app.h"
#include "application/applications/test_workbench/zt_test_metadata_page.h"
#include "application/customer/zt_customer_scaffold.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/metadata/zt_metadata_forms.h"
#include "core/test_workbench/zt_test_metadata_page_specs.h"
#include "core/test_workbench/zt_test_metadata_page_state.h"
#include "core/test_workbench/zt_test_page_list.h"
#include "core/test_workbench/zt_test_settings_model.h"
#include "demo_program_fixture.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_field_mapping.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"
#include "zt_captured_log.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <typeinfo>

#include <gtest/gtest.h>

namespace zt {
namespace test_test_workbench_program {

using TestWorkbenchProgram = zt::testing::DemoProgramTest;

class WorkbenchWorld : public TestWorkbenchProgram
{
protected:
    ZTTestApp *openAs(const char *email, const char *password)
    {
        signIn(QString::fromLatin1(email), QString::fromLatin1(password));
        launch(QStringLiteral("workbench-under-test"), ZTComponentTags::testApp);
        ZTTestApp *app = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                app = shown<ZTTestApp>();
                return app != nullptr;
            },
            kLimitMs));
        return app;
    }

    static ZTTestMetadataPage *metadataPage(ZTTestApp *app)
    {
        return qobject_cast<ZTTestMetadataPage *>(app->page());
    }

    static void stepTo(ZTTestApp *app, const QString &entry)
    {
        while (app->selected() != entry && app->nextButton()->hasAction())
            app->nextButton()->press();
    }

    static bool viewerChecked(ZTTestMetadataPage *page, int row)
    {
        auto *viewer = page->component(row)->findChild<ZTBooleanViewer *>();
        return viewer && viewer->checked();
    }
};

// Teun types his account in, finds the one entry, opens the workbench on its first page with
// Previous greyed, steps past the not-implemented box to the check box page, unticks the
// enabled editor and sees the viewers follow while the editors stay the ones made.
TEST_F(WorkbenchWorld, TeunOpensTheEntryAndTheViewersFollowHisTick)
{
    signIn(QStringLiteral("teun@porvelt.example"), QStringLiteral("demo-teun-123"));
    ZTCustomerScaffold *scaffold = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            scaffold = shown<ZTCustomerScaffold>();
            return scaffold && scaffold->drawerEntryTags().contains(ZTComponentTags::testApp);
        },
        kLimitMs));
    EXPECT_EQ(scaffold->drawerEntryTags(), QStringList{ZTComponentTags::testApp});
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::testApp;
    scaffold->doStartApplication(info);
    ZTTestApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTTestApp>();
            return app != nullptr;
        },
        kLimitMs));
    ASSERT_TRUE(app->allowed());
    // The demo program speaks Dutch.
    EXPECT_EQ(app->caption(app)(), QStringLiteral("Test applicatie"));
    EXPECT_EQ(app->selected(), ZTTestPageList::kFirstEntry);
    EXPECT_FALSE(app->previousButton()->hasAction());
    EXPECT_TRUE(app->nextButton()->hasAction());

    stepTo(app, QStringLiteral("IO vertx"));
    auto *box = app->page()->findChild<QLabel *>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("IO vertx not implemented yet"));
    EXPECT_EQ(app->page()->size(), QSize(400, 100));

    stepTo(app, QStringLiteral("MD checkBox"));
    ZTTestMetadataPage *page = metadataPage(app);
    ASSERT_NE(page, nullptr);
    for (const int row : {1, 3})
        EXPECT_TRUE(viewerChecked(page, row)) << row;
    auto *editor = dynamic_cast<ZTMetadataEditorCheckBox *>(page->component(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->checked());
    QWidget *disabled = page->component(2);
    QWidget *viewer = page->component(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app->window()));
    QTest::mouseClick(editor->checkBox()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !viewerChecked(page, 1); }, kLimitMs));
    EXPECT_FALSE(viewerChecked(page, 3));
    EXPECT_EQ(page->component(0), editor) << "the editor the tester ticks stays";
    EXPECT_EQ(page->component(2), disabled) << "the kept disabled editor is handed the value";
    EXPECT_NE(page->component(1), viewer);
    EXPECT_FALSE(dynamic_cast<ZTMetadataEditorCheckBox *>(disabled)->checked());
    EXPECT_EQ(std::get<bool>(page->state()->model()->value()), false);
}

// Anna is no tester: no entry, and the application made for her anyway shows only that it is
// for testers.
TEST_F(WorkbenchWorld, ANonTesterIsRefusedByTheApplication)
{
    ZTTestApp *app = openAs("anna@porvelt.example", "demo-anna-102");
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->allowed());
    EXPECT_EQ(app->page(), nullptr);
    auto *refused = app->findChild<QLabel *>(QStringLiteral("workbench-refused"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->text(), QStringLiteral("Alleen voor testers"));
    ZTCustomerScaffold *scaffold = shown<ZTCustomerScaffold>();
    ASSERT_NE(scaffold, nullptr);
    EXPECT_FALSE(scaffold->drawerEntryTags().contains(ZTComponentTags::testApp));
}

// The pages' rules over the real components: a value change remakes the integer page's
// disabled editor and keeps the enabled one; a settings change remakes every row; the text
// page's variants keep apart and its password viewers show the masked field; the field
// mapping shows its own components and form; leaving a page takes its state with it.
TEST_F(WorkbenchWorld, RowsAreMadeAnewByTheirRules)
{
    ZTTestApp *app = openAs("teun@porvelt.example", "demo-teun-123");
    ASSERT_NE(app, nullptr);
    stepTo(app, QStringLiteral("MD integerCheckbox"));
    ZTTestMetadataPage *page = metadataPage(app);
    ASSERT_NE(page, nullptr);
    QPointer<ZTTestMetadataPageState> state = page->state();
    QWidget *enabled = page->component(0);
    QWidget *disabled = page->component(2);
    page->state()->editorChanged(0, FieldValue(qint64(0)));
    EXPECT_EQ(page->component(0), enabled);
    EXPECT_NE(page->component(2), disabled);
    QWidget *before = page->component(0);
    page->state()->formChanged(JsonObjectV2::fromJsonString(u"{\"defaultValue\":1}"));
    EXPECT_NE(page->component(0), before) << "new settings, a new definition for every row";
    EXPECT_EQ(std::get<qint64>(page->state()->model()->value()), 1);

    stepTo(app, QStringLiteral("MD pdflibBlocksFieldMapping"));
    EXPECT_TRUE(state.isNull()) << "the page left went with its models";
    page = metadataPage(app);
    ASSERT_NE(page, nullptr);
    for (const int row : {0, 2}) {
        EXPECT_NE(dynamic_cast<ZTMetadataEditorPdflibBlocksFieldMapping *>(page->component(row)),
                  nullptr)
            << row;
        EXPECT_NE(
            dynamic_cast<ZTMetadataViewerPdflibBlocksFieldMapping *>(page->component(row + 1)),
            nullptr)
            << row + 1;
    }
    ASSERT_NE(dynamic_cast<ZTMetadataFormBase *>(page->form()), nullptr);
    // Its form lays itself out in the page's own row model, not narrowed by the box's margins.
    EXPECT_EQ(ZTFormFieldModel::above(page->form()), ZTFormFieldModel::above(page));
    // The mapping the editor reports reaches the model; the disabled editor is made anew on it.
    auto *mapping = dynamic_cast<ZTMetadataEditorPdflibBlocksFieldMapping *>(page->component(0));
    ASSERT_NE(mapping, nullptr);
    disabled = page->component(2);
    page->state()->editorChanged(0, mapping->getValue());
    EXPECT_TRUE(std::holds_alternative<JsonBlob>(page->state()->model()->value()));
    EXPECT_EQ(page->component(0), mapping);
    EXPECT_NE(page->component(2), disabled);

    stepTo(app, QStringLiteral("MD textInput"));
    page = metadataPage(app);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->state()->spec().rows.size(), 16);
    QList<QWidget *> made;
    for (int row = 0; row < 16; ++row)
        made.append(page->component(row));
    page->state()->editorChanged(0, FieldValue(QStringLiteral("typed")));
    for (int row = 0; row < 16; ++row) {
        const bool plainViewer = row == 1 || row == 9;
        EXPECT_EQ(page->component(row) != made.at(row), plainViewer) << row;
    }
    EXPECT_EQ(std::get<QString>(page->state()->model(2)->value()), QStringLiteral("Typeahead"));
    // The password viewers read the field "password" of their record, not the variant's value.
    for (const int row : {5, 13}) {
        const QList<QLabel *> labels = page->component(row)->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            EXPECT_FALSE(label->text().contains(QStringLiteral("Password"))) << row;
    }
    EXPECT_NE(app->pageBox()->findChild<ZTScrollContainer *>(), nullptr);
}

// The page area is the tab's height less the toolbar's room and follows it; the columns keep
// the width of the first layout when the window grows; "CO penrova" alone does not scroll; on
// the last entry Next is greyed.
TEST_F(WorkbenchWorld, ThePageAreaFollowsTheTabAndTheColumnsTheFirstLayout)
{
    ZTTestApp *app = openAs("teun@porvelt.example", "demo-teun-123");
    ASSERT_NE(app, nullptr);
    const auto areaFits = [app] {
        return app->pageBox()->height() == app->height() - ZTTestApp::kReservedHeight;
    };
    ASSERT_TRUE(waitUntil(areaFits, kLimitMs));
    const ZTFormFieldValues first = app->columns()->values();
    const QSize before = app->size();
    app->window()->resize(app->window()->size() + QSize(200, 100));
    ASSERT_TRUE(waitUntil([&] { return app->size() != before && areaFits(); }, kLimitMs));
    EXPECT_EQ(app->columns()->values(), first);

    stepTo(app, QStringLiteral("CO penrova"));
    EXPECT_EQ(app->pageBox()->findChild<ZTScrollContainer *>(), nullptr);
    stepTo(app, QStringLiteral("CO tabbedPages"));
    EXPECT_NE(app->pageBox()->findChild<ZTScrollContainer *>(), nullptr);
    stepTo(app, QStringLiteral("RS icons"));
    EXPECT_EQ(app->selected(), QStringLiteral("RS icons"));
    EXPECT_FALSE(app->nextButton()->hasAction());
    EXPECT_TRUE(app->previousButton()->hasAction());
}

// An input type without components or form: every row and the form's place show the
// placeholder, each logged under the page's logger, and a change remakes them on a page that
// lives on.
TEST(TestMetadataPage, ATypeWithoutComponentsShowsThePlaceholder)
{
    ZTTestMetadataPageSpec spec = *ZTTestMetadataPageSpecs::find(QStringLiteral("MD checkBox"));
    spec.inputType = QStringLiteral("NoSuchInput");
    spec.logger = QStringLiteral("ZTTestMdNoSuchInput");
    zt::testing::CapturedLog log(spec.logger);
    ZTTestMetadataPage page(spec, ZTTestAppServices{});
    for (int row = 0; row < spec.rows.size(); ++row)
        EXPECT_NE(dynamic_cast<ZTMetadataPlaceholder *>(page.component(row)), nullptr) << row;
    auto *form = dynamic_cast<ZTMetadataPlaceholder *>(page.form());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shownText(),
              ZTMetadataPlaceholder::textFor(metadataFormTag(spec.inputType), ViewType::form));
    EXPECT_EQ(log.messages(spec.logger, Level::WARNING).size(), spec.rows.size() + 1);
    QWidget *viewer = page.component(1);
    page.state()->editorChanged(0, FieldValue(false));
    EXPECT_NE(page.component(1), viewer);
    EXPECT_NE(dynamic_cast<ZTMetadataPlaceholder *>(page.component(1)), nullptr);
    EXPECT_EQ(std::get<bool>(page.state()->model()->value()), false);
}

// Where every shown widget of the page's rows is, in the page, in one order for both pages.
QStringList rowGeometries(const ZTTestMetadataPage &page)
{
    QStringList out;
    for (int row = 0; row < page.state()->spec().rows.size(); ++row) {
        QWidget *field = page.component(row)->parentWidget();
        QList<QWidget *> widgets = field->findChildren<QWidget *>();
        widgets.prepend(field);
        for (const QWidget *widget : widgets) {
            if (!widget->isVisibleTo(&page))
                continue;
            const QRect place(widget->mapTo(&page, QPoint()), widget->size());
            out.append(QStringLiteral("%1 %2 %3,%4 %5x%6")
                           .arg(row)
                           .arg(QString::fromLatin1(typeid(*widget).name()))
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height()));
        }
    }
    out.sort();
    return out;
}

// A value changed on a shown page: the rows it remakes or hands the value are laid out by the
// time the change returns, every widget where the same page shows them when changed before it
// was shown.
TEST(TestMetadataPage, AChangeOnAShownPageLaysOutItsRowsAsAFirstShowDoes)
{
    const struct
    {
        const char *entry;
        FieldValue value;
    } cases[] = {
        {"MD textInput", FieldValue(QStringLiteral("typed"))},
        {"MD textInput",
         FieldValue(QStringLiteral("a text much longer than the data cell of its row is wide, "
                                   "so that the viewers wrap it over more lines than the row "
                                   "has room for, and the rows under them move down the page "
                                   "by the lines their viewers have grown by"))},
        {"MD checkBox", FieldValue(false)},
    };
    for (const auto &change : cases) {
        SCOPED_TRACE(change.entry);
        const ZTTestMetadataPageSpec &spec =
            *ZTTestMetadataPageSpecs::find(QString::fromLatin1(change.entry));
        // Each page in a window whose row model has a data width, so that a long text wraps.
        QWidget windows[2];
        ZTTestMetadataPage *pages[2];
        for (int i = 0; i < 2; ++i) {
            (new ZTProvider(&windows[i]))->provide<ZTFormFieldModel>([](const ZTProvider &) {
                return ZTFormFieldModel().copyWithForColumns(1240);
            });
            windows[i].resize(1280, 1600);
            pages[i] = new ZTTestMetadataPage(spec, {.placeholderSeed = 7}, &windows[i]);
            (new QVBoxLayout(&windows[i]))->addWidget(pages[i]);
        }
        windows[0].show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows[0]));
        pages[1]->state()->editorChanged(0, change.value);
        windows[1].show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows[1]));
        QCoreApplication::sendPostedEvents();
        pages[0]->state()->editorChanged(0, change.value);
        EXPECT_EQ(rowGeometries(*pages[0]), rowGeometries(*pages[1]));
    }
}

// Another tab in front and the workbench's again: the same page with the state it had.
TEST_F(WorkbenchWorld, TheTabKeepsItsPageBehindAnotherTab)
{
    ZTTestApp *app = openAs("teun@porvelt.example", "demo-teun-123");
    ASSERT_NE(app, nullptr);
    stepTo(app, QStringLiteral("MD integerInput"));
    QPointer<QWidget> page = app->page();
    metadataPage(app)->state()->editorChanged(0, FieldValue(qint64(7)));
    launch(QStringLiteral("chat-in-front"), ZTComponentTags::chatRoomApp);
    ASSERT_TRUE(waitUntil([&] { return !app->isVisible(); }, kLimitMs));
    launch(QStringLiteral("workbench-under-test"), ZTComponentTags::testApp);
    ASSERT_TRUE(waitUntil([&] { return app->isVisible(); }, kLimitMs));
    EXPECT_EQ(shown<ZTTestApp>(), app);
    EXPECT_EQ(app->selected(), QStringLiteral("MD integerInput"));
    ASSERT_EQ(app->page(), page.data());
    EXPECT_EQ(std::get<qint64>(metadataPage(app)->state()->model()->value()), 7);
}

} // namespace test_test_workbench_program
} // namespace zt
