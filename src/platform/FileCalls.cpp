#include "platform/FileCalls.h"

namespace fb {

namespace {
FileChangeHook gFileChangeHook = nullptr;
}  // namespace

FileCallCounts& FileCalls() {
  static FileCallCounts counts;
  return counts;
}

void SetFileChangeHookForTests(FileChangeHook hook) { gFileChangeHook = hook; }

void BeforeFileChange() {
  if (gFileChangeHook) gFileChangeHook();
}

}  // namespace fb
