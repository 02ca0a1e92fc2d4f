// The player views that are not one position group's statistics: who can
// snap, hold and cover ("SPECIAL"), playing time ("PLAY"), personal details
// ("ALL"), and where each player stands against the usage penalties
// ("USAGE-O", "USAGE-S").

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "rosterscreen/PlayerViewParts.h"
#include "rosterscreen/UsagePenaltyText.h"
#include "team/UsageLevels.h"

namespace fb {

namespace {

// Rows these views give no order of their own sort together, in roster
// order, under every sort on the key column.
constexpr std::string_view kOtherPlayerViewsNoSortKey = "0";

// Width over height: 1280 by 1024 is 1.25 and counts as narrow, 1024 by 768 is about 1.33 and does
// not.
constexpr double kOtherPlayerViewsNarrowScreenAspect = 1.3;
constexpr int kOtherPlayerViewsNarrowNameWidth = 680;
constexpr int kValueWidth = 500;
constexpr int kOtherPlayerViewsNarrowValueWidth = 480;
constexpr int kPositionsWidth = 900;  // "PLAY" and "ALL" show all three positions
constexpr int kFullNameWidth = 1800;
// Places of three columns that exist before a view adds its own. The column functions below resize
// or hide them by index, so these numbers have to follow any change in the order of those columns.
constexpr std::size_t kOtherPlayerViewsPositionColumn = 3;
constexpr std::size_t kOtherPlayerViewsNameColumn = 4;
constexpr std::size_t kOtherPlayerViewsAgeColumn = 5;

// These two are lengths in characters for PadCut, not grid column widths like the constants above.
constexpr int kCollegeWidth = 30;
constexpr int kContractWidth = 6;

struct OtherPlayerViewsColumnLayout {
  std::string_view heading;
  int width = 0;
};

// Taking the array length as a template parameter lets the callers pass a braced temporary. That
// is fine because each heading is copied into the column before the temporary ends.
template <std::size_t N>
void OtherPlayerViewsAppend(std::vector<GridColumn>& columns,
                            const std::array<OtherPlayerViewsColumnLayout, N>& added) {
  for (const OtherPlayerViewsColumnLayout& c : added) columns.push_back({std::string(c.heading), c.width});
}

bool NarrowScreen(const ViewEnv& env) { return env.screenAspect < kOtherPlayerViewsNarrowScreenAspect; }

int ValueWidth(const ViewEnv& env) { return NarrowScreen(env) ? kOtherPlayerViewsNarrowValueWidth : kValueWidth; }

// A column the grid does not have is passed over, so no caller needs to check the count first.
void SetWidth(std::vector<GridColumn>& columns, std::size_t column, int width) {
  if (column < columns.size()) columns[column].width = width;
}

std::string OtherPlayerViewsUpper(std::string_view text) {
  std::string out(text);
  // The cast keeps characters above 127 from reaching std::toupper as negative values, which would
  // be undefined.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The three positions with one blank between them, outer blanks dropped: an
// empty middle position leaves two blanks inside.
std::string JoinedPositions(const ListedPlayer& p) {
  const std::string joined = p.offensive + " " + p.defensive + " " + p.special;
  // The result becomes a string of its own, since a view into the local joined text would dangle
  // after the return.
  return std::string(TrimBlanks(std::string_view(joined)));
}

// Zero and negative counts both give an empty cell.
std::string CountIfAbove0(int count) { return count > 0 ? std::to_string(count) : std::string(); }

// Tied games count as played: 5 won, 3 lost and 1 tied make 9. PlayRow uses this for missed games,
// and the usage views for the pace.
int TeamGames(const PlaySide& side) { return side.team.won + side.team.lost + side.team.tied; }

// "SPECIAL"

bool CoverageOption(const ViewEnv& env) { return env.context.league.rules.SpecialTeamsCoverage == 1; }

// SpecialRow fills its cells by position, so its list has to keep this order and length.
void SpecialColumns(const ViewEnv& env, std::vector<GridColumn>& columns) {
  OtherPlayerViewsAppend(columns, std::array<OtherPlayerViewsColumnLayout, 4>{{
                                      {"Long Snapper", 1250},
                                      {"Holder", 1250},
                                      {"ST Coverage", 1250},
                                      {" Value", ValueWidth(env)},
                                  }});
}

// Lists a player who can do at least one of the three jobs, whatever his regular position, and
// returns false before writing anything for the rest.
bool SpecialRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  const PlayerBlock& b = env.context.side.players[player.slot];
  const bool snapper = b.player.canLongSnap == 1;
  const bool holder = b.player.canHold == 1;
  // With the coverage rule off, a coverage rating neither shows in its cell nor gets a player
  // listed who cannot snap or hold.
  const bool covers = CoverageOption(env) && b.profile.coverageRating != 0;
  if (!snapper && !holder && !covers) return false;
  out.position = JoinedPositions(player);
  out.sortKey = kOtherPlayerViewsNoSortKey;
  // Replaces the whole cell list, with an empty text for each job the player cannot do. When the
  // setup hides the value, only the cell goes blank; the column remains.
  out.cells = {snapper ? "Yes" : "", holder ? "Yes" : "",
               covers ? "ST-" + std::to_string(b.profile.coverageRating) : "",
               env.context.program.setup.record.RosterShowValue != 0 ? ValueCell(b) : ""};
  return true;
}

// "PLAY"

void PlayColumns(const ViewEnv&, std::vector<GridColumn>& columns) {
  // Room for the joined positions comes partly from the age column, which is hidden by width 0 so
  // that the later columns keep their numbers.
  SetWidth(columns, kOtherPlayerViewsPositionColumn, kPositionsWidth);
  SetWidth(columns, kOtherPlayerViewsAgeColumn, 0);
  OtherPlayerViewsAppend(columns, std::array<OtherPlayerViewsColumnLayout, 11>{{
                                      {"Offense", 600},
                                      {"     %", 450},
                                      {"Defense", 640},
                                      {"     %", 450},
                                      {"     ", 120},
                                      {"Games Real", 930},
                                      {"Replay", 550},
                                      {"Missed Real", 930},
                                      {"Replay", 550},
                                      {"", 120},
                                      {"Dur", 330},
                                  }});
}

// The player's snaps and his share of the team's while he was on the
// roster; both empty when he played none.
void OtherPlayerViewsAddSnaps(int snaps, int teamSnaps, std::vector<std::string>& cells) {
  // Two cells are added in either case; adding none would shift every following cell of the row to
  // the left.
  if (snaps <= 0) {
    cells.insert(cells.end(), {"", ""});
    return;
  }
  cells.push_back(std::to_string(snaps));
  // For example, 300 of 800 team snaps give 37.5. The divisor is at least 1, so a team count of 0
  // cannot cause a division by zero.
  cells.push_back(FormatFixed(100.0 * snaps / std::max(teamSnaps, 1), 1));
}

// Builds the row by appending, so the cell list has to arrive empty. The calls add 2, 2, 1, 4, 1
// and 1 cells, which matches the eleven columns of PlayColumns.
bool PlayRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  const PlaySide& side = env.context.side;
  const PlayerBlock& b = side.players[player.slot];
  out.position = JoinedPositions(player);
  out.sortKey = kOtherPlayerViewsNoSortKey;
  // The snap counts are the replay season's whatever set is shown.
  const PlayerDepthRecord& d = b.depth;
  OtherPlayerViewsAddSnaps(d.offensivePlays[0], d.teamOffensivePlays[0], out.cells);
  OtherPlayerViewsAddSnaps(d.defensivePlays[0], d.teamDefensivePlays[0], out.cells);
  // An empty cell for the narrow spacer column; the later one before the durability does the same.
  out.cells.emplace_back();
  const int realGames = b.realSeason.games;
  const int replayGames = b.replaySeason.games;
  // The length of the real season is looked up by the player's league of origin and his own season
  // year, so players from different years are each measured by their own schedule. The year is
  // stored as a byte and needs its base added.
  const int seasonGames = env.context.program.eraTables.EraGames(b.player.leagueOfOrigin,
                                                                 b.realSeason.seasonYearByte + kSeasonYearByteBase);
  out.cells.push_back(std::to_string(realGames));
  out.cells.push_back(std::to_string(replayGames));
  // Held at 0 when a player has more games than the table gives the season: 16 less 12 gives 4,
  // and 16 less 17 gives 0.
  out.cells.push_back(std::to_string(std::max(seasonGames - realGames, 0)));
  // A player traded in may have played more games than his new team.
  out.cells.push_back(std::to_string(TeamGames(side) - replayGames));
  out.cells.emplace_back();
  out.cells.push_back(DurabilityCell(b));
  return true;
}

// "ALL"

void AllColumns(const ViewEnv& env, std::vector<GridColumn>& columns) {
  SetWidth(columns, kOtherPlayerViewsPositionColumn, kPositionsWidth);
  // The name is widened because AllRow puts the full name there; a narrow screen gets 680 instead
  // of 1800.
  SetWidth(columns, kOtherPlayerViewsNameColumn, NarrowScreen(env) ? kOtherPlayerViewsNarrowNameWidth : kFullNameWidth);
  OtherPlayerViewsAppend(columns, std::array<OtherPlayerViewsColumnLayout, 7>{{
                                      {"Uniform", 640},
                                      {"   Ht", 450},
                                      {"   Wt", 450},
                                      {"   College", 1800},
                                      {"   Contract", 1250},
                                      {"Dur", 330},
                                      {" Value", ValueWidth(env)},
                                  }});
}

bool AllRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  const PlaySide& side = env.context.side;
  const PlayerBlock& b = side.players[player.slot];
  const PlayerProfile& profile = b.profile;
  out.position = JoinedPositions(player);
  out.sortKey = kOtherPlayerViewsNoSortKey;
  // Overrides the name in the row with last name, comma and first name, without a blank. The two
  // name lists are parallel to the players and share the slot index.
  out.name = side.lastNames[player.slot] + "," + side.firstNames[player.slot];
  // The order follows AllColumns. Unknown uniform number, height or weight, stored as 0, shows
  // empty, and inches are not padded: 6 and 2 give 6-2. The three blanks before college and
  // contract line up with those in the headings.
  out.cells = {
      b.player.uniformNumber != 0 ? std::to_string(b.player.uniformNumber) : "",
      profile.heightFeet != 0 ? std::to_string(profile.heightFeet) + "-" + std::to_string(profile.heightInches) : "",
      CountIfAbove0(profile.weight),
      "   " + PadCut(profile.college, kCollegeWidth),
      "   " + PadCut(b.ratings.contract, kContractWidth),
      DurabilityCell(b),
      ValueCell(b),
  };
  return true;
}

