// The yardstick as a process: a bare 60-widget Qt window, ended at its first paint.
#include "bare_window.h"
#include "first_paint.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const auto window = makeBareWindow();
    FirstPaintWatch watch(*window, [] { std::_Exit(0); });
    window->show();
    return application.exec();
}
