/*
 * Builds the texts the game screen's menus show and answers whether a menu item may be used at
 * this moment. The functions don't depend on one another, keep no state and only read the game
 * they are given.
 */
#include "gamescreen/GameMenuReports.h"

#include <system_error>

#include "engine/Game.h"
#include "engine/clock/GameClock.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"

namespace fb {

namespace {

// Stored texts are blank-padded; the windows show them trimmed.
std::string GameMenuReportsTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// A file this short is not a manual that could be read.
constexpr std::uintmax_t kShortestManual = 100;

// Blanks after the codes stay: "QB" with two empty codes gives "QB" and two blanks, and an empty
// first code drops only the leading blank.
std::string PositionsOf(const PlayerRecord& r) {
  // Each of the first two codes is followed by a blank, as the report has
  // always spaced them; the leading blanks of the whole go.
  std::string text = GameMenuReportsTrimmed(r.offensePosition) + " " + GameMenuReportsTrimmed(r.defensePosition) + " " +
                     GameMenuReportsTrimmed(r.specialTeamsPosition);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::vector<std::string> InjuryReportLines(const Game& game, const std::string& visitorName,
                                           const std::string& homeName) {
  std::vector<std::string> lines;
  lines.push_back(GameMenuReportsTrimmed(visitorName) + " @ " + GameMenuReportsTrimmed(homeName) + " Injury Report");
  for (int s = 1; s <= 2; ++s) {
    const PlaySide& side = game.Side(s);
    const std::string abbreviation = GameMenuReportsTrimmed(side.team.abbreviation);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerRecord& r = side.players[p].player;
      if (r.injuryGames == 0) continue;
      const int games = r.injuryGames;
      lines.push_back(GameMenuReportsTrimmed(side.firstNames[p]) + " " + GameMenuReportsTrimmed(side.lastNames[p]) +
                      " " + PositionsOf(r) + " (" + abbreviation + ")" +
                      (games == 1 ? std::string("1 game") : std::to_string(games) + " games"));
    }
  }
  return lines;
}

// Without an end line the whole text is kept.
std::vector<std::string> BoxTextBeforeEnd(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (IsBoxTextEnd(line)) break;
    kept.push_back(line);
  }
  return kept;
}

bool LineupMenuAllowed(const Game& game, int side) {
  const GameSituation& s = game.situation;
  const bool hurry = s.Tempo == 1;
  const bool noHuddle = game.offense.NoHuddle;
  // Side 2 is refused in either the hurry-up or the no-huddle; side 1 only in the hurry-up without
  // the no-huddle. With both on, side 1 may open the screen and side 2 may not.
  bool allowed = side == 2 ? !(hurry || noHuddle) : !(hurry && !noHuddle);
  const std::string& measure = game.snap.MeasureResult;
  // A measurement or an injury stoppage lifts the tempo refusal. The play box test must stay last,
  // since it refuses even then.
  if (measure == "GOOD" || measure == "SHORT" || InjuryStoppedClock(game)) allowed = true;
  const PlayBoxCode box = s.PlayBoxState;
  if (box == PlayBoxCode::KickReturn2 || box == PlayBoxCode::PuntReturn2 || box == PlayBoxCode::OffenseAudible)
    allowed = false;
  return allowed;
}

bool GameHasStarted(const Game& game, int quarterMinutes) {
  // With 15-minute quarters this is false only while the first quarter's clock reads 900 seconds,
  // so `quarterMinutes` must be the length the clock started from.
  return !(game.situation.Quarter == 1 && game.situation.ClockSeconds == quarterMinutes * 60);
}

std::optional<std::string> MissingManualMessage(const std::filesystem::path& programFolder,
                                                const std::string& fileName) {
  std::error_code error;
  const std::filesystem::path file = programFolder / fileName;
  // The error_code form reports a missing file without throwing, but returns the largest possible
  // size, so the error has to be tested along with the size.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size >= kShortestManual) return std::nullopt;
  return "Unable to locate '" + fileName + "' in " + programFolder.string();
}

}  // namespace fb
