/*
 * Fixes the build date at compile time and words it as the version label.
 */
#include "store/VersionLabel.h"

namespace fb {

namespace {
// Taken when this file is compiled, so an incremental build that skips it keeps the older date.
constexpr std::optional<BuildDate> kBuildDate = ParseCompilerDate(__DATE__);
static_assert(kBuildDate.has_value(), "the compiler's date text has an unexpected form");
}  // namespace

BuildDate ProgramBuildDate() { return *kBuildDate; }

std::string VersionText(const BuildDate& date) {
  return "Version: " + std::to_string(date.month) + "-" + std::to_string(date.day) + "-" + std::to_string(date.year);
}

}  // namespace fb
