// The game's layering, checked on the sources and on the build: nothing under
// game/ includes SDL, GTK, GLib, WebKit or the operating system, the build
// gives no file under game/ their include folders, and the libraries under
// game/ include one another only along the edges of one table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/layering/CompileCommands.h"
#include "tests/layering/ForbiddenHeaders.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = NUVO_SOURCE_DIR;
const fs::path kGame = kSource / "game";

// The program's entry, the one file of game/ that picks the window backend.
const fs::path kProgramEntry = kGame / "shell" / "Main.cpp";

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".c" || ext == ".inl";
}

std::string Relative(const fs::path& file) { return file.lexically_relative(kSource).generic_string(); }

bool UnderGame(const fs::path& file) {
  const std::string relative = Relative(file.lexically_normal());
  return relative.starts_with("game/");
}

// One #include of a file: the name and the line it stands on.
struct Include {
  std::string header;
  int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  std::smatch match;
  for (int line = 1; std::getline(in, text); ++line) {
    if (std::regex_search(text, match, kInclude)) includes.push_back({match[1].str(), line});
  }
  return includes;
}

// The library of a file under game/: the first folder below it.
std::string LibraryOf(const fs::path& file) {
  const std::string relative = Relative(file.lexically_normal());
  const size_t start = std::string("game/").size();
  return relative.substr(start, relative.find('/', start) - start);
}

// Tests, benchmarks and fuzz targets may reach further than the library they
// stand in; the libraries' own sources may not.
bool IsLibrarySource(const fs::path& file) {
  for (const fs::path& part : file.lexically_relative(kGame)) {
    if (part == "tests" || part == "bench" || part == "fuzz") return false;
  }
  return IsSource(file);
}

using Edge = std::pair<std::string, std::string>;

// Which library of game/ may include which: each stands on those below it.
// The interface (ui) reaches the shell above it only through its own host
// interface, which the shell implements.
// clang-format off
const std::set<Edge> kAllowedEdges = {
    {"data", "engine"},
    {"accounts", "engine"}, {"accounts", "data"},
    {"farm", "engine"},     {"farm", "data"},     {"farm", "accounts"},
    {"match", "engine"},    {"match", "data"},    {"match", "accounts"}, {"match", "farm"},
    {"ui", "engine"},       {"ui", "data"},       {"ui", "accounts"}, {"ui", "farm"}, {"ui", "match"},
    {"shell", "engine"},    {"shell", "data"},    {"shell", "accounts"}, {"shell", "farm"},
    {"shell", "match"},     {"shell", "score"},   {"shell", "ui"},
};
// clang-format on

TEST(ForbiddenHeadersTest, SortsHeadersByOwner) {
  const struct {
    const char* header;
    std::optional<std::string_view> owner;
  } cases[] = {
      {"SDL.h", "SDL"},
      {"SDL_ttf.h", "SDL"},
      {"SDL2/SDL_video.h", "SDL"},
      {"gtk/gtk.h", "GTK"},
      {"glib.h", "GLib"},
      {"glib-object.h", "GLib"},
      {"webkit2/webkit2.h", "WebKit"},
      {"unistd.h", "the operating system"},
      {"sys/stat.h", "the operating system"},
      {"Windows.h", "the operating system"},
      {"signal.h", "the operating system"},
      {"cstdio", std::nullopt},
      {"stdio.h", std::nullopt},
      {"stdlib.h", std::nullopt},
      {"thread", std::nullopt},
      {"game/engine/Display.h", std::nullopt},
      {"platform/Backend.h", std::nullopt},
      {"sysinfo.h", std::nullopt},  // only the sys/ folder is the system's
  };
  for (const auto& c : cases) EXPECT_EQ(ForbiddenHeaderOwner(c.header), c.owner) << c.header;
}

TEST(ForbiddenHeadersTest, SortsIncludeFoldersByOwner) {
  const struct {
    const char* folder;
    std::optional<std::string_view> owner;
  } cases[] = {
      {"/usr/include/SDL2", "SDL"},
      {"/usr/include/gtk-3.0", "GTK"},
      {"/usr/lib/x86_64-linux-gnu/glib-2.0/include", "GLib"},
      {"/usr/include/webkitgtk-4.1", "WebKit"},
      {"/usr/include/cairo", std::nullopt},
      {"/usr/include/freetype2", std::nullopt},
      {"/work/nuvo", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ForbiddenIncludeDirOwner(c.folder), c.owner) << c.folder;
}

TEST(LayeringTest, GameIncludesNoSdlGtkOrSystemHeader) {
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kGame)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    ++files;
    for (const Include& include : IncludesOf(entry.path())) {
      if (const auto owner = ForbiddenHeaderOwner(include.header)) {
        ADD_FAILURE() << Relative(entry.path()) << ":" << include.line << " includes <" << include.header
                      << ">, a header of " << *owner << ": the game reaches it only through an interface of platform/";
      } else if (include.header.starts_with("platform/sdl/") && entry.path() != kProgramEntry) {
        ADD_FAILURE() << Relative(entry.path()) << ":" << include.line << " includes \"" << include.header
                      << "\": only the program's entry " << Relative(kProgramEntry) << " picks the SDL window backend";
      }
    }
  }
  EXPECT_GT(files, 0) << "no source file found under " << kGame;
}

TEST(LayeringTest, GameLibrariesIncludeOneAnotherOnlyAlongTheTable) {
  std::set<Edge> used;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kGame)) {
    if (!entry.is_regular_file() || !IsLibrarySource(entry.path())) continue;
    const std::string from = LibraryOf(entry.path());
    for (const Include& include : IncludesOf(entry.path())) {
      if (!include.header.starts_with("game/")) continue;
      const std::string to = LibraryOf(kSource / include.header);
      if (to == from) continue;
      used.insert({from, to});
      if (!kAllowedEdges.contains({from, to})) {
        ADD_FAILURE() << Relative(entry.path()) << ":" << include.line << " includes \"" << include.header
                      << "\": game/" << from << " may not reach game/" << to;
      }
    }
  }
  // An edge no source takes any more leaves the table, so that it stays the
  // picture of the code.
  for (const Edge& edge : kAllowedEdges) {
    EXPECT_TRUE(used.contains(edge)) << "no source of game/" << edge.first << " includes game/" << edge.second
                                     << " any more: take the edge out of the table";
  }
}

TEST(LayeringTest, BuildGivesGameNoSdlOrGtkIncludeFolder) {
  std::vector<CompileCommand> commands;
  std::string error;
  ASSERT_TRUE(ReadCompileCommands(NUVO_COMPILE_COMMANDS, commands, error))
      << error << " (the build writes it with CMAKE_EXPORT_COMPILE_COMMANDS and the Ninja or Makefile generators)";
  int gameFiles = 0;
  for (const CompileCommand& command : commands) {
    if (!UnderGame(command.file)) continue;
    ++gameFiles;
    for (const std::string& folder : IncludeDirs(command.command)) {
      if (const auto owner = ForbiddenIncludeDirOwner(folder)) {
        ADD_FAILURE() << Relative(command.file) << " is compiled with the include folder " << folder << " of " << *owner
                      << ": a library it links passes " << *owner << " on as PUBLIC; link it PRIVATE where it is used";
      }
    }
  }
  EXPECT_GT(gameFiles, 0) << "no file under game/ in " << NUVO_COMPILE_COMMANDS;
}

}  // namespace
