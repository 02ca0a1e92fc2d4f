/*
 * Runs one kickoff from the call to the state of the play that follows. The first pass resets the
 * play, settles distance and returner, and branches to out of bounds, onside, touchback, end zone
 * or field. Return then handles the fumble, the kicker's injury, the foul and the books, and
 * Finish runs the clock and picks the next state. A human coach's end-zone choice splits the
 * kickoff into two runs, joined by the values kept in the game. The receiving team is the offense
 * until a recovery swaps the sides, and the order of the draws is part of the outcome.
 */
#include "engine/kicks/KickoffPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameHost.h"
#include "engine/Matchups.h"
#include "engine/Platoons.h"
#include "engine/PlayBox.h"
#include "engine/PlayFilmEntry.h"
#include "engine/PlayLog.h"
#include "engine/clock/GameClock.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/clock/PlayDuration.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/credit/TacklerCredit.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/formulas/FumbleChance.h"
#include "engine/fumbles/FumbleRecovery.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/injuries/InjuryHistory.h"
#include "engine/injuries/ScratchesAndPostGame.h"
#include "engine/kicks/KickFlightPhrases.h"
#include "engine/kicks/KickoffDistance.h"
#include "engine/kicks/KickoffNarration.h"
#include "engine/kicks/KickoffReturnYards.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/snap/NarrationAdditions.h"
#include "engine/snap/SavedGame.h"
#include "engine/stats/GameRecords.h"
#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kGoalLine = 100;
// A kick that comes down at 110 or beyond has crossed the whole end zone and is a touchback. From
// 101 to 109 it is fielded there.
constexpr int kEndZoneBack = 110;
// Bounds the random roster search, which could otherwise run on when no player fits.
constexpr int kSearchLimit = 1000;
constexpr int kTwoMinutes = 120;
constexpr int kMaxTackles = 250;
// Turns the rules' minutes per quarter or overtime into clock seconds, so 15 minutes make 900.
constexpr int kQuarterSeconds = 60;
constexpr std::size_t kUpdateTagWidth = 20;
constexpr std::size_t kUpdateTailWidth = 255;
constexpr std::size_t kUpdateSentWidth = 825;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}


// Slots count from 1 and 0 stands for nobody. The statistics below test this before they index a
// roster.
bool KickoffValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// A zero byte means no season is recorded and gives year 0, so such a kicker never passes for a
// modern one.
int SeasonYearOf(const PlayerStatLine& line) {
  return line.seasonYearByte == 0 ? 0 : line.seasonYearByte + kSeasonYearByteBase;
}

// One run over the flow's game. It holds references and owns none of them, so the flow must
// outlive it. What a second run needs after a coach's choice has to be stored in KickoffValues or
// elsewhere in the game, because this object and its update names are built anew each time.
class Kickoff {
 public:
  explicit Kickoff(GameFlow& flow)
      : f_(flow),
        g_(flow.game),
        env_(flow.env),
        s_(flow.game.situation),
        k_(flow.game.kickoff),
        receivingSide_(flow.game.situation.OffenseSide),
        kickingSide_(flow.game.situation.DefenseSide) {}

  // Both the state and the flag must agree before a kickoff is resumed; in any other case a new
  // kick begins and the old values are wiped.
  PlayBoxCode Run() {
    if (s_.PlayBoxState == PlayBoxCode::KickReturn2 && k_.AwaitingReturnChoice) return SecondPass();
    return FirstPass();
  }

 private:
  // Returned tells Finish that the return's books are done and the update's names already noted.
  // Finish covers the endings that still need the names.
  enum class Path { Finish, Returned };

  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  bool Instant() const { return g_.modes.InstantMode; }
  // The sides as the kick began; a recovery by the kicking team swaps the
  // game's sides before the books are done.
  PlaySide& Receiving() { return g_.Side(receivingSide_); }
  PlaySide& Kicking() { return g_.Side(kickingSide_); }
  const std::string& Call() const { return k_.KickCall; }
  bool Onside() const { return Call() == "KICKONSIDE"sv; }
  bool Squib() const { return Call() == "KICKSQUIB"sv; }
  bool Angle() const { return Call() == "KICKANGLE"sv; }
  bool Deep() const { return Call() == "KICKDEEP"sv; }
  int Returner(int number) { return Receiving().roles.kickReturners[number]; }
  // Held to 0..2 because the option is scaled into a yard line in both the text and the ball's
  // spot.
  int TouchbackLine() const { return std::clamp<int>(env_.rules.TouchbackKickoffOption, 0, 2); }

  void ShowPlay() { ShowFinishedPlay(g_, env_); }
  void Screen(ScreenUpdate what) {
    if (!Instant()) f_.host.UpdateScreen(g_, what);
  }

  // --- First pass: the kick. ---

  PlayBoxCode FirstPass() {
    // Comes first because the call is copied into KickCall below, and the Onside, Squib, Angle and
    // Deep tests read that copy.
    Normalise();
    ResetPlay();
    // Wipes the last kickoff's flags, among them the touchback, the lateral and the pending
    // choice. The call and the kicker must be filled in after this line.
    k_ = KickoffValues{};
    k_.KickCall = g_.offense.OffensivePlayCall;
    k_.Kicker = Kicking().roles.kickoffKicker;
    // The era figures of the kicking team, which the distance and the return
    // read, are worked out for this kick; a kickoff follows no snap of these
    // sides. Its one draw (a pass depth) is no part of the kick, so it comes
    // from a generator of its own.
    LocalDraws matchupDraws;
    ComputePrePlayMatchups(g_, env_, matchupDraws);

    // The distance goes first because the choice of returner depends on how short the kick is. An
    // onside kick skips both steps and finds its own recoverer later.
    ComputeDistance();
    if (!Onside()) ChooseReturner();

    auto& r = g_.result;
    r.PlayKind = kPlayKindKickoff;
    g_.log.PlayKindTrace[s_.PlayIndex + 1] = kPlayKindKickoff;
    g_.log.PlayOffenseSideTrace[s_.PlayIndex + 1] = s_.OffenseSide;
    g_.drive.TwoMinuteWarningBeforeSnap = 0;
    g_.drive.TwoMinuteWarningInPlay = 0;
    g_.drive.ClockAtSnap = s_.ClockSeconds;
    g_.drive.ClockBeforePlay = s_.ClockSeconds;
    g_.drive.PlaySeconds = 0;
    SetLetterMark(g_.penalty.FoulCategory, 'N');
    g_.penalty.FlagOnPlay = false;
    g_.penalty.PenaltyYards = 0;
    g_.penalty.ReturnFoulSpot = 0;
    s_.NewSeries = true;
    r.FumbleReturnYards = 0;
    s_.YardsToGo = 0;
    // "N" is the state for no fumble. The injury and foul checks compare with it, so it must be
    // set before the return runs.
    SetLetterMark(r.FumbleState, 'N');
    k_.OnsideRecovered = false;

    ResetNarration(g_);

    // A full first-quarter clock marks the opening kickoff, which gets the welcome and the
    // pre-game scratches.
    if (s_.Quarter == 1 && s_.ClockSeconds == env_.rules.QuarterMinutes * kQuarterSeconds) OpeningKickoff();

    r.PlayKind = kPlayKindKickoff;
    Normalise();
    s_.PlayBoxState = PlayBoxCode::Offense;
    Screen(ScreenUpdate::RefreshGameScreen);
    SelectActivePlatoons(g_, env_.rules);
    s_.NewSeries = true;

    if (!f_.program.InternetClient) OpenLogRow();

    // Sets the kicker's name and the spot, so it must run before the lines that name him and
    // before the ball is placed.
    SetUpKick();
    NarrateBeforeKick(g_, env_, Call(), g_.kick.WatchOnside);
    DecideKickKind();

    // This ending does its own timing, penalty and saving, and it does not pass through Finish.
    if (k_.KickoffOutOfBounds) return OutOfBounds();
    if (Onside()) return Finish(OnsideKick());
    return Finish(KickedDeep());
  }

