// Text drawing needs a QGuiApplication; tests make one on first use (offscreen platform).
#pragma once

#include <QGuiApplication>

inline void EnsureGuiApp()
{
    static int argc = 1;
    static char name[] = "kolaju-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}
