// Tests of the prompt rules: blanks, line ends and text prompts.
#include "preview/answer_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The answers a script gives when every prompt is an ordinary one.
std::vector<std::string> ordinaryAnswers(std::string_view script) {
  AnswerReader reader{script};
  std::vector<std::string> answers;
  while (!scriptEnded(reader)) answers.push_back(nextAnswer(reader).text);
  return answers;
}

struct PromptCase {
  const char* script;
  std::vector<std::string> answers;
};

TEST(AnswerReader, EveryBlankAndLineEndAnswersOnePrompt) {
  const PromptCase cases[] = {
      {"layer s box \r\n", {"layer", "s", "box", ""}},  // trailing blank: one empty answer
      {"layer n box s box c 6  \r\n", {"layer", "n", "box", "s", "box", "c", "6", "", ""}},
      {"line 1,2 @4<0 \r\n", {"line", "1,2", "@4<0", ""}},
      {"line 1,2 3,4\r\n\r\n", {"line", "1,2", "3,4", ""}},  // the empty line ends LINE
      {"2 .8   \r\n", {"2", ".8", "", "", ""}},
      {"zoom a", {"zoom", "a"}},         // no line end after the last line
      {"a\nb\rc\r\n", {"a", "b", "c"}},  // a lone LF or CR ends a line too
      {"\r\n", {""}},
      {" x", {"", "x"}},
  };
  for (const PromptCase& c : cases) {
    EXPECT_EQ(ordinaryAnswers(c.script), c.answers) << c.script;
  }
}

TEST(AnswerReader, TextPromptTakesTheRestOfItsLineWithItsBlanks) {
  AnswerReader reader{"text j mr 90,39 90     0.0 \r\ntext j r 66,141 0\r\n100\r\nx"};
  for (const char* word : {"text", "j", "mr", "90,39", "90"}) {
    EXPECT_EQ(nextAnswer(reader).text, word);
  }
  EXPECT_EQ(lineAnswer(reader).text, "    0.0 ");
  for (const char* word : {"text", "j", "r", "66,141", "0"}) {
    EXPECT_EQ(nextAnswer(reader).text, word);
  }
  // The rotation ended its line, so the text is the whole next line.
  const Answer text = lineAnswer(reader);
  EXPECT_EQ(text.text, "100");
  EXPECT_EQ(text.line, 3);
  EXPECT_EQ(nextAnswer(reader).line, 4);
  EXPECT_TRUE(scriptEnded(reader));
}

TEST(AnswerReader, TextPromptAfterABlankBeforeTheLineEndIsEmpty) {
  AnswerReader reader{"0 \r\nnext"};
  EXPECT_EQ(nextAnswer(reader).text, "0");
  EXPECT_EQ(lineAnswer(reader).text, "");
  EXPECT_EQ(nextAnswer(reader).text, "next");
}

}  // namespace
