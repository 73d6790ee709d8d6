/*
 * Turns the JSON text held in the fields of a database object into a parameters model and a
 * filename composer model, with defaults where a field holds no object. It then carries the sizes
 * and sides of the parameters over into the composition. Apart from that, a small guard runs a
 * release callback at most once, and not before the user is signed in.
 */
#include "core/imposition/zt_imposition_template_models.h"

#include "core/imposition/zt_imposition_names.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "protocol/generic/i_database_object.h"

namespace zt {

namespace zt_imposition_template_models {

// The stored object, or an empty one (logged) for a field that holds none.
JsonObjectV2 storedObject(const IDatabaseObject &file, const QString &field)
{
    const QString text = file.getString(field);
    if (!looksLikeJsonObject(text)) {
        ZTImpositionTemplateModels::logger().log(
            Level::WARNING,
            QStringLiteral("%1 holds no JSON object; the defaults stand").arg(field));
        return JsonObjectV2::fromJsonString(QStringLiteral("{}"));
    }
    return JsonObjectV2::fromJsonString(text);
}

} // namespace zt_imposition_template_models

using namespace zt_imposition_template_models;

std::shared_ptr<ZTImpositionParametersModel>
ZTImpositionTemplateModels::parametersOf(const IDatabaseObject &file)
{
    return ZTImpositionParametersModel::fromJsonObject(
        storedObject(file, QStringLiteral("_templateDefinition")));
}

std::shared_ptr<ZTFilenameComposerModel>
ZTImpositionTemplateModels::composerOf(const IDatabaseObject &file)
{
    // Covers both reading the text and building the composer, so a field that looks like an object
    // but fails in either step still gives a usable default. The parameters are read without such
    // a fallback.
    try {
        return ZTFilenameComposerModel::fromJsonObject(
            storedObject(file, QStringLiteral("_filenameComposer")));
    } catch (const std::exception &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("_filenameComposer does not read (%1); the default stands")
                         .arg(QString::fromUtf8(error.what())));
        return ZTFilenameComposerModel::fromJsonObject(JsonObjectV2::fromJsonString(u"{}"));
    }
}

// A sheet of 1000 by 700 becomes "1000x700". Any imposition type other than "single-sided" counts
// as "DZ". Parts the composition does not hold are not added; their types are returned for the
// caller to act on.
QList<ZTFilenameComposerPartType>
ZTImpositionTemplateModels::updateComposerDimensions(const ZTImpositionParametersModel &parameters,
                                                     ZTFilenameComposerModel &composer)
{
    using Type = ZTFilenameComposerPartType;
    const QList<std::pair<Type, QString>> parts{
        {Type::sheet_size, ZTImpositionNames::dimensions(parameters.sheetWidth().value(),
                                                         parameters.sheetHeight().value())},
        {Type::page_size, ZTImpositionNames::dimensions(parameters.pageWidth().value(),
                                                        parameters.pageHeight().value())},
        {Type::sides, parameters.impositionType() == u"single-sided" ? QStringLiteral("EZ")
                                                                     : QStringLiteral("DZ")},
    };
    QList<Type> missing;
    for (const auto &[type, data] : parts) {
        // Has to come before getItemData(), which is asked just for types the composition holds.
        if (!composer.composer().holds(type)) {
            missing.append(type);
            continue;
        }
        const ZTFilenameComposerPartData &part = composer.getItemData(type);
        // Writes a part when its text differs, so a composition already in step is left untouched.
        if (part.data() != data)
            composer.setItemData(part.copyWith({.data = data}));
    }
    if (!missing.isEmpty())
        logger().log(Level::WARNING,
                     QStringLiteral("the filename composition lacks %1 of the template's sizes and "
                                    "sides; left out")
                         .arg(missing.size()));
    return missing;
}

bool ZTImpositionLockRelease::releaseOnce()
{
    // Being signed out does not use up the one release: the call returns false and a later one can
    // still succeed. Without a sign-in callback it returns false each time.
    if (m_done || !m_signedIn || !m_signedIn())
        return false;
    // Set before the callback runs, so a call to releaseOnce() from inside it returns false
    // instead of releasing twice.
    m_done = true;
    if (m_release)
        m_release();
    return true;
}

} // namespace zt
