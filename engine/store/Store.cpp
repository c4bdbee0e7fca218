#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace pp {
namespace {

constexpr int kApplicationId = 0x50616450;  // "PadP": tells our store from any other SQLite file
constexpr int kSchemaVersion = 1;           // PRAGMA user_version of this layout
constexpr const char* kMemoryPath = ":memory:";
constexpr int kRetryEvery = 60;      // a held store tries to write again about once a second
constexpr int kAttachBusyMs = 2000;  // another copy's commit or checkpoint is short: wait for it
constexpr int kCommitBusyMs = 20;    // in the frame loop: a busy file is retried next frame
constexpr int kFinalBusyMs = 2000;   // the last commit before exit waits longer

constexpr const char* kCreateSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT key, type, ival, fval, sval FROM kv";
constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival,"
    " fval = excluded.fval, sval = excluded.sval";
// A counter's add: the sum with what is on disk now (another copy may have added), saturated.
constexpr const char* kAddSql =
    "INSERT INTO kv(key, type, ival, fval, sval) VALUES(?1, 1, max(-2147483648, min(2147483647, "
    "?2)), NULL, NULL)"
    " ON CONFLICT(key) DO UPDATE SET type = 1, fval = NULL, sval = NULL, ival = max(-2147483648,"
    " min(2147483647, CASE WHEN type = 1 AND typeof(ival) = 'integer' THEN ival ELSE 0 END + ?2))"
    " RETURNING ival";

int Saturate(long long value) {
  return static_cast<int>(
      std::max<long long>(std::numeric_limits<int>::min(),
                          std::min<long long>(std::numeric_limits<int>::max(), value)));
}

// "file:" URI of a path, for the read-only ways of opening it.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// A file is only set aside on these verdicts; any other error (busy, I/O, no
// permission, no memory) leaves it where it is, because it may be a good save.
bool MeansDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

const std::string& EmptyString() {
  static const std::string empty;
  return empty;
}

// One statement of fixed SQL, run to its first row and finished at once (an
// unfinished statement would hold a read transaction open).
struct OneShot {
  int rc = SQLITE_OK;
  int value = 0;     // first column of the first row as int
  std::string text;  // and as text
  OneShot(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int(stmt, 0);
      const unsigned char* column = sqlite3_column_text(stmt, 0);
      if (column) text = reinterpret_cast<const char*>(column);
    }
    sqlite3_finalize(stmt);
  }
  bool ok() const { return rc == SQLITE_ROW || rc == SQLITE_DONE; }
  int Int() const { return value; }
  const std::string& Text() const { return text; }
};

std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  const char* detail = db ? sqlite3_errmsg(db) : nullptr;
  if (detail && text != detail) text += std::string(": ") + detail;
  const int systemErrno = db ? sqlite3_system_errno(db) : 0;
  if (systemErrno != 0 && (rc & 0xff) != SQLITE_BUSY)
    text += std::string(" (") + std::strerror(systemErrno) + ")";
  return text;
}

// First free "<path>.damaged-N", checking the companion files too so that
// nothing set aside earlier is ever overwritten.
std::string FreeSetAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    const std::string name = path + ".damaged-" + std::to_string(n);
    bool taken = false;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(name + suffix, ec))) taken = true;
    }
    if (!taken) return name;
  }
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& path) { return Open(path, Sync::Normal); }

