/*
 * Supplies the state behind the roster window: the sorted team list, the banner texts and colours,
 * the picture paths, the enabled controls, and the steps for activating, switching and leaving.
 * These functions work on the side held in the RosterContext, while RosterScreenState carries the
 * selection, the list's slots and the logo retry count between calls. Switching saves the shown
 * team before loading another over it, then rebuilds the lineups. Leaving saves the team in team
 * management mode, but fills lineups when a running game is attached. Some display helpers also
 * write to the side: settling the font edits the game plan, and a failed logo lookup may reassign
 * the pictures.
 */
#include "rosterscreen/RosterScreen.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "team/FieldPictures.h"

namespace fb {

namespace {

constexpr int kFullNickLength = 7;  // the banner drops a nickname that repeats this much of the city
constexpr GridRgb kWhite = 0xFFFFFF;
constexpr GridRgb kRed = 0x0000FF;  // red in the lowest byte
constexpr std::uint8_t kFontNameValid = TeamGamePlan::kFontMarker;
// The count is raised before it is compared, so 2 allows one reassignment of pictures: the first
// failure makes it 1 and retries, the second makes it 2 and does not.
constexpr int kMaxLogoRetries = 2;

std::string RosterScreenUpper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters can have where char is signed.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool RosterScreenEndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Numbers of zero or more get a leading blank where a minus sign would stand: 1985 gives " 1985",
// -3 gives "-3".
std::string PrintedNumber(int value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

// Measures a file without opening it for writing; a missing one is 0 long.
std::uintmax_t MeasuredLength(const fs::path& path) {
  // The error_code form does not throw for a missing or unreadable file. The 0 returned instead
  // falls below the minimum size of every picture lookup here, so such a file counts as no
  // picture.
  std::error_code error;
  const std::uintmax_t length = fs::file_size(path, error);
  return error ? 0 : length;
}

// Joins a picture name from the team's records to its folder after reducing it to a bare file
// name. Gives nothing when no bare name results or the folder is not set; whether the file exists
// is left to the caller.
std::optional<fs::path> PictureIn(const fs::path& folder, std::string_view name) {
  const std::optional<std::string> bare = ReduceToBareName(name);
  if (!bare || folder.empty()) return std::nullopt;
  return ResolveInFolder(folder, *bare);
}

bool RosterScreenGameRunning(const RosterContext& context) { return context.program.GameInProgress; }

bool RosterScreenInternetGame(const RosterContext& context) {
  return context.program.InternetHost || context.program.InternetClient;
}

// This machine's own side in an internet game, 0 outside one.
int OwnInternetSide(const ProgramState& program) {
  if (program.InternetHost) return program.HostSide;
  if (program.InternetClient) return program.RemoteSide;
  return 0;
}

}  // namespace

// Matches on the first four characters, so longer modes that begin with GAME count too; a shorter
// or empty mode is simply false.
bool IsGameLineupScreenMode(std::string_view screenMode) { return screenMode.substr(0, 4) == "GAME"; }

// Entry i of cities and entry i of slots describe the same team. Blank cities are skipped and the
// rest sorted, so a list position is not a slot number: "Troy" in slot 1 and "Salem" in slot 3
// give the slots 3, 1.
RosterTeamList BuildRosterTeamList(const TeamCityTable& cities) {
  RosterTeamList list;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const std::string_view city = TrimRightBlanks(cities[slot]);
    if (city.empty()) continue;
    list.cities.emplace_back(city);
    list.slots.push_back(slot);
  }
  // An exchange sort, as the list has always been ordered: equal cities may
  // change places, which a stable sort would not do.
  for (std::size_t i = 0; i < list.cities.size(); ++i) {
    for (std::size_t j = i + 1; j < list.cities.size(); ++j) {
      // Compares character codes, so capitals sort before small letters. Both lists must be
      // swapped together or an entry would lead to another team's slot.
      if (list.cities[j] < list.cities[i]) {
        std::swap(list.cities[i], list.cities[j]);
        std::swap(list.slots[i], list.slots[j]);
      }
    }
  }
  return list;
}

// Builds city, nickname and record, with the season year in front when needed. City "Salem",
// nickname "Hawks", 10 won, 6 lost, none tied and season 1985 give "1985 Salem Hawks  10-6". The
// record is left out before the first game, and the ties when there are none.
std::string TeamButtonText(const TeamRecord& team) {
  const std::string_view city = TrimRightBlanks(team.city);
  const std::string_view nickname = TrimRightBlanks(team.nickname);
  std::string text(city);
  if (nickname.substr(0, kFullNickLength) != city.substr(0, kFullNickLength)) {
    text += ' ';
    text += nickname;
  }
  if (team.won + team.lost + team.tied > 0) {
    text += "  " + std::to_string(team.won) + "-" + std::to_string(team.lost);
    if (team.tied != 0) text += "-" + std::to_string(team.tied);
  }
  // A city that already begins with a number, such as a year, does not get the season year a
  // second time.
  if (LeadingNumber(text) == 0) text = std::to_string(team.seasonYear) + " " + text;
  return text;
}

std::string RosterWindowCaption(const TeamRecord& team) {
  const std::string_view city = TrimRightBlanks(team.city);
  const std::string_view nickname = TrimRightBlanks(team.nickname);
  std::string caption = PrintedNumber(team.seasonYear) + " " + std::string(city);
  // Compares the whole names, unlike the button's seven characters. When they are equal the
  // caption stays at year and city.
  if (nickname != city) caption += " " + std::string(nickname) + " Roster";
  return caption;
}

std::string StadiumLabelText(const TeamRecord& team, const ParkTable& parks) {
  const int park = team.parkNumber;
  // Numbers up to kNeutralPark and numbers past the end of the table give an empty label; the
  // check must come before the table is read.
  if (park <= kNeutralPark || static_cast<std::size_t>(park) >= parks.Parks.size()) return {};
  return std::string(TrimBlanks(parks.Park(park).StadiumName));
}

// Returns the font to draw the team with and repairs the game plan on the way, so the repair is
// part of what a later save of the side writes.
std::string SettleTeamFont(TeamGamePlan& plan) {
  const std::string_view name = plan.TeamFontName;
  const char first = name.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const bool given = first >= 'A' && first <= 'Z' && first != 'Y';
  // A name that does not begin with a letter, or begins with Y, loses its marker and so takes the
  // Arial branch below. A usable name without the marker is replaced as well.
  if (!given) plan.FontMarker = 0;
  if (plan.FontMarker != kFontNameValid) {
    plan.TeamFontName = "Arial";
    plan.FontMarker = kFontNameValid;
  }
  return std::string(TrimBlanks(plan.TeamFontName));
}

// Turns a ranking into the label's text and colours. The playoff case returns before the table is
// read, so an empty table will do there.
StandingsLabel StandingsLabelFor(const RosterContext& context, const StandingsTable& standings) {
  StandingsLabel label;
  const TeamRecord& team = context.side.team;
  if (context.league.rules.IsPlayoffFolder == 1) {
    label = {true, "Playoffs", kWhite, kRed};
    return label;
  }
  // Other nonzero folder values and teams without a game played return the label as constructed,
  // without a text.
  if (context.league.rules.IsPlayoffFolder != 0 || team.won + team.lost + team.tied < 1) return label;
  const int slot = context.side.teamNumber;
  if (slot < 1 || slot > kTeamSlotCount) return label;
  const int place = standings.DivisionPlace[slot];
  // A slot the ranking did not place has no place to tell.
  if (place < 1 || place > 99) return label;
  label.text = context.program.setup.OrdinalTexts[place] + " Place";
  const int conference = standings.ConferenceOfTeam[slot];
  // Seeds and wild cards are told for non-college leagues only. The conference is range-checked
  // here because it indexes both tables below.
  if (!context.league.rules.IsCollege() && conference >= 1 && conference <= kPlayoffConferenceCount) {
    int position = 0;
    // A division winner is looked up among the seeds, any other team in the wild card order. A
    // winner found at seed 3 gets "   Seed #3" added; a team not found keeps position 0 and shows
    // its place alone.
    if (place == 1) {
      for (int seed = 1; seed <= kMaxConferenceSeeds; ++seed)
        if (standings.ConferenceSeeds[conference][seed] == slot) position = seed;
      if (position > 0) label.text += "   Seed #" + std::to_string(position);
    } else {
      for (int p = 1; p <= kMaxWildCardPlaces; ++p)
        if (standings.WildCardOrder[conference][p] == slot) position = p;
      if (position > 0) label.text += "   Wild Card #" + std::to_string(position);
    }
  }
  label.visible = true;
  label.fore = context.side.misc.primaryColor;
  label.back = context.side.misc.secondaryColor;
  return label;
}

// Repeats the early cases of StandingsLabelFor so that the league is not ranked when the result
// would go unread.
StandingsLabel BuildStandingsLabel(const RosterContext& context) {
  if (context.league.rules.IsPlayoffFolder != 0) return StandingsLabelFor(context, StandingsTable{});
  const TeamRecord& team = context.side.team;
  if (team.won + team.lost + team.tied < 1) return {};
  return StandingsLabelFor(context, RankStandings(context.program.setup.LeagueFolder, context.league.teams.TeamCities,
                                                  context.league.rules.RulesYear));
}

TeamBanner BuildTeamBanner(RosterContext& context) {
  TeamBanner banner;
  const TeamRecord& team = context.side.team;
  banner.teamButton = TeamButtonText(team);
  banner.caption = RosterWindowCaption(team);
  banner.stadium = StadiumLabelText(team, context.program.parks);
  banner.coach = std::string(TrimBlanks(team.coachName));
  banner.fore = context.side.misc.primaryColor;
  banner.back = context.side.misc.secondaryColor;
  banner.border = context.side.misc.thirdColor;
  // This call may rewrite the font in the game plan, which is why the context is not const here.
  banner.fontName = SettleTeamFont(context.side.plan);
  banner.standings = BuildStandingsLabel(context);
  return banner;
}

// Needs a name of at least 9 characters and a file of at least 101 bytes; a smaller or missing
// file counts as no picture. The extension is not checked, unlike for uniforms and logos.
std::optional<fs::path> CoachPicturePath(const RosterContext& context) {
  constexpr std::size_t kShortestName = 9;
  constexpr std::uintmax_t kShortestFile = 101;
  const std::string_view name = TrimBlanks(context.side.plan.CoachPictureName);
  if (name.size() < kShortestName) return std::nullopt;
  const std::optional<fs::path> path = PictureIn(context.program.PhotoFolder, name);
  if (!path || MeasuredLength(*path) < kShortestFile) return std::nullopt;
  return path;
}

// Shows the stored name even when CoachPicturePath finds no file for it.
std::string CoachPictureToolTip(const RosterContext& context) {
  return " Coach Image Format: " + std::string(TrimBlanks(context.side.plan.CoachPictureName));
}

std::optional<fs::path> UniformPicturePath(const RosterContext& context, int n) {
  constexpr std::size_t kShortestName = 6;
  constexpr std::uintmax_t kShortestFile = 50;
  // Pictures are numbered 1 and 2 but stored from index 0, so n = 2 reads entry 1; the check keeps
  // the index inside that range.
  if (n < 1 || n > 2) return std::nullopt;
  const std::string_view name = TrimBlanks(context.side.plan.UniformPictureName[static_cast<std::size_t>(n - 1)]);
  // The upper-case copy serves the extension test alone; the path is built from the name as
  // stored.
  const std::string upper = RosterScreenUpper(name);
  const bool picture = RosterScreenEndsWith(upper, ".JPG") || RosterScreenEndsWith(upper, "JPEG") ||
                       RosterScreenEndsWith(upper, ".GIF") || RosterScreenEndsWith(upper, ".BMP") ||
                       RosterScreenEndsWith(upper, ".WMF");
  if (!picture || name.size() < kShortestName) return std::nullopt;
  const std::optional<fs::path> path = PictureIn(context.program.folders.uniforms, name);
  if (!path || MeasuredLength(*path) < kShortestFile) return std::nullopt;
  return path;
}

std::optional<fs::path> TeamLogoPath(RosterContext& context, RosterScreenState& state) {
  constexpr std::size_t kShortestName = 7;
  constexpr std::uintmax_t kShortestFile = 50;
  // Reads the logo name afresh on each call, so the second call sees whatever name
  // AssignFieldPictures has left in the record.
  const auto find = [&]() -> std::optional<fs::path> {
    const std::string name(TrimBlanks(context.side.misc.logoFileName));
    const std::string upper = RosterScreenUpper(name);
    const bool picture = RosterScreenEndsWith(upper, ".JPG") || RosterScreenEndsWith(upper, ".BMP") ||
                         RosterScreenEndsWith(upper, ".GIF") || RosterScreenEndsWith(upper, ".WMF") ||
                         RosterScreenEndsWith(upper, ".JPEG");
    if (!picture || TrimBlanks(context.side.team.city).empty() || name.size() < kShortestName) return std::nullopt;
    const std::optional<fs::path> path = PictureIn(context.program.folders.logos, name);
    if (!path || MeasuredLength(*path) < kShortestFile) return std::nullopt;
    return path;
  };
  std::optional<fs::path> logo = find();
  if (logo) return logo;
  // Counts failed lookups across calls; SwitchRosterTeam sets the count back to 0 so that a new
  // team gets its own retry. The name "None.jpg", in exactly this spelling, is never retried.
  ++state.logoRetryCount;
  if (TrimBlanks(context.side.misc.logoFileName) != "None.jpg" && state.logoRetryCount < kMaxLogoRetries) {
    bool genericLogoPending = true;
    AssignFieldPictures(context.side, context.program.parks, genericLogoPending);
    logo = find();
  }
  return logo;
}

// Decides from the current state which controls are enabled, keyed by control name. The program's
// GameInProgress flag and the context's game pointer are separate tests: the first governs most
// entries, the second tells game lineup mode from team management.
RosterEnabling ComputeRosterEnabling(const RosterContext& context) {
  RosterEnabling on;
  auto& c = on.controls;
  const ProgramState& program = context.program;
  const bool inGame = RosterScreenGameRunning(context);
  const Game* game = context.game;

  on.teamListVisible = !inGame;
  c["ExportCoachMenu"] = !inGame;

  // Without a game pointer the game type is unknown and counts as not exhibition, so these three
  // controls stay enabled.
  const bool exhibition = inGame && game != nullptr && game->situation.GameType == GameTypeCode::Exhibition;
  for (const char* control : {"INFORMATIONMENU", "LOGOSMENU", "ModifyTeamCommand"}) c[control] = !exhibition;
  c["ScheduleGamesOff"] = !inGame;
  c["PlayAnalysisMenu"] = !inGame;
  c["PlayAnalysisCommand"] = !inGame;

  // Until the first second runs off the opening quarter a player may still
  // be moved to or from the inactive list.
  const bool clockUntouched = game != nullptr && game->situation.Quarter < 2 &&
                              game->situation.ClockSeconds >= context.league.rules.QuarterMinutes * 60;
  // With 15-minute quarters the limit is 900 seconds: at 900 in the first quarter the move is
  // still allowed, at 899 it is not. A started game without a game pointer refuses it.
  c["ActiveInactiveMenu"] = !inGame || !program.GameStarted || clockUntouched;

  c["ImportPlayerMenu"] = !inGame;

  const bool depth = !RosterScreenInternetGame(context);
  for (const char* control : {"SkillDepthGrid", "SkillDepthTab", "LineDepthGrid", "LineDepthTab", "DefenseDepthGrid",
                              "DefenseDepthTab", "Command1", "Command2", "DEPTHCHARTS"})
    c[control] = depth;

  const bool teamMode = !context.GameLineupMode();
  for (const char* control : {"TEAMREPORTSMENU", "CREATEPLAYER", "RELEASEPLAYER", "TRADEPLAYER", "DRAFTPLAYER",
                              "MODIFYPLAYERMENU", "ERASEPLAYER", "EDITROSTER", "StatsCommand"})
    c[control] = teamMode;
  return on;
}

bool RosterCommandBuilt(std::string_view control) {
  // The play analysis board sits in a layer above the screen and joins its
  // commands to the screen it is built with (RosterCommands.h); a screen
  // without it shows what it offers without opening anything.
  static const std::set<std::string, std::less<>> kWaiting = {"PlayAnalysisMenu", "PlayAnalysisCommand"};
  // Names outside the set count as built, unknown ones included. The transparent std::less lets
  // the string_view be looked up without making a string.
  return !kWaiting.contains(control);
}

// Clears the selection and picks the lineup tab. In a running game the tab follows the ball: 0 for
// the side on offense, 1 for the side on defense. Otherwise the caller's tab is kept.
void ActivateRosterScreen(RosterContext& context, RosterScreenState& state, int& lineupTab) {
  state.PlayerIndex = 0;
  state.SelectedPlayerSlot = 0;
  if (RosterScreenGameRunning(context) && context.game != nullptr) {
    if (context.sideNumber == context.game->situation.DefenseSide) lineupTab = 1;
    if (context.sideNumber == context.game->situation.OffenseSide) lineupTab = 0;
  }
  static constexpr char kModes[] = {'O', 'D', 'S'};
  // The tab indexes kModes next, so a value outside 0 to 2 falls back to the offense tab.
  if (lineupTab < 0 || lineupTab > 2) lineupTab = 0;
  state.lineup.mode = kModes[lineupTab];
  if (!context.program.GameStarted) context.side.playsOut.fill(0);
}

// Does nothing while a game is in progress, so the lineups in use there are not rebuilt.
void RebuildLineupsOutsideGame(RosterContext& context) {
  if (RosterScreenGameRunning(context)) return;
  BuildGameLineups(context.side, LineupBuildContext{});
}

// Passes the league's own rules, not a copy as ExportCoach does, so a season length raised during
// a save stays in the open league. Without a game, the game type and computer coaching keep their
// defaults.
TeamLoadContext RosterTeamLoadContext(RosterContext& context) {
  TeamLoadContext load{context.program.setup.LeagueFolder, context.league.rules,
                       context.league.teams.TeamCities,    context.program.parks,
                       context.program.eraTables,          context.prompt};
  load.gameInProgress = context.program.GameInProgress;
  load.changes = &context.league.changes;
  if (context.game != nullptr) {
    load.gameType = context.game->situation.GameType;
    load.computerCoached = context.game->situation.CoachControl[context.sideNumber] == 'C';
  }
  load.playoffGame = context.program.PlayoffGameFlag;
  return load;
}

// `entry` is a position in the team list, not a team slot. False means the entry was out of range
// or that the save or the load failed.
bool SwitchRosterTeam(RosterContext& context, RosterScreenState& state, int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= state.TeamListSlots.size()) return false;
  TeamLoadContext load = RosterTeamLoadContext(context);
  // The save must come first because LoadTeam fills the same side; if it fails, the shown team
  // stays and nothing is loaded.
  if (!SaveTeam(context.side, load)) return false;
  const int team = state.TeamListSlots[static_cast<std::size_t>(entry)];
  context.sideNumber = 1;
  if (!LoadTeam(context.side, team, load)) return false;
  state.logoRetryCount = 0;
  LineupBuildContext build;
  build.gameInProgress = context.program.GameInProgress;
  BuildGameLineups(context.side, build);
  return true;
}

