/*
 * Compares the figures before a play with the same figures after it and appends a line for each
 * mark or failed trick it finds worth telling. Run tries the trick remark first, whatever the kind
 * of play, then goes to the rushing marks or through the passing ones, where each method tests the
 * pass result for itself. Totals are built from the replay season's line, the current game's line
 * and this play's own share, so the remarks must be made before the play is booked. Random draws
 * decide many of them, and their order is part of the result.
 */
#include "engine/snap/TrickAndMilestoneRemarks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The announcer keeps quiet once the play has told this much.
constexpr int kMaxLinesBeforeRemarks = 20;
// Past this many trick plays a failed one is no news.
constexpr int kTricksStillNews = 6;

// The trick calls the word table knows, as a set of their numbers, so that a
// play's call is one test rather than a compare with each word; the table
// lacks "TRICKPASS", which only a call kept as its text can be.
constexpr CallWordSet kTrickCalls{"FLEAFLKR", "REVERSEFLEAFLKR", "PASSTOQB",  "RBPASS",   "TEPASS",
                                  "WRPASS",   "REVERSE",         "ENDAROUND", "DOUBLEREV", "FAKEREVERSE"};
constexpr std::string_view kTrickCallOfText = "TRICKPASS";

// Attempts at which a bad day is remarked; at others it goes unsaid.
constexpr std::array<int, 7> kBadDayAttempts{20, 26, 33, 39, 45, 52, 57};

bool IsOneOf(int value, const auto& values) { return std::find(values.begin(), values.end(), value) != values.end(); }

// Writes 7 as "7", where NumberText writes it with a blank in front.
std::string Trimmed(int value) { return std::to_string(value); }

// "2nd" .. "7th" for a count of 2 to 7.
std::string_view Ordinal(int count) {
  // Counts 0 and 1 give an empty text and at() throws from 8 upwards, so callers test for 2 to 7
  // first.
  static constexpr std::array<std::string_view, 8> kOrdinals{"", "", "2nd", "3rd", "4th", "5th", "6th", "7th"};
  return kOrdinals.at(static_cast<std::size_t>(count));
}

class Remarks {
 public:
  Remarks(Game& game, GameEnvironment& env)
      : g_(game),
        d_(env.draws),
        r_(game.result),
        gain_(game.result.PlayYards),
        playoff_(game.tables.PlayoffGameFlag || env.program.PlayoffGameFlag) {}

  void Run() {
    // Tested once, before the first remark: a script of exactly 20 lines still gets its remarks
    // and may grow past that.
    if (NarrationLineCount(g_) > kMaxLinesBeforeRemarks) return;
    TrickPlay();
    if (r_.PlayKind == kPlayKindRun) {
      RunMarks();
      return;
    }
    if (r_.PlayKind != kPlayKindPass) return;
    ReceivingMarks();
    PassingLine();
    TouchdownPassMarks();
    SackMarks();
    BadDay();
    InterceptionMarks();
  }

 private:
  void TrickPlay() {
    const CallWord& call = g_.offense.OffensivePlayCall;
    const bool trick = call.IsOneOf(kTrickCalls) || (call.Code() == 0 && call.view() == kTrickCallOfText);
    // A gain that reaches the goal line or the first down means the trick worked, so nothing is
    // said.
    if (!trick || gain_ >= g_.situation.BallSpot || gain_ >= g_.situation.YardsToGo) return;
    const bool shortGain = gain_ <= Roll(2);
    // A pass that was not completed has failed whatever its yardage. The draw for a short gain is
    // taken beforehand in either case: on a 1 a gain of 1 or less is short, on a 2 a gain of 2 or
    // less.
    const bool failed = shortGain || (r_.PlayKind == kPlayKindPass && r_.PassResult != "C"sv);
    if (!failed) return;
    const int tricks = g_.prepared.TrickPlayCount[g_.situation.OffenseSide];
    // A draw of 1 asks for two tricks by this offence and a draw of 2 for three; from the sixth on
    // nothing is said.
    const bool news = tricks >= Roll(2) + 1 && tricks < kTricksStillNews;
    if (!news) return;
    // Picks 3 and 4 share a line, as do 5 and 6, and anything above 6 takes the last one, which
    // makes it the most frequent.
    const int pick = Roll(10);
    Line(pick == 1   ? "tricks aren't working anymore"
         : pick == 2 ? "gadgets aren't working anymore"
         : pick <= 4 ? "tricks are not fooling anyone"
         : pick <= 6 ? "gadgets are not fooling anyone"
                     : "no fooling them anymore");
  }

