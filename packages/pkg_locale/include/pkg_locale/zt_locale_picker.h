#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_locale/zt_locale_model.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QComboBox;

namespace zt {

struct ZTLocalePickerOptions
{
    bool compact = false;  // flags only
    bool disabled = false; // greyed and ignoring input
    QString cookieKey = ZTLocaleNames::userLocaleCookie;
};

// The language choice by country flag (NL, US). Follows the ZTLocaleModel provided above it; a
// pick sets the model and stores the code as the cookie of the application object above the
// navigator's context.
class ZTLocalePicker final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLocalePicker")
    static inline const QColor kDisabledColor = QColor::fromRgba(0xFFDCDCDC);

    explicit ZTLocalePicker(QWidget *parent, ZTLocalePickerOptions options = {});

    // "Nederlands" for NL, "English" for US; any other code throws std::invalid_argument.
    static QString countryName(const QString &isoCode);
    // The country's flag drawn at size, in a white frame of 1.
    static QPixmap flag(const QString &isoCode, QSize size);

    QComboBox *comboBox() const { return m_combo; }
    QString selectedIsoCode() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void ON_ValuePicked(int index);
    void showModel(ZTLocaleModel &model);
    void styleSelection();

    ZTLocalePickerOptions m_options;
    QPointer<ZTLocaleModel> m_model;
    QComboBox *m_combo;
    bool m_showing = false;
};

} // namespace zt
