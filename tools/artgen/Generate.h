#pragma once

// Runs every generator of the asset set, our own and the 3D sprites, into
// one sink.

#include <ostream>
#include <span>

#include "tools/artgen/AssetSink.h"

namespace artgen {

struct GeneratorEntry {
  const char* name;
  void (*run)(AssetSink& sink);
};

std::span<const GeneratorEntry> AllGenerators();

// Runs them on up to threads threads (the sink must accept calls from
// several at once); when timings is given, writes how long each one took.
void RunGenerators(AssetSink& sink, int threads, std::ostream* timings = nullptr);

}  // namespace artgen