  void RunMarks() {
    const int carrier = g_.offense.BallCarrier;
    const PlayerStatLine& game = Stats(g_.Offense(), StatsKindCode::CurrentGame, carrier);
    const PlayerStatLine& season = Stats(g_.Offense(), StatsKindCode::ReplaySeason, carrier);
    const int before = game.rushingYards;
    // The season line does not include today's game, so today's yards are added before a season
    // mark is tested.
    const int seasonBefore = season.rushingYards + before;
    const int carries = game.rushingAttempts + 1;
    const int today = before + gain_;

    // Told only by the run that crosses the mark: 95 yards and a gain of 8 give "103 yards for him
    // today", and the next run starts from 103. A back who drops below 100 again can cross it a
    // second time.
    if (before < 100 && today >= 100) Line(Trimmed(today) + " yards for him today");
    if (before < 200 && today >= 200) Line(Trimmed(today) + " yards for him today!");

    // Each chance takes its draw, whichever decides.
    const bool busyDay = Roll(4) == 1 && carries > 25;
    // These carry counts need no draw, but like the other chances they are told only on a gain of
    // at least a yard.
    const bool roundCount = IsOneOf(carries, std::array{30, 35, 40});
    const bool bigDay = Roll(4) == 1 && today > 100 && carries > 10;
    const bool hugeDay = Roll(4) == 1 && today > 150;
    if ((busyDay || roundCount || bigDay || hugeDay) && gain_ >= 1)
      Line(Trimmed(carries) + " rushes," + NumberText(today) + " yards for " + g_.narration.cast.CarrierName);

    if (!playoff_) {
      const int total = seasonBefore + gain_;
      if (seasonBefore < 1000 && total >= 1000) Line(Trimmed(total) + " yards on the season for him");
      if (seasonBefore < 2000 && total >= 2000) Line(Trimmed(total) + " yards on the season for him!");
    }

    if (g_.situation.TouchdownFlag) {
      // This score is not in the sum. A draw of 1 therefore asks for 6 earlier ones, and the
      // seventh is the first that can be told.
      const int scores = season.rushingTouchdowns + game.rushingTouchdowns;
      if (scores >= Roll(5) + 5) Line("rushing TD number " + Trimmed(scores + 1) + " for him");
    }
  }

  void ReceivingMarks() {
    if (r_.PassResult != "C"sv) return;
    const int target = g_.offense.BallCarrier;
    const PlayerStatLine& game = Stats(g_.Offense(), StatsKindCode::CurrentGame, target);
    const PlayerStatLine& season = Stats(g_.Offense(), StatsKindCode::ReplaySeason, target);
    const int before = game.receivingYards;
    const int catches = game.receptions + 1;
    const bool manyCatches = Roll(3) == 1 && game.receptions > 9;
    // With 100 yards or more after the catch the line is told without luck, as it is for the tenth
    // catch. Below that, a draw can bring it from the eleventh catch on.
    if (before + gain_ > 99 || manyCatches || catches == 10)
      Line(Trimmed(catches) + " catches, " + NumberText(before + gain_) + " yards for him");

    if (playoff_) return;
    const int seasonBefore = season.receivingYards + before;
    const int total = seasonBefore + gain_;
    // The line is worded only for a season passing one of its marks: most
    // catches pass neither.
    const bool thousand = seasonBefore < 1000 && total >= 1000;
    const bool twoThousand = seasonBefore < 2000 && total >= 2000;
    if (!thousand && !twoThousand) return;
    const std::string line = Trimmed(total) + " receiving yards for " + g_.narration.cast.CarrierName;
    if (thousand) Line(line);
    if (twoThousand) Line(line + "!");
  }

  void PassingLine() {
    const PlayerStatLine& game = Stats(g_.Offense(), StatsKindCode::CurrentGame, g_.snap.Passer);
    // Leaves before any draw is taken unless the pass was a completion of 4 yards or more, no
    // touchdown, by a passer with at least 11 earlier attempts.
    if (r_.PassResult != "C"sv || gain_ <= 3 || g_.situation.TouchdownFlag || game.passAttempts <= 10) return;
    const int completions = game.completions + 1;
    const int attempts = game.passAttempts + 1;
    // Both figures include this completion: 15 of 20 before it becomes 16 of 21, a rate of about
    // .76, which passes the .7 test but not the .8 one.
    const double rate = static_cast<double>(completions) / attempts;
    const bool sharpLongDay = Roll(3) == 1 && rate > .6 && attempts > 40;
    const bool sharp = Roll(2) == 1 && rate > .7;
    const bool verySharp = Roll(2) == 1 && attempts > 15 && rate > .8;
    // The one chance here without a draw: a gain of over 30 yards on the 26th attempt or later is
    // told if more than half his passes were caught.
    const bool bigPlay = attempts > 25 && gain_ > 30 && rate > .5;
    if (sharpLongDay || sharp || verySharp || bigPlay)
      Line(g_.snap.PasserName + " is now" + NumberText(completions) + " of" + NumberText(attempts) + " for" +
           NumberText(game.passingYards + gain_) + " yards");
  }

