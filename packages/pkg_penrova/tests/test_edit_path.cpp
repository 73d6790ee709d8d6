/*
 * Checks which changes to an element are announced as edits through the canvas's edited signal. A
 * setter that finds a new value reports the element's id and the property's key once; derived
 * values, view state and changes made by a running script stay silent. The fixture collects the
 * reports as text, so a test compares a whole list and notices a missing, doubled or misnamed
 * report alike.
 */
#include "penrova_fixture.h"

namespace zt::penrova {
namespace {

using namespace testing;

class EditPath : public CanvasFixture
{
protected:
    // The order matters: the signal belongs to the canvas made first, and it is connected after
    // loading so that nothing reported during the load gets into the list.
    void SetUp() override
    {
        makeCanvas(true);
        load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
                 {"type": "text", "id": "t"}]}]})");
        QObject::connect(
            canvas.get(), &CanvasModel::edited,
            [this](const QString &id, const QString &key) { edits << id + u':' + key; });
    }
    // One entry for each report, as id and key, such as "t:angle", in the order the signals came.
    QStringList edits;
};

// Every setter reports its change once, under its key; setting the same value again nothing.
TEST_F(EditPath, EachChangedPropertyIsReportedOnce)
{
    ElementModel &t = element(u"t"_qs);
    struct Case
    {
        const char *key;
        std::function<void(ElementModel &)> set;
    };
    // A value here must differ from what a bare text element starts with, or the first call would
    // be no change and report nothing. That is why withMove, withSize and useTrimbox are set to
    // false and the locks to true.
    const Case cases[] = {
        {"angle", [](ElementModel &m) { m.setAngle(5); }},
        {"offset", [](ElementModel &m) { m.setOffset(QPointF(1, 2)); }},
        {"size", [](ElementModel &m) { m.setSize(QSizeF(3, 4)); }},
        {"imageSize", [](ElementModel &m) { m.setImageSize(QSizeF(3, 4)); }},
        {"childOrder", [](ElementModel &m) { m.setChildOrder({u"a"_qs}); }},
        {"fillColors", [](ElementModel &m) { m.setFillColors({0xFF000000u}); }},
        {"fillTints", [](ElementModel &m) { m.setFillTints({10}); }},
        {"endAngle", [](ElementModel &m) { m.setEndAngle(90); }},
        {"startAngle", [](ElementModel &m) { m.setStartAngle(9); }},
        {"imageScale", [](ElementModel &m) { m.setImageScale(2); }},
        {"scale", [](ElementModel &m) { m.setScale(2); }},
        {"radius", [](ElementModel &m) { m.setRadius(2); }},
        {"spacing", [](ElementModel &m) { m.setSpacing(2); }},
        {"strokeWidth", [](ElementModel &m) { m.setStrokeWidth(2); }},
        {"imageAlpha", [](ElementModel &m) { m.setImageAlpha(2); }},
        {"pageIndex", [](ElementModel &m) { m.setPageIndex(2); }},
        {"pageCount", [](ElementModel &m) { m.setPageCount(2); }},
        {"strokeTint", [](ElementModel &m) { m.setStrokeTint(2); }},
        {"imageClipMode", [](ElementModel &m) { m.setImageClipMode(ImageClipMode::round); }},
        {"imageFit", [](ElementModel &m) { m.setImageFit(ElementImageFit::cover); }},
        {"lineMode", [](ElementModel &m) { m.setLineMode(LineMode::north); }},
        {"strokeCap", [](ElementModel &m) { m.setStrokeCap(StrokeCap::round); }},
        {"textAlign", [](ElementModel &m) { m.setTextAlign(TextAlign::center); }},
        {"verticalAlignment",
         [](ElementModel &m) { m.setVerticalAlignment(VerticalAlignment::middle); }},
        {"imageOffset", [](ElementModel &m) { m.setImageOffset(QPointF(1, 1)); }},
        {"locked", [](ElementModel &m) { m.setLocked(true); }},
        {"lockMovementX", [](ElementModel &m) { m.setLockMovementX(true); }},
        {"lockMovementY", [](ElementModel &m) { m.setLockMovementY(true); }},
        {"lockRotation", [](ElementModel &m) { m.setLockRotation(true); }},
        {"lockScaling", [](ElementModel &m) { m.setLockScaling(true); }},
        {"lockSizing", [](ElementModel &m) { m.setLockSizing(true); }},
        {"useTrimbox", [](ElementModel &m) { m.setUseTrimbox(false); }},
        {"imageIsPdf", [](ElementModel &m) { m.setImageIsPdf(true); }},
        {"withMove", [](ElementModel &m) { m.setWithMove(false); }},
        {"withSize", [](ElementModel &m) { m.setWithSize(false); }},
        {"name", [](ElementModel &m) { m.setName(u"n"_qs); }},
        {"imageId", [](ElementModel &m) { m.setImageId(u"503"_qs); }},
        {"strokeColor", [](ElementModel &m) { m.setStrokeColor(0xFFFF0000u); }},
        {"mediabox", [](ElementModel &m) { m.setMediabox(PdfRect(0, 0, 1, 1)); }},
        {"trimbox", [](ElementModel &m) { m.setTrimbox(PdfRect(0, 0, 1, 1)); }},
    };
    // One element serves all the cases. This works because a case sets a property that no other
    // case touches, so its value is still the initial one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        edits.clear();
        c.set(t);
        // The same value again: the setter has to notice that and add no second entry.
        c.set(t);
        EXPECT_EQ(edits, QStringList{u"t:"_qs + QString::fromUtf8(c.key)});
    }
}

TEST_F(EditPath, DerivedWritesAndViewStateAreNoEdits)
{
    ElementModel &t = element(u"t"_qs);
    TextMetrics metrics;
    metrics.textWidths = {10};
    // The same font twice, to show that it is stored once.
    metrics.usedFonts = {u"Roboto"_qs, u"Roboto"_qs};
    int notified = 0;
    QObject::connect(&t, &ElementModel::changed, [&notified] { ++notified; });
    t.writeDerived(metrics);
    t.writeDerivedMarkup(u"<p>x</p>"_qs);
    t.writeDerivedStaticText(u"vast"_qs);
    // The three derived writes store their values without the changed signal. Results of a layout
    // that notified again could otherwise set off the next one.
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(t.properties().usedFonts, QStringList{u"Roboto"_qs});
    EXPECT_EQ(t.properties().textStatic, u"vast");
    t.setMoveSnap(QPointF(1, 0));
    t.setEditing(true);
    // View state does notify, once for each of the two setters, so that views can follow; that
    // neither counts as an edit shows in the list checked below.
    EXPECT_EQ(notified, 2);
    // A script's changes while it runs.
    scripts->script = [](CanvasModel &c) { c.elementById(u"t"_qs)->setRadius(7); };
    // The setter runs the script, which changes the radius through an ordinary setter. The new
    // radius stays, but its report is held back.
    t.setAngle(1);
    EXPECT_EQ(t.properties().radius, 7.0);
    // The list was never cleared in this test, so this also proves that the derived writes and the
    // view state above reported nothing.
    EXPECT_EQ(edits, QStringList{u"t:angle"_qs}) << "only the user's change";
    // For changes that pass through no property setter, such as a new list of children, the report
    // can be made directly.
    canvas->reportEdited(u"t"_qs, u"children"_qs);
    EXPECT_EQ(edits.last(), u"t:children");
}

} // namespace
} // namespace zt::penrova
