// The imposition parameters model: the default definition's text, reading a stored one (name
// and file-spec derived again, the device lower-cased, unknown keys kept), readers of the wrong
// kinds, the line lists, and when a setter notifies.
#include "core/imposition/zt_imposition_parameters_model.h"
#include "imposition_stored_model.h"

#include "pkg_widgets/icons/zt_layout_icons.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

using namespace zt;
using zt::imposition_test::readStored;
using Model = ZTImpositionParametersModel;

namespace {

// Takes the keys in the order the model writes them, so the tests can check positions with indexOf
// and mid as well as which keys exist.
QStringList keysOf(const Model &model)
{
    return model.toJson()->keys();
}

// Counts the model's notifications while it lives.
struct Notifications
{
    // The lambda holds this object's address and the connection has no context object to end it.
    // Don't copy or move a counter, and don't change the model once its counter is gone.
    explicit Notifications(Model &model)
    {
        QObject::connect(&model, &ZTChangeNotifier::changed, [this] { ++count; });
    }
    // Reading also resets, so each expectation covers only the setters called since the previous
    // take.
    int take() { return std::exchange(count, 0); }
    int count = 0;
};

// Fills only the path and the message. Two calls with the same arguments give separate but equal
// errors, which the test of the reports relies on.
CorvaneValidationError error(const char *path, const char *message)
{
    CorvaneValidationError e;
    e.instancePath = QString::fromLatin1(path);
    e.message = QString::fromLatin1(message);
    return e;
}

} // namespace

// A new definition: 30 keys, no line lists, whole defaults as integers and the others as
// decimals.
TEST(ImpositionParametersModel, TheDefaultDefinitionIsTheGoldenText)
{
    const Model model;
    // Comparing the whole text also fixes the key order and the form of each number: the sheet is
    // written as 210 and 297, the page as 105.0 and 148.0. The name drops the ".0" and reads
    // 105x148.
    EXPECT_EQ(model.toJsonText(),
              u"{\"bleed\":3,\"columns\":1,\"cropmarks-add\":true,\"cropmarks-length\":3,"
              "\"cropmarks-width\":0.2,\"fitbox-facing\":\"head-to-foot\","
              "\"fitbox-orientation\":\"north\",\"fitbox-rotation\":0.0,"
              "\"flow-direction\":\"horizontal\",\"flow-start\":\"top-left\","
              "\"horizontal-anchor\":\"center\",\"horizontal-interspace\":\"0\","
              "\"imposition-type\":\"single-sided\",\"output-device\":\"nexpress\","
              "\"page-height\":148.0,\"page-position\":\"portrait\",\"page-width\":105.0,"
              "\"proper-pageboxes\":false,\"rows\":1,\"sheet-height\":297,"
              "\"sheet-position\":\"portrait\",\"sheet-width\":210,\"name\":\"105x148\","
              "\"file-spec\":\"template_105x148.pdf\",\"sluglines-add\":true,"
              "\"sluglines-location\":\"top-bottom\",\"vertical-anchor\":\"center\","
              "\"vertical-interspace\":\"0\",\"offset-x\":0,\"offset-y\":0}"_qs);
    EXPECT_EQ(keysOf(model).size(), 30);
    EXPECT_TRUE(model.horizontalLines().isEmpty());
    // A number remembers whether it is an integer or a decimal, and its text shows which.
    EXPECT_EQ(model.sheetWidth().text(), u"210");
    EXPECT_EQ(model.pageWidth().text(), u"105.0");
}

