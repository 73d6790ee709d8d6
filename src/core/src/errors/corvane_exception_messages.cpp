/*
 * Finds the user's text for a server error kind in a given language, or in the current one. The
 * table has one row per kind at the index of its enum value, so the lookup is a plain array
 * access. A compile-time check guards that order, and a value outside the table gets the text for
 * unknown.
 */
#include "core/errors/corvane_exception_messages.h"
#include "l10n/corvane_text.h"

#include <array>

namespace zt {

namespace {

// One table row. The kind is there for inEnumOrder to check; the lookup itself uses only the row's
// position and its text member.
struct KindText
{
    CorvaneExceptionEnum kind;
    CorvaneText::Member text;
};

// In enum order; the static_assert below keeps the two in step.
constexpr std::array<KindText, 21> kKindTexts{{
    {CorvaneExceptionEnum::unknown, &CorvaneText::errorUnknown},
    {CorvaneExceptionEnum::duplicateName, &CorvaneText::errorDuplicateName},
    {CorvaneExceptionEnum::duplicateEmail, &CorvaneText::errorDuplicateEmail},
    {CorvaneExceptionEnum::hasNoParentId, &CorvaneText::errorHasNoParentId},
    {CorvaneExceptionEnum::updateExisting, &CorvaneText::errorUpdateExisting},
    {CorvaneExceptionEnum::notImplemented, &CorvaneText::errorNotImplemented},
    {CorvaneExceptionEnum::localServiceNotFound, &CorvaneText::errorLocalServiceNotFound},
    {CorvaneExceptionEnum::physicalFileNotFound, &CorvaneText::errorPhysicalFileNotFound},
    {CorvaneExceptionEnum::physicalFolderNotFound, &CorvaneText::errorPhysicalFolderNotFound},
    {CorvaneExceptionEnum::fileNotFound, &CorvaneText::errorFileNotFound},
    {CorvaneExceptionEnum::folderNotFound, &CorvaneText::errorFolderNotFound},
    {CorvaneExceptionEnum::localCloudStorageExpected, &CorvaneText::errorLocalCloudStorageExpected},
    {CorvaneExceptionEnum::tooManyShopCartsForThisUser,
     &CorvaneText::errorTooManyShopCartsForThisUser},
    {CorvaneExceptionEnum::dontCreateFinalizedShopcart,
     &CorvaneText::errorDontCreateFinalizedShopcart},
    {CorvaneExceptionEnum::invalidName, &CorvaneText::errorInvalidName},
    {CorvaneExceptionEnum::metadataDefinitionNotFound,
     &CorvaneText::errorMetadataDefinitionNotFound},
    {CorvaneExceptionEnum::noValidRecordId, &CorvaneText::errorNoValidRecordId},
    {CorvaneExceptionEnum::userNotFound, &CorvaneText::errorUserNotFound},
    {CorvaneExceptionEnum::customerNotFound, &CorvaneText::errorCustomerNotFound},
    {CorvaneExceptionEnum::shouldNotBeNull, &CorvaneText::errorShouldNotBeNull},
    {CorvaneExceptionEnum::useCamelSnakeCaseName, &CorvaneText::errorUseCamelSnakeCaseName},
}};

constexpr bool inEnumOrder()
{
    // Row i must hold the kind with value i. If the rows for duplicateName and duplicateEmail were
    // swapped, row 1 would hold kind 2 and the build would stop.
    for (std::size_t i = 0; i < kKindTexts.size(); ++i) {
        if (static_cast<std::size_t>(kKindTexts[i].kind) != i)
            return false;
    }
    // Catches a kind added at the end of the enum without a row, which the loop cannot notice.
    return kKindTexts.size() == EnumNames<CorvaneExceptionEnum>::members.size();
}
static_assert(inEnumOrder(), "one text row per error kind, in enum order");

} // namespace

QString getMessage(CorvaneExceptionEnum kind, CorvaneText::Language language)
{
    const auto index = static_cast<std::size_t>(kind);
    // A negative value turns into a very large index through the cast, so one comparison covers
    // both ends. The nested call ends at once, as unknown is row 0.
    if (index >= kKindTexts.size()) // reading the kind from the server refuses such values
        return getMessage(CorvaneExceptionEnum::unknown, language);
    // The row holds a pointer to a member function, called here on the texts of the chosen
    // language.
    return (CorvaneText::of(language).*kKindTexts[index].text)();
}

QString getMessage(CorvaneExceptionEnum kind)
{
    return getMessage(kind, CorvaneText::current().language());
}

} // namespace zt