std::unique_ptr<Store> Store::Open(const std::string& path, Sync sync) {
  std::unique_ptr<Store> store(new Store());
  if (path.empty() || path == kMemoryPath) {
    if (path.empty())
      std::fprintf(stderr, "store: no save file given; playing without saving this session\n");
    store->AttachMemoryFallback();
    return store;
  }

  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    std::fprintf(
        stderr,
        "store: cannot create the folder %s for %s (%s); playing without saving this session\n",
        parent.c_str(), path.c_str(), ec.message().c_str());
    store->AttachMemoryFallback();
    return store;
  }

  constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
  bool hadCompanion[3] = {};
  for (int n = 0; n < 3; ++n) hadCompanion[n] = std::filesystem::exists(path + kCompanions[n], ec);

  std::string why;
  AttachResult result = store->Attach(path, sync, &why);
  if (result == AttachResult::NotOurs) {
    const std::string aside = FreeSetAsideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      std::fprintf(stderr,
                   "store: %s is not a readable save (%s) and cannot be moved to %s (%s); "
                   "leaving it untouched and playing without saving this session\n",
                   path.c_str(), why.c_str(), aside.c_str(), ec.message().c_str());
      store->AttachMemoryFallback();
      return store;
    }
    for (int n = 0; n < 3; ++n) {
      // Companions go with the file; the empty ones our own look created are simply removed.
      const std::string companion = path + kCompanions[n];
      std::error_code ignored;
      if (hadCompanion[n])
        std::filesystem::rename(companion, aside + kCompanions[n], ignored);
      else
        std::filesystem::remove(companion, ignored);
    }
    std::fprintf(stderr,
                 "store: %s is not a readable save (%s); moved it to %s and started a fresh save\n",
                 path.c_str(), why.c_str(), aside.c_str());
    store->recovered_ = true;
    store->setAsidePath_ = aside;
    result = store->Attach(path, sync, &why);
  }
  if (result != AttachResult::Ok) {
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status) ||
        status.type() == std::filesystem::file_type::not_found) {
      // A full disk, a read-only folder, a file not ours to write: show what is saved, keep the
      // session's writes and save them once writing works.
      store->sync_ = sync;
      store->Hold(why);
      return store;
    }
    std::fprintf(stderr, "store: cannot use %s (%s); playing without saving this session\n",
                 path.c_str(), why.c_str());
    store->AttachMemoryFallback();
  }
  return store;
}

void Store::Hold(const std::string& why) {
  held_ = true;
  retryCountdown_ = kRetryEvery;
  std::string readWhy;
  const bool read = ReadOnlyLoad(&readWhy);
  std::fprintf(
      stderr,
      "store: cannot write to %s (%s); %s, and this session's changes are kept until saving "
      "works again\n",
      path_.c_str(), why.c_str(),
      read ? "showing the saved game"
           : ("nothing saved could be read either (" + readWhy + ")").c_str());
}

bool Store::ReadOnlyLoad(std::string* why) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec))
    return true;  // nothing saved yet: an empty game is the save
  // Read-only first (it still sees a log a killed game left); immutable where not even the
  // lock file can be made (a full disk, a read-only folder with no log beside the file).
  for (const char* query : {"mode=ro", "immutable=1"}) {
    const std::string file = path_;
    const int rc =
        sqlite3_open_v2(FileUri(file, query).c_str(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    bool blank = false;
    AttachResult result = AttachResult::Failed;
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, kAttachBusyMs);
      result = Check(&blank, why);
      if (result == AttachResult::Ok && !blank) result = Load(why);
    } else {
      *why = Describe(db_, rc);
    }
    Detach();
    path_ = file;
    if (result == AttachResult::Ok) return true;
    entries_.clear();
  }
  return false;
}

bool Store::RetryHeld(bool now) {
  if (!now && --retryCountdown_ > 0) return false;
  retryCountdown_ = kRetryEvery;
  const std::string file = path_;
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string why;
  if (Attach(file, sync_, &why, /*keep=*/true) != AttachResult::Ok) {
    path_ = file;
    return false;
  }
  held_ = false;
  std::fprintf(stderr, "store: %s can be written again; this session's changes are saved now\n",
               file.c_str());
  return true;
}

std::unique_ptr<Store> Store::OpenInMemory() {
  std::unique_ptr<Store> store(new Store());
  store->AttachMemoryFallback();
  return store;
}

void Store::AttachMemoryFallback() {
  std::string why;
  inMemory_ = true;
  if (Attach(kMemoryPath, Sync::Normal, &why) != AttachResult::Ok) {
    // Not even an in-memory database: values still live in the map, Commit just forgets them.
    std::fprintf(stderr, "store: cannot open an in-memory database (%s); values last until exit\n",
                 why.c_str());
  }
}

Store::~Store() {
  CommitNow(true);
  Detach();
}

Store::AttachResult Store::Attach(const std::string& file, Sync sync, std::string* why, bool keep) {
  Detach();
  if (!keep) {
    entries_.clear();
    dirty_.clear();
  }
  path_ = file;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    *why = Describe(db_, rc);
    Detach();
    return AttachResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kAttachBusyMs);
  // While we only look, closing must not checkpoint: a file we set aside keeps its bytes.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  AttachResult result = CheckOrCreate(sync, why);
  if (result == AttachResult::Ok && sqlite3_db_readonly(db_, "main") == 1) {
    *why = "the file is read-only to this user";  // SQLite fell back to reading: no commit would
                                                  // ever work
    result = AttachResult::Failed;
  }
  if (result == AttachResult::Ok) result = Load(why);
  if (result != AttachResult::Ok) {
    Detach();
    if (!keep) entries_.clear();
    return result;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0,
                    nullptr);  // ours: fold the log back in on close
  sqlite3_busy_timeout(db_, kCommitBusyMs);
  return AttachResult::Ok;
}

