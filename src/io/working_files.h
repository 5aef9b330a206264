// The working files that the passes hand to each other in the current folder:
// their names, the text of their lines and the rows the passes read of them.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pictures.h"
#include "io/files.h"


inline constexpr const char* kData1File = "data1.kil";    // station rows as read
inline constexpr const char* kData2File = "data2.kil";    // distance, chainage, ground level
inline constexpr const char* kGradFile = "grad.kil";      // datums met by the station pass
inline constexpr const char* kGrahFile = "grah.kil";      // datums per station for the lines
inline constexpr const char* kLslopeFile = "lslope.kil";  // chainage and design level per station
inline constexpr const char* kSslopFile = "sslop.kil";    // slope label code per grade segment

inline constexpr const char* kWorkingFiles[] = {kData1File, kData2File,  kGradFile,
                                                kGrahFile,  kLslopeFile, kSslopFile};

// A line of a closed working file, as the line reader takes it: `length`
// characters from `start` of the file's line texts.
struct TextRow {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
};

// A number of a working file's line, read when the file was closed. A field
// that does not read is NaN there, and its row keeps its line: the field is
// read again when a pass asks for it, and stops the run then.
float readAgain(float value, const std::shared_ptr<const std::string>& line, std::size_t start,
                std::size_t length);

// data2.kil's line of a station: its fields as the passes cut them.
struct Data2Row {
  float distanceValue = 0;      // characters 2-8
  float chainageValue = 0;      // 9-17, the field with a blank either side
  float lineChainageValue = 0;  // 10-16, as the line columns cut it
  float levelValue = 0;         // 18-25, the ground level
  std::string chainageText;     // 9-17 as written, for the sdist row
  std::shared_ptr<const std::string> line;  // kept only when a field does not read

  float distance() const { return readAgain(distanceValue, line, 2, 7); }
  float chainage() const { return readAgain(chainageValue, line, 9, 9); }
  float lineChainage() const { return readAgain(lineChainageValue, line, 10, 7); }
  float level() const { return readAgain(levelValue, line, 18, 8); }
};

// grad.kil's line of a station: the datum it was met with, and the text of
// the datum of the scale drawn there (7 blanks for none).
struct GradRow {
  float datumValue = 0;      // characters 2-8
  std::string newDatumText;  // 10-16
  std::shared_ptr<const std::string> line;

  float datum() const { return readAgain(datumValue, line, 2, 7); }
};

// grah.kil's line of a station: the datum it is drawn with and the datum that
// takes effect after it (0 for none).
struct GrahRow {
  float datumValue = 0;     // characters 2-8
  float newDatumValue = 0;  // 10-16
  std::shared_ptr<const std::string> line;

  float datum() const { return readAgain(datumValue, line, 2, 7); }
  float newDatum() const { return readAgain(newDatumValue, line, 10, 7); }
};

// lslope.kil's line of a station: its chainage and its design level text.
struct LslopeRow {
  float chainageValue = 0;  // characters 2-11 (0 after the last grade point)
  std::string levelText;    // 12-19: 8 characters, blank where the station has no level
  std::shared_ptr<const std::string> line;

  float chainage() const { return readAgain(chainageValue, line, 2, 10); }
};

// A working file as this run wrote it: its rows, parsed once when its writer
// closed it, from its lines as the line reader takes them.
template <class Row>
struct WorkingFile {
  WorkingFile(const char* fileName = "") : name(fileName) {}

  const char* name;
  bool closed = false;  // written and closed by this run
  std::vector<Row> rows;
  std::string lineTexts;  // the lines' characters, for files of text rows
  long endLine = 0;       // the line a read past the last row stops after
};

// The working files of the run. Written by closeWorkingFile as each file is
// closed; read by the passes that read the files, each from its first row.
struct WorkingRows {
  WorkingFile<TextRow> data1{kData1File};  // the station rows as read
  WorkingFile<Data2Row> data2{kData2File};
  WorkingFile<GradRow> grad{kGradFile};
  WorkingFile<GrahRow> grah{kGrahFile};
  WorkingFile<LslopeRow> lslope{kLslopeFile};
  WorkingFile<TextRow> sslop{kSslopFile};  // the label codes as written
};

