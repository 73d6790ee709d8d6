#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>

#include <chrono>
#include <optional>

namespace zt {

class ZTUserInfoModel;

class IFileIo;

class CorvaneCustomer;
class ZTIconButton;
class ZTLabel;

// The question asked before an action that removes or changes data or ends something. It
// closes with "yes" or "no", once; with export data the user can first save that text to a
// file. The texts are read each time the dialog is drawn, in the current language.
class ZTYesNoDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTYesNoDialog")

    struct Params
    {
        ZTTextProvider title;
        ZTTextProvider question;
        ZTTextProvider details = {}; // none: no detail line
        ZTTextProvider warning = {}; // none, or an empty text: no warning line
        ZTIcons icon = ZTAppIcons::help;
        std::optional<QColor> iconColor = std::nullopt; // blue when unset
        std::optional<QString> exportData = std::nullopt;
        int width = 640;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<QString>::kDefaultDelay;
        // Where the export is saved and whose customer names its file (the context's); an
        // export without a saver saves nothing.
        IFileIo *files = nullptr;
        const ZTUserInfoModel *userInfo = nullptr;
    };

    static inline const QString kYes = QStringLiteral("yes");
    static inline const QString kNo = QStringLiteral("no");
    static QColor defaultIconColor() { return QColor(0xFF2196F3); }
    static QColor warningColor() { return QColor(0xFFDC3545); }

    explicit ZTYesNoDialog(Params params, QWidget *parent = nullptr);

    // Opens the dialog over opener's window and awaits its answer; none when the window went.
    static QCoro::Task<std::optional<QString>> ask(QWidget *opener, Params params);

    ZTModalAnswer<QString> &answer() { return m_answer; }

    // The question with one "?" added, doubled marks folded ("?.?" then "??" become "?").
    static QString completeQuestion(const QString &question);
    // "<customer>_data_<time>.txt" for the impersonated customer, else the own one, else
    // "default"; the name is made safe to join to a folder.
    static QString exportFileName(const CorvaneCustomer *impersonated, const CorvaneCustomer *own,
                                  const QDateTime &time);

    ZTIconButton *yesButton() const { return m_yes; }
    ZTIconButton *noButton() const { return m_no; }
    ZTIconButton *exportButton() const { return m_export; }
    ZTLabel *questionLabel() const { return m_question; }
    ZTLabel *detailsLabel() const { return m_details; }
    ZTLabel *warningLabel() const { return m_warning; }

    void ON_YesClick();
    void ON_NoClick();
    QCoro::Task<> ON_ExportClick();

protected:
    ZTDialogFooter *buildFooter(bool busy);
    void showTexts();
    void changeEvent(QEvent *event) override;

private:
    ZTModalAnswer<QString> m_answer;
    std::optional<QString> m_exportData;
    IFileIo *m_files = nullptr;
    QPointer<const ZTUserInfoModel> m_userInfo;
    ZTTextProvider m_warningText;
    ZTLabel *m_question = nullptr;
    ZTLabel *m_details = nullptr;
    ZTLabel *m_warning = nullptr;
    ZTIconButton *m_yes = nullptr;
    ZTIconButton *m_no = nullptr;
    ZTIconButton *m_export = nullptr;
    QColor m_footerLabel; // the colour the footer's labels were made in
    std::chrono::milliseconds m_closeDelay;
};

} // namespace zt
