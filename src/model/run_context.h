// The state that every pass of a run shares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/files.h"
#include "io/working_files.h"
#include "model/column_table.h"
#include "model/data_notes.h"
#include "model/header.h"
#include "model/sheet.h"

// The per-station chainages, indices 0 to stationCount + 1 (the last entry
// stands for the missing station after the last), which the passes that walk
// the stations read back from data2.kil.
struct StationTables {
  std::vector<float> stationChainage;  // chainages read back from data2.kil
};

// The datums per station that writeBreakPointFile returns for the ground line
// and the line columns (as in grah.kil), indices 0 to stationCount + 1.
struct BreakPointDatums {
  std::vector<float> stationDatum;           // datum each station's points are drawn with
  std::vector<std::string> datumChangeText;  // datum taking effect after the station
};

// The grade line that an lslope column's pass returns, which the slope columns
// after it mark and label; grade point j has the indices 1 to count.
struct GradeLine {
  bool drawn = false;                  // an lslope column was drawn before in this run
  int count = 0;                       // grade points
  std::vector<float> level;            // design level of grade point j
  std::vector<float> chainage;         // chainage of grade point j
  std::vector<float> slope;            // slope of grade segment j
  std::vector<float> labelCode;        // 0, 1 (level) or the figure n of 1 in n
  std::vector<std::string> mark;       // field after the lslope column at grade point j
  std::vector<std::string> levelText;  // design level text of station i
};

// Where the run stands, for an error that does not say so itself.
struct RunPlace {
  std::string pass;  // the pass that runs, such as "the station pass" or "column 5"
  int station = 0;        // the station it draws, 0 for none
  const TextReader* reading = nullptr;  // the data file while the pass reads it
};

// The station rows of the data file, as readStations returns them (their
// fields are in data1.kil and data2.kil).
struct StationRows {
  int count = 0;
  float firstGroundLevel = 0;  // the level the first level scale is referred to
  // Where each row stood in the data file and how long it was as read (index
  // 0 unused), for the warnings after the run.
  std::vector<long> line;
  std::vector<std::size_t> rowLength;
  // The non-blank lines after the station that ended the route: how many, the
  // first one's line, and the chainage the route ended at.
  long linesAfterEnd = 0;
  long firstLineAfterEnd = 0;
  float routeEndChainage = 0;
};

// What the passes of a run share. The inputs are set once, by the run
// sequence from what the readers return, and only read after; the rest is
// the drawing's state, each field with who writes and who reads it.
struct RunContext {
  // The dialogue's answers: written by the dialogue, read by the run sequence
  // and the messages.
  std::string dataFileName;
  std::string scriptBaseName;

  // The inputs, read-only once set: the header and the column table of the
  // data file, its station rows, the caption boxes (readRowSpans: boxCount
  // boxes, box b spanning rowSpan[b] rows from the bottom) and the sheet
  // layout (sheetLayout, completed group by group as the run needs it).
  HeaderRecord header;
  ColumnTable columnTable;
  StationRows stations;
  int boxCount = 0;
  std::vector<float> rowSpan;
  SheetLayout layout;

  // The open script: every drawing pass appends to it; the run sequence
  // creates it and renames it when it is complete.
  ScriptWriter script;
  // The sheet a pass stands on: each pass that walks the stations resets and
  // advances it, and sheetX reads it.
  SheetCursor cursor;
  // The chainages of the stations: read back from data2.kil by each pass that
  // walks the stations (readStationChainages), read by that pass.
  StationTables tables;
  // The metre marks of all level scales drawn so far: written and read by the
  // level scale, which stops the run past kMaxScaleMarks.
  float scaleMarks = 0;
  // The working files: written by the passes that write them
  // (createWorkingFile, closeWorkingFile), read by the passes after them and
  // removed by the clean-up.
  WorkingFiles files;
  // The doubtful values met: noted by the passes, read by the warnings after
  // the run.
  std::vector<DataNote> dataNotes;
  // Where the run stands: written by the run sequence and the station walks,
  // read when a fault that names no place stops the run.
  RunPlace place;
};
