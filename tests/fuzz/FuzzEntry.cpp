// The entry libFuzzer drives: one target, chosen when the program is built.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fb::fuzz::Target* target = [] {
    for (const auto& t : fb::fuzz::Targets())
      if (t.name == FB_FUZZ_TARGET_NAME) return &t;
    fb::fuzz::Fail(FB_FUZZ_TARGET_NAME, "no such target in this build");
  }();
  target->run(fb::fuzz::Input(data, size));
  return 0;
}
