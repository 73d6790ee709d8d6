/*
 * Clicks through the footer's about button, the card it opens and the program log dialog that
 * opens over the card. Each of the two sits as content in a modal window, and the tests find that
 * window by searching the application's widgets for the content type. Windows open and close with
 * a delay, so a click on such a button is followed by draining microtasks or by waiting. The
 * default locale and the program's log buffer are shared by the whole process, so tests that
 * change them put the earlier value back.
 */
#include "widgets/footer/zt_about.h"

#include "core/apps/tags/zt_application_tags.h"
#include "pkg_core/log_ring_buffer.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/footer/zt_program_log_dialog.h"

#include "core/application/zt_build_info.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// The line breaks belong to the expected text: shownText() is compared character by character.
const QString kParagraphEn = u"Zelmo Media Manager is a user-friendly multimedia cockpit\n"
                             "for every conceivable expression in print, point of sale, sign,\n"
                             "social media, instore or to manufacture, manage or share data."_s;
const QString kParagraphNl = u"Zelmo Media Manager is een gebruiksvriendelijke\n"
                             "multimediale cockpit om alle denkbare uitingen\n"
                             "in print, point of sale, sign, social media, instore of\n"
                             "dataontsluiting te vervaardigen, beheren of te delen."_s;

// The about card's texts in English until a test says otherwise.
class AboutTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English)); }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        // Runs what the test left queued, so that it does not run in the middle of the next one.
        drainMicrotasks();
    }
    // Gives the first match in the order of allWidgets(), which says nothing about stacking, or
    // null when there is none. A window that is finishing no longer counts, even while it is still
    // visible.
    template <class Dialog>
    static ZTModalWindow *openWindowOf()
    {
        for (QWidget *w : QApplication::allWidgets()) {
            auto *window = qobject_cast<ZTModalWindow *>(w);
            if (window && window->isVisible() && !window->isFinishing() &&
                qobject_cast<Dialog *>(window->content()))
                return window;
        }
        return nullptr;
    }
    static ZTModalWindow *openAboutWindow() { return openWindowOf<ZTAboutDialog>(); }
    // The texts shown in a part of the card, in the order they are laid out.
    static QStringList textsIn(const QWidget *section)
    {
        QStringList texts;
        for (const QLabel *label : section->findChildren<QLabel *>()) {
            // Empty labels are dropped so that a library's name and its licence are neighbours in
            // the list; the licence check looks at the entry after the name.
            if (!label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }

    // Built with the fixture, before SetUp() changes the default, and so holds the locale that
    // TearDown() puts back.
    QLocale m_locale;
};

TEST_F(AboutTest, TheLogoOnATransparentSurfaceATapTracesAndOpensTheCardCloseEndsIt)
{
    EXPECT_EQ(WidgetsText(ZTTextLanguage::en).aboutTooltip(), u"About Zelmo Media Manager..."_s);
    EXPECT_EQ(WidgetsText(ZTTextLanguage::nl).aboutTooltip(), u"Over Zelmo Media Manager..."_s);

    QWidget window;
    window.resize(800, 600);
    std::unique_ptr<QWidget> made(
        ZTAbout::create(ZTComponentContext{}, std::nullopt, std::nullopt, nullptr));
    auto *about = qobject_cast<ZTAbout *>(made.get());
    ASSERT_NE(about, nullptr);
    // The button now has a parent while the unique_ptr still owns it. That pointer is declared
    // after the window and is destroyed first, also when an ASSERT leaves early, and a deleted
    // child takes itself out of its parent, so it is not deleted twice.
    about->setParent(&window);
    window.show();
    ASSERT_FALSE(about->logo()->pixmap().isNull()) << "the logo asset is compiled in";
    EXPECT_EQ(about->logo()->pixmap().width(), 22);
    EXPECT_EQ(about->tooltip()->child(), about->surface());
    EXPECT_TRUE(about->tooltip()->hasMessage());
    const ZTInkArea::Look look = about->surface()->look();
    EXPECT_FALSE(look.fill.has_value());
    EXPECT_FALSE(look.border.has_value());
    EXPECT_EQ(look.hover.alpha(), 0) << "a transparent surface";

    // Has to exist before the click, because it collects what is logged from here on.
    testing::CapturedLog log(u"ZTAbout"_s);
    QTest::mouseClick(about->surface(), Qt::LeftButton);
    drainMicrotasks();
    EXPECT_EQ(log.records.size(), 1u) << "the tap is traced";
    QPointer<ZTModalWindow> modal = openAboutWindow();
    ASSERT_NE(modal, nullptr) << "opened through the modal host";
    EXPECT_EQ(modal->parentWidget(), &window);

    auto *card = qobject_cast<ZTAboutDialog *>(modal->content());
    QTest::mouseClick(card->closeButton()->ink(), Qt::LeftButton);
    // The window may be hidden or already deleted by now. In the second case the QPointer is null,
    // so both count as closed.
    ASSERT_TRUE(waitUntil([&] { return modal.isNull() || !modal->isVisible(); }));
    EXPECT_EQ(openAboutWindow(), nullptr);
    made.reset();
}

// The compiled-in pixels follow the asset: when it changes, the rows the failure prints go
// into src/widgets/src/footer/zt_footer_logo.inc.
TEST_F(AboutTest, TheFooterLogoIsThePngDrawnAtTheFooterWidth)
{
    const QImage drawn = productLogo(ZTAbout::kLogoWidth).toImage();
    ASSERT_FALSE(drawn.isNull());
    const QImage compiled = footerLogo().toImage();
    // The loop below reads each pixel as one 32-bit number, which fits this format; with another
    // pixel size it would print wrong rows.
    ASSERT_EQ(drawn.format(), QImage::Format_ARGB32_Premultiplied);
    QString rows;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(drawn.constScanLine(y));
        // Each pixel becomes eight hex digits padded with zeros: the value 0x80 is written as
        // "0x00000080,".
        for (int x = 0; x < drawn.width(); ++x)
            rows += u"0x%1,"_s.arg(line[x], 8, 16, QLatin1Char('0'));
        rows += u'\n';
    }
    // Compared on its own so that a failure tells a different format from different pixels.
    EXPECT_EQ(compiled.format(), drawn.format());
    EXPECT_EQ(compiled, drawn) << "the logo asset is now:\n" << rows.toStdString();
}

