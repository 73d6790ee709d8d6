#include "core/errors/corvane_exception_messages.h"

#include <array>

namespace zt {

namespace {

struct KindText
{
    CorvaneExceptionEnum kind;
    const char *en;
    const char *nl;
};

// In enum order; the static_assert below keeps the two in step.
constexpr std::array<KindText, 21> kKindTexts{{
    {CorvaneExceptionEnum::unknown, "Unknown error", "Onbekende foutmelding"},
    {CorvaneExceptionEnum::duplicateName, "A record with the same name already exists",
     "Een record met dezelfde naam bestaat al"},
    {CorvaneExceptionEnum::duplicateEmail, "A record with the same e-mail address already exists",
     "Een record met dezelfde e-mail adres bestaat al"},
    {CorvaneExceptionEnum::hasNoParentId, "Record has no parent-child relation",
     "Record heeft geen ouder-kind relatie"},
    {CorvaneExceptionEnum::updateExisting, "Can only update and existing record",
     "Kan alleen een bestaand record updaten"},
    {CorvaneExceptionEnum::notImplemented, "Not implemented exception",
     "Functionaliteit nog niet ge\xc3\xafmplementeerd"},
    {CorvaneExceptionEnum::localServiceNotFound, "A local service was not found",
     "Een locale service was niet gevonden"},
    {CorvaneExceptionEnum::physicalFileNotFound, "Physical file does not exist",
     "Fysiek bestand bestaat niet"},
    {CorvaneExceptionEnum::physicalFolderNotFound, "Physical folder does not exist",
     "Fysieke map bestaat niet"},
    {CorvaneExceptionEnum::fileNotFound, "File does not exist", "Bestand bestaat niet"},
    {CorvaneExceptionEnum::folderNotFound, "Folder does not exist", "Map bestaat niet"},
    {CorvaneExceptionEnum::localCloudStorageExpected, "Local cloud storage expected",
     "Locale cloud opslag verwacht"},
    {CorvaneExceptionEnum::tooManyShopCartsForThisUser,
     "This user already has the maximum number of shopping carts",
     "Deze gebruiker heeft al het maximale aantal winkelwagens"},
    {CorvaneExceptionEnum::dontCreateFinalizedShopcart,
     "Do not create a finalized shopcart (do finalize in update() call)",
     "Maak geen `finalized` shopcart record (finalize in update() call)"},
    {CorvaneExceptionEnum::invalidName, "Invalid name", "Ongeldige naam"},
    {CorvaneExceptionEnum::metadataDefinitionNotFound, "Metadata definition not found",
     "Metadata-definitie niet gevonden"},
    {CorvaneExceptionEnum::noValidRecordId, "Not a valid record id", "Geen valide record id "},
    {CorvaneExceptionEnum::userNotFound, "User does not exist", "Gebruiker bestaat niet"},
    {CorvaneExceptionEnum::customerNotFound, "Customer does not exist", "Klant bestaat niet"},
    {CorvaneExceptionEnum::shouldNotBeNull, "Value should not be 'null'",
     "Waarde mag geen 'null' zijn"},
    {CorvaneExceptionEnum::useCamelSnakeCaseName, "Use 'camelCase' or 'snake_case' for names",
     "Gebruik 'camelCase' of 'snake_case' voor namen"},
}};

constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kKindTexts.size(); ++i) {
        if (static_cast<std::size_t>(kKindTexts[i].kind) != i)
            return false;
    }
    return kKindTexts.size() == EnumNames<CorvaneExceptionEnum>::members.size();
}
static_assert(inEnumOrder(), "one text row per error kind, in enum order");

} // namespace

QString getMessage(CorvaneExceptionEnum kind, CorvaneText::Language language)
{
    const auto index = static_cast<std::size_t>(kind);
    if (index >= kKindTexts.size()) // reading the kind from the server refuses such values
        return getMessage(CorvaneExceptionEnum::unknown, language);
    const KindText &row = kKindTexts[index];
    return QString::fromUtf8(language == CorvaneText::Language::nl ? row.nl : row.en);
}

QString getMessage(CorvaneExceptionEnum kind)
{
    return getMessage(kind, CorvaneText::current().language());
}

} // namespace zt
