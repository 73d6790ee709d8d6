#pragma once

#include "pkg_pdflib_tokens/i_token.h"

#include <QString>

#include <optional>

// The 30 kinds of token the client builds. Each takes its own values (an options struct where
// some have defaults) and writes them with the values that are the same in every token the
// client builds ("fixed": no constructor sets them, they are still written).
namespace zt::pdflib {

// A token of no values of its own that only groups its children.
template <TokenType Kind>
class GroupToken final : public IToken
{
public:
    explicit GroupToken(Tokens children = {})
        : IToken(std::move(children))
    {}
    TokenType type() const override { return Kind; }

protected:
    void writeFields(TokenFields &) const override {}
};

using Fonts = GroupToken<TokenType::Fonts>;
using Colors = GroupToken<TokenType::Colors>;
using Graphicsstates = GroupToken<TokenType::Graphicsstates>;
using Layers = GroupToken<TokenType::Layers>;
using Stylesheet = GroupToken<TokenType::Stylesheet>;
using Save = GroupToken<TokenType::Save>;
using Strokefillcontext = GroupToken<TokenType::Strokefillcontext>;

struct PdflibOptions
{
    double gridsize = 28.34645669291339; // 10 mm in points
};

// The root: one Document below it.
class Pdflib final : public IToken
{
public:
    explicit Pdflib(Tokens children, PdflibOptions options = {});
    TokenType type() const override { return TokenType::Pdflib; }
    const PdflibOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    PdflibOptions m_options;
};

// Fonts, Colors, Graphicsstates, Layers, Stylesheet, then the pages.
class Document final : public IToken
{
public:
    static const QString kOptions;
    static const QString kAuthor;

