#include "widgets/popup/zt_popup.h"

#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

QString popupLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("at frame %1").arg(i));
    return lines.join(u'\n');
}

class ZTPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English));
    }
    void TearDown() override { QLocale::setDefault(m_locale); }

private:
    QLocale m_locale;
};

} // namespace

TEST_F(ZTPopupTest, SeverityGivesIconAndColourOfIconAndTitle)
{
    struct Case
    {
        ErrorSeverity severity;
        ZTIcons icon;
        QRgb color;
    };
    const Case cases[] = {
        {ErrorSeverity::error, ZTControlIcons::error, 0xFFDC3545},
        {ErrorSeverity::warning, ZTControlIcons::warning, 0xFFFFC107},
        {ErrorSeverity::info, ZTAppIcons::info, 0xFF2196F3},
        {ErrorSeverity::ok, ZTControlIcons::ok, 0xFF198754},
    };
    for (const Case &c : cases) {
        ZTPopup popup({.title = fixedText(QStringLiteral("Title")),
                       .message = QStringLiteral("text"),
                       .severity = c.severity});
        SCOPED_TRACE(static_cast<int>(c.severity));
        EXPECT_EQ(popup.icon()->icon(), c.icon);
        EXPECT_EQ(popup.icon()->effectiveColor(), QColor::fromRgba(c.color));
        EXPECT_EQ(popup.icon()->effectiveSize(), ZTPopup::kIconSize);
        EXPECT_EQ(popup.title()->label()->palette().color(QPalette::WindowText),
                  QColor::fromRgba(c.color));
        EXPECT_EQ(popup.title()->text(), QStringLiteral("Title"));
    }
}

TEST_F(ZTPopupTest, DetailsGetCopyButtonAndABoxOf22PerLineUpTo220)
{
    struct Case
    {
        const char *what;
        std::optional<QString> details;
        bool copy;
        std::optional<int> boxHeight;
    };
    const Case cases[] = {
        {"none", std::nullopt, false, std::nullopt},
        {"empty", QString(), false, std::nullopt},
        {"line breaks only", QStringLiteral("\n\n\r\n"), false, std::nullopt},
        {"placeholder", ZTPopup::kPlaceholderDetails, true, std::nullopt},
        {"one line", QStringLiteral("trace"), true, 22},
        {"three lines", popupLines(3), true, 66},
        {"three lines and a closing break", popupLines(3) + u'\n', true, 66},
        {"ten lines", popupLines(10), true, 220},
        {"forty lines", popupLines(40), true, 220},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZTPopup popup({.title = fixedText(QStringLiteral("Error")),
                       .message = QStringLiteral("text"),
                       .details = c.details,
                       .severity = ErrorSeverity::error});
        EXPECT_EQ(popup.copyButton() != nullptr, c.copy);
        ASSERT_EQ(popup.detailsBox() != nullptr, c.boxHeight.has_value());
        if (c.boxHeight) {
            EXPECT_EQ(popup.detailsBox()->height(), *c.boxHeight);
        }
    }
}

TEST_F(ZTPopupTest, LongDetailsScrollAndTextsStayPlain)
{
    ZTPopup popup({.title = fixedText(QStringLiteral("<b>Error</b>")),
                   .message = QStringLiteral("<i>not markup</i>"),
                   .details = popupLines(40),
                   .severity = ErrorSeverity::error});
    popup.show();
    QApplication::processEvents();
    EXPECT_GT(popup.detailsBox()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(popup.messageText()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(popup.title()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(popup.messageText()->text(), QStringLiteral("<i>not markup</i>"));
    auto *details = qobject_cast<QLabel *>(popup.detailsBox()->widget());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->textFormat(), Qt::PlainText);
}

TEST_F(ZTPopupTest, CopyPutsDetailsOnClipboardThenFiresOneCopied)
{
    ZTEventBus bus;
    QStringList oks;
    auto heard =
        bus.listen<SimpleOkEvent>(&bus, [&oks](const SimpleOkEvent &e) { oks.append(e.message); });
    const QString details = popupLines(3);
    ZTPopup popup({.title = fixedText(QStringLiteral("Fatal error")),
                   .message = QStringLiteral("boom"),
                   .details = details,
                   .severity = ErrorSeverity::error,
                   .bus = &bus});
    popup.show();
    ASSERT_NE(popup.copyButton(), nullptr);
    ZTButtonBase *ink = popup.copyButton()->ink();
    QTest::mouseClick(ink, Qt::LeftButton, {}, ink->rect().center());
    drainMicrotasks();
    QApplication::processEvents();
    drainMicrotasks();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), details);
    EXPECT_EQ(oks, QStringList{QStringLiteral("Copied")});
}
