// Doubtful values of the data file that the passes meet, kept for the warnings after the run.
#pragma once

#include <string>
#include <vector>

// One kind of doubtful value in one column: the first station that showed it,
// told in full, and how many more stations showed the same.
struct DataNote {
  std::string kind;  // the trap and the column, such as "blank 3"
  int firstStation = 0;
  std::string text;  // what the first station held and what the program made of it
  int moreStations = 0;
  int lastStation = 0;
};

// Adds station i to the note of `kind`; the first station of a kind gets its
// text from makeText(), later ones are only counted, each station once.
template <class MakeText>
void noteData(std::vector<DataNote>& notes, const std::string& kind, int i, MakeText makeText) {
  for (DataNote& note : notes) {
    if (note.kind != kind) continue;
    if (note.lastStation != i) {
      ++note.moreStations;
      note.lastStation = i;
    }
    return;
  }
  notes.push_back({kind, i, makeText(), 0, i});
}
