// The STYLE command that makes a text style current in the script.
#include "io/text_style.h"

#include "io/files.h"

void writeTextStyle(ScriptWriter& script, const std::string& name, const std::string& font,
                    const std::string& height, const std::string& width, StyleLines lines) {
  const std::string command = "style " + name + " " + font;
  const std::string answers = height + " " + width + "   ";
  if (lines == StyleLines::kFontOnItsOwn) {
    writeLine(script, command);
    writeLine(script, answers);
  } else {
    writeLine(script, command, " ", answers);
  }
  if (font.find(',') == std::string::npos) writeLine(script, "");
}