// The usage views.

// How each kind of use is counted and exempted, and how its cell words the
// last attempt before the next level.
struct UsageKindRule {
  // Picks the statistic to count from whichever line it is given, so one rule serves both the real
  // and the replay season. The table fills it with lambdas that capture nothing, as a plain
  // function pointer requires.
  int (*count)(const PlayerStatLine&);
  // Pointers to members, so the row functions and UsagePenaltyText can handle every kind in one
  // piece of code instead of a branch per kind.
  UsageMarginRow UsageMargins::*margins;
  std::uint8_t LeagueRulesRecord::*exemptionList;
  int exemptionStep;  // real attempts per step of the exemption list
  std::string_view moderateAfterOne;
  std::string_view majorAfterOne;
};

constexpr std::string_view kModAfterOneAttempt = ", mod after 1 att";
constexpr std::string_view kMajorAfterOneAttempt = ", major after 1 att";

// By UsageKind.
constexpr std::array<UsageKindRule, 7> kUsageKindRules{{
    {[](const PlayerStatLine& s) -> int { return s.rushingAttempts; }, &UsageMargins::RushUsageMargins,
     &LeagueRulesRecord::RushingSeasonUsage, 50, kModAfterOneAttempt, kMajorAfterOneAttempt},
    {[](const PlayerStatLine& s) -> int { return s.receptions; }, &UsageMargins::ReceivingUsageMargins,
     &LeagueRulesRecord::ReceivingSeasonUsage, 10, ", mod after 1", ", major after 1"},
    {[](const PlayerStatLine& s) -> int { return s.passAttempts; }, &UsageMargins::PassUsageMargins,
     &LeagueRulesRecord::PassingSeasonUsage, 50, ", mod after 1 pass", ", major after 1 pass"},
    {[](const PlayerStatLine& s) -> int { return s.kickReturns; }, &UsageMargins::KickReturnUsageMargins,
     &LeagueRulesRecord::KickReturnSeasonUsage, 5, kModAfterOneAttempt, kMajorAfterOneAttempt},
    {[](const PlayerStatLine& s) -> int { return s.puntReturns; }, &UsageMargins::PuntReturnUsageMargins,
     &LeagueRulesRecord::PuntReturnSeasonUsage, 5, kModAfterOneAttempt, kMajorAfterOneAttempt},
    {[](const PlayerStatLine& s) -> int { return s.punts; }, &UsageMargins::PuntUsageMargins,
     &LeagueRulesRecord::PuntingSeasonUsage, 10, kModAfterOneAttempt, kMajorAfterOneAttempt},
    {[](const PlayerStatLine& s) -> int { return s.fieldGoalsAttempted; }, &UsageMargins::FieldGoalUsageMargins,
     &LeagueRulesRecord::FieldGoalSeasonUsage, 5, kModAfterOneAttempt, kMajorAfterOneAttempt},
}};

