#pragma once

// What --db names: an SQLite file path or a PostgreSQL URL, and how to show
// either without the password a URL may hold.

#include <string>

// True for "postgresql://..." and "postgres://...".
bool IsPostgresUrl(const std::string& location);

// The location with the password of its user part and the value of any
// password parameter replaced by "***"; anything else unchanged.
std::string ShownLocation(const std::string& location);

// text with every occurrence of a password held by location, as written or
// percent-decoded, replaced by "***": for messages that may quote it.
std::string HideSecrets(std::string text, const std::string& location);
