// "PLAYOFFS" from outside as the end of a game reads it, through the folder
// transaction: the read never fails on content, and it gives the same
// bracket as the league's own load of the same file.

#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "postgame/GameResults.h"
#include "store/PlayoffsFile.h"

namespace fb::fuzz::playoffs_session {
namespace {

constexpr const char* kName = "playoffs-session";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / std::string(kPlayoffsFileName), input);
  static const auto throughSession = std::make_unique<Playoffs>();
  static const auto loaded = std::make_unique<Playoffs>();
  {
    FolderSession season(folder.Path());
    if (!ReadPlayoffs(season, *throughSession)) Fail(kName, "a readable file was refused");
  }
  ScriptedPrompt prompt;
  if (!LoadPlayoffs(folder.Path(), *loaded, prompt)) Fail(kName, "the league's load refused a readable file");
  if (EncodeRecord(*throughSession) != EncodeRecord(*loaded)) Fail(kName, "the two reads disagree");
  const PlayoffRecord& inUse = throughSession->InUse();
  if (inUse.PlayoffMarker130 != kPlayoffsMarker || inUse.PlayoffMarker132 != kPlayoffsMarker)
    Fail(kName, "the defaults of the record in use were not filled");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  Playoffs plain;
  Playoffs bracket;
  PlayoffRecord& r = bracket.InUse();
  r.PlayoffMarker130 = kPlayoffsMarker;
  r.PlayoffMarker132 = kPlayoffsMarker;
  r.ReseedBetweenRounds = 1;
  for (int seed = 1; seed <= kPlayoffSeeds; ++seed) r.PlayoffSeedTeams[seed] = static_cast<std::uint8_t>(seed);
  for (int g = 1; g <= 8; ++g) {
    r.PlayoffHomeTeams[g] = static_cast<std::uint8_t>(2 * g - 1);
    r.PlayoffVisitorTeams[g] = static_cast<std::uint8_t>(2 * g);
  }
  const auto a = EncodeRecord(plain);
  const auto b = EncodeRecord(bracket);
  return {Bytes(a.begin(), a.end()), Bytes(b.begin(), b.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::playoffs_session
