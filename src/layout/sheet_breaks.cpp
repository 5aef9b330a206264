// Sheet breaks that no station stands on, which both programs warn of.
#include "layout/sheet_breaks.h"

#include <algorithm>

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/pictures.h"
#include "model/header.h"

std::vector<std::string> breaksWithoutStation(const HeaderRecord& h, float sheetCount,
                                              std::vector<PlacedStation> stations) {
  // The stations ordered by chainage, so that each break is looked up once;
  // they nearly always come in that order already.
  auto before = [](const PlacedStation& a, const PlacedStation& b) {
    return a.chainage < b.chainage || (a.chainage == b.chainage && a.line < b.line);
  };
  if (!std::is_sorted(stations.begin(), stations.end(), before)) {
    std::sort(stations.begin(), stations.end(), before);
  }
  auto station = [](const PlacedStation& st) {
    return chainageText(st.chainage) + " at line " + std::to_string(st.line);
  };

  // The breaks as the passes step to them: each the one before plus a sheet.
  std::vector<std::string> texts;
  const float sheetChainage = single(ext(h.segmentLength) * h.segmentsPerSheet);
  float sheetBreak = sheetChainage;
  for (float sheet = 1; sheet < sheetCount; sheet = single(ext(sheet) + 1)) {
    auto above = std::lower_bound(stations.begin(), stations.end(), PlacedStation{sheetBreak, 0},
                                  before);
    if (above == stations.end() || above->chainage != sheetBreak) {
      std::string nearest;
      if (above != stations.begin()) nearest = station(*(above - 1));
      if (above != stations.end()) nearest += (nearest.empty() ? "" : ", ") + station(*above);
      texts.push_back("no station at the sheet break " + chainageText(sheetBreak) +
                      (nearest.empty() ? "" : " (nearest: " + nearest + ")") +
                      "; the stations after it are drawn past the right edge of sheet " +
                      numText(sheet));
    }
    sheetBreak = single(ext(sheetBreak) + sheetChainage);
  }
  return texts;
}
