/*
 * Gives the store tests a throwaway folder, whole-file reads and writes, and a direct SQLite
 * connection, so that they can prepare and inspect files without going through the store. SQL
 * errors are reported as test failures rather than returned. The log reader works on the raw bytes
 * of the -wal file, so it opens no connection that could change what it counts.
 */
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pp::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pp_store_XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so the pattern holds the real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failure here returns from this helper only; the calling test goes on.
  ASSERT_TRUE(out.good()) << file;
}

bool Exists(const std::string& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as existing. An error gives
  // false.
  return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

RawDb::RawDb(const std::string& file, bool readOnly) {
  // A read-only connection does not create a missing file; the other kind does.
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << file << ": " << sqlite3_errstr(rc);
}

RawDb::~RawDb() { sqlite3_close_v2(db_); }

void RawDb::Exec(const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

std::string RawDb::Text(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  std::string text;
  const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
  // A NULL value has a null text pointer, so it ends up as "" just like a missing row. The text
  // belongs to the statement and must be copied before the finalize.
  if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
    text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return text;
}

long long RawDb::KvRows(const std::string& key) {
  sqlite3_stmt* stmt = nullptr;
  long long count = -1;
  EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv WHERE key = ?1", -1, &stmt, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db_);
  // Bound by length, so a key with a NUL inside is matched whole.
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return count;
}

int WalCommits(const std::string& dbFile) {
  // Log layout: a 32-byte header (page size at 8, salts at 16 and 20), then frames of a
  // 24-byte header (commit size at 4, nonzero on a transaction's last frame; salts at 8
  // and 12) and one page. Frames with old salts belong to an earlier, reset log.
  const std::string wal = ReadBytes(dbFile + "-wal");
  auto be32 = [&](size_t at) {
    // Going through uint8_t stops bytes from 0x80 up being sign-extended. The bytes 00 00 10 00
    // give 4096.
    return (uint32_t(uint8_t(wal[at])) << 24) | (uint32_t(uint8_t(wal[at + 1])) << 16) |
           (uint32_t(uint8_t(wal[at + 2])) << 8) | uint32_t(uint8_t(wal[at + 3]));
  };
  if (wal.size() < 32) return 0;
  const size_t pageSize = be32(8);
  int commits = 0;
  // With 4096-byte pages the frames start at 32, 4152, 8272 and so on. A frame cut short at the
  // end of the file is not counted.
  for (size_t at = 32; pageSize > 0 && at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
    if (be32(at + 8) != be32(16) || be32(at + 12) != be32(20)) break;
    if (be32(at + 4) != 0) ++commits;
  }
  return commits;
}

}  // namespace pp::test
