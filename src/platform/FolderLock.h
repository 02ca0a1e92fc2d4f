#pragma once
// One copy of the program at a time writes a league folder.
//
// A copy that opens a league folder holds an advisory lock on a lock file in
// it until it closes the folder; the figures it keeps in memory (a loaded
// team, the schedule, the leaders) were read while it held the lock, so what
// it writes back cannot undo another copy's work. A lock taken only around
// each save would not do: a copy that loaded a team before another copy
// played its games would still write the old figures back after them.
//
// A second copy that opens a held folder opens it read-only: every write to
// it is refused with a message that says why, until the folder is opened
// again once the other copy has let it go. Every writer of the platform
// layer asks before it writes; a folder this program does not hold (a
// report folder, a league being built) is written freely unless another copy
// holds it.

#include <sys/types.h>

#include <compare>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fb {

namespace fs = std::filesystem;

// The lock file's name in a league folder.
inline constexpr std::string_view kFolderLockFileName = ".FbLock";

// What the user is told when a league folder opens read-only.
std::string FolderInUseText(const fs::path& folder);

class LeagueFolderLock {
 public:
  // Takes the folder's lock, or opens it read-only when another copy of the
  // program holds it. A folder that is missing or takes no lock file (a
  // read-only medium) is held as far as this program goes: nothing can be
  // written to it anyway.
  explicit LeagueFolderLock(fs::path folder);
  ~LeagueFolderLock();
  LeagueFolderLock(const LeagueFolderLock&) = delete;
  LeagueFolderLock& operator=(const LeagueFolderLock&) = delete;

  const fs::path& Folder() const { return folder_; }
  // Another copy of the program held the folder when it was opened.
  bool ReadOnly() const { return readOnly_; }

 private:
  fs::path folder_;
  bool readOnly_ = false;
  bool registered_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// The league folder this copy of the program has open, held until another is
// opened or the program ends; the new folder is taken before the last one
// goes, so that reopening a folder never lets another copy in between.
const LeagueFolderLock& HoldOpenLeagueFolder(const fs::path& folder);

// Removes the temporary files a whole-file replacement leaves when a kill
// cuts it short ("." name "." number ".tmp"); other files stay. Only the one
// writer of the folder may call it: another's temporary may be in use.
// Returns how many went.
int RemoveStaleTemporaries(const fs::path& folder);

// Held for the length of one write to a folder (a commit, a file replaced):
// throws FileError when this program opened the folder read-only or when
// another copy holds it; meanwhile no other copy can take the folder.
// Writers of this program share the folder; a commit that an interrupted
// save left is finished only by a writer that has the folder to itself.
class FolderWriteGuard {
 public:
  enum class Access { Shared, Alone };
  explicit FolderWriteGuard(const fs::path& folder, Access access = Access::Shared);
  // `folderFd` is the folder opened (for reading, or with O_PATH), or -1 to go by the path.
  FolderWriteGuard(int folderFd, const fs::path& folder, Access access = Access::Shared);
  ~FolderWriteGuard();
  FolderWriteGuard(const FolderWriteGuard&) = delete;
  FolderWriteGuard& operator=(const FolderWriteGuard&) = delete;

 private:
  int fd_ = -1;
};

// A folder as the system knows it, whatever the spelling of its path.
struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FolderIdentity&) const = default;
};

// One commit at a time on a folder within this program. Its threads may
// write one folder at once (the host's resume saves on the game thread
// beside a save of the windows, the season's saving thread beside a load),
// and every commit on a folder uses the folder's one journal: two at once
// would remove or cut short each other's journal while the other still
// changes its files. Held from before the journal is made until it is
// removed. A thread that takes two folders' turns takes them in the order
// of their identities, so two such threads never wait on each other.
class FolderCommitTurn {
 public:
  // Waits while another commit of this program has the folder's turn.
  explicit FolderCommitTurn(FolderIdentity folder);
  ~FolderCommitTurn();
  FolderCommitTurn(const FolderCommitTurn&) = delete;
  FolderCommitTurn& operator=(const FolderCommitTurn&) = delete;

  // The turn if no commit of this program has it; null otherwise.
  static std::unique_ptr<FolderCommitTurn> TryTake(FolderIdentity folder);
  // A commit of the calling thread has the folder's turn: waiting for it
  // would never end.
  static bool HeldByThisThread(FolderIdentity folder);

 private:
  struct Taken {};
  FolderCommitTurn(FolderIdentity folder, Taken) : folder_(folder) {}
  FolderIdentity folder_;
};

}  // namespace fb