// The enum value is the index, without a range check, so the table above must keep the order of
// UsageKind.
const UsageKindRule& RuleOf(UsageKind kind) { return kUsageKindRules[static_cast<std::size_t>(kind)]; }

// A margin followed by its count: ", mod after" and " 12".
std::string After(std::string_view words, int margin, std::string_view afterOne) {
  // A margin of 1 or less takes the ready-made wording, which may name the unit; larger ones get
  // the number, so 12 after ", mod after" reads ", mod after 12".
  if (margin <= 1) return std::string(afterOne);
  return std::string(words) + " " + std::to_string(margin);
}

// The replay usage projected over the league's season, as a share of the
// real season's.
std::string PaceText(int real, int replay, const LeagueRulesRecord& rules, int gamesPlayed) {
  // A season length, real count, replay count or games played of 0 gives no pace at all, which
  // also keeps both divisions below from dividing by zero.
  if (real <= 0 || replay <= 0 || rules.GamesPerSeason == 0 || gamesPlayed <= 0) return {};
  // With 60 uses in 4 games, a 16-game season and 200 real uses: 60 / 4 = 15 a game, 240 over the
  // season, so 120 percent. The cast comes first to keep 50 / 4 from being cut to 12.
  const double pace = static_cast<double>(replay) / gamesPlayed * rules.GamesPerSeason * 100 / real;
  return FormatFixed(pace, 0) + "% ";
}

