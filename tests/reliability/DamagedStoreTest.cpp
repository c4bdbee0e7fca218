// The real game started over a store file that is not a readable save: it plays, says so on
// stderr, keeps the old bytes beside it as store.db.damaged-N and saves into a fresh store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "state/Keys.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFile.h"

namespace pp {
namespace {

constexpr int kStoreApplicationId = 1348559952;  // the mark the game's store files carry

void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct DamageCase {
  const char* name;
  // Turns the data folder's sound store (made by a game run) into a damaged one.
  std::function<void(const std::string& storeFile)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kCases[] = {
    {"truncated",
     [](const std::string& f) {
       const std::string bytes = test::ReadWholeFile(f);
       WriteBytes(f, bytes.substr(0, 4096 + 1000));  // the header promises pages that are gone
     }},
    {"zero_filled", [](const std::string& f) { WriteBytes(f, std::string(16384, '\0')); }},
    {"random_bytes",
     [](const std::string& f) {
       std::mt19937 rng(12345);
       std::string bytes(20000, '\0');
       for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
       WriteBytes(f, bytes);
     }},
    {"header_then_garbage",
     [](const std::string& f) {
       std::string bytes = test::ReadWholeFile(f);
       for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
       WriteBytes(f, bytes);
     }},
    {"another_programs_database",
     [](const std::string& f) {
       std::filesystem::remove(f);
       ASSERT_TRUE(test::WriteForeignDatabase(f, 0, 0));
     }},
    {"our_mark_another_layout",
     [](const std::string& f) {
       std::filesystem::remove(f);
       ASSERT_TRUE(test::WriteForeignDatabase(f, kStoreApplicationId, 1));
     }},
    {"a_later_layout",
     [](const std::string& f) {
       std::filesystem::remove(f);
       ASSERT_TRUE(test::WriteForeignDatabase(f, kStoreApplicationId, 99));
     }},
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("padpilot-damaged-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(root);
  }
  std::string Data() const { return (root / "data").string(); }
  std::string Data(const std::string& name) const { return (root / "data" / name).string(); }

  // A short headless run of the menu; its stderr.
  std::string Play(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames", "10", "--seed", "1",
                                     "--data-dir", Data()};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string err = (root / "run.err").string();
    std::filesystem::remove(err);
    EXPECT_EQ(test::RunToEnd(PADPILOT_BINARY, args, err), 0) << test::ReadWholeFile(err);
    return test::ReadWholeFile(err);
  }

  std::filesystem::path root;
};

TEST_P(DamagedStoreTest, TheGameStartsAndKeepsTheOldFileAside) {
  const std::string store = Data("store.db");
  Play();  // a sound store with the first run's values in it
  ASSERT_TRUE(std::filesystem::exists(store));

  const int rounds = RELIABILITY_SANITIZED ? 1 : 2;
  for (int round = 1; round <= rounds; ++round) {  // a second damage must not overwrite the first
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove(store + "-wal");
    std::filesystem::remove(store + "-shm");
    GetParam().damage(store);
    if (HasFatalFailure()) return;
    const std::string damagedBytes = test::ReadWholeFile(store);

    const std::string err = Play();
    const std::string aside = store + ".damaged-" + std::to_string(round);
    EXPECT_NE(err.find("is not a readable save"), std::string::npos) << err;
    EXPECT_NE(err.find(aside), std::string::npos) << err;  // says where the old bytes went
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(test::ReadWholeFile(aside), damagedBytes);

    EXPECT_EQ(test::IntegrityCheck(store), "ok");
    auto fresh = Store::Open(store);
    EXPECT_FALSE(fresh->recovered());
    EXPECT_TRUE(fresh->HasKey(keys::kCurrentDrone));  // the fresh store took the run's writes
  }
  EXPECT_TRUE(std::filesystem::exists(store + ".damaged-1"));
  EXPECT_FALSE(std::filesystem::exists(store + ".damaged-" + std::to_string(rounds + 1)));
  // The fresh store is used as it is from then on.
  if (!RELIABILITY_SANITIZED) {
    EXPECT_EQ(Play().find("store:"), std::string::npos);
  }
}

// Under the sanitizers: the first case of each kind, garbage bytes and a foreign layout.
std::vector<DamageCase> Cases() {
  if (!RELIABILITY_SANITIZED) return {std::begin(kCases), std::end(kCases)};
  return {kCases[1], kCases[5]};
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pp