Store::AttachResult Store::Check(bool* blankOut, std::string* why) {
  auto fail = [&](int rc) {
    *why = Describe(db_, rc);
    return MeansDamaged(rc) ? AttachResult::NotOurs : AttachResult::Failed;
  };

  // The first read of the file: garbage or a zero-filled file fails here with "not a database".
  OneShot appId(db_, "PRAGMA application_id");
  if (!appId.ok()) return fail(appId.rc);
  OneShot version(db_, "PRAGMA user_version");
  if (!version.ok()) return fail(version.rc);
  OneShot objects(db_, "SELECT count(*) FROM sqlite_schema");
  if (!objects.ok()) return fail(objects.rc);
  const bool blank =
      appId.Int() == 0 && version.Int() == 0 && objects.Int() == 0;  // new or 0-byte file

  if (!blank) {
    if (appId.Int() != kApplicationId) {
      *why = "another program's SQLite database";
      return AttachResult::NotOurs;
    }
    if (version.Int() != kSchemaVersion) {
      *why = "unknown save layout " + std::to_string(version.Int());
      return AttachResult::NotOurs;
    }
    OneShot check(db_, "PRAGMA quick_check");
    if (!check.ok()) return fail(check.rc);
    if (check.Text() != "ok") {
      *why = "damaged pages: " + check.Text();
      return AttachResult::NotOurs;
    }
  }
  *blankOut = blank;
  return AttachResult::Ok;
}

Store::AttachResult Store::CheckOrCreate(Sync sync, std::string* why) {
  auto fail = [&](int rc) {
    *why = Describe(db_, rc);
    return MeansDamaged(rc) ? AttachResult::NotOurs : AttachResult::Failed;
  };
  bool blank = false;
  const AttachResult checked = Check(&blank, why);
  if (checked != AttachResult::Ok) return checked;

  if (!blank) {
    // Our layout, checked by preparing against it, before anything is changed in the file.
    const AttachResult prepared = PrepareStatements(why);
    if (prepared != AttachResult::Ok) return prepared;
  }

  {
    OneShot journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.ok()) return fail(journal.rc);
    const std::string& mode = journal.Text();
    if (mode != "wal" && mode != "memory")
      std::fprintf(stderr, "store: %s stays in journal mode %s; saving still works, only slower\n",
                   path_.c_str(), mode.c_str());
  }
  // NORMAL in WAL mode: a commit reaches the OS at once but the log is fsynced
  // only at checkpoints. A killed or crashed game loses no committed frame; only
  // a power loss can drop the last few commits, and the file stays consistent.
  // bench_store measured one write's commit at about 30 us with NORMAL against
  // about 140 us with FULL (an fsync per commit, slower still on phone flash).
  OneShot syncMode(db_,
                   sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  if (!syncMode.ok()) return fail(syncMode.rc);

  if (blank) {
    // One transaction, so a file is either blank or a complete empty store.
    static_assert(kApplicationId == 1348559952, "the creation SQL spells the application id");
    for (const char* sql : {"BEGIN IMMEDIATE", kCreateSql, "PRAGMA application_id=1348559952",
                            "PRAGMA user_version=1", "COMMIT"}) {
      OneShot step(db_, sql);
      if (!step.ok()) {
        const AttachResult result = fail(step.rc);
        if (!sqlite3_get_autocommit(db_)) {
          OneShot rollback(db_, "ROLLBACK");
        }
        return result;
      }
    }
    return PrepareStatements(why);
  }
  return AttachResult::Ok;
}

