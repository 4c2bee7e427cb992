#include "app/run.h"

#include "diagram/diagram.h"
#include "diagram/script.h"
#include "failure.h"
#include "model/regiontable.h"
#include "report/report.h"
#include "task/task.h"

#include <cstdio>
#include <exception>

void TerminalScreen::WaitForEnter()
{
    std::printf("%s\n%s\n", promptTitle, promptMessage);
    std::fflush(stdout);
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

int RunHumpzone(const std::filesystem::path& directory, RunScreen& screen)
{
    std::string failure;
    try {
        TaskRecord task = ReadTaskFile(directory);
        RegionTable table = BuildRegionTable(task.Cp.Number());
        DrawDiagramWindow(screen.Diagram(), task, table);
        screen.DiagramDrawn();
        WriteDrawingScript(directory, task, ShipSpeedLengthRatio(task));
        WriteReport(directory, task, table);
    } catch (const RunFailure& error) {
        failure = error.what();
    } catch (const std::exception& error) {
        failure = std::string("unexpected failure: ") + error.what();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "humpzone: %s\n", failure.c_str());
        screen.ShowFailure("humpzone: " + failure);
        return 1;
    }
    screen.WaitForEnter();
    return 0;
}
