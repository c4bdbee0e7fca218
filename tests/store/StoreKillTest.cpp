/*
 * Kills a child process at random moments of its save loop and checks that the store file
 * survives. The child writes each frame number under several keys, commits and reports the number
 * through a pipe. The parent kills it, drains the pipe for the last report and compares that with
 * the reopened store. The rounds share one file, so each child starts from what the killed one
 * left.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/store/Store.h"
#include "tests/store/StoreTestSupport.h"

namespace pp {
namespace {

// The child: a frame loop that writes a frame's keys, commits and then tells the parent.
[[noreturn]] void RunFrames(const std::string& file, int ackFd) {
  auto store = Store::Open(file);
  if (store->inMemory()) _exit(3);
  for (int frame = 1;; ++frame) {
    store->SetInt("a", frame);
    store->SetInt("b", frame);
    store->SetInt("c", frame);
    store->SetFloat("f", frame * 0.5f);
    store->SetString("s", std::to_string(frame));
    store->Commit();
    if (store->HasPendingWrites()) _exit(4);
    if (write(ackFd, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
}

TEST(StoreKill, AKilledGameLosesNoCommittedFrame) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> waitMs(5, 60);
  test::TempDir dir;
  const std::string file = dir.File("store.db");

  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunFrames(file, fds[1]);
    }
    // With this copy open, the read loop below would never see the end of the pipe and would hang
    // after the last report.
    close(fds[1]);
    const timespec wait{0, waitMs(rng) * 1000000L};
    nanosleep(&wait, nullptr);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

    int acked = 0;
    for (int frame = 0; read(fds[0], &frame, sizeof frame) == sizeof frame;) acked = frame;
    close(fds[0]);

    if (test::Exists(file)) {
      test::RawDb raw(file, false);
      EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    }
    auto store = Store::Open(file);
    EXPECT_FALSE(store->recovered());
    EXPECT_FALSE(store->inMemory());
    const int a = store->GetInt("a");
    EXPECT_EQ(store->GetInt("b"), a);  // one transaction: all or none of a frame
    EXPECT_EQ(store->GetInt("c"), a);
    EXPECT_EQ(store->GetFloat("f"), a * 0.5f);
    EXPECT_EQ(store->GetString("s"), a == 0 ? "" : std::to_string(a));
    // The kill can fall between a commit and its report, so the file may be ahead, say 42 stored
    // with 41 reported. A child killed before its first commit reports nothing, while an earlier
    // round's frame may still be there.
    EXPECT_GE(a, acked);
  }
}

}  // namespace
}  // namespace pp
