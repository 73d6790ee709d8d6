#pragma once

#include "core/imposition/zt_imposition_parameters_model.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"

#include "pkg_widgets/icons/zt_icons.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zt {

class ZTCorvaneFormField;
class ZTIconButton;
class ZTIntegerInput;
class ZTTypedNumberInput;

// An icon button that shows a stored value: its icon (the neutral one for a text that names
// no value) with the text beside it. The button is made anew when either changes, as the
// check box does; a press may be the old button's own.
class ZTImpositionValueButton final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTImpositionValueButton(std::function<void()> onPressed, bool disabled = false,
                                     QWidget *parent = nullptr);

    void showValue(const std::optional<ZTIcons> &icon, const QString &text);
    ZTIconButton *button() const { return m_button; }
    QString text() const { return m_text; }
    ZTIcons icon() const { return m_icon; }

private:
    std::function<void()> m_onPressed;
    bool m_disabled;
    ZTIconButton *m_button = nullptr;
    ZTIcons m_icon{};
    QString m_text;
};

// What the imposition forms share: the parameters model they are handed (they keep no copy of
// a value), rows built once and brought up to date at every notification of the model, and the
// language the handlers write their findings in.
class ZTImpositionForm : public QWidget
{
    Q_OBJECT
public:
    ZTImpositionParametersModel *model() const { return m_model; }

protected:
    ZTImpositionForm(ZTImpositionParametersModel *model, QWidget *parent);

    struct RowOptions
    {
        std::optional<QString> definitionName = std::nullopt; // names the row's field
        bool dependent = false; // shown under a flag: "•", an em space, then the label
    };
    ZTCorvaneFormField *addRow(WidgetsText::Member label, QWidget *child,
                               ZTFormFieldDividerLines lines, RowOptions options);
    ZTCorvaneFormField *addRow(WidgetsText::Member label, QWidget *child,
                               ZTFormFieldDividerLines lines)
    {
        return addRow(label, child, lines, RowOptions{});
    }
    // A spin input of whole numbers: its steps (never its own updates) reach onChanged.
    ZTIntegerInput *addSpin(const QString &name, double minimum, double maximum,
                            std::function<void(const QString &)> onChanged, bool readOnly = false);
    // Shows the text in a spin without a report of it.
    void showSpin(ZTIntegerInput *spin, const QString &text);
    // Shows the stored text in a typed input, unless the input has the focus: what the user
    // types stays while they type (always: even then).
    static void showTyped(ZTTypedNumberInput *input, const QString &text, bool always = false);

    // Brings the rows up to date; runs once the subclass has built them and at every
    // notification of the model.
    virtual void refresh() = 0;
    // The subclass calls it at the end of its constructor.
    void follow();
    // Reports of inputs while the form shows the model are the form's own, not the user's.
    bool isRefreshing() const { return m_refreshing; }

    static ZTTextLanguage language();

    QVBoxLayout *m_column = nullptr;
    QPointer<ZTImpositionParametersModel> m_model;

private:
    void runRefresh();

    bool m_refreshing = false;
};

} // namespace zt
