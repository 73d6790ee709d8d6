#pragma once

#include <QString>
#include <QStringList>

namespace zt {

// A metadata input type: what a metadata definition's `inputType` names, with the components
// that edit and show its values and the entity classes it may be used on.
class IMetadataType
{
public:
    virtual ~IMetadataType() = default;

    // The name, as stored in a metadata definition's `inputType`.
    virtual QString inputType() const = 0;
    // The component tag of the type's editor; empty when the type has none.
    virtual QString inputTagName() const = 0;
    // The component tag of the type's read-only viewer; empty when the type has none.
    virtual QString viewerTagName() const = 0;
    // The name of the stored value's type, written into a new definition's `valueType`:
    // "String", "int", "double", "bool", "List<int>", "List<String>" or "JsonBlob".
    virtual QString valueType() const = 0;
    // The entity class names ("CorvaneFolder", ...) a definition of this type may be used on;
    // empty: every class.
    virtual QStringList onlyAllowedOnTheseClasses() const = 0;
};

} // namespace zt
