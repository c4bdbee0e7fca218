// The folder of the game's own files made at build time: the sprite atlas and its table, the
// map pictures, the sound clips. An installed game carries them beside its fonts; a build tree
// reads its own; `--assets DIR` names another.
#pragma once

#include <string>

namespace pp {
namespace assets {

// The folder in use, without a trailing slash: the one set by UseFolder, else the installed
// game's (share/padpilot/assets from the binary's folder) when there is one, else the
// build tree's.
std::string Folder();
// Sets the folder for the rest of the run (--assets); an empty name goes back to the default.
void UseFolder(const std::string& folder);
// A file of the folder in use.
std::string Path(const std::string& file);

}  // namespace assets
}  // namespace pp