  void Normalise() {
    CallWord& call = g_.offense.OffensivePlayCall;
    // A call that does not begin with KICK is turned into a deep kick, so the pass never starts
    // with an ordinary play's call.
    if (call.rfind("KICK", 0) != 0) call = "KICKDEEP"_word;
  }

  void ResetPlay() {
    // Books runs only while this is still true after the penalty check.
    g_.penalty.PlayCounts = true;
    g_.injury.InjuredPlayer = 0;
    g_.injury.InjuredSide = 0;
    g_.injury.InjuryOnPlay = false;
    g_.marks.SpokenResult.clear();
    g_.marks.PeriodEndText.clear();
    s_.TouchdownFlag = false;
    g_.injury.InjurySubstitution = 0;
  }

  void ComputeDistance() {
    // An onside kick has a distance of its own, drawn as it is recovered.
    if (Onside()) return;
    // An average of 60 starts at 62, or at 53 for an angle kick. The base handed on is never below
    // 40.
    double base = Kicking().players[k_.Kicker].player.kickoffAverage + 2;
    if (Angle()) base -= 9;
    base = std::max(base, 40.0);
    // In the default rounding mode a half goes to the even yard: 62.5 becomes 62 and 63.5 becomes
    // 64.
    k_.KickoffDistance = static_cast<int>(std::nearbyint(ComputeKickoffDistance(g_, env_, base)));
    if (!Squib()) return;
    const int computed = k_.KickoffDistance;
    // A squib usually goes 26 to 65 yards. One roll in 10 replaces that with the computed distance
    // less 11 to 25, and one in 30 then replaces either with the computed distance less 1 to 10.
    // That is why the full formula runs for a squib too.
    k_.KickoffDistance = Roll(40) + 25;
    if (Roll(10) == 1) k_.KickoffDistance = computed - Roll(15) - 10;
    if (Roll(30) == 1) k_.KickoffDistance = computed - Roll(10);
  }

  void ChooseReturner() {
    int returner = 0;
    if (Deep()) {
      // The threshold is the share of 100 deep kicks that go to the first returner. Few real
      // returns lower it and many raise it: with 4 returns he is below the lowest bar of 6, so it
      // drops to 75. Each further test in the chain draws its roll just when the tests before it
      // failed.
      int threshold = 98;
      const int returns = Receiving().players[Returner(1)].realSeason.kickReturns;
      if (returns < Roll(15) + 5)
        threshold = 75;
      else if (returns < Roll(25) + 10)
        threshold = 90;
      else if (returns > Roll(50) + 50)
        threshold = 100;
      else if (returns > Roll(50) + 30)
        threshold = 99;
      const bool secondReturner = Receiving().players[Returner(2)].realSeason.kickReturns >= Roll(20) + 10;
      // A second returner with enough returns of his own, at a bar of 11 to 30, takes the share
      // down to 70, whatever the first returner's record gave. Level "D" is left out of this.
      if (TrimBlanks(Receiving().team.levelCode) != "D"sv && secondReturner) threshold = 70;
      k_.ReturnerNumber = 1;
      if (Roll(100) > threshold) k_.ReturnerNumber = Roll(3) == 1 ? 3 : 2;
      const bool third = Roll(3) == 1;
      const bool shortKick = k_.KickoffDistance < Roll(10) + 50;
      // A deep kick shorter than a bar of 51 to 60 yards goes to the second or third man one time
      // in three, even when the first was picked above.
      if (third && shortKick) k_.ReturnerNumber = Roll(3) == 1 ? 3 : 2;
      returner = Returner(k_.ReturnerNumber);
    } else {
      const int pick = Roll(100);
      // On other kicks the first returner starts with 65 in 100, the second has 30 and the third
      // 5. Short kicks move the first man's share to the others: the two bars lie at 26 to 50 and
      // 16 to 40 yards, and each passes nine times in ten.
      if (pick <= 65) {
        const bool shortOne = k_.KickoffDistance < Roll(25) + 25;
        const bool notTen = Roll(10) < 10;
        const bool shorterOne = k_.KickoffDistance < Roll(25) + 15;
        const bool notTenAgain = Roll(10) < 10;
        k_.ReturnerNumber = 1;
        if ((shortOne && notTen) || (shorterOne && notTenAgain)) k_.ReturnerNumber = Roll(2) == 1 ? 2 : 3;
      } else {
        k_.ReturnerNumber = pick <= 95 ? 2 : 3;
      }
      returner = Returner(k_.ReturnerNumber);
      const bool shortSquib = k_.KickoffDistance < Roll(10) + 40;
      const bool coin = Roll(2) == 1;
      const bool rareAngle = Roll(30) == 1;
      const bool squibUp = Squib() && shortSquib && coin;
      const bool angleUp = Angle() && rareAngle;
      // Now and then a man further up the field takes the ball instead. It happens on one angle
      // kick in 30 and on half of the squibs shorter than a bar of 41 to 50 yards, within the 35
      // in 100 or the 65 alike.
      if (squibUp || angleUp) {
        returner = FindUpMan();
        MarkPlayed(Receiving(), returner);
        // The man found is no listed returner, so the number is simply drawn from 1 to 7.
        // BallCarrier, set below, is what identifies him.
        k_.ReturnerNumber = Roll(7);
      }
    }
    g_.offense.BallCarrier = returner;
    g_.marks.ReturnerName.assign(LastNameView(Receiving(), returner));
  }

  // A man can be used when he belongs to this team and is not rested, injured, out for some plays
  // or on the inactive list. The range test comes first because the lines after it index by slot.
  bool Available(const PlaySide& side, int slot) const {
    if (slot < 1 || slot > kMaxPlayerSlot) return false;
    const PlayerBlock& b = side.players[slot];
    return b.player.teamNumber != kNoTeam && b.player.teamNumber == side.teamNumber && side.scheduledRest[slot] != 1 &&
           b.player.injuryGames == 0 && side.playsOut[slot] == 0 && b.player.status != kInactiveListMark;
  }

  // The player at slot 6..10 of a random formation's lineup: the search's
  // one-in-a-hundred choice, and its choice once it has looked long enough.
  int LineupChoice(const PlaySide& side, bool defence) {
    const int formation = Roll(12);
    const int slot = Roll(5) + 6;
    // The lineup's entry is handed back as it stands, without the Available test, and may be 0.
    // MarkPlayed and the statistics check the slot's range for that reason.
    return defence ? side.defenseLineups[formation][slot] : side.offenseLineups[formation][slot];
  }

  // Draws roster slots until `fits` takes one; past the limit the lineup
  // choice decides.
  template <class Fits>
  int SearchRoster(const PlaySide& side, bool defenceLineup, Fits fits) {
    for (int draw = 0; draw < kSearchLimit; ++draw) {
      const int slot = Roll(kMaxPlayerSlot);
      // The fit is tested before availability, and the fits of the callers may draw rolls of their
      // own. Swapping the two tests would change how many draws a search uses.
      if (fits(slot) && Available(side, slot)) return slot;
      if (Roll(100) == 1) {
        const int chosen = LineupChoice(side, defenceLineup);
        if (chosen != 0) return chosen;
      }
    }
    return LineupChoice(side, defenceLineup);
  }

  static bool IsLineman(std::string_view position) { return IsOneOf(position, {"T", "G", "C", "OL", "C-T", "G-T"}); }
  static bool IsLinebacker(std::string_view position) { return IsOneOf(position, {"LB", "OLB", "ILB"}); }

  int FindUpMan() {
    const PlaySide& side = Receiving();
    return SearchRoster(side, false, [&](int slot) {
      const PlayerBlock& b = side.players[slot];
      const std::string_view offence = TrimBlanks(b.player.offensePosition);
      const std::string_view defence = TrimBlanks(b.player.defensePosition);
      // The three rolls are made for each slot tried, whatever the man's position, and act as
      // loose limits. A back with 10 rushing attempts passes on a roll of 11 to 50, four times in
      // five, if his run block rating is also under 3.
      const int carries = Roll(50);
      const int block = Roll(2) + 3;
      const int tackle = Roll(2) + 3;
      return (offence == "RB"sv && b.realSeason.rushingAttempts < carries && b.ratings.runBlockRating < 3) ||
             (IsLineman(offence) && b.ratings.runBlockRating <= block) ||
             (IsLinebacker(defence) && b.ratings.totalDefenseRating < tackle);
    });
  }

