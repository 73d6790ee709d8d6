/*
 * Checks the yes/no dialog, from its question and file name rules to its buttons, labels and
 * colours, and the close confirmation that supplies parameters for it. The two text rules are
 * plain functions run through tables, while the other tests build real dialogs and run the event
 * loop where something happens later. Default locale and theme belong to the whole application, so
 * a test that changes them saves the old value first and puts it back at the end.
 */
#include "application/dialogs/zt_close_confirmation.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

#include "core/services/i_file_io.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "zt_until.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// Title and question are functions, not fixed texts. The delay of one millisecond keeps short the
// wait between a press and the close.
ZTYesNoDialog::Params questionParams()
{
    return {.title = [] { return QStringLiteral("Delete"); },
            .question = [] { return QStringLiteral("Delete file 'a.pdf'"); },
            .closeDelay = 1ms};
}

// Keeps what the dialog wants saved in memory and touches no disk. There is no co_await in the
// body, so the write is already recorded when the call returns; the returned path is made up.
class FakeFileIo final : public IFileIo
{
public:
    QCoro::Task<QString> writeStringToDownloadFolderWithNotification(QString content,
                                                                     QString fileName) override
    {
        writes.append({content, fileName});
        co_return QStringLiteral("/downloads/") + fileName;
    }
    QList<std::pair<QString, QString>> writes;
};

// Starts from the empty record, so a test says nothing about any field but the name.
CorvaneCustomer customer(const QString &name)
{
    CorvaneCustomer c = CorvaneCustomer::empty();
    c.name = name;
    return c;
}

} // namespace

TEST(ZTYesNoDialog, QuestionGetsOneQuestionMarkAndDoubledMarksFold)
{
    struct Case
    {
        const char *question;
        const char *shown;
    };
    const Case cases[] = {
        {"Delete file 'a.pdf'", "Delete file 'a.pdf'?"},
        {"Sure?", "Sure?"},
        {"Sure?.", "Sure?"},
        {"Sure??", "Sure??"},
        {"A?? B", "A? B?"},
        {"Sure.", "Sure.?"},
        {"", "?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTYesNoDialog::completeQuestion(QString::fromUtf8(c.question)),
                  QString::fromUtf8(c.shown))
            << c.question;
}

TEST(ZTYesNoDialog, ExportNameIsTheImpersonatedElseOwnCustomerElseDefaultMadeSafe)
{
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    const CorvaneCustomer acme = customer(QStringLiteral("Acme"));
    const CorvaneCustomer other = customer(QStringLiteral("Other"));
    const CorvaneCustomer nameless = customer(QString());
    const CorvaneCustomer climbing = customer(QStringLiteral("../x/y"));
    struct Case
    {
        const char *name;
        const CorvaneCustomer *impersonated;
        const CorvaneCustomer *own;
        QString prefix;
    };
    // The impersonated customer goes before the own one, and a missing customer or an empty name
    // both give "default". In "../x/y" each slash turns into an underscore while the dots stay,
    // giving ".._x_y".
    const Case cases[] = {
        {"impersonated wins", &other, &acme, QStringLiteral("Other_data_")},
        {"own customer", nullptr, &acme, QStringLiteral("Acme_data_")},
        {"no customer", nullptr, nullptr, QStringLiteral("default_data_")},
        {"a customer without a name", nullptr, &nameless, QStringLiteral("default_data_")},
        {"separators do not leave the folder", nullptr, &climbing, QStringLiteral(".._x_y_data_")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = ZTYesNoDialog::exportFileName(c.impersonated, c.own, time);
        EXPECT_TRUE(name.startsWith(c.prefix)) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".txt")));
        EXPECT_FALSE(name.contains(u'/'));
        EXPECT_FALSE(name.contains(u':'));
        EXPECT_TRUE(name.contains(QStringLiteral("2026-03-04_05-06-07"))) << name.toStdString();
    }
    // Two exports within the same second must not share a name, so one millisecond more has to
    // change it.
    EXPECT_NE(ZTYesNoDialog::exportFileName(nullptr, &acme, time),
              ZTYesNoDialog::exportFileName(nullptr, &acme, time.addMSecs(1)));
}

