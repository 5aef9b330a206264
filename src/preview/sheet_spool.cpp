// Filing a script's shapes under their sheets in a temporary file, and reading them back.
#include "preview/sheet_spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "preview/preview_error.h"

namespace {

// A record: its size, the kind of shape and its flags, the numbers of its names, its
// ordinal, the height of its start and the lowest y of its ink, then the geometry's
// numbers and, for a text, its characters.
enum Kind : std::uint8_t { kLine, kPolyline, kCircle, kText };

// The fixed front of a record, copied as raw bytes, so records are readable only by the same build
// that wrote them. `size` counts the head, the numbers and the characters, and is what leads a
// reader to the next record. layer, linetype and style are indexes into names_.
struct RecordHead {
  std::uint32_t size = 0;
  std::uint8_t kind = 0;
  std::uint8_t justification = 0;
  std::uint8_t backwards = 0;
  std::uint8_t upsideDown = 0;
  std::uint32_t layer = 0;
  std::uint32_t linetype = 0;
  std::uint32_t style = 0;
  std::uint32_t count = 0;  // polyline vertices, or text characters
  std::uint64_t ordinal = 0;
  double start = 0;
  double inkBottom = 0;
};

void put(std::string& out, const void* data, std::size_t size) {
  out.append(static_cast<const char*>(data), size);
}

void putNumbers(std::string& out, std::initializer_list<double> numbers) {
  for (double n : numbers) put(out, &n, sizeof n);
}

// Records follow one another with texts of any length between them, so a number may lie at an
// unaligned address; memcpy reads it where a cast pointer could not.
double numberAt(const char* p) {
  double n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

[[noreturn]] void failFile(const char* what) {
  throw PreviewError{std::string("cannot ") + what + " the temporary file of the sheets: " +
                         std::strerror(errno),
                     0};
}

// An unnamed file, or one removed at once where the folder's file system has none.
int temporaryFile(const std::string& folder) {
#ifdef O_TMPFILE
  // Where the folder's file system does not support unnamed files this open fails, and the named
  // file below is used instead.
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
#endif
  std::string name = (std::filesystem::path(folder) / "lsection-preview-sheets.XXXXXX").string();
  // mkstemp writes the chosen letters over the X's in place, so the name must be a modifiable
  // string. The file is unlinked right after, and lives on until its descriptor is closed.
  const int named = ::mkstemp(name.data());
  if (named < 0) failFile("create");
  ::unlink(name.c_str());
  ::fcntl(named, F_SETFD, FD_CLOEXEC);
  return named;
}

}  // namespace

// The spool starts with one bucket for all heights. Each later frame may divide a bucket, add()
// files each shape by its start, and finish() turns the buckets into one band per sheet for read()
// and readLines().
SheetSpool::SheetSpool(const std::string& folder, std::size_t bandBytes, std::size_t heldBytes)
    : file_(temporaryFile(folder)), bandBytes_(bandBytes), heldBytes_(heldBytes) {
  buckets_.push_back({-HUGE_VAL, HUGE_VAL, {}, {}, false});
  // live_ maps the lower bound of each undivided bucket to its index. The key -HUGE_VAL stays for
  // good, so every height has a bucket at or below it.
  live_.emplace(-HUGE_VAL, 0);
}

SheetSpool::~SheetSpool() {
  if (file_ >= 0) ::close(file_);
}

// Ids are positions in names_, given in order of first use and shared by layers, linetypes and
// text styles, so a record holds four bytes for a name however long it is.
std::uint32_t SheetSpool::nameId(const std::string& name) {
  auto found = nameIds_.find(name);
  if (found != nameIds_.end()) return found->second;
  const auto id = static_cast<std::uint32_t>(names_.size());
  names_.push_back(name);
  nameIds_.emplace(name, id);
  return id;
}

std::size_t SheetSpool::bucketAt(double y) const {
  auto after = live_.upper_bound(y);
  if (after == live_.begin()) return live_.begin()->second;
  // upper_bound gives the first bucket that starts above y, so the one before it holds y. A height
  // exactly on a boundary belongs to the bucket above.
  return std::prev(after)->second;
}

// The divided bucket keeps its records and leaves live_, so nothing new is filed in it; finish()
// files its records again. Dividing therefore costs the same however much the bucket holds.
void SheetSpool::divideAt(double boundary) {
  const std::size_t index = bucketAt(boundary);
  if (buckets_[index].lower == boundary) return;  // a bottom some frame has already
  Bucket& old = buckets_[index];
  old.divided = true;
  // The bounds are copied out first because push_back may move the buckets and leave `old`
  // dangling.
  const double lower = old.lower, upper = old.upper;
  buckets_.push_back({lower, boundary, {}, {}, false});
  live_[lower] = buckets_.size() - 1;
  buckets_.push_back({boundary, upper, {}, {}, false});
  live_[boundary] = buckets_.size() - 1;
}

// Writes the buffer at the end of the file and notes it as a chunk. Buffers hold whole records
// only, so no record is split between chunks, which forEachRecord relies on.
void SheetSpool::flush(Bucket& bucket) {
  if (bucket.buffer.empty()) return;
  std::size_t done = 0;
  while (done < bucket.buffer.size()) {
    const ssize_t written =
        ::pwrite(file_, bucket.buffer.data() + done, bucket.buffer.size() - done,
                 static_cast<off_t>(fileSize_ + done));
    // A signal may interrupt the write before any byte is written; it is then tried again. A short
    // write goes on from `done`.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) failFile("write");
    done += static_cast<std::size_t>(written);
  }
  bucket.chunks.push_back({fileSize_, bucket.buffer.size()});
  fileSize_ += bucket.buffer.size();
  buffered_ -= bucket.buffer.size();
  // The room goes too: a few hundred bands must not each keep a buffer's worth.
  std::string().swap(bucket.buffer);
}

void SheetSpool::flushAll() {
  for (Bucket& bucket : buckets_) flush(bucket);
}

void SheetSpool::append(std::size_t index, const char* record, std::size_t size) {
  Bucket& bucket = buckets_[index];
  RecordHead head;
  std::memcpy(&head, record, sizeof head);
  bucket.inkBottom = std::min(bucket.inkBottom, head.inkBottom);
  bucket.buffer.append(record, size);
  buffered_ += size;
  // Two limits apply: one bucket's buffer is written at bandBytes_, and all of them once together
  // they reach heldBytes_, so that many small buffers cannot add up without bound.
  if (bucket.buffer.size() >= bandBytes_) flush(bucket);
  if (buffered_ >= heldBytes_) flushAll();
}

void SheetSpool::add(const Shape& shape, double start, double inkBottom) {
  if (const std::optional<Box> frame = frameOf(shape)) {
    // The bands' lower bounds are the frames' bottoms but the lowest.
    const double bottom = frame->minY;
    const bool lowest = bottoms_.empty() || bottom < *bottoms_.begin();
    // The lowest bottom is no boundary, as the lowest band reaches down without end. Frames with
    // bottoms 0, 100 and -50 divide at nothing, at 100, then at 0, because -50 has become the
    // lowest; the buckets then start at -HUGE_VAL, 0 and 100.
    const std::optional<double> boundary =
        bottoms_.empty() ? std::nullopt : std::optional<double>(lowest ? *bottoms_.begin() : bottom);
    bottoms_.insert(bottom);
    if (boundary) divideAt(*boundary);
    // count_ is still this shape's own ordinal here; it is raised only when the head is filled in
    // below.
    frames_.emplace_back(*frame, count_);
  }
  RecordHead head;
  head.layer = nameId(shape.layer);
  head.linetype = nameId(shape.linetype);
  head.ordinal = count_++;
  head.start = start;
  head.inkBottom = inkBottom;
  std::string& r = record_;
  // Room for the head is left at the front and filled in last, when the kind, count and full size
  // are known. record_ is reused so that its memory serves every shape.
  r.assign(sizeof head, '\0');
  if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
    head.kind = kLine;
    putNumbers(r, {line->from.x, line->from.y, line->to.x, line->to.y});
  } else if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
    head.kind = kPolyline;
    head.count = static_cast<std::uint32_t>(polyline->vertices.size());
    for (const PolylineVertex& v : polyline->vertices) {
      putNumbers(r, {v.at.x, v.at.y, v.startWidth, v.endWidth});
    }
  } else if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
    head.kind = kCircle;
    putNumbers(r, {circle->centre.x, circle->centre.y, circle->radius});
  } else {
    const TextShape& text = std::get<TextShape>(shape.geometry);
    head.kind = kText;
    head.justification = static_cast<std::uint8_t>(text.justification);
    head.backwards = text.backwards;
    head.upsideDown = text.upsideDown;
    head.style = nameId(text.style);
    head.count = static_cast<std::uint32_t>(text.text.size());
    putNumbers(r, {text.at.x, text.at.y, text.height, text.rotation, text.widthFactor,
                   text.obliqueAngle});
    r += text.text;
  }
  head.size = static_cast<std::uint32_t>(r.size());
  std::memcpy(r.data(), &head, sizeof head);
  append(bucketAt(start), r.data(), r.size());
}

