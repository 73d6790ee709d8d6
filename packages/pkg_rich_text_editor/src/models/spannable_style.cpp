/*
 * Implements a text style as a plain value: changed copies, comparison, hashing and three written
 * forms. Comparison and hashing cover the same twelve fields, which lets a style serve as a hash
 * key, so a new field has to go into both. The map and the readable text list every field, whereas
 * the markup writes font, sizes and colours always and a flag only when it is set. A table of flag
 * elements drives the markup, read forwards to open them and backwards to close them.
 */
#include "pkg_rich_text_editor/models/spannable_style.h"

#include "markup_text.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"

#include <QHashFunctions>

namespace zt {

namespace {

QString flagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// The flag elements in the order they nest, outermost first.
struct FlagTag
{
    // A pointer to member, so one loop can test each flag on whichever style is being written.
    bool SpannableStyle::*flag;
    QLatin1StringView open;
    QLatin1StringView close;
};
// The row order decides the nesting: bold and italic together give <b><i>text</i></b>. Moving a
// row changes the markup written for styles that combine flags.
constexpr FlagTag kStyleFlagTags[] = {
    {&SpannableStyle::bold, QLatin1StringView("<b>"), QLatin1StringView("</b>")},
    {&SpannableStyle::italic, QLatin1StringView("<i>"), QLatin1StringView("</i>")},
    {&SpannableStyle::underline, QLatin1StringView("<u>"), QLatin1StringView("</u>")},
    {&SpannableStyle::overline, QLatin1StringView("<o>"), QLatin1StringView("</o>")},
    {&SpannableStyle::strikeThrough, QLatin1StringView("<s>"), QLatin1StringView("</s>")},
    {&SpannableStyle::superscript, QLatin1StringView("<sup>"), QLatin1StringView("</sup>")},
    {&SpannableStyle::subscript, QLatin1StringView("<sub>"), QLatin1StringView("</sub>")},
};

} // namespace

// A field left unset in the changes keeps its present value. Unset differs from false: bold set to
// false turns bold off, while bold unset leaves it as it was.
SpannableStyle SpannableStyle::copyWith(const SpannableStyleChanges &changes) const
{
    SpannableStyle s = *this;
    s.bold = changes.bold.value_or(bold);
    s.italic = changes.italic.value_or(italic);
    s.underline = changes.underline.value_or(underline);
    s.overline = changes.overline.value_or(overline);
    s.strikeThrough = changes.strikeThrough.value_or(strikeThrough);
    s.superscript = changes.superscript.value_or(superscript);
    s.subscript = changes.subscript.value_or(subscript);
    s.height = changes.height.value_or(height);
    s.fontSize = changes.fontSize.value_or(fontSize);
    if (changes.fontFamily)
        s.fontFamily = *changes.fontFamily;
    if (changes.foregroundColor)
        s.foregroundColor = *changes.foregroundColor;
    if (changes.backgroundColor)
        s.backgroundColor = *changes.backgroundColor;
    return s;
}

// Colours are compared by their 16-bit channel values, because QColor's own comparison also looks
// at the colour model, and the same red given as HSV and as RGB would differ. Height and font size
// use plain floating-point equality, so a NaN in either makes the style unequal to itself.
bool SpannableStyle::operator==(const SpannableStyle &o) const
{
    return bold == o.bold && italic == o.italic && underline == o.underline &&
           overline == o.overline && strikeThrough == o.strikeThrough &&
           superscript == o.superscript && subscript == o.subscript && height == o.height &&
           fontSize == o.fontSize && fontFamily == o.fontFamily &&
           foregroundColor.rgba64() == o.foregroundColor.rgba64() &&
           backgroundColor.rgba64() == o.backgroundColor.rgba64();
}

// Colours are reduced to the same 64-bit value that the comparison uses. Hashing the QColor itself
// could give two equal styles different hashes, and a lookup would then miss an entry that is
// there.
size_t SpannableStyle::hash(size_t seed) const
{
    return qHashMulti(seed, bold, italic, underline, overline, strikeThrough, superscript,
                      subscript, height, fontSize, fontFamily, quint64(foregroundColor.rgba64()),
                      quint64(backgroundColor.rgba64()));
}

// Flags and numbers keep their types in the map, while both colours are written as text.
JsonMapPtr SpannableStyle::toMap() const
{
    return JsonMap::create(
        {{QStringLiteral("bold"), bold},
         {QStringLiteral("italic"), italic},
         {QStringLiteral("underline"), underline},
         {QStringLiteral("overline"), overline},
         {QStringLiteral("strikeThrough"), strikeThrough},
         {QStringLiteral("superscript"), superscript},
         {QStringLiteral("subscript"), subscript},
         {QStringLiteral("height"), height},
         {QStringLiteral("fontSize"), fontSize},
         {QStringLiteral("fontFamily"), fontFamily},
         {QStringLiteral("foregroundColor"), ColorExtension::toHtmlHex(foregroundColor)},
         {QStringLiteral("backgroundColor"), ColorExtension::toHtmlHex(backgroundColor)}});
}

// The font family goes in without escaping, so a name containing a comma or bracket makes the
// result ambiguous: it suits reading, not parsing.
QString SpannableStyle::toString() const
{
    return QStringLiteral("SpannableStyle(b: ") % flagText(bold) % QStringLiteral(", i: ") %
           flagText(italic) % QStringLiteral(", u: ") % flagText(underline) %
           QStringLiteral(", o: ") % flagText(overline) % QStringLiteral(", s: ") %
           flagText(strikeThrough) % QStringLiteral(", sup: ") % flagText(superscript) %
           QStringLiteral(", sub: ") % flagText(subscript) % QStringLiteral(", h: ") %
           colors::numberText(height) % QStringLiteral(", f: ") % colors::numberText(fontSize) %
           QStringLiteral(", ff: ") % fontFamily % QStringLiteral(", fg: ") %
           ColorExtension::toHtmlHex(foregroundColor) % QStringLiteral(", bg: ") %
           ColorExtension::toHtmlHex(backgroundColor) % u')';
}

// Wraps the text in span, ff, fs, h, fg and bg, in that order, then in the elements of the set
// flags. Empty text still gets the whole wrapper.
QString SpannableStyle::format(const QString &text) const
{
    QString out;
    // The extra 160 leaves room for the tags, so the string seldom has to grow; longer output
    // still fits by reallocating.
    out.reserve(text.size() + 160);
    out += QLatin1StringView("<span><ff value=\"");
    // The font family is free text inside double quotes, so its quotes must become references too:
    // A"B is written as A&quot;B. Left raw, the quote would end the attribute early.
    markup_text::appendAttribute(out, fontFamily);
    out += QLatin1StringView("\"><fs value=\"") % colors::numberText(fontSize) %
           QLatin1StringView("\"><h value=\"") % colors::numberText(height) %
           QLatin1StringView("\"><fg value=\"") % ColorExtension::toHtmlHex(foregroundColor) %
           QLatin1StringView("\"><bg value=\"") % ColorExtension::toHtmlHex(backgroundColor) %
           QLatin1StringView("\">");
    for (const FlagTag &tag : kStyleFlagTags) {
        if (this->*tag.flag)
            out += tag.open;
    }
    // Here a<b becomes a&lt;b, so the text cannot open an element. Double quotes stay as they are,
    // and control characters other than tab and line feed are dropped.
    markup_text::appendText(out, text);
    // Runs from the last row to the first, since the element opened last must close first for the
    // markup to stay well formed.
    for (auto it = std::rbegin(kStyleFlagTags); it != std::rend(kStyleFlagTags); ++it) {
        if (this->*it->flag)
            out += it->close;
    }
    // Mirrors the fixed opening tags in reverse, so an element added there needs its closing tag
    // at the matching place here.
    out += QLatin1StringView("</bg></fg></h></fs></ff></span>");
    return out;
}

} // namespace zt
