// "FbRules" from outside: the rules load (the loader repairs what is out of
// range), or the failure is reported and the folder left as it was.

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "store/LeagueRules.h"

namespace fb::fuzz::rules {
namespace {

constexpr const char* kName = "rules";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "FbRules", input);
  const FolderImage before = TakeImage(folder.Path());
  LeagueRulesContext context;
  context.leagueFolder = folder.Path();
  context.photosRoot = folder.Path() / "PlayerPhotos";
  ScriptedPrompt prompt;
  const auto loaded = LoadLeagueRules(context, prompt);
  if (loaded) return;
  if (prompt.History().empty()) Fail(kName, "a refused rules file said nothing");
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "a refused rules file changed the folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) { return {ReadFileBytes(source.leagueFolder / "FbRules")}; }

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::rules
