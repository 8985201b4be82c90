#pragma once

// Whole screens put together from the generated pictures the way the game
// places them (play screen with menus open, front-end screens with their
// buttons), for the contact sheets: sizes, places and legibility are judged
// on these.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace artgen {

struct MockupSource {
  std::function<const Image*(const std::string& name)> picture;
  std::function<const AnimationSpec*(const std::string& folder)> animation;
};

// (sheet name, picture) pairs; a mock-up whose pieces are missing is left out.
std::vector<std::pair<std::string, Image>> DrawMockups(const MockupSource& source);

}  // namespace artgen
