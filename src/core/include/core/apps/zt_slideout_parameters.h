#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/entity_class.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

// The typed view of a launch payload that an opener writes and a slideout reads back: every
// value lives in the JSON map under a fixed key, so the JSON text is the contract between the
// two. Keys a class does not know stay in the map and are written back with the rest.
class ZTSlideoutParameters : public JsonObjectV2
{
public:
    // The payload text (the map encoded as JSON).
    QString toJsonText() const { return toString(); }

protected:
    ZTSlideoutParameters() = default;
    // Copies every entry of the map (a JsonObjectV2 or a plain map) into a new object.
    void copyFrom(const JsonValue &map);

    // "@class": the value of that exact name; missing, not a text or no entity class throws
    // ArgumentException.
    EntityClass entityClassValue() const;
    void setEntityClassValue(EntityClass value);
    // An integer under the key; 0 when missing or not an integer.
    qint64 integerOrZero(QStringView key) const;
    // An integer under the key; missing or not an integer throws ArgumentException.
    qint64 requiredInteger(QStringView key) const;
    // A new list: empty when missing or an empty text, else each number as an integer (a
    // real loses its fraction); anything else throws.
    QList<qint64> integerList(QStringView key) const;
    void setIntegerList(const QString &key, const QList<qint64> &ids);
    // A new list: empty when missing or null, else a copy (every element a text).
    QStringList textList(QStringView key) const;
    void setTextList(const QString &key, const QStringList &texts);
};

// Declares a parameter class: a default constructor over an empty map, fromMap (the map a
// slideout parsed from its payload) and fromJsonText.
#define ZT_SLIDEOUT_PARAMETERS(Class)                                                              \
    Class() = default;                                                                             \
    static Class fromMap(const JsonValue &map)                                                     \
    {                                                                                              \
        Class parameters;                                                                          \
        parameters.copyFrom(map);                                                                  \
        return parameters;                                                                         \
    }                                                                                              \
    static Class fromJsonText(const QString &text)                                                 \
    {                                                                                              \
        return fromMap(JsonValue(JsonObjectV2::fromJsonString(text)));                             \
    }

// "@class" with "@rid" and "label": one record's connector.
class ZTRecordConnectorParameters : public ZTSlideoutParameters
{
public:
    EntityClass entityClass() const { return entityClassValue(); }
    void setEntityClass(EntityClass value) { setEntityClassValue(value); }
    qint64 recordId() const { return integerOrZero(u"@rid"); }
    void setRecordId(qint64 id) { set(QStringLiteral("@rid"), JsonValue(id)); }
    QString label() const { return getString(u"label"); }
    void setLabel(const QString &label) { set(QStringLiteral("label"), JsonValue(label)); }
};

// "@class" with "ids": a batch slideout's records.
class ZTBatchIdsParameters : public ZTSlideoutParameters
{
public:
    EntityClass entityClass() const { return entityClassValue(); }
    void setEntityClass(EntityClass value) { setEntityClassValue(value); }
    QList<qint64> ids() const { return integerList(u"ids"); }
    void setIds(const QList<qint64> &ids) { setIntegerList(QStringLiteral("ids"), ids); }
};

// "zt-batch-record-editor-slideout": the class, the records and the fields the list shows.
class ZTBatchRecordEditorParameters final : public ZTSlideoutParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTBatchRecordEditorParameters)
    EntityClass entityClass() const { return entityClassValue(); }
    void setEntityClass(EntityClass value) { setEntityClassValue(value); }
    QList<qint64> recordIds() const { return integerList(u"recordIds"); }
    void setRecordIds(const QList<qint64> &ids)
    {
        setIntegerList(QStringLiteral("recordIds"), ids);
    }
    QStringList fields() const { return textList(u"fields"); }
    void setFields(const QStringList &fields) { setTextList(QStringLiteral("fields"), fields); }
};

class ZTMetadataConnectorParameters final : public ZTRecordConnectorParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTMetadataConnectorParameters)
};

class ZTUserConnectorParameters final : public ZTRecordConnectorParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTUserConnectorParameters)
};

class ZTUserGroupConnectorParameters final : public ZTRecordConnectorParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTUserGroupConnectorParameters)
};

class ZTBatchMetadataConnectorParameters final : public ZTBatchIdsParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTBatchMetadataConnectorParameters)
};

class ZTBatchUserConnectorParameters final : public ZTBatchIdsParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTBatchUserConnectorParameters)
};

class ZTBatchUserGroupConnectorParameters final : public ZTBatchIdsParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTBatchUserGroupConnectorParameters)
};

// "zt-penrova-definition-replace-slideout": the files whose layout template is replaced.
class ZTPenrovaDefinitionReplaceParameters final : public ZTBatchIdsParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTPenrovaDefinitionReplaceParameters)
};

// "zt-spreadsheet-import-slideout": the opener's instance id and the folder written into (0
// when the opener has none).
class ZTSpreadsheetImportSlideoutParameters final : public ZTSlideoutParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTSpreadsheetImportSlideoutParameters)
    QString applicationId() const { return getString(u"applicationId"); }
    void setApplicationId(const QString &id)
    {
        set(QStringLiteral("applicationId"), JsonValue(id));
    }
    // Throws ArgumentException when missing.
    qint64 targetId() const { return requiredInteger(u"targetId"); }
    void setTargetId(qint64 id) { set(QStringLiteral("targetId"), JsonValue(id)); }
};

// "zt-shop-order-trunk-form-slideout": the record the form starts from.
class ZTShopOrderTrunkFormSlideoutParameters final : public ZTSlideoutParameters
{
public:
    ZT_SLIDEOUT_PARAMETERS(ZTShopOrderTrunkFormSlideoutParameters)
    static ZTShopOrderTrunkFormSlideoutParameters of(EntityClass entityClass, qint64 id)
    {
        ZTShopOrderTrunkFormSlideoutParameters parameters;
        parameters.setEntityClass(entityClass);
        parameters.setId(id);
        return parameters;
    }
    EntityClass entityClass() const { return entityClassValue(); }
    void setEntityClass(EntityClass value) { setEntityClassValue(value); }
    qint64 id() const { return integerOrZero(u"id"); }
    void setId(qint64 id) { set(QStringLiteral("id"), JsonValue(id)); }
};

#undef ZT_SLIDEOUT_PARAMETERS

} // namespace zt
