// The working files: each line's picture and the character positions it is read back at.
#include "io/working_files.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "base/fault.h"
#include "base/numbers.h"
#include "base/pictures.h"
#include "base/texts.h"
#include "io/files.h"

// Each reader cuts its file's fields at the positions of the picture above it
// (character positions from 1, then the number of characters).

namespace {

// midText at fixed positions, as a view into the line: the numbers are read
// from it without a copy.
std::string_view cut(std::string_view line, std::size_t start, std::size_t length) {
  return start > line.size() ? std::string_view() : line.substr(start - 1, length);
}

// A working file's line built by `build`, written as writeLine writes a line.
template <class Build>
void writeBuilt(ScriptWriter& writer, Build build) {
  thread_local std::string line;
  line.clear();
  build(line);
  writeLine(writer, line);
}

template <std::size_t N>
void append(std::string& out, const char (&literal)[N]) {
  out.append(literal, N - 1);
}

// The pictures of the working files' lines, parsed as the program is built.
constexpr Picture kDatumPicture = "N ######";
constexpr Picture kNewDatumPicture = " #######";
constexpr Picture kGrahDatumPicture = "N ###### ";
constexpr Picture kLslopeChainagePicture = "N ######.##";
constexpr Picture kLslopeLevelPicture = " ####.## N";
constexpr Picture kSslopPicture = "#######";
constexpr Picture kSslopSteepPicture = "#.##";

void appendUsing(std::string& out, const Picture& picture, float value) {
  appendUsingText(out, picture, std::span<const float>(&value, 1));
}

void appendGradLine(std::string& out, float datum) {
  appendUsing(out, kDatumPicture, datum);
  append(out, "        N");
}

void appendGradLine(std::string& out, float datum, float newDatum) {
  appendUsing(out, kDatumPicture, datum);
  appendUsing(out, kNewDatumPicture, newDatum);
  append(out, "N");
}

void appendGrahLine(std::string& out, float datum, const std::string& newDatumText) {
  appendUsing(out, kGrahDatumPicture, datum);
  if (textLength(newDatumText) != 7) out.append(7 - newDatumText.size(), ' ');
  out += newDatumText;
  append(out, "N");
}

void appendLslopeLine(std::string& out, float chainage, float level) {
  appendUsing(out, kLslopeChainagePicture, chainage);
  appendUsing(out, kLslopeLevelPicture, level);
}

void appendLslopeLineWithoutLevel(std::string& out, float chainage) {
  appendUsing(out, kLslopeChainagePicture, chainage);
  append(out, "         N");
}

}  // namespace

namespace {

// The first character from `from` on below 14 (a character 0, a tab, a line
// feed, a carriage return or another control character), or the size of s.
// Eight characters are looked at at once: a character c below 14 is the
// first whose c - 14 borrows and whose high bit was clear.
std::size_t controlCharacter(std::string_view s, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t at = from;
  for (; std::endian::native == std::endian::little && at + 8 <= s.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + at, 8);
    const std::uint64_t below = (word - kOnes * 14) & ~word & kHighBits;
    if (below != 0) return at + static_cast<std::size_t>(std::countr_zero(below) / 8);
  }
  while (at < s.size() && static_cast<unsigned char>(s[at]) >= 14) ++at;
  return at;
}

// Takes the lines of a working file's text as the line reader takes them, and
// returns the line a read past the last one stops after. A text without a tab
// or a character 0, as the run's own files are, is split where it lies; any
// other is read by the line reader itself.
template <class Take>
long takeLines(const char* name, std::string_view s, Take take) {
  if (s.find('\t') != std::string_view::npos || s.find('\0') != std::string_view::npos) {
    TextReader reader;
    reader.name = name;
    reader.contents = s;
    while (!onlyBlanksLeft(reader)) take(readLineView(reader));
    return reader.lineNumber;
  }
  long lineEnds = 0;
  std::size_t p = 0;
  for (;;) {
    while (p < s.size() && s[p] == ' ') ++p;
    if (p >= s.size()) break;
    std::size_t end = controlCharacter(s, p);
    while (end < s.size() && s[end] != '\r' && s[end] != '\n') end = controlCharacter(s, end + 1);
    std::size_t last = end;
    while (last > p && s[last - 1] == ' ') --last;
    take(s.substr(p, last - p));
    if (end < s.size()) {
      end += s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1;
      ++lineEnds;
    }
    p = end;
  }
  return lineEnds;
}

