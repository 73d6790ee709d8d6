/*
 * Offers a combo box of flags for choosing Dutch or English and keeps it in step with a
 * ZTLocaleModel. The constructor fills the box from kIsoCodes, and a ZTConsumer hands the model to
 * showModel, which moves the selection. In the other direction a pick goes to ON_ValuePicked,
 * which sets the locale on the model and passes the code to the application's cookie. The ISO code
 * kept as item data links both paths.
 */
#include "pkg_locale/zt_locale_picker.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <stdexcept>

namespace zt {

namespace {
// The position in this list is also the combo row, so showModel can use indexOf directly. A
// further code needs a name in countryName, or the constructor throws, and a branch in
// ON_ValuePicked, which maps everything but NL to English.
const QStringList kIsoCodes = {QStringLiteral("NL"), QStringLiteral("US")};
const QSize kFlagSize(24, 16);
} // namespace

QString ZTLocalePicker::countryName(const QString &isoCode)
{
    if (isoCode == QLatin1String("NL"))
        return QStringLiteral("Nederlands");
    if (isoCode == QLatin1String("US"))
        return QStringLiteral("English");
    throw std::invalid_argument(
        QString(QStringLiteral("Unhandled ") + isoCode + QStringLiteral(" isoCode")).toStdString());
}

// An unknown code gives a plain white pixmap here, where countryName throws.
QPixmap ZTLocalePicker::flag(const QString &isoCode, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const QRectF inner(1, 1, size.width() - 2, size.height() - 2); // the white frame of 1
    if (isoCode == QLatin1String("NL")) {
        const double h = inner.height() / 3;
        p.fillRect(QRectF(inner.left(), inner.top(), inner.width(), h), QColor(0xAE, 0x1C, 0x28));
        p.fillRect(QRectF(inner.left(), inner.top() + h, inner.width(), h), Qt::white);
        p.fillRect(QRectF(inner.left(), inner.top() + 2 * h, inner.width(), h),
                   QColor(0x21, 0x46, 0x8B));
    } else if (isoCode == QLatin1String("US")) {
        // Thirteen stripes, red on even i, so the first and the last are red. At 24 by 16 the
        // inner area is 22 by 14 and a stripe is about 1.08 high.
        const double h = inner.height() / 13;
        for (int i = 0; i < 13; ++i)
            p.fillRect(QRectF(inner.left(), inner.top() + i * h, inner.width(), h),
                       i % 2 ? QColor(Qt::white) : QColor(0xB2, 0x22, 0x34));
        // Must come after the stripes, because it covers the left part of the top seven.
        const QRectF canton(inner.left(), inner.top(), inner.width() * 0.4, h * 7);
        p.fillRect(canton, QColor(0x3C, 0x3B, 0x6E));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col)
                p.drawEllipse(QPointF(canton.left() + (col + 0.75) * canton.width() / 4.5,
                                      canton.top() + (row + 0.75) * canton.height() / 3.5),
                              0.5, 0.5);
        }
    }
    return pixmap;
}

ZTLocalePicker::ZTLocalePicker(QWidget *parent, ZTLocalePickerOptions options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_combo(new QComboBox(this))
{
    auto *layout = tightRow(this);
    layout->addWidget(m_combo);
    m_combo->setIconSize(kFlagSize);
    for (const QString &iso : kIsoCodes) {
        // Compact shows the flag alone; otherwise the name follows it.
        m_combo->addItem(QIcon(flag(iso, kFlagSize)),
                         m_options.compact ? QString() : countryName(iso), iso);
    }
    m_combo->setEnabled(!m_options.disabled);
    styleSelection();
    connect(m_combo, &QComboBox::activated, this, &ZTLocalePicker::ON_ValuePicked);
    new ZTConsumer<ZTLocaleModel>(this, [this](ZTLocaleModel &model) { showModel(model); });
}

QString ZTLocalePicker::selectedIsoCode() const
{
    return m_combo->currentData().toString();
}

void ZTLocalePicker::showModel(ZTLocaleModel &model)
{
    m_model = &model;
    // A country outside the list gives -1, which clears the selection; selectedIsoCode then
    // returns an empty string.
    const int index = kIsoCodes.indexOf(model.country());
    m_showing = true;
    m_combo->setCurrentIndex(index);
    m_showing = false;
}

void ZTLocalePicker::styleSelection()
{
    QPalette palette = m_combo->palette();
    const QColor text =
        m_options.disabled ? kDisabledColor : ThemeQt::iconColor(ThemeQt::current());
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Text, text);
    }
    m_combo->setPalette(palette);
}

void ZTLocalePicker::changeEvent(QEvent *event)
{
    // The colours set on the combo are fixed values, so they have to be taken from the theme again
    // when the application palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange)
        styleSelection();
    QWidget::changeEvent(event);
}

void ZTLocalePicker::ON_ValuePicked(int index)
{
    // The signal can also be emitted by code on a disabled combo, so the option is checked here as
    // well.
    if (m_showing || m_options.disabled || index < 0)
        return;
    const QString iso = m_combo->itemData(index).toString();
    ZTTracerMixin::trace(logger(), iso);
    const QString code =
        iso == QLatin1String("NL") ? ZTLocaleModel::kDutch : ZTLocaleModel::kEnglish;
    if (auto *nearest = maybeOf<ZTLocaleModel>(this))
        nearest->setLocale(code);
    if (IApplication *application = maybeOf<IApplication>(this))
        detach(application->setCookie(m_options.cookieKey, code), "locale cookie write");
    if (m_model)
        m_model->setLocale(code);
}

} // namespace zt
