#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/store/Store.h"
#include "tests/store/StoreTestSupport.h"

namespace pp {
namespace {

using test::RawDb;
using test::TempDir;
using Type = Store::ValueType;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Store, AbsentKeysAndOtherTypesReadTheDefaults) {
  auto store = Store::OpenInMemory();
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->TypeOf("missing"), Type::None);

  store->SetInt("i", 7);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");
  struct Case {
    const char* key;
    Type type;
    int asInt;
    float asFloat;
    const char* asString;
  };
  for (const Case& c : {Case{"i", Type::Int, 7, 0.0f, ""}, Case{"f", Type::Float, 0, 2.5f, ""},
                        Case{"s", Type::String, 0, 0.0f, "text"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->HasKey(c.key));
    EXPECT_EQ(store->TypeOf(c.key), c.type);
    EXPECT_EQ(store->GetInt(c.key), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key), c.asFloat);
    EXPECT_EQ(store->GetString(c.key), c.asString);
  }

  store->SetString("i", "now a string");  // a write replaces the type too
  EXPECT_EQ(store->GetInt("i"), 0);
  EXPECT_EQ(store->GetString("i"), "now a string");
}

TEST(Store, ValuesAndTypesSurviveReopening) {
  TempDir dir;
  const std::string file = dir.File("save/store.db");  // the folder does not exist yet
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float floats[] = {0.1f,
                          -0.0f,
                          1.17549435e-38f,
                          1.4e-45f,
                          123456.789f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          nan};
  const std::string utf8 = "Šiauliai, дрон, ドローン 🚁";
  const std::string withNul("a\0b", 3);
  {
    auto store = Store::Open(file);
    ASSERT_FALSE(store->inMemory());
    store->SetInt("zero", 0);  // present although it reads like an absent key
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    for (size_t n = 0; n < std::size(floats); ++n)
      store->SetFloat("f" + std::to_string(n), floats[n]);
    store->SetString("utf8", utf8);
    store->SetString("nul", withNul);
    store->SetString("empty", "");
    store->SetInt("retyped", 5);
    store->Commit();
    store->SetFloat("retyped", 0.5f);  // left for the destructor's commit
  }
  auto store = Store::Open(file);
  EXPECT_FALSE(store->recovered());
  EXPECT_EQ(store->TypeOf("zero"), Type::Int);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  for (size_t n = 0; n < std::size(floats); ++n) {
    const float back = store->GetFloat("f" + std::to_string(n));
    if (std::isnan(floats[n]))
      EXPECT_TRUE(std::isnan(back));
    else if (floats[n] == 0.0f)
      EXPECT_EQ(back, 0.0f);  // SQLite keeps an integral REAL as an integer: -0 comes back as 0
    else
      EXPECT_TRUE(SameBits(back, floats[n])) << floats[n] << " came back as " << back;
  }
  EXPECT_EQ(store->GetString("utf8"), utf8);
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->TypeOf("empty"), Type::String);
  EXPECT_EQ(store->TypeOf("retyped"), Type::Float);
  EXPECT_EQ(store->GetFloat("retyped"), 0.5f);
  const std::vector<std::string> expected = {"empty", "f0",  "f1",      "f2",   "f3",
                                             "f4",    "f5",  "f6",      "f7",   "max",
                                             "min",   "nul", "retyped", "utf8", "zero"};
  EXPECT_EQ(store->Keys(), expected);
}

TEST(Store, AFramesWritesReachTheFileInOneTransactionAtCommit) {
  TempDir dir;
  const std::string file = dir.File("store.db");
  auto store = Store::Open(file);
  ASSERT_FALSE(store->inMemory());
  RawDb reader(file, true);
  const int before = test::WalCommits(file);

  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->SetFloat("c", 3.0f);
  store->SetString("d", "four");
  store->SetInt("a", 10);  // twice in a frame: written once, with the last value
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetInt("a"), 10);                       // reads see the write at once
  EXPECT_EQ(reader.Text("SELECT count(*) FROM kv"), "0");  // nothing on disk yet

  store->Commit();
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(test::WalCommits(file), before + 1);
  EXPECT_EQ(reader.Text("SELECT count(*) FROM kv"), "4");
  EXPECT_EQ(reader.Text("SELECT ival FROM kv WHERE key = 'a'"), "10");
  EXPECT_EQ(reader.Text("SELECT sval FROM kv WHERE key = 'd'"), "four");

  store->Commit();        // nothing changed
  store->SetInt("b", 2);  // the value already stored
  store->SetFloat("c", 3.0f);
  store->SetString("d", "four");
  EXPECT_FALSE(store->HasPendingWrites());
  store->Commit();
  EXPECT_EQ(test::WalCommits(file), before + 1);
}

// Ways to make a commit fail while the store is open, and to undo them.
struct Blocker {
  const char* name;
  std::function<void(const std::string& file)> block;
  std::function<void()> unblock;
};

