/*
 * Feeds the store files it cannot use and checks that opening one moves it aside unchanged and
 * starts an empty store in its place. Each entry of a damage table prepares the file, and one test
 * runs the same checks over the table: flags, messages, bytes set aside, and a save and reopen
 * afterwards. A separate test holds an empty file to be no damage at all.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

#include "engine/store/Store.h"
#include "tests/store/StoreTestSupport.h"

namespace pp {
namespace {

using test::Exists;
using test::RawDb;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A good store big enough to span many pages, closed so that all of it is in the main file.
std::string GoodStoreBytes(const std::string& file) {
  {
    // The inner scope destroys the store before the file is read, since the destructor is what
    // commits the pending keys. The values alone come to 300 * 200 = 60000 bytes, well over the
    // four pages asked for below.
    auto store = Store::Open(file);
    for (int n = 0; n < 300; ++n) store->SetString("key" + std::to_string(n), std::string(200, char('a' + n % 26)));
  }
  return ReadBytes(file);
}

// One way to spoil a store: make leaves the file at the given path, and name labels the failures.
struct Damage {
  const char* name;
  std::function<void(const std::string& file)> make;
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& file) {
       // The fixed seed gives the same garbage on every run.
       std::mt19937 rng(7);
       std::string bytes(5000, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       WriteBytes(file, bytes);
     }},
    {"zero-filled 8 KiB", [](const std::string& file) { WriteBytes(file, std::string(8192, '\0')); }},
    {"good store truncated to half",
     [](const std::string& file) {
       const std::string bytes = GoodStoreBytes(file);
       WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"good store with a page overwritten",  // header and schema fine, the pages' check fails
     [](const std::string& file) {
       std::string bytes = GoodStoreBytes(file);
       // A failed assertion leaves only this lambda, so the file would then stay a good store. The
       // replacement covers bytes 8192 to 12287, the third page, and keeps the file's length.
       ASSERT_GT(bytes.size(), 4u * 4096);
       bytes.replace(2 * 4096, 4096, std::string(4096, '\xab'));
       WriteBytes(file, bytes);
     }},
    {"another program's database with its log",
     [](const std::string& file) {
       RawDb db(file, false);
       db.Exec("PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
               "INSERT INTO scores VALUES('ana', 3), ('bo', 5)");
       sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // leave the -wal behind
     }},
    {"our id over another layout",
     [](const std::string& file) {
       // The id and version alone must not be enough: this kv table lacks the columns the store
       // uses.
       RawDb db(file, false);
       db.Exec("PRAGMA application_id=1348559952; PRAGMA user_version=1; CREATE TABLE kv(key TEXT, value)");
     }},
    {"a layout from a newer game",
     [](const std::string& file) {
       RawDb db(file, false);
       db.Exec("PRAGMA application_id=1348559952; PRAGMA user_version=2; CREATE TABLE kv2(key TEXT PRIMARY KEY)");
     }},
};

TEST(StoreRecovery, ADamagedFileIsSetAsideWholeAndAFreshStoreStarts) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    const std::string file = dir.File("store.db");
    damage.make(file);
    // Taken before the store opens, because opening moves the files. A missing log reads as "", so
    // its existence is recorded separately.
    const std::string mainBytes = ReadBytes(file);
    const bool hadLog = Exists(file + "-wal");
    const std::string logBytes = ReadBytes(file + "-wal");
    ASSERT_FALSE(mainBytes.empty());

    testing::internal::CaptureStderr();
    auto store = Store::Open(file);
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::string aside = file + ".damaged-1";
    EXPECT_TRUE(store->recovered());
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->setAsidePath(), aside);
    EXPECT_TRUE(store->Keys().empty());
    // The trailing space matters: the aside path starts with the file's own path, so a search
    // without it would be met by the aside path alone.
    EXPECT_NE(messages.find(file + " "), std::string::npos) << messages;
    EXPECT_NE(messages.find(aside), std::string::npos) << messages;
    EXPECT_TRUE(ReadBytes(aside) == mainBytes);  // byte for byte (no dump of the bytes on failure)
    EXPECT_EQ(Exists(aside + "-wal"), hadLog);
    EXPECT_TRUE(ReadBytes(aside + "-wal") == logBytes);

    store->SetInt("after", 1);
    // Destroying the store commits the pending key. It must happen before the next line, where
    // Open would otherwise run while the old store still held the file.
    store.reset();
    store = Store::Open(file);
    EXPECT_FALSE(store->recovered());
    EXPECT_EQ(store->GetInt("after"), 1);
    store.reset();

    // A second damaged file goes beside the first, never over it.
    WriteBytes(file, "second damaged file, long enough to be read as a header by anyone............");
    testing::internal::CaptureStderr();
    store = Store::Open(file);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->recovered());
    // The number moves on because .damaged-1 is taken.
    EXPECT_EQ(store->setAsidePath(), file + ".damaged-2");
    EXPECT_TRUE(ReadBytes(aside) == mainBytes);
  }
}

TEST(StoreRecovery, AnEmptyFileIsANewStore) {
  TempDir dir;
  const std::string file = dir.File("store.db");
  WriteBytes(file, "");
  {
    auto store = Store::Open(file);
    EXPECT_FALSE(store->recovered());
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->setAsidePath(), "");
    // Left uncommitted on purpose of the scope: the destructor saves it, and the reopening below
    // reads it back.
    store->SetInt("k", 4);
  }
  EXPECT_FALSE(Exists(file + ".damaged-1"));
  EXPECT_EQ(Store::Open(file)->GetInt("k"), 4);
}

}  // namespace
}  // namespace pp
