#pragma once

// Hand-overs to other programs. Both are fire-and-forget: the game never
// waits for the program it starts.

// Opens the manual, "Nuvo.html" (the HTML form of "Nuvo.doc") in the game
// folder, with the desktop's program for it. When nothing opens it the
// message panel says so; false then.
bool OpenGameDocument();

// Starts the score sender "NuvoSite.exe" in the folder the game writes in
// (the game folder, unless installed), first copying it there from the game
// folder's "NuvoSite.eee" when it is missing; an existing "NuvoSite.exe" is
// never replaced. A sender that cannot be started is reported; false then.
bool StartScoreSender();
