#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/cells/zt_record_cell_looks.h"

#include <gtest/gtest.h>

namespace zt {
namespace cell_looks_test {

const WidgetsText &english()
{
    return WidgetsText::of(WidgetsText::Language::en);
}

// The lock: open and dimmed before its state is known; an approval wins over a user's lock in
// the tooltip; "--" for an unknown holder; an inactive record dimmed in every state.
TEST(ZTRecordCellLooks, LockTellsWhoHoldsItOrThatItIsApproved)
{
    struct Row
    {
        const char *what;
        std::optional<ZTLockCellState> state;
        ZTCellLook look;
    };
    const Row rows[] = {
        {"not asked yet", std::nullopt, {.icon = ZTAppIcons::lockOpen, .dimmed = true}},
        {"free",
         ZTLockCellState{},
         {.icon = ZTAppIcons::lockOpen, .tooltip = u"Item is not locked"_qs}},
        {"approved and held",
         ZTLockCellState{true, true, false, u"Bas"_qs},
         {.icon = ZTAppIcons::lockClose,
          .tint = ZTCellTint::tabIndicator,
          .tooltip = u"Item is approved and locked"_qs}},
        {"holder unknown",
         ZTLockCellState{true, false, false, u"--"_qs},
         {.icon = ZTAppIcons::lockClose,
          .tint = ZTCellTint::tabIndicator,
          .tooltip = u"Item is locked by --"_qs}},
        {"inactive and free",
         ZTLockCellState{false, false, true, u"--"_qs},
         {.icon = ZTAppIcons::lockOpen, .dimmed = true, .tooltip = u"Item is not locked"_qs}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ZTRecordCellLooks::lock(row.state ? &*row.state : nullptr, english()), row.look);
    }
}

// The file, folder and user cells: a type without viewer shows nothing (the box keeps its
// place); missing content is inert; an inactive record is grey; no subfolders hides the icon; a
// blocked inactive user is grey.
TEST(ZTRecordCellLooks, FileFolderAndUserCellsShowWhatTheirStateSays)
{
    using S = ZTFileIconCellState;
    const ZTFileIconCellState zip{true, true, QString(), 811};
    const ZTFileIconCellState missing{true, false, u"pdf"_qs, 812};
    const ZTFileIconCellState inactive{false, true, u"pdf"_qs, 813};
    EXPECT_EQ(ZTRecordCellLooks::fileIcon(ZTCellKind::download, &zip, english()), ZTCellLook{});
    EXPECT_EQ(ZTRecordCellLooks::fileIcon(ZTCellKind::content, &missing, english()),
              (ZTCellLook{.icon = ZTFileIcons::fileContent,
                          .dimmed = true,
                          .tooltip = u"File content not available"_qs}));
    EXPECT_EQ(ZTRecordCellLooks::fileIcon(ZTCellKind::download, &inactive, english()),
              (ZTCellLook{.icon = ZTFileIcons::fileDownload,
                          .tint = ZTCellTint::grey,
                          .enabled = true,
                          .tooltip = u"Download the file"_qs}));
    EXPECT_EQ(ZTRecordCellLooks::fileIcon(ZTCellKind::content, static_cast<const S *>(nullptr),
                                          english()),
              ZTCellLook{});

    const ZTChildItemsCellState none{true, 0};
    const ZTChildItemsCellState one{true, 1};
    const ZTChildItemsCellState three{false, 3};
    EXPECT_EQ(ZTRecordCellLooks::childItems(&none, english()), ZTCellLook{});
    EXPECT_EQ(ZTRecordCellLooks::childItems(&one, english()).tooltip, u"1 Folder"_qs);
    EXPECT_EQ(ZTRecordCellLooks::childItems(&three, WidgetsText::of(WidgetsText::Language::nl)),
              (ZTCellLook{.icon = ZTControlIcons::children,
                          .tint = ZTCellTint::grey,
                          .enabled = true,
                          .tooltip = u"3 Mappen"_qs}));

    const ZTSignInBlockCellState blocked{true};
    EXPECT_EQ(ZTRecordCellLooks::signInBlock(&blocked, true, english()).tint, ZTCellTint::red);
    EXPECT_EQ(ZTRecordCellLooks::signInBlock(&blocked, false, english()),
              (ZTCellLook{.icon = ZTControlIcons::blocked,
                          .tint = ZTCellTint::grey,
                          .enabled = true,
                          .tooltip = u"Too many failed login attempts"_qs}));
    const ZTSignInBlockCellState free{false};
    EXPECT_EQ(ZTRecordCellLooks::signInBlock(&free, true, english()), ZTCellLook{});
}

} // namespace cell_looks_test
} // namespace zt
