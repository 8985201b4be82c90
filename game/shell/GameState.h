#pragma once

// Every global of the game back to the state of a fresh process: what tests
// and the headless player call between matches they want independent.

// Releases whatever a match or start-up left (pictures, sounds, pack, font,
// open loose files) and resets every one-of-a-kind object: the game and the
// shell state, calendar, world and path finder, display, picture table and
// animation picture counts, draw list, pointer, input devices, map view,
// sound device, parameters, texts and the random generator. The installed
// platform backend and error sink are not game state and stay.
void ResetGameState();
