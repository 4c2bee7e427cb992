#include "app/qtscreen.h"
#include "app/run.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr const char* usage = "usage: humpzone [DIRECTORY]\n"
                              "Reads Humpzone.TSK in DIRECTORY (the current directory if none is given), shows the\n"
                              "diagram and writes Humpzone.SCR and Humpzone.OUT beside it.\n";

bool HasDisplay()
{
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// While the platform starts, Qt reports each window system it could not reach; the run falls back to
// the terminal instead, so those reports are noise.
void QuietStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "humpzone: %s\n", qPrintable(message));
}

}

int main(int argc, char** argv)
{
    std::optional<std::filesystem::path> directory;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argv[i][0] == '-' || directory) {
            std::fprintf(stderr, "humpzone: unexpected argument \"%s\"\n%s", argv[i], usage);
            return 2;
        }
        directory = argv[i];
    }
    if (!directory) {
        std::error_code error;
        directory = std::filesystem::current_path(error);
        if (error) {
            std::fprintf(stderr, "humpzone: cannot find the current directory: %s\n", error.message().c_str());
            return 1;
        }
    }

    if (!HasDisplay()) {
        TerminalScreen screen;
        return RunHumpzone(*directory, screen);
    }

    // Without a reachable window system Qt would stop the program; the offscreen platform at the end
    // of the list lets the run go on at the terminal instead.
    std::string platforms = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    if (platforms.empty())
        platforms = std::getenv("WAYLAND_DISPLAY") ? "wayland;xcb" : "xcb";
    if (platforms.find("offscreen") == std::string::npos)
        setenv("QT_QPA_PLATFORM", (platforms + ";offscreen").c_str(), 1);
    QtMessageHandler previous = qInstallMessageHandler(QuietStartupMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);

    QString platform = QGuiApplication::platformName();
    std::unique_ptr<RunScreen> screen;
    if (platform == "offscreen" || platform == "minimal")
        screen = std::make_unique<TerminalScreen>();
    else
        screen = std::make_unique<QtScreen>();
    return RunHumpzone(*directory, *screen);
}
