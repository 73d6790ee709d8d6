/*
 * Drives an e-mail field with simulated keys and checks its text colour, validity, reports and
 * submits. A helper puts the field in a shown window and records what its callbacks say, and the
 * tests compare those records with the field's own state. Typing goes through the inner editor,
 * because text set from code produces no report.
 */
#include "widgets/inputs/zt_email_input.h"

#include "widgets/form/zt_input_error.h"

#include "pkg_widgets/input/zt_text_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct EmailForm
{
    // Replaces any onChanged and onSubmit the caller put in the options. The change callback reads
    // the input member, which stays null until the field's constructor has returned, so no edit
    // may be reported during construction.
    explicit EmailForm(ZTEmailInput::Options options = {})
    {
        options.onChanged = [this](const QString &t) {
            // The colour changes after the owner has heard the edit.
            changes.append(t);
            validWhenTold.append(input->isValidAddress());
        };
        options.onSubmit = [this] { ++submits; };
        input = new ZTEmailInput(std::move(options), &window);
        window.show();
        QApplication::processEvents();
    }
    void type(const QString &keys)
    {
        input->input()->editor()->setFocus();
        QTest::keyClicks(input->input()->editor(), keys);
    }
    bool red() const { return input->textColor() == ZTErrorBox::color(); }

    QWidget window;
    ZTEmailInput *input = nullptr;
    QStringList changes;
    QList<bool> validWhenTold;
    int submits = 0;
};

} // namespace

TEST(ZTEmailInput, TextTurnsFromRedToNormalAsSoonAsTheAddressIsValid)
{
    EmailForm form;
    EXPECT_TRUE(form.red());
    form.type(QStringLiteral("jan@example"));
    EXPECT_TRUE(form.red());
    EXPECT_FALSE(form.input->isValidAddress());
    form.type(QStringLiteral("."));
    EXPECT_TRUE(form.red());
    form.type(QStringLiteral("n"));
    EXPECT_FALSE(form.red());
    EXPECT_TRUE(form.input->isValidAddress());
    EXPECT_EQ(form.input->input()->editor()->palette().color(QPalette::Text),
              ZTTextInput({}).effectiveTextColor());
    EXPECT_EQ(form.changes.last(), QStringLiteral("jan@example.n"));
    EXPECT_FALSE(form.validWhenTold.last());
    QTest::keyClick(form.input->input()->editor(), Qt::Key_Backspace);
    EXPECT_TRUE(form.red());
    QTest::keyClick(form.input->input()->editor(), Qt::Key_Return);
    EXPECT_EQ(form.submits, 1);
}

TEST(ZTEmailInput, InitialSetAndClear)
{
    const struct
    {
        QString initial;
        bool red;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("jan@example.nl"), false},
        {QStringLiteral("jan@"), true},
    };
    for (const auto &c : cases) {
        EmailForm form({.text = c.initial});
        EXPECT_EQ(form.input->text(), c.initial);
        EXPECT_EQ(form.red(), c.red) << c.initial.toStdString();
    }

    EmailForm form;
    form.input->setText(QStringLiteral("piet@example.nl"));
    EXPECT_FALSE(form.red());
    EXPECT_TRUE(form.changes.isEmpty());
    // Clearing keeps the colour of the address seen last until the next edit.
    form.input->clear();
    EXPECT_EQ(form.input->text(), QString());
    EXPECT_FALSE(form.red());
    // One key makes the field judge again: "p" alone is no address, so the colour kept from the
    // earlier text turns red.
    form.type(QStringLiteral("p"));
    EXPECT_TRUE(form.red());
}

TEST(ZTEmailInput, DisabledTakesNoTypingAndAnEMailKeyboard)
{
    EmailForm form({.text = QStringLiteral("a@b.nl"), .disabled = true});
    EXPECT_TRUE(form.input->isDisabled());
    form.type(QStringLiteral("x"));
    EXPECT_EQ(form.input->text(), QStringLiteral("a@b.nl"));
    EXPECT_TRUE(form.changes.isEmpty());
    form.input->setDisabled(false);
    // The same focus and key click work once the field is enabled, which shows that the empty
    // change list above came from the disabled state.
    form.type(QStringLiteral("l"));
    EXPECT_EQ(form.input->text(), QStringLiteral("a@b.nll"));
    EXPECT_TRUE(
        form.input->input()->lineEdit()->inputMethodHints().testFlag(Qt::ImhEmailCharactersOnly));
}
