#pragma once
// The playoff bracket window's rules: seeding, the pairing of the seeds into
// the fifteen games, which game may be played next, what each game shows,
// and the printed brackets. Everything works on the bracket record in
// memory; saving it is the caller's.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlayoffsFile.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr std::string_view kHigherSeedFirst = "The higher seed must be selected first!";
inline constexpr std::string_view kPlayoffsStarted = "The playoffs have already started!";
inline constexpr std::string_view kBothBracketsNeedTeam = "Both brackets must have at least one team!";
inline constexpr std::string_view kSeededOnce = "A team may only be seeded once!";
inline constexpr std::string_view kPreviousRoundOpen = "The Previous Round Must Be Completed Before Playing This Game!";
inline constexpr std::string_view kPreviousRoundCaption = "Invalid Selection!";
inline constexpr std::string_view kOneTeamListed = "Only one team is listed for this game!";
inline constexpr std::string_view kNoBoxScore = "Box score is not available!";
inline constexpr std::string_view kClearPlayoffsQuestion = "Clear all seedings and pairings?";

constexpr int kSeedsPerBracket = 8;
constexpr int kBracketChampionship = 15;

// Whether bracket game `game` is over: its winner is entered or it has a
// score. A 0-0 game has its winner all the same and must not be offered for
// play again.
bool BracketGamePlayed(const PlayoffRecord& record, int game);

// Seed list `seed` (1..16) may take a team only when it is the first of its
// bracket or the seed above it is set.
bool SeedChoiceAccepted(const PlayoffRecord& record, int seed);

// "Set Pairings": the refusal, or empty once both brackets are paired from
// their seeds.
std::string SetPairings(PlayoffRecord& record);

// "Clear Playoffs": seeds, teams, scores and winners go; box numbers stay.
void ClearPlayoffs(PlayoffRecord& record);

// Why game `game` cannot be played or viewed yet, empty when it can; the
// caption goes with the message.
struct BracketRefusal {
  std::string message;
  std::string caption;
};
BracketRefusal CheckBracketGame(const PlayoffRecord& record, int game);

enum class BracketGameState { NoTeams, Unplayed, Played };

// What one game of the bracket shows: its button and its two teams, the
// better seed at home in the second round and the bracket finals.
struct BracketGameView {
  BracketGameState state = BracketGameState::NoTeams;
  int visitor = 0;
  int home = 0;
  int visitorScore = 0;
  int homeScore = 0;
};
std::array<BracketGameView, kBracketGames + 1> BracketGameViews(const PlayoffRecord& record);

// Puts the better seed of each second-round game and bracket final at home
// once both its teams are known, as the bracket shows and plays them: a
// winner that arrived first took the home slot whatever its seed.
void PutBetterSeedsAtHome(PlayoffRecord& record);

// "Playoff Brackets" as printed, one entry a line.
std::vector<std::string> BracketPrintLines(const PlayoffRecord& record, const TeamCityTable& cities);

}  // namespace fb
