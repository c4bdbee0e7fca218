/*
 * Forks and execs a program with its stdout on a pipe, and gathers that output as whole lines.
 * Bytes pass from the pipe into buffer_, where TakeLine cuts them into lines_, so a piece left by
 * one ReadLine is completed by a later one. Kill and the destructor end in Wait, which drains the
 * pipe, reaps the child once and keeps its status for later calls.
 */
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace pp::test {

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& stderrFile) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // Everything the child needs is built before fork: only async-signal-safe calls after it.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int errFd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_ = fork();
  if (pid_ == 0) {
    // dup2 leaves close-on-exec off on the copy, so the new program keeps the standard streams
    // while the original descriptors close at exec.
    dup2(fds[1], STDOUT_FILENO);
    if (errFd >= 0) dup2(errFd, STDERR_FILENO);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    execv(binary.c_str(), argv.data());
    // A failed exec shows up as status 127, with started() still true. _exit skips the exit
    // handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  if (errFd >= 0) close(errFd);
  // While the parent held a write end, read would never report end of output.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  outFd_ = fds[0];
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !reaped_) Kill();
  if (outFd_ >= 0) close(outFd_);
}

bool GameProcess::TakeLine(std::string& line) {
  // "ab\ncd" yields "ab" and leaves "cd" for the next read; a last piece without a newline never
  // becomes a line.
  const size_t nl = buffer_.find('\n');
  if (nl == std::string::npos) return false;
  line = buffer_.substr(0, nl);
  buffer_.erase(0, nl + 1);
  lines_.push_back(line);
  return true;
}

bool GameProcess::ReadLine(int timeoutMs, std::string& line) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Buffered lines come before the end and deadline checks, so they are returned even after the
    // child has exited or with a timeout of 0.
    if (TakeLine(line)) return true;
    if (eof_ || outFd_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{outFd_, POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(outFd_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      eof_ = true;
      continue;
    }
    buffer_.append(chunk, static_cast<size_t>(got));
  }
}

void GameProcess::Kill() {
  if (pid_ <= 0 || reaped_) return;
  kill(pid_, SIGKILL);
  Wait();
}

int GameProcess::Wait() {
  if (pid_ <= 0) return -1;
  if (reaped_) return status_;
  // Drained before waitpid, since a child blocked on a full pipe would never exit. A timeout here
  // just starts another round.
  std::string line;
  while (!eof_ && outFd_ >= 0) ReadLine(60000, line);  // a signal or exit closes the pipe
  int st = 0;
  while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  // Exit code 3 gives 3; SIGKILL, signal 9, gives 137.
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  return status_;
}

int RunToEnd(const std::string& binary, const std::vector<std::string>& args,
             const std::string& stderrFile, std::string* out) {
  GameProcess p(binary, args, stderrFile);
  if (!p.started()) return -1;
  const int status = p.Wait();
  if (out) {
    out->clear();
    for (const std::string& l : p.lines()) *out += l + "\n";
  }
  return status;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace pp::test
