// The start's check of the asset folder: every file the game will read is there and sound, looked
// at cheaply (a PNG's signature, header and chunk chain; a WAV's header against its length), so a
// missing or damaged file stops the game with one line before the window opens, not later.
#pragma once

#include <string>
#include <vector>

namespace pp {
namespace assets {

enum class Kind { Png, Wav, Table };

struct File {
  std::string name;  // in the asset folder
  Kind kind;
};

// Every file the game reads from the asset folder.
std::vector<File> Files();
// Checks every file of Files() in the folder in use; false with `why`, one line naming the first
// file that is missing or damaged and how to get it back.
bool CheckFiles(std::string& why);
// What is wrong with one file, as a clause after its quoted name ("is missing"); empty if sound.
std::string FaultOf(const std::string& path, Kind kind);

}  // namespace assets
}  // namespace pp
