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

AnswerView nextAnswerView(AnswerReader& reader) {
  const std::string_view script = reader.script;
  const int line = reader.line;
  std::size_t end = reader.position;
  while (end < script.size() && script[end] != ' ' && !isLineEnd(script[end])) ++end;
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

AnswerView lineAnswerView(AnswerReader& reader) {
  const std::string_view script = reader.script;
  const int line = reader.line;
  std::size_t end = reader.position;
  while (end < script.size() && !isLineEnd(script[end])) ++end;
  const AnswerView answer{script.substr(reader.position, end - reader.position), line};
  reader.position = end;
  if (!scriptEnded(reader)) takeLineEnd(reader);
  return answer;
}

Answer nextAnswer(AnswerReader& reader) {
  const AnswerView answer = nextAnswerView(reader);
  return {std::string(answer.text), answer.line};
}

Answer lineAnswer(AnswerReader& reader) {
  const AnswerView answer = lineAnswerView(reader);
  return {std::string(answer.text), answer.line};
}
