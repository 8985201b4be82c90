#pragma once

// The real date and time, for names of files a player finds by when they
// were made.

#include <string>

namespace platform {

// Now, local time, as "2027-01-02_14-55-03": sorts as it runs, and holds no
// character a file name may not.
std::string LocalTimeStamp();

}  // namespace platform
