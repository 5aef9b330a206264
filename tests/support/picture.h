// Test helper: pictures read from binary PPM files, as netpbm and poppler write them.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A picture: its size and its pixels' red, green and blue, row by row from the top.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// The picture of a binary PPM (P6) file; an empty one when the file is not one.
inline Raster readPpm(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  const std::string bytes = text.str();
  std::size_t at = 0;
  auto token = [&]() {
    while (at < bytes.size() &&
           (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else {
        ++at;
      }
    }
    const std::size_t start = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(start, at - start);
  };
  Raster picture;
  if (token() != "P6") return picture;
  picture.width = std::stoi(token());
  picture.height = std::stoi(token());
  if (token() != "255") return Raster{};
  ++at;  // the one whitespace after the maximum value
  picture.rgb.assign(bytes.begin() + static_cast<long>(at), bytes.end());
  if (picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
    return Raster{};
  }
  return picture;
}