TEST(ImpositionParametersModel, AStoredDefinitionIsLaidOverTheDefaults)
{
    struct Case
    {
        const char *what;
        const char *stored;
        const char *name;
        const char *device;
    };
    // Sizes in the name go to the nearest half. 105.3 doubled is 210.6, which rounds to 211 and
    // gives 105.5; 105.2 gives 210.4, then 210, then 105. 99.74 and 99.76 lie on either side of
    // 99.75, so they give 99.5 and 100.
    const Case cases[] = {
        {"empty", "{}", "105x148", "nexpress"},
        {"a stored name is replaced", R"({"name":"mine","page-width":210,"page-height":297})",
         "210x297", "nexpress"},
        {"105.3 to the half above", R"({"page-width":105.3})", "105.5x148", "nexpress"},
        {"105.2 to the half below", R"({"page-width":105.2})", "105x148", "nexpress"},
        {"99.74", R"({"page-width":99.74})", "99.5x148", "nexpress"},
        {"99.76", R"({"page-width":99.76})", "100x148", "nexpress"},
        {"the device lower-cased", R"({"output-device":"RICOH"})", "105x148", "ricoh"},
        {"not an object", "[1, 2]", "105x148", "nexpress"},
    };
    for (const Case &c : cases) {
        const auto model = readStored(c.stored);
        EXPECT_EQ(model->name(), QLatin1String(c.name)) << c.what;
        EXPECT_EQ(model->fileSpec(), u"template_"_qs + QLatin1String(c.name) + u".pdf"_qs)
            << c.what;
        EXPECT_EQ(model->outputDevice(), QLatin1String(c.device)) << c.what;
        // Derived again on every read: the two keys move to the end.
        EXPECT_EQ(keysOf(*model).mid(28), (QStringList{"name", "file-spec"})) << c.what;
        // Stored keys overwrite defaults instead of adding to them, and no case here has an
        // unknown key, so the count stays at 30 even for text that isn't an object.
        EXPECT_EQ(keysOf(*model).size(), 30) << c.what;
    }
    EXPECT_EQ(readStored(R"({"file-spec":"x.pdf"})")->fileSpec(), u"template_105x148.pdf");
}

TEST(ImpositionParametersModel, AnUnknownKeyIsKeptThroughReadEditAndSave)
{
    const auto model = readStored(R"({"bleed":5,"extra":{"a":[1,2.5]},"page-width":210})");
    EXPECT_EQ(model->bleed().text(), u"5");
    // Changing the bleed leaves the name alone. The page width in the next step is what makes the
    // model derive the name and file-spec again.
    model->setBleed(ZTImpositionNumber::integer(4));
    model->setPageWidth(ZTImpositionNumber::decimal(148.5));
    const QString text = model->toJsonText();
    // Looks for the nested value as raw text, so a change to its inner order or to the form of 1
    // and 2.5 would fail too.
    EXPECT_TRUE(text.contains(u"\"extra\":{\"a\":[1,2.5]}"_qs)) << text.toStdString();
    const QStringList keys = keysOf(*model);
    // The 28 defaults other than the derived pair take positions 0 to 27, so the unknown key comes
    // at 28 and the pair at 29 and 30.
    EXPECT_EQ(keys.indexOf(u"extra"_qs), 28) << "after the defaults, before the derived pair";
    EXPECT_EQ(keys.mid(29), (QStringList{"name", "file-spec"}));
    EXPECT_EQ(model->name(), u"148.5x148");

    // The copy shares nothing with the model.
    JsonMapPtr copy = model->toJson();
    // The change goes into the nested object on purpose: a copy of the top level alone would pass
    // if only a top-level key were set.
    copy->value(u"extra"_qs).toObject().set(u"b"_qs, 1);
    EXPECT_EQ(model->toJsonText(), text);
}

TEST(ImpositionParametersModel, ValuesOfTheWrongKindReadAsTheDefault)
{
    // Most of these values differ in kind from their default. "sluglines-add" is the exception: a
    // proper boolean, false against a default of true, which shows that a value of the right kind
    // still gets through.
    const auto model = readStored(R"({"horizontal-interspace":2,"vertical-interspace":true,
        "flow-start":5,"bleed":"5","columns":false,"fitbox-rotation":null,
        "cropmarks-add":"yes","proper-pageboxes":1,"sluglines-add":false,"output-device":7})");
    EXPECT_EQ(model->horizontalInterspace(), u"2") << "a number under a text key is its text";
    // Only numbers are turned into text; a boolean under a text key gives the default "0".
    EXPECT_EQ(model->verticalInterspace(), u"0");
    EXPECT_EQ(model->flowStart(), u"5");
    // The text "5" is returned as it stands, but no flow start has that name, so the icon is empty
    // and doesn't fall back to the default's.
    EXPECT_FALSE(model->flowStartIcon().has_value());
    // The other direction isn't converted: the text "5" is not parsed as a number, so the default
    // 3 is read.
    EXPECT_EQ(model->bleed().text(), u"3");
    EXPECT_EQ(model->columns().text(), u"1");
    EXPECT_EQ(model->fitboxRotation().text(), u"0.0");
    EXPECT_TRUE(model->cropmarksAdd());
    // A 1 doesn't count as true. The default here is false, so treating numbers as booleans would
    // show up.
    EXPECT_FALSE(model->properPageboxes());
    EXPECT_FALSE(model->sluglinesAdd());
    EXPECT_EQ(model->outputDevice(), u"7");
    // What was stored goes back as it was.
    EXPECT_TRUE(model->toJsonText().contains(u"\"bleed\":\"5\""_qs));
}

