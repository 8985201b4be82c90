#pragma once

// The window class and the single-instance name, and the title shown.
inline constexpr const char* kGameTitle = "Nuvogame V1.0b (Versione Concorso)";

// Brings up the engine and the data files in order; false ends the program.
bool InitGame();

// Releases what InitGame brought up, in reverse order.
void ShutdownGame();

// The whole program in its working folder: one copy only, start-up, the main
// loop, the settings written back, shutdown. Returns the exit status.
int RunProgram();