Store::AttachResult Store::PrepareStatements(std::string* why) {
  struct Prepared {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  for (const Prepared& p : {Prepared{&begin_, "BEGIN IMMEDIATE"}, Prepared{&commit_, "COMMIT"},
                            Prepared{&rollback_, "ROLLBACK"}, Prepared{&upsert_, kUpsertSql},
                            Prepared{&add_, kAddSql}}) {
    const int rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    if (rc != SQLITE_OK) {
      *why = Describe(db_, rc);
      // A plain SQL error here means our id and version over a table that is not ours.
      return (rc & 0xff) == SQLITE_ERROR || MeansDamaged(rc) ? AttachResult::NotOurs
                                                             : AttachResult::Failed;
    }
  }
  return AttachResult::Ok;
}

Store::AttachResult Store::Load(std::string* why) {
  dataVersion_ =
      OneShot(db_, "PRAGMA data_version").Int();  // before the read: a commit between is read again
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectSql, -1, &select, nullptr);
  int skipped = 0;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int keyBytes = sqlite3_column_bytes(select, 0);
    if (!key) {
      ++skipped;
      continue;
    }
    Entry entry;
    const int type = sqlite3_column_int(select, 1);
    if (type == static_cast<int>(ValueType::Int) &&
        sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select, 2);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ++skipped;
        continue;
      }
      entry.type = ValueType::Int;
      entry.i = static_cast<int>(value);
    } else if (type == static_cast<int>(ValueType::Float)) {
      entry.type = ValueType::Float;
      // SQLite keeps a NaN as NULL; give it back as a NaN rather than 0.
      entry.f = sqlite3_column_type(select, 3) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(select, 3));
    } else if (type == static_cast<int>(ValueType::String)) {
      entry.type = ValueType::String;
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
      if (text) entry.s.assign(text, static_cast<size_t>(sqlite3_column_bytes(select, 4)));
    } else {
      ++skipped;  // a row no version of the game writes; it stays in the file untouched
      continue;
    }
    const std::string_view name(key, static_cast<size_t>(keyBytes));
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
      entries_.emplace(std::string(name), std::move(entry));
    } else if (!it->second.dirty && !it->second.own) {
      // A write of this session not yet on disk stays, and so does a value this copy set itself
      // (its screen, its level, its choices): only what it never set follows the other copy.
      it->second = std::move(entry);
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    *why = Describe(db_, rc);
    return MeansDamaged(rc) ? AttachResult::NotOurs : AttachResult::Failed;
  }
  if (skipped > 0)
    std::fprintf(stderr, "store: %s: ignored %d malformed rows\n", path_.c_str(), skipped);
  return AttachResult::Ok;
}

void Store::Detach() {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &add_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) {
    const int rc = sqlite3_close_v2(db_);
    if (rc != SQLITE_OK)
      std::fprintf(stderr, "store: closing %s: %s\n", path_.c_str(), sqlite3_errstr(rc));
    db_ = nullptr;
  }
}

Store::EntryMap::iterator Store::Slot(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  return it;
}

void Store::MarkDirty(EntryMap::iterator it) {
  if (it->second.dirty) return;  // a key written twice in a frame is written once
  it->second.dirty = true;
  dirty_.push_back(it);
}

int Store::GetInt(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.type == ValueType::Int ? it->second.i : 0;
}

float Store::GetFloat(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.type == ValueType::Float ? it->second.f : 0.0f;
}

const std::string& Store::GetString(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.type == ValueType::String ? it->second.s
                                                                      : EmptyString();
}

bool Store::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

Store::ValueType Store::TypeOf(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() ? it->second.type : ValueType::None;
}

void Store::SetInt(std::string_view key, int value) {
  const auto it = Slot(key);
  Entry& e = it->second;
  e.own = true;  // this copy chose it: another copy's value never replaces it
  if (e.type == ValueType::Int && e.i == value) return;
  e.add = false;
  e.delta = 0;
  e.type = ValueType::Int;
  e.i = value;
  e.s.clear();
  MarkDirty(it);
}

void Store::SetFloat(std::string_view key, float value) {
  const auto it = Slot(key);
  Entry& e = it->second;
  e.own = true;  // this copy chose it: another copy's value never replaces it
  if (e.type == ValueType::Float && std::memcmp(&e.f, &value, sizeof value) == 0)
    return;  // bits: -0 and NaN too
  e.add = false;
  e.delta = 0;
  e.type = ValueType::Float;
  e.f = value;
  e.s.clear();
  MarkDirty(it);
}

void Store::SetString(std::string_view key, std::string_view value) {
  const auto it = Slot(key);
  Entry& e = it->second;
  e.own = true;  // this copy chose it: another copy's value never replaces it
  if (e.type == ValueType::String && e.s == value) return;
  e.add = false;
  e.delta = 0;
  e.type = ValueType::String;
  e.s.assign(value.data(), value.size());
  MarkDirty(it);
}

