// Feeds arbitrary bytes to the offsets file reader, as a damaged or hostile
// animation file would arrive, and checks what it accepts.

#include <cstddef>
#include <cstdint>

#include "game/engine/Animation.h"
#include "game/engine/OffsetsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OffsetsFile file;
  if (ParseOffsets({data, size}, file) != OffsetsStatus::Ok) return 0;
  if (file.frameCount < 1 || file.frameCount > OffsetsFile::kMaxFrames) __builtin_trap();
  if (size < 8 + 16 * static_cast<size_t>(file.frameCount)) __builtin_trap();
  // Whatever the trailer says, timing and stepping stay inside the frames.
  Animation a;
  a.frameCount = file.frameCount;
  a.frames.resize(static_cast<size_t>(file.frameCount));
  a.ticksPerFrame = TicksPerFrame(file.frameCount, file.duration);
  a.pingPong = file.pingPong != 0;
  a.loopBackFrame = file.loopBackFrame;
  a.Rewind();
  for (int i = 0; i < 3 * OffsetsFile::kMaxFrames; ++i) {
    a.Step(1, false, (i / 100) % 2 == 1, true);
    if (!a.CurrentFrame()) __builtin_trap();
  }
  return 0;
}
