/*
 * Turns the finished game, while it is still loaded, into the reports and mail text of the Game
 * Over window, and sets the flags for showing and leaving that window. The text writers append to
 * one FixedColumnText, so the order of the calls is the order of the printed parts. Only the box
 * score report takes a detour, through a file that is written and read back. Reports and mail have
 * to be made before LeavingGameOver, which clears the host side they read.
 */
#include "launch/GameOver.h"

#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScorePlayerText.h"
#include "postgame/BoxScoreText.h"
#include "reports/boxview/BoxScoreReport.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

// Playoff game numbers that choose the leaving message: 13 and 14 announce a finalist, 15 a
// champion, and any other number the next round.
constexpr int kFirstSemifinal = 13;
constexpr int kSecondSemifinal = 14;
constexpr int kChampionship = 15;

// The box text writers read the style from the set-up; the window's choice
// goes in a copy so that the user's set-up stays as it was.
ProgramSetupRecord SetupWithStyle(const ProgramState& state, GameOverBoxStyle style) {
  ProgramSetupRecord setup = state.setup.record;
  setup.GameScreenLayout = std::string(BoxScoreStyleCode(style));
  return setup;
}

// Callers keep `setup` in a local variable that lives until the writing is done, so the settings
// stay valid even if they only refer to it.
BoxTextSettings TextSettings(const GameOverReportInputs& inputs, const ProgramSetupRecord& setup) {
  BoxTextSettings settings{setup, inputs.rules, inputs.state.parks, inputs.today};
  settings.hostSide = inputs.state.HostSide;
  return settings;
}

// Instant mode is held both in the game and in the program state, and the two must be cleared
// together. Only fixed values are assigned, so running this on showing and again on leaving does
// no harm.
void ResetLaunchFlags(Game& game, ProgramState& state) {
  game.tables.ScheduleGameFlag = "N";
  game.modes.InstantMode = false;
  state.InstantMode = false;
  game.prepared.AutoCoinToss = false;
  game.situation.CoachControl[1] = 'H';
  game.situation.CoachControl[2] = 'H';
}

}  // namespace

// Side by side is also the answer for a value outside the enum, since its case leaves the switch
// for the last return.
std::string_view BoxScoreStyleCode(GameOverBoxStyle style) {
  switch (style) {
    case GameOverBoxStyle::Traditional:
      return kLayoutTraditional;
    case GameOverBoxStyle::Expanded:
      return kLayoutExpanded;
    case GameOverBoxStyle::SideBySide:
      break;
  }
  return kLayoutSideBySide;
}

std::optional<Report> GameOverBoxScoreReport(Game& game, const GameOverReportInputs& inputs, GameOverBoxStyle style,
                                             Prompt& prompt) {
  const ProgramSetupRecord setup = SetupWithStyle(inputs.state, style);
  const std::filesystem::path& folder = inputs.state.setup.LeagueFolder;
  BoxScoreInputs box;
  box.versionText = inputs.state.aboutLabels.CurrentFileLabel;
  box.internetHost = inputs.state.InternetHost;
  box.hostSide = inputs.state.HostSide;
  box.week = game.tables.CurrentWeek;
  try {
    // The same file name serves every style, so the report is read back right after the write,
    // before another style can replace the file. Only the write is guarded by the try; loading
    // gets the prompt itself.
    WriteBoxScoreFileWithText(folder, kTempBoxFileName, game, TextSettings(inputs, setup), std::move(box));
  } catch (const std::exception& e) {
    prompt.Inform(std::string("The box score could not be written.\n") + e.what(), "Game Over");
    return std::nullopt;
  }
  return LoadBoxScoreReport(folder, kTempBoxFileName, prompt);
}

Report GameOverPlayByPlayReport(Game& game) {
  FixedColumnText out;
  WritePlayByPlayLog(out, game);
  return TextReport("FINEPRINT", out.Lines());
}

Report GameOverBothReport(Game& game, const GameOverReportInputs& inputs) {
  // The team section takes its style from the set-up and the player part from its argument, so
  // both are fixed to side by side here to agree with each other.
  const ProgramSetupRecord setup = SetupWithStyle(inputs.state, GameOverBoxStyle::SideBySide);
  FixedColumnText out;
  WriteBoxScoreTeamSection(out, game, TextSettings(inputs, setup));
  WriteBoxScorePlayerPart(out, game, kLayoutSideBySide, {});
  out.End().End();
  WritePlayByPlayLog(out, game);
  return TextReport("BOXSCORE-BOTH", out.Lines());
}

// Unlike GameOverBothReport, this follows the chosen style in both parts and puts no empty lines
// before the play log.
std::vector<std::string> GameOverMailText(Game& game, const GameOverReportInputs& inputs, GameOverBoxStyle style) {
  const ProgramSetupRecord setup = SetupWithStyle(inputs.state, style);
  FixedColumnText out;
  WriteBoxScoreTeamSection(out, game, TextSettings(inputs, setup));
  WriteBoxScorePlayerPart(out, game, BoxScoreStyleCode(style), {});
  WritePlayByPlayLog(out, game);
  return out.Lines();
}

// Both buttons depend on the frame, so an exhibition offers neither, whatever the marks say. In a
// league game whose box score was already mailed, the frame and the statistician button are on and
// the box score button is off.
GameOverMailEnabling MailEnabling(const Game& game, const ProgramState& state, const GameOverMailMarks& marks) {
  GameOverMailEnabling on;
  on.frame = !state.InternetClient && game.situation.GameType != GameTypeCode::Exhibition;
  on.boxScore = on.frame && !marks.boxScoreSent;
  on.statistician = on.frame && !marks.statisticianSent;
  return on;
}

void ShowingGameOver(Game& game, ProgramState& state) {
  game.modes.GameOver = true;
  state.GameOver = true;
  ResetLaunchFlags(game, state);
}

std::optional<std::string> PlayoffLeavingMessage(const Game& game) {
  if (!game.tables.PlayoffGameFlag) return std::nullopt;
  const auto& score = game.situation.Score;
  // Scores of 14 and 21 make side 2 the winner; 21 and 21 fail the strict comparison and leave
  // side 1.
  const int winner = score[1] < score[2] ? 2 : 1;
  const TeamRecord& team = game.Side(winner).team;
  const int number = game.tables.PlayoffGameNumber;
  if (number == kChampionship)
    return "Congratulations to " + std::string(TrimBlanks(team.coachName)) + " on your Tolvane Championship!";
  if (number == kFirstSemifinal || number == kSecondSemifinal)
    return std::string(TrimBlanks(team.city)) + " advances to the Tolvane Championship!";
  return std::string(TrimBlanks(team.city)) + " advances to the next round of the playoffs!";
}

// The launch flags are cleared a second time here, while both `GameOver` flags set on showing are
// left on. `GameOverHandled` is what tells a game whose window was left from one still showing it.
void LeavingGameOver(Game& game, ProgramState& state) {
  ResetLaunchFlags(game, state);
  state.NewsRebuildPending = true;
  state.GameInProgress = false;
  game.modes.GameOverHandled = true;
  state.HostSide = 0;
  state.RemoteSide = 0;
}

}  // namespace fb
