// Tables indexed by single-precision numbers, with their bounds checked.
#pragma once

#include <string>
#include <vector>

#include "base/fault.h"
#include "base/numbers.h"

// The number of entries of a table with the indices 0 to `upper`, the bound
// rounded to the nearest integer; a negative bound is "Subscript out of range".
inline std::size_t tableSize(long double upper) {
  long last = nearestInt(upper);
  if (last < 0) fail(FaultKind::kSubscriptOutOfRange, "table bound " + std::to_string(last));
  return static_cast<std::size_t>(last) + 1;
}

// Stops with "Subscript out of range": index i is outside a table of `size`
// entries (out of line, so that the checks stay short).
[[noreturn]] void failIndex(std::size_t size, long i);

// Stops unless i indexes a table of `size` entries.
inline void checkIndex(std::size_t size, long i) {
  if (i < 0 || static_cast<std::size_t>(i) >= size) [[unlikely]] failIndex(size, i);
}

// Entry i of a table; an index outside the table is "Subscript out of range".
template <typename T>
T& at(std::vector<T>& table, long i) {
  checkIndex(table.size(), i);
  return table[static_cast<std::size_t>(i)];
}

template <typename T>
const T& at(const std::vector<T>& table, long i) {
  checkIndex(table.size(), i);
  return table[static_cast<std::size_t>(i)];
}

// Entry `index` of a table, a single-precision index rounded to the nearest integer.
template <typename T>
T& at(std::vector<T>& table, float index) {
  return at(table, nearestInt(index));
}

template <typename T>
const T& at(const std::vector<T>& table, float index) {
  return at(table, nearestInt(index));
}

template <typename T>
T& at(std::vector<T>& table, int i) {
  return at(table, static_cast<long>(i));
}

template <typename T>
const T& at(const std::vector<T>& table, int i) {
  return at(table, static_cast<long>(i));
}