    explicit Document(Tokens children);
    TokenType type() const override { return TokenType::Document; }

protected:
    void writeFields(TokenFields &fields) const override;
};

class Loadfont final : public IToken
{
public:
    // The font's name (family and style joined by "-") and its file's name.
    Loadfont(QString name, QString filename);
    TokenType type() const override { return TokenType::Loadfont; }
    const QString &name() const { return m_name; }
    const QString &filename() const { return m_filename; }
    // "<name>: <filename>"
    QString toString() const;

protected:
    void writeFields(TokenFields &fields) const override;

private:
    QString m_name;
    QString m_filename;
};

struct MakespotcolorOptions
{
    QString name = {};
    // The inks as fractions 0 to 1 in their decimal text form ("0.0", "0.25").
    QString c = {};
    QString m = {};
    QString y = {};
    QString k = {};
    double alpha = 1.0;
};

class Makespotcolor final : public IToken
{
public:
    explicit Makespotcolor(MakespotcolorOptions options);
    TokenType type() const override { return TokenType::Makespotcolor; }
    const MakespotcolorOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    MakespotcolorOptions m_options;
};

// "Overprint" with "overprintstroke=true blendmode=Multiply".
class Makegraphicsstate final : public IToken
{
public:
    Makegraphicsstate() = default;
    TokenType type() const override { return TokenType::Makegraphicsstate; }

protected:
    void writeFields(TokenFields &fields) const override;
};

class Makelayer final : public IToken
{
public:
    // Without options the key is left out.
    explicit Makelayer(QString name, std::optional<QString> options = std::nullopt);
    TokenType type() const override { return TokenType::Makelayer; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    QString m_name;
    std::optional<QString> m_options;
};

// The text token (its type is written "CDATA").
class Cdata final : public IToken
{
public:
    explicit Cdata(QString text, TokenType kind = TokenType::CDATA, Tokens children = {});
    TokenType type() const override { return m_kind; }
    const QString &text() const { return m_text; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    QString m_text;
    TokenType m_kind;
};

struct PageOptions
{
    double width = 595.0;
    double height = 842.0;
    // Box texts "<left> <top> <right> <bottom>".
    QString mediabox = {};
    QString trimbox = {};
    QString bleedbox = {};
    QString options = QStringLiteral("topdown=true");
};

class Page final : public IToken
{
public:
    explicit Page(PageOptions options = {}, Tokens children = {});
    TokenType type() const override { return TokenType::Page; }
    const PageOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    PageOptions m_options;
};

class Layer final : public IToken
{
public:
    explicit Layer(QString name, Tokens children = {});
    TokenType type() const override { return TokenType::Layer; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    QString m_name;
};

class Translate final : public IToken
{
public:
    Translate(double tx, double ty);
    TokenType type() const override { return TokenType::Translate; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    double m_tx;
    double m_ty;
};

class Rotate final : public IToken
{
public:
    explicit Rotate(double angle); // degrees
    TokenType type() const override { return TokenType::Rotate; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    double m_angle;
};

class Scale final : public IToken
{
public:
    Scale(double sx, double sy);
    TokenType type() const override { return TokenType::Scale; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    double m_sx;
    double m_sy;
};

struct StrokeOptions
{
    QString color = {};  // a colour-table name, six hexadecimal digits or "cmyk(...)"
    double weight = 0.0; // points
    double alpha = 1.0;
    LineCap linecap = LineCap::butt;
    double tint = 1.0;
};

// Joins "miter", miter limit 4.0, no dashes.
class Stroke final : public IToken
{
public:
    explicit Stroke(StrokeOptions options);
    TokenType type() const override { return TokenType::Stroke; }
    const StrokeOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    StrokeOptions m_options;
};

class Fill final : public IToken
{
public:
    Fill(double alpha, double tint, QString color);
    TokenType type() const override { return TokenType::Fill; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    double m_alpha;
    double m_tint;
    QString m_color;
};

// The graphics state "Overprint" for what follows it.
class Graphicsstate final : public IToken
{
public:
    Graphicsstate() = default;
    TokenType type() const override { return TokenType::Graphicsstate; }

protected:
    void writeFields(TokenFields &fields) const override;
};

struct RectangleOptions
{
    double llx = 0.0;
    double lly = 0.0;
    double urx = 0.0;
    double ury = 0.0;
    std::optional<double> radius = std::nullopt; // left out when absent
    bool clip = false;
    std::optional<QString> comment = std::nullopt; // left out when absent
};

class Rectangle final : public IToken
{
public:
    explicit Rectangle(RectangleOptions options, Tokens children = {});
    TokenType type() const override { return TokenType::Rectangle; }
    const RectangleOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    RectangleOptions m_options;
};

struct EllipseOptions
{
    double x = 0.0; // the centre
    double y = 0.0;
    double radiusx = 0.0;
    double radiusy = 0.0;
    bool clip = false;
};

class Ellipse final : public IToken
{
public:
    explicit Ellipse(EllipseOptions options, Tokens children = {});
    TokenType type() const override { return TokenType::Ellipse; }
    const EllipseOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    EllipseOptions m_options;
};

struct ArcOptions
{
    double x = 0.0; // the centre
    double y = 0.0;
    double radius = 0.0;
    double startAngle = 0.0; // degrees
    double endAngle = 0.0;
    bool closed = false;
};

class Arc final : public IToken
{
public:
    explicit Arc(ArcOptions options, Tokens children = {});
    TokenType type() const override { return TokenType::Arc; }
    const ArcOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    ArcOptions m_options;
};

// The apex (x, y), the base from (0, 0) to (x3, 0).
class Triangle final : public IToken
{
public:
    Triangle(double x, double y, double x3, Tokens children = {});
    TokenType type() const override { return TokenType::Triangle; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    double m_x;
    double m_y;
    double m_x3;
};

// From (llx, lly) to (urx, ury).
class Line final : public IToken
{
public:
    Line(double llx, double lly, double urx, double ury);
    TokenType type() const override { return TokenType::Line; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    double m_llx;
    double m_lly;
    double m_urx;
    double m_ury;
};

struct TextflowOptions
{
    double lly = 0.0;
    double urx = 0.0;
    double ury = 0.0;
    QString textoptions = {};
    QString options = {};
};

// A text flow from llx 0.0; its children are the Cdata lines.
class Textflow final : public IToken
{
public:
    explicit Textflow(TextflowOptions options, Tokens children = {});
    TokenType type() const override { return TokenType::Textflow; }
    const TextflowOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    TextflowOptions m_options;
};

struct ImageOptions
{
    QString filename = {};
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double alpha = 1.0;
    double scale = 1.0;
    QString options = {};
};

// A bitmap, fitted "contain".
class Image final : public ITokenWithBorder
{
public:
    explicit Image(ImageOptions options);
    TokenType type() const override { return TokenType::Image; }
    const ImageOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    ImageOptions m_options;
};

struct PdfOptions
{
    QString filename = {};
    qint64 page = 1; // 1-based
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    QString options = {};
    QString pdiusebox = {};
    double alpha = 1.0;
    double scale = 1.0;
};

// One page of a PDF, unrotated.
class Pdf final : public ITokenWithBorder
{
public:
    explicit Pdf(PdfOptions options);
    TokenType type() const override { return TokenType::Pdf; }
    const PdfOptions &options() const { return m_options; }

protected:
    void writeFields(TokenFields &fields) const override;

private:
    PdfOptions m_options;
};

// A token made in place, as a pointer of the tree.
template <class T, class... Args>
TokenPtr make(Args &&...args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

} // namespace zt::pdflib
