// The working files: each line's picture and the character positions it is read back at.
#include "input/working_files.h"

#include <algorithm>
#include <memory>

#include "context/run_context.h"
#include "text/files.h"
#include "text/numbers.h"
#include "text/pictures.h"
#include "text/texts.h"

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

void createWorkingFile(RunContext& ctx, ScriptWriter& writer, const char* name) {
  // The file is emptied: what was kept of it no longer stands for it.
  std::erase_if(ctx.keptFiles, [&](const auto& kept) { return kept->name == name; });
  createWriter(writer, name);
  writer.keep = true;
  std::erase_if(ctx.createdFiles, [&](const CreatedFile& file) { return file.name == name; });
  ctx.createdFiles.push_back(heldFile(writer));
}

void closeWorkingFile(RunContext& ctx, ScriptWriter& writer) {
  ctx.keptFiles.push_back(closeKeptWriter(writer));
}

void openWorkingFile(RunContext& ctx, TextReader& reader, const char* name) {
  const auto kept = std::find_if(ctx.keptFiles.begin(), ctx.keptFiles.end(),
                                 [&](const auto& file) { return file->name == name; });
  openKeptReader(reader, name, kept != ctx.keptFiles.end() ? *kept : nullptr);
}

std::string_view readData1Row(TextReader& data1) { return readLineView(data1); }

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

Data2Record readData2Line(TextReader& data2) { return {readLineView(data2), &data2}; }

float Data2Record::distance() const { return fieldValue(*file, cut(line, 2, 7), 0, 4); }

// The chainage is cut twice. The station pass, the ground line and the texts
// take 9-17, the field with a blank either side; the line columns take the
// seven characters 10-16. They agree while every field fits its positions, as
// the writer makes sure; a value too wide for its field would be written as
// "%" and all its digits and shift what follows, and then each cut would read
// its own part.
std::string Data2Record::chainageText() const { return std::string(cut(line, 9, 9)); }
float Data2Record::chainage() const { return fieldValue(*file, cut(line, 9, 9), 1, 4); }
float Data2Record::lineChainage() const { return fieldValue(*file, cut(line, 10, 7), 2, 4); }

float Data2Record::level() const { return fieldValue(*file, cut(line, 18, 8), 3, 4); }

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

GradRecord readGradLine(TextReader& grad) { return {readLineView(grad), &grad}; }
float GradRecord::datum() const { return fieldValue(*file, cut(line, 2, 7), 0, 1); }
std::string GradRecord::newDatumText() const { return std::string(cut(line, 10, 7)); }

// "N ###### ", the new datum text right-aligned in 7 characters, "N".
std::string grahLine(float datum, const std::string& newDatumText) {
  std::string line;
  appendGrahLine(line, datum, newDatumText);
  return line;
}

void writeGrahLine(ScriptWriter& grah, float datum, const std::string& newDatumText) {
  writeBuilt(grah, [&](std::string& out) { appendGrahLine(out, datum, newDatumText); });
}

GrahRecord readGrahLine(TextReader& grah) { return {readLineView(grah), &grah}; }
float GrahRecord::datum() const { return fieldValue(*file, cut(line, 2, 7), 0, 2); }
float GrahRecord::newDatum() const { return fieldValue(*file, cut(line, 10, 7), 1, 2); }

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

LslopeRecord readLslopeLine(TextReader& lslope) { return {readLineView(lslope), &lslope}; }
float LslopeRecord::chainage() const { return fieldValue(*file, cut(line, 2, 10), 0, 1); }
std::string LslopeRecord::levelText() const { return std::string(cut(line, 12, 8)); }

// "#######": the code in 1-7.
std::string sslopLine(float code) { return usingText(kSslopPicture, code); }

std::string readSslopCode(TextReader& sslop) { return midText(readLineView(sslop), 1, 7); }
