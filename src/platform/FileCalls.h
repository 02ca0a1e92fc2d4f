#pragma once
// Counts of the file system calls the program makes, so a benchmark can say
// what one operation costs the system and a test can hold it to a budget.

#include <cstdint>

namespace fb {

struct FileCallCounts {
  std::uint64_t opens = 0;
  std::uint64_t reads = 0;   // reads and status queries
  std::uint64_t writes = 0;  // writes, truncations and removals
  std::uint64_t renames = 0;
  std::uint64_t syncs = 0;
  std::uint64_t scans = 0;  // directory listings

  std::uint64_t Total() const { return opens + reads + writes + renames + syncs + scans; }
};

// The counts since the program started; callers take differences.
FileCallCounts& FileCalls();

// Tests only: called before every call that changes a file, so a test can
// stop a process at each of them in turn. Null in the program.
using FileChangeHook = void (*)();
void SetFileChangeHookForTests(FileChangeHook hook);
void BeforeFileChange();

}  // namespace fb