  void TouchdownPassMarks() {
    if (r_.PassResult != "C"sv || !g_.situation.TouchdownFlag || playoff_) return;
    const int passer = g_.snap.Passer;
    const int throws = Stats(g_.Offense(), StatsKindCode::ReplaySeason, passer).passingTouchdowns +
                       Stats(g_.Offense(), StatsKindCode::CurrentGame, passer).passingTouchdowns;
    // The count leaves this pass out, so 20 earlier ones are needed and number 21 is the first
    // told.
    if (throws > 19) Line("TD pass number " + Trimmed(throws + 1) + " for " + g_.snap.PasserName);

    const int target = g_.offense.BallCarrier;
    const int catches = Stats(g_.Offense(), StatsKindCode::ReplaySeason, target).receivingTouchdowns +
                        Stats(g_.Offense(), StatsKindCode::CurrentGame, target).receivingTouchdowns + 1;
    // Unlike the rushing count, this one already includes the new touchdown: a draw of 1 lets the
    // sixth catch be told, a draw of 5 asks for the tenth.
    if (catches >= Roll(5) + 5) Line("TD catch number " + Trimmed(catches) + " for " + g_.narration.cast.CarrierName);
  }

  void SackMarks() {
    if (r_.PassResult != "K"sv) return;
    const int sacker = r_.Sacker;
    // A sacker outside the roster yields an empty name and zero figures, so his sack counts as a
    // first one and earns no line for today.
    const std::string name = LastNameOf(g_.Defense(), sacker);
    const int sacks = Stats(g_.Defense(), StatsKindCode::CurrentGame, sacker).sacks + 1;
    if (sacks == 2 || sacks == 3) Line(std::string(Ordinal(sacks)) + " sack today for " + name);
    if (sacks >= 4 && sacks <= 7) Line(std::string(Ordinal(sacks)) + " sack today for " + name + "!");
    if (sacks >= 8) Line("");

    if (playoff_) return;
    const int year = Stats(g_.Defense(), StatsKindCode::ReplaySeason, sacker).sacks + sacks;
    // A draw of 1 tells the seventh sack of the year, a draw of 10 only the sixteenth or later.
    // The draw for the wording is taken only when the line is told.
    if (year > Roll(10) + 5)
      Line(Roll(3) == 1 ? Trimmed(year) + " sacks on the year" : "sack number" + NumberText(year) + " on the year");
  }

  void BadDay() {
    const bool intercepted = r_.PassResult == "I"sv;
    if (!intercepted && r_.PassResult != "X"sv) return;
    const PlayerStatLine& game = Stats(g_.Offense(), StatsKindCode::CurrentGame, g_.snap.Passer);
    const int attempts = game.passAttempts + 1;
    // The pass just thrown was not caught, so it raises the attempts but not the completions.
    const double rate = static_cast<double>(game.completions) / attempts;
    const int picks = game.interceptionsThrown + (intercepted ? 1 : 0);
    // With 6 completions in 25 earlier attempts, this miss makes 6 of 26, about .23, and 26 is a
    // listed count, so the day is called terrible. At 20 attempts the first test cannot hold yet
    // and only interceptions can make the remark due.
    const bool due = (rate < .3 && attempts > 20) || (picks > 1 && attempts > 10 && rate < .3 && intercepted) ||
                     (picks > 2 && rate < .5);
    if (!due || !IsOneOf(attempts, kBadDayAttempts)) return;
    Line(g_.snap.PasserName + " is having a terrible day!");
    if (picks > 2) Line("he's thrown" + NumberText(picks) + " picks today");
  }

  void InterceptionMarks() {
    if (r_.PassResult != "I"sv) return;
    const int interceptor = r_.Interceptor;
    const std::string name = LastNameOf(g_.Defense(), interceptor);
    const int picks = Stats(g_.Defense(), StatsKindCode::CurrentGame, interceptor).interceptions + 1;
    if (picks >= 2 && picks <= 7) Line(std::string(Ordinal(picks)) + " pick today for " + name + "!");
    if (picks >= 8) Line("");

    if (playoff_) return;
    const int year = Stats(g_.Defense(), StatsKindCode::ReplaySeason, interceptor).interceptions + picks;
    // A draw of 1 tells the second interception of the year, a draw of 4 only the fifth or later.
    if (year > Roll(4)) Line("interception number" + NumberText(year) + " for " + name);

    const PlayerStatLine& passer = Stats(g_.Offense(), StatsKindCode::ReplaySeason, g_.snap.Passer);
    if (passer.interceptionsThrown == 0 && passer.passAttempts > 100)
      Line("the first int for " + g_.snap.PasserName + "!");
  }

  // A slot outside the roster counts as a player without figures.
  static const PlayerStatLine& Stats(const PlaySide& side, StatsKindCode set, int slot) {
    // Static because callers keep the returned reference after this method has ended.
    static const PlayerStatLine kNone{};
    if (slot < 1 || slot > kMaxPlayerSlot) return kNone;
    return PlayerStats(side, set, slot);
  }

  // The draw takes a 16-bit limit, so n has to fit one; the largest asked for in this class is 10.
  int Roll(int n) { return d_.Roll(static_cast<std::int16_t>(n)); }
  void Line(std::string text) { AppendNarrationLine(g_, std::move(text), 0); }

  Game& g_;
  FormulaDraws& d_;
  const PlayResult& r_;
  const int gain_;
  // Set when either the game's tables or the program's state marks a playoff game.
  const bool playoff_;
};

}  // namespace

void AddTrickAndMilestoneComments(Game& game, GameEnvironment& env) { Remarks(game, env).Run(); }

}  // namespace fb
