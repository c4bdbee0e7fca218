/*
 * Settles which folder asset paths start with. Folder looks at the chosen name on every call but
 * searches for the default only once and keeps the answer, so clearing the choice returns to that
 * same default.
 */
#include "scenes/AssetFolder.h"

#include <filesystem>
#include <system_error>

#ifndef PADPILOT_ASSETS_FROM_BIN
#define PADPILOT_ASSETS_FROM_BIN "../share/padpilot/assets"
#endif
#ifndef PADPILOT_BUILD_ASSETS
#error "PADPILOT_BUILD_ASSETS names the build tree's asset folder"
#endif

namespace pp {
namespace assets {
namespace {

std::string& Chosen() {
  static std::string folder;  // set once at start, before any scene is built
  return folder;
}

std::string Installed() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // With the default macro, a binary in /usr/bin gives /usr/bin/../share/padpilot/assets,
  // normalised below to /usr/share/padpilot/assets.
  const std::filesystem::path dir = exe.parent_path() / PADPILOT_ASSETS_FROM_BIN;
  if (!std::filesystem::is_directory(dir, ec)) return {};  // the start's check finds what it lacks
  return dir.lexically_normal().string();
}

}  // namespace

std::string Folder() {
  if (!Chosen().empty()) return Chosen();
  static const std::string found = [] {
    std::string installed = Installed();
    return installed.empty() ? std::string(PADPILOT_BUILD_ASSETS) : installed;
  }();
  return found;
}

void UseFolder(const std::string& folder) {
  // "art//" becomes "art"; a lone "/" stays, since stripping it would leave the empty name that
  // means the default.
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  Chosen() = f;
}

std::string Path(const std::string& file) { return Folder() + "/" + file; }

}  // namespace assets
}  // namespace pp
