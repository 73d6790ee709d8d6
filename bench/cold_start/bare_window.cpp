// The yardstick of the cold-start benchmark: a Qt Widgets program that shows one window.
// With ZMM_REPORT_FIRST_PAINT=1 it prints "first-paint" once the window is painted and ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Window final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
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
    Window window;
    window.setWindowTitle(QStringLiteral("Window"));
    window.resize(1280, 768);
    window.show();
    return QApplication::exec();
}
