#pragma once

// Starting other programs and opening documents without waiting for them.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts program with args in folder and returns without waiting for it.
// False when it could not be started (missing, not executable). The child is
// never left as a zombie.
bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& folder);

// Opens a document with the desktop's program for its type, as the desktop
// chooses it (the freedesktop.org applications and mimeapps.list), without
// waiting for it. False when the document is missing or no program opens it.
bool OpenDocument(const std::filesystem::path& document);

}  // namespace platform
