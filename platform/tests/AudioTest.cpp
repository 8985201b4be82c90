/*
 * Checks the conversion of PCM bytes into stereo 16-bit samples, then the mixing of sounds, then
 * the output that runs on a real audio thread. Small builders make formats and raw sample bytes,
 * and the conversion tests compare the resulting sample vectors or their size. The mixing tests
 * take frames by hand from a headless output, so no clock or thread decides what they see. The
 * last two tests open the system output and choose its driver through SDL_AUDIODRIVER, which has
 * to be set before the output opens.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace platform {
namespace {

constexpr uint16_t kInteger = static_cast<uint16_t>(PcmEncoding::kInteger);
constexpr uint16_t kFloat = static_cast<uint16_t>(PcmEncoding::kFloat);

// The block alignment follows from the other fields, multiplied before dividing: stereo 16-bit
// gives 2 * 16 / 8 = 4 bytes per frame. Odd sizes round down, so 12-bit mono gives 1 and 4-bit
// mono gives 0.
PcmFormat Format(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
  return PcmFormat{encoding, channels, rate, static_cast<uint16_t>(channels * bits / 8), bits};
}

// Writes the low byte first, as WAV stores samples: -2000 is 0xF830 and becomes the bytes 30 F8.
std::string Bytes16(std::initializer_list<int16_t> samples) {
  std::string out;
  for (int16_t s : samples) {
    out += static_cast<char>(s & 0xFF);
    out += static_cast<char>((s >> 8) & 0xFF);
  }
  return out;
}

std::string BytesFloat(std::initializer_list<float> samples) {
  std::string out;
  for (float s : samples) {
    char raw[4];
    std::memcpy(raw, &s, 4);  // the build machines are little-endian, as WAV is
    out.append(raw, 4);
  }
  return out;
}

std::optional<std::vector<int16_t>> Convert(const PcmFormat& format, const std::string& bytes) {
  return ConvertToOutput(format, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The expected 8-bit values come from (byte - 128) * 256, so 0xFF gives 127 * 256 = 32512. Float
// 0.5 gives 0.5 * 32767 = 16383.5, rounded to 16384. At 22050 Hz two frames become four, read at
// positions 0, 0.5, 1 and 1.5; the last has no next frame to blend with and repeats 1000.
TEST(AudioConvert, TurnsEveryUsualLayoutIntoStereo16Bit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    PcmFormat format;
    std::string bytes;
    std::vector<int16_t> expected;
  } cases[] = {
      {"16-bit mono feeds both sides",
       Format(kInteger, 1, 44100, 16),
       Bytes16({1000, -2000}),
       {1000, 1000, -2000, -2000}},
      {"16-bit stereo keeps its sides",
       Format(kInteger, 2, 44100, 16),
       Bytes16({1, -1, 32767, -32768}),
       {1, -1, 32767, -32768}},
      {"8-bit is unsigned around 128",
       Format(kInteger, 1, 44100, 8),
       std::string("\x80\xFF\x00", 3),
       {0, 0, 32512, 32512, -32768, -32768}},
      {"24-bit keeps the top 16 bits",
       Format(kInteger, 1, 44100, 24),
       std::string("\x99\x34\x12\x00\x00\x80", 6),
       {0x1234, 0x1234, -32768, -32768}},
      {"32-bit keeps the top 16 bits",
       Format(kInteger, 1, 44100, 32),
       std::string("\x00\x00\xFF\x7F", 4),
       {32767, 32767}},
      {"float is clipped to full scale, NaN is silence",
       Format(kFloat, 1, 44100, 32),
       BytesFloat({0.5f, 2.0f, -2.0f, nan}),
       {16384, 16384, 32767, 32767, -32767, -32767, 0, 0}},
      {"half the rate interpolates between frames",
       Format(kInteger, 1, 22050, 16),
       Bytes16({0, 1000}),
       {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
      {"a trailing partial frame is dropped", Format(kInteger, 2, 44100, 16), Bytes16({5, 6, 7}), {5, 6}},
      {"a single frame at a higher rate still gives one", Format(kInteger, 1, 48000, 16), Bytes16({9}), {9, 9}},
  };
  for (const auto& c : cases) {
    const auto out = Convert(c.format, c.bytes);
    // Has to end the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(*out, c.expected) << c.what;
  }
}

TEST(AudioConvert, ResamplesToTheOutputRate) {
  // 48000 mono frames of two bytes each, exactly one second, so one second at the output rate must
  // come out. The size below counts samples, not frames, hence the factor for channels.
  const std::string second(48000 * 2, '\0');
  const auto out = Convert(Format(kInteger, 1, 48000, 16), second);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), size_t{kOutputRate} * kOutputChannels);
}

TEST(AudioConvert, RefusesWhatItCannotPlay) {
  // 64 bytes hold several frames even of the widest layout below, 6 bytes for three 16-bit
  // channels, so the cases that use them are refused for their format and not for their length.
  const std::string some(64, '\x10');
  PcmFormat badAlign = Format(kInteger, 2, 44100, 16);
  // Stereo 16-bit frames take 4 bytes, so 2 contradicts the other fields.
  badAlign.blockAlign = 2;
  PcmFormat zeroAlign = Format(kInteger, 1, 44100, 16);
  zeroAlign.blockAlign = 0;
  const struct {
    const char* what;
    PcmFormat format;
    std::string bytes;
  } cases[] = {
      {"no channels", Format(kInteger, 0, 44100, 16), some},
      {"three channels", Format(kInteger, 3, 44100, 16), some},
      {"rate 0", Format(kInteger, 1, 0, 16), some},
      {"rate below 1000", Format(kInteger, 1, 999, 16), some},
      {"rate above 384000", Format(kInteger, 1, 384001, 16), some},
      {"12-bit samples", Format(kInteger, 1, 44100, 12), some},
      {"ADPCM", Format(2, 1, 44100, 4), some},
      {"16-bit float", Format(kFloat, 1, 44100, 16), some},
      {"block alignment disagreeing with the samples", badAlign, some},
      {"block alignment 0", zeroAlign, some},
      {"no bytes", Format(kInteger, 1, 44100, 16), ""},
      {"less than one frame", Format(kInteger, 2, 44100, 16), "abc"},
      // 600001 frames at 1000 Hz would last longer than the longest buffer.
      {"too long once resampled", Format(kInteger, 1, 1000, 8), std::string(600001, '\x80')},
  };
  for (const auto& c : cases) EXPECT_FALSE(Convert(c.format, c.bytes)) << c.what;
}

// A headless output and a few sounds of known, constant samples.
class HeadlessAudioTest : public testing::Test {
 protected:
  // Mono at the output rate needs no resampling, so each frame put in is one frame pulled out. The
  // local samples are gone on return; the tests rely on the output no longer needing them.
  AudioBufferId Constant(int16_t value, size_t frames) {
    const std::vector<int16_t> samples(frames, value);
    return output->CreateBuffer(Format(kInteger, 1, kOutputRate, 16), reinterpret_cast<const uint8_t*>(samples.data()),
                                frames * 2);
  }
  // The left channel of the next frames.
  std::vector<int16_t> PullLeft(size_t frames) {
    const std::vector<int16_t> both = output->Pull(frames);
    std::vector<int16_t> left;
    // Pull returns left and right samples in turn, so every second one belongs to the left side.
    for (size_t i = 0; i < both.size(); i += 2) left.push_back(both[i]);
    return left;
  }

  // The test framework builds a new fixture for each test, so no buffer or playing sound carries
  // over from one to the next.
  std::unique_ptr<AudioOutput> output = AudioOutput::OpenHeadless();
};

// Each pair is a count and then a value, the reverse of Constant's order: {{300, 100}, {200, 0}}
// is 300 samples of 100 followed by 200 of silence.
std::vector<int16_t> Runs(std::initializer_list<std::pair<size_t, int16_t>> runs) {
  std::vector<int16_t> out;
  for (const auto& [count, value] : runs) out.insert(out.end(), count, value);
  return out;
}

TEST_F(HeadlessAudioTest, SilentUntilPlayed) {
  Constant(100, 10);
  EXPECT_EQ(PullLeft(4), Runs({{4, 0}}));
}

TEST_F(HeadlessAudioTest, PlaysOnceThenStopsAndRewinds) {
  const AudioBufferId a = Constant(100, 300);  // longer than one mixing pass
  output->Play(a, false);
  EXPECT_TRUE(output->IsPlaying(a));
  EXPECT_EQ(PullLeft(500), Runs({{300, 100}, {200, 0}}));
  EXPECT_FALSE(output->IsPlaying(a));
  output->Play(a, false);
  // One frame more than the sound holds, to see both the full replay and its end.
  EXPECT_EQ(PullLeft(301), Runs({{300, 100}, {1, 0}})) << "played again from its start";
}

TEST_F(HeadlessAudioTest, LoopsUntilStopped) {
  const AudioBufferId a = Constant(7, 3);
  output->Play(a, true);
  // 1000 is 333 passes of three frames and one frame more, so a gap at any wrap would show up as a
  // value other than 7.
  EXPECT_EQ(PullLeft(1000), Runs({{1000, 7}}));
  EXPECT_TRUE(output->IsPlaying(a));
  output->Stop(a);
  EXPECT_FALSE(output->IsPlaying(a));
  EXPECT_EQ(PullLeft(3), Runs({{3, 0}}));
}

TEST_F(HeadlessAudioTest, PlayOnAPlayingBufferKeepsItsPlaceAndTakesTheLoopFlag) {
  const AudioBufferId a = Constant(5, 10);
  output->Play(a, true);
  // Pulled only to move the sound on by four frames; the samples do not matter.
  PullLeft(4);
  output->Play(a, false);
  // Six of the ten frames remain, then silence. A restart or a loop flag left on would both give
  // eight samples of 5.
  EXPECT_EQ(PullLeft(8), Runs({{6, 5}, {2, 0}})) << "went on from frame 4 and did not loop";
}

TEST_F(HeadlessAudioTest, SumsVoicesAndClips) {
  const AudioBufferId a = Constant(30000, 4);
  const AudioBufferId b = Constant(30000, 2);
  const AudioBufferId c = Constant(-1000, 4);
  output->Play(a, false);
  output->Play(c, false);
  EXPECT_EQ(PullLeft(1), Runs({{1, 29000}}));
  output->Play(b, false);
  // While b sounds, the sum is 30000 + 30000 - 1000 = 59000, clipped to 32767. Clipping a + b
  // before adding c would give 31767 instead, so the sum has to be complete first. The last frame,
  // with b over, is back to 29000.
  EXPECT_EQ(PullLeft(3), Runs({{2, 32767}, {1, 29000}}));
}

TEST_F(HeadlessAudioTest, FreedBuffersFallSilentAndTheirSlotIsReused) {
  const AudioBufferId a = Constant(9, 100);
  output->Play(a, true);
  output->FreeBuffer(a);
  EXPECT_FALSE(output->IsPlaying(a));
  EXPECT_EQ(PullLeft(2), Runs({{2, 0}}));
  output->Play(a, false);  // a freed id is ignored
  EXPECT_FALSE(output->IsPlaying(a));
  // The new buffer gets the very id that was freed, so an id kept after FreeBuffer may come to
  // name another sound.
  EXPECT_EQ(Constant(1, 1), a);
  for (AudioBufferId unknown : {kNoAudioBuffer, AudioBufferId{99}}) {
    output->Play(unknown, true);
    output->Stop(unknown);
    output->FreeBuffer(unknown);
    EXPECT_FALSE(output->IsPlaying(unknown));
  }
}

// SDL's dummy driver runs the real audio thread and callback without a card.
TEST(SystemAudio, PlaysThroughSdlOnItsOwnThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<AudioOutput> output = AudioOutput::OpenSystem();
  ASSERT_NE(output, nullptr);
  const std::vector<int16_t> tenth(kOutputRate / 10, 1000);
  const AudioBufferId a = output->CreateBuffer(Format(kInteger, 1, kOutputRate, 16),
                                               reinterpret_cast<const uint8_t*>(tenth.data()), tenth.size() * 2);
  // Without this check a failed creation could pass the test, because an unknown id also counts as
  // not playing.
  ASSERT_NE(a, kNoAudioBuffer);
  output->Play(a, false);
  // A guard against a hang, not a timing check: the sound ends once the
  // audio thread has taken its frames.
  const Uint64 deadline = SDL_GetTicks64() + 10000;
  while (output->IsPlaying(a) && SDL_GetTicks64() < deadline) SDL_Delay(5);
  // The loop above ends either way, by the sound finishing or by the deadline; this tells the two
  // apart.
  EXPECT_FALSE(output->IsPlaying(a)) << "the audio thread never mixed the sound";
}

// What the code under test writes to standard error while it runs.
template <typename Run>
std::string StandardErrorOf(Run run) {
  std::fflush(stderr);
  // A file rather than a pipe, because nothing reads until run has returned and a full pipe would
  // block the writer.
  FILE* capture = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  // Redirects the descriptor itself, so that text written by C libraries is caught as well as that
  // of C++ streams.
  dup2(fileno(capture), STDERR_FILENO);
  run();
  // Text still buffered must reach the capture before the descriptor is put back, or it would go
  // to the real standard error.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(capture);
  // An int, so that EOF stays distinct from a byte of 0xFF.
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

// ALSA, on a machine without a card, would fill the game's standard error
// with its own lines; the output opens or not, silently.
TEST(SystemAudio, OpeningTheSoundLibraryWritesNothingOfItsOwn) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  // A null result is fine here, since reset accepts it. Closing happens inside the capture too, so
  // lines written on the way out count.
  const std::string written = StandardErrorOf([] { AudioOutput::OpenSystem().reset(); });
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace platform
