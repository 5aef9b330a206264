// The shapes of a script filed under their sheets in a temporary file while it is read.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "preview/drawing.h"
#include "preview/sheets.h"

// A shape read back from the spool, with its place among all the script's shapes
// (counted from 0, as the shapes of the whole drawing are).
struct SpooledShape {
  Shape shape;
  std::uint64_t ordinal = 0;
};

// The shapes of a script, each filed as it is read under the band of the sheet that
// holds its start, so that the sheets can be drawn one after the other without
// the whole drawing in memory. The bands are those of findSheets: a sheet's band runs
// from its frame's bottom up to the next frame's bottom, the first one's down and the
// last one's up without end. A frame drawn after shapes that lie in its band divides
// the band they were filed under; finish files those shapes again under the final
// bands, so that each band holds its shapes in the script's order.
class SheetSpool {
 public:
  // A spool in a new temporary file of `folder`, removed when the spool ends. A band's
  // records are written out once it holds `bandBytes` of them, and every band's once
  // all together hold `heldBytes`. A folder that cannot hold the file is a PreviewError.
  explicit SheetSpool(const std::string& folder, std::size_t bandBytes = 1 << 20,
                      std::size_t heldBytes = 16 << 20);
  ~SheetSpool();
  SheetSpool(const SheetSpool&) = delete;
  SheetSpool& operator=(const SheetSpool&) = delete;

  // Files the script's next shape under the band that holds `start`, the height of its
  // start (ShapeStarts); `inkBottom` is the lowest y its ink reaches.
  void add(const Shape& shape, double start, double inkBottom);

  // Ends the filing.
  void finish();

  // After finish: the sheets as findSheets gives them; a sheet's `frameShape` is the
  // ordinal of its frame.
  const std::vector<Sheet>& sheets() const { return sheets_; }

  // After finish: the number of bands, one a sheet, or one for a drawing without frames.
  std::size_t bandCount() const { return bands_.size(); }

  // After finish: the shapes of a band (a sheet's index), in the script's order.
  void read(std::size_t band, std::vector<SpooledShape>& shapes) const;

  // After finish: the lines of a band, in the script's order, with their ordinals.
  void readLines(std::size_t band, std::vector<std::pair<std::uint64_t, LineShape>>& lines) const;

  // After finish: the lowest y the ink of a band's shapes reaches.
  double inkBottom(std::size_t band) const { return inkBottoms_[band]; }

  // The number of shapes filed.
  std::uint64_t shapeCount() const { return count_; }

 private:
  struct Chunk {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };
  // The shapes filed under one band of the frames known at the time, lower <= y < upper.
  struct Bucket {
    double lower = 0;
    double upper = 0;
    std::vector<Chunk> chunks;
    std::string buffer;  // the records not yet written
    bool divided = false;
    double inkBottom = HUGE_VAL;
  };

  std::size_t bucketAt(double y) const;
  void divideAt(double boundary);
  void append(std::size_t bucket, const char* record, std::size_t size);
  void flush(Bucket& bucket);
  void flushAll();
  // Calls `take` with each record of the chunks, in their order.
  template <typename Take>
  void forEachRecord(const std::vector<Chunk>& chunks, Take&& take) const;
  std::uint32_t nameId(const std::string& name);

  int file_ = -1;
  std::size_t bandBytes_;
  std::size_t heldBytes_;
  std::uint64_t fileSize_ = 0;
  std::size_t buffered_ = 0;
  std::uint64_t count_ = 0;
  std::vector<Bucket> buckets_;           // in the order they were made
  std::map<double, std::size_t> live_;    // the undivided buckets by their lower bound
  std::multiset<double> bottoms_;         // of the frames filed so far
  std::vector<std::pair<Box, std::uint64_t>> frames_;  // their boxes and ordinals
  std::vector<std::vector<Chunk>> bands_;  // after finish
  std::vector<double> inkBottoms_;
  std::vector<Sheet> sheets_;
  // Layer, line type and style names stand in the records as numbers.
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::uint32_t> nameIds_;
  std::string record_;  // the record being made
  mutable std::string chunk_;  // the chunk being read
};
