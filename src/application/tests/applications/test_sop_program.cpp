// The simple order processor in the program's own composition over the loopback server with the
// demo tenant: tim of Tovani opens it from the drawer, picks week 12's order spreadsheet (the
// columns, media folder and order number fill in), a PDF as emergency packages (refused), a
// 2-up template (shops in separate files greyed), presses Process and downloads the output.
#include "demo_program_fixture.h"

#include "application/applications/shop/zt_simple_order_processor_app.h"
#include "application/customer/zt_customer_scaffold.h"
#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/metadata/zt_metadata_choices.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_renderer.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QDir>
#include <QTest>

namespace zt {
namespace test_sop_program {

using namespace Qt::StringLiterals;
namespace F = ZTSopFields;

constexpr qint64 kMedia = 3573;
constexpr qint64 kOutput = 3574;
constexpr qint64 kWeek12Sheet = 3580;
constexpr qint64 kNotes = 3582;

class SopProgram : public testing::DemoProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_home.path()).mkpath(u"Downloads"_s));
        DemoProgramTest::SetUp();
    }
    // A pick in one of the forms, as its editor reports it.
    static void pick(ZTSimpleOrderProcessorApp &app, ZTSopForm form, const QString &field,
                     const FieldValue &value)
    {
        ZTRecordEditSession *session = app.form(form)->session();
        ASSERT_TRUE(session) << field.toStdString();
        session->setValue(field, value);
        app.ON_ValueChanged(form, field);
    }
    static QWidget *editorOf(ZTSimpleOrderProcessorApp &app, ZTSopForm form, const QString &field)
    {
        ZTMetadataContainer *container = app.form(form);
        return container && container->renderer() ? container->renderer()->editorOf(field)
                                                  : nullptr;
    }
    static QString text(const ZTSopState &state, const QString &field)
    {
        const FieldValue value = state.record().getField(field);
        const QString *shown = std::get_if<QString>(&value);
        return shown ? *shown : QString();
    }
    QStringList downloads() const
    {
        return QDir(m_home.path() + u"/Downloads"_s).entryList(QDir::Files);
    }

    testing::ScopedEnv m_homeEnv{"HOME", m_home.path().toUtf8()};
};

