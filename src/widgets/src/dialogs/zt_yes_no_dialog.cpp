#include "widgets/dialogs/zt_yes_no_dialog.h"

#include "core/models/zt_user_info_model.h"
#include "core/services/i_file_io.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace zt {

namespace {

constexpr int kIconSize = 48;
constexpr int kIconGap = 20;
constexpr int kTextWidth = 450;
constexpr int kTextIndent = kIconSize + kIconGap; // under the question, past the icon
constexpr int kQuestionInset = 108;
constexpr int kFooterSpacing = 10;
constexpr QRgb kYesColor = 0xFF198754;
constexpr QRgb kNoColor = 0xFFDC3545;

QString replaceAll(QString text, const QString &from, const QString &to)
{
    // QString::replace scans left to right and does not look at what it put in.
    return text.replace(from, to);
}

QString safeText(const ZTTextProvider &provider)
{
    try {
        return provider ? provider() : QString();
    } catch (const std::exception &e) {
        ZTYesNoDialog::logger().log(Level::WARNING,
                                    QStringLiteral("text: ") + QString::fromUtf8(e.what()));
        return {};
    }
}

template <class V>
QString textOf(const V &value)
{
    if constexpr (requires { value.has_value(); })
        return value.value_or(QString());
    else
        return value;
}

QWidget *indented(QWidget *child)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(kTextIndent, 10, 0, 0);
    row->addWidget(child, 0, Qt::AlignLeft);
    row->addStretch(1);
    return box;
}

ZTLabel *wrappingLabel(ZTTextProvider text, std::optional<ZTTextStyle> style = std::nullopt)
{
    auto *label =
        new ZTLabel(std::move(text), ViewType::form, {.style = std::move(style), .softWrap = true});
    label->setFixedWidth(kTextWidth);
    return label;
}

} // namespace

ZTYesNoDialog::ZTYesNoDialog(Params p, QWidget *parent)
    : ZTDialog(
          [&] {
              ZTDialog::Params frame{.width = p.width};
              frame.header = new ZTDialogHeader(p.title);
              return frame;
          }(),
          parent)
    , m_answer(this)
    , m_exportData(std::move(p.exportData))
    , m_files(p.files)
    , m_userInfo(p.userInfo)
    , m_closeDelay(p.closeDelay)
{
    // Body: the icon and the question, then the details and the warning under the question.
    auto *questionRow = new QWidget;
    auto *row = tightRow(questionRow, kIconGap);
    row->addWidget(new ZTIcon(p.icon, p.iconColor.value_or(defaultIconColor()), kIconSize), 0,
                   Qt::AlignVCenter);
    ZTTextProvider question = p.question;
    m_question = new ZTLabel([question] { return completeQuestion(safeText(question)); },
                             ViewType::form, {.softWrap = true});
    m_question->setMaximumWidth(p.width - kQuestionInset);
    row->addWidget(m_question, 1, Qt::AlignVCenter);
    QList<QWidget *> children{questionRow};
    if (p.details) {
        m_details = wrappingLabel(p.details);
        children.append(indented(m_details));
    }
    m_warningText = p.warning;
    if (p.warning) {
        m_warning =
            wrappingLabel(p.warning, ZTTextStyle{warningColor(), std::nullopt, std::nullopt});
        children.append(indented(m_warning));
    }
    auto *body = new ZTDialogBody(
        {.children = children, .flex = 0, .mainAxis = ZTDialogBody::Alignment::center});

    setParts(header(), body, buildFooter(false));
    // A busy dialog shows its buttons disabled; they are made anew, as every stateless
    // control is when what it shows changes.
    connect(this, &ZTDialog::processingChanged, this,
            [this](bool busy) { setParts(header(), this->body(), buildFooter(busy)); });
    showTexts();
}

void ZTYesNoDialog::showTexts()
{
    // An empty warning shows no line.
    if (m_warning)
        m_warning->parentWidget()->setVisible(!safeText(m_warningText).isEmpty());
}

