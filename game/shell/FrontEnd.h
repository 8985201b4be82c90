#pragma once

// The scripted screens shown before every match.
namespace FrontEnd {

// Runs the script to its end. The script player is not written yet: the
// front end only hands over to the match.
void Run();

}  // namespace FrontEnd
