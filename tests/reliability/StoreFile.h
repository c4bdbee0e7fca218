// Looks into a store file with SQLite itself, as a tool would, apart from the game's own store code.
#pragma once

#include <string>

namespace pp::test {

// The rows of PRAGMA integrity_check joined by newlines ("ok" for a sound file), or the open error.
std::string IntegrityCheck(const std::string& file);
// Writes a valid SQLite file whose one table is not the store's, with the given header marks.
bool WriteForeignDatabase(const std::string& file, int applicationId, int userVersion);

}  // namespace pp::test
