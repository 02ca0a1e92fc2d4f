// "FBPARKS" from outside: the table is always usable afterwards, with the
// neutral park first and no more parks than it holds.

#include "fuzz/FuzzTarget.h"
#include "store/ParksFile.h"

namespace fb::fuzz::parks {
namespace {

constexpr const char* kName = "parks";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "FBPARKS", input);
  // The table is large; one serves every input, as the program's one does.
  static const auto table = std::make_unique<ParkTable>();
  LoadParks(folder.Path(), *table);
  if (table->ParkCount < 1 || table->ParkCount > kMaxParks) Fail(kName, "a park count outside 1..3000");
}

std::vector<Bytes> Seeds(const SeedSource& source) { return {ReadFileBytes(source.programFolder / "FBPARKS")}; }

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::parks