  // Sets the mark to 1 instead of adding, so it may be called several times for one man. Slots out
  // of range are ignored.
  static void MarkPlayed(PlaySide& side, int slot) {
    if (slot >= 1 && slot <= kMaxPlayerSlot) side.gameStats[slot].games = 1;
  }

  void OpeningKickoff() {
    int park = g_.weather.StadiumIndex;
    // A stadium number outside the table falls back to the first park.
    if (park < 1 || park > env_.parks.ParkCount) park = 1;
    // A table without parks still plays the game, in a park without a name.
    const std::string name = env_.parks.ParkCount >= 1 ? env_.parks.Park(park).StadiumName : std::string();
    const bool monday = g_.tables.ScheduleGameFlag == "Y"sv && g_.tables.ScheduleWeekday == 2;
    NarrateKickoffWelcome(g_, env_, name, monday);
    if (env_.rules.PreGameInjuries != 0) RollPreGameScratches(g_, env_);
  }

  void OpenLogRow() {
    AddPlayLogEntry(g_, f_.program);
    WriteKickoffGridRow(g_, Call(), g_.kick.WatchOnside);
    const int carried = g_.period.KickoffPenaltyYards;
    // Penalty yards carried into this kickoff belong to the play before it, so they are added to
    // the previous row, if there is one. The sign is dropped: 5 and -5 both add "/Pen-5".
    if (carried != 0 && s_.DriveGridRowCount > 1) {
      DriveGridRow& previous = g_.log.Row(s_.DriveGridRowCount - 1);
      const std::string text(TrimRightBlanks(previous.Column(DriveGridColumn::ResultText)));
      previous.SetColumn(DriveGridColumn::ResultText, text + "/Pen-" + std::to_string(std::abs(carried)));
    }
  }

  void SetUpKick() {
    for (int number = 1; number <= kKickReturnerCount; ++number) MarkPlayed(Receiving(), Returner(number));
    MarkPlayed(Kicking(), k_.Kicker);
    // The carried yards are signed. From a rule spot of 35, 5 moves the kick up to the 40 and -5
    // back to the 30.
    k_.KickSpot = env_.rules.KickoffSpot + g_.period.KickoffPenaltyYards;
    g_.result.PlayKind = kPlayKindKickoff;
    s_.ClockStopped = true;
    g_.narration.cast.KickerName = LastNameOf(Kicking(), k_.Kicker);
    const std::string& saved = g_.drive.CoverageKindBySide[s_.DefenseSide];
    // Anything but a saved "MAN" or "ZONE", such as an empty entry, falls back to "MAN".
    g_.defense.CoverageKind = saved == "MAN"sv || saved == "ZONE"sv ? saved : "MAN";
    s_.DrivePlays = 0;
    g_.flow.DriveYards = 0;
    g_.flow.DriveSeconds = 0;
    s_.Down = 1;
    s_.YardsToGo = 10;
    // Names a tackler before the return is known. ComputeReturn may still replace him with the
    // kicker.
    FindTackler(g_, env_, Call());
  }

  void DecideKickKind() {
    if (!Onside()) {
      // The kick goes out of bounds once in 20 for an angle kick, once in 35 for a squib and once
      // in 90 for a deep one.
      const int odds = Angle() ? 20 : Squib() ? 35 : 90;
      k_.KickoffOutOfBounds = Roll(odds) == 1;
      const bool coin = Roll(2) == 1;
      const bool modernKicker = SeasonYearOf(Kicking().players[k_.Kicker].realSeason) >= Roll(20) + 2000;
      // Takes the miss back for kicks under 30 yards, for games without penalties and for rules
      // before 1995. It also does so half the time for kickers past a year drawn between 2001 and
      // 2020. The rolls come first, so the draws do not depend on these conditions.
      if ((coin && modernKicker) || k_.KickoffDistance < 30 || env_.rules.PenaltyFrequency == 0 ||
          env_.rules.RulesYear < 1995)
        k_.KickoffOutOfBounds = false;
    }
    const int play = s_.PlayIndex + 1;
    const auto at = static_cast<std::size_t>(play);
    g_.log.PlayDefenseFormationNames.Set(at, Onside()  ? "Kick-Onside"
                                             : Angle() ? "Kick-Angle"
                                             : Squib() ? "Kick-Squib"
                                                       : "Kick-Deep");
    g_.log.PlayOffenseFormationNames.Set(at, g_.kick.WatchOnside ? "Watch Onside" : "Return");
    // An onside kick leaves here, after the formation names are logged but before the bounce and
    // sideline rolls, which it does not use.
    if (Onside()) return;
    const int bounce = Angle() ? 5 : Squib() ? 90 : 2;
    const int sideline = Angle() ? 35 : Squib() ? 8 : 4;
    k_.KickBounces = Roll(100) <= bounce ? 1 : 0;
    // A kick that goes out of bounds always counts as going to the sideline. The roll stands first
    // and is therefore drawn for it as well.
    k_.KickToSideline = Roll(100) <= sideline || k_.KickoffOutOfBounds ? 1 : 0;
  }

  // The two-minute warning given during the kick; on an out-of-bounds kick
  // it also stops the clock.
  void TwoMinuteWarning(bool outOfBounds) {
    if (env_.rules.HighSchoolRules != 0 || env_.rules.IsCollege()) return;
    const int q = s_.Quarter;
    // The warning belongs to quarters 2 and 4 and to overtime periods 5 to 7.
    if (q != 2 && q != 4 && (q < 5 || q > 7)) return;
    // The kick has to cross the two-minute mark. The clock has not been run down yet, so the
    // kick's seconds are subtracted here: 125 with an 8-second kick gives 117 and a warning, while
    // a kick that starts at 118 gives none.
    if (g_.drive.ClockBeforePlay >= kTwoMinutes + 1 && s_.ClockSeconds - g_.drive.PlaySeconds <= kTwoMinutes) {
      AppendNarrationLine(g_, "Two Minute Warning", kBannerDisplayCode);
      g_.marks.PeriodEndText = " , two minute warning" + g_.marks.PeriodEndText;
      if (outOfBounds) {
        s_.ClockStopped = true;
        g_.drive.TwoMinuteWarningInPlay = 1;
      }
    }
  }

  // The kick's seconds, once the return they depend on is known.
  void TimeKick() {
    ComputePlayDuration(g_, env_);
    // MarkTouchback takes the same seconds off again, so PlaySeconds must not change between the
    // two.
    g_.tables.TimeOfPossession[s_.OffenseSide] += g_.drive.PlaySeconds;
  }

  PlayBoxCode OutOfBounds() {
    NarrateKickOutOfBounds(g_, env_);
    PlaceFlagInNarration(g_, env_);
    // Taken before the kick is timed, because the two-minute test compares the clock before the
    // play with the clock after it.
    g_.drive.ClockBeforePlay = s_.ClockSeconds;
    TimeKick();
    TwoMinuteWarning(true);
    UpdateInjuryRecovery(g_, env_);
    ShowPlay();
    // The category must be in place before CheckForPenalty is called. The play has already been
    // shown by then, so the penalty comes after it.
    g_.penalty.FoulCategory = "KICKOB"sv;
    CheckForPenalty(g_, env_);
    WriteKickoffGridPlayText(g_);
    s_.PlayBoxState = PlayBoxCode::Offense;
    if (!Instant()) SaveResumePoint(g_, env_);
    return s_.PlayBoxState;
  }