TEST_F(SopProgram, TimProcessesWeek12AndDownloadsTheOutput)
{
    signIn(u"tim@tovani.example"_s, u"demo-tim-121"_s);

    // "Simpele order verwerker" from Tovani's drawer, as he taps it.
    ZTCustomerScaffold *home = nullptr;
    qsizetype entry = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            home = shown<ZTCustomerScaffold>();
            entry = home ? home->drawerEntryTags().indexOf(u"zt-simple-order-processor-app"_s) : -1;
            return home && home->drawerMenu() && entry >= 0 &&
                   home->drawerMenu()->rows().size() > entry;
        },
        kLimitMs));
    home->frame()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return home->drawerMenu()->isVisible(); }, kLimitMs));
    QTest::mouseClick(home->drawerMenu()->rows()[int(entry)], Qt::LeftButton);
    ZTSimpleOrderProcessorApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTSimpleOrderProcessorApp>();
            return app && app->pages() && editorOf(*app, ZTSopForm::choices, F::spreadsheetId);
        },
        kLimitMs));
    ZTSopState &state = app->state();
    EXPECT_TRUE(app->processButton()->isDisabledButton()) << "nothing chosen";

    // Week 12's order spreadsheet: the forms grey while it is checked, then the columns, the
    // media folder and the order number are filled in.
    QList<bool> busy;
    QObject::connect(&state.run(), &ZTSopRun::busyChanged, app, [&] { busy << state.isBusy(); });
    ASSERT_NO_FATAL_FAILURE(pick(*app, ZTSopForm::choices, F::spreadsheetId, kWeek12Sheet));
    ASSERT_TRUE(waitUntil(
        [&] {
            const IMetadataEditorState *rit =
                app->form(ZTSopForm::addresses)->getEditor(F::ritColumn);
            return !state.isBusy() && rit && rit->getValue() == FieldValue(u"Rit"_s);
        },
        kLimitMs));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(text(state, F::ordernummer), u"2027-12");
    EXPECT_EQ(state.values().mediaFolder, kMedia);
    EXPECT_EQ(text(state, F::firstMediaColumn), u"Poster A3: 1");
    // The combo boxes offer what the state holds: the column options and the templates.
    const auto offered = [&](ZTSopForm form, const QString &field) {
        auto *combo = dynamic_cast<ZTMetadataEditorComboBox *>(editorOf(*app, form, field));
        return combo ? combo->options().size() : -1;
    };
    // The forms are drawn again on a later turn than the record's values.
    EXPECT_TRUE(waitUntil(
        [&] {
            return offered(ZTSopForm::addresses, F::ritColumn) == 12 &&
                   offered(ZTSopForm::choices, F::templateName) == 4; // "--" and three
        },
        kLimitMs))
        << offered(ZTSopForm::addresses, F::ritColumn) << " "
        << offered(ZTSopForm::choices, F::templateName);

    // A PDF as emergency packages is no spreadsheet.
    ASSERT_NO_FATAL_FAILURE(pick(*app, ZTSopForm::choices, F::noodpakkettenId, kNotes));
    ASSERT_TRUE(waitUntil([&] { return !state.validation().report.isEmpty(); }, kLimitMs));
    EXPECT_EQ(state.validation().report.first().message,
              CorvaneText::current().sopNotSpreadsheet());

    // "Shops in separate output files" may be ticked for a 1-up template; a 2-up one greys it
    // (the value shows, without a box to tick).
    const auto shopsBox = [&](bool tickable) {
        auto *shops = dynamic_cast<ZTMetadataEditorCheckBox *>(
            editorOf(*app, ZTSopForm::choices, F::filialenSeparate));
        return shops && (shops->checkBox() != nullptr) == tickable &&
               !app->processButton()->isDisabledButton();
    };
    ASSERT_NO_FATAL_FAILURE(pick(*app, ZTSopForm::choices, F::templateName, u"1-up A3"_s));
    ASSERT_TRUE(waitUntil([&] { return shopsBox(true); }, kLimitMs));
    ASSERT_NO_FATAL_FAILURE(pick(*app, ZTSopForm::choices, F::templateName, u"2-up A4"_s));
    ASSERT_TRUE(waitUntil([&] { return shopsBox(false); }, kLimitMs));

    // Process: the Output tab, the spinner, the lines, the bar from "Creating output files",
    // then Download.
    bool barred = false;
    QObject::connect(&state.run(), &ZTSopRun::progressChanged, app,
                     [&] { barred = barred || app->bar()->isVisible(); });
    QTest::mouseClick(app->processButton()->ink(), Qt::LeftButton);
    EXPECT_EQ(app->pages()->index(), ZTSopState::kOutputTab);
    EXPECT_TRUE(app->spinner()->isVisible());
    EXPECT_FALSE(app->bar()->isVisible());
    ASSERT_TRUE(waitUntil(
        [&] {
            return app->downloadButton() && !app->downloadButton()->isDisabledButton() &&
                   !state.isBusy();
        },
        kLimitMs));
    EXPECT_TRUE(barred);
    EXPECT_EQ(state.run().outputFolderId(), kOutput);
    EXPECT_TRUE(app->logViewer()->shownLines().size() >= 6);

    // Download asks first, then the output lands in Downloads.
    QTest::mouseClick(app->downloadButton()->ink(), Qt::LeftButton);
    ZTYesNoDialog *question = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (question = shown<ZTYesNoDialog>()) != nullptr; }, kLimitMs));
    QTest::mouseClick(question->noButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !downloads().isEmpty(); }, kLimitMs));
}

// Without templates the screen says so instead of spinning; Refresh asks again.
TEST_F(SopProgram, NoTemplatesSaysSoAndRefreshLoadsThem)
{
    m_server.setAnswerSequence(u"corvaneSimpleOrderProcessor"_s, u"getImpositionTemplates"_s,
                               {HttpReply{200, QByteArrayLiteral("{}")}});
    signIn(u"tim@tovani.example"_s, u"demo-tim-121"_s);
    launch(u"sop-1"_s, ZTComponentTags::simpleOrderProcessorApp);
    ZTSimpleOrderProcessorApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTSimpleOrderProcessorApp>();
            return app && app->noTemplatesLabel()->isVisible();
        },
        kLimitMs));
    EXPECT_EQ(app->noTemplatesLabel()->text(), ApplicationText::current().sopNoTemplates());
    EXPECT_FALSE(app->pages());
    QTest::mouseClick(app->refreshButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return app->pages() && app->pages()->isVisible(); }, kLimitMs));
    EXPECT_EQ(app->state().templates().size(), 3);
}

} // namespace test_sop_program
} // namespace zt