void Store::AddInt(std::string_view key, int delta) {
  const auto it = Slot(key);
  Entry& e = it->second;
  const int current = e.type == ValueType::Int ? e.i : 0;
  const int value = Saturate(static_cast<long long>(current) + delta);
  const bool counter =
      e.type == ValueType::Int || e.type == ValueType::None;  // absent counts from 0
  if (!counter || (e.dirty && !e.add)) {
    SetInt(key, value);  // a whole value set this frame (or another type) stays a whole value
    return;
  }
  if (delta == 0 && e.type == ValueType::Int) return;  // an absent key still becomes present
  e.type = ValueType::Int;
  e.i = value;
  e.add = true;
  e.delta += delta;
  MarkDirty(it);
}

int Store::AddOnDisk(const std::string& key, Entry& entry) {
  int rc = sqlite3_bind_text(add_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(add_, 2, entry.delta);
  if (rc == SQLITE_OK) rc = sqlite3_step(add_);
  if (rc == SQLITE_ROW) {
    entry.merged = sqlite3_column_int(add_, 0);
    rc = sqlite3_step(add_);
  }
  sqlite3_reset(add_);
  sqlite3_clear_bindings(add_);
  return rc;
}

int Store::Upsert(const std::string& key, const Entry& entry) {
  // The key and value live in the map until the step below is done, so no copies.
  int rc = sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(entry.type));
  if (rc == SQLITE_OK)
    rc = entry.type == ValueType::Int ? sqlite3_bind_int(upsert_, 3, entry.i)
                                      : sqlite3_bind_null(upsert_, 3);
  if (rc == SQLITE_OK)
    rc = entry.type == ValueType::Float ? sqlite3_bind_double(upsert_, 4, entry.f)
                                        : sqlite3_bind_null(upsert_, 4);
  if (rc == SQLITE_OK)
    rc = entry.type == ValueType::String
             ? sqlite3_bind_text(upsert_, 5, entry.s.data(), static_cast<int>(entry.s.size()),
                                 SQLITE_STATIC)
             : sqlite3_bind_null(upsert_, 5);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);  // drop the pointers into the map
  return rc;
}

void Store::Commit() { CommitNow(false); }

void Store::CommitNow(bool final) {
  if (dirty_.empty()) return;
  if (held_ && !RetryHeld(final)) return;  // kept in memory; tried again in a while
  if (final && db_) sqlite3_busy_timeout(db_, kFinalBusyMs);
  if (!db_) {  // no database at all: memory is all there is
    for (auto it : dirty_) it->second.dirty = false;
    dirty_.clear();
    return;
  }
  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  for (size_t n = 0; rc == SQLITE_DONE && n < dirty_.size(); ++n) {
    Entry& entry = dirty_[n]->second;
    rc = entry.add ? AddOnDisk(dirty_[n]->first, entry) : Upsert(dirty_[n]->first, entry);
  }
  if (rc == SQLITE_DONE) {
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
  }
  if (rc != SQLITE_DONE) {
    ReportCommitFailure(rc);
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    return;  // the entries stay dirty: the next commit tries again
  }
  for (auto it : dirty_) {
    Entry& entry = it->second;
    if (entry.add) entry.i = entry.merged;  // with what another copy added meanwhile
    entry.add = false;
    entry.delta = 0;
    entry.dirty = false;
  }
  dirty_.clear();
}

void Store::Refresh() {
  if (!db_ || held_ || inMemory_) return;
  OneShot version(db_, "PRAGMA data_version");
  if (!version.ok() || version.Int() == dataVersion_) return;
  std::string why;
  if (Load(&why) != AttachResult::Ok)
    std::fprintf(stderr, "store: cannot read %s again (%s); keeping what was read before\n",
                 path_.c_str(), why.c_str());
}

void Store::ReportCommitFailure(int rc) {
  const int primary = rc & 0xff;
  if (reportedFailures_.test(static_cast<size_t>(primary)))
    return;  // once per kind, not every frame
  reportedFailures_.set(static_cast<size_t>(primary));
  std::fprintf(stderr,
               "store: cannot save to %s (%s); keeping the changes and retrying every frame\n",
               path_.c_str(), Describe(db_, rc).c_str());
}

bool Store::HasPendingWrites() const { return !dirty_.empty(); }

std::vector<std::string> Store::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) keys.push_back(key);
  return keys;
}

const std::string& Store::path() const { return path_; }
bool Store::inMemory() const { return inMemory_; }
bool Store::recovered() const { return recovered_; }
bool Store::savingHeld() const { return held_; }
const std::string& Store::setAsidePath() const { return setAsidePath_; }

}  // namespace pp