  // The returner's average against this coverage, the return's yards and a
  // tackle by the kicker after a long one.
  void ComputeReturn() {
    const PlaySide& kicking = Kicking();
    double k = kicking.players[k_.Kicker].player.kickoffReturnAdjustment;
    const std::string_view level = TrimBlanks(kicking.team.levelCode);
    double c = 3;
    if (level == "P"sv) c = 3 - std::clamp(k, -1.0, 1.0);
    // With coverage rated, the gap to the norm c is mixed in. At level "P" an adjustment of 0.5
    // lowers c to 2.5, and a coverage rating of 2 gives 0.35 * 0.5 + 0.5 = 0.675 yards. At level
    // "D" the same numbers give (3 - 2) + 0.25 = 1.25.
    if (env_.rules.SpecialTeamsCoverage != 0) {
      const double coverage = kicking.formationRatings.CoverageUnitRating;
      if (level == "D"sv)
        k = (3 - coverage) + k / 2;
      else
        k = 0.35 * (c - coverage) + k;
    }
    const PlayerStatLine& line = Receiving().players[g_.offense.BallCarrier].realSeason;
    // The returner's real average plus the coverage adjustment. A man without real returns gets a
    // flat 10, and the adjustment is not used for him.
    const double base = line.kickReturns > 0 ? static_cast<double>(line.kickReturnYards) / line.kickReturns + k : 10;
    k_.ReturnBase = base;
    g_.result.PlayYards = static_cast<int>(
        ComputeKickoffReturnYards(g_, env_, base, line.kickReturns, line.kickReturnTouchdowns, line.longestKickReturn));
    const bool quarter = Roll(4) == 1;
    const bool longOne = g_.result.PlayYards > Roll(20) + 30;
    // On one in four returns longer than a bar of 31 to 50 yards the kicker makes the tackle,
    // replacing the man FindTackler chose.
    if (quarter && longOne) {
      g_.result.Tackler = k_.Kicker;
      g_.snap.TacklerName.assign(LastNameView(kicking, k_.Kicker));
    }
  }

  Path KickedDeep() {
    // The yards come first because the fielding lines read them to choose their wording, even if
    // the ball is downed in the end.
    ComputeReturn();
    const int first = Returner(1);
    if (Angle() && g_.offense.BallCarrier != first && Receiving().players[first].realSeason.kickReturnTouchdowns > 0)
      NarrateKickAwayFrom(g_, env_, LastNameOf(Receiving(), first));
    // From the 35, 62 yards put the ball at 97, in the field of play. 70 put it at 105, five yards
    // deep, and 75 reach 110 for a touchback.
    s_.BallSpot = k_.KickSpot + k_.KickoffDistance;
    if (s_.BallSpot >= kEndZoneBack) return Touchback();
    if (s_.BallSpot > kGoalLine) return EndZone();
    FieldKick();
    s_.PlayBoxState = PlayBoxCode::Offense;
    return Return();
  }

  Path EndZone() {
    // In the end zone the first returner always takes the ball, whoever was picked earlier.
    g_.offense.BallCarrier = Returner(1);
    g_.marks.ReturnerName.assign(LastNameView(Receiving(), Returner(1)));
    k_.ReturnerNumber = 1;
    NarrateEndZoneFielding(g_, env_);
    const bool highSchool = env_.rules.HighSchoolRules != 0;
    // A human coach is asked except under high school rules, where the ball is always downed. In
    // that case the computer's routine gives the answer.
    if (s_.CoachControl[s_.OffenseSide] == 'H' && !highSchool) return AskReturner();
    return Decide(ComputerReturnChoice());
  }

  std::string ComputerReturnChoice() {
    std::string d("R"sv);
    const int m = Receiving().plan.EndZoneKickReturnOption;
    const PlayerStatLine& line = Receiving().players[Returner(1)].realSeason;
    // The extra 1 avoids a division by zero for a man without returns and lowers the average a
    // little: 600 yards on 24 returns count as 24.
    const double average = static_cast<double>(line.kickReturnYards) / (line.kickReturns + 1);
    const int spot = s_.BallSpot;
    // Later tests overrule earlier ones, and a higher m leans towards returning. With m at 1 and
    // the ball at 105 the first bar is 102 or 103, so the block runs. It downs the ball on 6 rolls
    // of 9 or for an average below a bar of 21 to 26, and returns it for one above a bar of 33 to
    // 46.
    if (spot > 101 + Roll(2 * m)) {
      if (Roll(9) <= 8 - 2 * m) d = "D"sv;
      const bool fromForty = k_.KickSpot == 40;
      const bool chance = Roll(100) <= 10 * m;
      if (fromForty && chance && spot <= m + 101) d = "R"sv;
      if (average < Roll(7 - m) + 22 - 2 * m) d = "D"sv;
      if (average > Roll(16 - 2 * m) + 34 - 2 * m) d = "R"sv;
    }
    // A return from here would have to beat the man's longest real one. At 105 with a longest
    // return of 80 this downs the ball, and the next test cannot undo it, since that needs a
    // longest return of at least 105.
    if (spot > Roll(m + 1) + 100 && line.longestKickReturn < spot) d = "D"sv;
    const bool chance = Roll(100) < 25 * m;
    if (chance && line.longestKickReturn >= spot) d = "R"sv;
    // Stands last so that it overrules whatever was decided above.
    if (env_.rules.HighSchoolRules != 0) d = "D"sv;
    return d;
  }

  Path AskReturner() {
    AppendNarrationLine(g_, "return it?", 0);
    // This state and the flag set below are what Run looks for to resume the kickoff with the
    // coach's answer.
    s_.PlayBoxState = PlayBoxCode::KickReturn2;
    ShowPlay();
    g_.narration.NarrationFirstLine = NarrationLineCount(g_) + 1;
    // Zero yards also make Return work out the return anew once the coach has chosen to run.
    g_.result.PlayYards = 0;
    k_.KickBounces = 0;
    k_.KickToSideline = 0;
    k_.LineDriveKick = 0;
    k_.RunningCatch = 0;
    g_.penalty.ReturnFoulSpot = 0;
    g_.result.FumbleReturnYards = 0;
    SetLetterMark(g_.result.FumbleState, 'N');
    k_.AwaitingReturnChoice = true;
    // With the choice pending, Finish returns at once and leaves the kick's values in place for
    // the second pass.
    return Path::Finish;
  }

  PlayBoxCode SecondPass() {
    // Must be cleared before Finish is reached, which would otherwise stop as if the choice were
    // still open.
    k_.AwaitingReturnChoice = false;
    // An answer other than "D" counts as a return, an empty one included.
    std::string d = g_.flow.EndZoneReturnChoice == "D"sv ? "D" : "R";
    // Takes the "return it?" line off the script before the story goes on.
    g_.narration.DropLastLine();
    s_.BallSpot = k_.KickSpot + k_.KickoffDistance;
    return Finish(Decide(d));
  }

  Path Decide(const std::string& d) {
    s_.PlayBoxState = PlayBoxCode::Offense;
    if (d == "D"sv) return Downed();
    NarrateReturnDecision(g_, env_);
    k_.KickTouchback = false;
    return Return();
  }

  void FieldKick() {
    if (s_.BallSpot == kGoalLine) {
      NarrateGoalLineFielding(g_, env_);
    } else {
      if (!Squib()) {
        // The bar lies at 86 to 90, so a kick that comes down at 85 is always told as short and
        // one at 91 is not, unless it bounces.
        const bool shallow = s_.BallSpot <= Roll(5) + 85;
        if (k_.KickBounces != 0 || shallow) NarrateShortKick(g_, env_);
      }
      if (k_.KickToSideline != 0) {
        AppendNarrationLine(g_, "", 0);
        AddSidelineKickPhrase(g_, env_);
      }
      if (k_.KickBounces != 0) {
        NarrateFieldingBounce(g_, env_);
      } else if (NarrateFieldingInAir(g_, env_, k_.KickToSideline != 0 && !Squib())) {
        k_.RunningCatch = 1;
      }
      const bool rare = Roll(100) == 1;
      const bool sometimes = Roll(50) == 1;
      const bool fumbler = Receiving().players[g_.offense.BallCarrier].realSeason.fumbles >= Roll(5);
      // The scare comes once in 100 kicks, or once in 50 for a man whose real fumbles reach a bar
      // of 1 to 5.
      if (rare || (sometimes && fumbler)) NarrateFieldingScare(g_);
    }
    if (Squib() && k_.KickSpot + k_.KickoffDistance >= Roll(5) + 80) {
      // Set after the fielding line has been chosen, so it does not change that line. It does
      // count in the lateral's test below.
      k_.KickBounces = 1;
      if (s_.BallSpot < kGoalLine) NarrateSquibRoll(g_, env_);
    }
    Lateral();
  }

