/*
 * Tests how a form row tied to a metadata definition turns validation errors and a history diff
 * into what the user sees: a message, a label colour and an alert on a long press. The helpers
 * build errors and JSON operations, and RecordForm sets up a window whose provider scope holds the
 * diff model and the event bus. Rows take that window as parent and reach the scope through it.
 * The first two tests run the lookup functions over tables of input; the later ones build rows and
 * read back their label, message box and visibility.
 */
#include "widgets/form/zt_corvane_form_field.h"

#include "widgets/form/zt_input_error.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"

#include "zt_until.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A path of std::nullopt makes an error that names no place in the record. The schema path is the
// same for every error built here, so the tests tell errors apart by instance path and message
// alone.
CorvaneValidationError error(std::optional<QString> path, const QString &message)
{
    CorvaneValidationError e;
    e.instancePath = std::move(path);
    e.schemaPath = QStringLiteral("#/required");
    e.message = message;
    return e;
}

CorvaneMetadataDefinition definition(const QString &name)
{
    CorvaneMetadataDefinition d;
    d.name = name;
    return d;
}

JsonValue operation(const QString &op, const QString &path)
{
    return JsonValue(JsonMap::create({{QStringLiteral("op"), op}, {QStringLiteral("path"), path}}));
}

// An empty brace list gives a diff without operations, which is a different input from an absent
// diff (std::nullopt). The order of the pairs is kept, and the colour cases depend on it.
JsonList diff(std::initializer_list<std::pair<const char *, const char *>> operations)
{
    JsonList list;
    for (const auto &[op, path] : operations)
        list.push_back(operation(QString::fromUtf8(op), QString::fromUtf8(path)));
    return list;
}

// Reads the palette of the QLabel inside the row's label, so a test sees the colour used for the
// text and not just what labelColor() reports. The row must have been given a label, because
// findChild returns null when there is no QLabel.
QColor labelTextColour(const ZTFormField &row)
{
    return row.label()->findChild<QLabel *>()->palette().color(QPalette::WindowText);
}

// A record form's scope: the history diff and the event bus.
struct RecordForm
{
    RecordForm()
    {
        // The window owns the provider as its child, so the scope lives as long as the window. The
        // pointers history and bus are not owned by this struct.
        auto *scope = new ZTProvider(&window);
        history = scope->provide<ZTHistoryDiffModel>(
            [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); });
        bus = scope->provide<ZTEventBus>(
            [](const ZTProvider &) { return std::make_shared<ZTEventBus>(); });
    }
    QWidget window;
    ZTHistoryDiffModel *history = nullptr;
    ZTEventBus *bus = nullptr;
};

} // namespace

