/*
 * Keeps two copies of the program, and two threads of one copy, from writing a league folder at
 * the same time. Between processes this rests on `flock` on a lock file, held for as long as a
 * LeagueFolderLock lives or, for a folder this copy does not hold, for the life of one
 * FolderWriteGuard. The list of held folders joins the two: a guard looks there first and takes no
 * file lock of its own for a folder listed. Between threads, FolderCommitTurn lets one commit at a
 * time into each folder, through a separate mutex and list.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

// The folders this program holds, by device and inode so that any spelling
// of a folder's path finds it. The game thread writes while the window
// thread may open or close a folder, hence the mutex.
struct HeldFolder {
  dev_t device = 0;
  ino_t inode = 0;
  bool readOnly = false;
  // Live LeagueFolderLock objects on this folder; the entry goes when the last one does.
  int users = 0;
  int fd = -1;  // the lock file, open while the folder is held
};

std::mutex gHeldMutex;
std::vector<HeldFolder> gHeld;

// Call with `gHeldMutex` held, and use the iterator before the list changes.
std::vector<HeldFolder>::iterator FindHeld(dev_t device, ino_t inode) {
  return std::find_if(gHeld.begin(), gHeld.end(),
                      [&](const HeldFolder& h) { return h.device == device && h.inode == inode; });
}

const std::string kLockName(kFolderLockFileName);

// The folders whose commit turn is taken, and by which thread; a folder
// leaves the list when its turn is let go, so the list holds only commits
// under way.
std::mutex gTurnMutex;
std::condition_variable gTurnFreed;
std::vector<std::pair<FolderIdentity, std::thread::id>> gTurns;

auto FindTurn(FolderIdentity folder) {
  return std::find_if(gTurns.begin(), gTurns.end(), [&](const auto& turn) { return turn.first == folder; });
}

int OpenLockFile(int folderFd, const fs::path& folder, int flags) {
  ++FileCalls().opens;
  if (folderFd >= 0) return ::openat(folderFd, kLockName.c_str(), flags | O_CLOEXEC, 0644);
  return ::open((folder / kLockName).c_str(), flags | O_CLOEXEC, 0644);
}

// Never waits: a lock held elsewhere fails at once with EWOULDBLOCK, which callers read from errno
// to tell "in use" from other failures.
bool TakeLock(int fd, int operation) {
  ++FileCalls().writes;
  int result = 0;
  do {
    result = ::flock(fd, operation | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

std::string FolderInUseText(const fs::path& folder) {
  return "The league folder " + folder.string() +
         " is in use by another copy of the program. It is opened read-only: nothing is saved to it until it is "
         "opened again once the other copy has closed it.";
}

// A path that is no folder stays unregistered, and the destructor then does nothing. The mutex is
// held across opening and locking because `flock` belongs to the opening, not the process: two
// threads opening one folder together would otherwise refuse each other as if another copy had it.
LeagueFolderLock::LeagueFolderLock(fs::path folder) : folder_(std::move(folder)) {
  struct stat st {};
  ++FileCalls().reads;
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  registered_ = true;
  const std::lock_guard lock(gHeldMutex);
  const auto take = [&](HeldFolder& held) {
    held.fd = OpenLockFile(-1, folder_, O_RDWR | O_CREAT);
    // `flock` needs no write access, so a lock file that can only be read still serves.
    if (held.fd < 0) held.fd = OpenLockFile(-1, folder_, O_RDONLY);
    held.readOnly = false;
    if (held.fd >= 0 && !TakeLock(held.fd, LOCK_EX)) {
      // Read before the close, which may change errno.
      held.readOnly = errno == EWOULDBLOCK;
      sys::Close(held.fd);
      held.fd = -1;
    }
  };
  if (const auto held = FindHeld(device_, inode_); held != gHeld.end()) {
    ++held->users;
    // Opening a folder again is the moment a read-only one may become this
    // copy's, once the other copy has let it go.
    if (held->readOnly) take(*held);
    // A copy taken at this moment: a later opening that wins the lock updates the shared entry,
    // not the objects made earlier.
    readOnly_ = held->readOnly;
    return;
  }
  HeldFolder held{device_, inode_, false, 1, -1};
  take(held);
  readOnly_ = held.readOnly;
  // A folder refused as read-only is listed too, since that entry is what makes FolderWriteGuard
  // turn writes away.
  gHeld.push_back(held);
}

LeagueFolderLock::~LeagueFolderLock() {
  if (!registered_) return;
  const std::lock_guard lock(gHeldMutex);
  const auto held = FindHeld(device_, inode_);
  if (held == gHeld.end() || --held->users > 0) return;
  // Closing the descriptor lets the lock go; the lock file itself stays in the folder.
  if (held->fd >= 0) sys::Close(held->fd);
  gHeld.erase(held);
}

const LeagueFolderLock& HoldOpenLeagueFolder(const fs::path& folder) {
  static std::mutex openMutex;
  static std::unique_ptr<LeagueFolderLock> open;
  // The new lock is made before the old one is dropped. Opening the same folder again takes
  // `users` from 1 to 2 and back to 1, so the lock file is not closed in between. The returned
  // reference lasts until the next call.
  auto next = std::make_unique<LeagueFolderLock>(folder);
  const std::lock_guard lock(openMutex);
  open.swap(next);
  return *open;
}

int RemoveStaleTemporaries(const fs::path& folder) {
  const auto isTemporary = [](std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    // The shortest match is like ".a.1.tmp": a dot, a name, a dot, digits and the suffix.
    // ".123.tmp" is as long but fails below, as its last dot before the suffix is at 0 and not at
    // 2 or later.
    if (name.size() < 1 + 1 + 1 + 1 + kSuffix.size() || name.front() != '.' || !name.ends_with(kSuffix)) return false;
    name.remove_suffix(kSuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < 2 || dot + 1 == name.size()) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  int removed = 0;
  // A folder that cannot be listed counts as empty, giving 0.
  for (const std::string& name : sys::ListFolder(folder).value_or(std::vector<std::string>{})) {
    if (!isTemporary(name)) continue;
    const fs::path path = folder / name;
    struct stat st {};
    if (sys::Status(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    BeforeFileChange();
    if (sys::Unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

FolderWriteGuard::FolderWriteGuard(const fs::path& folder, Access access) : FolderWriteGuard(-1, folder, access) {}

FolderWriteGuard::FolderWriteGuard(int folderFd, const fs::path& folder, Access access) {
  {
    // Covers only the look into the list, not the work on the lock file below.
    const std::lock_guard lock(gHeldMutex);
    if (!gHeld.empty()) {
      struct stat st {};
      ++FileCalls().reads;
      const int found = folderFd >= 0 ? ::fstat(folderFd, &st) : ::stat(folder.c_str(), &st);
      if (found == 0) {
        if (const auto held = FindHeld(st.st_dev, st.st_ino); held != gHeld.end()) {
          if (held->readOnly)
            throw FileError(folder,
                            "Nothing was saved: the league folder was opened read-only, as another copy of the "
                            "program was using it");
          // This copy already has the folder. Locking a second opening of the file would run into
          // its own exclusive lock.
          return;
        }
      }
    }
  }
  // Only a copy that holds a folder makes its lock file: with none there,
  // no copy holds it.
  fd_ = OpenLockFile(folderFd, folder, O_RDONLY);
  if (fd_ < 0) return;
  // Guards with shared locks can overlap across processes; one taken `Alone`, or a copy holding
  // the folder, shuts the others out.
  if (!TakeLock(fd_, access == Access::Alone ? LOCK_EX : LOCK_SH)) {
    const bool inUse = errno == EWOULDBLOCK;
    sys::Close(fd_);
    fd_ = -1;
    if (inUse) throw FileError(folder, "Nothing was saved: another copy of the program is using the league folder");
  }
}

FolderWriteGuard::~FolderWriteGuard() {
  if (fd_ >= 0) sys::Close(fd_);
}

// Waits until the folder's turn is free. A thread that already has it would wait for itself
// forever, which HeldByThisThread lets a caller check beforehand.
FolderCommitTurn::FolderCommitTurn(FolderIdentity folder) : folder_(folder) {
  std::unique_lock lock(gTurnMutex);
  gTurnFreed.wait(lock, [&] { return FindTurn(folder) == gTurns.end(); });
  gTurns.emplace_back(folder, std::this_thread::get_id());
}

FolderCommitTurn::~FolderCommitTurn() {
  {
    const std::lock_guard lock(gTurnMutex);
    gTurns.erase(FindTurn(folder_));
  }
  // Waiters for different folders share this one condition, so waking a single thread might pick
  // one whose folder is still taken.
  gTurnFreed.notify_all();
}

std::unique_ptr<FolderCommitTurn> FolderCommitTurn::TryTake(FolderIdentity folder) {
  const std::lock_guard lock(gTurnMutex);
  if (FindTurn(folder) != gTurns.end()) return nullptr;
  // Added under the same lock as the check, so no other thread can take the turn in between.
  gTurns.emplace_back(folder, std::this_thread::get_id());
  return std::unique_ptr<FolderCommitTurn>(new FolderCommitTurn(folder, Taken{}));
}

bool FolderCommitTurn::HeldByThisThread(FolderIdentity folder) {
  const std::lock_guard lock(gTurnMutex);
  const auto turn = FindTurn(folder);
  return turn != gTurns.end() && turn->second == std::this_thread::get_id();
}

}  // namespace fb