  void Lateral() {
    const bool chance = Roll(50) == 1;
    // A lateral needs the ball more than 11 to 30 yards out from the goal line, besides its chance
    // of one in 50.
    const bool farEnough = kGoalLine - s_.BallSpot > Roll(20) + 10;
    if (!(chance && farEnough)) return;
    PlaySide& side = Receiving();
    int fielder = Returner(3);
    if (Roll(4) == 1) {
      fielder = SearchRoster(
          side, true, [&](int slot) { return !TrimBlanks(side.players[slot].player.defensePosition).empty(); });
    }
    // On a kick taken in the air a man cannot pitch to himself, so the lateral is dropped.
    if (k_.KickBounces == 0 && fielder == g_.offense.BallCarrier) return;
    if (fielder < 1 || fielder > kMaxPlayerSlot) return;
    // The return is counted for this man here, and Pitched keeps Books from counting another for
    // the ball carrier, who still gets the yards.
    side.gameStats[fielder].kickReturns += 1;
    MarkPlayed(side, fielder);
    k_.Pitched = true;
    g_.kick.KickReturnLateral = 1;
    NarrateLateral(g_);
  }

  Path Touchback() {
    NarrateTouchback(g_, env_, TouchbackLine());
    TimeKick();
    MarkTouchback();
    if (g_.penalty.FlagOnPlay) PlaceFlagInNarration(g_, env_);
    UpdateInjuryRecovery(g_, env_);
    ShowPlay();
    return Path::Finish;
  }

  // A touchback's books: the ball at the 20, 25 or 30, and its seconds kept
  // out of the receiver's time of possession.
  void MarkTouchback() {
    // Also tells Finish to leave the game clock alone.
    k_.KickTouchback = true;
    g_.log.Row(s_.DriveGridRowCount).SetColumn(DriveGridColumn::Spot, "");
    k_.NoPlayAnimation = true;
    g_.tables.TimeOfPossession[s_.OffenseSide] -= g_.drive.PlaySeconds;
    s_.PlayBoxState = PlayBoxCode::Offense;
    s_.Down = 1;
    s_.YardsToGo = 10;
    // BallSpot counts the yards to the goal the offense attacks, so 80 is the receivers' own 20.
    // Option 1 gives 75 and option 2 gives 70.
    s_.BallSpot = 80 - 5 * TouchbackLine();
    PlayerDepthRecord& depth = Kicking().players[k_.Kicker].depth;
    ++depth.kickoffs[kGameElement];
    ++depth.kickoffFigure[kGameElement];
    // This total sums the yard lines the receivers reach, and a touchback goes in as the 20. Books
    // adds the matching figure for a return.
    depth.kickoffDistance[kGameElement] = static_cast<std::int16_t>(depth.kickoffDistance[kGameElement] + 20);
  }

  Path Downed() {
    g_.offense.BallCarrier = Returner(1);
    k_.ReturnerNumber = 1;
    g_.marks.ReturnerName.assign(LastNameView(Receiving(), Returner(1)));
    WriteKickoffSpokenResult(g_, env_, KickoffEnding::Downed);
    NarrateDownedInEndZone(g_, env_, env_.rules.HighSchoolRules != 0);
    // Drops the yards worked out before the decision, so the kick is timed without a return.
    g_.result.PlayYards = 0;
    TimeKick();
    MarkTouchback();
    if (g_.penalty.FlagOnPlay) PlaceFlagInNarration(g_, env_);
    UpdateInjuryRecovery(g_, env_);
    ShowPlay();
    return Path::Finish;
  }

  // --- The onside kick. ---

  Path OnsideKick() {
    auto& r = g_.result;
    r.PlayYards = 0;
    const bool hands = g_.kick.WatchOnside;
    // The kicking team recovers 10 times in 100 against a hands team and 35 times otherwise.
    if (Roll(100) > (hands ? 10 : 35)) return OnsideKept(hands);
    return OnsideLost(hands);
  }

  Path OnsideKept(bool hands) {
    auto& r = g_.result;
    PlaySide& side = Receiving();
    // The ball goes 10 to 14 yards, and two separate chances of one in three each add 1 to 10
    // more, so 34 is the most.
    k_.KickoffDistance = Roll(5) + 9;
    if (Roll(3) == 1) k_.KickoffDistance += Roll(10);
    if (Roll(3) == 1) k_.KickoffDistance += Roll(10);
    s_.BallSpot = k_.KickSpot + k_.KickoffDistance;
    const int recoverer = SearchRoster(side, false, [&](int slot) {
      const PlayerBlock& b = side.players[slot];
      const std::string_view offence = TrimBlanks(b.player.offensePosition);
      const std::string_view defence = TrimBlanks(b.player.defensePosition);
      // With the hands team out, ball handlers and backs qualify on position alone and no rolls
      // are drawn. Otherwise linemen and linebackers within a drawn rating limit are sought.
      if (hands) return IsOneOf(offence, {"RB", "WR", "CB", "S", "DB"});
      const int block = Roll(2) + 3;
      const int tackle = Roll(2) + 3;
      return (IsLineman(offence) && b.ratings.runBlockRating <= block) ||
             (IsLinebacker(defence) && b.ratings.totalDefenseRating < tackle);
    });
    MarkPlayed(side, recoverer);
    g_.offense.BallCarrier = recoverer;
    g_.marks.ReturnerName = LastNameOf(side, recoverer);
    k_.ReturnerNumber = Roll(7);
    NarrateOnsideReceivingRecovery(g_, env_, hands, k_.KickoffDistance);
    const std::string_view offence =
        KickoffValidSlot(recoverer) ? TrimBlanks(side.players[recoverer].player.offensePosition) : std::string_view();
    const std::string_view defence =
        KickoffValidSlot(recoverer) ? TrimBlanks(side.players[recoverer].player.defensePosition) : std::string_view();
    const bool runner =
        IsOneOf(offence, {"RB", "RB-WR", "WR"}) || IsOneOf(defence, {"LB", "OLB", "ILB", "DB", "S", "CB"});
    const bool runs = Roll(100) > 75;
    // One in four of these men runs with the ball, normally for 1 to 5 yards. The rare roll of up
    // to 100 is safe to take as it stands, because Return cuts it to the distance left.
    if (runner && runs) {
      r.PlayYards = Roll(5);
      if (Roll(100) == 1) r.PlayYards = Roll(100);
      return Return();
    }
    k_.OnsideRecovered = true;
    // A recovery without a run does not reach Return and its books, so the return is counted here.
    if (KickoffValidSlot(recoverer)) side.gameStats[recoverer].kickReturns += 1;
    g_.tables.TeamKickReturns[s_.OffenseSide] += 1;
    g_.tables.TeamKickReturnYards[s_.OffenseSide] += r.PlayYards;
    TimeKick();
    if (env_.narration != nullptr) env_.narration->BuildPlayNarration(g_, env_);
    if (g_.penalty.FlagOnPlay) PlaceFlagInNarration(g_, env_);
    TwoMinuteWarning(false);
    WriteKickoffSpokenResult(g_, env_, KickoffEnding::OnsideKept);
    UpdateInjuryRecovery(g_, env_);
    ShowPlay();
    s_.PlayBoxState = PlayBoxCode::Offense;
    // Onside() still answers correctly after this, because it reads the copy in KickCall.
    g_.offense.OffensivePlayCall.clear();
    return Path::Finish;
  }