TEST(ZTValidationErrorMessage, FirstErrorOnTheFieldOrBelowIt)
{
    using ZTValidationErrorMessageMixin::fetchErrorMessage;
    struct Case
    {
        const char *what;
        QList<CorvaneValidationError> errors;
        const char *message;
    };
    // The field asked for is title in each case. Its own path matches, and so does anything behind
    // a further slash, as in /title/0, while /titles and /title2/x merely begin with the same
    // letters. Among several matches the order of the list decides.
    const Case cases[] = {
        {"exact path", {error(QStringLiteral("/title"), QStringLiteral("too long"))}, "too long"},
        {"below the field",
         {error(QStringLiteral("/title/0"), QStringLiteral("must be a text"))},
         "must be a text"},
        {"a field with the same start",
         {error(QStringLiteral("/titles"), QStringLiteral("other field")),
          error(QStringLiteral("/title2/x"), QStringLiteral("other field too"))},
         ""},
        {"two errors: the first",
         {error(QStringLiteral("/other"), QStringLiteral("not this")),
          error(QStringLiteral("/title"), QStringLiteral("first")),
          error(QStringLiteral("/title"), QStringLiteral("second"))},
         "first"},
        {"cut before missing",
         {error(QStringLiteral("/title"),
                QStringLiteral("must have required property missing: title missing: again"))},
         "must have required property"},
        {"no path", {error(std::nullopt, QStringLiteral("whole record"))}, ""},
        {"the root", {error(QStringLiteral("/"), QStringLiteral("whole record"))}, ""},
        {"no errors", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // In the "cut before missing" case the text ends at the first "missing:" and loses the
        // space before it, which leaves "must have required property". Cutting at the last one
        // would leave "missing: title" in the message.
        EXPECT_EQ(fetchErrorMessage(c.errors, QStringLiteral("title")),
                  QString::fromUtf8(c.message));
    }
}

TEST(ZTCorvaneFormField, HistoryColourOrder)
{
    const QColor green = ZTCorvaneFormField::addedColor();
    const QColor red = ZTCorvaneFormField::removedColor();
    const QColor amber = ZTCorvaneFormField::replacedColor();
    const QColor blue = ZTCorvaneFormField::changedColor();
    // The literal values pin the palette itself. The cases below compare against the same four
    // functions, so they would not notice a changed colour.
    EXPECT_EQ(green, QColor::fromRgba(0xFF198754));
    EXPECT_EQ(red, QColor::fromRgba(0xFFDC3545));
    EXPECT_EQ(amber, QColor::fromRgba(0xFFFFC107));
    EXPECT_EQ(blue, QColor::fromRgba(0xFF2196F3));
    struct Case
    {
        const char *what;
        std::optional<JsonList> diff;
        std::optional<QColor> colour;
    };
    // The weaker operation stands first in the mixed cases, so taking the first match would fail:
    // replace then add gives green, move then replace gives amber. Unlike the error lookup, the
    // colour needs the exact path, so /title/0 colours nothing.
    const Case cases[] = {
        {"null diff", std::nullopt, std::nullopt},
        {"empty diff", diff({}), std::nullopt},
        {"add and replace", diff({{"replace", "/title"}, {"add", "/title"}}), green},
        {"remove and replace", diff({{"replace", "/title"}, {"remove", "/title"}}), red},
        {"replace and move", diff({{"move", "/title"}, {"replace", "/title"}}), amber},
        {"only a move", diff({{"move", "/title"}}), blue},
        {"replace below the field", diff({{"replace", "/title/0"}}), std::nullopt},
        {"a longer name", diff({{"add", "/titles"}}), std::nullopt},
        {"another field", diff({{"add", "/name"}, {"replace", "/title"}}), amber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTCorvaneFormField::historyColor(c.diff, QStringLiteral("title")), c.colour);
    }
    // Operations that are no maps are passed over.
    JsonList odd = diff({{"remove", "/title"}});
    // The bare string goes in front, so the search has to step over it and still reach the remove
    // behind it. Were its text read as an operation, the result would be green instead of red.
    odd.insert(odd.begin(), JsonValue(QStringLiteral("add /title")));
    EXPECT_EQ(ZTCorvaneFormField::historyColor(odd, QStringLiteral("title")), red);
}

TEST(ZTCorvaneFormField, ValidationMessageOfItsField)
{
    RecordForm form;
    // Both errors belong to title. The first in the list wins although the second has the more
    // exact path, and its message is shortened to the part before "missing:".
    const QList<CorvaneValidationError> errors = {
        error(QStringLiteral("/title/2"), QStringLiteral("<b>three</b> missing: x")),
        error(QStringLiteral("/title"), QStringLiteral("second"))};
    // The row lives on the stack and has the form's window as parent, so it must be declared after
    // the form. It is then destroyed first and leaves the window before the window deletes its
    // children.
    ZTCorvaneFormField row({.definition = definition(QStringLiteral("title")),
                            .validationErrors = errors,
                            .label = fixedText(QStringLiteral("Title"))},
                           &form.window);
    ASSERT_NE(row.messageBox(), nullptr);
    EXPECT_EQ(row.messageBox()->message(), QStringLiteral("<b>three</b>"));
    // Plain text format makes the tags in a message appear as typed instead of being rendered as
    // markup.
    EXPECT_EQ(row.messageBox()->text()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.minimumHeight(), 42);

    // The name tit is a beginning of title, so this row fails if paths are compared by prefix
    // without regard to the slash.
    ZTCorvaneFormField other(
        {.definition = definition(QStringLiteral("tit")), .validationErrors = errors},
        &form.window);
    EXPECT_EQ(other.messageBox(), nullptr);
    ZTCorvaneFormField empty({.definition = definition(QStringLiteral("title")),
                              .validationErrors = QList<CorvaneValidationError>{}},
                             &form.window);
    EXPECT_EQ(empty.messageBox(), nullptr);
}

TEST(ZTCorvaneFormField, LabelFollowsTheHistoryDiff)
{
    RecordForm form;
    ZTCorvaneFormField title({.definition = definition(QStringLiteral("title")),
                              .label = fixedText(QStringLiteral("Title"))},
                             &form.window);
    ZTCorvaneFormField name({.definition = definition(QStringLiteral("name")),
                             .label = fixedText(QStringLiteral("Name"))},
                            &form.window);
    // Taken before a diff is set, as the reference for the check that the label returns to its
    // theme colour.
    const QColor themed = labelTextColour(title);
    EXPECT_FALSE(title.labelColor().has_value());

    // One new diff recolours every row at once.
    form.history->setDiff(diff({{"add", "/title"}, {"move", "/name"}}));
    // No events are processed after setDiff, so the rows have to update within that call.
    EXPECT_EQ(title.labelColor(), ZTCorvaneFormField::addedColor());
    EXPECT_EQ(labelTextColour(title), ZTCorvaneFormField::addedColor());
    EXPECT_EQ(name.labelColor(), ZTCorvaneFormField::changedColor());

    // An absent diff must clear the colour again, not leave the last one standing.
    form.history->setDiff(std::nullopt);
    EXPECT_FALSE(title.labelColor().has_value());
    EXPECT_EQ(labelTextColour(title), themed);
}

TEST(ZTCorvaneFormField, WithoutDefinitionAPlainRow)
{
    RecordForm form;
    // The diff and the error below both fit /title, so a row that guessed its field from the label
    // or the error would show a colour or a message.
    form.history->setDiff(diff({{"add", "/title"}}));
    int alerts = 0;
    auto subscription =
        form.bus->listen<AlertEvent>(&form.window, [&](const AlertEvent &) { ++alerts; });
    auto *row = new ZTCorvaneFormField(
        {.validationErrors = QList{error(QStringLiteral("/title"), QStringLiteral("bad"))},
         .label = fixedText(QStringLiteral("Title")),
         .longPressMs = 1},
        &form.window);
    EXPECT_EQ(row->messageBox(), nullptr);
    EXPECT_FALSE(row->labelColor().has_value());
    form.window.show();
    QTest::mousePress(row->label()->findChild<QLabel *>(), Qt::LeftButton);
    // Running events while the button is held gives a 1 ms long press time to fire; without this
    // the count of zero would prove nothing.
    runEventsFor(30);
    EXPECT_EQ(alerts, 0);
}

TEST(ZTCorvaneFormField, LongPressShowsTheFieldName)
{
    RecordForm form;
    std::optional<AlertEvent> alert;
    auto subscription =
        form.bus->listen<AlertEvent>(&form.window, [&](const AlertEvent &e) { alert = e; });
    auto *row = new ZTCorvaneFormField({.definition = definition(QStringLiteral("title")),
                                        .label = fixedText(QStringLiteral("Title")),
                                        .longPressMs = 1,
                                        .bus = form.bus},
                                       &form.window);
    form.window.show();
    QLabel *text = row->label()->findChild<QLabel *>();
    QTest::mousePress(text, Qt::LeftButton);
    // The button stays down while events run, since the alert is raised by holding and not by
    // releasing. The assertion also guards the reads of alert that follow.
    ASSERT_TRUE(waitUntil([&] { return alert.has_value(); }));
    QTest::mouseRelease(text, Qt::LeftButton);
    // Message and link both carry the definition's name, title, and not the label text, Title.
    EXPECT_EQ(alert->message, QStringLiteral("title"));
    EXPECT_EQ(alert->link, QStringLiteral("title"));
    EXPECT_EQ(alert->severity, NotificationSeverity::ok);
}

TEST(ZTCorvaneFormField, HiddenFlagPassesOn)
{
    RecordForm form;
    auto *child = new QLineEdit(QStringLiteral("kept"));
    auto *row = new ZTCorvaneFormField(
        {.definition = definition(QStringLiteral("title")), .child = child, .hidden = true},
        &form.window);
    // Showing the parent normally shows its children too, so this checks that the hidden flag
    // holds against it.
    form.window.show();
    EXPECT_TRUE(row->isRowHidden());
    EXPECT_FALSE(row->isVisible());
    row->setRowHidden(false);
    EXPECT_TRUE(row->isVisible());
    // The text survives because the row keeps the same child while hidden instead of building it
    // anew.
    EXPECT_EQ(child->text(), QStringLiteral("kept"));
}
