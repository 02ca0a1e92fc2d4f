/*
 * Loads and saves the playoff bracket and puts its later games in seed order. Loading reads record
 * 1 into a buffer, decodes it, fills the fields whose marker is missing and then, if the record
 * asks for it, rearranges those of games 9 to 14 that have their teams but no score yet. Reseeding
 * changes the bracket in memory; the file keeps the old pairings until the caller saves.
 */
#include "store/PlayoffsFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/SingleRecordFile.h"

namespace fb {

namespace {

constexpr const char* kPlayoffsMessageTitle = "Playoffs";

constexpr int kFirstHalfSeed = 1;
constexpr int kSecondHalfSeed = 9;
constexpr int kSeedsPerHalf = 8;

// `teams` in the seed order of the half that starts at `firstSeed`, best
// first; nothing when a team holds no seed of that half (or appears twice):
// such a bracket was set by hand and is left alone.
std::optional<std::vector<std::uint8_t>> RankBySeed(const PlayoffRecord& record, int firstSeed,
                                                    std::vector<std::uint8_t> teams) {
  std::vector<std::uint8_t> ranked;
  // Walking the seeds upward ranks the result; erasing each match leaves in `teams` whatever no
  // seed accounted for.
  for (int seed = firstSeed; seed < firstSeed + kSeedsPerHalf; ++seed) {
    const auto team = record.PlayoffSeedTeams[seed];
    const auto found = std::find(teams.begin(), teams.end(), team);
    if (team == 0 || found == teams.end()) continue;
    ranked.push_back(team);
    teams.erase(found);
  }
  if (!teams.empty()) return std::nullopt;
  return ranked;
}

// Pairs best with worst: if games 9 and 10 hold seeds 6, 3, 1 and 4, game 9 becomes 1 against 6
// and game 10 becomes 3 against 4, the better seed at home.
void ReseedSecondRound(PlayoffRecord& r, int a, int b, int firstSeed) {
  const std::vector<std::uint8_t> teams = {r.PlayoffHomeTeams[a], r.PlayoffVisitorTeams[a], r.PlayoffHomeTeams[b],
                                           r.PlayoffVisitorTeams[b]};
  if (std::find(teams.begin(), teams.end(), 0) != teams.end()) return;
  // A score in either game fixes both, since a swap could take teams out of a played game.
  if (r.GamePlayed(a) || r.GamePlayed(b)) return;
  const auto ranked = RankBySeed(r, firstSeed, teams);
  if (!ranked) return;
  r.PlayoffHomeTeams[a] = (*ranked)[0];
  r.PlayoffVisitorTeams[a] = (*ranked)[3];
  r.PlayoffHomeTeams[b] = (*ranked)[1];
  r.PlayoffVisitorTeams[b] = (*ranked)[2];
}

void ReseedHalfFinal(PlayoffRecord& r, int g, int firstSeed) {
  if (r.PlayoffHomeTeams[g] == 0 || r.PlayoffVisitorTeams[g] == 0 || r.GamePlayed(g)) return;
  const auto ranked = RankBySeed(r, firstSeed, {r.PlayoffHomeTeams[g], r.PlayoffVisitorTeams[g]});
  if (!ranked) return;
  r.PlayoffHomeTeams[g] = (*ranked)[0];
  r.PlayoffVisitorTeams[g] = (*ranked)[1];
}

}  // namespace

// A 0-0 score counts as not played, so such a game can still be reseeded.
bool PlayoffRecord::GamePlayed(int game) const {
  return PlayoffVisitorScores[game] != 0 || PlayoffHomeScores[game] != 0;
}

// Each marker guards its own fields; where it is present, a stored reseeding setting of 0
// survives.
void FillPlayoffDefaults(PlayoffRecord& record) {
  if (record.PlayoffMarker130 != kPlayoffsMarker) {
    record.PlayoffMarker130 = kPlayoffsMarker;
    record.ReseedBetweenRounds = 1;
  }
  if (record.PlayoffMarker132 != kPlayoffsMarker) {
    record.PlayoffMarker132 = kPlayoffsMarker;
    record.PictureDivisionWinners.fill(0);
    record.PictureWildCards.fill(0);
  }
}

void ReseedPlayoffs(PlayoffRecord& record) {
  ReseedSecondRound(record, 9, 10, kFirstHalfSeed);
  ReseedSecondRound(record, 11, 12, kSecondHalfSeed);
  ReseedHalfFinal(record, 13, kFirstHalfSeed);
  ReseedHalfFinal(record, 14, kSecondHalfSeed);
}

Playoffs DecodePlayoffs(std::span<const std::uint8_t> record) {
  Playoffs loaded = DecodeRecord<Playoffs>(record);
  // Defaults come first: they switch reseeding on for a record without its marker, and the next
  // test reads that setting.
  FillPlayoffDefaults(loaded.InUse());
  if (loaded.InUse().ReseedBetweenRounds == 1) ReseedPlayoffs(loaded.InUse());
  return loaded;
}

bool LoadPlayoffs(const fs::path& leagueFolder, Playoffs& playoffs, Prompt& prompt) {
  std::array<std::uint8_t, Playoffs::kLength> record{};
  try {
    ReadRecord(ResolveInFolder(leagueFolder, kPlayoffsFileName), Playoffs::kLength, 1, record);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The playoffs could not be read.\n") + e.what(), kPlayoffsMessageTitle);
    return false;
  }
  // Assigned only after a successful read, so a FileError leaves the caller's bracket as it was.
  playoffs = DecodePlayoffs(record);
  return true;
}

bool SavePlayoffs(const fs::path& leagueFolder, const Playoffs& playoffs, Prompt& prompt) {
  try {
    WriteFirstRecord(ResolveInFolder(leagueFolder, kPlayoffsFileName), playoffs);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The playoffs could not be saved.\n") + e.what(), kPlayoffsMessageTitle);
    return false;
  }
  return true;
}

}  // namespace fb
