#include "pkg_pdflib_tokens/tokens.h"

#include <gtest/gtest.h>

#include <functional>

namespace zt::pdflib {
namespace {

// Both writers of a token: the map's compact JSON and the text written straight.
QString mapped(const IToken &token)
{
    return QString::fromUtf8(writeJson(JsonValue(token.toJson())));
}

// Every kind the client builds, with the exact text the server receives: keys in their order,
// fixed values written, reals with a fraction, integers without, optional keys left out.
TEST(PdflibTokens, EveryKindWritesItsKeysInOrder)
{
    struct Case
    {
        const char *what;
        std::function<TokenPtr()> make;
        const char *json;
    };
    const Case cases[] = {
        {"Pdflib, unrounded grid", [] { return make<Pdflib>(tokens(make<Document>(Tokens{}))); },
         R"({"type":"Pdflib","logging":true,"basepath":"","searchpath":"","showgrid":false,)"
         R"("gridsize":28.34645669291339,"verbose":false,"children":[{"type":"Document",)"
         R"("filename":"","intermediate":"","tempdirname":"","options":"optimize=true )"
         R"(linearize=true objectstreams={other} viewerpreferences={viewarea=media )"
         R"(viewclip=bleed} openmode=layers","author":"ZelmoTarrowin BV","title":"",)"
         R"("subject":"","imposition":"","metadata":"","filenamecomposer":"","children":[]}]})"},
        {"Loadfont", [] { return make<Loadfont>(u"Roboto-Bold"_qs, u"Roboto-Bold.otf"_qs); },
         R"({"type":"Loadfont","name":"Roboto-Bold","filename":"Roboto-Bold.otf",)"
         R"("encoding":"unicode","options":"embedding=true","children":[]})"},
        {"Makespotcolor, inks as texts",
         [] {
             return make<Makespotcolor>(MakespotcolorOptions{.name = u"black"_qs,
                                                             .c = u"0.0"_qs,
                                                             .m = u"0.0"_qs,
                                                             .y = u"0.0"_qs,
                                                             .k = u"1.0"_qs});
         },
         R"({"type":"Makespotcolor","name":"black","c":"0.0","m":"0.0","y":"0.0","k":"1.0",)"
         R"("spot":"","alpha":1.0,"children":[]})"},
        {"Makegraphicsstate", [] { return make<Makegraphicsstate>(); },
         R"({"type":"Makegraphicsstate","name":"Overprint",)"
         R"("options":"overprintstroke=true blendmode=Multiply","children":[]})"},
        {"Makelayer without options", [] { return make<Makelayer>(u"Pagina"_qs); },
         R"({"type":"Makelayer","name":"Pagina","children":[]})"},
        {"Makelayer with options",
         [] {
             return make<Makelayer>(u"Snij-file"_qs,
                                    u"initialprintstate=false initialviewstate=true"_qs);
         },
         R"({"type":"Makelayer","name":"Snij-file",)"
         R"("options":"initialprintstate=false initialviewstate=true","children":[]})"},
        {"Stylesheet and the text token",
         [] { return make<Stylesheet>(tokens(make<Cdata>(u"p {fontname=Arial}"_qs))); },
         R"({"type":"Stylesheet","children":[{"type":"CDATA","text":"p {fontname=Arial}",)"
         R"("children":[]}]})"},
        {"Page of the defaults", [] { return make<Page>(); },
         R"({"type":"Page","width":595.0,"height":842.0,"master":"","masterpage":1,)"
         R"("masterpages":"","template":"","templatepage":1,"options":"topdown=true",)"
         R"("mediabox":"","cropbox":"","trimbox":"","bleedbox":"","artbox":"","children":[]})"},
        {"Layer, Save and Strokefillcontext hold any",
         [] {
             return make<Layer>(u"Pagina"_qs,
                                tokens(make<Save>(tokens(make<Strokefillcontext>()))));
         },
         R"({"type":"Layer","name":"Pagina","children":[{"type":"Save","children":[)"
         R"({"type":"Strokefillcontext","children":[]}]}]})"},
        {"Translate", [] { return make<Translate>(19.84252, -8.5); },
         R"({"type":"Translate","tx":19.84252,"ty":-8.5,"children":[]})"},
        {"Rotate", [] { return make<Rotate>(-0.0); },
         R"({"type":"Rotate","angle":-0.0,"children":[]})"},
        {"Scale", [] { return make<Scale>(1.0, 1.0); },
         R"({"type":"Scale","sx":1.0,"sy":1.0,"children":[]})"},
        {"Stroke",
         [] {
             return make<Stroke>(StrokeOptions{.color = u"9E9E9E"_qs,
                                               .weight = 0.283465,
                                               .alpha = 0.5,
                                               .linecap = LineCap::projecting,
                                               .tint = 0.5019607843137255});
         },
         R"({"type":"Stroke","weight":0.283465,"linecap":"projecting","linejoin":"miter",)"
         R"("miterLimit":4.0,"alpha":0.5,"tint":0.5019607843137255,"color":"9E9E9E",)"
         R"("dashArray":"","children":[]})"},
        {"Fill", [] { return make<Fill>(1.0, 1.0, u"white"_qs); },
         R"({"type":"Fill","alpha":1.0,"tint":1.0,"color":"white","children":[]})"},
        {"Graphicsstate", [] { return make<Graphicsstate>(); },
         R"({"type":"Graphicsstate","name":"Overprint","children":[]})"},
        {"Rectangle without radius or comment",
         [] { return make<Rectangle>(RectangleOptions{.urx = 10.0, .ury = 5.5}); },
         R"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":10.0,"ury":5.5,"clip":false,)"
         R"("children":[]})"},
        {"Rectangle with both",
         [] {
             return make<Rectangle>(RectangleOptions{.llx = 1.0,
                                                     .lly = 2.0,
                                                     .urx = 3.0,
                                                     .ury = 4.0,
                                                     .radius = 0.0,
                                                     .clip = true,
                                                     .comment = u"trimbox"_qs});
         },
         R"({"type":"Rectangle","llx":1.0,"lly":2.0,"urx":3.0,"ury":4.0,"radius":0.0,)"
         R"("clip":true,"comment":"trimbox","children":[]})"},
        {"Ellipse",
         [] {
             return make<Ellipse>(
                 EllipseOptions{.x = 1.0, .y = 2.0, .radiusx = 1.0, .radiusy = 2.0});
         },
         R"({"type":"Ellipse","x":1.0,"y":2.0,"radiusx":1.0,"radiusy":2.0,"clip":false,)"
         R"("children":[]})"},
        {"Arc",
         [] {
             return make<Arc>(ArcOptions{.x = 1.0,
                                         .y = 2.0,
                                         .radius = 3.0,
                                         .startAngle = -0.0,
                                         .endAngle = -360.0,
                                         .closed = true});
         },
         R"({"type":"Arc","x":1.0,"y":2.0,"radius":3.0,"startAngle":-0.0,"endAngle":-360.0,)"
         R"("closed":true,"children":[]})"},
        {"Triangle", [] { return make<Triangle>(5.0, 10.0, 10.0); },
         R"({"type":"Triangle","x":5.0,"y":10.0,"x2":0.0,"y2":0.0,"x3":10.0,"y3":0.0,)"
         R"("children":[]})"},
        {"Line", [] { return make<Line>(0.0, 28.346457, 56.692913, 0.0); },
         R"({"type":"Line","llx":0.0,"lly":28.346457,"urx":56.692913,"ury":0.0,"children":[]})"},
        {"Textflow with its lines",
         [] {
             return make<Textflow>(TextflowOptions{.lly = 60.0,
                                                   .urx = 91.5,
                                                   .ury = 100.0,
                                                   .textoptions = u"begoptlistchar=0x3c "_qs,
                                                   .options = u"showborder=false"_qs},
                                   tokens(make<Cdata>(u"<fontsize=9>a"_qs), make<Cdata>(u"b"_qs)));
         },
         R"({"type":"Textflow","name":"","llx":0.0,"lly":60.0,"urx":91.5,"ury":100.0,)"
         R"("rotate":0.0,"flowtype":"text","textoptions":"begoptlistchar=0x3c ",)"
         R"("options":"showborder=false","children":[{"type":"CDATA","text":"<fontsize=9>a",)"
         R"("children":[]},{"type":"CDATA","text":"b","children":[]}]})"},
        {"Image",
         [] {
             return make<Image>(ImageOptions{.filename = uR"({"imageId":"503"})"_qs,
                                             .width = 10.25,
                                             .height = 5.0,
                                             .alpha = 1.0,
                                             .scale = 2.0});
         },
         R"({"type":"Image","name":"","filename":"{\"imageId\":\"503\"}","x":0.0,"y":0.0,)"
         R"("width":10.25,"height":5.0,"alpha":1.0,"scale":2.0,"options":"",)"
         R"("imageFit":"contain","children":[]})"},
        {"Pdf, its page an integer",
         [] {
             return make<Pdf>(
                 PdfOptions{.filename = u"816"_qs, .page = 1, .pdiusebox = u"trim"_qs});
         },
         R"({"type":"Pdf","filename":"816","page":1,"x":0.0,"y":0.0,"width":0.0,"height":0.0,)"
         R"("options":"","pdiusebox":"trim","rotate":0.0,"alpha":1.0,"scale":1.0,)"
         R"("children":[]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TokenPtr token = c.make();
        EXPECT_EQ(QString::fromUtf8(token->toCompactJson()), QString::fromUtf8(c.json));
        EXPECT_EQ(mapped(*token), QString::fromUtf8(c.json)) << "the map writes the same text";
    }
}

