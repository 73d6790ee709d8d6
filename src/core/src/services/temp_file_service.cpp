/*
 * Asks the server for temporary copies of a file or a folder and returns their storage
 * descriptions. The calls are not wrapped in a CallResult, so an exception from the client reaches
 * the awaiting caller, and an empty optional is a separate outcome.
 */
#include "core/services/temp_file_service.h"

#include "protocol/client/client.h"
#include "protocol/results/results.h"

namespace zt {

QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
TempFileService::fileCopy(qint64 customerId, qint64 userId, qint64 fileId)
{
    return m_client.corvaneTempFile.createFromFileId(customerId, userId, fileId);
}

QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
TempFileService::folderCopy(qint64 customerId, qint64 userId, qint64 folderId, bool withTool,
                            QString locale, QString talkbackAddress)
{
    return m_client.corvaneTempFile.createFromFolderId(customerId, userId, folderId, true, withTool,
                                                       false, locale, talkbackAddress);
}

} // namespace zt
