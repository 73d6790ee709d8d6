#pragma once

#include "pkg_core/json_object_v2.h"

#include <QString>

namespace zt {

// A rectangle of a PDF page in points (1/72 inch), as the server reports trim and media boxes.
class PdfRect final
{
public:
    PdfRect() = default;
    PdfRect(double llx, double lly, double urx, double ury)
        : llx(llx)
        , lly(lly)
        , urx(urx)
        , ury(ury)
    {}

    // Each coordinate read leniently from the entry's text form (a number, a numeric text or
    // a byte-size text); a missing entry gives 0.0.
    static PdfRect fromJson(const JsonObjectV2 &map);
    // "llx", "lly", "urx", "ury", each a real.
    JsonObjectV2 toJson() const;

    // Never negative, also for a rectangle given upside down.
    double width() const;
    double height() const;
    // All four coordinates are 0 (a not-a-number coordinate is not 0).
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }
    // The size in millimetres rounded to halves, "210x297" or "148.5x210": the name of the
    // folder an uploaded PDF is sorted into.
    QString toDimensionsInMm() const;
    QString toString() const;

    double llx = 0.0;
    double lly = 0.0;
    double urx = 0.0;
    double ury = 0.0;
};

} // namespace zt
