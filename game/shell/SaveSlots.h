#pragma once

// The saved games a player keeps: slot 0 is "Nuvo.sav", the quick save of
// the options menu and of the front end's LOADGAME=; slots 1 to 10 are the
// files "SavedGames/<n>.sav", of the same format. Their summaries are read
// from the head of each file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "game/accounts/SlotSummary.h"

namespace SaveSlots {

std::filesystem::path PathOf(int32_t slot);
// The name the player's messages give the file: "Nuvo.sav", "SavedGames/3.sav".
std::string NameOf(int32_t slot);
// Makes the folder of the numbered slots when it is missing; a file of its
// name goes first. False when there is still no folder.
bool MakeFolder();

// Reads the head of the slot's file only. A file that is not a whole saved
// game of this computer, as far as its head and length tell, is kDamaged:
// it shows as such, and loading it is refused by the full check.
Summary ReadSummary(int32_t slot, uint32_t volumeSerial);
// The same from a file's head (its first bytes) and its whole length.
Summary SummaryOf(std::span<const uint8_t> head, uint64_t fileSize, uint32_t volumeSerial);

}  // namespace SaveSlots