template <typename Take>
void SheetSpool::forEachRecord(const std::vector<Chunk>& chunks, Take&& take) const {
  std::string& bytes = chunk_;
  for (const Chunk& chunk : chunks) {
    bytes.resize(chunk.size);
    std::size_t done = 0;
    while (done < chunk.size) {
      const ssize_t got = ::pread(file_, bytes.data() + done, chunk.size - done,
                                  static_cast<off_t>(chunk.offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) failFile("read");
      done += static_cast<std::size_t>(got);
    }
    for (std::size_t at = 0; at < bytes.size();) {
      RecordHead head;
      std::memcpy(&head, bytes.data() + at, sizeof head);
      take(head, bytes.data() + at + sizeof head);
      at += head.size;
    }
  }
}

namespace {

// Reads the numbers back at the offsets add() wrote them, eight bytes each; the two must be
// changed together.
Shape shapeOf(const RecordHead& head, const char* p, const std::vector<std::string>& names) {
  Shape shape;
  shape.layer = names[head.layer];
  shape.linetype = names[head.linetype];
  switch (head.kind) {
    case kLine:
      shape.geometry = LineShape{{numberAt(p), numberAt(p + 8)}, {numberAt(p + 16), numberAt(p + 24)}};
      break;
    case kPolyline: {
      PolylineShape polyline;
      polyline.vertices.resize(head.count);
      for (PolylineVertex& v : polyline.vertices) {
        v = {{numberAt(p), numberAt(p + 8)}, numberAt(p + 16), numberAt(p + 24)};
        // Four numbers a vertex: its point and its two widths.
        p += 32;
      }
      shape.geometry = std::move(polyline);
      break;
    }
    case kCircle:
      shape.geometry = CircleShape{{numberAt(p), numberAt(p + 8)}, numberAt(p + 16)};
      break;
    default: {
      TextShape text;
      text.at = {numberAt(p), numberAt(p + 8)};
      text.height = numberAt(p + 16);
      text.rotation = numberAt(p + 24);
      text.widthFactor = numberAt(p + 32);
      text.obliqueAngle = numberAt(p + 40);
      text.justification = static_cast<Justification>(head.justification);
      text.backwards = head.backwards != 0;
      text.upsideDown = head.upsideDown != 0;
      text.style = names[head.style];
      // The characters follow the text's six numbers, and their count comes from the head, so the
      // text may hold any byte.
      text.text.assign(p + 48, head.count);
      shape.geometry = std::move(text);
    }
  }
  return shape;
}

}  // namespace

// Must run after the last add() and before any reading, as it fills the bands that are read.
// Within a band the shapes stay in the order they were added, since a bucket holds only shapes
// older than those of the buckets it was divided into.
void SheetSpool::finish() {
  // The sheets as findSheets sorts them, and the band of each: the lowest band is the
  // first sheet's; the band from a bottom up is that of the last sheet with that bottom.
  std::vector<std::pair<Box, std::uint64_t>> frames = frames_;
  // The stable sort keeps frames with equal bottoms in the order they were added, which settles
  // their sheet numbers.
  std::stable_sort(frames.begin(), frames.end(),
                   [](const auto& a, const auto& b) { return a.first.minY < b.first.minY; });
  sheets_.clear();
  for (std::size_t k = 0; k < frames.size(); ++k) {
    sheets_.push_back({static_cast<int>(k) + 1, frames[k].first, frames[k].second});
  }
  std::vector<std::size_t> bandOfBucket(buckets_.size(), 0);
  // Without any frame there is still one band, which takes all shapes.
  const std::size_t bandTotal = std::max<std::size_t>(1, sheets_.size());
  std::vector<double> bottoms;
  for (const Sheet& sheet : sheets_) bottoms.push_back(sheet.frame.minY);
  for (const auto& [lower, index] : live_) {
    if (bottoms.size() < 2) continue;
    // The search leaves out the first bottom, so the lowest bucket gets band 0. With bottoms 0,
    // 100 and 100 the bucket from 100 up gets band 2, and band 1 stays empty.
    const auto after = std::upper_bound(bottoms.begin() + 1, bottoms.end(), lower);
    bandOfBucket[index] = static_cast<std::size_t>(after - bottoms.begin()) - 1;
  }
  // The shapes of divided buckets, filed again in the order the buckets were made, come
  // before those of the band's own bucket.
  std::vector<Bucket> refiled(bandTotal);
  flushAll();
  for (std::size_t index = 0; index < buckets_.size(); ++index) {
    if (!buckets_[index].divided) continue;
    forEachRecord(buckets_[index].chunks, [&](const RecordHead& head, const char* p) {
      // The start kept in the head is looked up again, now among the final buckets, which gives
      // the band the shape would have had if all frames had been known.
      Bucket& into = refiled[bandOfBucket[bucketAt(head.start)]];
      into.buffer.append(p - sizeof head, head.size);
      into.inkBottom = std::min(into.inkBottom, head.inkBottom);
      // flush() takes the written bytes off buffered_, so bytes put in a buffer here must be
      // counted as append() counts them.
      buffered_ += head.size;
      if (into.buffer.size() >= bandBytes_) flush(into);
      if (buffered_ >= heldBytes_) {
        for (Bucket& each : refiled) flush(each);
      }
    });
  }
  bands_.assign(bandTotal, {});
  inkBottoms_.assign(bandTotal, HUGE_VAL);
  for (std::size_t band = 0; band < bandTotal; ++band) {
    flush(refiled[band]);
    bands_[band] = refiled[band].chunks;
    inkBottoms_[band] = refiled[band].inkBottom;
  }
  // Only chunk positions are joined here; the records of undivided buckets stay where they are in
  // the file.
  for (const auto& [lower, index] : live_) {
    const std::size_t band = bandOfBucket[index];
    bands_[band].insert(bands_[band].end(), buckets_[index].chunks.begin(),
                        buckets_[index].chunks.end());
    inkBottoms_[band] = std::min(inkBottoms_[band], buckets_[index].inkBottom);
  }
}

void SheetSpool::read(std::size_t band, std::vector<SpooledShape>& shapes) const {
  shapes.clear();
  forEachRecord(bands_[band], [&](const RecordHead& head, const char* p) {
    shapes.push_back({shapeOf(head, p, names_), head.ordinal});
  });
}

// Gives only the lines, with their ordinals, and builds no shapes or names for them; other kinds
// are passed over by their record size.
void SheetSpool::readLines(std::size_t band,
                           std::vector<std::pair<std::uint64_t, LineShape>>& lines) const {
  lines.clear();
  forEachRecord(bands_[band], [&](const RecordHead& head, const char* p) {
    if (head.kind != kLine) return;
    lines.emplace_back(head.ordinal,
                       LineShape{{numberAt(p), numberAt(p + 8)}, {numberAt(p + 16), numberAt(p + 24)}});
  });
}