ZTDialogFooter *ZTYesNoDialog::buildFooter(bool busy)
{
    // Stand-ins for the named buttons: their labels in black or white, readable on the footer.
    const QColor label = ZTDialogLook::of(ThemeQt::current()).onFooter;
    m_footerLabel = label;
    auto button = [busy, label](ZTIcons icon, QRgb color, WidgetsText::Member text,
                                std::function<void()> action) {
        return new ZTIconButton({.onPressed = std::move(action),
                                 .icon = icon,
                                 .label = currentText(text),
                                 .color = QColor::fromRgba(color),
                                 .labelColor = label,
                                 .disabled = busy});
    };
    // Export at the left when there is something to export, No and Yes at the right.
    QList<QWidget *> buttons;
    m_export = nullptr;
    if (m_exportData) {
        m_export = button(ZTFileIcons::export_, kYesColor, &WidgetsText::buttonExport,
                          [this] { detach(ON_ExportClick(), "export"); });
        buttons.append(m_export);
    }
    buttons.append(ZTDialogFooter::flexibleSpace());
    m_no =
        button(ZTControlIcons::close, kNoColor, &WidgetsText::buttonNo, [this] { ON_NoClick(); });
    m_yes = button(ZTControlIcons::check, kYesColor, &WidgetsText::buttonYes,
                   [this] { ON_YesClick(); });
    buttons.append(m_no);
    buttons.append(m_yes);
    return new ZTDialogFooter({.children = buttons, .spacing = kFooterSpacing});
}

QCoro::Task<std::optional<QString>> ZTYesNoDialog::ask(QWidget *opener, Params params)
{
    auto *dialog = new ZTYesNoDialog(std::move(params));
    auto answer = ModalHost::open(opener, dialog, dialog->answer());
    co_return co_await std::move(answer);
}

QString ZTYesNoDialog::completeQuestion(const QString &question)
{
    QString out = question + QLatin1Char('?');
    out = replaceAll(out, QStringLiteral("?.?"), QStringLiteral("?"));
    return replaceAll(out, QStringLiteral("??"), QStringLiteral("?"));
}

QString ZTYesNoDialog::exportFileName(const CorvaneCustomer *impersonated,
                                      const CorvaneCustomer *own, const QDateTime &time)
{
    QString customer;
    if (impersonated)
        customer = textOf(impersonated->name);
    else if (own)
        customer = textOf(own->name);
    if (customer.isEmpty())
        customer = QStringLiteral("default");
    // The name is joined to the downloads folder: it must stay inside it.
    return StringExtension::toSafeFilename(customer) + QStringLiteral("_data_") +
           DateTimeExtension::toPathSuitableString(time) + QStringLiteral(".txt");
}

void ZTYesNoDialog::ON_YesClick()
{
    m_answer.closeAfter(kYes, m_closeDelay);
}

void ZTYesNoDialog::ON_NoClick()
{
    m_answer.closeAfter(kNo, m_closeDelay);
}

QCoro::Task<> ZTYesNoDialog::ON_ExportClick()
{
    if (!m_exportData || isProcessing())
        co_return;
    const ZTUserInfoModel *users = m_userInfo;
    const QString name =
        exportFileName(users ? users->impersonateFor().get() : nullptr,
                       users ? users->customer().get() : nullptr, QDateTime::currentDateTime());
    IFileIo *files = m_files;
    if (!files) {
        logger().log(Level::WARNING, QStringLiteral("ON_ExportClick: no file saving service"));
        co_return;
    }
    QString content = *m_exportData;
    // The saver tells the user how it went; the dialog stays open for Yes or No.
    auto saving = files->writeStringToDownloadFolderWithNotification(std::move(content), name);
    co_await std::move(saving);
}

void ZTYesNoDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    // Another theme may colour the footer otherwise: its labels follow.
    const bool palette =
        event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    if (palette && footer() && m_footerLabel != ZTDialogLook::of(ThemeQt::current()).onFooter)
        setParts(header(), body(), buildFooter(isProcessing()));
    ZTDialog::changeEvent(event);
}

} // namespace zt
