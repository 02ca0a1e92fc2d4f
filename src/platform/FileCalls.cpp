#include "platform/FileCalls.h"

namespace fb {

namespace {
FileChangeHook gFileChangeHook = nullptr;
}  // namespace

FileCallCounts& FileCalls() {
  thread_local FileCallCounts counts;
  return counts;
}

void SetFileChangeHookForTests(FileChangeHook hook) { gFileChangeHook = hook; }

void BeforeFileChange() {
  if (gFileChangeHook) gFileChangeHook();
}

}  // namespace fb
