#include "pkg_pdflib_tokens/tokens.h"

namespace zt::pdflib {

namespace {

const QString kEmpty;
const QString kOverprint = QStringLiteral("Overprint");
const QString kOverprintOptions = QStringLiteral("overprintstroke=true blendmode=Multiply");
const QString kUnicode = QStringLiteral("unicode");
const QString kEmbedding = QStringLiteral("embedding=true");
const QString kMiter = QStringLiteral("miter");
const QString kContain = QStringLiteral("contain");
const QString kFlowtypeText = QStringLiteral("text");

// The names of the caps, made once: every stroke writes one.
const QString &capName(LineCap cap)
{
    static const QString names[] = {enumName(LineCap::butt), enumName(LineCap::round),
                                    enumName(LineCap::projecting)};
    return names[size_t(cap)];
}

} // namespace

const QString Document::kOptions = QStringLiteral(
    "optimize=true linearize=true objectstreams={other} viewerpreferences={viewarea=media "
    "viewclip=bleed} openmode=layers");
const QString Document::kAuthor = QStringLiteral("ZelmoTarrowin BV");

Pdflib::Pdflib(Tokens children, PdflibOptions options)
    : IToken(std::move(children))
    , m_options(options)
{}

void Pdflib::writeFields(TokenFields &fields) const
{
    fields.flag("logging", true);
    fields.text("basepath", kEmpty);
    fields.text("searchpath", kEmpty);
    fields.flag("showgrid", false);
    fields.real("gridsize", m_options.gridsize);
    fields.flag("verbose", false);
}

Document::Document(Tokens children)
    : IToken(std::move(children))
{}

void Document::writeFields(TokenFields &fields) const
{
    fields.text("filename", kEmpty);
    fields.text("intermediate", kEmpty);
    fields.text("tempdirname", kEmpty);
    fields.text("options", kOptions);
    fields.text("author", kAuthor);
    fields.text("title", kEmpty);
    fields.text("subject", kEmpty);
    fields.text("imposition", kEmpty);
    fields.text("metadata", kEmpty);
    fields.text("filenamecomposer", kEmpty);
}

Loadfont::Loadfont(QString name, QString filename)
    : m_name(std::move(name))
    , m_filename(std::move(filename))
{}

QString Loadfont::toString() const
{
    return m_name + u": " + m_filename;
}

void Loadfont::writeFields(TokenFields &fields) const
{
    fields.text("name", m_name);
    fields.text("filename", m_filename);
    fields.text("encoding", kUnicode);
    fields.text("options", kEmbedding);
}

Makespotcolor::Makespotcolor(MakespotcolorOptions options)
    : m_options(std::move(options))
{}

void Makespotcolor::writeFields(TokenFields &fields) const
{
    fields.text("name", m_options.name);
    fields.text("c", m_options.c);
    fields.text("m", m_options.m);
    fields.text("y", m_options.y);
    fields.text("k", m_options.k);
    fields.text("spot", kEmpty);
    fields.real("alpha", m_options.alpha);
}

void Makegraphicsstate::writeFields(TokenFields &fields) const
{
    fields.text("name", kOverprint);
    fields.text("options", kOverprintOptions);
}

Makelayer::Makelayer(QString name, std::optional<QString> options)
    : m_name(std::move(name))
    , m_options(std::move(options))
{}

void Makelayer::writeFields(TokenFields &fields) const
{
    fields.text("name", m_name);
    if (m_options)
        fields.text("options", *m_options);
}

Cdata::Cdata(QString text, TokenType kind, Tokens children)
    : IToken(std::move(children))
    , m_text(std::move(text))
    , m_kind(kind)
{}

void Cdata::writeFields(TokenFields &fields) const
{
    fields.text("text", m_text);
}

Page::Page(PageOptions options, Tokens children)
    : IToken(std::move(children))
    , m_options(std::move(options))
{}

void Page::writeFields(TokenFields &fields) const
{
    fields.real("width", m_options.width);
    fields.real("height", m_options.height);
    fields.text("master", kEmpty);
    fields.integer("masterpage", 1);
    fields.text("masterpages", kEmpty);
    fields.text("template", kEmpty);
    fields.integer("templatepage", 1);
    fields.text("options", m_options.options);
    fields.text("mediabox", m_options.mediabox);
    fields.text("cropbox", kEmpty);
    fields.text("trimbox", m_options.trimbox);
    fields.text("bleedbox", m_options.bleedbox);
    fields.text("artbox", kEmpty);
}

Layer::Layer(QString name, Tokens children)
    : IToken(std::move(children))
    , m_name(std::move(name))
{}

void Layer::writeFields(TokenFields &fields) const
{
    fields.text("name", m_name);
}

Translate::Translate(double tx, double ty)
    : m_tx(tx)
    , m_ty(ty)
{}

void Translate::writeFields(TokenFields &fields) const
{
    fields.real("tx", m_tx);
    fields.real("ty", m_ty);
}

Rotate::Rotate(double angle)
    : m_angle(angle)
{}

void Rotate::writeFields(TokenFields &fields) const
{
    fields.real("angle", m_angle);
}

Scale::Scale(double sx, double sy)
    : m_sx(sx)
    , m_sy(sy)
{}

void Scale::writeFields(TokenFields &fields) const
{
    fields.real("sx", m_sx);
    fields.real("sy", m_sy);
}

Stroke::Stroke(StrokeOptions options)
    : m_options(std::move(options))
{}

void Stroke::writeFields(TokenFields &fields) const
{
    fields.real("weight", m_options.weight);
    fields.text("linecap", capName(m_options.linecap));
    fields.text("linejoin", kMiter);
    fields.real("miterLimit", 4.0);
    fields.real("alpha", m_options.alpha);
    fields.real("tint", m_options.tint);
    fields.text("color", m_options.color);
    fields.text("dashArray", kEmpty);
}

Fill::Fill(double alpha, double tint, QString color)
    : m_alpha(alpha)
    , m_tint(tint)
    , m_color(std::move(color))
{}

void Fill::writeFields(TokenFields &fields) const
{
    fields.real("alpha", m_alpha);
    fields.real("tint", m_tint);
    fields.text("color", m_color);
}

void Graphicsstate::writeFields(TokenFields &fields) const
{
    fields.text("name", kOverprint);
}

Rectangle::Rectangle(RectangleOptions options, Tokens children)
    : IToken(std::move(children))
    , m_options(std::move(options))
{}

void Rectangle::writeFields(TokenFields &fields) const
{
    fields.real("llx", m_options.llx);
    fields.real("lly", m_options.lly);
    fields.real("urx", m_options.urx);
    fields.real("ury", m_options.ury);
    if (m_options.radius)
        fields.real("radius", *m_options.radius);
    fields.flag("clip", m_options.clip);
    if (m_options.comment)
        fields.text("comment", *m_options.comment);
}

Ellipse::Ellipse(EllipseOptions options, Tokens children)
    : IToken(std::move(children))
    , m_options(options)
{}

void Ellipse::writeFields(TokenFields &fields) const
{
    fields.real("x", m_options.x);
    fields.real("y", m_options.y);
    fields.real("radiusx", m_options.radiusx);
    fields.real("radiusy", m_options.radiusy);
    fields.flag("clip", m_options.clip);
}

Arc::Arc(ArcOptions options, Tokens children)
    : IToken(std::move(children))
    , m_options(options)
{}

void Arc::writeFields(TokenFields &fields) const
{
    fields.real("x", m_options.x);
    fields.real("y", m_options.y);
    fields.real("radius", m_options.radius);
    fields.real("startAngle", m_options.startAngle);
    fields.real("endAngle", m_options.endAngle);
    fields.flag("closed", m_options.closed);
}

Triangle::Triangle(double x, double y, double x3, Tokens children)
    : IToken(std::move(children))
    , m_x(x)
    , m_y(y)
    , m_x3(x3)
{}

void Triangle::writeFields(TokenFields &fields) const
{
    fields.real("x", m_x);
    fields.real("y", m_y);
    fields.real("x2", 0.0);
    fields.real("y2", 0.0);
    fields.real("x3", m_x3);
    fields.real("y3", 0.0);
}

Line::Line(double llx, double lly, double urx, double ury)
    : m_llx(llx)
    , m_lly(lly)
    , m_urx(urx)
    , m_ury(ury)
{}

void Line::writeFields(TokenFields &fields) const
{
    fields.real("llx", m_llx);
    fields.real("lly", m_lly);
    fields.real("urx", m_urx);
    fields.real("ury", m_ury);
}

Textflow::Textflow(TextflowOptions options, Tokens children)
    : IToken(std::move(children))
    , m_options(std::move(options))
{}

void Textflow::writeFields(TokenFields &fields) const
{
    fields.text("name", kEmpty);
    fields.real("llx", 0.0);
    fields.real("lly", m_options.lly);
    fields.real("urx", m_options.urx);
    fields.real("ury", m_options.ury);
    fields.real("rotate", 0.0);
    fields.text("flowtype", kFlowtypeText);
    fields.text("textoptions", m_options.textoptions);
    fields.text("options", m_options.options);
}

Image::Image(ImageOptions options)
    : m_options(std::move(options))
{}

void Image::writeFields(TokenFields &fields) const
{
    fields.text("name", kEmpty);
    fields.text("filename", m_options.filename);
    fields.real("x", m_options.x);
    fields.real("y", m_options.y);
    fields.real("width", m_options.width);
    fields.real("height", m_options.height);
    fields.real("alpha", m_options.alpha);
    fields.real("scale", m_options.scale);
    fields.text("options", m_options.options);
    fields.text("imageFit", kContain);
}

Pdf::Pdf(PdfOptions options)
    : m_options(std::move(options))
{}

void Pdf::writeFields(TokenFields &fields) const
{
    fields.text("filename", m_options.filename);
    fields.integer("page", m_options.page);
    fields.real("x", m_options.x);
    fields.real("y", m_options.y);
    fields.real("width", m_options.width);
    fields.real("height", m_options.height);
    fields.text("options", m_options.options);
    fields.text("pdiusebox", m_options.pdiusebox);
    fields.real("rotate", 0.0);
    fields.real("alpha", m_options.alpha);
    fields.real("scale", m_options.scale);
}

} // namespace zt::pdflib
