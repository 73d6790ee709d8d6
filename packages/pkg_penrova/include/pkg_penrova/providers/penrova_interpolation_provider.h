#pragma once

#include "pkg_core/json_value.h"

#include <QString>

namespace zt::penrova {

struct PenrovaEditorContext;

struct InterpolateOptions
{
    // The text is the rich-text markup of a text element: inserted values are XML-escaped,
    // so that a field's value never becomes markup.
    bool markup = false;
};

// Fills the placeholders "${field}" (optionally sliced, "${field}[0,3,'-']") of a text with
// field values. A host supplies its data by overriding doInterpolate and calling this one
// with its data.
class PenrovaInterpolationProvider
{
public:
    virtual ~PenrovaInterpolationProvider();

    // Up to 5 passes while "${" is left, each filling every field of data in the map's order;
    // tokens of fields not in data stay. Last, every "--" becomes a soft hyphen.
    virtual QString doInterpolate(const QString &text, const JsonMap &data = {},
                                  InterpolateOptions options = {}) const;
    // A text element's markup with the host's values filled in (markup mode). The base takes
    // the context's host data as the values; a host with a record of its own overrides it.
    virtual QString interpolate(const PenrovaEditorContext &context, const QString &markup) const;

    // The text form of a field value: texts as they are, numbers as written, null empty.
    static QString valueText(const JsonValue &value);
};

} // namespace zt::penrova
