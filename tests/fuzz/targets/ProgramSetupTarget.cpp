// The program's set-up record from outside (a program folder copied from
// another machine, or a file damaged on disk). The load either gives a
// set-up whose season folder exists and whose ordinals and labels are made,
// or says why it could not read the file and changes nothing. Asked to make a
// missing season folder, the target answers No: a damaged record may name
// any folder at all, and the person is asked before one is made.

#include <filesystem>

#include "fuzz/FuzzTarget.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "store/ProgramSetup.h"

namespace fb::fuzz::program_setup {
namespace {

constexpr const char* kName = "setup";
const std::string kFile(kProgramSetupFileName);

void Run(Input input) {
  Scratch root;
  const DataFolders folders = DataFoldersAt(root.Path());
  std::filesystem::create_directories(folders.program);
  std::filesystem::create_directories(folders.seasons);
  WriteFileBytes(folders.program / kFile, input);
  const FolderImage before = TakeImage(root.Path());

  ScriptedPrompt prompt(PromptAnswer::No);
  const auto setup = LoadProgramSetup(folders, ScreenExtent{15360, 11520}, prompt);
  if (!setup) {
    if (prompt.History().empty()) Fail(kName, "a refused set-up said nothing");
    if (!(TakeImage(root.Path()) == before)) Fail(kName, "a refused set-up changed a file");
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(setup->LeagueFolder, ec)) Fail(kName, "a season folder that is not there");
  if (setup->OrdinalTexts[99] != "99th" || setup->RouteDepthLabels[5] != "SMLB+")
    Fail(kName, "the derived texts were not made");
}

// The record a first start writes, after every upgrade.
std::vector<Bytes> Seeds(const SeedSource&) {
  Scratch root;
  const DataFolders folders = DataFoldersAt(root.Path());
  std::filesystem::create_directories(folders.program);
  ScriptedPrompt prompt(PromptAnswer::No);
  if (!LoadProgramSetup(folders, ScreenExtent{15360, 11520}, prompt)) Fail(kName, "a first start read no set-up");
  return {ReadFileBytes(folders.program / kFile)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::program_setup
