/*
 * Plays small WAV files through the game's sound device into a headless output and counts the
 * samples that come out. Each test writes its files under wav in a temporary game folder, loads
 * them by name into handles, and then pulls frames. Pulling is what makes time pass: a sound moves
 * on and ends only as frames are taken, so the order of Play and pull calls matters. The device is
 * shared by the whole program and holds the loaded sounds, while a handle only refers to one; the
 * fixture therefore resets the engine state before and after each test.
 */
#include "game/engine/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/engine/EngineState.h"
#include "game/engine/PackFile.h"
#include "game/engine/Random.h"
#include "game/engine/WavFile.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/WavBytes.h"

namespace {

using platform::kNoAudioBuffer;

// The game folder with loose files and a headless output: what plays can be
// pulled and listened to.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    GameSound().Create(platform::AudioOutput::OpenHeadless());
  }
  void TearDown() override { ResetEngineState(); }

  void WriteSound(const std::string& name, const std::string& bytes) const {
    folder.Write("wav/" + name + ".wav", bytes);
  }
  // A file of frames samples of 1000, which the output plays unchanged.
  void WriteTone(const std::string& name, size_t frames = 100) const {
    WriteSound(name, MonoWav(std::vector<int16_t>(frames, 1000)));
  }

  // A handle on a new tone, loaded.
  SoundHandle LoadTone(const std::string& name, size_t frames = 100) const {
    WriteTone(name, frames);
    SoundHandle handle;
    EXPECT_TRUE(handle.LoadSound(name.c_str())) << name;
    return handle;
  }

  // A handle that refers to no sound counts as not playing. With a sound loaded, the device must
  // have an output, because it is used here without a check.
  static bool Playing(const SoundHandle& handle) {
    const LoadedSound* sound = handle.Sound();
    return sound && GameSound().Output()->IsPlaying(sound->buffer);
  }
  // How many of the next frames are heard.
  static size_t AudibleFrames(size_t frames) {
    // Each frame holds two samples, one per channel, and the first of the pair is the one tested.
    // The pull uses the frames up, so the next call goes on where this one stopped.
    const std::vector<int16_t> mixed = GameSound().Output()->Pull(frames);
    size_t audible = 0;
    for (size_t i = 0; i < mixed.size(); i += 2) audible += mixed[i] != 0;
    return audible;
  }

  // Both members are built before SetUp and destroyed after TearDown, so the files and the capture
  // last for the whole test.
  const WorkingFolder folder;
  ErrorCapture errors;
};

TEST_F(SoundTest, TheSameNameInAnyCaseSharesOneSound) {
  WriteTone("Ape_Clacson");
  SoundHandle a, b, c;
  ASSERT_TRUE(a.LoadSound("Ape_Clacson"));
  ASSERT_TRUE(b.LoadSound("Ape_Clacson"));
  ASSERT_TRUE(c.LoadSound("APE_CLACSON"));
  EXPECT_EQ(GameSound().LoadedCount(), 1);
  ASSERT_NE(a.Sound(), nullptr);
  EXPECT_EQ(a.Sound(), b.Sound());
  EXPECT_EQ(a.Sound(), c.Sound());
  // The path keeps the spelling of the first load, not the capitals of the third.
  EXPECT_EQ(a.Sound()->path, "wav\\Ape_Clacson.wav");
  EXPECT_NE(a.Sound()->buffer, kNoAudioBuffer);
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(SoundTest, AMissingFileLoadsNothingSilently) {
  WriteTone("Muggito");
  SoundHandle handle;
  ASSERT_TRUE(handle.LoadSound("Muggito"));
  EXPECT_FALSE(handle.LoadSound("Missing"));
  EXPECT_EQ(handle.Sound(), nullptr) << "a failed load empties the handle";
  handle.Play(true);
  EXPECT_EQ(AudibleFrames(10), 0u);
  // The sound loaded earlier stays in the table although its handle has let go of it.
  EXPECT_EQ(GameSound().LoadedCount(), 1);
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(SoundTest, PlaysOnceAndEnds) {
  SoundHandle handle = LoadTone("Muggito");
  handle.Play(false);
  EXPECT_TRUE(Playing(handle));
  EXPECT_EQ(AudibleFrames(300), 100u);
  EXPECT_FALSE(Playing(handle));
}

TEST_F(SoundTest, APlayingSoundIsNeitherRestartedNorMadeToLoop) {
  SoundHandle handle = LoadTone("Muggito");
  handle.Play(false);
  EXPECT_EQ(AudibleFrames(60), 60u);
  handle.Play(true);
  // After 60 of its 100 frames the tone has 40 left. Starting again or looping would make all 100
  // pulled frames audible.
  EXPECT_EQ(AudibleFrames(100), 40u) << "restarted or looping";
  EXPECT_FALSE(Playing(handle));
}

TEST_F(SoundTest, LoopsUntilStopAll) {
  SoundHandle handle = LoadTone("Trattore");
  handle.Play(true);
  // Three and a half passes of a 100-frame tone, with no silent frame where it wraps round.
  EXPECT_EQ(AudibleFrames(350), 350u);
  EXPECT_TRUE(Playing(handle));
  GameSound().StopAll();
  EXPECT_FALSE(Playing(handle));
  EXPECT_EQ(AudibleFrames(10), 0u);
}

TEST_F(SoundTest, UnplayableFilesAreReportedAndStaySilent) {
  const std::string fmt = WavChunk("fmt ", FormatContents(1, 1, 44100, 16));
  const std::string data = WavChunk("data", "abcd");
  // Files whose structure cannot be read give the "Invalid WAV" message; those that parse but have
  // an unsupported format or no samples give "Failed creating SoundBuffer". Either way LoadSound
  // returns true and the handle refers to a sound without a buffer, unlike a missing file, which
  // fails without a report.
  const struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"Short", Riff(WavChunk("fmt ", std::string(12, '\1')) + data), "Invalid WAV resource wav\\Short.wav"},
      {"NotRiff", "not a sound at all", "Invalid WAV resource wav\\NotRiff.wav"},
      {"Cut", Riff(fmt + data).substr(0, 46), "Invalid WAV resource wav\\Cut.wav"},
      {"Adpcm", Riff(WavChunk("fmt ", FormatContents(2, 1, 44100, 4)) + data),
       "Failed creating SoundBuffer wav\\Adpcm.wav"},
      {"Empty", Riff(fmt + WavChunk("data", "")), "Failed creating SoundBuffer wav\\Empty.wav"},
  };
  for (const auto& c : cases) {
    WriteSound(c.name, c.file);
    // The capture belongs to the fixture, so the previous case's report must go before this one is
    // counted.
    errors.reports.clear();
    SoundHandle handle;
    EXPECT_TRUE(handle.LoadSound(c.name)) << c.name;
    ASSERT_NE(handle.Sound(), nullptr) << c.name;
    EXPECT_EQ(handle.Sound()->buffer, kNoAudioBuffer) << c.name;
    ASSERT_EQ(errors.reports.size(), 1u) << c.name;
    EXPECT_EQ(errors.reports[0].code, 0) << c.name;
    EXPECT_EQ(errors.reports[0].caption, "ERRORE GENERICO") << c.name;
    EXPECT_EQ(errors.reports[0].text, c.message);
    handle.Play(false);
    EXPECT_EQ(AudibleFrames(4), 0u) << c.name;
  }
}

