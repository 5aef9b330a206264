// The STYLE command that makes a text style current in the script.
#pragma once

#include <string>

struct ScriptWriter;

// Where the STYLE command breaks its line.
enum class StyleLines {
  kOneLine,       // the whole command on one line
  kFontOnItsOwn,  // the name and the font on a line of their own
};

// Writes the command for style `name` in `font` of text `height` and width
// factor `width` (empty: the font's default). Every blank and every line end
// answers one prompt of the command: after the height and the width come the
// obliquing angle, backwards and upside down, all taken as they stand. A plain
// font asks one question more, answered by an empty line; a font with a big
// font ("romans,ghs") does not ask it.
void writeTextStyle(ScriptWriter& script, const std::string& name, const std::string& font,
                    const std::string& height, const std::string& width,
                    StyleLines lines = StyleLines::kOneLine);