  Path OnsideLost(bool hands) {
    PlaySide& side = Kicking();
    k_.KickoffDistance = Roll(5) + 9;
    k_.KickingTeamRecovered = true;
    // Seen from the kicking team, which will have the ball: a 12-yard kick from the 35 leaves 100
    // - 35 - 12 = 53 yards to go.
    s_.BallSpot = kGoalLine - k_.KickSpot - k_.KickoffDistance;
    const int recoverer = SearchRoster(side, true, [&](int slot) {
      const PlayerBlock& b = side.players[slot];
      const std::string_view offence = TrimBlanks(b.player.offensePosition);
      const std::string_view defence = TrimBlanks(b.player.defensePosition);
      const int carries = Roll(50);
      const int catches = Roll(20);
      const int tackle = Roll(2) + 3;
      return (offence == "RB"sv && b.realSeason.rushingAttempts < carries && b.ratings.runBlockRating < 3) ||
             (offence == "WR"sv && b.realSeason.receptions < catches) ||
             (IsOneOf(defence, {"LB", "OLB", "ILB", "DB", "S", "CB"}) && b.ratings.totalDefenseRating < tackle);
    });
    MarkPlayed(side, recoverer);
    // The recoverer is kept apart from BallCarrier, and NoteUpdateNames reads him from here
    // together with KickingTeamRecovered.
    g_.snap.FumbleRecoverer = recoverer;
    NarrateOnsideKickingRecovery(g_, env_, hands, LastNameOf(side, recoverer), side.team.city);
    TimeKick();
    if (env_.narration != nullptr) env_.narration->BuildPlayNarration(g_, env_);
    if (g_.penalty.FlagOnPlay) PlaceFlagInNarration(g_, env_);
    TwoMinuteWarning(false);
    WriteKickoffSpokenResult(g_, env_, KickoffEnding::OnsideLost);
    UpdateInjuryRecovery(g_, env_);
    ShowPlay();
    // Comes after the timing and the texts, which still take the receiving team as the offense.
    // Receiving() and Kicking() keep their meaning, since they use the sides stored at the start.
    std::swap(s_.OffenseSide, s_.DefenseSide);
    s_.PlayBoxState = PlayBoxCode::Offense;
    g_.offense.OffensivePlayCall.clear();
    return Path::Finish;
  }

  // --- The return and its books. ---

  Path Return() {
    auto& r = g_.result;
    // Zero yards mean that the coach's choice came in between or that the first result was 0. A
    // run after an onside recovery brings its own yards and is left alone.
    if (!Onside() && r.PlayYards == 0) ComputeReturn();
    // BallSpot is the distance to the far goal line, so 110 yards from a ball at 97 are cut to 97,
    // and reaching that limit is the touchdown.
    r.PlayYards = std::min(r.PlayYards, s_.BallSpot);
    if (r.PlayYards >= s_.BallSpot) {
      s_.TouchdownFlag = true;
      k_.LongPlayMark = Roll(10) <= 9 ? 1 : 0;
    }
    TimeKick();
    // The fumble is settled first because the injury and foul checks both look at its state.
    CheckReturnFumble();
    KickerInjury();
    if (g_.penalty.FlagOnPlay) PlaceFlagInNarration(g_, env_);
    ReturnFoulAndBooks();
    return Path::Returned;
  }

  FumbleInputs ReturnerFumbleInputs() const {
    const PlaySide& side = g_.Side(s_.OffenseSide);
    const int carrier = g_.offense.BallCarrier;
    FumbleInputs in;
    // A carrier out of range leaves his personal figures at their defaults, while the state of the
    // game below is filled in all the same.
    if (KickoffValidSlot(carrier)) {
      const PlayerStatLine& line = side.players[carrier].realSeason;
      in.Fumbles = line.fumbles;
      in.RushAttempts = line.rushingAttempts;
      in.Receptions = line.receptions;
      in.PuntReturns = line.puntReturns;
      in.KickReturns = line.kickReturns;
      in.PassTimesSacked = line.timesSacked;
      in.GameFumbles = side.gameStats[carrier].fumbles;
      in.GameReturns = side.gameStats[carrier].kickReturns;
      in.ReplayReturns = side.players[carrier].replaySeason.kickReturns;
      in.RealReturns = line.kickReturns;
    }
    in.BallCarrier = carrier;
    in.PlayKind = kFumbleKickoffPlay;
    in.Call = g_.offense.OffensivePlayCall;
    in.PlayBoxState = PlayBoxCodeText(s_.PlayBoxState);
    in.PlayYards = g_.result.PlayYards;
    in.BallSpot = s_.BallSpot;
    in.Quarter = s_.Quarter;
    in.TouchdownFlag = s_.TouchdownFlag;
    in.SafetyFlag = g_.snap.SafetyFlag;
    in.ReturnSafe = g_.kick.ReturnSafe != 0;
    in.GameInProgress = g_.modes.GameStarted && !g_.modes.GameOver;
    in.OffenseComputer = s_.CoachControl[s_.OffenseSide] == 'C';
    in.DefenseComputer = s_.CoachControl[s_.DefenseSide] == 'C';
    in.OffenseSide = s_.OffenseSide;
    in.PlayoffGame = f_.program.PlayoffGameFlag;
    in.LeagueGame = s_.GameType == GameTypeCode::League;
    in.TeamGameFumbles = g_.tables.TeamFumbles[s_.OffenseSide];
    in.WeatherFactor = g_.weather.WeatherFactor;
    in.AlternateReality = env_.rules.AlternateRealityMode != 0;
    in.ChallengesPerGame = env_.rules.ChallengesPerGame;
    in.LeagueLevel = env_.rules.IsCollege() ? 'C' : 'P';
    in.OffenseSeasonYear = side.team.seasonYear;
    in.DefenseSeasonYear = g_.Side(s_.DefenseSide).team.seasonYear;
    in.DefenseCity = g_.Side(s_.DefenseSide).team.city;
    return in;
  }

  void CheckReturnFumble() {
    auto& r = g_.result;
    if (!s_.TouchdownFlag && r.PlayYards < s_.BallSpot) {
      SetLetterMark(r.FumbleState, CheckFumble(ReturnerFumbleInputs(), env_.draws).Fumble ? 'Y' : 'N');
    } else {
      SetLetterMark(r.FumbleState, 'N');
    }
    r.PlayKind = kPlayKindKickoff;
    // Built while the state is still "Y" or "N", before ResolveFumble is called for a fumble.
    if (env_.narration != nullptr) env_.narration->BuildPlayNarration(g_, env_);
    if (r.FumbleState == "Y"sv) ResolveFumble(g_, env_);
  }

  void KickerInjury() {
    PlaySide& side = Kicking();
    const int kicker = k_.Kicker;
    if (!KickoffValidSlot(kicker)) return;
    const PlayerBlock& b = side.players[kicker];
    const int durability = b.depth.durabilityRating;
    // A rating of 10 or more rules an injury out before any roll is made, so no draws are used for
    // such a kicker.
    if (durability >= 10) return;
    const int played = side.team.won + side.team.lost + side.team.tied;
    // Here a is the number of games missed so far in the replay and s the number he may miss,
    // taken from his real season. With 16 season games, 12 played, durability 5, 9 team games and
    // 8 of his own, a is 1 and s is 4, under the cap of 8.
    const int a = b.replaySeason.games < played ? played - b.replaySeason.games : 0;
    double s = side.load.SeasonGames > b.realSeason.games ? side.load.SeasonGames - b.realSeason.games : 0;
    s = std::min(s, (10 - durability) * 1.6);
    if (env_.rules.AlternateRealityMode != 0) {
      // His own season's length, not one the routine never sets.
      const int year = SeasonYearOf(b.realSeason);
      // In this mode the durability alone sets the allowance: a rating of 5 in a 16-game season
      // gives 5 * 16 / 10 = 8 games.
      s = (10 - durability) * static_cast<double>(env_.era.EraGames(b.player.leagueOfOrigin, year)) / 10;
    }
    const bool first = Roll(100) == 1;
    const bool second = Roll(100) == 1;
    k_.KickerInjured = (a < s && first) || (s >= 1 && second) ? 1 : 0;
    // Cancels the injury when the play has another event to settle, in internet games, when
    // another kicker is already out, and for a team outside level "D" that has no kicker by
    // record.
    if (g_.result.FumbleState != "N"sv || g_.snap.SafetyFlag || s_.TouchdownFlag || g_.penalty.FlagOnPlay ||
        f_.program.InternetHost || f_.program.InternetClient || OtherKickerOut(side, kicker) ||
        (TrimBlanks(side.team.levelCode) != "D"sv && !AnyKicker(side)))
      k_.KickerInjured = 0;
    const bool rare = Roll(10000) == 1;
    const bool late = s_.ClockSeconds < Roll(900);
    // Set after the cancelling above, so this very rare fourth-quarter injury holds regardless of
    // those conditions.
    if (rare && s_.Quarter == 4 && late) k_.KickerInjured = 1;
    if (k_.KickerInjured == 0) return;

    g_.injury.InjuredSide = s_.DefenseSide;
    g_.injury.InjuredPlayer = kicker;
    // Draws from 1 up to the games still allowed, so s at 4 and a at 1 give 1 to 3. The inner
    // limit keeps the roll's count at 1 or more when nothing is left, as can happen with the rare
    // injury.
    const int games = std::max(1, Roll(std::max(1, static_cast<int>(s) - a)));
    g_.injury.InjuryLength = games;
    // An injury for this game alone leaves the status as it is. A longer one also reports the
    // change to the platoons.
    if (games > 1) {
      side.players[kicker].depth.injuryStatus = "o"sv;
      g_.platoons.MenChanged(kickingSide_);
    }
    PickInjuryType(g_, env_);
    RecordKickerInjuryTexts(g_, s_.DefenseSide, kicker, games);
    AppendInjuryHistory(g_, s_.DefenseSide, kicker);
  }