TEST(ZTYesNoDialog, ClosesOnceWithTheFirstAnswer)
{
    for (const bool yesFirst : {true, false}) {
        SCOPED_TRACE(yesFirst);
        QWidget window;
        window.resize(900, 700);
        window.show();
        // The outer optional tells whether the task has finished, the inner one carries the
        // dialog's answer. The wait below looks at the outer one.
        std::optional<std::optional<QString>> got;
        // The lambda captures nothing and gets all it needs as parameters, which live in the
        // coroutine's own frame. The result is passed by reference, so it is declared before the
        // task and outlives it.
        auto run = [](QWidget *opener,
                      std::optional<std::optional<QString>> &out) -> QCoro::Task<> {
            out = co_await ZTYesNoDialog::ask(opener, questionParams());
        };
        // A QCoro task runs at once up to its first suspension, so the dialog can be looked up
        // under the window on the next line.
        auto task = run(&window, got);
        auto *dialog = window.findChild<ZTYesNoDialog *>();
        ASSERT_NE(dialog, nullptr);
        ZTModalWindow *modal = ZTModalWindow::of(dialog);
        QSignalSpy finished(modal, &ZTModalWindow::finished);
        ZTIconButton *first = yesFirst ? dialog->yesButton() : dialog->noButton();
        QTest::mouseClick(first->ink(), Qt::LeftButton);
        EXPECT_TRUE(dialog->isProcessing());
        EXPECT_TRUE(dialog->yesButton()->isDisabledButton());
        EXPECT_TRUE(dialog->noButton()->isDisabledButton());
        // Calling the handlers directly goes past the disabled buttons, and the click further down
        // goes through the other button. Neither may change the first answer or finish the window
        // a second time.
        dialog->ON_YesClick();
        dialog->ON_NoClick();
        ZTIconButton *second = yesFirst ? dialog->noButton() : dialog->yesButton();
        QTest::mouseClick(second->ink(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(*got, yesFirst ? ZTYesNoDialog::kYes : ZTYesNoDialog::kNo);
    }
}

TEST(ZTYesNoDialog, ExportHandsTheDataAndNameToTheSaverAndStaysOpen)
{
    const QLocale before;
    // The expected label "Export" is English, so the locale is fixed before the dialog is made.
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    QWidget window;
    FakeFileIo files;
    ZTYesNoDialog::Params params = questionParams();
    params.exportData = QStringLiteral("a;b\n1;2");
    params.files = &files;
    auto *dialog = new ZTYesNoDialog(std::move(params), &window);
    ASSERT_NE(dialog->exportButton(), nullptr);
    EXPECT_EQ(dialog->exportButton()->labelText(), QStringLiteral("Export"));
    QTest::mouseClick(dialog->exportButton()->ink(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return files.writes.size() == 1; }));
    EXPECT_EQ(files.writes[0].first, QStringLiteral("a;b\n1;2"));
    EXPECT_TRUE(files.writes[0].second.startsWith(QStringLiteral("default_data_")));
    // Exporting is no answer: the dialog is neither busy nor answered afterwards, and Yes and No
    // remain to be chosen.
    EXPECT_FALSE(dialog->isProcessing());
    EXPECT_FALSE(dialog->answer().isAnswered());

    // Parameters without export data and a saver give no Export button at all, not a hidden or
    // disabled one.
    auto *plain = new ZTYesNoDialog(questionParams(), &window);
    EXPECT_EQ(plain->exportButton(), nullptr);
    QLocale::setDefault(before);
}

TEST(ZTYesNoDialog, ShowsOnlyTheLinesItHasAndABlueIconByDefault)
{
    ZTYesNoDialog::Params params = questionParams();
    params.details = [] { return QStringLiteral("<b>x</b>"); };
    // A warning function that returns an empty text still gets its label, which stays hidden.
    // Leaving the function out, as for the bare dialog below, makes no label, so its accessor
    // gives null.
    params.warning = [] { return QString(); };
    ZTYesNoDialog dialog(std::move(params));
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_NE(dialog.detailsLabel(), nullptr);
    // The tags appear as typed: details are shown as plain text and not read as markup.
    EXPECT_EQ(dialog.detailsLabel()->shownText(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(dialog.detailsLabel()->width(), 450);
    ASSERT_NE(dialog.warningLabel(), nullptr);
    EXPECT_FALSE(dialog.warningLabel()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.questionLabel()->shownText(), QStringLiteral("Delete file 'a.pdf'?"));
    auto *icon = dialog.findChild<ZTIcon *>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->effectiveColor(), ZTYesNoDialog::defaultIconColor());
    EXPECT_EQ(icon->effectiveSize(), 48);
    EXPECT_EQ(dialog.footer()->row()->spacing(), 10);

    ZTYesNoDialog bare(questionParams());
    EXPECT_EQ(bare.detailsLabel(), nullptr);
    EXPECT_EQ(bare.warningLabel(), nullptr);
}

TEST(ZTYesNoDialog, ButtonLabelsAreBlackOrWhiteAgainstTheFooterAndFollowTheTheme)
{
    const ThemeData saved = ThemeQt::current();
    auto labelInk = [](const ZTIconButton *button) { return button->labelColor(); };
    ThemeData light = ThemeData::standardLight();
    ThemeData pale = light;
    ZTDialogThemeExtension paleFooter;
    paleFooter.footerColor = QColor(0xFFBBDEFB);
    pale.extensions = {paleFooter};
    pale.colorScheme.primary = *paleFooter.footerColor; // widgets hear of a new palette
    EXPECT_EQ(ZTDialogLook::of(pale).onFooter, QColor(Qt::black));
    ThemeQt::apply(light);
    ZTYesNoDialog::Params params = questionParams();
    params.exportData = QStringLiteral("data");
    ZTYesNoDialog dialog(std::move(params));
    dialog.show();
    // The dialog stays open while the themes change, so this checks that existing buttons take the
    // new ink, not only newly made ones. Events are processed after each change to let it reach
    // the widgets.
    for (const ThemeData &theme : {light, pale, ThemeData::standardDark()}) {
        ThemeQt::apply(theme);
        QCoreApplication::processEvents();
        const ZTDialogLook look = ZTDialogLook::of(theme);
        SCOPED_TRACE(look.footer.name().toStdString());
        const QColor expected = look.onFooter;
        for (const ZTIconButton *button :
             {dialog.yesButton(), dialog.noButton(), dialog.exportButton()}) {
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(labelInk(button), expected);
        }
    }
    ThemeQt::apply(saved);
    // Style sheet and palette are application-wide too, and are cleared so that later tests do not
    // inherit them.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

TEST(ZTCloseConfirmation, AsksToCloseTheApplicationInBothLanguages)
{
    const QLocale before;
    for (const auto &[locale, title, question] :
         {std::tuple{"en_GB", "Close", "Close the Zelmo Media Manager application?"},
          std::tuple{"nl_NL", "Sluiten", "Zelmo Media Manager afsluiten?"}}) {
        // The locale is set before the parameters are made, so both the title and the question are
        // made under it.
        QLocale::setDefault(QLocale(QString::fromUtf8(locale)));
        ZTYesNoDialog dialog(ZTCloseConfirmation::params());
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.header()->heading()->shownText(), QString::fromUtf8(title));
        EXPECT_EQ(dialog.questionLabel()->shownText(), QString::fromUtf8(question));
        EXPECT_EQ(dialog.box()->width(), 480);
        EXPECT_EQ(dialog.findChild<ZTIcon *>()->icon(), ZTControlIcons::close);
    }
    QLocale::setDefault(before);
}
