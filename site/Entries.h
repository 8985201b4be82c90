#pragma once

// The player's entries in NuvoSite's window and the limits they are held to.

#include <cstddef>
#include <string>
#include <string_view>

namespace site {

// What the player types into the four edits of the window.
struct Entries {
  std::string firstName;
  std::string surname;
  std::string eMail;
  std::string code;  // the registration code
};

// Longest entries, in characters; the window's edits take no more, and the
// address builder cuts anything longer that reaches it some other way.
constexpr size_t kMaxNameChars = 32;
constexpr size_t kMaxEMailChars = 64;
constexpr size_t kMaxCodeChars = 64;

// The text of an edit without blanks and ampersands, as it is written back
// into the edit on every change.
std::string CleanEntry(std::string_view text);

// The entries as they are checked and sent: leading and trailing blanks and
// control characters trimmed, each cut to its longest length.
Entries NormalizeEntries(const Entries& entries);

enum class EntryProblem { None, MissingName, InvalidEMail, MissingCode };

// The first problem of normalized entries, in the order the player is told.
EntryProblem CheckEntries(const Entries& entries);

// The message shown for a problem, empty for None.
const char* EntryProblemMessage(EntryProblem problem);

// Caption of the boxes that show those messages.
constexpr char kEntryProblemCaption[] = "Errore";

}  // namespace site