TEST(ImpositionParametersModel, LineListsReadAsDecimals)
{
    zt::testing::CapturedLog captured(u"ZTImpositionParametersModel"_qs);
    struct Case
    {
        const char *stored;
        QList<double> lines;
        bool warns;
    };
    // An absent key and an empty text both mean no lines and are silent. Any other wrong kind
    // warns, and one bad element drops the whole list: [20,"x"] gives nothing, not [20].
    const Case cases[] = {
        {"{}", {}, false},
        {R"({"horizontal-lines":""})", {}, false},
        {R"({"horizontal-lines":[20,50.5]})", {20.0, 50.5}, false},
        {R"({"horizontal-lines":"20"})", {}, true},
        {R"({"horizontal-lines":{"a":1}})", {}, true},
        {R"({"horizontal-lines":[20,"x"]})", {}, true},
    };
    for (const Case &c : cases) {
        const auto model = readStored(c.stored);
        // Cleared after the read, so that only warnings from the getter calls below are counted.
        captured.records.clear();
        EXPECT_EQ(model->horizontalLines(), c.lines) << c.stored;
        // Asked a second time because the warning must come once per model, while the value must
        // be the same on both calls.
        EXPECT_EQ(model->horizontalLines(), c.lines) << c.stored;
        EXPECT_EQ(captured.messages(u"ZTImpositionParametersModel"_qs, Level::WARNING).size(),
                  c.warns ? 1 : 0)
            << "once per model: " << c.stored;
        EXPECT_TRUE(model->verticalLines().isEmpty());
    }
}

TEST(ImpositionParametersModel, ASetterNotifiesOnceAndOnlyForAChange)
{
    Model model;
    Notifications n(model);
    using N = ZTImpositionNumber;

    model.setBleed(N::integer(3));
    EXPECT_EQ(n.take(), 0) << "an equal value";
    // Equality is by numeric value across both kinds, so the decimal 3.0 counts as the 3 already
    // there and is dropped. Storing it would turn the saved text from 3 into 3.0.
    model.setBleed(N::decimal(3.0));
    EXPECT_EQ(n.take(), 0) << "3.0 over 3";
    EXPECT_TRUE(model.bleed().isInteger()) << "keeps the integer";
    model.setBleed(N::decimal(3.5));
    EXPECT_EQ(n.take(), 1);
    model.setFlowStart(u"top-left"_qs);
    model.setCropmarksAdd(true);
    // Covers both setters above, each given its default value.
    EXPECT_EQ(n.take(), 0);
    model.setHorizontalInterspace(u"1"_qs);
    EXPECT_EQ(n.take(), 1);

    // A size or grid setter writes three keys and notifies once, also with an equal value.
    model.setSheetWidth(N::integer(210));
    // 210 is already the default width, so this one comes from writing the derived keys again, not
    // from a new size.
    EXPECT_EQ(n.take(), 1);
    // A name set by hand holds only until the next size or grid setter.
    model.setName(u"mine"_qs);
    EXPECT_EQ(n.take(), 1);
    model.setColumns(N::integer(2));
    EXPECT_EQ(n.take(), 1);
    // The number of columns isn't part of the name, yet setting it still replaces "mine" with the
    // name made from the page size.
    EXPECT_EQ(model.name(), u"105x148") << "columns derive the name again";
    EXPECT_EQ(keysOf(model).mid(28), (QStringList{"name", "file-spec"}));
    model.setPageHeight(N::decimal(100.5));
    EXPECT_EQ(n.take(), 1);
    EXPECT_EQ(model.fileSpec(), u"template_105x100.5.pdf");

    model.setHorizontalLines({20, 50});
    EXPECT_EQ(n.take(), 1);
    model.setHorizontalLines({20.0, 50.0});
    EXPECT_EQ(n.take(), 0) << "lists compare by value";
    // Whole line positions are saved as decimals, unlike whole numbers such as the sheet size.
    EXPECT_TRUE(model.toJsonText().contains(u"\"horizontal-lines\":[20.0,50.0]"_qs));

    model.setShowDimensions(true);
    model.setShowDimensions(true);
    // One notification for the two calls: the second sets the value that is already there.
    EXPECT_EQ(n.take(), 1);

    // A setter of the wrong kind stores nothing.
    model.setNumber(ZTImpositionParametersModel::Key::flow_start, N::integer(1));
    // The key holds text, so the number is refused: no notification, and the flow start keeps its
    // old value.
    EXPECT_EQ(n.take(), 0);
    EXPECT_EQ(model.flowStart(), u"top-left");

    // Disposing stops the notifications, not the storing: the bleed set afterwards can still be
    // read back as 9.
    model.dispose();
    model.setBleed(N::integer(9));
    EXPECT_EQ(n.take(), 0) << "silent once disposed";
    EXPECT_EQ(model.bleed().text(), u"9");
}

