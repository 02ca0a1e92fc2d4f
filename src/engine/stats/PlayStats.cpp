#include "engine/stats/PlayStats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/ResultMarks.h"
#include "engine/SnapPhases.h"
#include "engine/stats/CallWordAnswers.h"
#include "engine/stats/GameRecords.h"
#include "engine/stats/StarPlayerNote.h"
#include "store/RandomDraw.h"
#include "team/UsageLevels.h"

namespace fb {

namespace {

// The drive grid's result column keeps its first 25 characters, so a play's
// result is put together on the stack: pieces past the room are dropped
// unseen, and the column never sees them either.
class ResultColumnText {
 public:
  // A piece that fits is copied at its own size, so that a literal's size,
  // known while compiling, stays known and its copy is a store or two in
  // place; cut to the room, every piece was a call of the library's copy.
  [[gnu::always_inline]] ResultColumnText& operator<<(std::string_view piece) {
    if (piece.size() <= kMostShortText && piece.size() <= room_.size() - size_) [[likely]] {
      CopyShortText(room_.data() + size_, piece.data(), piece.size());
      size_ += piece.size();
      return *this;
    }
    return Cut(piece);
  }
  operator std::string_view() const { return {room_.data(), size_}; }  // NOLINT(google-explicit-constructor)

 private:
  [[gnu::cold, gnu::noinline]] ResultColumnText& Cut(std::string_view piece) {
    const std::size_t n = std::min(piece.size(), room_.size() - size_);
    std::copy_n(piece.data(), n, room_.data() + size_);
    size_ += n;
    return *this;
  }

