#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/pdf_rect.h"
#include "pkg_penrova/enums/penrova_enums.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace zt::penrova {

// A layout document that does not read: the key whose value is wrong, the id of the element
// that holds it (empty when it has none) and what is wrong.
class LayoutReadError final : public std::runtime_error
{
public:
    LayoutReadError(QString key, QString elementId, QString message);

    const QString &key() const { return m_key; }
    const QString &elementId() const { return m_elementId; }
    const QString &message() const { return m_message; }

private:
    QString m_key;
    QString m_elementId;
    QString m_message;
};

// A real rounded to 6 decimal places, as the document stores it.
double round6(double value);
// The stored text of a colour: "transparent" for all four channels 0, else eight upper-case
// hexadecimal digits, alpha first ("FF9E9E9E").
QString colorText(QRgb color);
// A colour of the document's text forms ("transparent", "#0", "0", "#RRGGBB", "AARRGGBB",
// ...); none when the text is not one.
std::optional<QRgb> parseColorText(const QString &text);

// Every property any kind of element can have; a record built without arguments holds the
// defaults. The element model's setters change it in place; its children are element models,
// not part of the record.
struct ElementProperties
{
    // The number of keys of an element object, "children" included.
    static constexpr int kKeyCount = 63;

    double angle = 0.0;
    QStringList childOrder;
    double endAngle = 360.0;
    QList<QRgb> fillColors{0xFF9E9E9Eu};
    QList<int> fillTints{255};
    QString id;
    int imageAlpha = 255;
    ImageClipMode imageClipMode = ImageClipMode::square;
    ElementImageFit imageFit = ElementImageFit::contain;
    QString imageId = QStringLiteral("default");
    bool imageIsPdf = false;
    QPointF imageOffset{0.0, 0.0};
    double imageScale = 1.0;
    QSizeF imageSize{0.0, 0.0};
    LineMode lineMode = LineMode::east;
    bool locked = false;
    bool lockMovementX = false;
    bool lockMovementY = false;
    bool lockRotation = false;
    bool lockScaling = false;
    bool lockSizing = false;
    PdfRect mediabox;
    QString name;
    QPointF offset{0.0, 0.0};
    int pageCount = 1;
    int pageIndex = 0;
    int positioningDuration = 0;
    double radius = 0.0;
    int rotationDuration = 0;
    double scale = 1.0;
    int scaleDuration = 0;
    QSizeF size{50.0, 50.0};
    double spacing = 0.0;
    double startAngle = 0.0;
    StrokeCap strokeCap = StrokeCap::butt;
    QRgb strokeColor = 0xFF000000u;
    int strokeTint = 255;
    double strokeWidth = 0.0;
    QString text;
    TextAlign textAlign = TextAlign::left;
    QList<double> textAscents;
    double textComputedOffsetBottom = 0.0;
    double textComputedOffsetTop = 0.0;
    QList<double> textDescents;
    QString textInterpolated;
    QList<double> textOffsetsX;
    QList<double> textOffsetsY;
    QStringList textPdflib;
    QList<int> textPositions;
    QString textStatic;
    QList<double> textWidths;
    PdfRect trimbox;
    ElementType type = ElementType::none;
    QStringList usedColors; // a set: no text twice, in insertion order
    QStringList usedFonts;  // a set, likewise
    bool useTrimbox = true;
    VerticalAlignment verticalAlignment = VerticalAlignment::top;
    bool withAspectRatio = false;
    bool withMove = true;
    bool withRotate = true;
    bool withSelect = true;
    bool withSize = true;

    // Reads one element object by the document's rules, every key in the order of the key
    // table; the first wrong key throws LayoutReadError and nothing is returned. "children"
    // must be null or a list of objects; when asked, *children is set to that list (or null).
    static ElementProperties fromMap(const JsonMap &map, const JsonList **children = nullptr);

    // All 63 keys in their written order with the given children's maps.
    JsonMapPtr toFullMap(JsonListPtr children) const;
    // The written form: only the keys whose written value differs from the default, and
    // "children" always.
    JsonMapPtr toMap(JsonListPtr children) const;

    // The keys in their written order ("type", "id", ..., "children", "childOrder").
    static const QString &key(int index);

    // Field by field, reals exactly.
    friend bool operator==(const ElementProperties &a, const ElementProperties &b);
};

} // namespace zt::penrova
