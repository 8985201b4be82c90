#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The folder and file components of an asset name ("\" or "/" between them;
// empty and "." components dropped). nullopt for a name that could leave the
// folder it is taken from: empty, absolute, or with a ".." component.
std::optional<std::vector<std::string_view>> SplitAssetName(std::string_view name);

// Finds the loose file an asset name means. The data were written for a file
// system that ignores case, with "\" between folders; here each component of
// the name is matched against the folder's entries without regard to ASCII
// case. Only names below base are accepted: an absolute name or a ".."
// component is refused. nullopt when no regular file matches.
std::optional<std::filesystem::path> ResolveLoosePath(std::string_view name, const std::filesystem::path& base = ".");
