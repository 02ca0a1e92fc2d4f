#pragma once
// A second copy of the program, as a child process, that opens a league
// folder and holds it until the test lets it go on; then it runs its last
// step and ends. The test process itself plays the other copy.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/FolderLock.h"

namespace fb::test {

class OtherCopy {
 public:
  // `last` runs in the child after Release, still holding the folder; its
  // result is the child's exit status.
  OtherCopy(const std::filesystem::path& folder, std::function<bool()> last) {
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(toParent[0]);
      ::close(toChild[1]);
      bool ok = false;
      {
        const LeagueFolderLock lock(folder);
        const char held = lock.ReadOnly() ? 'r' : 'w';
        ok = ::write(toParent[1], &held, 1) == 1;
        char go = 0;
        ok = ok && ::read(toChild[0], &go, 1) == 1 && last();
      }
      ::_exit(ok ? 0 : 1);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    toChild_ = toChild[1];
    char held = 0;
    if (::read(toParent[0], &held, 1) == 1) heldWritable_ = held == 'w';
    ::close(toParent[0]);
  }
  ~OtherCopy() { Release(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  // The child took the folder for itself.
  bool Holds() const { return heldWritable_; }

  // Lets the child run its last step and waits for its end; true when the
  // step succeeded.
  bool Release() {
    if (child_ <= 0) return false;
    const char go = 'g';
    [[maybe_unused]] const auto sent = ::write(toChild_, &go, 1);
    ::close(toChild_);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t child_ = -1;
  int toChild_ = -1;
  bool heldWritable_ = false;
};

}  // namespace fb::test
