/*
 * Shows the product logo as a pressable footer item, which opens a dialog with the version, a text
 * and the licence notices. The footer's logo comes from pixels compiled in, while the dialog reads
 * and scales the PNG each time it is built. A press goes through ON_Tap to the coroutine
 * ZTAboutDialog::open, which waits for the dialog's answer; the close button gives that answer
 * after a delay. The footer's context travels along, because the dialog needs it to open the
 * program log.
 */
#include "widgets/footer/zt_about.h"

#include "core/application/zt_build_info.h"
#include "core/apps/tags/zt_application_tags.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/tabs/zt_dialog_component.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace zt {

namespace {

const QString kLogoAsset = QStringLiteral(":/assets/icons/zelmotarrowin.png");
constexpr int kLogoGap = 24;
constexpr int kLicenceGap = 12;
// The leading FF is the alpha: QColor::fromRgba takes it from the value, and without it the icons
// would be fully transparent.
constexpr QRgb kGreen = 0xFF198754;
constexpr QRgb kBlue = 0xFF2196F3;

// The footer's logo as productLogo draws it at the footer's width, compiled in: the first
// window shows it without reading, decoding and scaling the PNG (whose reader looks through
// the image plugins first).
constexpr quint32 kFooterLogo[] = {
#include "zt_footer_logo.inc"
};
// The logo is square.
static_assert(std::size(kFooterLogo) == ZTAbout::kLogoWidth * ZTAbout::kLogoWidth);

QLabel *logoLabel(const QPixmap &logo, int width)
{
    auto *label = new QLabel;
    label->setPixmap(logo);
    // Set apart from the pixmap, so that the logo keeps its place even when productLogo returns an
    // empty one.
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

ZTTextStyle boldStyle()
{
    // Colour and size stay unset; only the weight is given.
    return ZTTextStyle{std::nullopt, std::nullopt, 700};
}

} // namespace

QPixmap productLogo(int width)
{
    // Read as the PNG it is: a reader left to find the format asks every image plugin first,
    // loading each of them (and their libraries) before the window's first paint.
    QImageReader reader(kLogoAsset, "png");
    // With detection on, the format given is only the first one tried, and the reader would go on
    // to the others.
    reader.setAutoDetectImageFormat(false);
    const QImage logo = reader.read();
    if (logo.isNull()) {
        // The flag lasts for the whole run: a missing logo is logged once, though each call tries
        // to read it again and returns an empty pixmap.
        static bool logged = false;
        if (!logged) {
            logged = true;
            ZTAbout::logger().log(Level::WARNING, QStringLiteral("no logo at ") + kLogoAsset);
        }
        return {};
    }
    // The height follows from the width, in the image's own proportions.
    return QPixmap::fromImage(logo).scaledToWidth(width, Qt::SmoothTransformation);
}

QPixmap footerLogo()
{
    constexpr int side = ZTAbout::kLogoWidth;
    // The QImage reads the array in place and doesn't own it; the array lasts as long as the
    // program, so the pixels stay valid. Rows follow each other without padding, hence a stride of
    // side times four bytes.
    return QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(kFooterLogo), side, side,
                                     side * int(sizeof(quint32)),
                                     QImage::Format_ARGB32_Premultiplied));
}

// ---- about dialog

const QList<ZTLicenceNotice> &ZTAboutDialog::licences()
{
    // Built at the first call and shared from then on, so the reference stays valid. The order
    // here is the order of the rows in the dialog.
    static const QList<ZTLicenceNotice> notices{
        {QStringLiteral("Qt 6"),
         QStringLiteral("GNU Lesser General Public License v3.0 (LGPL-3.0)")},
        // The workbench's chart links it, under other terms than the rest of Qt.
        {QStringLiteral("Qt Charts"), QStringLiteral("GNU General Public License v3.0 (GPL-3.0)")},
        {QStringLiteral("QCoro"), QStringLiteral("MIT License (MIT)")},
        {QStringLiteral("QtKeychain"), QStringLiteral("BSD 3-Clause License (BSD-3-Clause)")},
        {QStringLiteral("simdjson"), QStringLiteral("Apache License 2.0 (Apache-2.0)")},
        {QStringLiteral("nlohmann-json"), QStringLiteral("MIT License (MIT)")},
    };
    return notices;
}

