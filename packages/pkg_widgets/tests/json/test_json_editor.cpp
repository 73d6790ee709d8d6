/*
 * Checks when a ZTJsonEditor tells its caller about edits and what it does with input it cannot
 * accept. EditorWindow puts the editor into a shown window and collects its reports, while the
 * tests edit through the text view, the tree's node commands or an open cell field. Reports and
 * error marks come only after a quiet time, so the tests wait for them with waitUntil(). Red marks
 * are checked by reading single pixels from a grabbed image.
 */
#include "pkg_widgets/input/zt_replace_text_with_field.h"
#include "pkg_widgets/json/zt_json_editor.h"

#include "zt_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include <chrono>

#include <gtest/gtest.h>

using namespace zt;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace json_editor_test {

// Short enough for a fast test, yet long enough that edits made back to back fall into one quiet
// time.
constexpr auto kQuiet = 40ms;

// An editor with short quiet times in a shown window, recording what it reports.
struct EditorWindow
{
    explicit EditorWindow(const QString &json)
    {
        // Fixes the language, so that a text such as "Key exists" can be compared on any machine.
        window.setLocale(QLocale(QLocale::English));
        // The callback captures this, so the object must stay where it was built. The window is
        // the editor's parent and deletes it.
        editor = new ZTJsonEditor({.json = json,
                                   .onChanged = [this](const JsonValue &v) { reports.append(v); },
                                   .changeDelay = kQuiet,
                                   .searchDelay = kQuiet},
                                  &window);
        window.resize(700, 400);
        editor->resize(700, 400);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    // Gives report i as compact JSON; i must be below reports.size(), so tests wait for the report
    // first.
    QString reported(qsizetype i) const { return QString::fromUtf8(writeJson(reports[i])); }
    // Reads the leftmost column at half height, which is on the frame and clear of the corners.
    QColor framePixel() { return editor->grab().toImage().pixelColor(0, editor->height() / 2); }
    QColor headerLinePixel()
    {
        QWidget *header = editor->header();
        return header->grab().toImage().pixelColor(header->width() / 2, header->height() - 1);
    }

    QWidget window;
    ZTJsonEditor *editor;
    QList<JsonValue> reports;
};

// Bad text is never reported and marks the frame and the header's line red until a text
// parses; quick edits are reported once, as a copy the caller may change.
TEST(ZTJsonEditor, ReportsOnceAfterQuietTimeAndMarksBadTextRed)
{
    EditorWindow w(u"{\"a\":1}"_s);
    const QColor red(Qt::red);
    EXPECT_NE(w.framePixel(), red);
    w.editor->setEditor(ZTJsonEditors::text);
    EXPECT_EQ(w.editor->textEdit()->toPlainText(), u"{\n  \"a\": 1\n}");
    w.editor->textEdit()->setPlainText(u"{\"a\":"_s);
    // The text is judged only after the quiet time, so the error cannot be expected straight away.
    ASSERT_TRUE(waitUntil([&] { return w.editor->hasError(); }));
    EXPECT_EQ(w.framePixel(), red);
    EXPECT_EQ(w.headerLinePixel(), red);

    w.editor->setEditor(ZTJsonEditors::tree);
    // The tree still holds the last good value while the text is broken.
    EXPECT_EQ(w.editor->model()->valueAt(w.editor->model()->indexOf({u"object"_s, u"a"_s})), 1);
    w.editor->setEditor(ZTJsonEditors::text);
    w.editor->format();
    EXPECT_EQ(w.editor->textEdit()->toPlainText(), u"{\n  \"a\": 1\n}");
    EXPECT_TRUE(w.editor->hasError()) << "only a text that parses clears the mark";

    // Three texts within one quiet time, the first two broken: only the last is judged, which
    // gives a single, valid report.
    for (const char *text : {"{\"b\":", "{\"b\":[", "{\"b\":[1]}"})
        w.editor->textEdit()->setPlainText(QString::fromUtf8(text));
    ASSERT_TRUE(waitUntil([&] { return !w.reports.isEmpty(); }));
    EXPECT_EQ(w.reported(0), u"{\"b\":[1]}");
    EXPECT_FALSE(w.editor->hasError());
    EXPECT_NE(w.framePixel(), red);

    // A tree edit: several quick ones, one report of the last state.
    w.editor->setEditor(ZTJsonEditors::tree);
    ZTJsonTreeModel *model = w.editor->model();
    const QModelIndex list = model->indexOf({u"object"_s, u"b"_s});
    // Each command on the list appends a 0, so [1] becomes [1,0,0,0].
    for (int i = 0; i < 3; ++i)
        w.editor->runNodeCommand(list, ZTJsonNodeCommand::number);
    w.editor->runNodeCommand(model->rootIndex(), ZTJsonNodeCommand::delete_);
    ASSERT_TRUE(waitUntil([&] { return w.reports.size() == 2; }));
    EXPECT_EQ(w.reported(1), u"{\"b\":[1,0,0,0]}") << "the root row stays";
    // Changes the reported value itself. The editor's own value must stay as it was, so the two
    // may not share data.
    w.reports[1].toMap()->set(u"b"_s, JsonValue(false));
    EXPECT_EQ(QString::fromUtf8(writeJson(w.editor->value())), u"{\"b\":[1,0,0,0]}");
    EXPECT_FALSE(w.editor->changePending()) << "nothing more to report";
    EXPECT_EQ(w.reports.size(), 2);
    w.editor->runNodeCommand(model->rootIndex(), ZTJsonNodeCommand::delete_);
    ASSERT_TRUE(waitUntil([&] { return w.reports.size() == 3; }));
    EXPECT_EQ(w.reported(2), u"{\"b\":[1,0,0,0]}") << "a root delete reports the data unchanged";
}

// A key another member has is refused: the field shows the old key again and says why; a
// value typed as a number is stored as one.
TEST(ZTJsonEditor, RefusesAKeyOfAnotherMemberAndStoresTypedNumbers)
{
    EditorWindow w(u"{\"a\":\"x\",\"b\":2}"_s);
    ZTJsonTreeModel *model = w.editor->model();
    const auto type = [&](const QModelIndex &cell, const QString &text) {
        w.editor->editCell(cell);
        ZTReplaceTextWithField *field = w.editor->openField();
        // lineEdit() may be null until the field has opened, so it is tested before its focus is.
        EXPECT_TRUE(waitUntil([&] { return field->lineEdit() && field->lineEdit()->hasFocus(); }));
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        // No Return is pressed: moving the focus away is what ends the edit and hands over the
        // text.
        w.editor->searchField()->setFocus(Qt::TabFocusReason);
    };
    type(model->indexOf({u"object"_s, u"b"_s}).siblingAtColumn(model->keyColumn()), u"a"_s);
    ASSERT_TRUE(waitUntil([&] { return w.editor->fieldTooltip() == u"Key exists"; }));
    EXPECT_EQ(w.editor->openField()->currentText(), u"b");
    EXPECT_EQ(QString::fromUtf8(writeJson(w.editor->value())), u"{\"a\":\"x\",\"b\":2}");

    type(model->indexOf({u"object"_s, u"a"_s}).siblingAtColumn(model->valueColumn()), u" 42 "_s);
    ASSERT_TRUE(waitUntil([&] { return !w.reports.isEmpty(); }));
    // This is the first report, so the refused key caused none. The blanks around 42 are dropped,
    // and the text "x" gives way to a number.
    EXPECT_EQ(w.reported(0), u"{\"a\":42,\"b\":2}");
}

} // namespace json_editor_test
