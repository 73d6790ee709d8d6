#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <chrono>
#include <optional>

class QLabel;

namespace zt {

class ZTIconButton;
class ZTInkArea;
class ZTLabel;
class ZTText;
class ZTTooltip;

// The product's logo, drawn at a width (the height follows); empty when the asset is missing.
QPixmap productLogo(int width);
// The logo at the footer's width (ZTAbout::kLogoWidth), the same pixels as productLogo's,
// compiled in.
QPixmap footerLogo();

// One library the program is built with, and the licence it is used under.
struct ZTLicenceNotice
{
    QString library;
    QString licence; // its name and SPDX identifier
};

struct ZTAboutDialogParams
{
    // From the press on Close to the card's end.
    std::chrono::milliseconds closeDelay{0};
    // What "Program log" is built with (its registry among it).
    ZTComponentContext context = {};
};

// The product card: logo, name, this build's version text and what the product is for, and
// below them the licences of the libraries the program is built with. Every text is plain and
// read again on a language change.
class ZTAboutDialog final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 560;
    static constexpr int kLogoWidth = 95;
    static constexpr int kParagraphSpacing = 15;
    static inline const QString kApplicationName = QStringLiteral("Zelmo Media Manager");

    using Params = ZTAboutDialogParams;

    explicit ZTAboutDialog(Params params, QWidget *parent = nullptr);
    ZTAboutDialog()
        : ZTAboutDialog(Params{})
    {}

    // Opens the card over opener's window; ends when it is closed, or when the window goes.
    static QCoro::Task<void> open(QWidget *opener, Params params = {});

    static const QList<ZTLicenceNotice> &licences();

    ZTModalAnswer<bool> &answer() { return m_answer; }
    QLabel *logo() const { return m_logo; }
    ZTText *versionText() const { return m_version; }
    ZTLabel *paragraph() const { return m_paragraph; }
    QWidget *licencesSection() const { return m_licences; }
    ZTIconButton *closeButton() const { return m_close; }
    ZTIconButton *programLogButton() const { return m_programLog; }

    void ON_Close();
    // Opens "Program log" (ZTComponentTags::programLogDialog) through the context's registry.
    void ON_ProgramLog();

private:
    QWidget *buildLicences();

    ZTModalAnswer<bool> m_answer{this};
    std::chrono::milliseconds m_closeDelay;
    ZTComponentContext m_context;
    QLabel *m_logo = nullptr;
    ZTText *m_version = nullptr;
    ZTLabel *m_paragraph = nullptr;
    QWidget *m_licences = nullptr;
    ZTIconButton *m_close = nullptr;
    ZTIconButton *m_programLog = nullptr;
};

// The footer's product logo, 22 wide on a transparent surface: a tap opens the about card.
class ZTAbout final : public QWidget, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTAbout")

    static constexpr int kLogoWidth = 22;

    static ZTComponentConstructor create;

    explicit ZTAbout(const ZTComponentContext &context, QWidget *parent = nullptr);

    QLabel *logo() const { return m_logo; }
    ZTInkArea *surface() const { return m_surface; }
    ZTTooltip *tooltip() const { return m_tooltip; }

    void ON_Tap();

private:
    ZTComponentContext m_context;
    QLabel *m_logo;
    ZTInkArea *m_surface;
    ZTTooltip *m_tooltip;
};

} // namespace zt