TEST_F(SoundTest, AHandleLoadedBeforeFreeSoundsNoLongerPlays) {
  WriteTone("Muggito");
  WriteTone("Trattore");
  SoundHandle old;
  ASSERT_TRUE(old.LoadSound("Muggito"));
  GameSound().FreeSounds();
  EXPECT_EQ(GameSound().LoadedCount(), 0);
  EXPECT_EQ(old.Sound(), nullptr);

  // The freed slot now holds another sound, which the old handle must not reach.
  SoundHandle fresh;
  ASSERT_TRUE(fresh.LoadSound("Trattore"));
  EXPECT_EQ(old.Sound(), nullptr);
  old.Play(true);
  EXPECT_FALSE(Playing(fresh));
  EXPECT_EQ(AudibleFrames(10), 0u);
  ASSERT_TRUE(old.LoadSound("Muggito"));
  old.Play(false);
  EXPECT_TRUE(Playing(old)) << "loaded again, it plays";
}

TEST_F(SoundTest, ReleaseKeepsTheSoundsForReloadMissing) {
  WriteTone("Muggito");
  WriteTone("Trattore");
  SoundHandle kept, gone;
  ASSERT_TRUE(kept.LoadSound("Muggito"));
  ASSERT_TRUE(gone.LoadSound("Trattore"));

  // Release drops the output and the buffers but keeps the table, so the handles stay valid. The
  // buffers are expected back only after Create has supplied an output and ReloadMissing has read
  // the files again.
  GameSound().Release();
  EXPECT_FALSE(GameSound().HasOutput());
  ASSERT_NE(kept.Sound(), nullptr);
  EXPECT_EQ(kept.Sound()->buffer, kNoAudioBuffer);
  kept.Play(false);  // no output: nothing to do

  std::filesystem::remove(folder.Path() / "wav" / "Trattore.wav");
  GameSound().Create(platform::AudioOutput::OpenHeadless());
  GameSound().ReloadMissing();
  EXPECT_NE(kept.Sound()->buffer, kNoAudioBuffer);
  EXPECT_EQ(gone.Sound()->buffer, kNoAudioBuffer) << "a file that went away is skipped";
  EXPECT_TRUE(errors.reports.empty());
  kept.Play(false);
  EXPECT_EQ(AudibleFrames(100), 100u);
}

