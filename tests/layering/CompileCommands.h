#pragma once

// The build's compile_commands.json, read for the file and the command line
// of each entry, and the include folders a command line gives.

#include <filesystem>
#include <string>
#include <vector>

struct CompileCommand {
  std::string file;     // as the build wrote it, usually absolute
  std::string command;  // one shell command line
};

// The entries of the file, in their order; false with a reason in error when
// it cannot be read or is not a list of such entries.
bool ReadCompileCommands(const std::filesystem::path& file, std::vector<CompileCommand>& out, std::string& error);

// The folders given by -I, -isystem, -iquote and -idirafter, in order.
std::vector<std::string> IncludeDirs(const std::string& command);
