#pragma once

// NuvoSite's GTK window with its WebKit view.

#include "site/ScoreSender.h"

namespace site {

// Opens NuvoSite's window on the display named by the command line or the
// environment and runs it until it is closed. The score code is taken from
// the current folder when the window is shown. Returns the exit status.
int RunSiteWindow(int argc, char** argv, ScoreSender& sender);

}  // namespace site