// The value of a field of a line, NaN when it does not read; `unread` is set
// then.
float fieldOf(std::string_view line, std::size_t start, std::size_t length, bool& unread) {
  try {
    return valueOf(cut(line, start, length));
  } catch (const Fault&) {
    unread = true;
    return std::numeric_limits<float>::quiet_NaN();
  }
}

// The line, kept for its fields that do not read.
std::shared_ptr<const std::string> keptIf(bool unread, std::string_view line) {
  return unread ? std::make_shared<const std::string>(line) : nullptr;
}

Data2Row parseRow(std::string_view line, const WorkingFile<Data2Row>&) {
  // The chainage is cut twice. The station pass, the ground line and the texts
  // take 9-17, the field with a blank either side; the line columns take the
  // seven characters 10-16. They agree while every field fits its positions, as
  // the writer makes sure; a value too wide for its field would be written as
  // "%" and all its digits and shift what follows, and then each cut would read
  // its own part.
  bool unread = false;
  Data2Row row;
  row.distanceValue = fieldOf(line, 2, 7, unread);
  row.chainageValue = fieldOf(line, 9, 9, unread);
  row.lineChainageValue = fieldOf(line, 10, 7, unread);
  row.levelValue = fieldOf(line, 18, 8, unread);
  row.chainageText = cut(line, 9, 9);
  row.line = keptIf(unread, line);
  return row;
}

GradRow parseRow(std::string_view line, const WorkingFile<GradRow>&) {
  bool unread = false;
  GradRow row;
  row.datumValue = fieldOf(line, 2, 7, unread);
  row.newDatumText = cut(line, 10, 7);
  row.line = keptIf(unread, line);
  return row;
}

GrahRow parseRow(std::string_view line, const WorkingFile<GrahRow>&) {
  bool unread = false;
  GrahRow row;
  row.datumValue = fieldOf(line, 2, 7, unread);
  row.newDatumValue = fieldOf(line, 10, 7, unread);
  row.line = keptIf(unread, line);
  return row;
}

LslopeRow parseRow(std::string_view line, const WorkingFile<LslopeRow>&) {
  bool unread = false;
  LslopeRow row;
  row.chainageValue = fieldOf(line, 2, 10, unread);
  row.levelText = cut(line, 12, 8);
  row.line = keptIf(unread, line);
  return row;
}

// A line kept as it is read, its characters after those of the lines before it.
TextRow parseRow(std::string_view line, WorkingFile<TextRow>& file) {
  const TextRow row = {static_cast<std::uint32_t>(file.lineTexts.size()),
                       static_cast<std::uint32_t>(line.size())};
  file.lineTexts.append(line);
  return row;
}

// The file's rows from its text, each line parsed as its file's lines are.
template <class Row>
void keepRows(WorkingFile<Row>& file, std::string_view text) {
  file = WorkingFile<Row>{file.name};
  file.endLine = takeLines(file.name, text, [&](std::string_view line) {
    Row row = parseRow(line, file);
    file.rows.push_back(std::move(row));
  });
  file.closed = true;
}

// Calls use with the rows of working file `name`.
template <class Use>
void withRowsOf(WorkingRows& rows, std::string_view name, Use use) {
  if (name == kData1File) use(rows.data1);
  if (name == kData2File) use(rows.data2);
  if (name == kGradFile) use(rows.grad);
  if (name == kGrahFile) use(rows.grah);
  if (name == kLslopeFile) use(rows.lslope);
  if (name == kSslopFile) use(rows.sslop);
}

}  // namespace

void keepWorkingFile(WorkingRows& rows, const char* name, std::string_view text) {
  withRowsOf(rows, name, [&](auto& file) { keepRows(file, text); });
}

void createWorkingFile(WorkingFiles& files, ScriptWriter& writer, const char* name) {
  // Until it is closed the file has no rows a pass could read.
  withRowsOf(files.rows, name, [](auto& file) { file = {file.name}; });
  createWriter(writer, name);
  writer.keep = true;
  std::erase_if(files.created, [&](const CreatedFile& created) { return created.name == name; });
  files.created.push_back(heldFile(writer));
}

void closeWorkingFile(WorkingFiles& files, ScriptWriter& writer) {
  closeWriter(writer);
  keepWorkingFile(files.rows, writer.name.c_str(), writer.buffer);
  writer.buffer = TextBuffer{};
  writer.flushed = 0;
}

float readAgain(float value, const std::shared_ptr<const std::string>& line, std::size_t start,
                std::size_t length) {
  // valueOf never gives a value that is not a number: it stops the run instead.
  if (!std::isnan(value)) return value;
  return valueOf(cut(*line, start, length));
}

