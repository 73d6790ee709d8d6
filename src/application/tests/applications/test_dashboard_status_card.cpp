/*
 * Tests the status card in two parts. The first asks lookOf() for colours, width and tooltip
 * without making a widget; the second sends enter, leave, press and release events directly to a
 * live card, so the real pointer plays no part.
 */
#include "application/applications/dashboard/zt_dashboard_status_card.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_widgets/icons/zt_file_icons.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_dashboard_status_card {

using Variant = ZTDashboardStatusCard::Variant;
using Status = ZTCampaignStatus;

TEST(DashboardStatusCard, VariantsTakeTheirColoursWidthAndTooltip)
{
    // fromRgba keeps the alpha byte: 0xDD is 221 of 255, about 87 percent black, and 0xB3 is 179,
    // about 70 percent white. The QColor constructor that takes a QRgb would make both opaque.
    const QColor dark = QColor::fromRgba(0xDD000000);
    const QColor white70 = QColor::fromRgba(0xB3FFFFFF);
    struct Case
    {
        Variant variant;
        Status status;
        QRgb card;
        QColor text;
        QColor icon;
        int width;
        QString tooltip;
    };
    // Without a campaign theme the uploader's card is white with dark text.
    for (const Case &c :
         {Case{Variant::manager, Status::published, 0xFF198754, white70, Qt::white, 460,
               u"published"_s},
          Case{Variant::manager, Status::approved, 0xFFDCDCDC, dark, Qt::white, 460, u"approved"_s},
          Case{Variant::manager, Status::edit, 0xFFFFC107, dark, Qt::white, 460, u"edit"_s},
          Case{Variant::store, Status::published, 0xFF198754, dark, QColor(0xFF198754), 366, {}},
          Case{Variant::uploader, Status::published, 0xFFFFFFFF, dark, Qt::white, 460, {}}}) {
        const auto look = ZTDashboardStatusCard::lookOf(c.variant, c.status, ZTCampaignColors{});
        EXPECT_EQ(look.card, QColor::fromRgba(c.card)) << int(c.variant) << int(c.status);
        // Comparing rgba() includes the alpha, so text of the right colour but the wrong opacity
        // fails.
        EXPECT_EQ(look.text.rgba(), c.text.rgba()) << int(c.variant) << int(c.status);
        EXPECT_EQ(look.icon.rgba(), c.icon.rgba()) << int(c.variant) << int(c.status);
        EXPECT_EQ(look.width, c.width);
        EXPECT_EQ(look.tooltip, c.tooltip);
    }
}

TEST(DashboardStatusCard, HoverDarkensATapRunsOnceAndAnEmptyCardKeepsItsIconBox)
{
    // Declared before the card, whose callback holds a reference to it.
    int taps = 0;
    ZTDashboardStatusCard card({.variant = Variant::store,
                                .status = Status::edit,
                                .lines = {},
                                .onTap = [&taps] { ++taps; }},
                               ZTFileIcons::folder);
    card.resize(card.sizeHint());
    card.show();
    EXPECT_EQ(card.width(), 366);
    const QWidget *box = card.findChild<QWidget *>(u"status-card-icon-box"_s);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), QSize(54, 54));
    // Without lines the card still leaves room for the icon box: at least 54 + 32 = 86 high.
    EXPECT_GE(card.height(), 54 + 32);

    const QPointF inside(20, 20);
    QEnterEvent enter(inside, inside, card.mapToGlobal(inside));
    QCoreApplication::sendEvent(&card, &enter);
    EXPECT_EQ(card.surfaceColor(), ColorExtension::darken(card.look().card, 20));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &leave);
    // Leaving restores the exact colour of the look, so repeated hovering cannot darken the card
    // step by step.
    EXPECT_EQ(card.surfaceColor(), card.look().card);

    QMouseEvent press(QEvent::MouseButtonPress, inside, card.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // buttons() gives the state after the event, hence LeftButton in the press and NoButton in the
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, card.mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&card, &press);
    QCoreApplication::sendEvent(&card, &release);
    // Counted after the pair: press and release together make one tap, not one each.
    EXPECT_EQ(taps, 1);
}

} // namespace test_dashboard_status_card
} // namespace zt
