#pragma once

#include "model/regiontable.h"
#include "task/task.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* reportFileName = "Humpzone.OUT";

// The lines of the report: the header box and design block, then the bad and good regions as three
// tables, in speed-length ratio, Froude number and knots, each with the design's own value, and the
// closing block. For a language code other than 1 or 2 only the tables and the closing block remain.
// Throws RunFailure when Lwl, Cp or Vs is needed as a number and holds text.
std::vector<std::string> ComposeReport(const TaskRecord& task, const RegionTable& table);

// Writes the report to Humpzone.OUT in the directory, replacing an earlier one only when complete.
void WriteReport(const std::filesystem::path& directory, const TaskRecord& task, const RegionTable& table);
