#pragma once

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

enum class ZTFontStyle { normal, italic };

struct ZTFlatButtonFields
{
    ZTTextProvider label = {};
    ZTTextProvider tooltip = {};
    std::function<void()> onPressed = {};
    bool toUpperCase = false;
    bool disabled = false;
    ZTFontStyle fontStyle = ZTFontStyle::normal;
    std::optional<double> fontSize = std::nullopt; // unset: the inherited size
    ZTEdgeInsets padding = {};
};

// A plain clickable text on the theme's surface colour. The disabled flag in effect is the
// button's own state: setDisabled() changes it, and setFields() changes it only when the new
// fields' flag differs from the previous fields' one.
class ZTFlatButton final : public QWidget
{
    Q_OBJECT
public:
    using Fields = ZTFlatButtonFields;
    static constexpr QSize kMinimumSize{5, 3};

    explicit ZTFlatButton(Fields fields, QWidget *parent = nullptr);

    void setFields(Fields fields);
    const Fields &fields() const { return m_fields; }
    void setDisabled(bool disabled);
    bool isDisabledButton() const { return m_disabled; }

    // Where a press lands; tests press the button with a click here.
    ZTInkArea *ink() const { return m_ink; }
    ZTLabel *label() const { return m_label; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void apply();
    void applyFontStyle();

    Fields m_fields;
    bool m_disabled;
    ZTInkArea *m_ink = nullptr;
    QPointer<ZTLabel> m_label;
};

} // namespace zt
