/*
 * Checks the two-language text input, the label that shows such texts, and a text input that
 * fetches suggestions while the user types. The language tests feed in JSON and read back fields,
 * rows and reports, switching the process-wide default locale where names depend on it. The
 * suggestion test supplies a coroutine in place of a server and plays its delays against the
 * field's debounce, so its waiting times have to stay in proportion to each other.
 */
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/inputs/zt_type_ahead_input.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;
using namespace std::chrono_literals;

namespace {

class LocaleScope
{
public:
    // m_saved is initialised before this body runs, and a default-constructed QLocale copies the
    // current default, so it holds the locale from before the switch.
    explicit LocaleScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace

TEST(ZTLocaleTextInput, ReportsBothCodesFromTheFirstChange)
{
    struct Row
    {
        const char *name;
        QString initial;
        QString dutch, english;
    };
    const Row rows[] = {
        {"empty", "", "", ""},
        {"not JSON", "no json", "", ""},
        {"English only", R"({"en_US":"Hello"})", "", "Hello"},
        {"both", R"({"en_US":"Hello","nl_NL":"Hallo"})", "Hallo", "Hello"},
    };
    zt::testing::CapturedLog quiet; // unreadable JSON is logged; not printed here
    for (const Row &row : rows) {
        // Declared before the window: locals are destroyed in reverse order, so the list outlives
        // the field whose callback refers to it.
        QStringList reports;
        QWidget window;
        auto *input = new ZTLocaleTextInput(
            {.value = row.initial, .onChanged = [&](const QString &v) { reports << v; }}, &window);
        window.show();
        EXPECT_EQ(input->field("nl_NL")->text(), row.dutch) << row.name;
        EXPECT_EQ(input->field("en_US")->text(), row.english) << row.name;
        QLineEdit *dutch = input->field("nl_NL")->lineEdit();
        dutch->setFocus();
        QTest::keyClicks(dutch, "!");
        ASSERT_EQ(reports.size(), 1) << row.name;
        // Both codes are reported, nl_NL first, whatever the initial text held. The row "both"
        // gives {"nl_NL":"Hallo!","en_US":"Hello"}, and "English only" gives a Dutch text of just
        // "!".
        EXPECT_EQ(reports.first(),
                  QStringLiteral(R"({"nl_NL":"%1!","en_US":"%2"})").arg(row.dutch, row.english))
            << row.name;
    }
    QStringList reports;
    ZTLocaleTextInput input({.value = R"({"nl_NL":"a","en_US":"b"})",
                             .onChanged = [&](const QString &v) { reports << v; }});
    // A code missing from the new text empties its field instead of keeping the old value: the "a"
    // is gone.
    input.setText(R"({"en_US":"only"})");
    EXPECT_EQ(input.text(), R"({"nl_NL":"","en_US":"only"})");
    input.clear();
    EXPECT_EQ(input.text(), R"({"nl_NL":"","en_US":""})");
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(input.field("nl_NL")->labelText(), "Nederlands");
}

TEST(ZTLocaleLabel, FormRowsInKeyOrderNamedInTheCurrentLanguageAndOtherKeysShown)
{
    LocaleScope english(QLocale::English);
    QWidget window;
    auto *label = new ZTLocaleLabel(
        JsonObjectV2::fromJsonString(u"{\"en_US\":\"<b>Hi</b>\",\"nl_NL\":\"Hoi\"}"),
        ViewType::form, false, &window);
    ASSERT_EQ(label->rows().size(), 2);
    auto *first = dynamic_cast<ZTCorvaneFormField *>(label->rows().at(0));
    auto *second = dynamic_cast<ZTCorvaneFormField *>(label->rows().at(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->labelText(), "English");
    EXPECT_EQ(second->labelText(), "Dutch");
    EXPECT_EQ(dynamic_cast<ZTLabel *>(first->child())->shownText(), "<b>Hi</b>"); // plain text
    ASSERT_TRUE(first->border().has_value());
    EXPECT_TRUE(first->border()->bottom.has_value()) << "the divider below the first row only";
    // Holds without a border as well as with a border that lacks a bottom side.
    EXPECT_FALSE(second->border() && second->border()->bottom.has_value());
    {
        // This scope ends at the closing brace and puts English back, not the locale from before
        // the test.
        LocaleScope dutch(QLocale::Dutch);
        EXPECT_EQ(ZTLocaleLabel::languageName("en_US"), "Engels");
        EXPECT_EQ(ZTLocaleLabel::languageName("nl_NL"), "Nederlands");
    }
    const auto [labelWidth, dataWidth] = ZTLocaleLabel::innerWidths(150, 450);
    EXPECT_DOUBLE_EQ(labelWidth, 97.5);
    EXPECT_DOUBLE_EQ(dataWidth, 312.5);

    // A key outside the two languages shows a row of its own, noted once, and nothing throws.
    zt::testing::CapturedLog log(QStringLiteral("ZTLocaleLabel"));
    ZTLocaleLabel other(JsonObjectV2::fromJsonString(u"{\"de_DE\":\"Hallo\"}"), ViewType::form);
    ZTLocaleLabel again(JsonObjectV2::fromJsonString(u"{\"de_DE\":\"Hallo\"}"), ViewType::form);
    ASSERT_EQ(other.rows().size(), 1);
    EXPECT_EQ(dynamic_cast<ZTCorvaneFormField *>(other.rows().first())->labelText(), "de_DE");
    // Two labels met the same key and left one record, so what has been noted is remembered
    // outside the single label.
    EXPECT_EQ(log.records.size(), 1u);

    // Another view: the current language's text, "--" counting as none.
    LocaleScope dutch(QLocale::Dutch);
    ZTLocaleLabel tile(JsonObjectV2::fromJsonString(u"{\"nl_NL\":\"--\",\"en_US\":\"Hello\"}"),
                       ViewType::tile);
    ASSERT_EQ(tile.rows().size(), 1);
    EXPECT_EQ(dynamic_cast<ZTLabel *>(tile.rows().first())->shownText(), "Hello");
}

TEST(ZTTextInputWithTypeAhead, AsksAfterTheLastKeyDropsLateAnswersAndReportsAChoiceOnce)
{
    LocaleScope english(QLocale::English);
    // Answers "<text>-a", "<text>-b"; "slow" answers late, "none" with nothing, "fail" throws.
    auto suggestions = [](QString text) -> QCoro::Task<QStringList> {
        // text is a parameter taken by value, so it lives in the coroutine frame and stays valid
        // across the wait; a reference could dangle by then.
        if (text.startsWith(u"slow"))
            co_await QCoro::sleepFor(400ms);
        if (text.endsWith(u"none"))
            co_return QStringList{};
        if (text.endsWith(u"fail"))
            throw std::runtime_error("the server said no");
        co_return QStringList{text + QStringLiteral("-a"), text + QStringLiteral("-b")};
    };
    QStringList reports;
    QWidget window;
    window.resize(400, 300);
    auto *field =
        new ZTTextInputWithTypeAhead({.onChanged = [&](const QString &t) { reports << t; },
                                      .suggestions = suggestions,
                                      .debounce = 30ms},
                                     &window);
    field->setGeometry(10, 10, 300, 60);
    window.show();
    EXPECT_TRUE(field->isTypeAhead());
    QLineEdit *line = field->input()->lineEdit();
    line->setFocus();
    QTest::keyClicks(line, "ab");
    // Checked without any wait: each key is reported straight away, while the question for
    // suggestions is held back by the debounce.
    EXPECT_EQ(reports, (QStringList{"a", "ab"}));
    ASSERT_TRUE(waitUntil([&] { return !field->shownSuggestions().isEmpty(); }));
    EXPECT_EQ(field->shownSuggestions(), (QStringList{"ab-a", "ab-b"}));

    // The reports are now "a", "ab" and "ab-b". If putting the choice in the line also counted as
    // an edit, there would be a fourth.
    field->choose(QStringLiteral("ab-b"));
    EXPECT_EQ(field->text(), "ab-b");
    EXPECT_EQ(reports.last(), "ab-b");
    EXPECT_EQ(reports.size(), 3) << "one report for the choice";
    EXPECT_EQ(field->suggestionBox(), nullptr);

    for (const auto &[typed, message] :
         {std::pair{"none", "No items found!"}, std::pair{"fail", "Error: the server said no"}}) {
        field->clear();
        QTest::keyClicks(line, typed);
        ASSERT_TRUE(waitUntil([&] { return field->shownMessage() == message; })) << typed;
    }

    // A late answer for an older text is dropped: the newer one stands.
    field->clear();
    QTest::keyClicks(line, "slow");
    // Longer than the 30 ms debounce and shorter than the 400 ms answer, so the question for
    // "slow" is out and still open when the next keys come.
    QTest::qWait(60); // asked, answer out
    QTest::keyClicks(line, "er");
    ASSERT_TRUE(
        waitUntil([&] { return !field->isAsking() && !field->shownSuggestions().isEmpty(); }));
    // "slower" also starts with "slow" and takes as long to answer. The extra half second gives a
    // stale answer time to arrive and replace the list before the check.
    QTest::qWait(500);
    EXPECT_EQ(field->shownSuggestions(), (QStringList{"slower-a", "slower-b"}));

    // Deleted while an answer is out: nothing happens when it comes.
    QTest::keyClicks(line, "!");
    QTest::qWait(60);
    // The question for "slower!" is open for 400 ms, and the wait below outlasts it, so the answer
    // comes with its field gone. The line pointer dangles from here on and must not be used.
    delete field;
    QTest::qWait(500);
    drainMicrotasks();

    // Five lines: plain, whatever the callback.
    ZTTextInputWithTypeAhead plain({.maxLines = 5, .suggestions = suggestions});
    EXPECT_FALSE(plain.isTypeAhead());
    EXPECT_TRUE(plain.input()->isMultiLine());
    plain.setText(QStringLiteral("x"));
    EXPECT_EQ(plain.text(), "x");
}