  std::array<char, 64> room_{};
  std::size_t size_ = 0;
};

constexpr int kQuarterbackSlot = 6;
constexpr int kCenterSlot = 9;
constexpr int kTackleHold = 250;
// By-kind counts are set back to this before each addition, so that they
// never pass 251.
constexpr int kKindCountHold = 250;
constexpr int kThirdDownElement = 7;
constexpr int kFourthQuarterElement = 8;
constexpr int kScrambleRunKind = 7;
constexpr int kTouchdownPoints = 6;
constexpr int kLongRun = 10;
constexpr int kLongCompletion = 25;

// Red-zone pairs of TeamMiscRecord, as indexes of its bytes at 615: trips,
// touchdowns and field goals of the team (615, 617, 619), then of its
// opponents (621, 623, 625).
constexpr std::size_t kRedZoneTouchdownPair = 2;
constexpr std::size_t kRedZoneTouchdownsAllowedPair = 8;

// PlayerPlayKindStats tables.
constexpr std::size_t kTargetsTable = 0;
constexpr std::size_t kReceptionsTable = 1;
constexpr std::size_t kReceivingTouchdownsTable = 2;
constexpr std::size_t kRunsTable = 3;
constexpr std::size_t kRushingTouchdownsTable = 4;
constexpr std::size_t kGainingRunsTable = 5;
constexpr std::size_t kReceivingYardsTable = 0;
constexpr std::size_t kRushingYardsTable = 1;
// PlayerLineStats tables.
constexpr std::size_t kAttemptsTable = 0;
constexpr std::size_t kCompletionsTable = 1;
constexpr std::size_t kPassingYardsTable = 2;
constexpr std::size_t kTouchdownPassesTable = 0;
constexpr std::size_t kInterceptionsTable = 1;
constexpr std::size_t kSackedTable = 2;

// Every count stops at its field's limit rather than wrapping.
void Add(std::uint8_t& field, int amount) {
  field = static_cast<std::uint8_t>(std::clamp(static_cast<int>(field) + amount, 0, 255));
}

void Add(std::int16_t& field, int amount) {
  field = static_cast<std::int16_t>(std::clamp(static_cast<int>(field) + amount,
                                               static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                               static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}

void AddHeld(std::uint8_t& field, int hold) {
  Add(field, 1);
  if (field > hold) field = static_cast<std::uint8_t>(hold);
}

void RaiseTo(std::int16_t& field, int value) {
  if (value > field) field = static_cast<std::int16_t>(std::min<int>(value, std::numeric_limits<std::int16_t>::max()));
}

// A by-kind count held back before it is raised.
void AddKindCount(std::uint8_t& field) {
  if (field > kKindCountHold) field = kKindCountHold;
  Add(field, 1);
}

void AddKindCount(std::int16_t& field) {
  if (field > kKindCountHold) field = kKindCountHold;
  Add(field, 1);
}

bool PlayStatsValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// The kind tables' places of a call, asked of the call's word: the same
// places RunKindIndex and PassKindIndex give its text.
constexpr WordAnswers kRunKinds = AnswersOf(
    kScrambleRunKind, {{"DIVE", 1}, {"DRAW", 2}, {"TRAP", 3}, {"OFFTACKLE", 4}, {"SWEEP", 5}, {"PITCH", 6}});
constexpr WordAnswers kPassKinds =
    AnswersOf(6, {{"SCREEN", 1}, {"SHORT", 2}, {"MEDIUM", 3}, {"LONG", 4}, {"BOMB", 5}});

int RunKindOf(const CallWord& call) { return AnswerFor(kRunKinds, call); }

int PassKindOf(const CallWord& call) { return AnswerFor(kPassKinds, call); }

bool IsLadder(const Game& game) {
  return game.offense.OffensivePlayCall.Is("MEDIUM") && game.offense.PassRoute.Is("LADDER");
}

class Booking {
 public:
  Booking(Game& game, GameEnvironment& env) : g_(game), env_(env) {}

  void Run() {
    auto& s = g_.situation;
    auto& r = g_.result;
    const CallWord& call = g_.offense.OffensivePlayCall;

    if (s.TouchdownFlag && r.PlayKind == kPlayKindPass && IsMark(r.PassResult, 'X')) s.TouchdownFlag = false;

    // The driver's one mark covers both the run-off that
    // reached the warning or the period's end and the period that ran out.
    if (g_.penalty.DownNotCounted || g_.snap.CanceledPlay == 1 || g_.drive.PeriodEndedBeforeSnap == 1) return;
    if (call.Is("TIME-OFFENSE") || call.Is("NO-PLAY") || g_.defense.DefensivePlayCall.Is("TIME-DEFENSE")) return;

    if (g_.statMarks.RunnerBobble == 1) [[unlikely]] {
      ++g_.tables.TeamFumbles[s.OffenseSide];
      PlayerStatLine& carrier = OffenseLine(g_.offense.BallCarrier);
      Add(carrier.fumbles, 1);
      Add(carrier.fumblesRecovered, 1);
    }

    if (!s.TouchdownFlag && !g_.snap.SafetyFlag) NoteHighlight();

    CountCoverageAndMissedTackles();
    CountRedZoneTouchdown();

    MarkGamesPlayed();

    if (s.DrivePlays == 0) {
      ClearDriveRuns(g_.Side(1));
      ClearDriveRuns(g_.Side(2));
    }

    if (IsMark(r.PassResult, 'I') && r.InterceptionReturnYards == 0 && IsMark(r.FumbleState, 'N') &&
        s.BallSpot + r.InterceptionDepth > 0)
      s.TouchdownFlag = false;
    if (!IsMark(r.FumbleState, 'N') && (r.PlayKind == kPlayKindRun || r.PlayKind == kPlayKindPass) &&
        r.FumbleReturnYards == 0 && s.TouchdownFlag && s.BallSpot + r.PlayYards > 0)
      s.TouchdownFlag = false;

    // The internet record is the host's: it reads the
    // sides, formations and lineups from the game when it sends the play.
    NoteBookedClock(g_);

    BookKinds();

    if (r.PlayYards >= s.BallSpot) SetLetterMark(r.FumbleState, 'N');
    s.NewSeries = !IsMark(r.FumbleState, 'N') || IsMark(r.PassResult, 'I');

    WriteResultText();

    if (g_.snap.SafetyFlag) BookSafety();

    // An equal gain is left to the measurement.
    if (r.PlayYards > s.YardsToGo) s.FirstDownFlag = true;

    CountDrivePlay(g_);

    if (IsMark(r.FumbleState, 'O') || IsMark(r.FumbleState, 'D')) [[unlikely]] {
      ChargeFumble();
      BookRecovery();
    }

    if (r.PlayKind == kPlayKindRun)
      BookRun();
    else if (r.PlayKind == kPlayKindPass)
      BookPass();
    else if (r.PlayKind >= kPlayKindPunt) [[unlikely]]
      BookBlockedKick();

    const PenaltyState& p = g_.penalty;
    if (p.FlagOnPlay && p.PenaltyAddedToPlay && p.PenaltyYards != 0) AppendPenaltyToResult();
    if (g_.statMarks.InjuryTimeoutCharged == 1) AppendResultColumn(g_, "/TO-Inj");

    if (s.FilmPlayCount >= 1) {
      FilmPlay& film = g_.log.Film(s.FilmPlayCount);
      film.visitorScore = ScoreByte(s.Score[1]);
      film.homeScore = ScoreByte(s.Score[2]);
      film.quarter = ScoreByte(s.Quarter);
    }

    if (!g_.modes.InstantMode && env_.program.setup.record.NotablesPopUp != 0) ShowStarNote();
    if (env_.program.InternetHost) [[unlikely]] {
      env_.host.SendStatsUpdate(g_);
      g_.statMarks.StatsUpdateSent = 1;
    }
    env_.host.UpdateNowPlaying(g_);
  }

 private:
  // What few plays take is kept out of the common path's way: a play runs
  // through some hundreds of lines of code here, and each line the rare
  // cases leave among them is one more to fetch.
  [[gnu::cold, gnu::noinline]] void AppendPenaltyToResult() {
    const PenaltyState& p = g_.penalty;
    AppendResultColumn(
        g_, "/Pen " + std::to_string(std::abs(p.PenaltyYards)) + "(" + g_.statMarks.PenalizedPlayerName + ")");
  }

  [[gnu::cold, gnu::noinline]] void ShowStarNote() {
    const StarNote note = BuildStarPlayerNote(g_, env_);
    if (note.slot > 0 && note.side > 0 && note.text.size() > 3) env_.host.ShowStarPlayerNote(g_, note);
  }

  static std::uint8_t ScoreByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

  // The scratch record of a booking for nobody. What is booked there is
  // never read into a real line, so the play's bookings for nobody share
  // one record, cleared once: a completion's tackler and its ladder
  // receiver are most often nobody, and each cleared the record anew.
  template <class Record>
  static Record& Nobody(std::optional<Record>& scratch) {
    return scratch ? *scratch : scratch.emplace();
  }

  // The player's line of a set, or a scratch line for "nobody" (slot 0), so
  // that a booking for a player the play did not name changes nothing.
  PlayerStatLine& StatLine(int side, int slot) {
    if (!PlayStatsValidSlot(slot)) return Nobody(scratchLine_);
    return g_.Side(side).gameStats[slot];
  }
  PlayerStatLine& OffenseLine(int slot) { return StatLine(g_.situation.OffenseSide, slot); }
  PlayerStatLine& DefenseLine(int slot) { return StatLine(g_.situation.DefenseSide, slot); }

  PlayerLineStats& LinemanLine(int side, int slot, StatsKindCode set) {
    if (!PlayStatsValidSlot(slot)) return Nobody(scratchLineman_);
    PlaySide& s = g_.Side(side);
    return set == StatsKindCode::ReplaySeason ? s.players[slot].lineStats : s.gameLineStats[slot];
  }

  PlayerPlayKindStats& KindLine(int slot, StatsKindCode set) {
    if (!PlayStatsValidSlot(slot)) return Nobody(scratchKinds_);
    PlaySide& s = g_.Offense();
    return set == StatsKindCode::ReplaySeason ? s.players[slot].playKindStats : s.gamePlayKindStats[slot];
  }

  PlayerDepthRecord& DefenderDepth(int slot) {
    if (!PlayStatsValidSlot(slot)) return Nobody(scratchDepth_);
    return g_.Defense().players[slot].depth;
  }

  int Passer() const { return g_.snap.Passer; }
  int Target() const { return g_.offense.BallCarrier; }
  // The receiver credited with the touchdown: on the ladder play the man who
  // took the lateral.
  int TouchdownReceiver() const { return IsLadder(g_) ? g_.statMarks.LadderReceiver : Target(); }

  // Highlight rules.
  void NoteHighlight() {
    const ProgramSetupRecord& set = env_.program.setup.record;
    const auto& s = g_.situation;
    const auto& r = g_.result;
    const bool fumbleLost = IsMark(r.FumbleState, 'D');
    const bool fourthConverted = s.Down == 4 && (g_.snap.MeasureResult == "AUTOMATIC" ||
                                                 g_.snap.MeasureResult == "GOOD" || r.PlayYards > s.YardsToGo);
    bool qualifies = false;
    if (r.PlayKind == kPlayKindRun) {
      qualifies = (set.HighlightRushingLong > 0 && r.PlayYards >= 10 * set.HighlightRushingLong) ||
                  (set.HighlightRushingLoss > 0 && -r.PlayYards >= set.HighlightRushingLoss);
    } else if (r.PlayKind == kPlayKindPass) {
      qualifies = (set.HighlightPassPlay > 0 && r.PlayYards >= 10 * set.HighlightPassPlay + 10) ||
                  (IsMark(r.PassResult, 'I') && set.HighlightInterceptions != 0);
    }
    if (fumbleLost && set.HighlightLostFumbles != 0) qualifies = true;
    const bool fourthNoted = set.HighlightFourthDown != 0 && fourthConverted;
    if (fourthNoted) qualifies = true;
    if (qualifies) AddHighlightText(fumbleLost, fourthNoted);
  }

  [[gnu::cold, gnu::noinline]] void AddHighlightText(bool fumbleLost, bool fourthNoted) {
    const auto& s = g_.situation;
    const auto& r = g_.result;
    const PlaySide& off = g_.Offense();
    const PlaySide& def = g_.Defense();
    std::string text = HighlightPrefix(g_, s.OffenseSide);
    if (r.PlayKind == kPlayKindRun && r.PlayYards < 0)
      text += ShortNameOf(off, Target()) + NumberText(-r.PlayYards) + " yard loss, tackled by " +
              ShortNameOf(def, r.Tackler);
    else if (r.PlayKind == kPlayKindRun)
      text += ShortNameOf(off, Target()) + NumberText(r.PlayYards) + " yard run";
    else if (r.PlayKind == kPlayKindPass && !IsMark(r.PassResult, 'I'))
      text += ShortNameOf(off, Passer()) + NumberText(r.PlayYards) + " yard pass to " + ShortNameOf(off, Target());
    else if (r.PlayKind == kPlayKindPass)
      text += ShortNameOf(off, Passer()) + " pass intercepted by " + ShortNameOf(def, r.Interceptor);
    if (fumbleLost) text += ", lost fumble";
    if (fourthNoted) text += ", 4th down converted";
    AddHighlight(g_, std::move(text));
  }

  void CountCoverageAndMissedTackles() {
    const auto& r = g_.result;
    const int carrier = Target();
    if (r.PlayKind == kPlayKindPass && g_.defense.CoverageKind.Is("MAN") && PlayStatsValidSlot(carrier) &&
        (IsMark(r.PassResult, 'C') || IsMark(r.PassResult, 'X') ||
         IsMark(r.PassResult, 'I'))) {
      const int cover = g_.snap.CoverageAssignment[carrier];
      if (cover > 0) {
        PlayerDepthRecord& d = DefenderDepth(cover);
        Add(d.passesAgainst[kGameElement], 1);
        if (IsMark(r.PassResult, 'C')) Add(d.completionsAllowed[kGameElement], 1);
      }
    }
    const int missed = std::clamp(g_.marks.MissedTackleCount, 0, kFormationSlotCount);
    for (int k = 1; k <= missed; ++k) {
      const int defender = g_.marks.MissedTacklers[static_cast<std::size_t>(k)];
      if (defender > 0) Add(DefenderDepth(defender).missedTackles[kGameElement], 1);
    }
  }

  void CountRedZoneTouchdown() {
    const auto& r = g_.result;
    if (g_.drive.RedZonePlays <= 0 || !g_.situation.TouchdownFlag || IsMark(r.FumbleState, 'D') ||
        IsMark(r.PassResult, 'I'))
      return;
    auto& offense = g_.Offense().misc.bytePairs615;
    auto& defense = g_.Defense().misc.bytePairs615;
    for (std::size_t k = 0; k < 2; ++k) {
      Add(offense[kRedZoneTouchdownPair + k], 1);
      Add(defense[kRedZoneTouchdownsAllowedPair + k], 1);
    }
  }

  void MarkGamesPlayed() {
    const int offenseFormation = g_.offense.OffenseFormation;
    const int defenseFormation = g_.defense.DefenseFormation;
    if (offenseFormation >= 1 && offenseFormation <= kOffenseFormationCount) {
      PlaySide& side = g_.Offense();
      MarkLineupPlayed(side, side.offenseLineups[offenseFormation],
                       PlayedLineups(g_.situation.OffenseSide, side).offense[offenseFormation]);
    }
    if (defenseFormation >= 1 && defenseFormation <= kDefenseFormationCount) {
      PlaySide& side = g_.Defense();
      MarkLineupPlayed(side, side.defenseLineups[defenseFormation],
                       PlayedLineups(g_.situation.DefenseSide, side).defense[defenseFormation]);
    }
  }
  // The lineups marked so far in this run of the loop; outside a run, or in
  // a new one, none are.
  PerGameTables::PlayedLineups& PlayedLineups(int sideNumber, const PlaySide& side) {
    PerGameTables::PlayedLineups& played = g_.tables.PlayedLineupsMarked[sideNumber];
    const LoopRunMark mark = g_.LoopRunMarkOf(side.teamNumber);
    if (mark.run == 0 || !(played.mark == mark)) [[unlikely]]
      played = {mark};
    return played;
  }
  // Every play marks its twenty-two men: the side is looked up once for its
  // eleven, and an empty slot marks nobody. One copy serves both sides: the
  // second side's marks run through the stores fetched for the first's. A
  // lineup as it was when last marked has nobody new to mark; a lineup
  // never marked is all empty slots, as is its memo, and marks nobody.
  [[gnu::noinline]] static void MarkLineupPlayed(PlaySide& side, const FormationLineup& lineup,
                                                 FormationLineup& marked) {
    if (std::memcmp(&lineup, &marked, sizeof lineup) == 0) return;
    marked = lineup;
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      const int slot = lineup[k];
      if (PlayStatsValidSlot(slot)) side.gameStats[slot].games = 1;
    }
  }

  // A man's two counts are cleared in one move: the walk's test and step
  // were most of its cost, and eight men a turn share them. One copy serves
  // both sides, out of the common path: the compiler laid out the walk for
  // each side in place, some sixteen lines of code a drive's first play
  // fetched.
  [[gnu::noinline]] static void ClearDriveRuns(PlaySide& side) {
#pragma GCC unroll 8
    for (FatigueCounters& f : side.fatigue) f.ConsecutiveCarries = f.ConsecutiveTargets = 0;
  }

  // The by-kind breakdowns of one set.
  void BookKindRun(PlayerPlayKindStats& k, int kind) {
    const auto e = static_cast<std::size_t>(kind - 1);
    const int yards = g_.result.PlayYards;
    AddKindCount(k.byteTables[kRunsTable][e]);
    Add(k.integerTables[kRushingYardsTable][e], yards);
    if (yards > 0) Add(k.byteTables[kGainingRunsTable][e], 1);
    if (g_.situation.TouchdownFlag && IsMark(g_.result.FumbleState, 'N'))
      Add(k.byteTables[kRushingTouchdownsTable][e], 1);
  }

  // Both sets of by-kind books take the play alike: what it was is asked once
  // and booked in each, the season's set first.
  void BookKinds() {
    const auto& r = g_.result;
    constexpr std::array<StatsKindCode, 2> kSets{StatsKindCode::ReplaySeason, StatsKindCode::CurrentGame};
    const bool run = r.PlayKind == kPlayKindRun;
    if (run || (r.PlayKind == kPlayKindPass && IsMark(r.PassResult, 'R'))) {
      const int kind = run ? RunKindOf(g_.offense.OffensivePlayCall) : kScrambleRunKind;
      for (const StatsKindCode set : kSets) BookKindRun(KindLine(Target(), set), kind);
      return;
    }
    if (r.PlayKind != kPlayKindPass) return;
    // The pass is booked at its kind's element, its attempts held, and at
    // the third down's and the fourth quarter's when it was thrown then.
    PassElements at;
    at.Push(static_cast<std::size_t>(PassKindOf(g_.offense.OffensivePlayCall) - 1));
    if (g_.situation.Down == 3) at.Push(kThirdDownElement - 1);
    if (g_.situation.Quarter == 4) at.Push(kFourthQuarterElement - 1);
    for (const StatsKindCode set : kSets) BookPassKinds(set, at);
  }

  struct PassElements {
    void Push(std::size_t e) { elements[count++] = e; }
    std::array<std::size_t, 3> elements{};
    std::size_t count = 0;
  };

  // One set's books of a pass at each of its elements. What the pass was,
  // and whose lines it reaches, is asked once for all of them, where each
  // element asked again in a call of its own. One copy serves both sets.
  [[gnu::noinline]] void BookPassKinds(StatsKindCode set, const PassElements& at) {
    const auto& r = g_.result;
    PlayerLineStats& passer = LinemanLine(g_.situation.OffenseSide, Passer(), set);
    const bool scored = IsMark(r.FumbleState, 'N') && g_.situation.TouchdownFlag;
    const auto attempt = [&passer](std::size_t k, std::size_t e) {
      std::int16_t& attempts = passer.kindIntegerTables[kAttemptsTable][e];
      if (k == 0)
        AddKindCount(attempts);
      else
        Add(attempts, 1);
    };
    if (IsMark(r.PassResult, 'K')) {
      for (std::size_t k = 0; k < at.count; ++k) Add(passer.kindByteTables[kSackedTable][at.elements[k]], 1);
    } else if (IsMark(r.PassResult, 'X')) {
      PlayerPlayKindStats& target = KindLine(Target(), set);
      for (std::size_t k = 0; k < at.count; ++k) {
        const std::size_t e = at.elements[k];
        attempt(k, e);
        Add(target.byteTables[kTargetsTable][e], 1);
      }
    } else if (IsMark(r.PassResult, 'C')) {
      PlayerPlayKindStats& target = KindLine(Target(), set);
      PlayerPlayKindStats* scorer = scored ? &KindLine(TouchdownReceiver(), set) : nullptr;
      for (std::size_t k = 0; k < at.count; ++k) {
        const std::size_t e = at.elements[k];
        attempt(k, e);
        Add(passer.kindIntegerTables[kCompletionsTable][e], 1);
        Add(passer.kindIntegerTables[kPassingYardsTable][e], r.PlayYards);
        if (scored) Add(passer.kindByteTables[kTouchdownPassesTable][e], 1);
        Add(target.byteTables[kTargetsTable][e], 1);
        Add(target.byteTables[kReceptionsTable][e], 1);
        Add(target.integerTables[kReceivingYardsTable][e], r.PlayYards);
        if (scorer != nullptr) Add(scorer->byteTables[kReceivingTouchdownsTable][e], 1);
      }
    } else if (IsMark(r.PassResult, 'I')) {
      for (std::size_t k = 0; k < at.count; ++k) {
        const std::size_t e = at.elements[k];
        attempt(k, e);
        Add(passer.kindByteTables[kInterceptionsTable][e], 1);
      }
    }
  }

  // The play's result text in the drive grid.
  void WriteResultText() {
    const auto& r = g_.result;
    const PlaySide& off = g_.Offense();
    const PlaySide& def = g_.Defense();
    const AbbreviationPiece abbreviation(off);
    ResultColumnText text;
    if (r.PlayKind == kPlayKindRun) {
      SetResultColumn(g_, text << abbreviation << " R-" << LastNameView(off, Target()) << " " << FigureText(r.PlayYards));
    } else if (r.PlayKind == kPlayKindPass && IsMark(r.PassResult, 'K')) {
      const char* blank = r.PlayYards >= 0 ? " " : "";
      SetResultColumn(
          g_, text << abbreviation << " Sk-" << LastNameView(def, r.Sacker) << " " << blank << FigureText(r.PlayYards));
    } else if (r.PlayKind == kPlayKindPass) {
      text << abbreviation << " " << LastNameView(off, Passer()).substr(0, 7);
      if (!IsMark(r.PassResult, 'I')) text << "-" << LastNameView(off, Target()).substr(0, 8);
      if (IsMark(r.PassResult, 'X')) {
        text << " X";
      } else if (IsMark(r.PassResult, 'C')) {
        if (g_.offense.PassRoute.Is("LADDER"))
          text << "+" << LastNameView(off, g_.statMarks.LadderReceiver).substr(0, 7);
        text << " " << FigureText(r.PlayYards);
      } else if (IsMark(r.PassResult, 'I')) {
        text << "-INT-" << LastNameView(def, r.Interceptor);
      }
      SetResultColumn(g_, text);
    }
    if (g_.offense.OffensivePlayCall.Is("SPIKE")) [[unlikely]] {
      ResultColumnText spike;
      SetResultColumn(g_, spike << abbreviation << " " << LastNameView(off, Passer()) << " Spike X");
    }
    if (g_.situation.TouchdownFlag) AppendResultColumn(g_, "/TD");
    if (!IsMark(r.FumbleState, 'N')) [[unlikely]]
      AppendFumbleRecoverer();
  }

  [[gnu::cold, gnu::noinline]] void AppendFumbleRecoverer() {
    const auto& r = g_.result;
    const PlaySide& recovering = IsMark(r.FumbleState, 'D') ? g_.Defense() : g_.Offense();
    AppendResultColumn(g_, "/F-" + LastNameOf(recovering, g_.snap.FumbleRecoverer));
  }

  // The defence scores two; the credited defender is the sacker, or the
  // tackler when the play named no pass result.
  [[gnu::cold, gnu::noinline]] void BookSafety() {
    auto& r = g_.result;
    if (IsMark(r.PassResult, ' ')) {
      env_.snap.FindSacker(g_);
    } else if (r.PassResult.empty()) {
      r.Sacker = r.Tackler;
    }
    const int side = g_.situation.DefenseSide;
    Add(DefenseLine(r.Sacker).safeties, 1);
    ++g_.tables.TeamSafeties[side];
    AddSafetyLine(g_, env_.league, side, r.Sacker);
  }

  // Charges the fumble to the man who lost the ball.
  [[gnu::cold, gnu::noinline]] void ChargeFumble() {
    const auto& r = g_.result;
    const CallWord& call = g_.offense.OffensivePlayCall;
    const int offense = g_.situation.OffenseSide;
    int side = offense;
    int fumbler = 0;
    if (r.PlayKind == kPlayKindPass) {
      if (IsMark(r.PassResult, 'C')) {
        fumbler = Target();
      } else if (IsMark(r.PassResult, 'I')) {
        side = g_.situation.DefenseSide;
        fumbler = g_.statMarks.InterceptionLateralTo != 0 ? g_.statMarks.InterceptionLateralTo : r.Interceptor;
      } else {
        fumbler = Passer();
      }
    } else if (r.PlayKind == kPlayKindFieldGoal) {
      fumbler = g_.Offense().roles.holder;
    } else if (r.PlayKind != kPlayKindPunt) {
      fumbler = Target();
    }
    if (call.Is("FUMBLEPUNT")) {
      side = offense;
      fumbler = g_.Offense().roles.punter;
    }

    const int first = RollNumber(15);
    const int second = RollNumber(10);
    const int third = RollNumber(2);
    if (call.Is("BADSNAP") && r.PlayKind < kPlayKindPunt) {
      const int center = OffenseAt(kCenterSlot);
      const int lineRating = PlayStatsValidSlot(center) ? g_.Offense().players[center].ratings.runBlockRating : 0;
      if (first == 1 || (third == 1 && lineRating < second)) {
        side = offense;
        fumbler = center;
      }
    }
    Add(StatLine(side, fumbler).fumbles, 1);
    if (r.FumbledPitch) MoveFumble(side, fumbler, offense, OffenseAt(kQuarterbackSlot));
    if (IsLadder(g_) && RollNumber(4) + 10 < r.PlayYards)
      MoveFumble(side, fumbler, offense, g_.statMarks.LadderReceiver);
    ++g_.tables.TeamFumbles[offense];
  }

  void MoveFumble(int fromSide, int from, int toSide, int to) {
    Add(StatLine(fromSide, from).fumbles, -1);
    Add(StatLine(toSide, to).fumbles, 1);
  }

  int OffenseAt(int formationSlot) const {
    const int formation = g_.offense.OffenseFormation;
    if (formation < 1 || formation > kOffenseFormationCount) return 0;
    return g_.Offense().offenseLineups[formation][formationSlot];
  }

  // The recovery; a lost fumble ends the drive.
  [[gnu::cold, gnu::noinline]] void BookRecovery() {
    const auto& r = g_.result;
    const int offense = g_.situation.OffenseSide;
    if (IsMark(r.FumbleState, 'O')) {
      Add(OffenseLine(g_.snap.FumbleRecoverer).fumblesRecovered, 1);
      return;
    }
    if (g_.situation.Quarter > 4) g_.tables.OvertimePossessed[offense] = 1;
    Add(DefenseLine(g_.snap.FumbleRecoverer).fumblesRecovered, 1);
    ++g_.tables.GameTurnovers[offense];
    EndDrive(g_, "Fumble");
  }

  void CreditTackle(bool withFumble) {
    PlayerStatLine& tackler = DefenseLine(g_.result.Tackler);
    AddHeld(tackler.tackles, kTackleHold);
    if (withFumble) Add(tackler.forcedFumbles, 1);
  }

  void BookRun() {
    const auto& r = g_.result;
    auto& t = g_.tables;
    const int offense = g_.situation.OffenseSide;
    const CallWord& call = g_.offense.OffensivePlayCall;
    const bool touchdown = g_.situation.TouchdownFlag;
    const int runner = call.Is("FAKERUN") ? g_.Offense().roles.punter : Target();
    PlayerStatLine& line = OffenseLine(runner);

    if (!touchdown) AddHeld(DefenseLine(r.Tackler).tackles, kTackleHold);
    if (!IsMark(r.FumbleState, 'N')) Add(DefenseLine(r.Tackler).forcedFumbles, 1);
    if (r.PlayYards < 0) {
      PlayerStatLine& tackler = DefenseLine(r.Tackler);
      Add(tackler.stuffs, 1);
      Add(tackler.stuffYards, -r.PlayYards);
    }
    // A fumbled punt snap's loss stays on the runner's line too: the team's
    // rushing yards are the sum of the lines the box score and the season
    // files list, which have no line for the team alone.
    Add(line.rushingYards, r.PlayYards);
    Add(line.rushingAttempts, 1);
    ++t.TeamRushAttempts[offense];
    t.TeamRushYards[offense] += r.PlayYards;
    RaiseTo(line.longestRun, r.PlayYards);
    if (r.PlayYards >= kLongRun) Add(line.runsOf10Plus, 1);
    for (StatsKindCode set : {StatsKindCode::ReplaySeason, StatsKindCode::CurrentGame}) {
      if (r.BigHoleBy > 0) Add(LinemanLine(offense, r.BigHoleBy, set).bigHoles, 1);
      if (r.BadRunBy > 0) Add(LinemanLine(offense, r.BadRunBy, set).badRuns, 1);
    }
    if (touchdown) {
      if (IsMark(r.FumbleState, 'O') || IsMark(r.FumbleState, 'D')) {
        ScoreFumbleRecovery(true);
      } else {
        ScoreRushingTouchdown(offense, line, runner);
      }
    }
    RaiseUsageLevels(offense, Target());
  }

  [[gnu::cold, gnu::noinline]] void ScoreRushingTouchdown(int offense, PlayerStatLine& line, int runner) {
    Add(line.rushingTouchdowns, 1);
    ++g_.tables.TeamRushTDs[offense];
    const int yards = g_.result.PlayYards == 0 ? 1 : g_.result.PlayYards;
    AddScore(g_, offense, kTouchdownPoints,
             TeamNameField(g_.Offense()) + " TD " + LastNameOf(g_.Offense(), runner) + NumberText(yards) + " run");
  }

  void BookPass() {
    auto& r = g_.result;
    auto& t = g_.tables;
    const int offense = g_.situation.OffenseSide;
    const int defense = g_.situation.DefenseSide;
    const CallWord& call = g_.offense.OffensivePlayCall;
    const bool touchdown = g_.situation.TouchdownFlag;
    const bool ladder = IsLadder(g_);

    // A spike has no target, and nothing of the pass is credited.
    if (call.Is("SPIKE")) {
      g_.offense.BallCarrier = 0;
      r.PassBrokenUp = 0;
      r.BattedAtLine = false;
      r.BadThrow = false;
      r.PasserHurried = false;
      r.PassDropped = false;
    }
    const int target = Target();
    PlayerStatLine& receiver = OffenseLine(target);
    if (!IsMark(r.PassResult, 'K')) Add(receiver.passTargets, 1);
    const int passer = call.Is("FAKEPASS") ? g_.Offense().roles.punter : Passer();
    PlayerStatLine& thrower = OffenseLine(passer);
    if (r.PassBrokenUp == 1) Add(DefenseLine(r.PassDeflector).passesDeflected, 1);
    if (r.BattedAtLine) Add(DefenseLine(g_.statMarks.LineDeflector).passesDeflected, 1);
    if (IsMark(r.PassResult, 'K')) r.PasserHurried = false;
    if (r.PasserHurried) Add(DefenseLine(r.Hurrier).hurries, 1);
    if (r.BadThrow) Add(thrower.badPasses, 1);

    if (IsMark(r.PassResult, 'K')) {
      PlayerStatLine& sacker = DefenseLine(r.Sacker);
      Add(sacker.sacks, 1);
      if (r.SackAllowedBy > 0) {
        Add(LinemanLine(offense, r.SackAllowedBy, StatsKindCode::ReplaySeason).sacksAllowed, 1);
        Add(LinemanLine(offense, r.SackAllowedBy, StatsKindCode::CurrentGame).sacksAllowed, 1);
      }
      if (env_.rules.IsCollege()) {
        Add(thrower.rushingAttempts, 1);
        Add(thrower.rushingYards, r.PlayYards);
        t.TeamRushYards[offense] += r.PlayYards;
        ++t.TeamRushAttempts[offense];
      } else {
        t.YardageTally[offense] += std::abs(r.PlayYards);
      }
      Add(thrower.timesSacked, 1);
      ++t.TeamSacksTaken[offense];
      AddHeld(sacker.tackles, kTackleHold);
      if (!IsMark(r.FumbleState, 'N')) Add(sacker.forcedFumbles, 1);
      Add(sacker.sackYards, std::abs(r.PlayYards));
      if (touchdown && (IsMark(r.FumbleState, 'O') || IsMark(r.FumbleState, 'D')))
        ScoreFumbleRecovery(true);
    } else if (IsMark(r.PassResult, 'C')) {
      PlayerStatLine& ladderLine = OffenseLine(g_.statMarks.LadderReceiver);
      int& depth = g_.matchups.PassDepth;
      if (ladder) {
        Add(ladderLine.receivingYards, r.PlayYards - depth);
        Add(receiver.receivingYards, depth);
      } else {
        Add(receiver.receivingYards, r.PlayYards);
      }
      Add(thrower.passingYards, r.PlayYards);
      Add(thrower.passAttempts, 1);
      Add(thrower.completions, 1);
      ++t.TeamPassAttempts[offense];
      ++t.TeamCompletions[offense];
      if (!ladder) RaiseTo(thrower.longestPass, r.PlayYards);
      if (r.PlayYards >= kLongCompletion) {
        Add(receiver.receptionsOf25Plus, 1);
        Add(thrower.completionsOf25Plus, 1);
      }
      if (!touchdown) CreditTackle(!IsMark(r.FumbleState, 'N'));
      const int caughtBefore = receiver.receptions;
      Add(receiver.receptions, 1);
      if (receiver.receptions != caughtBefore) CountCatch(offense, target);
      if (touchdown && IsMark(r.FumbleState, 'N') && depth > r.PlayYards) depth = r.PlayYards;
      Add(receiver.yardsAfterCatch, r.PlayYards - depth);
      t.TeamPassYards[offense] += r.PlayYards;
      if (ladder) {
        RaiseTo(ladderLine.longestReception, r.PlayYards - depth);
        RaiseTo(receiver.longestReception, depth);
      } else {
        RaiseTo(receiver.longestReception, r.PlayYards);
      }
      if (touchdown) {
        if (IsMark(r.FumbleState, 'O') || IsMark(r.FumbleState, 'D')) {
          ScoreFumbleRecovery(true);
        } else {
          const int scorer = TouchdownReceiver();
          Add(thrower.passingTouchdowns, 1);
          ++t.TeamTouchdownPasses[offense];
          Add(OffenseLine(scorer).receivingTouchdowns, 1);
          const int yards = r.PlayYards == 0 ? 1 : r.PlayYards;
          AddScore(g_, offense, kTouchdownPoints,
                   TeamNameField(g_.Offense()) + " TD " + LastNameOf(g_.Offense(), passer) + NumberText(yards) +
                       " pass to " + LastNameOf(g_.Offense(), scorer));
        }
      }
    } else if (IsMark(r.PassResult, 'X')) {
      Add(thrower.passAttempts, 1);
      ++t.TeamPassAttempts[offense];
      if (r.PassDropped) Add(receiver.drops, 1);
    } else if (IsMark(r.PassResult, 'I')) {
      if (g_.situation.Quarter > 4) t.OvertimePossessed[offense] = 1;
      g_.situation.DrivePlays = 0;
      g_.flow.DriveYards = 0;
      Add(thrower.interceptionsThrown, 1);
      Add(thrower.passAttempts, 1);
      ++t.TeamInterceptionsThrown[offense];
      ++t.TeamPassAttempts[offense];
      ++t.GameTurnovers[offense];
      const int returner = g_.statMarks.InterceptionLateralTo != 0 ? g_.statMarks.InterceptionLateralTo : r.Interceptor;
      ++t.TeamInterceptions[defense];
      Add(DefenseLine(r.Interceptor).interceptions, 1);
      PlayerStatLine& back = DefenseLine(returner);
      Add(back.interceptionReturnYards, r.InterceptionReturnYards);
      t.TeamInterceptionYards[defense] += r.InterceptionReturnYards;
      RaiseTo(back.longestInterceptionReturn, r.InterceptionReturnYards);
      if (touchdown) {
        Add(back.interceptionReturnTouchdowns, 1);
        AddScore(g_, defense, kTouchdownPoints,
                 TeamNameField(g_.Defense()) + " TD " + LastNameOf(g_.Defense(), returner) +
                     NumberText(r.InterceptionReturnYards) + " interception return");
      }
      EndDrive(g_, "Interception");
    }
    RaiseUsageLevels(offense, Target());
    RaiseUsageLevels(offense, Passer());
  }

  // A catch by a man of the side's team raises the count of them that the
  // coverage call keeps in a run of the loop. It is raised under whatever
  // mark it was kept: the call reads it only under the mark of its own run,
  // and a mark that has moved on never comes back.
  void CountCatch(int sideNumber, int slot) {
    if (!PlayStatsValidSlot(slot) || sideNumber < 1 || sideNumber > 2) return;
    const PlaySide& side = g_.Side(sideNumber);
    if (side.players[slot].player.teamNumber == side.teamNumber) ++g_.tables.CatchesTodayCounted[sideNumber].count;
  }

  // The side is the one that had the ball at the snap: a touchdown on a
  // fumble the defence took has made it the defence by now.
  void RaiseUsageLevels(int side, int slot) {
    const UsageContext usage{env_.rules, env_.era, g_.situation.GameType, g_.modes.GameStarted && !g_.modes.GameOver};
    RaiseUsagePenaltyLevels(g_.Side(side), slot, usage);
  }

  // A blocked kick that reached the statistics.
  [[gnu::cold, gnu::noinline]] void BookBlockedKick() {
    if (g_.kick.KickOutcome != "BK") return;
    Add(OffenseLine(g_.Offense().roles.punter).puntsBlocked, 1);
    if (g_.situation.TouchdownFlag &&
        (IsMark(g_.result.FumbleState, 'O') || IsMark(g_.result.FumbleState, 'D')))
      ScoreFumbleRecovery(false);
  }

  // A touchdown on a recovered fumble (or a blocked kick): scored for the
  // side that recovered. When the defence scored, it becomes the offence;
  // after a scrimmage play the drive's count starts again.
  [[gnu::cold, gnu::noinline]] void ScoreFumbleRecovery(bool scrimmagePlay) {
    const auto& r = g_.result;
    auto& s = g_.situation;
    const bool defenseScored = IsMark(r.FumbleState, 'D');
    const int side = defenseScored ? s.DefenseSide : s.OffenseSide;
    const int scorer = g_.statMarks.FumbleLateralTo != 0 ? g_.statMarks.FumbleLateralTo : g_.snap.FumbleRecoverer;
    Add(StatLine(side, scorer).fumbleReturnTouchdowns, 1);
    AddScore(g_, side, kTouchdownPoints,
             TeamNameField(g_.Side(side)) + " TD " + LastNameOf(g_.Side(side), scorer) + " " +
                 std::to_string(r.FumbleReturnYards) + " yd fumble recovery");
    if (!defenseScored) return;
    std::swap(s.OffenseSide, s.DefenseSide);
    if (scrimmagePlay) {
      s.DrivePlays = 0;
      g_.flow.DriveYards = 0;
    }
  }

  Game& g_;
  GameEnvironment& env_;
  // Made only when a booking names nobody: a play's booking would
  // otherwise clear the four records, some thousand bytes, for lines it
  // seldom needs.
  std::optional<PlayerStatLine> scratchLine_;
  std::optional<PlayerLineStats> scratchLineman_;
  std::optional<PlayerPlayKindStats> scratchKinds_;
  std::optional<PlayerDepthRecord> scratchDepth_;
};

}  // namespace

int RunKindIndex(std::string_view call) {
  constexpr std::array<std::string_view, 6> kRuns = {"DIVE", "DRAW", "TRAP", "OFFTACKLE", "SWEEP", "PITCH"};
  for (std::size_t k = 0; k < kRuns.size(); ++k)
    if (call == kRuns[k]) return static_cast<int>(k) + 1;
  return kScrambleRunKind;
}

int PassKindIndex(std::string_view call) {
  constexpr std::array<std::string_view, 5> kPasses = {"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB"};
  for (std::size_t k = 0; k < kPasses.size(); ++k)
    if (call == kPasses[k]) return static_cast<int>(k) + 1;
  return 6;
}

void UpdatePlayStats(Game& game, GameEnvironment& env) { Booking(game, env).Run(); }

}  // namespace fb
