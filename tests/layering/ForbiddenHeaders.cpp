#include "tests/layering/ForbiddenHeaders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

struct Rule {
  std::string_view name;  // a whole header name, or a prefix when it ends in '/' or '*'
  std::string_view owner;
};

// Header names are matched without regard to case: "Windows.h" is as much
// the operating system's as "windows.h". The C and C++ standard headers
// (<cstdio>, <stdio.h>, <stdlib.h>, <thread>, ...) are allowed.
constexpr std::array kHeaders = {
    Rule{"sdl*", "SDL"},  // SDL.h, SDL_ttf.h, SDL2/...
    Rule{"gtk/", "GTK"},
    Rule{"gdk/", "GTK"},
    Rule{"gdk-pixbuf/", "GTK"},
    Rule{"glib*", "GLib"},  // glib.h, glib/..., glib-object.h, glib-unix.h
    Rule{"gio/", "GLib"},
    Rule{"gobject/", "GLib"},
    Rule{"webkit*", "WebKit"},  // webkit2/webkit2.h
    Rule{"javascriptcore/", "WebKit"},
    Rule{"jsc/", "WebKit"},
    Rule{"libsoup/", "WebKit"},
    Rule{"fontconfig/", "fontconfig"},
    Rule{"x11/", "the X window system"},
    Rule{"unistd.h", "the operating system"},
    Rule{"sys/", "the operating system"},
    Rule{"fcntl.h", "the operating system"},
    Rule{"dirent.h", "the operating system"},
    Rule{"pthread.h", "the operating system"},
    Rule{"poll.h", "the operating system"},
    Rule{"dlfcn.h", "the operating system"},
    Rule{"signal.h", "the operating system"},
    Rule{"spawn.h", "the operating system"},
    Rule{"termios.h", "the operating system"},
    Rule{"pwd.h", "the operating system"},
    Rule{"grp.h", "the operating system"},
    Rule{"sched.h", "the operating system"},
    Rule{"semaphore.h", "the operating system"},
    Rule{"syslog.h", "the operating system"},
    Rule{"netdb.h", "the operating system"},
    Rule{"netinet/", "the operating system"},
    Rule{"arpa/", "the operating system"},
    Rule{"linux/", "the operating system"},
    Rule{"windows.h", "the operating system"},
    Rule{"winsock2.h", "the operating system"},
    Rule{"io.h", "the operating system"},
    Rule{"direct.h", "the operating system"},
};

// The starts of the folder names that say whose headers an include folder
// holds, as pkg-config gives them (/usr/include/SDL2, /usr/include/gtk-3.0,
// /usr/lib/x86_64-linux-gnu/glib-2.0/include, ...).
constexpr std::array kIncludeDirs = {
    Rule{"sdl2", "SDL"},       Rule{"gtk-", "GTK"},      Rule{"gdk-pixbuf-", "GTK"},
    Rule{"atk-", "GTK"},       Rule{"pango-", "GTK"},    Rule{"glib-", "GLib"},
    Rule{"gio-unix-", "GLib"}, Rule{"webkit", "WebKit"}, Rule{"libsoup-", "WebKit"},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool Matches(const Rule& rule, std::string_view header) {
  if (rule.name.back() == '*') return header.starts_with(rule.name.substr(0, rule.name.size() - 1));
  if (rule.name.back() == '/') return header.starts_with(rule.name);
  return header == rule.name;
}

}  // namespace

std::optional<std::string_view> ForbiddenHeaderOwner(std::string_view header) {
  const std::string lower = Lower(header);
  for (const Rule& rule : kHeaders) {
    if (Matches(rule, lower)) return rule.owner;
  }
  return std::nullopt;
}

std::optional<std::string_view> ForbiddenIncludeDirOwner(std::string_view folder) {
  for (const auto& part : std::filesystem::path(Lower(folder))) {
    const std::string name = part.string();
    for (const Rule& rule : kIncludeDirs) {
      if (name.starts_with(rule.name)) return rule.owner;
    }
  }
  return std::nullopt;
}