TEST_F(AboutTest, TheCardShowsLogoVersionTheParagraphInEachLanguageAndTheLicences)
{
    ZTAboutDialog card;
    // Without a parent the card gets no size from a layout above it, and the distances below need
    // real positions.
    card.resize(card.sizeHint());
    card.show();
    ASSERT_FALSE(card.logo()->pixmap().isNull());
    EXPECT_EQ(card.logo()->pixmap().width(), 95);
    EXPECT_EQ(card.versionText()->text(),
              ZTBuildInfo::buildStamp() + u", "_s + ZTBuildInfo::revisionStamp());
    EXPECT_EQ(card.paragraph()->shownText(), kParagraphEn);
    // Both edges are mapped into the card's coordinates, since the logo and the paragraph may have
    // different parents. The point at y = height lies just below the logo's last row.
    const int headingBottom = card.logo()->mapTo(&card, QPoint(0, card.logo()->height())).y();
    const int paragraphTop = card.paragraph()->mapTo(&card, QPoint(0, 0)).y();
    EXPECT_GE(paragraphTop - headingBottom, ZTAboutDialog::kParagraphSpacing);

    // Each library with the licence it is used under, in the card itself.
    const QStringList licences = textsIn(card.licencesSection());
    const struct
    {
        const char *library;
        const char *licence;
    } expected[] = {
        {"Qt 6", "GNU Lesser General Public License v3.0 (LGPL-3.0)"},
        {"Qt Charts", "GNU General Public License v3.0 (GPL-3.0)"},
        {"QCoro", "MIT License (MIT)"},
        {"QtKeychain", "BSD 3-Clause License (BSD-3-Clause)"},
        {"simdjson", "Apache License 2.0 (Apache-2.0)"},
        {"nlohmann-json", "MIT License (MIT)"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.library);
        // Compares whole entries, so a longer text that merely contains "Qt 6" is not a hit.
        const qsizetype at = licences.indexOf(QString::fromUtf8(e.library));
        ASSERT_GE(at, 0);
        // Guards the read of the next entry: a name found at index 4 of 5 entries would have no
        // licence after it.
        ASSERT_LT(at + 1, licences.size());
        EXPECT_EQ(licences.at(at + 1), QString::fromUtf8(e.licence));
    }
    EXPECT_TRUE(card.licencesSection()->isVisibleTo(&card));

    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QEvent change(QEvent::LanguageChange);
    // Only the paragraph is told of the new language; changing the default locale sends no event.
    QCoreApplication::sendEvent(card.paragraph(), &change);
    EXPECT_EQ(card.paragraph()->shownText(), kParagraphNl);
}

