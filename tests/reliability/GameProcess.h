// The real padpilot binary as a child process: started with arguments, its stdout read line by
// line with a deadline, killed or waited for. For tests that treat the game as a player's
// machine would.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pp::test {

class GameProcess {
 public:
  // Starts `binary args...` with stdout on a pipe and stderr into stderrFile (appended).
  GameProcess(const std::string& binary, const std::vector<std::string>& args,
              const std::string& stderrFile);
  ~GameProcess();  // kills a child still running and reaps it
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }  // to stop and continue it
  // Waits up to timeoutMs for the next whole stdout line; false on timeout or at end of output.
  bool ReadLine(int timeoutMs, std::string& line);
  bool outputEnded() const { return eof_; }
  void Kill();  // SIGKILL, then reaps the child
  int Wait();   // reads the rest of stdout, reaps; the exit status, or 128 + signal
  const std::vector<std::string>& lines() const { return lines_; }  // every line read so far

 private:
  bool TakeLine(std::string& line);

  pid_t pid_ = -1;
  int outFd_ = -1;
  bool eof_ = false;
  bool reaped_ = false;
  int status_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
};

// Runs `binary args...` to its end; the exit status (or 128 + signal) and the whole stdout.
int RunToEnd(const std::string& binary, const std::vector<std::string>& args,
             const std::string& stderrFile, std::string* out = nullptr);

std::string ReadWholeFile(const std::string& path);  // "" when missing

}  // namespace pp::test
