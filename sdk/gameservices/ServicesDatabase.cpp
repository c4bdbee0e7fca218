/*
 * Keeps best scores and achievement progress in SQLite through five statements prepared once at
 * opening and reused by every call. The constructor tries the file first and falls back to an
 * in-memory database, so callers work the same way with either. Each method binds its values,
 * steps, then resets its statement so that the next call can use it. If neither database opens,
 * the statements stay null and the methods return false, zero or an empty list.
 */
#include "sdk/gameservices/ServicesDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace pp {

namespace {

// Runs at every opening. Tables that exist already are left as they are, even with other columns;
// such a mismatch shows up when the statements are prepared.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT PRIMARY KEY, best INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, progress REAL NOT NULL,"
    " first_reported INTEGER NOT NULL);";

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call. Parameter
// indexes start at 1.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

ServicesDatabase::ServicesDatabase(const std::string& path) {
  if (!path.empty() && Open(path)) {
    persistent_ = true;
    return;
  }
  if (!Open(":memory:")) {
    std::fprintf(stderr, "gameservices: cannot open an in-memory database; reports are dropped\n");
  }
}

// Statements go before the connection, since sqlite3_close refuses to close while one is left.
// Finalizing a null statement does nothing.
ServicesDatabase::~ServicesDatabase() {
  for (sqlite3_stmt* s : {submit_, best_, progress_, readProgress_, unlocked_}) {
    sqlite3_finalize(s);
  }
  sqlite3_close(db_);
}

// On failure db_ and every statement are null again, which lets the constructor call this a second
// time for the in-memory database.
bool ServicesDatabase::Open(const std::string& path) {
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open_v2(path.c_str(), &db,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                      SQLITE_OK;
  char* err = nullptr;
  // SQLite may hand back a connection even when opening fails, so the failure path closes it too.
  // A file that is not a database is usually noticed only here, when the schema first reads it.
  if (!opened || sqlite3_exec(db, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "gameservices: cannot use %s (%s); its state lasts until exit\n",
                 path.c_str(), err ? err : (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_free(err);
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK;
  };
  // Both upserts keep the larger value: 90 submitted over a saved 120 leaves 120. first_reported
  // takes the row count before the insert, so new achievements get 0, 1, 2 and so on, and later
  // reports leave that number alone.
  const bool ok =
      prepare("INSERT INTO scores(leaderboard, best) VALUES(?1, ?2) ON CONFLICT(leaderboard) "
              "DO UPDATE SET best = MAX(best, excluded.best)",
              &submit_) &&
      prepare("SELECT best FROM scores WHERE leaderboard = ?1", &best_) &&
      prepare("INSERT INTO achievements(id, progress, first_reported) VALUES(?1, ?2, "
              "(SELECT COUNT(*) FROM achievements)) ON CONFLICT(id) "
              "DO UPDATE SET progress = MAX(progress, excluded.progress)",
              &progress_) &&
      prepare("SELECT progress FROM achievements WHERE id = ?1", &readProgress_) &&
      prepare("SELECT id FROM achievements WHERE progress >= 100.0 ORDER BY first_reported",
              &unlocked_);
  if (!ok) {
    std::fprintf(stderr, "gameservices: %s has an unexpected layout (%s); its state lasts until exit\n",
                 path.c_str(), sqlite3_errmsg(db_));
    // The pointers are cleared because the next Open may stop before preparing all five, and the
    // destructor would then finalize a stale one again.
    for (sqlite3_stmt** s : {&submit_, &best_, &progress_, &readProgress_, &unlocked_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

// True means the statement ran, not that the score became the new best.
bool ServicesDatabase::SubmitScore(const std::string& leaderboardId, int64_t score) {
  if (!submit_) return false;
  BindText(submit_, 1, leaderboardId);
  sqlite3_bind_int64(submit_, 2, score);
  const bool ok = sqlite3_step(submit_) == SQLITE_DONE;
  sqlite3_reset(submit_);
  sqlite3_clear_bindings(submit_);
  return ok;
}

// out is written only when a row is found, so the caller's value survives a false result.
bool ServicesDatabase::BestScore(const std::string& leaderboardId, int64_t& out) const {
  if (!best_) return false;
  BindText(best_, 1, leaderboardId);
  const bool found = sqlite3_step(best_) == SQLITE_ROW;
  if (found) out = sqlite3_column_int64(best_, 0);
  sqlite3_reset(best_);
  sqlite3_clear_bindings(best_);
  return found;
}

bool ServicesDatabase::SetProgress(const std::string& achievementId, double percent) {
  if (!progress_) return false;
  BindText(progress_, 1, achievementId);
  sqlite3_bind_double(progress_, 2, percent);
  const bool ok = sqlite3_step(progress_) == SQLITE_DONE;
  sqlite3_reset(progress_);
  sqlite3_clear_bindings(progress_);
  return ok;
}

double ServicesDatabase::Progress(const std::string& achievementId) const {
  if (!readProgress_) return 0;
  BindText(readProgress_, 1, achievementId);
  double value = 0;
  if (sqlite3_step(readProgress_) == SQLITE_ROW) value = sqlite3_column_double(readProgress_, 0);
  sqlite3_reset(readProgress_);
  sqlite3_clear_bindings(readProgress_);
  return value;
}

// Each id is copied before the next step, which invalidates the column's text pointer.
std::vector<std::string> ServicesDatabase::Unlocked() const {
  std::vector<std::string> ids;
  if (!unlocked_) return ids;
  while (sqlite3_step(unlocked_) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(unlocked_, 0));
    ids.emplace_back(text ? text : "");
  }
  sqlite3_reset(unlocked_);
  return ids;
}

}  // namespace pp
