// The client's interpolation and scripting providers of the layout editor.
#include "core/models/zt_database_object_model.h"
#include "core/penrova/zt_penrova_interpolation_provider.h"
#include "core/penrova/zt_penrova_scripting_provider.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_editor_context.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace testing;

// Name and version are columns of the record, while "prijs" comes from the attached map, so the
// test covers both sources. The "&" and the angle brackets are there to be escaped.
std::shared_ptr<ZTDatabaseObjectModel> fileModel()
{
    CorvaneFile file = CorvaneFile::empty();
    file.id = 821;
    file.customerId = 2;
    file.name = u"schapkaart & co.json"_qs;
    file.version = 3;
    file.attach(JsonValue(makeJsonMap(JsonMap{{u"prijs"_qs, u"<1,99>"_qs}})));
    return ZTDatabaseObjectModel::fromDatabaseObject(file);
}

// The texts show the values of the record being edited, flattened and escaped as markup; the
// host's record is read as it is at each call.
TEST(ZTPenrovaInterpolation, TheEditedRecordFillsTheMarkup)
{
    const std::shared_ptr<ZTDatabaseObjectModel> model = fileModel();
    penrova::PenrovaEditorContext context;
    // The context is given the model, not a copy of its values, which is what lets the second call
    // below see a changed record.
    context.hostData = ZTPenrovaInterpolationProvider::hostData(model);
    const ZTPenrovaInterpolationProvider provider;
    // Has to exist before the first interpolate call, or that call's trace is missed.
    const CapturedLog log(u"ZTPenrovaInterpolationProvider"_qs);
    // The values are escaped but the template is not: "&" becomes "&amp;" while <b> stays a tag. A
    // name the record does not have, ${other}, is left as written.
    EXPECT_EQ(provider.interpolate(context, u"<b>${name}</b> ${prijs} ${version} ${other}"_qs),
              u"<b>schapkaart &amp; co.json</b> &lt;1,99&gt; 3 ${other}"_qs);
    EXPECT_EQ(log.records.size(), 1u) << "each call is traced";

    // The trip through JSON makes a separate record to change; the model shows the new name only
    // once setRecord is called. The context is deliberately not rebuilt.
    CorvaneFile changed = CorvaneFile::fromJson(model->record().toJson());
    changed.name = u"winkelkaart.json"_qs;
    model->setRecord(changed);
    EXPECT_EQ(provider.interpolate(context, u"${name}"_qs), u"winkelkaart.json");

    const penrova::PenrovaEditorContext withoutRecord;
    EXPECT_EQ(provider.interpolate(withoutRecord, u"${name}"_qs), u"${name}") << "no record";
}

// A plain, an old ("van") and a new ("voor") price each get their strike-through line; the
// placeholder script, which rewrote the fills of saved documents, does not run.
TEST(ZTPenrovaScripting, ThePriceScriptsRunBeforeTheDocumentIsDrawn)
{
    // Writes one price as three elements: euros, cents and line. The euros span x 10 to 30 and the
    // cents 30 to 40, both at height y. The line is given no offset or size, so its final geometry
    // has to come from the script.
    const auto price = [](const QString &prefix, double y) -> QString {
        // The prefix changes the capital as well: none gives "prijsEuros", "van" gives
        // "vanPrijsEuros".
        const QString euros = prefix.isEmpty() ? u"prijsEuros"_qs : prefix + u"PrijsEuros"_qs;
        const QString cents = prefix.isEmpty() ? u"prijsCenten"_qs : prefix + u"PrijsCenten"_qs;
        const QString line = prefix.isEmpty() ? u"prijsLijn"_qs : prefix + u"PrijsLijn"_qs;
        const QString top = QString::number(y);
        return uR"({"type":"text","id":")"_qs + euros + uR"(","name":")"_qs + euros +
               uR"(","offset":{"dx":10.0,"dy":)"_qs + top +
               uR"(},"size":{"width":20.0,"height":10.0},"textOffsetsX":[2.0]},)"
               uR"({"type":"text","id":")"_qs +
               cents + uR"(","name":")"_qs + cents + uR"(","offset":{"dx":30.0,"dy":)"_qs + top +
               uR"(},"size":{"width":10.0,"height":6.0},"textOffsetsX":[1.0],"textWidths":[5.0],)"
               uR"("textAscents":[3.0],"textDescents":[1.0]},{"type":"line","id":")"_qs +
               line + uR"(","name":")"_qs + line + uR"("})"_qs;
    };
    // Three prices at y 10, 40 and 70, far enough apart not to overlap, and a placeholder with a
    // fill of its own.
    const QString document =
        uR"({"type":"penrova","children":[{"type":"page","id":"p","size":{"width":210.0,"height":120.0},"children":[)"_qs +
        price(QString(), 10) + u',' + price(u"van"_qs, 40) + u',' + price(u"voor"_qs, 70) +
        uR"(,{"type":"placeholder","id":"ph","offset":{"dx":0.0,"dy":30.0},"fillColors":["FF336699"]}]}]})"_qs;
    penrova::PenrovaEditorContext context;
    // Set before the context is moved into the canvas, because the scripts run while the document
    // loads.
    context.scriptingProvider = std::make_shared<ZTPenrovaScriptingProvider>();
    penrova::CanvasModel canvas(std::move(context));
    const CapturedLog log(u"ZTPenrovaScriptingProvider"_qs);
    // Loading sets the scripts off; everything checked below is the state they left behind.
    ASSERT_TRUE(canvas.fromMap(*parseJson(document).toMap()).ok());
    for (const QString &line : {u"prijsLijn"_qs, u"vanPrijsLijn"_qs, u"voorPrijsLijn"_qs}) {
        SCOPED_TRACE(line.toStdString());
        const penrova::ElementProperties &p = canvas.elementById(line)->properties();
        EXPECT_EQ(p.lineMode, penrova::LineMode::north_east);
        EXPECT_FALSE(p.withMove);
        // The euros alone are 20 wide, so a line over just that element would fail here.
        EXPECT_GT(p.size.width(), 20.0) << "across the euros and the cents";
    }
    // The document names no alignment for this element.
    EXPECT_EQ(canvas.elementById(u"vanPrijsEuros"_qs)->properties().textAlign,
              penrova::TextAlign::right);
    // The stored "FF336699" read as a number, unchanged by the load.
    EXPECT_EQ(canvas.elementById(u"ph"_qs)->properties().fillColors.first(), 0xFF336699u)
        << "the placeholder keeps its fill";
    EXPECT_FALSE(log.records.empty()) << "the scripts are traced";
}

} // namespace
} // namespace zt
