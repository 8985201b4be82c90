#pragma once

// The front end's screens put together from the generated pictures the way
// its script places them, for the contact sheets: sizes, places and
// legibility are judged on these. The play screen is judged on what the
// game itself renders (scripts/screens).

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