TEST(Store, AFailedCommitKeepsTheWritesAndRetries) {
  TempDir dir;
  const std::string file = dir.File("store.db");

  std::unique_ptr<RawDb> other;  // another connection holding the write lock
  rlimit savedLimit{};
  void (*savedHandler)(int) = SIG_DFL;
  const Blocker blockers[] = {
      {"locked by another writer",
       [&](const std::string& f) {
         other = std::make_unique<RawDb>(f, false);
         other->Exec("BEGIN IMMEDIATE");
       },
       [&] {
         other->Exec("ROLLBACK");
         other.reset();
       }},
      {"no room to grow the files",
       [&](const std::string& f) {
         // The file-size limit makes every write that grows a file fail, as a full disk does.
         getrlimit(RLIMIT_FSIZE, &savedLimit);
         const auto size =
             std::max(std::filesystem::file_size(f), std::filesystem::file_size(f + "-wal"));
         rlimit limit = savedLimit;
         limit.rlim_cur = static_cast<rlim_t>(size);
         savedHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a killed process
         EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit),
                   0);  // lowering the soft limit needs no privilege
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &savedLimit);
         signal(SIGXFSZ, savedHandler);
       }},
  };

  for (const Blocker& blocker : blockers) {
    SCOPED_TRACE(blocker.name);
    std::filesystem::remove(file);
    std::filesystem::remove(file + "-wal");
    std::filesystem::remove(file + "-shm");
    const std::string big(200 * 1024, 'x');  // must grow the log
    {
      auto store = Store::Open(file);
      ASSERT_FALSE(store->inMemory());
      store->SetInt("kept", 1);
      store->Commit();

      blocker.block(file);
      testing::internal::CaptureStderr();
      store->SetInt("kept", 2);
      store->SetString("big", big);
      store->Commit();
      const bool pendingAfterFirst = store->HasPendingWrites();
      store->Commit();  // still failing: no second message
      const bool pendingAfterSecond = store->HasPendingWrites();
      const std::string messages = testing::internal::GetCapturedStderr();
      blocker.unblock();

      EXPECT_TRUE(pendingAfterFirst);
      EXPECT_TRUE(pendingAfterSecond);
      EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
      EXPECT_NE(messages.find(file), std::string::npos) << messages;
      EXPECT_EQ(store->GetInt("kept"), 2);  // memory keeps the new value meanwhile

      store->Commit();
      EXPECT_FALSE(store->HasPendingWrites());
    }
    auto reopened = Store::Open(file);
    EXPECT_FALSE(reopened->recovered());
    EXPECT_EQ(reopened->GetInt("kept"), 2);
    EXPECT_EQ(reopened->GetString("big"), big);
  }
}

// Two stores on one file, as two copies of the game: counters are summed with what the other
// added, a whole value set is the last writer's, and a scene load takes up the other's keys.
TEST(Store, TwoStoresOnOneFileAddTheirCounters) {
  TempDir dir;
  const std::string file = dir.File("store.db");
  auto a = Store::Open(file);
  auto b = Store::Open(file);
  a->SetInt("gold", 1000);
  a->Commit();
  b->AddInt("gold", 50);    // b read no gold: it adds to the 1000 on disk all the same
  b->AddInt("presses", 1);  // absent on both sides
  a->AddInt("presses", 1);
  a->Commit();
  b->Commit();
  EXPECT_EQ(b->GetInt("gold"), 1050);  // the merged total, once committed
  EXPECT_EQ(b->GetInt("presses"), 2);
  EXPECT_EQ(a->GetInt("gold"), 1000);  // a has not looked again yet
  a->AddInt("gold", -300);             // a purchase
  a->Commit();
  EXPECT_EQ(a->GetInt("gold"), 750);

  b->SetInt("bonus", 5);  // a whole value stays whole, even with an add after it
  b->AddInt("bonus", 1);
  b->SetString("name", "b");
  b->Commit();
  a->Refresh();  // keys a never set itself follow b
  EXPECT_EQ(a->GetInt("bonus"), 6);
  EXPECT_EQ(a->GetString("name"), "b");

  a->SetInt("level", 3);  // pending here: a refresh leaves it alone
  b->SetInt("level", 9);
  b->Commit();
  a->Refresh();
  EXPECT_EQ(a->GetInt("level"), 3);
  a->Commit();
  a->SetInt("screen", 2);  // a's own choice, on disk: b's later one does not replace it in a
  a->Commit();
  b->SetInt("screen", 5);
  b->Commit();
  a->Refresh();
  EXPECT_EQ(a->GetInt("screen"), 2);
  EXPECT_EQ(a->GetInt("gold"), 750) << "a set the gold itself at the start";
  a->Commit();
  b.reset();
  a.reset();
  auto reopened = Store::Open(file);
  EXPECT_EQ(reopened->GetInt("gold"), 750);
  EXPECT_EQ(reopened->GetInt("bonus"), 6);
  EXPECT_EQ(reopened->GetInt("presses"), 2);
  EXPECT_EQ(reopened->GetInt("level"), 3);
  EXPECT_EQ(reopened->GetInt("screen"), 5);  // the last writer's on disk
}

TEST(Store, AnUnusablePathFallsBackToMemory) {
  TempDir dir;
  test::WriteBytes(dir.File("plainfile"), "not a folder");
  std::filesystem::create_directory(dir.File("afolder"));
  struct Case {
    const char* name;
    std::string path;
  };
  for (const Case& c : {Case{"parent is a file", dir.File("plainfile/save/store.db")},
                        Case{"path is a folder", dir.File("afolder")}, Case{"no path", ""}}) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    auto store = Store::Open(c.path);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->inMemory());
    EXPECT_FALSE(store->recovered());
    EXPECT_NE(messages.find("without saving"), std::string::npos) << messages;
    store->SetInt("k", 3);
    store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("k"), 3);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("afolder")));  // not taken for a damaged save
  EXPECT_EQ(test::ReadBytes(dir.File("plainfile")), "not a folder");
}

}  // namespace
}  // namespace pp