void FlipActiveInactive(RosterContext& context, int selectedSlot) {
  if (selectedSlot < 1 || selectedSlot > kMaxPlayerSlot) {
    context.prompt.Inform("You must select a player!", "You must select a player!");
    return;
  }
  std::uint8_t& status = context.side.players[selectedSlot].player.status;
  // Any status other than the inactive mark becomes that mark, and flipping again gives 0, not the
  // earlier value.
  status = status == kInactiveListMark ? 0 : kInactiveListMark;
}

// Returns false only when the save in team management mode fails. `lineupToSend` is the side whose
// lineup must go to the other machine, or 0 for none.
bool LeaveRosterScreen(RosterContext& context, int& lineupToSend) {
  lineupToSend = 0;
  const int own = OwnInternetSide(context.program);
  // In an internet game this machine completes its own side alone, and only if that side is the
  // one shown; otherwise nothing is marked for sending.
  if (RosterScreenInternetGame(context) && context.game != nullptr && context.sideNumber == own) {
    LineupFillSituation fill;
    fill.gameInProgress = context.program.GameInProgress;
    fill.gameStarted = context.game->modes.GameStarted;
    fill.gameType = context.game->situation.GameType;
    fill.computerCoached = context.game->situation.CoachControl[own] == 'C';
    AutofillLineups(context.game->Side(own), fill);
    lineupToSend = own;
  }
  if (!context.GameLineupMode()) {
    TeamLoadContext load = RosterTeamLoadContext(context);
    return SaveTeam(context.side, load);
  }
  // Both sides are filled here only when the game is played on one machine. The pointer is not
  // null at this point, since team management mode has already returned.
  if (!RosterScreenInternetGame(context)) {
    Game& game = *context.game;
    for (int s = 1; s <= 2; ++s) {
      LineupFillSituation fill;
      fill.gameInProgress = context.program.GameInProgress;
      fill.gameStarted = game.modes.GameStarted;
      fill.gameType = game.situation.GameType;
      fill.computerCoached = game.situation.CoachControl[s] == 'C';
      AutofillLineups(game.Side(s), fill);
    }
  }
  context.program.ScreenMode = "GAME";
  return true;
}

}  // namespace fb
