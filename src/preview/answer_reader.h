// A script taken as the answers it gives to the CAD program's prompts, one prompt at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One answer: what stands before the blank or line end that gives it.
struct Answer {
  std::string text;
  int line = 0;  // the script line it stands on
};

// A script being answered prompt by prompt: `position` is the next character to
// read and `line` the line it stands on. Line ends are CR LF; a lone LF or CR counts
// as a line end too.
struct AnswerReader {
  std::string_view script;
  std::size_t position = 0;
  int line = 1;
};

// An answer seen in the script itself, for a reader that keeps few of its answers.
struct AnswerView {
  std::string_view text;
  int line = 0;
};

// True when nothing is left to answer with.
bool scriptEnded(const AnswerReader& reader);

// The answer to an ordinary prompt: the characters up to the next blank or line end,
// which is taken with it. A blank right after another blank, at the start of a line
// or before a line end, and an empty line, each give an empty answer.
Answer nextAnswer(AnswerReader& reader);

// The answer to a text prompt: the rest of the current line, blanks included, and its
// line end.
Answer lineAnswer(AnswerReader& reader);

// nextAnswer and lineAnswer without a copy of the answer's text.
AnswerView nextAnswerView(AnswerReader& reader);
AnswerView lineAnswerView(AnswerReader& reader);
