#pragma once

#include "pkg_core/json_value.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// A core value may point at a screen it did not build; it never builds or includes one.
class QWidget;

namespace zt {

// The launch description of one application tab, slideout or dialog. Its map form is the
// parameter map the registry builds the component from; the component rebuilds its own copy
// of the info from that map. Copies share `childApp` (the child is one record, as the store and
// the container both see it).
struct ZTApplicationInfo
{
    // The slideout attached to this application; only the container sets and clears it.
    std::shared_ptr<ZTApplicationInfo> childApp;
    // componentId of the application that opened this one; absent for tabs and dialogs.
    std::optional<QString> parentId;
    // The built component; a guarded pointer, so a gone component reads as null.
    QPointer<QWidget> componentRef;
    QString componentId;     // the instance id (a version-4 UUID text)
    QString componentTag;    // the registry tag, "zt-..."
    QString componentUnique; // tells apart instances of one tag when infos are matched
    QString payload;         // the component's input, as a rule JSON object text
    QString pushValue;       // handed to an open matching instance instead of opening one
    bool modal = false;      // with a parent a modal slideout, without one a dialog
    bool fullWidth = false;
    bool ignorePayload = false; // when this info matches another, payloads are not compared
    bool requestEditNext = false;

    // componentTag, or componentTag + "-" + componentUnique when that is set.
    QString uniqueTag() const;
    // The push value counts only when it holds more than white space.
    bool hasPushValue() const;
    // Whether `component` is this info's built component (never for null).
    bool holds(const QWidget *component) const;

    // The 12 entries, in a fixed order: parentId, componentRef, componentId, componentTag,
    // componentUnique, payload, modal, fullWidth, ignorePayload, requestEditNext, childApp (null
    // or the child's map form as JSON text), pushValue. componentRef is a ZTComponentRefValue.
    JsonMap toMap() const;
    // The map form's display text, for log lines.
    QString toString() const;

    // Missing and null entries give empty texts, false flags and no parent, child or component.
    // Throws JsonTypeError for a value of another type; "childApp" must be JSON text of a map.
    static ZTApplicationInfo fromMap(const JsonMap &map);

    // This info under another component id, every other field (child, component) kept.
    ZTApplicationInfo copyWith(const QString &componentId) const;

    // Whether `other` describes the same open instance, applied by the open one: same
    // uniqueTag; then this side's ignorePayload, equal payload texts, equal "id" with equal or
    // missing "version", or a JSON difference with no add, remove or replace operation.
    bool matches(const ZTApplicationInfo &other) const;
};

// How a built component travels inside a map form: a guarded pointer, equal by the component.
class ZTComponentRefValue final : public JsonOther
{
public:
    explicit ZTComponentRefValue(QWidget *component);
    QString typeName() const override { return QStringLiteral("Component"); }
    QString toDisplayString() const override;
    bool equals(const JsonOther &other) const override;
    QWidget *component() const;

private:
    QPointer<QWidget> m_component;
};

} // namespace zt