UsageContext UsageContextOf(const ViewEnv& env) {
  const RosterContext& c = env.context;
  // When no game is loaded, the limits are worked out as for a league game.
  const GameTypeCode type = c.game != nullptr ? c.game->situation.GameType : GameTypeCode::League;
  return UsageContext{c.league.rules, c.program.eraTables, type, c.program.GameInProgress};
}

// Every visited slot sets the games played before the view looks at him.
void CountSideGames(ViewEnv& env) { env.context.side.load.SideGamesPlayed = TeamGames(env.context.side); }

// Each kind takes a penalty column, its real and replay counts and, in
// "USAGE-O", its pace.
void UsageColumns(std::vector<GridColumn>& columns, std::initializer_list<std::string_view> kinds, bool pace) {
  // The age column is hidden to make room for the usage columns.
  SetWidth(columns, kOtherPlayerViewsAgeColumn, 0);
  for (const std::string_view heading : kinds) {
    // A kind takes four columns with the pace and three without. The row functions push the same
    // number of cells per kind, so both views end up with twelve: three kinds of four, or four
    // kinds of three.
    if (pace) {
      OtherPlayerViewsAppend(columns, std::array<OtherPlayerViewsColumnLayout, 4>{
                                          {{heading, 1500}, {"Real", 400}, {" Rep", 415}, {"  Pace", 560}}});
    } else {
      OtherPlayerViewsAppend(
          columns, std::array<OtherPlayerViewsColumnLayout, 3>{{{heading, 1300}, {"Real", 385}, {"Rep", 395}}});
    }
  }
}

void OffenseUsageColumns(const ViewEnv&, std::vector<GridColumn>& columns) {
  // The headings follow the order in which OffenseUsageRow goes through the kinds; changing one
  // order alone would put figures under the wrong heading.
  UsageColumns(columns, {"Rush Penalties", "Rec Penalties", "Pass Penalties"}, true);
}

