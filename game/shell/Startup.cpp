#include "game/shell/Startup.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Cp1252.h"
#include "game/engine/Display.h"
#include "game/engine/InputDevices.h"
#include "game/engine/LoosePath.h"
#include "game/engine/PackFile.h"
#include "game/engine/ShowError.h"
#include "game/engine/Sound.h"
#include "game/engine/TextDraw.h"
#include "game/shell/ExpandArtFile.h"
#include "game/shell/Game.h"
#include "platform/Backend.h"
#include "platform/GameFolders.h"
#include "platform/MachineId.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"

namespace {

// True-colour asset sets carry a play-screen picture of this size or more.
constexpr uint32_t kTrueColourScreenBytes = 500000;

constexpr const char* kGameScreenName = "Screens\\GameScr.bmp";

// The size of "Screens\GameScr.bmp" from the pack or the loose file, which
// tells which colour set was delivered. Without a pack the loose file must be
// there: its absence is reported by name.
bool GameScreenSize(uint32_t& size) {
  if (PackFile* pack = GamePack()) {
    size = pack->Seek(kGameScreenName) ? pack->CurrentSize() : 0;
    return true;
  }
  const auto loose = ResolveLoosePath(kGameScreenName);
  std::error_code error;
  const uintmax_t bytes = loose ? std::filesystem::file_size(*loose, error) : 0;
  if (!loose || error) return ShowError(kErrorFileNotFound, "%s", kGameScreenName);
  size = static_cast<uint32_t>(std::min<uintmax_t>(bytes, UINT32_MAX));
  return true;
}

// The joystick when the player chose it and one is attached, else the keyboard.
bool OpenInputDevices() {
  if (!inputDevices.Create()) return false;
  if (inputDevices.keyJoyFlag == 1 && inputDevices.OpenJoystick()) return true;
  inputDevices.OpenKeyboard();
  return true;
}

bool OpenWindowAndDisplay(bool windowed) {
  display.width = 800;
  display.height = 600;
  display.windowed = windowed;
  display.bitsPerPixel = windowed ? 24 : 8;
  shell.systemCursorShown = true;
  if (!platform::CurrentBackend().OpenWindow(kGameTitle, 800, 600, !windowed)) return false;
  return display.Init();
}

}  // namespace

bool InitGame() {
  ExpandArtFile(".", platform::WriteFolder());
  OpenGamePack();
  game.volumeSerial = platform::MachineIdentity();
  // The loaders fail only when their file is missing; the player is told which.
  if (!GameParams::Load()) return ShowError(kErrorFileNotFound, "Params.txt");
  if (!TextTable::Load()) return ShowError(kErrorFileNotFound, "Strings.txt");
  inputDevices.ReadSettings(GameSettings());

  uint32_t screenSize = 0;
  if (!GameScreenSize(screenSize)) return false;
  if (!OpenWindowAndDisplay(screenSize >= kTrueColourScreenBytes)) return false;
  GameSound().Create();
  // The one line a machine without sound gets; the game plays on silently.
  if (!GameSound().HasOutput()) {
    std::fprintf(stderr, "nuvo: %s\n", Utf16ToUtf8(TextTable::Get("OPTIONS_AUDIO_NONE=")).c_str());
  }
  if (!CreateGameFont()) return ShowError(kErrorFileNotFound, "Can't find FONT Verdana 12");
  if (!OpenInputDevices()) return false;

  platform::Backend& backend = platform::CurrentBackend();
  backend.WarpPointer(298, 282);
  backend.ShowSystemCursor(false);
  shell.systemCursorShown = false;
  game.saveExists = std::filesystem::exists(SaveSlots::PathOf(SaveSlots::kQuick));
  return true;
}

void ShutdownGame() {
  game.ReleaseMatch();
  inputDevices.Release();
  DeleteGameFont();
  GameSound().Release();
  display.Shutdown();
  CloseGamePack();
}

int RunProgram() {
  platform::SingleInstance instance;
  if (!instance.Claim(platform::WritableFile("Nuvo.lock"), kGameTitle)) {
    platform::SingleInstance::AskFirstToRaise(kGameTitle);
    return 0;
  }
  if (!ProbeDisplayDevice()) {
    platform::ShowMessageBox(kGameTitle,
                             "Per eseguire questo programma \xC3\xA8 necessario DirectX versione 5.0 "
                             "o superiore.\n\n");
    return 0;
  }
  if (InitGame()) game.Run();
  inputDevices.WriteSettings(GameSettings());
  ShutdownGame();
  platform::CurrentBackend().CloseWindow();
  return 0;
}
