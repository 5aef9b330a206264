// Text helpers: fixed-column cuts and blank trimming.
#pragma once

#include <string>

// The part of s from 1-based character `start`, at most `length` characters;
// empty when start lies past the end. A start below 1 or a negative length
// stops the run with "Illegal function call".
std::string midText(const std::string& s, long double start, long double length);

// s without its leading blanks (character 32 only).
std::string trimLeading(const std::string& s);

// s without its trailing blanks (character 32 only).
std::string trimTrailing(const std::string& s);

// The number of characters of s.
float textLength(const std::string& s);

// True when s is exactly `width` blanks: the blank field of a fixed column.
bool isBlankField(const std::string& s, std::size_t width);
