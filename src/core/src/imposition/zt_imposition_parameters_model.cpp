/*
 * Keeps the parameters of a template as JSON values under their wire keys, with typed reads that
 * fall back to defaults and typed writes that notify listeners. Loading starts from the defaults,
 * lays copies of the stored values over them and then derives the name and file spec from the page
 * size. A write checks the kind of the key, compares with what is stored and notifies after the
 * change is in place. Display flags and validation reports live beside the JSON map and use the
 * same notification, but are not part of what toJson() gives out.
 */
#include "core/imposition/zt_imposition_parameters_model.h"

#include "pkg_core/json_diff.h"

#include <array>

namespace zt {

namespace {

using imposition::definition;
using imposition::ParameterKind;
using K = imposition::ParameterKey;

// These keys send setNumber() through updateNameAndFileSpec() instead of a plain store. The
// derived text itself is made from the page width and height.
bool derivesTheName(K key)
{
    return key == K::columns || key == K::rows || key == K::sheet_width || key == K::sheet_height ||
           key == K::page_width || key == K::page_height;
}

QString kindName(ParameterKind kind)
{
    switch (kind) {
    case ParameterKind::text:
        return QStringLiteral("text");
    case ParameterKind::number:
        return QStringLiteral("number");
    case ParameterKind::boolean:
        return QStringLiteral("boolean");
    case ParameterKind::numberList:
        break;
    }
    return QStringLiteral("list of numbers");
}

} // namespace

ZTImpositionParametersModel::ZTImpositionParametersModel(QObject *parent)
    : ZTChangeNotifier(parent)
{
    // One slot for each place, all null at first, so the defaults are entered in order of place
    // whatever the order of the definitions, and an unused place is skipped. A definition with a
    // negative place gets no entry here; readers still find its default through definition(). A
    // place has to be below kParameterCount, as it indexes the array directly.
    std::array<const imposition::ParameterDefinition *, imposition::kParameterCount> byPlace{};
    for (const imposition::ParameterDefinition &row : imposition::parameterDefinitions()) {
        if (row.place >= 0)
            byPlace[size_t(row.place)] = &row;
    }
    for (const imposition::ParameterDefinition *row : byPlace) {
        if (row)
            m_parameters.set(row->wireKey, row->defaultValue);
    }
}

std::shared_ptr<ZTImpositionParametersModel>
ZTImpositionParametersModel::fromJsonObject(const JsonObjectV2 &stored)
{
    auto model = std::make_shared<ZTImpositionParametersModel>();
    // Null counts as an empty object and reads as the defaults without a warning.
    if (!stored.data().isMap() && !stored.data().isNull())
        model->warnOnce(QStringLiteral("A template definition that is not an object reads as "
                                       "the defaults"));
    // Copies, so that nothing the caller holds changes with the model.
    stored.forEach([&model](const QString &key, const JsonValue &value) {
        model->m_parameters.set(key, value.deepCopy());
    });
    // Has to follow the copying, because it reads the page size just loaded. A name or file spec
    // in the stored object is replaced here.
    model->deriveNameAndFileSpec();
    const QString device = asString(K::output_device);
    const JsonValue storedDevice = model->m_parameters.getField(device);
    // The device is compared and written in lower case from here on; a value that is not a string
    // is left as it was stored.
    if (storedDevice.isString())
        model->m_parameters.set(device, storedDevice.toString().toLower());
    return model;
}

JsonMapPtr ZTImpositionParametersModel::toJson() const
{
    // The deep copy lets the caller change the returned map, nested lists included, without
    // reaching into the model.
    return JsonValue(m_parameters.toMap()).deepCopy().toMap();
}

QString ZTImpositionParametersModel::toJsonText() const
{
    return QString::fromUtf8(writeJson(JsonValue(m_parameters.toMap())));
}

JsonValue ZTImpositionParametersModel::stored(Key key) const
{
    return m_parameters.getField(asString(key));
}

// A stored number is accepted as its own text, so 12 reads as "12". Null, booleans, lists and maps
// fall back to the default of the key.
QString ZTImpositionParametersModel::text(Key key) const
{
    const JsonValue value = stored(key);
    if (const QString *text = value.stringIf())
        return *text;
    if (const std::optional<ZTImpositionNumber> number = ZTImpositionNumber::fromJson(value))
        return number->text();
    return definition(key).defaultValue.toString();
}

// Text is not parsed here: a stored "12" gives the default of the key, not 12. Where that default
// is no number either, the result is a default-constructed number.
ZTImpositionNumber ZTImpositionParametersModel::number(Key key) const
{
    if (std::optional<ZTImpositionNumber> number = ZTImpositionNumber::fromJson(stored(key)))
        return *number;
    return ZTImpositionNumber::fromJson(definition(key).defaultValue)
        .value_or(ZTImpositionNumber());
}

bool ZTImpositionParametersModel::flag(Key key) const
{
    const JsonValue value = stored(key);
    return value.isBool() ? value.toBool() : definition(key).defaultValue.toBool();
}

// Null and an empty string mean no lines and pass without a warning. One item that is not a number
// voids the whole list, so 10, "x", 20 gives no lines rather than two, because a partial list
// would look like a valid one.
QList<double> ZTImpositionParametersModel::lines(Key key) const
{
    const JsonValue value = stored(key);
    if (value.isNull() || (value.isString() && value.stringIf()->isEmpty()))
        return {};
    if (const JsonList *list = value.listIf()) {
        QList<double> out;
        out.reserve(qsizetype(list->size()));
        bool numbers = true;
        for (const JsonValue &item : *list) {
            numbers = numbers && item.isNumber();
            out.append(item.toDouble());
        }
        if (numbers)
            return out;
    }
    warnOnce(u'"' + asString(key) + QStringLiteral("\" is not a list of numbers: ") +
             value.toDisplayString() + QStringLiteral(" reads as no lines"));
    return {};
}

// Tells whether anything changed and leaves notifying to the caller. A key that is absent counts
// as changed whatever the value.
bool ZTImpositionParametersModel::store(Key key, const JsonValue &value)
{
    const QString wire = asString(key);
    // Numbers by value across their kinds (3.0 over 3 keeps the integer), lists item by item.
    if (m_parameters.containsKey(wire) && jsonDeepEquals(m_parameters.getField(wire), value))
        return false;
    m_parameters.set(wire, value);
    return true;
}

bool ZTImpositionParametersModel::setAndTrigger(Key key, const JsonValue &value)
{
    if (!store(key, value))
        return false;
    // Comes after the store, so listeners that read back get the new value. Setting an equal value
    // returns earlier and stays silent, which ends a chain of listeners setting the same value
    // again.
    notifyListeners();
    return true;
}

// Listeners hear once, after the size, the name and the file spec all agree, so none of them sees
// a new page width beside an old name. The result of store() is not looked at: the notification
// goes out for an equal value too.
void ZTImpositionParametersModel::updateNameAndFileSpec(Key key, const ZTImpositionNumber &value)
{
    m_parameters.remove(asString(K::name));
    m_parameters.remove(asString(K::file_spec));
    store(key, value.toJson());
    deriveNameAndFileSpec();
    notifyListeners();
}

// A page of 210 by 297.3 gives the name "210x297.5" and the file spec "template_210x297.5.pdf". It
// does not notify, so that loading can use it and updateNameAndFileSpec() can notify once at the
// end.
void ZTImpositionParametersModel::deriveNameAndFileSpec()
{
    const QString name = ZTImpositionNames::dimensions(pageWidth().value(), pageHeight().value());
    m_parameters.remove(asString(K::name));
    m_parameters.remove(asString(K::file_spec));
    m_parameters.set(asString(K::name), name);
    m_parameters.set(asString(K::file_spec), ZTImpositionNames::fileSpec(name));
}

namespace {

// Guards the typed setters, whose Key parameter would otherwise let a number be written under a
// text key. The setters return nothing, so the log entry is the one sign of a refused call.
bool kindIs(const ZTImpositionParametersModel &model, K key, ParameterKind kind)
{
    if (definition(key).kind == kind)
        return true;
    // A caller's slip, not the user's: nothing is stored.
    model.logger().log(Level::SEVERE, u'"' + asString(key) + QStringLiteral("\" holds a ") +
                                          kindName(definition(key).kind) +
                                          QStringLiteral(", not a ") + kindName(kind));
    return false;
}

} // namespace

void ZTImpositionParametersModel::setText(Key key, const QString &value)
{
    if (kindIs(*this, key, ParameterKind::text))
        setAndTrigger(key, value);
}

void ZTImpositionParametersModel::setNumber(Key key, const ZTImpositionNumber &value)
{
    if (!kindIs(*this, key, ParameterKind::number))
        return;
    if (derivesTheName(key))
        updateNameAndFileSpec(key, value);
    else
        setAndTrigger(key, value.toJson());
}

void ZTImpositionParametersModel::setFlag(Key key, bool value)
{
    if (kindIs(*this, key, ParameterKind::boolean))
        setAndTrigger(key, value);
}

// An empty list is stored as an empty list, not as null. Since store() compares item by item,
// setting the same lines again does not notify.
void ZTImpositionParametersModel::setLines(Key key, const QList<double> &value)
{
    if (!kindIs(*this, key, ParameterKind::numberList))
        return;
    JsonListPtr list = makeJsonList();
    list->reserve(size_t(value.size()));
    for (double line : value)
        list->push_back(JsonValue(line));
    setAndTrigger(key, JsonValue(std::move(list)));
}

// The parameter is held as text, so the template argument is what tells the lookup which set of
// values applies. That is why both anchors share Anchor and both positions share Position.
std::optional<ZTIcons> ZTImpositionParametersModel::impositionTypeIcon() const
{
    return imposition::iconOf<imposition::ImpositionType>(impositionType());
}

std::optional<ZTIcons> ZTImpositionParametersModel::horizontalAnchorIcon() const
{
    return imposition::iconOf<imposition::Anchor>(horizontalAnchor());
}

std::optional<ZTIcons> ZTImpositionParametersModel::verticalAnchorIcon() const
{
    return imposition::iconOf<imposition::Anchor>(verticalAnchor());
}

std::optional<ZTIcons> ZTImpositionParametersModel::anchorIcon() const
{
    const std::optional<ZTIcons> icon =
        imposition::anchorIcon(horizontalAnchor(), verticalAnchor());
    // The icon depends on the pair of anchors, so the message names both. Going through warnOnce()
    // keeps repeated calls for the same pair from filling the log.
    if (!icon) {
        warnOnce(QStringLiteral("Unhandled anchor icon: \"") + horizontalAnchor() + u'-' +
                 verticalAnchor() + u'"');
    }
    return icon;
}

std::optional<ZTIcons> ZTImpositionParametersModel::fitboxOrientationIcon() const
{
    return imposition::iconOf<imposition::Orientate>(fitboxOrientation());
}

std::optional<ZTIcons> ZTImpositionParametersModel::fitboxFacingIcon() const
{
    return imposition::iconOf<imposition::Facing>(fitboxFacing());
}

std::optional<ZTIcons> ZTImpositionParametersModel::flowDirectionIcon() const
{
    return imposition::iconOf<imposition::FlowDirection>(flowDirection());
}

std::optional<ZTIcons> ZTImpositionParametersModel::flowStartIcon() const
{
    return imposition::iconOf<imposition::FlowStart>(flowStart());
}

std::optional<ZTIcons> ZTImpositionParametersModel::sluglinesLocationIcon() const
{
    return imposition::iconOf<imposition::Location>(sluglinesLocation());
}

std::optional<ZTIcons> ZTImpositionParametersModel::pagePositionIcon() const
{
    return imposition::iconOf<imposition::Position>(pagePosition());
}

std::optional<ZTIcons> ZTImpositionParametersModel::sheetPositionIcon() const
{
    return imposition::iconOf<imposition::Position>(sheetPosition());
}

// Takes the member itself by reference, so the three flags share one rule: no notification without
// a change. The parameter map is not touched, so toJsonText() stays the same.
void ZTImpositionParametersModel::setDisplayFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    notifyListeners();
}