ZTAboutDialog::ZTAboutDialog(Params params, QWidget *parent)
    : ZTDialog(ZTDialog::Params{.width = kWidth}, parent)
    , m_closeDelay(params.closeDelay)
    , m_context(params.context)
{
    // Logo beside the name and the version.
    auto *heading = new QWidget;
    auto *row = tightRow(heading, kLogoGap);
    m_logo = logoLabel(productLogo(kLogoWidth), kLogoWidth);
    row->addWidget(m_logo, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(6);
    titles->addWidget(new ZTHeading(fixedText(kApplicationName)));
    m_version = new ZTText(ZTBuildInfo::versionText());
    titles->addWidget(m_version);
    titles->addStretch(1);
    row->addLayout(titles, 1);

    // The text is given as a function, so it is looked up when the label asks for it and not fixed
    // here.
    m_paragraph = new ZTLabel([] { return WidgetsText::current().aboutText(); }, ViewType::form,
                              {.softWrap = true});
    auto *paragraph = new QWidget;
    auto *paragraphBox = new QVBoxLayout(paragraph);
    paragraphBox->setContentsMargins(0, kParagraphSpacing, 0, 0);
    paragraphBox->addWidget(m_paragraph);

    m_licences = buildLicences();
    auto *body = new ZTDialogBody({.children = {heading, paragraph, m_licences}, .flex = 0});

    // The label colour, unlike the label's text, is a plain value taken from the theme current at
    // this moment.
    m_close = new ZTIconButton({.onPressed = [this] { ON_Close(); },
                                .icon = ZTControlIcons::check,
                                .label = [] { return WidgetsText::current().aboutClose(); },
                                .color = QColor::fromRgba(kGreen),
                                .labelColor = ZTDialogLook::of(ThemeQt::current()).onFooter});
    m_programLog =
        new ZTIconButton({.onPressed = [this] { ON_ProgramLog(); },
                          .icon = ZTAppIcons::bugReport,
                          .label = [] { return WidgetsText::current().aboutProgramLog(); },
                          .color = QColor::fromRgba(kBlue),
                          .labelColor = ZTDialogLook::of(ThemeQt::current()).onFooter});
    auto *footer =
        new ZTDialogFooter({.children = {m_programLog, ZTDialogFooter::flexibleSpace(), m_close}});
    // The first part is left out: the logo, the name and the version stand at the top of the body.
    setParts(nullptr, body, footer);
}

QWidget *ZTAboutDialog::buildLicences()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 2 * kParagraphSpacing, 0, 0);
    column->setSpacing(kParagraphSpacing / 2);
    column->addWidget(new ZTLabel([] { return WidgetsText::current().aboutLicences(); },
                                  ViewType::form, {.style = ZTTextStyle{std::nullopt, 16, 700}}));
    column->addWidget(new ZTLabel([] { return WidgetsText::current().aboutLicencesIntro(); },
                                  ViewType::form, {.softWrap = true}));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kLicenceGap);
    grid->setVerticalSpacing(4);
    // The grid row, shared by the library's name and its licence so that the two stay side by
    // side.
    int line = 0;
    for (const ZTLicenceNotice &notice : licences()) {
        grid->addWidget(new ZTText(notice.library, {.style = boldStyle()}), line, 0);
        grid->addWidget(new ZTText(notice.licence), line, 1);
        ++line;
    }
    // Spare width goes to the licence column, which keeps the names in a narrow column at the
    // left.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    return section;
}

// The params come by value: the coroutine's frame holds its own copy, so the temporary that ON_Tap
// passes may go while the dialog is still open.
QCoro::Task<void> ZTAboutDialog::open(QWidget *opener, Params params)
{
    auto *dialog = new ZTAboutDialog(params);
    auto answer = ModalHost::open(opener, dialog, dialog->answer());
    co_await std::move(answer);
}

void ZTAboutDialog::ON_ProgramLog()
{
    // Over the card, which stays open beneath it.
    detach(openDialogByTag(QPointer<QWidget>(this), m_context, ZTComponentTags::programLogDialog),
           "program log dialog");
}

void ZTAboutDialog::ON_Close()
{
    // open() is waiting for this answer and ends with it.
    m_answer.closeAfter(true, m_closeDelay);
}

// ---- footer logo

QWidget *ZTAbout::create(const ZTComponentContext &context, const std::optional<QString> &,
                         const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTAbout(context, parent);
}

// Each part wraps the one before it: the logo goes into the ink area, and that into the tooltip.
// C++ initialises members in the order of their declaration, so the header has to declare them in
// this order too.
ZTAbout::ZTAbout(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_logo(logoLabel(footerLogo(), kLogoWidth))
    , m_surface(new ZTInkArea(m_logo))
    , m_tooltip(new ZTTooltip([] { return WidgetsText::current().aboutTooltip(); }, m_surface))
{
    auto *row = tightRow(this);
    // Only the outermost part goes into the row; the others come with it.
    row->addWidget(m_tooltip);
    m_surface->setAction([this] { ON_Tap(); });
}

void ZTAbout::ON_Tap()
{
    trace(logger());
    // Detached, so the press handler returns without waiting for the dialog to be answered.
    detach(ZTAboutDialog::open(this, {.context = m_context}), "about dialog");
}

} // namespace zt
