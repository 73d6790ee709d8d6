/*
 * Turns one part of a composition into JSON and back, and defines the errors for parts that do not
 * read or are not there. Reading checks the shape first, then the part type, then data, template
 * and active in that order, and throws at the first failure with a kind that names it. Missing or
 * null optional members get defaults, while a member of the wrong type is an error.
 */
#include "pkg_filename_composer/zt_filename_composer_part_data.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_filename_composer/zt_filename_composer_errors.h"

namespace zt {

namespace {

using ReadError = ZTFilenameComposerReadError;

// A text member that may be missing or null (the empty text).
QString optionalText(const JsonMap &map, QStringView key, ReadError::Kind kind)
{
    const JsonValue *value = map.find(key);
    // Missing and null count alike as empty text; a number or a boolean is refused, not converted.
    if (!value || value->isNull())
        return {};
    if (!value->isString())
        throw ReadError(kind, key.toString() % u" is a "_qs % value->typeName());
    return value->toString();
}

} // namespace

// The kind is kept beside the message so that a caller can tell the causes apart without reading
// the text.
ZTFilenameComposerReadError::ZTFilenameComposerReadError(Kind kind, const QString &detail)
    : std::runtime_error(
          QString(u"The filename composition does not read: "_qs % detail).toStdString())
    , m_kind(kind)
{}

ZTFilenameComposerMissingPart::ZTFilenameComposerMissingPart(ZTFilenameComposerPartType type)
    : std::out_of_range(QString(u"The filename composition holds no part "_qs %
                                ZTFilenameComposerPartTypes::name(type))
                            .toStdString())
    , m_type(type)
{}

ZTFilenameComposerPartData::ZTFilenameComposerPartData(ZTFilenameComposerPartType partType,
                                                       QString data, QString template_, bool active)
    : m_partType(partType)
    , m_data(std::move(data))
    , m_template(std::move(template_))
    , m_active(active)
{}

ZTFilenameComposerPartData ZTFilenameComposerPartData::fromJson(const JsonValue &json)
{
    // A part read through a JSON object wrapper comes as one.
    const JsonMapPtr held = json.isObject() ? json.toObject().toMap() : json.toMap();
    // held keeps the map alive; the pointers found below point into it and must not outlive it.
    const JsonMap *map = held.get();
    if (!map)
        throw ReadError(ReadError::Kind::notAnObject, u"a part is a "_qs % json.typeName());
    const JsonValue *typeValue = map->find(u"partType");
    if (!typeValue || typeValue->isNull())
        throw ReadError(ReadError::Kind::missingPartType, u"a part without partType"_qs);
    // A partType that is not text becomes an empty name for the lookup and is refused below, so
    // the number 3 is reported as unknownPartType and not as missingPartType.
    const QString typeName = typeValue->isString() ? typeValue->toString() : QString();
    // The older name of the document's subject.
    const std::optional<ZTFilenameComposerPartType> type =
        typeName == u"subject" ? ZTFilenameComposerPartType::document_subject
                               : ZTFilenameComposerPartTypes::fromName(typeName);
    if (!typeValue->isString() || !type)
        throw ReadError(ReadError::Kind::unknownPartType,
                        u"partType "_qs % typeValue->toDisplayString() % u" names no part"_qs);
    // The texts are read only once the type is known, so a part with both a bad type and bad data
    // reports the type.
    QString data = optionalText(*map, u"data", ReadError::Kind::dataNotText);
    QString templateText = optionalText(*map, u"template", ReadError::Kind::templateNotText);
    bool active = false;
    if (const JsonValue *value = map->find(u"active"); value && !value->isNull()) {
        if (!value->isBool())
            throw ReadError(ReadError::Kind::activeNotBoolean,
                            u"active is a "_qs % value->typeName());
        active = value->toBool();
    }
    return ZTFilenameComposerPartData(*type, std::move(data), std::move(templateText), active);
}

// Writes the four members even when they are empty or false. A part read under the name "subject"
// is written as "document_subject", so the older name does not survive a round trip.
JsonMapPtr ZTFilenameComposerPartData::toJson() const
{
    return JsonMap::create(
        {{QStringLiteral("partType"), ZTFilenameComposerPartTypes::name(m_partType)},
         {QStringLiteral("data"), m_data},
         {QStringLiteral("template"), m_template},
         {QStringLiteral("active"), m_active}});
}

// An unset change keeps the present value, while a set but empty text replaces it. The part type
// cannot be changed this way.
ZTFilenameComposerPartData
ZTFilenameComposerPartData::copyWith(const ZTFilenameComposerPartChanges &changes) const
{
    return ZTFilenameComposerPartData(m_partType, changes.data.value_or(m_data),
                                      changes.template_.value_or(m_template),
                                      changes.active.value_or(m_active));
}

QString ZTFilenameComposerPartData::toString() const
{
    return ZTFilenameComposerPartTypes::name(m_partType) % u", "_qs % m_data % u", "_qs %
           (m_active ? u"true"_qs : u"false"_qs);
}

} // namespace zt