  static bool IsKicker(const PlayerBlock& b) {
    // Judged by field goals and extra points tried in the real season, not by kickoffs.
    return b.realSeason.fieldGoalsAttempted > 0 || b.realSeason.extraPointsAttempted > 0;
  }

  bool OtherKickerOut(const PlaySide& side, int kicker) const {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // Leaves out the man who is kicking now and slots that belong to another team.
      if (slot == kicker || side.players[slot].player.teamNumber != side.teamNumber) continue;
      const PlayerBlock& b = side.players[slot];
      if (IsKicker(b) && (b.player.injuryGames != 0 || side.playsOut[slot] != 0)) return true;
    }
    return false;
  }

  static bool AnyKicker(const PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (side.players[slot].player.teamNumber == side.teamNumber && IsKicker(side.players[slot])) return true;
    return false;
  }

  void ReturnFoulAndBooks() {
    auto& r = g_.result;
    auto& p = g_.penalty;
    // Written before the books, which may swap the sides this sentence reads.
    WriteKickoffSpokenResult(g_, env_, s_.TouchdownFlag ? KickoffEnding::Touchdown : KickoffEnding::Returned);
    // A return is shown as every other kickoff is, before its block in the
    // back is called, so the foul's line follows the play in the film.
    ShowPlay();
    int odds = 14;
    if (r.PlayYards > Roll(10) + 15) odds = 19;
    if (r.PlayYards <= 9 || Onside()) odds = 0;
    // A penalty frequency of 10 leaves the odds as they are, 20 doubles them from 14 to 28 in 100,
    // and 0 brings them to nothing.
    p.FlagOnPlay = Roll(100) <= (1 + 0.1 * (env_.rules.PenaltyFrequency - 10)) * odds;
    // Applied after the roll, so the draw is made for returns that cannot be flagged, such as
    // those under 15 yards.
    if (g_.kick.KickFumbleNoFlag != 0 || r.PlayYards < 15 || k_.KickTouchback || p.FlagAllowed == 0 ||
        (s_.Quarter > 4 && env_.rules.IsCollege()) || r.FumbleState != "N"sv)
      p.FlagOnPlay = false;
    if (p.FlagOnPlay) {
      p.FoulCategory = "CLIP"sv;
      p.ReturnFoulFlag = true;
      CheckForPenalty(g_, env_);
    }
    // Must come before Books, which clears KickingTeamRecovered and may move the sides.
    NoteUpdateNames();
    if (p.PlayCounts) Books();
  }

  void Books() {
    auto& r = g_.result;
    PlaySide& receiving = Receiving();
    PlaySide& kicking = Kicking();
    const int carrier = g_.offense.BallCarrier;
    const bool fumbled = r.FumbleState == "O"sv || r.FumbleState == "D"sv;

    const bool notable = !s_.TouchdownFlag && !g_.snap.SafetyFlag;
    const int setting = f_.program.setup.record.HighlightKickReturn;
    // A setting of 1 asks for 40 yards and 2 for 50, while 0 turns long returns off. A lost fumble
    // has a switch of its own and needs no minimum.
    if (notable && ((setting != 0 && r.PlayYards >= 10 * setting + 30) ||
                    (f_.program.setup.record.HighlightLostFumbles != 0 && r.FumbleState == "D"sv)))
      AddKickReturnHighlight(g_);

    PlayerDepthRecord& depth = kicking.players[k_.Kicker].depth;
    ++depth.kickoffs[kGameElement];
    ++depth.kickoffsCounted[kGameElement];
    depth.kickoffYardTotal[kGameElement] =
        static_cast<std::int16_t>(depth.kickoffYardTotal[kGameElement] + r.PlayYards);
    // Adds the yard line where the return ended: a ball fielded at 95 and run back 20 yards gives
    // 20 - 95 + 100 = 25.
    depth.kickoffDistance[kGameElement] =
        static_cast<std::int16_t>(depth.kickoffDistance[kGameElement] + r.PlayYards - s_.BallSpot + kGoalLine);

    if (!k_.KickingTeamRecovered) {
      const int tackler = r.Tackler;
      if (KickoffValidSlot(tackler)) {
        PlayerStatLine& line = kicking.gameStats[tackler];
        // The count is held at 250 before it is narrowed back to the field's type.
        line.tackles = static_cast<decltype(line.tackles)>(std::min(line.tackles + 1, kMaxTackles));
        if (!s_.TouchdownFlag) MarkPlayed(kicking, tackler);
        if (fumbled) ++line.forcedFumbles;
      }
      if (KickoffValidSlot(carrier)) {
        PlayerStatLine& line = receiving.gameStats[carrier];
        if (r.PlayYards > line.longestKickReturn) line.longestKickReturn = static_cast<std::int16_t>(r.PlayYards);
        // After a lateral the fielder already has this return, so the carrier gets just the yards.
        if (!k_.Pitched) ++line.kickReturns;
        line.kickReturnYards = static_cast<std::int16_t>(line.kickReturnYards + r.PlayYards);
      }
      g_.tables.TeamKickReturns[s_.OffenseSide] += 1;
      g_.tables.TeamKickReturnYards[s_.OffenseSide] += r.PlayYards;
    }

    if (!fumbled && s_.TouchdownFlag) {
      if (KickoffValidSlot(carrier)) ++receiving.gameStats[carrier].kickReturnTouchdowns;
      AddScore(g_, s_.OffenseSide, 6, KickReturnTouchdownLine(g_, s_.OffenseSide, r.PlayYards));
    } else if (!fumbled) {
      s_.Down = 1;
      s_.YardsToGo = 10;
      s_.BallSpot = s_.BallSpot - r.PlayYards - g_.penalty.PenaltyYards;
      // For a flagged return foul the spot is measured from the foul, replacing the one worked out
      // from the return's end.
      if (g_.penalty.ReturnFoulFlag && g_.penalty.FlagOnPlay)
        s_.BallSpot = kGoalLine - g_.penalty.ReturnFoulSpot - g_.penalty.PenaltyYards;
      s_.BallSpot = std::clamp(s_.BallSpot, 0, 99);
      // Inside the 10 the yards to go shrink to the distance left: at the 6 it is first and 6.
      s_.YardsToGo = std::min(s_.YardsToGo, s_.BallSpot);
    } else {
      FumbleBooks();
    }

    k_.KickingTeamRecovered = false;
    if (g_.snap.SafetyFlag) Safety();
  }

  // Charges the fumble to the carrier and his team whoever recovers, and a turnover only when the
  // ball is lost. The side that recovered is fixed at the top, before any swap of the sides.
  void FumbleBooks() {
    auto& r = g_.result;
    const bool kept = r.FumbleState == "O"sv;
    const int recovering = kept ? s_.OffenseSide : s_.DefenseSide;
    PlaySide& side = g_.Side(recovering);
    const int recoverer = g_.snap.FumbleRecoverer;
    const int carrier = g_.offense.BallCarrier;
    if (KickoffValidSlot(carrier)) ++Receiving().gameStats[carrier].fumbles;
    ++g_.tables.TeamFumbles[s_.OffenseSide];
    if (!kept) ++g_.tables.GameTurnovers[s_.OffenseSide];
    if (KickoffValidSlot(recoverer)) ++side.gameStats[recoverer].fumblesRecovered;
    if (s_.TouchdownFlag) {
      if (KickoffValidSlot(recoverer)) ++side.gameStats[recoverer].fumbleReturnTouchdowns;
      AddScore(g_, recovering, 6, KickFumbleTouchdownLine(g_, recovering, LastNameOf(side, recoverer)));
      // Swapped after the score is added, so the team that scored goes into the extra point as the
      // offense.
      if (!kept) std::swap(s_.OffenseSide, s_.DefenseSide);
      return;
    }
    s_.Down = 1;
    s_.YardsToGo = 10;
    // A ball fielded at 95, run back 20 and then moved 5 by the recovery is at 95 - 20 - 5 = 70 if
    // kept. If lost it is counted towards the other goal: 20 - 95 - 5 + 100 = 20.
    if (kept)
      s_.BallSpot = s_.BallSpot - r.PlayYards - r.FumbleReturnYards;
    else
      s_.BallSpot = r.PlayYards - s_.BallSpot - r.FumbleReturnYards + kGoalLine;
    s_.BallSpot = std::clamp(s_.BallSpot, 0, 99);
    s_.YardsToGo = std::min(s_.YardsToGo, s_.BallSpot);
    if (!kept) std::swap(s_.OffenseSide, s_.DefenseSide);
  }

  void Safety() {
    s_.ClockStopped = true;
    int credited = g_.result.Tackler;
    // When PassResult is a single blank, the credit goes to the man FindSacker picks instead of
    // the tackler.
    if (g_.result.PassResult == " "sv) {
      FindSacker(g_, env_);
      credited = g_.result.Sacker;
    }
    AddSafetyLine(g_, env_.league, kickingSide_, credited);
    AppendNarrationLine(g_, "SAFETY by " + FitText(ShortNameOf(Kicking(), credited), 10), 0);
    if (KickoffValidSlot(credited)) ++Kicking().gameStats[credited].safeties;
    ++g_.tables.TeamSafeties[kickingSide_];
  }

  // --- Every path that did not return early. ---

  PlayBoxCode Finish(Path path) {
    if (k_.AwaitingReturnChoice) return s_.PlayBoxState;
    // A return noted the names before its books ran, and doing it again here would read values
    // that have changed since.
    if (path != Path::Returned) NoteUpdateNames();
    if (!k_.KickTouchback) {
      RunOffGameClock(g_, env_);
      s_.PlayBoxState = PlayBoxCode::Offense;
    }
    // These assignments go from the general to the special case: a touchdown brings the extra
    // point, and an accepted penalty other than "CLIP" then overrules it with another kickoff.
    if (s_.TouchdownFlag) s_.PlayBoxState = PlayBoxCode::ExtraPoint;
    const auto& p = g_.penalty;
    if (p.FlagOnPlay && p.FoulCategory != "CLIP"sv && p.PenaltyAccepted) s_.PlayBoxState = PlayBoxCode::Kickoff;
    WriteKickoffGridPlayText(g_);

    const bool fullOvertime = s_.Quarter > 4 && s_.ClockSeconds == env_.rules.OvertimeMinutes * kQuarterSeconds;
    // Without a touchdown the end of the period is looked at once fewer than 165 seconds remain.
    // After one it matters just in overtime, and not while the overtime clock is still full.
    if ((!s_.TouchdownFlag && s_.ClockSeconds < 165) || (s_.TouchdownFlag && s_.Quarter > 4 && !fullOvertime))
      HandleEndOfQuarter(g_, env_);
    if (g_.offense.OffensivePlayCall.Is("STARTHALF")) s_.PlayBoxState = PlayBoxCode::Kickoff;
    if (k_.KickerInjured != 0) ApplyInjury(g_, env_);
    // Kept across the clearing, so the state chosen above is the one returned and saved whatever
    // the clearing does to it.
    const PlayBoxCode next = s_.PlayBoxState;
    ClearPlayResultState(g_);
    s_.PlayBoxState = next;

    // Built after the play's results are cleared, which is why it takes its names from update_ and
    // not from the game.
    if (f_.program.InternetHost) f_.host.SendSpecialTeamsUpdate(g_, SpecialTeamsUpdate());
    const bool bothComputer = s_.CoachControl[1] == 'C' && s_.CoachControl[2] == 'C';
    if (!f_.program.windows.gameWindow && f_.program.windows.autoplayWindow && bothComputer &&
        g_.period.NowPlayingViewActive)
      f_.host.UpdateNowPlaying(g_);
    if (!Instant()) {
      SaveResumePoint(g_, env_);
      Screen(ScreenUpdate::RefreshGameScreen);
      Screen(ScreenUpdate::RedrawField);
    }
    return s_.PlayBoxState;
  }

  void NoteUpdateNames() {
    const auto& r = g_.result;
    update_.tackler = r.Tackler;
    update_.returner = g_.offense.BallCarrier;
    update_.recoverer = g_.snap.FumbleRecoverer;
    update_.recovererSide = r.FumbleState == "O"sv ? receivingSide_ : r.FumbleState == "D"sv ? kickingSide_ : 0;
    if (k_.KickingTeamRecovered) update_.recovererSide = kickingSide_;
    // Without a recovering side the number is sent as 0, so a recoverer left from elsewhere does
    // not enter the message.
    if (update_.recovererSide == 0) update_.recoverer = 0;
  }

  // "UPDATESPECIAL": the tag, five (player, side) pairs, the five players'
  // lines of this game, an empty tail, and the kickoff's filler to the
  // message's length.
  std::vector<std::uint8_t> SpecialTeamsUpdate() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kUpdateSentWidth);
    std::string tag("UPDATESPECIAL"sv);
    tag.resize(kUpdateTagWidth, ' ');
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    // The order of the pairs is part of the message, and the third is always empty. Sides are
    // those from the start of the kick, so a swap does not mix up the teams.
    const int pairs[5][2] = {{update_.tackler, kickingSide_},
                             {k_.Kicker, kickingSide_},
                             {0, 0},
                             {update_.returner, receivingSide_},
                             {update_.recoverer, update_.recovererSide}};
    for (const auto& pair : pairs) {
      bytes.push_back(static_cast<std::uint8_t>(pair[0]));
      bytes.push_back(static_cast<std::uint8_t>(pair[1]));
    }
    for (const auto& pair : pairs) {
      // An empty pair still sends a default line, which keeps the lines after it at their places.
      PlayerStatLine line;
      if (KickoffValidSlot(pair[0]) && pair[1] >= 1 && pair[1] <= 2) line = g_.Side(pair[1]).gameStats[pair[0]];
      const auto image = EncodeRecord(line);
      bytes.insert(bytes.end(), image.begin(), image.end());
    }
    bytes.insert(bytes.end(), kUpdateTailWidth, 0);
    // Brings the message to exactly 825 bytes, filling up with 'A' or cutting whatever lies
    // beyond.
    bytes.resize(kUpdateSentWidth, 'A');
    return bytes;
  }

  GameFlow& f_;
  Game& g_;
  GameEnvironment& env_;
  GameSituation& s_;
  KickoffValues& k_;
  // Fixed when the object is built. On a second pass they are read again from the game, whose
  // sides the question to the coach leaves unswapped.
  const int receivingSide_;
  const int kickingSide_;
  // Who the update message names, noted before the books change them.
  struct UpdateNames {
    int tackler = 0;
    int returner = 0;
    int recoverer = 0;
    int recovererSide = 0;
  } update_;
};

}  // namespace

PlayBoxCode RunKickoffPlay(GameFlow& flow) { return Kickoff(flow).Run(); }

}  // namespace fb