TEST(PdflibTokens, TheTextTokenHasExactlyItsThreeKeys)
{
    const Cdata token(u"x"_qs);
    EXPECT_EQ(token.type(), TokenType::CDATA);
    EXPECT_EQ(token.toJson()->keys(), (QStringList{u"type"_qs, u"text"_qs, u"children"_qs}));
    EXPECT_EQ(token.toJson()->value(u"type").toString(), u"CDATA");
}

TEST(PdflibTokens, ChildrenAreWrittenInOrder)
{
    const Tokens children = tokens(make<Translate>(1.0, 2.0), make<Rotate>(3.0));
    const JsonListPtr list = IToken::childrenToJson(children);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0).toMap()->value(u"type").toString(), u"Translate");
    EXPECT_EQ(list->at(1).toMap()->value(u"type").toString(), u"Rotate");
    EXPECT_TRUE(IToken::childrenToJson({})->empty());
}

TEST(PdflibTokens, EnumerationsAndTextForms)
{
    EXPECT_EQ(EnumNames<TokenType>::members.size(), 55u);
    EXPECT_EQ(enumToString(TokenType::Page), u"TokenType.Page");
    EXPECT_EQ(enumName(TokenType::CDATA), u"CDATA");
    EXPECT_EQ(enumName(TokenType::Triangle), u"Triangle");
    EXPECT_EQ(enumToString(LineCap::projecting), u"LineCap.projecting");
    EXPECT_EQ(enumToString(LineJoin::bevel), u"LineJoin.bevel");
    EXPECT_EQ(enumToString(ImageFit::scaleDown), u"ImageFit.scaleDown");
    EXPECT_EQ(enumToString(BlockSubType::PDF), u"BlockSubType.PDF");
    EXPECT_EQ(enumFromName<BlockSubType>(u"undefined"_qs), BlockSubType::undefined);
    EXPECT_EQ(Loadfont(u"Arial"_qs, u"Arial.ttf"_qs).toString(), u"Arial: Arial.ttf");
}

} // namespace
} // namespace zt::pdflib
