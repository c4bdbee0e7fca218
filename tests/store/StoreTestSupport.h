#pragma once

#include <string>

struct sqlite3;

namespace pp::test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& file);  // "" when missing
void WriteBytes(const std::string& file, const std::string& bytes);
bool Exists(const std::string& file);

// A plain SQLite connection beside the store, to look at the file the way another program would.
class RawDb {
 public:
  RawDb(const std::string& file, bool readOnly);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  sqlite3* get() const { return db_; }
  void Exec(const std::string& sql);                  // fails the test on error
  std::string Text(const std::string& sql);           // first column of the first row, "" when none
  long long KvRows(const std::string& key);           // rows of the store's table with that key

 private:
  sqlite3* db_ = nullptr;
};

// Committed transactions in the file's write-ahead log (commit frames of the current log).
int WalCommits(const std::string& dbFile);

}  // namespace pp::test
