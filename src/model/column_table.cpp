// The column table of the data file: captions, keys, colours and line types.
#include "model/column_table.h"

#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/files.h"

std::string linetypeName(float code) {
  static const char* const kNames[] = {"continuous", "dashdotx2", "dot",    "phantom",
                                       "phantomx2",  "dashed",    "dashedx2", "center",
                                       "centerx2",   "dot"};
  long digit = nearestInt(code);
  if (code != digit || digit < 0 || digit > 9) return kNames[0];
  return kNames[digit];
}

bool keyIs(std::string_view key, std::string_view lower) {
  if (key.size() != lower.size()) return false;
  if (key == lower) return true;
  // The keys are ASCII and the program keeps the "C" locale: upper case is
  // the letters a to z moved to A to Z.
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = lower[i];
    if (key[i] != (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c)) return false;
  }
  return true;
}

namespace {

// Cuts a caption line into the fields of columns 1 to rowCount.
void readCaptionLine(TextReader& data, ColumnTable& t, float rowCount,
                     std::string ColumnDef::*caption) {
  std::string line = readLine(data);
  float p = 2;
  for (float k = 1; k <= rowCount; k = single(ext(k) + 1)) {
    at(t.columns, k).*caption = midText(line, p, 7);
    p = single(ext(p) + 8);
  }
}

}  // namespace

ColumnTable readColumnTable(TextReader& data, float rowCount) {
  ColumnTable t;
  t.columns.resize(tableSize(ext(rowCount) + 1));
  const long double last = ext(rowCount) + 1;

  readLine(data);
  readCaptionLine(data, t, rowCount, &ColumnDef::captionLine1);
  readCaptionLine(data, t, rowCount, &ColumnDef::captionLine2);
  readCaptionLine(data, t, rowCount, &ColumnDef::captionLine3);
  readLine(data);

  std::string line = readLine(data);
  float p = 2;
  for (float k = 1; k <= last; k = single(ext(k) + 1)) {
    std::string key = midText(line, p, 7);
    at(t.columns, k).columnKey = key;
    if (keyIs(key, "dist   ")) t.distColumn = k;
    if (keyIs(key, "ground ")) t.groundColumn = k;
    if (keyIs(key, "sdist  ")) t.sdistColumn = k;
    if (keyIs(key, "chain  ")) t.chainColumn = k;
    p = single(ext(p) + 8);
  }
  line = readLine(data);
  p = 7;
  for (float k = 1; k <= last; k = single(ext(k) + 1)) {
    at(t.columns, k).columnColor = valueOf(midText(line, p, 1));
    p = single(ext(p) + 8);
  }
  line = readLine(data);
  p = 7;
  for (float k = 1; k <= last; k = single(ext(k) + 1)) {
    at(t.columns, k).columnLinetype = linetypeName(valueOf(midText(line, p, 1)));
    p = single(ext(p) + 8);
  }
  return t;
}
