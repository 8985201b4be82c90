#pragma once

// The engine's one-of-a-kind objects back to the state of a fresh process.

// Frees every picture, sound, open loose file, the pack and the font, and
// resets the display, picture table and the animations' picture counts, draw
// list, selection markers, pointer, input devices, map view, sound device and
// random generator. The platform backend and the error sink stay installed.
void ResetEngineState();