TEST_F(AboutTest, TheCardsProgramLogButtonOpensTheLogByTagOverTheCard)
{
    LogRingBuffer buffer;
    // Logged before the dialog exists, so the dialog has to show entries that were there when it
    // opened.
    buffer.append({Level::WARNING, u"ZTStartup"_s, u"no edition"_s, QDateTime::currentDateTime()});
    LogRingBuffer *previous = LogRingBuffer::program();
    LogRingBuffer::setProgram(&buffer);
    // The card finds the dialog by its tag in this table. The context holds just a pointer to it,
    // so the table has to outlive the widgets' use of it.
    ZTComponentTable table({{ZTComponentTags::programLogDialog, &ZTProgramLogDialog::create}});
    QWidget window;
    window.resize(1200, 800);
    ZTComponentContext context;
    context.components = &table;
    auto *about = new ZTAbout(context, &window);
    window.show();

    QTest::mouseClick(about->surface(), Qt::LeftButton);
    drainMicrotasks();
    ASSERT_TRUE(waitUntil([&] { return openAboutWindow() != nullptr; }));
    auto *card = qobject_cast<ZTAboutDialog *>(openAboutWindow()->content());
    EXPECT_EQ(WidgetsText(ZTTextLanguage::nl).aboutProgramLog(), u"Programmalog"_s);
    QTest::mouseClick(card->programLogButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return openWindowOf<ZTProgramLogDialog>() != nullptr; }));
    QPointer<ZTModalWindow> modal = openWindowOf<ZTProgramLogDialog>();
    auto *log = qobject_cast<ZTProgramLogDialog *>(modal->content());
    EXPECT_NE(openAboutWindow(), nullptr) << "the card stays beneath";
    // The viewer's lines are read once the queued work has run.
    drainMicrotasks();
    ASSERT_EQ(log->viewer()->shownLines().size(), 1);
    EXPECT_EQ(log->viewer()->shownLines().first().message(), u"ZTStartup: no edition"_s);
    EXPECT_EQ(log->viewer()->shownLines().first().severity(), ErrorSeverity::warning);
    EXPECT_TRUE(log->viewer()->params().showTime);

    // Live while open, copied as plain text, cleared with the buffer.
    buffer.append(
        {Level::SEVERE, u"ZTClientCall"_s, u"<b>failed</b>"_s, QDateTime::currentDateTime()});
    drainMicrotasks();
    ASSERT_EQ(log->viewer()->shownLines().size(), 2);
    EXPECT_EQ(log->viewer()->shownLines().last().severity(), ErrorSeverity::error);
    QTest::mouseClick(log->copyButton()->ink(), Qt::LeftButton);
    // Skipping empty parts ignores a line break at the end of the copied text, so the size is the
    // number of log lines.
    const QStringList copied =
        QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 2);
    // Only the end is compared because the line starts with the current time. The tags must come
    // through as typed.
    EXPECT_TRUE(copied.last().endsWith(u"  ZTClientCall: <b>failed</b>"_s))
        << copied.last().toStdString();
    QTest::mouseClick(log->clearButton()->ink(), Qt::LeftButton);
    drainMicrotasks();
    // The button empties the buffer itself, not only the view of it.
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_TRUE(log->viewer()->shownLines().isEmpty());

    QTest::mouseClick(log->closeButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal.isNull() || !modal->isVisible(); }));
    // Closing the log ends its own window and leaves the card's open.
    EXPECT_NE(openAboutWindow(), nullptr);
    QTest::mouseClick(card->closeButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return openAboutWindow() == nullptr; }));
    // The buffer above is local and ends here, so the program must not go on pointing to it.
    LogRingBuffer::setProgram(previous);
}

TEST(ZTProgramLogDialog, LevelsMapOntoTheViewersSeverities)
{
    struct Row
    {
        Level level;
        ErrorSeverity severity;
    };
    // Seven levels share four severities, so a severity cannot be traced back to one level: CONFIG
    // reads as info just like INFO, and both FINE and FINEST read as ok.
    for (const Row &row :
         {Row{Level::SHOUT, ErrorSeverity::error}, Row{Level::SEVERE, ErrorSeverity::error},
          Row{Level::WARNING, ErrorSeverity::warning}, Row{Level::INFO, ErrorSeverity::info},
          Row{Level::CONFIG, ErrorSeverity::info}, Row{Level::FINE, ErrorSeverity::ok},
          Row{Level::FINEST, ErrorSeverity::ok}})
        EXPECT_EQ(ZTProgramLogDialog::severityOf(row.level), row.severity)
            << levelName(row.level).toStdString();
    EXPECT_EQ(WidgetsText(ZTTextLanguage::nl).programLogTitle(), u"Programmalog"_s);
    // Single digits in the time are padded: hour 3 becomes 03 and 7 milliseconds become .007. Two
    // spaces then part the time from the logger's name.
    const ZTLogInfo line = ZTProgramLogDialog::lineOf(
        {Level::INFO, u"A"_s, u"m"_s, QDateTime(QDate(2026, 5, 15), QTime(3, 11, 41, 7))});
    EXPECT_EQ(line.toString(), u"2026-05-15 03:11:41.007  A: m"_s);
}

} // namespace
} // namespace zt
