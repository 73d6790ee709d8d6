#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "pkg_widgets/dialog/zt_dialog.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class ZTColorPopup;
class ZTColorSwatches;
class ZTColorTableNameComboBox;

// The layout editor's colour choice: the table drop-down, the table's colour field and the
// document's colours (504 wide) in one row between thin grey dividers. It starts at the current
// colour ("000000" without one) in the first table that holds it (Named when none does); a new
// table opens that table's swatches at once. A colour chosen in the field or among the
// document's colours goes to onChosen.
class ZTPenrovaColorToolbar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kInset = 10;
    static constexpr int kDividerWidth = 12;
    static constexpr double kDividerThickness = 0.4;
    static constexpr double kSwatchesWidth = 504;

    struct Params
    {
        std::optional<QColor> color = std::nullopt;
        QStringList documentColors = {};
        std::function<void(const QColor &)> onChosen = {};
        std::chrono::milliseconds closeDelay{0};
    };
    explicit ZTPenrovaColorToolbar(Params params, QWidget *parent = nullptr);

    const QString &hex() const { return m_hex; }
    colors::Colorspace colorspace() const { return m_colorspace; }
    ZTColorTableNameComboBox *tableNames() const { return m_tableNames; }
    ZTColorPopup *popup() const { return m_popup; }
    ZTColorSwatches *swatches() const { return m_swatches; }

    // As the drop-down's choice, the field's and a document swatch's.
    void changeColorspace(colors::Colorspace colorspace);
    void chooseHex(const QString &hex);

private:
    void buildTableNames();

    Params m_params;
    QString m_hex;
    colors::Colorspace m_colorspace;
    QWidget *m_tableSlot = nullptr;
    ZTColorTableNameComboBox *m_tableNames = nullptr;
    ZTColorPopup *m_popup = nullptr;
    ZTColorSwatches *m_swatches = nullptr;
};

// The colour toolbar as a sheet along the window's bottom, as wide as the window, over a half
// black shade. It closes with the chosen colour; a tap on the shade or Escape closes it without
// one.
class ZTPenrovaColorSheet final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr int kMinWidth = 1280;

    ZTPenrovaColorSheet(std::optional<QColor> color, QStringList documentColors,
                        std::chrono::milliseconds closeDelay = std::chrono::milliseconds(0),
                        QWidget *parent = nullptr);

    // The chosen colour, or none when the sheet was dismissed or the window went.
    static QCoro::Task<std::optional<QColor>> pick(QWidget *opener, std::optional<QColor> color,
                                                   QStringList documentColors);

    ZTModalAnswer<std::optional<QColor>> &answer() { return m_answer; }
    ZTPenrovaColorToolbar *toolbar() const { return m_toolbar; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZTModalAnswer<std::optional<QColor>> m_answer;
    ZTPenrovaColorToolbar *m_toolbar = nullptr;
    std::chrono::milliseconds m_closeDelay;
};

} // namespace zt