TEST_F(SoundTest, WithoutAnOutputEveryCallSucceedsSilently) {
  // Discards the output that SetUp opened. From here LoadSound returns true even for a file that
  // is not there, and the handle stays empty.
  ResetGameSound();
  WriteTone("Muggito");
  WriteTone("Random01");
  Seed(1, 1, 0, 0, 0);
  SoundHandle handle;
  EXPECT_TRUE(handle.LoadSound("Muggito"));
  EXPECT_TRUE(handle.LoadSound("Missing"));
  EXPECT_EQ(handle.Sound(), nullptr);
  handle.Play(true);
  SoundDevice& device = GameSound();
  device.LoadRandomSet(10, 20);
  device.StopAll();
  device.RestoreBuffers();
  device.ReloadMissing();
  device.FreeSounds();
  device.FreeRandomSet();
  EXPECT_EQ(device.LoadedCount(), 0);
  EXPECT_EQ(device.RandomCount(), 0);
  // 16807 is the first draw after this Seed, so getting it here proves that LoadRandomSet took
  // none.
  EXPECT_EQ(Random(), 16807) << "the random set drew a number";
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(SoundTest, AFullTableRefusesTheNextNewSound) {
  for (int i = 0; i <= SoundDevice::kMaxSounds; ++i) WriteSound("S" + std::to_string(i), MonoWav({1}));
  for (int i = 0; i < SoundDevice::kMaxSounds; ++i) {
    // The handle dies at the end of each round, but its sound keeps its place in the table;
    // otherwise the table would never fill.
    SoundHandle handle;
    ASSERT_TRUE(handle.LoadSound(("S" + std::to_string(i)).c_str())) << i;
  }
  SoundHandle handle;
  EXPECT_FALSE(handle.LoadSound(("S" + std::to_string(SoundDevice::kMaxSounds)).c_str()));
  EXPECT_EQ(handle.Sound(), nullptr);
  EXPECT_EQ(GameSound().LoadedCount(), SoundDevice::kMaxSounds);
  EXPECT_TRUE(handle.LoadSound("s0")) << "a loaded sound is still shared";
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(SoundTest, TheRandomSetStopsAtTheFirstMissingNumber) {
  for (const char* name : {"Random01", "Random02", "Random03", "Random05"}) WriteTone(name);
  Seed(1, 1, 0, 0, 0);  // the next draws are 16807, 282475249
  SoundDevice& device = GameSound();
  device.LoadRandomSet(100, 200);
  ASSERT_EQ(device.RandomCount(), 3);
  EXPECT_EQ(device.RandomSet()[2].Sound()->path, "wav\\Random03.wav");
  // The delay includes both limits, hence 101 possible values: 16807 % 101 is 41, which gives 141.
  EXPECT_EQ(device.RandomDelay(), 100 + 16807 % 101);

  // Random04 does not exist, so Random05 was never reached and the set again has 3 sounds. With
  // equal limits the delay is fixed at 7 and the second draw is still unused below.
  device.LoadRandomSet(7, 7);
  EXPECT_EQ(device.RandomCount(), 3) << "a second load replaces the set";
  EXPECT_EQ(device.RandomDelay(), 7);
  EXPECT_EQ(Random(), 282475249) << "no draw when the maximum is not above the minimum";

  device.FreeRandomSet();
  EXPECT_EQ(device.RandomCount(), 0);
  EXPECT_EQ(device.LoadedCount(), 3) << "the sounds stay until FreeSounds";
}

// Real files from Debian's alsa-utils: 16-bit mono at 48 kHz.
TEST_F(SoundTest, AlsaTestSoundsLoadAndPlayToTheirEnd) {
  const std::filesystem::path alsa = "/usr/share/sounds/alsa";
  ASSERT_TRUE(std::filesystem::is_directory(alsa)) << "alsa-utils is missing: run scripts/deps";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(alsa)) {
    if (entry.path().extension() != ".wav") continue;
    ++files;
    const std::string bytes = ReadWholeFile(entry.path());
    const std::string name = entry.path().stem().string();
    WriteSound(name, bytes);

    WavChunks wav;
    ASSERT_TRUE(ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav)) << name;
    const platform::PcmFormat format = ReadWavFormat(wav.format, wav.formatSize);
    // Bytes become source frames, then output frames at the output's own rate. For 16-bit mono at
    // 48 kHz, 96000 bytes are 48000 frames, one second, and so kOutputRate output frames. The
    // 64-bit start keeps the multiplication from overflowing.
    const size_t frames = uint64_t{wav.dataSize} / format.blockAlign * platform::kOutputRate / format.sampleRate;

    SoundHandle handle;
    ASSERT_TRUE(handle.LoadSound(name.c_str())) << name;
    handle.Play(false);
    // All frames but the last are pulled, so the sound must still be playing; the single frame
    // after that ends it. Recordings contain zero samples, so only a quarter has to be audible.
    EXPECT_GT(AudibleFrames(frames - 1), frames / 4) << name;
    EXPECT_TRUE(Playing(handle)) << name << " ended early";
    AudibleFrames(1);
    EXPECT_FALSE(Playing(handle)) << name << " played on past its end";
  }
  // Without this a folder with no WAV files would pass untested.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(errors.reports.empty());
}

}  // namespace