TEST(ImpositionParametersModel, ReportsCompareElementByElement)
{
    Model model;
    Notifications n(model);
    const auto tooWide = error("/sheet-width", "Sheet width too large (<= 350)");
    model.setSheetWidthValidationReport({tooWide});
    EXPECT_EQ(n.take(), 1);
    // Built afresh so that only the contents can match; comparing list identity would notify here.
    model.setSheetWidthValidationReport({error("/sheet-width", "Sheet width too large (<= 350)")});
    EXPECT_EQ(n.take(), 0) << "a new list with the same errors";
    // Same path and another message: the message alone is enough to make the reports differ.
    model.setSheetWidthValidationReport({error("/sheet-width", "Sheet width too large (<= 0)")});
    EXPECT_EQ(n.take(), 1);
    model.setSheetWidthValidationReport({});
    EXPECT_EQ(n.take(), 1);
    // Each field has its own report, so everything set for the width leaves the height's empty.
    EXPECT_TRUE(model.sheetHeightValidationReport().isEmpty());
}

TEST(ImpositionParametersModel, AnUnknownTextHasNoIconAndAnUnknownPairIsLoggedOnce)
{
    namespace I = ZTLayoutIcons;
    zt::testing::CapturedLog captured(u"ZTImpositionParametersModel"_qs);
    const Model defaults;
    EXPECT_EQ(defaults.impositionTypeIcon(), I::typeSingleSided);
    // This icon stands for the horizontal and vertical anchors taken together, here center with
    // center.
    EXPECT_EQ(defaults.anchorIcon(), I::impositionCenterCenter);
    EXPECT_EQ(defaults.fitboxFacingIcon(), I::facingHeadToFoot);
    EXPECT_EQ(defaults.fitboxOrientationIcon(), I::orientateNorth);
    EXPECT_EQ(defaults.flowStartIcon(), I::flowstartTopLeft);
    EXPECT_EQ(defaults.flowDirectionIcon(), I::flowdirectionHorizontal);
    EXPECT_EQ(defaults.sluglinesLocationIcon(), I::locationTopBottom);
    EXPECT_EQ(defaults.sheetPositionIcon(), I::positionPortrait);

    const auto model = readStored(R"({"horizontal-anchor":"top","vertical-anchor":"bottom",
        "page-position":"","sheet-position":"sideways","fitbox-facing":"<b>"})");
    EXPECT_EQ(model->horizontalAnchorIcon(), I::impositionTop);
    EXPECT_EQ(model->verticalAnchorIcon(), I::impositionBottom);
    // An empty page position gives the portrait icon, whereas the unknown text "sideways" below
    // gives none.
    EXPECT_EQ(model->pagePositionIcon(), I::positionPortrait);
    EXPECT_FALSE(model->sheetPositionIcon().has_value());
    EXPECT_FALSE(model->fitboxFacingIcon().has_value());
    // "top" and "bottom" each have an icon of their own above, but the pair has none. The second
    // call checks that the warning isn't repeated.
    EXPECT_FALSE(model->anchorIcon().has_value());
    EXPECT_FALSE(model->anchorIcon().has_value());
    const QStringList warnings =
        captured.messages(u"ZTImpositionParametersModel"_qs, Level::WARNING);
    // Exactly one also means that the unknown sheet position and facing, and the model with
    // defaults, warned of nothing. ASSERT stops the test before warnings[0] is read from an empty
    // list.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(u"Unhandled anchor icon"_qs));
}
