// The game-services platform's own saved state, in its own SQLite file: each leaderboard's best
// score and each achievement's progress. Prepared statements only. A file that cannot be opened
// or is not a database is reported once and the platform keeps its state in memory instead.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pp {

class ServicesDatabase {
 public:
  explicit ServicesDatabase(const std::string& path);  // "" keeps everything in memory
  ~ServicesDatabase();
  ServicesDatabase(const ServicesDatabase&) = delete;
  ServicesDatabase& operator=(const ServicesDatabase&) = delete;

  // Keeps score as the leaderboard's best when it beats the saved one.
  bool SubmitScore(const std::string& leaderboardId, int64_t score);
  // The leaderboard's best score; false when none was reported.
  bool BestScore(const std::string& leaderboardId, int64_t& out) const;
  // Raises the achievement's progress (per cent, 0 to 100) to percent if higher.
  bool SetProgress(const std::string& achievementId, double percent);
  // The achievement's progress; 0 when never reported.
  double Progress(const std::string& achievementId) const;
  // The ids of the achievements at 100 per cent, in the order they were first reported.
  std::vector<std::string> Unlocked() const;

  bool persistent() const { return persistent_; }  // false: the file could not be used

 private:
  bool Open(const std::string& path);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* submit_ = nullptr;
  sqlite3_stmt* best_ = nullptr;
  sqlite3_stmt* progress_ = nullptr;
  sqlite3_stmt* readProgress_ = nullptr;
  sqlite3_stmt* unlocked_ = nullptr;
  bool persistent_ = false;
};

}  // namespace pp