void SpecialUsageColumns(const ViewEnv&, std::vector<GridColumn>& columns) {
  // The same holds here for the order of kinds in SpecialUsageRow. The narrower layout without the
  // pace leaves room for a fourth kind.
  UsageColumns(columns, {"Kick Return", "Punt Return", "Punting", "Field Goals"}, false);
}

struct SortBase {
  std::string_view position;
  int base;
};

constexpr std::array<SortBase, 7> kOffenseSortBases{{
    {"QB", 6000},
    {"RB", 5000},
    {"RB-WR", 4000},
    {"WR", 3000},
    {"TE-WR", 2000},
    {"TE", 1000},
    {"HB", 500},
}};

std::string OffenseUsageSortKey(std::string_view position, const PlayerStatLine& s) {
  for (const SortBase& b : kOffenseSortBases) {
    if (b.position != position) continue;
    // Quarterbacks are ranked by passes, backs by rushes and the rest by receptions: a QB with 300
    // attempts gets 6300, an RB-WR with 150 rushes 4150 and a TE with 40 receptions 1040.
    const int count = position == "QB"                          ? s.passAttempts
                      : position == "RB" || position == "RB-WR" ? s.rushingAttempts
                                                                : s.receptions;
    return std::to_string(count + b.base);
  }
  // Reached by the two-way quarterbacks, which are listed but have no base in the table; they sort
  // below every position that has one.
  return std::string(kOtherPlayerViewsNoSortKey);
}

bool OffenseUsageRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  // Runs before the position test, so the team's games are set even when the player is not listed.
  // PaceText further down reads them from side.load.
  CountSideGames(env);
  static constexpr std::array<std::string_view, 9> kListed = {"RB",    "WR",    "TE", "RB-WR", "TE-WR",
                                                              "QB-RB", "QB-WR", "HB", "QB"};
  const std::string position = OtherPlayerViewsUpper(player.offensive);
  if (std::find(kListed.begin(), kListed.end(), position) == kListed.end()) return false;
  PlaySide& side = env.context.side;
  // The result may be empty. The penalty cells are then left blank, but the real and replay counts
  // are still shown.
  const auto margins = ComputeUsagePenaltyLevels(side, player.slot, UsageContextOf(env));
  const LeagueRulesRecord& rules = env.context.league.rules;
  const PlayerBlock& b = side.players[player.slot];
  out.position = player.offensive;
  // The order follows the season set on display, whereas the counts in the cells below come from
  // both seasons whatever is shown.
  out.sortKey = OffenseUsageSortKey(position, ShownStats(env, player.slot));
  for (const UsageKind kind : {UsageKind::Rushing, UsageKind::Receiving, UsageKind::Passing}) {
    const UsageKindRule& rule = RuleOf(kind);
    const int real = rule.count(b.realSeason);
    const int replay = rule.count(b.replaySeason);
    out.cells.push_back(margins ? UsagePenaltyText(kind, (*margins).*(rule.margins), real, rules) : "");
    out.cells.push_back(CountIfAbove0(real));
    out.cells.push_back(CountIfAbove0(replay));
    out.cells.push_back(PaceText(real, replay, rules, side.load.SideGamesPlayed));
  }
  return true;
}

std::string SpecialUsageSortKey(std::string_view position, const PlayerStatLine& s) {
  const int kr = s.kickReturns;
  const int pr = s.puntReturns;
  const int punts = s.punts;
  const int fg = s.fieldGoalsAttempted;
  if (position == "KR") return std::to_string(kr + 6000);
  // A RET is ranked by both kinds of return together: 20 kick and 15 punt returns give 5035. The
  // other single jobs use their own count alone.
  if (position == "RET") return std::to_string(kr + pr + 5000);
  if (position == "PR") return std::to_string(pr + 4000);
  if (position == "P") return std::to_string(punts + 3000);
  if (position == "P-K") return std::to_string(punts + fg + 2000);
  if (position == "K") return std::to_string(fg + 1000);
  // Any other position is ranked by the sum of all four counts without a base, so it normally
  // falls below the groups above.
  return std::to_string(kr + pr + punts + fg);
}

