#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace pp {
namespace {

// What a path that is not a regular file is, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

std::string TooLarge(size_t maxBytes) {
  const std::string limit = maxBytes % (1u << 20) == 0 ? std::to_string(maxBytes >> 20) + " MiB"
                            : maxBytes % (1u << 10) == 0 ? std::to_string(maxBytes >> 10) + " KiB"
                                                         : std::to_string(maxBytes) + " bytes";
  return "larger than the " + limit + " such a file may have";
}

FileRead Failed(int error, std::string& why) {
  if (error == ENOENT) {
    why = "missing";
    return FileRead::Missing;
  }
  why = std::string("unreadable (") + std::strerror(error) + ")";
  return FileRead::Refused;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                         std::string& why) {
  out.clear();
  struct stat st {};
  // Looked at before it is opened: opening a FIFO waits for a writer, opening a device may act.
  if (stat(path.c_str(), &st) != 0) return Failed(errno, why);
  if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    return FileRead::Refused;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    why = TooLarge(maxBytes);
    return FileRead::Refused;
  }
  // O_NONBLOCK: should a FIFO take the file's place in between, the open does not wait for it.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return Failed(errno, why);
  FileRead result = FileRead::Read;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    result = FileRead::Refused;
  } else {
    // Read to the end, not to the size seen: a file that grows past the limit is still refused.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
      if (got == out.size()) {
        if (got > maxBytes) break;
        out.resize(std::min(maxBytes + 1, out.size() * 2));
      }
      const ssize_t n = read(fd, &out[got], out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = Failed(errno, why);
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    out.resize(got);
    if (result == FileRead::Read && got > maxBytes) {
      why = TooLarge(maxBytes);
      result = FileRead::Refused;
    }
  }
  close(fd);
  if (result != FileRead::Read) out.clear();
  return result;
}

std::string Quoted(std::string_view value) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown = "'";
  size_t keep = std::min(value.size(), kMaxQuoted);
  while (keep < value.size() && keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80)
    --keep;  // not inside a character of UTF-8
  const bool cut = keep < value.size();
  for (const char c : value.substr(0, keep)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[b >> 4];
      shown += kHex[b & 15];
    }
  }
  shown += cut ? "'..." : "'";
  return shown;
}

}  // namespace pp
