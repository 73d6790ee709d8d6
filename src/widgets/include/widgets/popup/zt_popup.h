#pragma once

#include "pkg_core/shared_enums.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QPointer>

#include <optional>

class QScrollArea;

namespace zt {

class ZTEventBus;
class ZTIcon;
class ZTIconButton;

// The message card the footer's error handler opens for each report: a title row (the
// severity's icon, the title in the severity's colour and, when the details say anything, a
// copy button) above the message and, when there are details, a box of them that scrolls,
// 22 high per line and at most 220. Every text is plain. The card has no buttons of its own:
// whoever opened it closes it.
class ZTPopup final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 480;
    static constexpr int kIconSize = 24;
    static constexpr int kTitleSpacing = 20;
    static constexpr int kTitleGap = 12;
    static constexpr int kDetailsGap = 20;
    static constexpr int kDetailsLineHeight = 22;
    static constexpr int kDetailsMaxHeight = 220;
    // The text a missing stack trace turns into; such details are not worth a box.
    static inline const QString kPlaceholderDetails = QStringLiteral("null\n");

    struct Params
    {
        ZTTextProvider title = {};
        QString message = {};
        std::optional<QString> details = std::nullopt;
        ErrorSeverity severity = ErrorSeverity::ok;
        // Where "Copied" goes after the details were copied; none: nothing is fired.
        QPointer<ZTEventBus> bus = {};
    };
    explicit ZTPopup(Params params, QWidget *parent = nullptr);

    static QColor severityColor(ErrorSeverity severity);
    static ZTIcons severityIcon(ErrorSeverity severity);
    // Details that hold more than line breaks get the copy button.
    static bool hasDetails(const std::optional<QString> &details);
    // ... and, unless they are the placeholder, the box.
    static bool showsDetailsBox(const std::optional<QString> &details);
    // 22 per line of the details, at most 220.
    static int detailsBoxHeight(const QString &details);

    ErrorSeverity severity() const { return m_params.severity; }
    QString titleText() const;
    QString message() const { return m_params.message; }
    ZTIcon *icon() const { return m_icon; }
    ZTText *title() const { return m_title; }
    ZTText *messageText() const { return m_message; }
    ZTIconButton *copyButton() const { return m_copy; }
    QScrollArea *detailsBox() const { return m_details; }
    ZTModalAnswer<bool> &answer() { return m_answer; }

    // Puts the details on the clipboard, then fires "Copied" as an OK message.
    void ON_Copy();

private:
    Params m_params;
    ZTModalAnswer<bool> m_answer{this};
    ZTIcon *m_icon = nullptr;
    ZTText *m_title = nullptr;
    ZTText *m_message = nullptr;
    ZTIconButton *m_copy = nullptr;
    QScrollArea *m_details = nullptr;
};

} // namespace zt
