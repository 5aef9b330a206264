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
inline bool scriptEnded(const AnswerReader& reader) {
  return reader.position >= reader.script.size();
}

// The answer to an ordinary prompt: the characters up to the next blank or line end,
// which is taken with it. A blank right after another blank, at the start of a line
// or before a line end, and an empty line, each give an empty answer.
Answer nextAnswer(AnswerReader& reader);

// The answer to a text prompt: the rest of the current line, blanks included, and its
// line end.
Answer lineAnswer(AnswerReader& reader);

// Takes the line end at the reader's position: CR LF, or a lone CR or LF.
inline void takeLineEnd(AnswerReader& reader) {
  if (reader.script[reader.position] == '\r' && reader.position + 1 < reader.script.size() &&
      reader.script[reader.position + 1] == '\n') {
    ++reader.position;
  }
  ++reader.position;
  ++reader.line;
}

// nextAnswer and lineAnswer without a copy of the answer's text, inline: a long script
// gives millions of answers.
inline AnswerView nextAnswerView(AnswerReader& reader) {
  const std::string_view script = reader.script;
  const int line = reader.line;
  std::size_t end = reader.position;
  while (end < script.size() && script[end] != ' ' && script[end] != '\r' && script[end] != '\n') {
    ++end;
  }
  const AnswerView answer{script.substr(reader.position, end - reader.position), line};
  reader.position = end;
  if (scriptEnded(reader)) return answer;
  if (script[end] == ' ') {
    ++reader.position;
  } else {
    takeLineEnd(reader);
  }
  return answer;
}

inline AnswerView lineAnswerView(AnswerReader& reader) {
  const std::string_view script = reader.script;
  const int line = reader.line;
  std::size_t end = reader.position;
  while (end < script.size() && script[end] != '\r' && script[end] != '\n') ++end;
  const AnswerView answer{script.substr(reader.position, end - reader.position), line};
  reader.position = end;
  if (!scriptEnded(reader)) takeLineEnd(reader);
  return answer;
}
