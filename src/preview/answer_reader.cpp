// The prompt rules: every blank and line end answers a prompt; a text prompt takes its line.
#include "preview/answer_reader.h"

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Takes the line end at the reader's position.
void takeLineEnd(AnswerReader& reader) {
  if (reader.script[reader.position] == '\r' && reader.position + 1 < reader.script.size() &&
      reader.script[reader.position + 1] == '\n') {
    ++reader.position;
  }
  ++reader.position;
  ++reader.line;
}

}  // namespace

bool scriptEnded(const AnswerReader& reader) { return reader.position >= reader.script.size(); }

Answer nextAnswer(AnswerReader& reader) {
  Answer answer{"", reader.line};
  while (!scriptEnded(reader)) {
    const char c = reader.script[reader.position];
    if (c == ' ') {
      ++reader.position;
      return answer;
    }
    if (isLineEnd(c)) {
      takeLineEnd(reader);
      return answer;
    }
    answer.text += c;
    ++reader.position;
  }
  return answer;
}

Answer lineAnswer(AnswerReader& reader) {
  Answer answer{"", reader.line};
  while (!scriptEnded(reader)) {
    const char c = reader.script[reader.position];
    if (isLineEnd(c)) {
      takeLineEnd(reader);
      return answer;
    }
    answer.text += c;
    ++reader.position;
  }
  return answer;
}
