#include "engine/device/Device.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

namespace pp {

namespace {

constexpr size_t kMaxLinkLength = 4096;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The URL as it may safely appear in a terminal: control bytes escaped, long ones cut.
std::string Printable(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size() && i < 200; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > 200) out += "...";
  return out;
}

// Closes every descriptor above stderr except `keep`: the launched program gets none of ours.
void CloseInheritedFds(int keep) {
  const unsigned k = static_cast<unsigned>(keep);
  const bool low = keep <= 3 || close_range(3, k - 1, 0) == 0;
  if (low && close_range(keep >= 3 ? k + 1 : 3u, ~0u, 0) == 0) return;
  const long max = sysconf(_SC_OPEN_MAX);
  const int limit = max > 0 && max < 65536 ? static_cast<int>(max) : 65536;
  for (int fd = 3; fd < limit; ++fd) {
    if (fd != keep) close(fd);
  }
}

}  // namespace

Device::Device() : Device([](const char* name) { return std::getenv(name); }) {}

Device::Device(EnvLookup env) : env_(std::move(env)) {}

void Device::SetLinkLauncher(std::string program) { launcher_ = std::move(program); }

std::string Device::LanguageOfLocale(std::string_view locale) {
  size_t n = 0;
  while (n < locale.size() && IsAsciiLetter(locale[n])) ++n;
  if (n != 2) return "";  // "C", "POSIX", "C.UTF-8", or no two-letter code
  if (n < locale.size()) {
    const char next = locale[n];
    if (next != '_' && next != '.' && next != '@' && next != '-') return "";
  }
  return std::string{Lower(locale[0]), Lower(locale[1])};
}

std::string Device::SystemLanguage() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env_ ? env_(name) : nullptr;
    if (value && *value) return LanguageOfLocale(value);  // the first set one decides, as in POSIX
  }
  return "";
}

LocalDate Device::DateAt(long long unixSeconds) {
  tzset();  // pick up a changed TZ; localtime_r need not
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm tm;
  if (!localtime_r(&t, &tm)) return {};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

LocalDate Device::Today() const {
  if (fixedToday_.year != 0) return fixedToday_;
  return DateAt(static_cast<long long>(std::time(nullptr)));
}

bool Device::IsOpenableLink(std::string_view url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return false;  // newlines, tabs, escapes, NUL
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) scheme += Lower(url[i]);
  if (scheme != "market" && scheme != "http" && scheme != "https") return false;
  const std::string_view rest = url.substr(colon + 1);
  return rest.size() > 2 && rest[0] == '/' && rest[1] == '/' && rest[2] != '/';  // an authority
}

bool Device::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    std::fprintf(
        stderr, "device: refused to open \"%s\": only market://, http:// and https:// links open\n",
        Printable(url).c_str());
    return false;
  }
  // Find the program before forking: between fork and exec only async-signal-safe calls.
  std::string program;
  if (launcher_.find('/') != std::string::npos) {
    if (access(launcher_.c_str(), X_OK) == 0) program = launcher_;
  } else if (!launcher_.empty()) {
    const char* pathEnv = env_ ? env_("PATH") : nullptr;
    std::string path = pathEnv && *pathEnv ? pathEnv : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (program.empty() && start <= path.size()) {
      size_t end = path.find(':', start);
      if (end == std::string::npos) end = path.size();
      const std::string dir = end > start ? path.substr(start, end - start) : ".";
      const std::string candidate = dir + "/" + launcher_;
      if (access(candidate.c_str(), X_OK) == 0) program = candidate;
      start = end + 1;
    }
  }
  if (program.empty()) {
    std::fprintf(stderr, "device: cannot open links: no program \"%s\" to open them with\n",
                 Printable(launcher_).c_str());
    return false;
  }
  std::string arg0 = launcher_;
  std::string arg1 = url;
  std::vector<char*> argv{arg0.data(), arg1.data(), nullptr};  // the URL is one argument, no shell

  int report[2];  // the grandchild writes errno here if exec fails; exec closes it on success
  if (pipe2(report, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "device: cannot open \"%s\": %s\n", Printable(url).c_str(),
                 std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    const int err = errno;
    close(report[0]);
    close(report[1]);
    std::fprintf(stderr, "device: cannot open \"%s\": %s\n", Printable(url).c_str(),
                 std::strerror(err));
    return false;
  }
  if (child == 0) {
    // The middle process only forks the launcher and leaves, so init adopts the launcher and no
    // zombie is left to us when it ends.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      close(report[0]);
      CloseInheritedFds(report[1]);
      struct sigaction dfl;
      std::memset(&dfl, 0, sizeof dfl);
      dfl.sa_handler = SIG_DFL;
      sigaction(SIGPIPE, &dfl, nullptr);
      sigaction(SIGCHLD, &dfl, nullptr);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execv(program.c_str(), argv.data());
      const int err = errno;
      ssize_t ignored = write(report[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "device: cannot open \"%s\": fork failed\n", Printable(url).c_str());
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    std::fprintf(stderr, "device: cannot run \"%s\": %s\n", program.c_str(),
                 std::strerror(execError));
    return false;
  }
  return true;  // started; the launcher runs on by itself
}

}  // namespace pp
