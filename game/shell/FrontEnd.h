#pragma once

// The scripted screens shown before every match: "Intro\StartMenu.txt" read
// and carried out line by line, with its pictures, animations, texts, sounds
// and buttons.

#include <cstdint>
#include <string>

namespace FrontEnd {

// Runs the script to its END= line and returns that line's value; 1 when
// there is no script, 0 when the script stopped on an error it reported.
int Run();

// A key the window reported while the front end runs: the arrow keys move
// between the buttons of the screen, Return and Space press the lit one.
void KeyDown(int32_t key);

// The picture name of the screen shown now (as the script writes it, upper
// case); empty when the front end does not run.
const std::string& CurrentScreen();

}  // namespace FrontEnd
