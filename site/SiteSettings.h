#pragma once

// NuvoSite's settings file and the score site's base address it holds.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace site {

// NuvoSite's one setting, the score site's base address, lives in a small
// text file next to the program:
//
//   # comment lines start with "#" or ";"
//   BaseUrl=http://127.0.0.1:8080/
//
// Keys are compared without regard to case; blanks around keys and values
// and a CR before the line end are ignored.
constexpr char kSettingsFileName[] = "NuvoSite.ini";

// The local score site, used when the file is missing or its address is bad.
constexpr char kDefaultBaseUrl[] = "http://127.0.0.1:8080/";

// Longest accepted base address and settings file, in bytes.
constexpr size_t kMaxBaseUrlLength = 1024;
constexpr size_t kMaxSettingsBytes = 16 * 1024;

// The base address as it is used, ending in a slash, when text is an absolute
// http or https address with a host, made only of printable ASCII, and
// without a query or a fragment that would swallow the page names appended to
// it; otherwise nothing.
std::optional<std::string> ValidBaseUrl(std::string_view text);

// The base address from the settings file. A missing file gives the default
// quietly; a damaged file or a bad address gives the default with a message
// to messages. Values from the file are never echoed, only line numbers.
std::string LoadBaseUrl(const std::filesystem::path& file, std::ostream& messages);

}  // namespace site
