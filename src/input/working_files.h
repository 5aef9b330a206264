// The working files that the passes hand to each other in the current folder:
// their names, the text of their lines and the records read back from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/pictures.h"

struct RunContext;
struct ScriptWriter;
struct TextReader;

inline constexpr const char* kData1File = "data1.kil";    // station rows as read
inline constexpr const char* kData2File = "data2.kil";    // distance, chainage, ground level
inline constexpr const char* kGradFile = "grad.kil";      // datums met by the station pass
inline constexpr const char* kGrahFile = "grah.kil";      // datums per station for the lines
inline constexpr const char* kLslopeFile = "lslope.kil";  // chainage and design level per station
inline constexpr const char* kSslopFile = "sslop.kil";    // slope label code per grade segment

inline constexpr const char* kWorkingFiles[] = {kData1File, kData2File,  kGradFile,
                                                kGrahFile,  kLslopeFile, kSslopFile};

// A working file is created, closed and opened through these: what a pass
// writes goes to the file and is kept in the run's memory when it is closed,
// and a pass that reads the file takes its lines from memory while the file
// on disk is the one written (a file the run did not write is read from disk,
// never through a link). Each file is created new, a stale file or link of
// its name removed first, and noted in ctx.createdFiles for the clean-up.
void createWorkingFile(RunContext& ctx, ScriptWriter& writer, const char* name);
void closeWorkingFile(RunContext& ctx, ScriptWriter& writer);
void openWorkingFile(RunContext& ctx, TextReader& reader, const char* name);

// Every line is taken back as the data file's lines are (leading and trailing
// blanks dropped), so each line starts and ends with a letter N or a field
// that keeps its blanks. A record keeps its line and cuts a field only
// when it is asked for: a cut can hold a number beyond the single range, and
// each pass reads only the fields it reads.

// Each line has a builder, which gives its text, and a writer, which builds
// the same text straight into the working file's buffer and ends the line.

// data1.kil: the station rows exactly as read from the data file.
// The row stays valid until data1 is read on.
std::string_view readData1Row(TextReader& data1);

// The field of table column k in a station row, `width` characters from
// character 8k - 6 (the columns are 8 characters wide after the marker), as
// a view into the row.
std::string_view rowField(std::string_view row, float k, float width = 7);

// data2.kil: one line a station, the texts of its three fields filled by
// these pictures; the writer checks that each value fits its field.
inline constexpr Picture kData2DistancePicture = "###.#";
inline constexpr Picture kData2ChainagePicture = "#####.#";
inline constexpr Picture kData2LevelPicture = "####.##";
std::string data2Line(const std::string& distanceText, const std::string& chainageText,
                      const std::string& levelText);

// A field of data2.kil: what it holds, its picture, the values that fit it
// and what to do about one that does not.
struct Data2Field {
  const char* name;
  Picture picture;
  const char* range;
  const char* advice;
};
inline constexpr Data2Field kData2Distance = {"distance", kData2DistancePicture, "-99.9 to 999.9",
                                              "; split the interval with an intermediate station"};
inline constexpr Data2Field kData2Chainage = {"chainage", kData2ChainagePicture,
                                              "-9999.9 to 99999.9", ""};
inline constexpr Data2Field kData2Ground = {"ground level", kData2LevelPicture,
                                            "-999.99 to 9999.99", ""};
// The value's text in the field, or nothing when it needs more positions than
// the field has (it would move the fields after it).
std::optional<std::string> data2FieldText(const Data2Field& field, float value);
// Writes a station's line; where a value needs more positions than its field
// has, writes nothing and returns the first such field (else nullptr).
const Data2Field* writeData2Line(ScriptWriter& data2, float distance, float chainage,
                                 float level);
struct Data2Record {
  std::string_view line;  // valid until the file is read on
  const TextReader* file;  // the reader it was read with
  float distance() const;
  float chainage() const;
  std::string chainageText() const;  // the chainage field as written, for the sdist row
  float lineChainage() const;        // the chainage as the line columns cut it
  float level() const;               // ground level
};
Data2Record readData2Line(TextReader& data2);

// grad.kil: one line a station, the datum the station was met with and, where
// the ground climbed too high, the datum of the inline scale drawn there.
std::string gradLine(float datum);
std::string gradLine(float datum, float newDatum);
void writeGradLine(ScriptWriter& grad, float datum);
void writeGradLine(ScriptWriter& grad, float datum, float newDatum);
struct GradRecord {
  std::string_view line;  // valid until the file is read on
  const TextReader* file;  // the reader it was read with
  float datum() const;
  std::string newDatumText() const;  // 7 blanks where the datum did not change
};
GradRecord readGradLine(TextReader& grad);

// grah.kil: one line a station, the datum it is drawn with and the datum that
// takes effect after it (7 blanks for none).
std::string grahLine(float datum, const std::string& newDatumText);
void writeGrahLine(ScriptWriter& grah, float datum, const std::string& newDatumText);
struct GrahRecord {
  std::string_view line;  // valid until the file is read on
  const TextReader* file;  // the reader it was read with
  float datum() const;
  float newDatum() const;
};
GrahRecord readGrahLine(TextReader& grah);

// lslope.kil: one line a station, its chainage and its design level; a station
// before the first grade point has no level, one after the last neither.
std::string lslopeLine(float chainage, float level);
std::string lslopeLineWithoutLevel(float chainage);
std::string lslopeLineAfterGrade();
void writeLslopeLine(ScriptWriter& lslope, float chainage, float level);
void writeLslopeLineWithoutLevel(ScriptWriter& lslope, float chainage);
struct LslopeRecord {
  std::string_view line;  // valid until the file is read on
  const TextReader* file;  // the reader it was read with
  float chainage() const;
  std::string levelText() const;  // 8 characters, blank where the station has no level
};
LslopeRecord readLslopeLine(TextReader& lslope);

// sslop.kil: one line a grade segment, the code of its slope label (0 none,
// 1 level, else the figure n of 1 in n) in seven positions.
std::string sslopLine(float code);
std::string readSslopCode(TextReader& sslop);
