// The shop duplicates report made by the program's makers over anna's demo world.
#include "../../../core/file_system/tests/file_system_world.h"

#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_shop_duplicates_report_dialog.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/common/zt_scope_context.h"
#include "zt_until.h"

#include <gtest/gtest.h>

namespace zt::shop_duplicates_report_dialog_test {

using namespace Qt::StringLiterals;

// m_dialog only watches the dialog and does not own it. The dialog must therefore be deleted in
// TearDown, while m_scope and the base world it was made from still exist.
class ShopDuplicatesReportDialogTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        // The fetch needs the signed-in user, so it follows the sign-in, and it runs before the
        // test body asks the makers for a dialog.
        runTask(m_folders->fetch());
        provideWorld(m_scope);
    }
    void TearDown() override
    {
        // When a test stopped before making its dialog the pointer is null, and deleting null does
        // nothing. Draining comes before the base teardown, so work queued by the deletion still
        // finds the world in place.
        delete m_dialog.data();
        drainMicrotasks();
        FileSystemWorldTest::TearDown();
    }
    bool buttonsDisabled() const
    {
        return m_dialog->closeButton()->isDisabledButton() &&
               m_dialog->duplicatesButton()->isDisabledButton() &&
               m_dialog->exportButton()->isDisabledButton();
    }

    ZTProvider m_scope;
    QPointer<ZTShopDuplicatesReportDialog> m_dialog;
};

// Idle until Duplicates; the scan's name above the animation with every button off; the report
// and Export after it; Close answers "no" once its spinner has shown.
TEST_F(ShopDuplicatesReportDialogTest, ScansOnDuplicatesAndClosesNo)
{
    const ZTComponentContext context = componentContextOf(m_scope);
    const ZTMadeDialog made = makeDialogFactories(context).shopDuplicatesReport();
    m_dialog = qobject_cast<ZTShopDuplicatesReportDialog *>(made.dialog);
    ASSERT_TRUE(m_dialog);
    QStringList answers;
    made.answer->onAnswer([&answers](const QString &text) { answers.append(text); });
    m_dialog->show();
    EXPECT_FALSE(m_dialog->isProcessing());
    EXPECT_TRUE(m_dialog->exportButton()->isHidden());
    EXPECT_TRUE(m_server.calls(u"corvaneFolderPersister"_s, u"getFolderTreeIds"_s).isEmpty());

    // Progress texts replace one another, so each change is recorded. Reading the text once after
    // the scan would find only the closing "--".
    QStringList shown;
    QObject::connect(&m_dialog->scan().status(), &ZTChangeNotifier::changed, m_dialog,
                     [&] { shown.append(m_dialog->statusText()); });
    m_dialog->ON_DuplicatesReport();
    // No event loop runs between the call and these checks, so the busy state has to be set within
    // the call itself.
    EXPECT_TRUE(m_dialog->isProcessing());
    EXPECT_TRUE(buttonsDisabled());
    ASSERT_TRUE(waitUntil([&] { return !m_dialog->isProcessing(); }));
    EXPECT_TRUE(shown.contains(u"kaart.pdf \u2022 3 / 6"_s));
    EXPECT_EQ(m_dialog->statusText(), u"--"_s);
    EXPECT_FALSE(m_dialog->exportButton()->isHidden());
    EXPECT_FALSE(m_dialog->closeButton()->isDisabledButton());
    // The log is waited for separately, as the end of processing need not mean that the viewer
    // already shows all eleven lines.
    ASSERT_TRUE(waitUntil([&] { return m_dialog->logViewer()->shownLines().size() == 11; }));
    EXPECT_EQ(m_dialog->logViewer()->shownLines().last().message(), u"Ready..."_s);

    m_dialog->ON_CloseClick();
    EXPECT_TRUE(m_dialog->isProcessing());
    EXPECT_TRUE(buttonsDisabled());
    ASSERT_TRUE(waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QStringList{u"no"_s});
}

} // namespace zt::shop_duplicates_report_dialog_test
