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
  const std::string_view script = reader.script;
  std::size_t end = reader.position;
  while (end < script.size() && script[end] != ' ' && !isLineEnd(script[end])) ++end;
  answer.text.assign(script.substr(reader.position, end - reader.position));
  reader.position = end;
  if (scriptEnded(reader)) return answer;
  if (script[end] == ' ') {
    ++reader.position;
  } else {
    takeLineEnd(reader);
  }
  return answer;
}

Answer lineAnswer(AnswerReader& reader) {
  Answer answer{"", reader.line};
  const std::string_view script = reader.script;
  std::size_t end = reader.position;
  while (end < script.size() && !isLineEnd(script[end])) ++end;
  answer.text.assign(script.substr(reader.position, end - reader.position));
  reader.position = end;
  if (!scriptEnded(reader)) takeLineEnd(reader);
  return answer;
}
