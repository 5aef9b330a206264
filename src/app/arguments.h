// The command line: no arguments for the dialogue, or one of --help and --version.
#pragma once

#include <string>
#include <vector>

enum class Request { Dialogue, Help, Version, Refused };

// What the arguments after the program's name ask for: the dialogue when there
// are none, help or version for exactly "--help" or "--version", and Refused
// for anything else.
Request readArguments(const std::vector<std::string>& arguments);

// The text of --help: what the program asks, what it writes, its exit
// statuses and where its manual is.
std::string helpText();

// The text of --version: "lsection" and the version, one line.
std::string versionText();

// The one line written to standard error for refused arguments.
std::string usageLine(const std::vector<std::string>& arguments);
