#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/cells/zt_record_cell_looks.h"
#include "widgets/cells/zt_record_cells.h"

#include <QPainter>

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

// A file's picture is centred on whole pixels and copied as it is, whatever room is left around
// it: no pixel is a blend of two of the picture's (a picture half a pixel off came out blurred).
TEST(ZTRecordCellLooks, AFilesPictureIsDrawnPixelForPixel)
{
    struct Row
    {
        const char *name;
        QSize picture;
        QRect box;
        QPoint topLeft; // where the picture lands
    };
    const Row rows[] = {
        {"even room on both sides", {4, 6}, {0, 0, 10, 10}, {3, 2}},
        {"odd room: the half pixel goes right and down", {5, 7}, {0, 0, 10, 10}, {2, 1}},
        {"a box away from the corner", {3, 3}, {7, 5, 8, 8}, {9, 7}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Columns of alternating black and white: any resampling mixes them into grey.
        QImage picture(row.picture, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
        QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::red);
        {
            QPainter painter(&canvas);
            paintFileImage(painter, row.box, picture, 1.0, 10);
        }
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                ASSERT_EQ(canvas.pixel(row.topLeft + QPoint(x, y)), picture.pixel(x, y))
                    << x << "," << y;
        EXPECT_EQ(canvas.pixel(row.topLeft - QPoint(1, 1)), QColor(Qt::red).rgba())
            << "nothing outside the picture";
    }
}

} // namespace cell_looks_test
} // namespace zt
