#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pp {

// The persistent key-value store: typed int, float and string values kept in
// memory and written to one SQLite file, a frame's writes in one transaction.
// Used from one thread (the frame loop).
class Store {
 public:
  // Also the on-disk type column.
  enum class ValueType { None = 0, Int = 1, Float = 2, String = 3 };
  // How hard a commit pushes to the disk; the game uses Normal.
  enum class Sync { Normal, Full };

  // Opens or creates the file; never throws; a damaged file is set aside.
  static std::unique_ptr<Store> Open(const std::string& path);
  // The same, choosing the commit durability (benchmarks).
  static std::unique_ptr<Store> Open(const std::string& path, Sync sync);
  // The same code over SQLite ":memory:", for tests.
  static std::unique_ptr<Store> OpenInMemory();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // An absent key (or one stored with another type) reads 0, 0.0f or "".
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  const std::string& GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;       // present with any type
  ValueType TypeOf(std::string_view key) const;  // None when absent; for tests and tools

  // Each replaces the value and its type: in memory now, on disk at Commit. A float is exact on
  // disk, except that -0 reads back 0 and a NaN as a quiet NaN.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Adds to a counter (gold, presses), saturating. On disk the sum is taken with what another copy
  // of the game on the same folder has added meanwhile, and memory reads the merged total after
  // the commit. A SetInt in the same frame makes the key's whole value this copy's again.
  void AddInt(std::string_view key, int delta);

  void Commit();   // the frame's writes in one transaction; no-op when nothing changed
  void Refresh();  // takes up what another copy committed to keys this copy has not set itself
  bool HasPendingWrites() const;          // writes not yet on disk (also after a failed commit)
  std::vector<std::string> Keys() const;  // sorted; for tests and tools

  const std::string& path() const;  // the file in use, ":memory:" when in memory
  // True for OpenInMemory and for the fallback when the file cannot be used at all.
  bool inMemory() const;
  bool recovered() const;   // true when a damaged file was set aside at open
  bool savingHeld() const;  // the file could be read but not written: writes wait in memory
  const std::string& setAsidePath() const;  // where the old bytes went ("" if none)

 private:
  struct Entry {
    ValueType type = ValueType::None;
    int i = 0;
    float f = 0.0f;
    std::string s;
    bool dirty = false;
    bool add = false;  // the pending change is an AddInt by `delta`, merged on disk
    long long delta = 0;
    int merged = 0;  // the total on disk after this commit's add, taken once it commits
    bool own = false;  // set by this copy (not merely added to): a refresh leaves it as it is
  };
  using EntryMap = std::map<std::string, Entry, std::less<>>;
  enum class AttachResult { Ok, NotOurs, Failed };

  Store() = default;
  // Opens, checks or creates, prepares and loads; with keep, the pending writes in memory stay.
  AttachResult Attach(const std::string& file, Sync sync, std::string* why, bool keep = false);
  AttachResult Check(bool* blank, std::string* why);  // our store, or blank, without changing it
  AttachResult CheckOrCreate(Sync sync, std::string* why);
  void Hold(const std::string& why);  // reads the file read-only where it can; writes wait
  bool ReadOnlyLoad(std::string* why);
  bool RetryHeld(bool now);  // tries to open the file for writing again
  AttachResult PrepareStatements(std::string* why);
  AttachResult Load(std::string* why);
  void Detach();  // finalizes the statements and closes the connection
  void AttachMemoryFallback();
  void MarkDirty(EntryMap::iterator it);
  EntryMap::iterator Slot(std::string_view key);  // finds or creates the entry of a key
  int Upsert(const std::string& key, const Entry& entry);
  int AddOnDisk(const std::string& key, Entry& entry);
  // final: at close, a held store tries at once and a busy file is waited for.
  void CommitNow(bool final);
  void ReportCommitFailure(int rc);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* add_ = nullptr;
  EntryMap entries_;
  std::vector<EntryMap::iterator> dirty_;  // map iterators stay valid while other keys are added
  std::bitset<256> reportedFailures_;      // primary SQLite result codes already printed
  std::string path_;
  std::string setAsidePath_;
  bool inMemory_ = false;
  bool recovered_ = false;
  bool held_ = false;
  int retryCountdown_ = 0;  // commits with pending writes until a held store tries to write again
  int dataVersion_ = 0;     // PRAGMA data_version when last loaded: tells another copy's commits
  Sync sync_ = Sync::Normal;
};

}  // namespace pp
