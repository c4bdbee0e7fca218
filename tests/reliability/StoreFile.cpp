/*
 * Checks and creates database files through the SQLite C API. Each call opens its own connection
 * and closes it on success and failure alike, so no handle or lock is left when the game opens the
 * same file next.
 */
#include "tests/reliability/StoreFile.h"

#include <sqlite3.h>

#include <string>

namespace pp::test {

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  // Read-write like the game: a write-ahead log left by a killed process is replayed first.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string why = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, and it must still be closed;
    // closing null does nothing.
    sqlite3_close(db);
    return why;
  }
  std::string rows;
  sqlite3_stmt* st = nullptr;
  // Opening does not yet read the file, so one that is not a database is reported here or at the
  // first step.
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    rows = std::string("cannot check: ") + sqlite3_errmsg(db);
  } else {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      if (!rows.empty()) rows += "\n";
      rows += text ? reinterpret_cast<const char*>(text) : "(null)";
    }
    // Added to the rows already read, so a check that breaks off can't return a plain "ok".
    if (rc != SQLITE_DONE) rows += std::string("\nstep failed: ") + sqlite3_errmsg(db);
  }
  // Finalized first, because sqlite3_close refuses a connection with a live statement; a null
  // statement is ignored.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

bool WriteForeignDatabase(const std::string& file, int applicationId, int userVersion) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  // PRAGMA takes no bound parameters; the numbers are formatted integers, not outside text.
  const std::string marks = "PRAGMA application_id=" + std::to_string(applicationId) +
                            ";PRAGMA user_version=" + std::to_string(userVersion) + ";";
  // CREATE TABLE fails if photos already exists, so callers remove the old file first. The marks
  // are set only once the table is in.
  const bool ok = sqlite3_exec(db,
                               "CREATE TABLE photos(id INTEGER PRIMARY KEY, caption TEXT);"
                               "INSERT INTO photos(caption) VALUES('a pier at dusk');",
                               nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, marks.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace pp::test
