// The yardstick of the cold-start benchmark: a Qt Widgets program that shows one window.
// With ZMM_REPORT_FIRST_PAINT=1 it prints "first-paint" once the window is painted and ends.
// Built with ZT_BARE_DRAWS_TEXT it is the floor beside the yardstick: the same window drawing
// one line of text in the program's own font (Roboto at 14 pixels, compiled in and registered
// from where it lies, as the program does), so that the figure can say what any text costs.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#ifdef ZT_BARE_DRAWS_TEXT
#include <QFontDatabase>
#include <QPainter>
#include <QResource>
#endif

#include <cstdio>

namespace {

class Window final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
#ifdef ZT_BARE_DRAWS_TEXT
        QPainter(this).drawText(QPoint(24, 40), QStringLiteral("Sign in to Zelmo Media Manager"));
#endif
        if (m_reported || qEnvironmentVariableIntValue("ZMM_REPORT_FIRST_PAINT") != 1)
            return;
        m_reported = true;
        std::fputs("first-paint\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef ZT_BARE_DRAWS_TEXT
    const QResource face(QStringLiteral(":/bare_text/Roboto-Regular.ttf"));
    if (!face.isValid() ||
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(face.data()), qsizetype(face.size()))) < 0) {
        std::fputs("bare window: the font did not load\n", stderr);
        return 1;
    }
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    QApplication::setFont(font);
#endif
    Window window;
    window.setWindowTitle(QStringLiteral("Window"));
    window.resize(1280, 768);
    window.show();
    return QApplication::exec();
}