bool SpecialUsageRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  CountSideGames(env);
  const std::string position = OtherPlayerViewsUpper(player.special);
  // Any special position at all gets the player listed; there is no fixed list of positions as in
  // the offence view.
  if (position.empty()) return false;
  PlaySide& side = env.context.side;
  const auto margins = ComputeUsagePenaltyLevels(side, player.slot, UsageContextOf(env));
  const LeagueRulesRecord& rules = env.context.league.rules;
  const PlayerBlock& b = side.players[player.slot];
  out.position = player.special;
  out.sortKey = SpecialUsageSortKey(position, ShownStats(env, player.slot));
  for (const UsageKind kind :
       {UsageKind::KickReturns, UsageKind::PuntReturns, UsageKind::Punting, UsageKind::FieldGoals}) {
    const UsageKindRule& rule = RuleOf(kind);
    const int real = rule.count(b.realSeason);
    const int replay = rule.count(b.replaySeason);
    // A kind the player never took part in says nothing about him.
    const bool none = real == 0 && replay == 0;
    // The blank replaces just the penalty text, and the two counts after it come out empty as
    // well, so the kind's three columns stay in place.
    out.cells.push_back(margins && !none ? UsagePenaltyText(kind, (*margins).*(rule.margins), real, rules) : "");
    out.cells.push_back(CountIfAbove0(real));
    out.cells.push_back(CountIfAbove0(replay));
  }
  return true;
}

// A null last entry means the view needs no final step on the widths. The keys are matched as
// written here.
constexpr std::array<PlayerViewDef, 5> kOtherViews{{
    {"SPECIAL", SpecialColumns, SpecialRow, nullptr},
    {"PLAY", PlayColumns, PlayRow, nullptr},
    {"USAGE-O", OffenseUsageColumns, OffenseUsageRow, nullptr},
    {"USAGE-S", SpecialUsageColumns, SpecialUsageRow, nullptr},
    {"ALL", AllColumns, AllRow, nullptr},
}};

}  // namespace

// The order of the tests matters: league rules that switch penalties off come first, then the
// exemption, and only then the level with the margin to the next one. The margins are not
// consulted for an exempt player's text.
std::string UsagePenaltyText(UsageKind usageKind, const UsageMarginRow& t, int real, const LeagueRulesRecord& rules) {
  const UsageKindRule& kind = RuleOf(usageKind);
  // This mode shows a backslash, while penalties switched off show a slash, so the two cases can
  // be told apart on the screen.
  if (rules.AlternateRealityMode == 1) return "n\\a";
  if (rules.SeasonUsagePenalties == 0 && rules.GameUsagePenalties == 0) return "n/a";

  // The heaviest level in force; an exempt player has none.
  constexpr std::array<std::string_view, 4> kLevelWords = {"None", "Mild", "Moderate", "Major"};
  int level = 0;
  // Entries 1 to 3 are what is left before mild, moderate and major; a negative one is already
  // exceeded. The last negative entry wins: -12, -2 and 9 give level 2, which reads "*Moderate,
  // major after 9*".
  for (int k = 1; k <= 3; ++k) {
    if (t[k] < 0) level = k;
  }
  const int list = rules.*kind.exemptionList;
  // The real count has to exceed the product: a setting of 4 with a step of 50 exempts from 201
  // attempts on, and 200 is not enough. A setting of 0 means no exemption.
  if (list != 0 && real > list * kind.exemptionStep) return "Exempt";

  const std::string_view word = kLevelWords[static_cast<std::size_t>(level)];
  std::string text(word);
  if (level < 3 && real == 0) {
    // Without a real season any use is past his limit.
    text += ", major after 1";
  } else if (level == 0) {
    // A margin equal to kNoUsageLimit leaves the plain word "None"; otherwise a margin of 12 gives
    // "None, mild after 12".
    if (t[1] != kNoUsageLimit) text += After(", mild after", t[1], ", mild after 1");
  } else if (level == 1) {
    text += After(", mod after", t[2], kind.moderateAfterOne);
  } else if (level == 2) {
    text += After(", major after", t[3], kind.majorAfterOne);
  }
  // A level in force stands out.
  if (level > 0) text = "*" + text + "*";
  return text;
}

// An unknown key gives null, which a caller has to test before use. A found entry lies in a
// constant table, so the pointer never expires and must not be freed.
const PlayerViewDef* FindOtherPlayerView(std::string_view key) {
  for (const PlayerViewDef& view : kOtherViews) {
    if (view.key == key) return &view;
  }
  return nullptr;
}

}  // namespace fb
