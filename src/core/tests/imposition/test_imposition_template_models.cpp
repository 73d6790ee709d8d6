/*
 * Checks how a file's two stored texts become a parameters model and a filename composer, and how
 * the sizes and sides of the first are written into the parts of the second. The tests build a
 * file, read both models from it and call updateComposerDimensions, since the composer's parts are
 * filled by that call. The second test watches the composer for needless notifications. The last
 * one covers the release of a lock, which is steered by two callbacks and needs no file.
 */
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_template_models.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "protocol/records/entity_records.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zt {
namespace test_imposition_template_models {

using namespace Qt::StringLiterals;
using Type = ZTFilenameComposerPartType;

// The three parts start with empty data, so any text found in them later was put there by the
// update.
const QString kFullComposer =
    uR"({"data":[{"partType":"sheet_size","data":"","template":"","active":true},)"
    uR"({"partType":"sides","data":"","template":"","active":true},)"
    uR"({"partType":"page_size","data":"","template":"","active":true}]})"_s;

// Nothing passed for a text leaves its field unset, which differs from passing an empty text; the
// cases below use both.
CorvaneFile fileWith(const std::optional<QString> &definition,
                     const std::optional<QString> &composer)
{
    CorvaneFile file = CorvaneFile::empty();
    if (definition)
        file.setField(u"_templateDefinition"_s, *definition);
    if (composer)
        file.setField(u"_filenameComposer"_s, *composer);
    return file;
}

// What a file's fields give: absent, empty or broken texts give the defaults; the parts follow
// the sizes and the sides, each to the nearest half.
TEST(ImpositionTemplateModels, TheFieldsAndTheParts)
{
    struct Case
    {
        const char *name;
        std::optional<QString> definition;
        std::optional<QString> composer;
        QString sheet;
        QString page;
        QString sides;
        QList<Type> missing;
    };
    // Sizes go to the nearest half, with a tie going up: 320.25 doubled is 640.5, which becomes
    // 641 and gives 320.5. The type gives the sides text, EZ for the default single-sided and DZ
    // for double-sided.
    const QList<Case> cases{
        {"absent fields", std::nullopt, kFullComposer, u"210x297"_s, u"105x148"_s, u"EZ"_s, {}},
        {"empty and broken", u""_s, kFullComposer, u"210x297"_s, u"105x148"_s, u"EZ"_s, {}},
        {"not an object", u"[1,2]"_s, kFullComposer, u"210x297"_s, u"105x148"_s, u"EZ"_s, {}},
        {"halves",
         uR"({"sheet-width":320.25,"sheet-height":450,"imposition-type":"double-sided"})"_s,
         kFullComposer,
         u"320.5x450"_s,
         u"105x148"_s,
         u"DZ"_s,
         {}},
        {"a part missing",
         uR"({"page-width":148.0,"page-height":210.0})"_s,
         uR"({"data":[{"partType":"sheet_size","data":"","template":"","active":true},)"
         uR"({"partType":"page_size","data":"","template":"","active":true}]})"_s,
         u"210x297"_s,
         u"148x210"_s,
         QString(),
         {Type::sides}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CorvaneFile file = fileWith(c.definition, c.composer);
        const auto parameters = ZTImpositionTemplateModels::parametersOf(file);
        const auto composer = ZTImpositionTemplateModels::composerOf(file);
        // The call does two things: it fills the parts the composition holds and returns the types
        // it lacks. A missing part doesn't stop the others: without sides, both sizes are still
        // written.
        EXPECT_EQ(ZTImpositionTemplateModels::updateComposerDimensions(*parameters, *composer),
                  c.missing);
        EXPECT_EQ(composer->getItemData(Type::sheet_size).data(), c.sheet);
        EXPECT_EQ(composer->getItemData(Type::page_size).data(), c.page);
        // An empty text marks the case without a sides part, where there is no data to compare.
        if (!c.sides.isEmpty())
            EXPECT_EQ(composer->getItemData(Type::sides).data(), c.sides);
    }
    // A broken composition gives the default one, which holds all three parts.
    const auto fallback = ZTImpositionTemplateModels::composerOf(fileWith({}, u"{oops"_s));
    EXPECT_TRUE(fallback->composer().holds(Type::sheet_size));
    EXPECT_TRUE(fallback->composer().holds(Type::sides));
}

// A change of the type moves the sides part at once; an unchanged text notifies nothing.
TEST(ImpositionTemplateModels, OnlyAChangedPartNotifies)
{
    const CorvaneFile file = fileWith(std::nullopt, kFullComposer);
    const auto parameters = ZTImpositionTemplateModels::parametersOf(file);
    const auto composer = ZTImpositionTemplateModels::composerOf(file);
    // The first update fills the empty parts and would notify, so it runs before the spy is
    // attached.
    ZTImpositionTemplateModels::updateComposerDimensions(*parameters, *composer);
    QSignalSpy changed(composer.get(), &ZTChangeNotifier::changed);
    ZTImpositionTemplateModels::updateComposerDimensions(*parameters, *composer);
    EXPECT_EQ(changed.size(), 0);
    // This changes the parameters alone; the composer follows in the next call. Both sizes are the
    // same as before, so only the sides part changes, from EZ to DZ, and one notification comes.
    parameters->setImpositionType(u"double-sided"_s);
    ZTImpositionTemplateModels::updateComposerDimensions(*parameters, *composer);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(composer->getItemData(Type::sides).data(), u"DZ"_s);
}

// The lock is released once, and not at all after the session ended.
TEST(ImpositionTemplateModels, TheLockIsReleasedOnceWhileSignedIn)
{
    for (const bool signedIn : {true, false}) {
        int releases = 0;
        // The first callback tells whether the session still stands, the second does the release.
        // Both capture locals by reference, so those are declared before the object that calls
        // them.
        ZTImpositionLockRelease release([&signedIn] { return signedIn; },
                                        [&releases] { ++releases; });
        release.releaseOnce();
        // The second call must add nothing: one release in total while signed in, none when signed
        // out.
        release.releaseOnce();
        EXPECT_EQ(releases, signedIn ? 1 : 0);
    }
}

} // namespace test_imposition_template_models
} // namespace zt
