// Test helpers: a temporary working folder, and files written and read byte for byte.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh temporary folder that is the current folder while the object lives.
struct TempFolder {
  std::filesystem::path path;
  std::filesystem::path previous;

  TempFolder() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "lsection-XXXXXX").string();
    path = mkdtemp(pattern.data());
    std::filesystem::current_path(path);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Writes text to a file exactly as given.
inline void writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

// The bytes of a file; empty when it does not exist.
inline std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bytes of a file the test needs as input (a fixture, an example); a file
// that is missing or cannot be read stops the test with its name.
inline std::string readFixture(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(name)) {
    throw std::runtime_error("cannot read the fixture " + name.string());
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read the fixture " + name.string());
  return text;
}

#ifdef LSECTION_REFERENCE
// The folder of reference routes that may stand beside the project; a check
// that uses it begins with SKIP_WITHOUT_REFERENCE().
inline const std::filesystem::path kReferenceFolder = LSECTION_REFERENCE;
#define SKIP_WITHOUT_REFERENCE()                        \
  if (!std::filesystem::is_directory(kReferenceFolder)) \
  GTEST_SKIP() << "extra check against " << kReferenceFolder.string() << ", which is absent"
#endif

// Joins lines with CR LF after each, as the script and working files end them.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a text that ends every line with CR LF, without their line
// ends; a last line without one is kept as it is.
inline std::vector<std::string> splitCrlf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The lines of a file that ends every line with CR LF; a line end of any
// other form is kept inside the line so that a comparison shows it.
inline std::vector<std::string> fileLines(const std::string& name) {
  std::string text = readFile(name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start) + "<no line end>");
  return lines;
}
