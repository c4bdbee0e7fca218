// A save folder the game can read but not write (read-only, or a store the player does not own):
// the menu shows the saved gold, a line over the screen says the game cannot save, the session's
// writes wait in memory, and they reach the file once writing works again. Tests may run as root,
// where chmod stops nothing, so the refusal comes from a SQLite file layer of the test's own that
// answers as a read-only folder does.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/StoreNotice.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

// Over the default file layer: while `blocked`, the store file opens for reading only and no
// file can be made or removed beside it, as in a folder without write permission.
class ReadOnlyFolderVfs {
 public:
  ReadOnlyFolderVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "padpilot-test-read-only-folder";
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
  }
  ~ReadOnlyFolderVfs() { sqlite3_vfs_unregister(&vfs_); }
  ReadOnlyFolderVfs(const ReadOnlyFolderVfs&) = delete;
  ReadOnlyFolderVfs& operator=(const ReadOnlyFolderVfs&) = delete;

  bool blocked = false;

 private:
  static ReadOnlyFolderVfs& Of(sqlite3_vfs* vfs) {
    return *static_cast<ReadOnlyFolderVfs*>(vfs->pAppData);
  }
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                  int* outFlags) {
    ReadOnlyFolderVfs& self = Of(vfs);
    if (self.blocked && (flags & SQLITE_OPEN_READWRITE)) {
      const bool exists = name && std::filesystem::exists(name);
      if (!(flags & SQLITE_OPEN_MAIN_DB) || !exists) return SQLITE_CANTOPEN;
      // What the file layer does when open(O_RDWR) is refused: read-only, and says so.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    return self.base_->xOpen(self.base_, name, file, flags, outFlags);
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    ReadOnlyFolderVfs& self = Of(vfs);
    if (self.blocked) return SQLITE_IOERR_DELETE;
    return self.base_->xDelete(self.base_, name, syncDir);
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

const GameSprites& Sprites() {
  static const GameSprites sprites;
  return sprites;
}

std::string TextOf(Harness& h, const char* name) {
  GameObject* o = h.Find(name);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : std::string("<no text>");
}

TEST(UnwritableStore, TheMenuShowsTheSavedGoldAndTheWritesAreSavedOnceWritingWorks) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("padpilot-unwritable-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "store.db").string();
  {
    auto saved = Store::Open(file);
    saved->SetInt(keys::kOverallScore, 4321);
    saved->SetInt(keys::kKvPlayClicked, 7);
    saved->Commit();
  }  // closed cleanly: the file alone, no log beside it

  ReadOnlyFolderVfs vfs;
  vfs.blocked = true;
  testing::internal::CaptureStderr();
  auto store = Store::Open(file);
  const std::string opened = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store->savingHeld()) << opened;
  EXPECT_NE(opened.find("cannot write to " + file), std::string::npos) << opened;
  EXPECT_NE(opened.find("showing the saved game"), std::string::npos) << opened;

  {
    Harness h(std::move(store), 1, 1.0f / 60.0f);
    RegisterScenes(h.engine().scenes(), Sprites());
    StoreNotice notice(h.engine());
    h.engine().AddSystem(&notice);
    h.store().SetString(keys::kKvMaxAdContentRating, "MA");  // no age gate over the hangar
    h.store().SetInt(keys::kKvNpa, 0);
    testing::internal::CaptureStderr();
    h.Load(0);
    h.Step(3);
    EXPECT_EQ(TextOf(h, "OverallScore"), "4321");
    EXPECT_TRUE(notice.shown());
    h.store().AddInt(keys::kOverallScore, 250);  // a prize, say, while nothing can be saved
    h.Step(10);
    EXPECT_TRUE(h.store().HasPendingWrites());

    vfs.blocked = false;  // space freed, permission given back
    for (int frame = 0; frame < 120 && h.store().HasPendingWrites(); ++frame) h.Step();
    h.Step();  // the notice follows the store at the start of a frame
    const std::string later = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(h.store().HasPendingWrites());
    EXPECT_FALSE(h.store().savingHeld());
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(later.find("cannot write"), std::string::npos)
        << "said once, at the start: " << later;
    EXPECT_NE(later.find("can be written again"), std::string::npos) << later;
  }

  auto reopened = Store::Open(file);
  EXPECT_FALSE(reopened->savingHeld());
  EXPECT_EQ(reopened->GetInt(keys::kOverallScore), 4321 + 250);
  EXPECT_EQ(reopened->GetInt(keys::kKvPlayClicked), 7);
  EXPECT_EQ(reopened->GetInt(keys::kNotTheFirstTime), 1);  // the menu start's own writes
  EXPECT_EQ(reopened->GetString(keys::kKvMaxAdContentRating), "MA");
  if (!testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
