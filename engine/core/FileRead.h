// Reading one of the game's own files (a font, the settings): a regular file of at most a given
// size, read whole into memory, or the reason it was not. A FIFO, a device or a folder is refused
// before a byte is read (a FIFO blocks, a device may never end), so every reader keeps one rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pp {

enum class FileRead {
  Read,     // `out` holds the whole file
  Missing,  // no file at that path (`why` says so); a reader may go on without it
  Refused,  // there is something, but it cannot be read as a file of that size; `why` tells
};

// Reads `path` into `out` if it is a regular file of at most maxBytes; else `why` is one short
// clause ("a folder, not a file") to follow the file's name in a message.
FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                         std::string& why);

// A value for a message: in single quotes, control bytes shown as \xNN and anything past
// kMaxQuoted bytes cut (with "..." after it), so a message stays one short line.
constexpr size_t kMaxQuoted = 80;
std::string Quoted(std::string_view value);

}  // namespace pp
