// The test helpers, all in one include: the temporary folder and file helpers,
// the program runner, the data-file builders and the drawing setup.
#pragma once

#include <filesystem>
#include <string>

#include "support/column_drawing.h"
#include "support/data_file.h"
#include "support/program_runner.h"
#include "support/temp_folder.h"

// The line a complete run of the bundled example prints as the script road.scr,
// its size taken from the file in the current folder.
inline std::string exampleSummary() {
  return "road.scr: 4 sheets, 105 stations, " +
         std::to_string((std::filesystem::file_size("road.scr") + 999) / 1000) + " kB";
}
