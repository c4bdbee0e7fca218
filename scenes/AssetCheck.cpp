#include "scenes/AssetCheck.h"

#include <fcntl.h>
#include <stb/stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/audio/WavFile.h"
#include "engine/render/ImageFile.h"
#include "scenes/AssetFolder.h"
#include "scenes/Sounds.h"
#include "scenes/menu/MapPictures.h"
#include "state/Map.h"

namespace pp {
namespace assets {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeadBytes = 64;    // past a PNG's header chunk and a WAV's whole header
constexpr int kMaxPngChunks = 4096;  // a picture of ours has a handful

uint32_t BigEndian32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
         static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

// An open regular file, read from where it is asked; closed at the end.
class OpenFile {
 public:
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  // Empty on success, else the clause for the message.
  std::string Open(const std::string& path) {
    struct stat st {};
    // Looked at before it is opened: opening a FIFO waits for a writer.
    if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? "missing" : Unreadable();
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return Unreadable();
    size_ = static_cast<size_t>(st.st_size);
    return {};
  }
  size_t size() const { return size_; }
  // Up to `n` bytes from `at`; how many came.
  size_t Read(size_t at, void* out, size_t n) const {
    size_t got = 0;
    while (got < n) {
      const ssize_t r =
          pread(fd_, static_cast<char*>(out) + got, n - got, static_cast<off_t>(at + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    return got;
  }

 private:
  static std::string Unreadable() {
    return std::string("unreadable (") + std::strerror(errno) + ")";
  }
  int fd_ = -1;
  size_t size_ = 0;
};

// The signature, a header stb_image reads, and a chain of chunks that ends with IEND exactly at
// the file's end: a file cut short or with a chunk's length garbled breaks the chain.
std::string PngFault(const OpenFile& f, const uint8_t* head, size_t got) {
  if (got < sizeof kPngSignature || std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0)
    return "not a PNG file";
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(head, static_cast<int>(got), &w, &h, &channels))
    return std::string("a damaged PNG file (") + stbi_failure_reason() + ")";
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
    return "a damaged PNG file (its size is " + std::to_string(w) + "x" + std::to_string(h) + ")";
  size_t at = sizeof kPngSignature;
  for (int n = 0; n < kMaxPngChunks; ++n) {
    uint8_t chunk[8];
    if (f.Read(at, chunk, sizeof chunk) != sizeof chunk) break;
    const size_t length = BigEndian32(chunk);
    at += 12 + length;  // length, type, data, CRC
    if (at > f.size()) break;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
      if (at == f.size()) return {};
      break;
    }
  }
  return "a damaged PNG file (cut short or its chunks garbled)";
}

// The whole path in quotes (a message that names a file must not cut it), control bytes as \xNN
// so the message stays one line.
std::string QuotedPath(const std::string& path) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown = "'";
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[b >> 4];
      shown += kHex[b & 15];
    }
  }
  return shown + "'";
}

}  // namespace

std::vector<File> Files() {
  std::vector<File> files = {
      {"sprites.png", Kind::Png}, {"sprites.txt", Kind::Table},  // the atlas and its table
  };
  for (Map map : kAllMaps) files.push_back({MapPictures::FileName(map), Kind::Png});
  for (int i = 0; i < Sounds::kClipCount; ++i)
    files.push_back({Sounds::FileOf(static_cast<Sounds::Clip>(i)), Kind::Wav});
  return files;
}

std::string FaultOf(const std::string& path, Kind kind) {
  OpenFile f;
  std::string fault = f.Open(path);
  if (!fault.empty()) return fault;
  uint8_t head[kHeadBytes];
  const size_t got = f.Read(0, head, sizeof head);
  switch (kind) {
    case Kind::Png:
      return PngFault(f, head, got);
    case Kind::Wav:
      return WavHeaderFault(head, got, f.size());
    case Kind::Table:
      return got == 0 ? "empty" : std::string();
  }
  return {};
}

bool CheckFiles(std::string& why) {
  for (const File& file : Files()) {
    const std::string path = Path(file.name);
    const std::string fault = FaultOf(path, file.kind);
    if (fault.empty()) continue;
    why = QuotedPath(path) + " is " + fault +
          "; the game's pictures and sounds are made by the build (cmake --build) and installed "
          "with it";
    return false;
  }
  return true;
}

}  // namespace assets
}  // namespace pp
