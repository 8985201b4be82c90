#pragma once

// The names the front-end script "Intro\StartMenu.txt" may use, and where
// the pictures expect their buttons. The generator makes exactly these; the
// script's author picks from them. The script upper-cases its lines, which
// does no harm: the game finds assets without regard to case.
//
//   SCREEN='<screen>',label      picture "Intro\<screen>" (800 x 600)
//   ANIM=x,y,'<animation>'       "Anim\Intro\<animation>\<animation>_.ofs", looping
//   BUTTON=x,y,'<button>','<buttonSound>'=label
//                                "Anim\Intro\<button>\<button>_.ofs", four frames:
//                                lit, pressed, normal, disabled; the sound is
//                                "wav\Intro\<buttonSound>.wav", played on hover
//   SOUND='<sound>'              "wav\<sound>.wav"
//
// No film exists: a PLAYFILM= line would report its missing file.

namespace artgen::frontend {

struct ScreenName {
  const char* name;
  const char* title;  // painted on the screen's board; empty: none
};

// Every screen shows a farm landscape; "Titolo" carries the game's name
// and a dark strip for one line of text at (310, 560); the others a wooden
// board: "Menu" x 250..550, y 165..440 (no title of its own: the "Logo"
// animation sits above it); "Carica" and "Salva" x 245..630, y 62..590;
// "Comandi" x 220..580, y 110..585, with a dark panel at x 230..570,
// y 372..492 for text lines; "Riconoscimenti" x 220..580, y 76..590, with a
// dark panel at x 232..568, y 146..506 for the credits' text lines;
// "Caricamento" a small board in the middle. The game draws script texts
// in green: they belong on the dark panels.
inline constexpr ScreenName kScreens[] = {
    {"Titolo", ""},
    {"Menu", ""},
    {"Carica", "Carica partita"},
    {"Salva", "Salva partita"},
    {"Comandi", "Comandi"},
    {"Riconoscimenti", "Riconoscimenti"},
    {"Caricamento", "Caricamento..."},
};

struct AnimationName {
  const char* name;
  int x, y;  // where it belongs on "Titolo" and "Menu" (its top-left corner)
};

inline constexpr AnimationName kAnimations[] = {
    {"Mulino", 612, 236},  // a windmill turning on the hill
    {"Logo", 200, 40},     // a glint running over the title lettering
};

struct ButtonName {
  const char* name;
  const char* label;
  int width, height;
};

// Main menu buttons go at x 280, y 180 + 64 i (i = 0..3). On "Comandi",
// "Tastiera" and "Joystick" go at (280, 220) and (280, 300); "Indietro" goes
// at (320, 530), or at (269, 530) on "Carica", beside "Rapida" at (442, 530).
//
// "Carica" and "Salva" show ten slots at x 269 (slots 1-5) and 442 (6-10),
// y 143 + 75 (n - 1) for the n-th slot of a column, where the game draws the
// saved-game icon "Intro\LoadSave" when that slot is used. A "Slot" button
// (a frame, empty inside) sits on each. On "Carica" the first button of the
// screen must be another one ("Indietro"), followed by the ten slots in
// order: the game disables the second to eleventh buttons whose slot is empty,
// and the twelfth ("Rapida", beside "Indietro" under the slots) while
// "Nuvo.sav" holds no saved game. The icon is a dark board on which the game
// writes the slot's month and year, hour and farm value in three green lines.
inline constexpr ButtonName kButtons[] = {
    {"NuovaPartita", "Nuova partita", 240, 48},
    {"CaricaPartita", "Carica partita", 240, 48},
    {"Comandi", "Comandi", 240, 48},
    {"Riconoscimenti", "Riconoscimenti", 240, 48},
    {"Esci", "Esci", 240, 48},
    {"Tastiera", "Tastiera", 240, 48},
    {"Joystick", "Joystick", 240, 48},
    {"Indietro", "Indietro", 160, 44},
    {"Rapida", "Partita rapida", 164, 44},
    {"Slot", "", 164, 68},
};

inline constexpr int kSlotWidth = 164;
inline constexpr int kSlotHeight = 68;

// Hover sound of the buttons.
inline constexpr const char* kButtonSounds[] = {"Passa"};
// Sounds for SOUND=: a short tune for the title, a chime for the menu.
inline constexpr const char* kSounds[] = {"Sigla", "Campanella"};

}  // namespace artgen::frontend