void failNotWritten(const char* name) { failFile(name, ENOENT); }

void failPastLastRow(const char* name, long endLine) {
  failAt(FaultKind::kInputPastEnd, afterLine(name, endLine));
}

std::string_view readData1Row(RowReader<TextRow>& data1) {
  return rowText(*data1.file, nextRow(data1));
}

std::string_view rowField(std::string_view row, float k, float width) {
  // A whole column number and width, as the passes give, make whole
  // positions: the cut is made without rounding them.
  if (k >= 1 && k <= 1e6f && width >= 0 && width <= 1e6f) {
    const auto column = static_cast<std::size_t>(k);
    const auto length = static_cast<std::size_t>(width);
    if (static_cast<float>(column) == k && static_cast<float>(length) == width) {
      const std::size_t start = (column - 1) * 8 + 1;  // counted from 0
      return start > row.size() ? std::string_view() : row.substr(start, length);
    }
  }
  return midView(row, ((ext(k) - 1) * 8) + 2, width);
}

// "N ###.#  #####.#  ####.##": distance 3-7, chainage 10-16, level 19-25.
std::string data2Line(const std::string& distanceText, const std::string& chainageText,
                      const std::string& levelText) {
  return "N " + distanceText + "  " + chainageText + "  " + levelText;
}

std::optional<std::string> data2FieldText(const Data2Field& field, float value) {
  std::string text = usingText(field.picture, value);
  if (text[0] == '%') return std::nullopt;
  return text;
}

const Data2Field* writeData2Line(ScriptWriter& data2, float distance, float chainage,
                                 float level) {
  // Built as writeBuilt builds a line, and written only when every value fits.
  thread_local std::string line;
  line.clear();
  const auto fits = [](std::string_view before, const Data2Field& field, float value) {
    line.append(before);
    const std::size_t start = line.size();
    appendUsing(line, field.picture, value);
    return line[start] != '%';
  };
  if (!fits("N ", kData2Distance, distance)) return &kData2Distance;
  if (!fits("  ", kData2Chainage, chainage)) return &kData2Chainage;
  if (!fits("  ", kData2Ground, level)) return &kData2Ground;
  writeLine(data2, line);
  return nullptr;
}



// "N ######" and then " #######N" or eight blanks and "N": datum 3-8, new datum 10-16.
std::string gradLine(float datum) {
  std::string line;
  appendGradLine(line, datum);
  return line;
}

std::string gradLine(float datum, float newDatum) {
  std::string line;
  appendGradLine(line, datum, newDatum);
  return line;
}

void writeGradLine(ScriptWriter& grad, float datum) {
  writeBuilt(grad, [&](std::string& out) { appendGradLine(out, datum); });
}

void writeGradLine(ScriptWriter& grad, float datum, float newDatum) {
  writeBuilt(grad, [&](std::string& out) { appendGradLine(out, datum, newDatum); });
}


// "N ###### ", the new datum text right-aligned in 7 characters, "N".
std::string grahLine(float datum, const std::string& newDatumText) {
  std::string line;
  appendGrahLine(line, datum, newDatumText);
  return line;
}

void writeGrahLine(ScriptWriter& grah, float datum, const std::string& newDatumText) {
  writeBuilt(grah, [&](std::string& out) { appendGrahLine(out, datum, newDatumText); });
}


// "N ######.##" and " ####.## N": chainage 3-11, level 13-19.
std::string lslopeLine(float chainage, float level) {
  std::string line;
  appendLslopeLine(line, chainage, level);
  return line;
}

std::string lslopeLineWithoutLevel(float chainage) {
  std::string line;
  appendLslopeLineWithoutLevel(line, chainage);
  return line;
}

void writeLslopeLine(ScriptWriter& lslope, float chainage, float level) {
  writeBuilt(lslope, [&](std::string& out) { appendLslopeLine(out, chainage, level); });
}

void writeLslopeLineWithoutLevel(ScriptWriter& lslope, float chainage) {
  writeBuilt(lslope, [&](std::string& out) { appendLslopeLineWithoutLevel(out, chainage); });
}

std::string lslopeLineAfterGrade() { return "N                   N"; }


// "#######": the code in 1-7.
std::string sslopLine(float code) { return usingText(kSslopPicture, code); }

std::string sslopSteepLine(float ratio) { return usingText(kSslopSteepPicture, ratio); }

std::string readSslopCode(RowReader<TextRow>& sslop) {
  return midText(rowText(*sslop.file, nextRow(sslop)), 1, 7);
}