// The working files of a run: the rows of those it closed, and every file it
// created, which the clean-up alone removes.
struct WorkingFiles {
  WorkingRows rows;
  std::vector<CreatedFile> created;  // the latest of each name
};

// A working file is created and closed through these: what a pass writes
// goes to the file, which stays on disk for inspection, and when it is closed
// its lines are taken as the line reader takes them and parsed into the
// file's rows, from which the passes read it. Each file is created new, a
// stale file or link of its name removed first, and noted in
// `created` for the clean-up.
void createWorkingFile(WorkingFiles& files, ScriptWriter& writer, const char* name);
void closeWorkingFile(WorkingFiles& files, ScriptWriter& writer);

// Takes `text` as the whole of working file `name`, as closing its writer
// does: for the tests, which make working files of their own.
void keepWorkingFile(WorkingRows& rows, const char* name, std::string_view text);

// A pass's reading of a working file, row by row from the first.
template <class Row>
struct RowReader {
  const WorkingFile<Row>* file = nullptr;
  std::size_t next = 0;
};

// Starts reading a working file; one this run did not close is "File not found".
[[noreturn]] void failNotWritten(const char* name);
template <class Row>
RowReader<Row> openRows(const WorkingFile<Row>& file) {
  if (!file.closed) failNotWritten(file.name);
  return {&file, 0};
}

// The next row; past the last, "Input past end of file" after the file's last line.
[[noreturn]] void failPastLastRow(const char* name, long endLine);
template <class Row>
const Row& nextRow(RowReader<Row>& reader) {
  const WorkingFile<Row>& file = *reader.file;
  if (reader.next >= file.rows.size()) failPastLastRow(file.name, file.endLine);
  return file.rows[reader.next++];
}

// The text of a text row of a file.
inline std::string_view rowText(const WorkingFile<TextRow>& file, const TextRow& row) {
  return std::string_view(file.lineTexts).substr(row.start, row.length);
}

// Every line is taken back as the data file's lines are (leading and trailing
// blanks dropped), so each line starts and ends with a letter N or a field
// that keeps its blanks.

// Each line has a builder, which gives its text, and a writer, which builds
// the same text straight into the working file's buffer and ends the line.

// data1.kil: the station rows exactly as read from the data file. The next
// row, valid while the run's working files are.
std::string_view readData1Row(RowReader<TextRow>& data1);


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
inline const Data2Row& readData2Line(RowReader<Data2Row>& data2) { return nextRow(data2); }

// grad.kil: one line a station, the datum the station was met with and, where
// the ground climbed too high, the datum of the inline scale drawn there.
std::string gradLine(float datum);
std::string gradLine(float datum, float newDatum);
void writeGradLine(ScriptWriter& grad, float datum);
void writeGradLine(ScriptWriter& grad, float datum, float newDatum);
inline const GradRow& readGradLine(RowReader<GradRow>& grad) { return nextRow(grad); }

// grah.kil: one line a station, the datum it is drawn with and the datum that
// takes effect after it (7 blanks for none).
std::string grahLine(float datum, const std::string& newDatumText);
void writeGrahLine(ScriptWriter& grah, float datum, const std::string& newDatumText);
inline const GrahRow& readGrahLine(RowReader<GrahRow>& grah) { return nextRow(grah); }

// lslope.kil: one line a station, its chainage and its design level; a station
// before the first grade point has no level, one after the last neither.
std::string lslopeLine(float chainage, float level);
std::string lslopeLineWithoutLevel(float chainage);
std::string lslopeLineAfterGrade();
void writeLslopeLine(ScriptWriter& lslope, float chainage, float level);
void writeLslopeLineWithoutLevel(ScriptWriter& lslope, float chainage);
inline const LslopeRow& readLslopeLine(RowReader<LslopeRow>& lslope) { return nextRow(lslope); }

// sslop.kil: one line a grade segment, the code of its slope label (0 none,
// 1 level, else the figure n of 1 in n) in seven positions; a slope steeper
// than 1 in 1.5 keeps its figure with two decimals instead ("0.40").
std::string sslopLine(float code);
std::string sslopSteepLine(float ratio);
// The next code: the first seven characters of the line as read.
std::string readSslopCode(RowReader<TextRow>& sslop);
