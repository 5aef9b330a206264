// The prompt rules: every blank and line end answers a prompt; a text prompt takes its line.
#include "preview/answer_reader.h"

Answer nextAnswer(AnswerReader& reader) {
  const AnswerView answer = nextAnswerView(reader);
  return {std::string(answer.text), answer.line};
}

Answer lineAnswer(AnswerReader& reader) {
  const AnswerView answer = lineAnswerView(reader);
  return {std::string(answer.text), answer.line};
}