void ZTImpositionParametersModel::setShowDebugInfo(bool value)
{
    setDisplayFlag(m_showDebugInfo, value);
}

void ZTImpositionParametersModel::setShowDimensions(bool value)
{
    setDisplayFlag(m_showDimensions, value);
}

void ZTImpositionParametersModel::setShowPageBoxes(bool value)
{
    setDisplayFlag(m_showPageBoxes, value);
}

// Order matters: the same entries in another order count as a different report. The size check
// comes first, which keeps the index valid for both.
bool ZTImpositionParametersModel::sameReports(const Report &a, const Report &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].instancePath != b[i].instancePath || a[i].schemaPath != b[i].schemaPath ||
            a[i].message != b[i].message)
            return false;
    }
    return true;
}

void ZTImpositionParametersModel::setReport(Report &report, const Report &value)
{
    // Storing an equal report would notify listeners, and one that validates again on each
    // notification would then never come to rest.
    if (sameReports(report, value))
        return;
    report = value;
    notifyListeners();
}

void ZTImpositionParametersModel::setSheetWidthValidationReport(const Report &report)
{
    setReport(m_sheetWidthReport, report);
}

void ZTImpositionParametersModel::setSheetHeightValidationReport(const Report &report)
{
    setReport(m_sheetHeightReport, report);
}

// The message text is the key, so each distinct message is logged once per model, and another bad
// value for the same parameter is logged in its turn. It is const because readers such as lines()
// call it.
void ZTImpositionParametersModel::warnOnce(const QString &message) const
{
    if (m_warned.contains(message))
        return;
    m_warned.insert(message);
    logger().log(Level::WARNING, message);
}

} // namespace zt
