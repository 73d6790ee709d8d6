#pragma once

namespace zt {

class RecordFixtures;

// Who may change a folder's access lists: an update that changes "userGroupIds" or
// "metadataDefinitionIds" is refused with the typed server error unless the account is of the
// root customer or in the folder's customer's group "admin" or "manager". Other changes go on
// as the records answer them (a stored update pushes).
void serveFolderAccess(RecordFixtures &records);

} // namespace zt
