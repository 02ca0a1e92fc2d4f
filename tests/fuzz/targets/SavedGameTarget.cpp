// A saved game left in the league folder by another game: the first save of
// a new game of the same teams either asks once and leaves that file as it
// was, or replaces it with a whole saved game of its own; never a report of
// a failed write in a folder of its own. The input's bytes also stand for a
// file name the resume list would test for a previous-play copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SnapServices.h"
#include "engine/snap/SavedGame.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::fuzz::saved_game {
namespace {

constexpr const char* kName = "savedgame";

class BlankImage final : public PostGameRecords {
 public:
  void UpdatePlayStats(Game&, GameEnvironment&) override {}
  std::vector<std::uint8_t> BoxScoreImage(Game&, GameEnvironment&) override {
    return std::vector<std::uint8_t>(kResumeRecordsAt, 0);
  }
};

void Run(Input input) {
  static_cast<void>(IsPreviousPlayCopy(std::string(input.begin(), input.end())));

  Scratch folder;
  auto game = test::MakeFixtureGame();
  game->Side(1).team.city = "Visitors";
  game->Side(2).team.city = "Homers";
  game->situation.CoachControl = {' ', 'H', 'C', ' ', ' '};
  const auto older = folder.Path() / "Visitors @ Homers.HAL";
  WriteFileBytes(older, input);

  test::TestEnvironment environment;
  environment.program->setup.LeagueFolder = folder.Path();
  ScriptedPrompt prompt(PromptAnswer::No);
  BlankImage image;
  GameEnvironment& env = environment.Env();
  env.prompt = &prompt;
  env.postGame = &image;
  SaveResumePoint(*game, env);

  if (prompt.History().size() > 1) Fail(kName, "more than one message");
  const bool asked = prompt.History().size() == 1 && prompt.History()[0].text.find("Replace") != std::string::npos;
  if (prompt.History().size() == 1 && !asked) Fail(kName, "a folder of its own could not be written");
  const Bytes kept = ReadFileBytes(older);
  if (asked) {
    if (kept != Bytes(input.begin(), input.end())) Fail(kName, "the kept game was changed");
    if (ReadFileBytes(folder.Path() / "Visitors @ Homers 2.HAL").size() != kSavedGameLength)
      Fail(kName, "the new game was not saved under the next name");
  } else if (kept.size() != kSavedGameLength || kept[kResumeRecordsAt] != ResumePlayerState::kMarker) {
    Fail(kName, "the older file was neither kept nor replaced by a whole saved game");
  }
}

// A saved game stopped in the second quarter, and one at the end of the
// fourth: the box score's game-state record holds the quarter at byte 325
// and the clock at 326.
std::vector<Bytes> Seeds(const SeedSource&) {
  std::vector<Bytes> seeds;
  for (const int quarter : {2, 4}) {
    Bytes bytes(kSavedGameLength, 0);
    bytes[325] = static_cast<std::uint8_t>(quarter);
    StoreInteger(&bytes[326], static_cast<std::int16_t>(quarter == 4 ? 0 : 431));
    bytes[kResumeRecordsAt] = ResumePlayerState::kMarker;
    seeds.push_back(std::move(bytes));
  }
  return seeds;
}

// Each input writes half a megabyte or more.
const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::saved_game
