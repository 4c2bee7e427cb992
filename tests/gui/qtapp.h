#pragma once

#include <QApplication>

// The one application object of a test program that draws with Qt, on the offscreen platform unless
// the environment names another. It lives until the process ends: destroyed among the exit handlers,
// after Qt's own statics, it would crash the test program at its end.
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "gui_test";
    static char* argv[] = { name, nullptr };
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}
