#pragma once

#include <QString>
#include <QWidget>

namespace zt {

class ZTText;

// A red box (0xFFDC3545) holding a message in white at 70 % with 10 of padding. Dialogs' input
// errors and form rows' validation messages share it.
class ZTErrorBox final : public QWidget
{
public:
    static QColor color() { return QColor::fromRgba(0xFFDC3545); }
    static constexpr int kPadding = 10;

    // A width of 0 or less leaves the box as wide as its layout makes it.
    ZTErrorBox(const QString &message, double width, double radius = 0, QWidget *parent = nullptr);

    QString message() const;
    void setMessage(const QString &message);
    void setBoxWidth(double width);
    ZTText *text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTText *m_text;
    double m_radius;
};

// The error line under a dialog's inputs: the message in a red box `width` wide (600 at every
// use), at the left of a row. An empty message takes no space at all.
class ZTInputError final : public QWidget
{
public:
    static constexpr double kWidth = 600;

    explicit ZTInputError(const QString &message, double width = kWidth, QWidget *parent = nullptr);

    // The box, or nullptr when the message is empty.
    ZTErrorBox *box() const { return m_box; }
    void setVisible(bool visible) override;

private:
    ZTErrorBox *m_box = nullptr;
};

} // namespace zt
