#pragma once

#include <QStringList>

namespace zt {

// What a layout file's metadata form shows beside the metadata container's own fields. A value:
// whoever opens the editor hands one down (the shell's, unless a screen has its own).
struct ZTPenrovaMetadataFormContext
{
    // For a file record the container also shows and returns "fileType".
    bool editable = false;
    // The read-only "Context" row: the folder that holds the file.
    bool showContext = false;
    bool showUserGroups = false;
    bool showUsers = false;
    // Metadata fields the form leaves out.
    QStringList excludedFields;

    bool operator==(const ZTPenrovaMetadataFormContext &) const = default;

    // The shell's: every row shown, nothing left out.
    static const ZTPenrovaMetadataFormContext &shell()
    {
        static const ZTPenrovaMetadataFormContext context{.editable = true,
                                                          .showContext = true,
                                                          .showUserGroups = true,
                                                          .showUsers = true,
                                                          .excludedFields = {}};
        return context;
    }
};

} // namespace zt
