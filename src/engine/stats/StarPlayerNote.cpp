/*
 * Picks at most one remark about a star player after a play and turns it into, or back from, a
 * fixed-length text message. Build reads the play's result and the player statistics, then tries
 * the kinds of remark in order. They share one note, so the early kinds replace each other while
 * the later ones run only while its text is still empty. The statistics must already include the
 * play, because marks are found by taking its yards off the current totals. Some remarks also
 * depend on draws from the environment, and a season high leaves a flag in the game's tables.
 */
#include "engine/stats/StarPlayerNote.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/NumberFormat.h"

namespace fb {

namespace {

constexpr char kLineBreak = '\r';
// Two breaks in a row: the first ends the headline, the second leaves an empty line before the
// figures.
const std::string kBlankLine(2, kLineBreak);

constexpr std::string_view kMessageName = "STAR-PLAYER-DATA";
constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kNumberWidth = 2;
constexpr std::size_t kTextWidth = 100;
// 20 + 2 * 2 + 100 = 124 characters. Encode fills exactly this length and Decode rejects any
// other, so changing a width changes the message for both ends.
constexpr std::size_t kMessageLength = kNameWidth + 2 * kNumberWidth + kTextWidth;

// Game-high categories of PlayerGameDataRecord, counted from 1.
constexpr int kRushingYardsHigh = 2;
constexpr int kPassingYardsHigh = 7;
constexpr int kReceptionsHigh = 15;
constexpr int kReceivingYardsHigh = 16;

// Build checks each player number with this before using it, because the lookups further down
// index per-slot tables without a check of their own. Decode applies the same range to a slot it
// receives.
bool StarNoteValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string Number(int value) { return std::to_string(value); }

// Number text with its leading blank for 0 and above.
std::string LeadingBlank(int value) { return value < 0 ? Number(value) : " " + Number(value); }

// A count of zero gives an average of 0 instead of a division by zero. The cast keeps the
// fraction: 104 yards on 20 runs is 5.2, not 5.
std::string Average(int total, int count) {
  return FormatFixed(count == 0 ? 0.0 : static_cast<double>(total) / count, 1);
}

// The figures of one player the note reads: this game's, or the season's
// (the replay season before this game plus this game).
struct Figures {
  int rushingAttempts = 0;
  int rushingYards = 0;
  int rushingTouchdowns = 0;
  int receptions = 0;
  int receivingYards = 0;
  int receivingTouchdowns = 0;
  int passAttempts = 0;
  int completions = 0;
  int passingYards = 0;
  int passingTouchdowns = 0;
  int interceptionsThrown = 0;
  int tackles = 0;
  int sacks = 0;
  int interceptions = 0;
  int forcedFumbles = 0;
  int drops = 0;
  int badPasses = 0;
};

// Copies the values out, so a Figures does not follow later changes to the line. A field added to
// Figures must be added here and in Sum as well; otherwise it silently stays 0.
Figures FiguresOf(const PlayerStatLine& l) {
  return {.rushingAttempts = l.rushingAttempts,
          .rushingYards = l.rushingYards,
          .rushingTouchdowns = l.rushingTouchdowns,
          .receptions = l.receptions,
          .receivingYards = l.receivingYards,
          .receivingTouchdowns = l.receivingTouchdowns,
          .passAttempts = l.passAttempts,
          .completions = l.completions,
          .passingYards = l.passingYards,
          .passingTouchdowns = l.passingTouchdowns,
          .interceptionsThrown = l.interceptionsThrown,
          .tackles = l.tackles,
          .sacks = l.sacks,
          .interceptions = l.interceptions,
          .forcedFumbles = l.forcedFumbles,
          .drops = l.drops,
          .badPasses = l.badPasses};
}

// Works because each field is a plain count or total. Longest plays and games played cannot be
// added up this way for a note, so they are read from PlayerStatLine directly.
Figures Sum(const Figures& a, const Figures& b) {
  return {.rushingAttempts = a.rushingAttempts + b.rushingAttempts,
          .rushingYards = a.rushingYards + b.rushingYards,
          .rushingTouchdowns = a.rushingTouchdowns + b.rushingTouchdowns,
          .receptions = a.receptions + b.receptions,
          .receivingYards = a.receivingYards + b.receivingYards,
          .receivingTouchdowns = a.receivingTouchdowns + b.receivingTouchdowns,
          .passAttempts = a.passAttempts + b.passAttempts,
          .completions = a.completions + b.completions,
          .passingYards = a.passingYards + b.passingYards,
          .passingTouchdowns = a.passingTouchdowns + b.passingTouchdowns,
          .interceptionsThrown = a.interceptionsThrown + b.interceptionsThrown,
          .tackles = a.tackles + b.tackles,
          .sacks = a.sacks + b.sacks,
          .interceptions = a.interceptions + b.interceptions,
          .forcedFumbles = a.forcedFumbles + b.forcedFumbles,
          .drops = a.drops + b.drops,
          .badPasses = a.badPasses + b.badPasses};
}

// 20 runs for 104 yards and 2 touchdowns give "20/104  5.2  2 TD". Without a touchdown the line
// ends at the average.
std::string RushingLine(const Figures& f) {
  std::string line =
      Number(f.rushingAttempts) + "/" + Number(f.rushingYards) + "  " + Average(f.rushingYards, f.rushingAttempts);
  if (f.rushingTouchdowns > 0) line += " " + LeadingBlank(f.rushingTouchdowns) + " TD";
  return line;
}

std::string ReceivingLine(const Figures& f) {
  std::string line =
      Number(f.receptions) + "/" + Number(f.receivingYards) + "  " + Average(f.receivingYards, f.receptions);
  if (f.receivingTouchdowns > 0) line += " " + LeadingBlank(f.receivingTouchdowns) + " TD";
  return line;
}

// The caller decides which count comes first. Unlike the rushing and receiving lines, zeros are
// printed too, as in "2 TD   0 Int".
std::string PassingLine(int first, int second, const Figures& f) {
  return Number(first) + "/" + Number(second) + "  " + Number(f.passingYards) + " Yds   " +
         Number(f.passingTouchdowns) + " TD   " + Number(f.interceptionsThrown) + " Int";
}

// Suits counts that grow one at a time: the mark is met exactly once, so no comparison with the
// value before the play is needed.
bool OneOf(int value, std::initializer_list<int> marks) {
  for (const int mark : marks)
    if (value == mark) return true;
  return false;
}

// Every mark first..last by step that the figure reached on this play: at
// least the mark now, below it before the play's yards.
template <class Fire>
void ForEachCrossedMark(int now, int added, int first, int last, int step, Fire fire) {
  // With 104 yards now and 8 added, the mark 100 fires, since 104 >= 100 and 96 < 100. A gain from
  // 95 to 155 passes both 100 and 150 and fires twice; callers must accept that, and here the
  // second call just writes the same text again.
  for (int mark = first; mark <= last; mark += step)
    if (now >= mark && now - added < mark) fire();
}

class NoteBuilder {
 public:
  NoteBuilder(Game& game, GameEnvironment& env) : g_(game), env_(env) {
    const auto& s = game.situation;
    offenseSide_ = s.OffenseSide;
    defenseSide_ = s.DefenseSide;
    // The booking hands the ball to the defence once it has returned a
    // fumble for a touchdown; the note names the players of the snap.
    const auto& r = game.result;
    // Covers runs, completions and sacks whose fumble the defence returned for a touchdown. If
    // side 1 snapped the ball and side 2 scored, the situation now names 2 as the offence, and the
    // swap makes 1 the offence again.
    const bool sidesSwapped =
        s.TouchdownFlag && r.FumbleState == "D" &&
        (r.PlayKind == kPlayKindRun || (r.PlayKind == kPlayKindPass && (r.PassResult == "C" || r.PassResult == "K")));
    // Only the builder's own copies change; the sides in the game's situation stay as they are.
    if (sidesSwapped) std::swap(offenseSide_, defenseSide_);
  }

  // The order of the steps is the priority of the remarks. Moving a step changes which remark
  // survives, and for the steps that roll, also which draws they get.
  StarNote Build() {
    const auto& r = g_.result;
    const bool run = r.PlayKind == kPlayKindRun;
    const bool pass = r.PlayKind == kPlayKindPass;
    const bool noFumble = r.FumbleState == "N";
    // Pass results used here: "C" complete, "X" incomplete, "I" intercepted, "K" sack.
    const bool completion = pass && r.PassResult == "C";
    const bool incompletion = pass && r.PassResult == "X";
    const int yards = r.PlayYards;
    // The same slot serves as the runner on a run, the receiver on a completion and the player
    // charged with a drop on an incompletion.
    const int carrier = g_.offense.BallCarrier;
    const int passer = g_.snap.Passer;

    if (run && yards > 0 && noFumble && StarNoteValidSlot(carrier)) NoteRushing(carrier, yards);
    // The carrier is not checked here because the call also covers the passer; NoteReceiving
    // checks each of the two, so one invalid slot does not cost the other his note.
    if (completion && yards > 0 && noFumble) NoteReceiving(carrier, passer, yards);
    // A tackle mark gives way to a rushing, receiving or passing mark from the same play, which
    // would already have named a slot.
    if (noFumble && !g_.situation.TouchdownFlag && note_.slot == 0 && StarNoteValidSlot(r.Tackler))
      NoteTackles(r.Tackler);
    // This and the next two steps do not look at the note first, so they replace an earlier mark.
    // The forced fumble comes last and so wins over the sack when both happen on one play.
    if (pass && r.PassResult == "I" && noFumble && StarNoteValidSlot(r.Interceptor)) NoteInterception(r.Interceptor);
    if (r.PassResult == "K" && StarNoteValidSlot(r.Sacker)) NoteSack(r.Sacker);
    if (r.FumbleState == "D" && (run || pass) && StarNoteValidSlot(r.Tackler)) NoteForcedFumble(r.Tackler);
    // From here on a step runs only while the text is empty. The test is on the text, not the
    // slot, because a sack can name a player and leave no text.
    if (note_.text.empty() && run && noFumble && StarNoteValidSlot(carrier)) NoteLongestRun(carrier, yards);
    if (note_.text.empty() && completion && noFumble && StarNoteValidSlot(carrier)) NoteLongestCatch(carrier, yards);
    if (note_.text.empty() && incompletion && r.PassDropped && StarNoteValidSlot(carrier)) NoteDrops(carrier);
    // Still reached after a dropped pass if NoteDrops wrote nothing, provided the throw was also
    // marked as bad.
    if (note_.text.empty() && incompletion && r.BadThrow && StarNoteValidSlot(passer)) NoteBadPasses(passer);
    // Season highs are the last resort. Among them the first to write text closes the rest, so on
    // one catch the receiver's yards come before his receptions, and both come before the passer.
    if (noFumble && !g_.situation.TouchdownFlag && yards > 0) {
      if (run && StarNoteValidSlot(carrier)) NoteRushingHigh(carrier);
      if (completion && StarNoteValidSlot(carrier)) NoteReceivingYardsHigh(carrier);
      if (completion && StarNoteValidSlot(carrier)) NoteReceptionsHigh(carrier);
      if (completion && StarNoteValidSlot(passer)) NotePassingHigh(passer);
    }
    return note_;
  }

 private:
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }

  const PlayerStatLine& Line(int side, StatsKindCode set, int slot) const {
    return PlayerStats(g_.Side(side), set, slot);
  }
  Figures Today(int side, int slot) const { return FiguresOf(Line(side, StatsKindCode::CurrentGame, slot)); }
  // Adds the two sets because the replay season does not yet hold the current game. Reading either
  // one alone would miss season marks or report them late.
  Figures Season(int side, int slot) const {
    return Sum(FiguresOf(Line(side, StatsKindCode::ReplaySeason, slot)), Today(side, slot));
  }
  const PlayerStatLine& BeforeGame(int side, int slot) const { return Line(side, StatsKindCode::ReplaySeason, slot); }
  // Categories count from 1 but the array from 0, so rushing yards, category 2, is element 1.
  int SeasonHigh(int side, int slot, int category) const {
    return g_.Side(side).load.gameData[slot].bestValues[static_cast<std::size_t>(category - 1)];
  }
  // Returns a reference into the game's tables, so a flag set through it outlives this builder and
  // is seen on later plays.
  std::uint8_t& SeasonHighNoted(int side, int slot) { return g_.tables.SeasonHighNoted[side][slot]; }

  // Replaces side, slot and text together, so the note never pairs one player's text with
  // another's slot.
  void Set(int side, int slot, std::string text) {
    note_.side = side;
    note_.slot = slot;
    note_.text = std::move(text);
  }
  void SetOffense(int slot, std::string text) { Set(offenseSide_, slot, std::move(text)); }
  void SetDefense(int slot, std::string text) { Set(defenseSide_, slot, std::move(text)); }

  // Both checks may hit on one play; the season mark runs second and wins. A runner who reaches
  // 100 today and 1000 for the season gets the season text.
  void NoteRushing(int runner, int yards) {
    const Figures today = Today(offenseSide_, runner);
    const Figures season = Season(offenseSide_, runner);
    ForEachCrossedMark(today.rushingYards, yards, 100, 400, 50, [&] {
      SetOffense(runner, Number(today.rushingYards) + " Yards Rushing Today" + kBlankLine + RushingLine(today));
    });
    ForEachCrossedMark(season.rushingYards, yards, 1000, 3000, 500, [&] {
      SetOffense(runner,
                 Number(season.rushingYards) + " Yards Rushing On The Season" + kBlankLine + RushingLine(season));
    });
  }

  // Later hits overwrite earlier ones: yards beat catches, season beats today within each pair,
  // and any mark of the passer beats those of the receiver.
  void NoteReceiving(int receiver, int passer, int yards) {
    if (StarNoteValidSlot(receiver)) {
      const Figures today = Today(offenseSide_, receiver);
      const Figures season = Season(offenseSide_, receiver);
      if (OneOf(today.receptions, {10, 15, 20, 25, 30}))
        SetOffense(receiver, Number(today.receptions) + " Catches Today" + kBlankLine + ReceivingLine(today));
      if (OneOf(season.receptions, {100, 150, 200}))
        SetOffense(receiver, Number(season.receptions) + " Catches On The Season" + kBlankLine + ReceivingLine(season));
      ForEachCrossedMark(today.receivingYards, yards, 100, 400, 50, [&] {
        SetOffense(receiver,
                   Number(today.receivingYards) + " Yards Receiving Today" + kBlankLine + ReceivingLine(today));
      });
      ForEachCrossedMark(season.receivingYards, yards, 1000, 5000, 500, [&] {
        SetOffense(receiver, Number(season.receivingYards) + " Yards Receiving On The Season" + kBlankLine +
                                 ReceivingLine(season));
      });
    }
    if (!StarNoteValidSlot(passer)) return;
    const Figures today = Today(offenseSide_, passer);
    const Figures season = Season(offenseSide_, passer);
    ForEachCrossedMark(today.passingYards, yards, 300, 700, 100, [&] {
      SetOffense(passer, Number(today.passingYards) + " Yards Passing Today" + kBlankLine +
                             PassingLine(today.passAttempts, today.completions, today));
    });
    ForEachCrossedMark(season.passingYards, yards, 3000, 7000, 1000, [&] {
      SetOffense(passer, Number(season.passingYards) + " Yards Passing On The Season" + kBlankLine +
                             PassingLine(season.completions, season.passAttempts, season));
    });
  }

  // The season text is set last, so a tackle that is both the 10th today and the 100th of the
  // season is told as the 100th.
  void NoteTackles(int tackler) {
    const int today = Today(defenseSide_, tackler).tackles;
    const int season = Season(defenseSide_, tackler).tackles;
    if (OneOf(today, {10, 15, 20, 25, 30, 35})) SetDefense(tackler, Number(today) + " Tackles Today");
    if (OneOf(season, {100, 150, 200})) SetDefense(tackler, Number(season) + " Tackles On The Season");
  }

  void NoteInterception(int interceptor) {
    // Already includes the interception just made, so 1 means the first of the season.
    const int season = Season(defenseSide_, interceptor).interceptions;
    SetDefense(interceptor,
               season == 1 ? "1st Interception Of The Year" : Number(season) + " Interceptions On The Season");
  }

  // The sacker is named even when his sacks make no text, which leaves
  // nothing worth showing.
  void NoteSack(int sacker) {
    // The second sack today gives "2 Sacks Today", but if it is also the 10th of the season the
    // season text takes its place. A first sack that meets no season mark leaves the text empty.
    const int today = Today(defenseSide_, sacker).sacks;
    const int season = Season(defenseSide_, sacker).sacks;
    std::string text;
    if (today > 1) text = Number(today) + " Sacks Today";
    if (OneOf(season, {10, 15, 20, 25, 30, 35})) text = Number(season) + " Sacks On The Season";
    SetDefense(sacker, std::move(text));
  }

  // Each line replaces the one before, so the season count has the last word. The first of the
  // season keeps "Forced The Fumble!"; one more after 2 earlier in the season reads "3 Forced
  // Fumbles On The Season".
  void NoteForcedFumble(int tackler) {
    const int today = Today(defenseSide_, tackler).forcedFumbles;
    const int season = Season(defenseSide_, tackler).forcedFumbles;
    SetDefense(tackler, "Forced The Fumble!");
    if (today > 1) SetDefense(tackler, Number(today) + " Forced Fumbles Today!");
    if (season > 1) SetDefense(tackler, Number(season) + " Forced Fumbles On The Season");
  }

  // A long play beats the season's longest only once the season has run a
  // while, and only by a margin the draws set.
  void NoteLongestRun(int runner, int yards) {
    const PlayerStatLine& before = BeforeGame(offenseSide_, runner);
    // Returns before any roll, so a run that is short or no longer than the season's best uses no
    // draws.
    if (yards <= 9 || yards <= before.longestRun) return;
    const int gamesDraw = Roll(3);
    const int attemptsDraw = Roll(50);
    const int moreGamesDraw = Roll(5);
    // Two ways to be too early in the season: fewer games than the first draw, or few games
    // together with few attempts. With 4 games, 40 attempts and draws of 2, 10 and 3, the second
    // applies, since 4 < 6 and 40 <= 60.
    if (before.games < gamesDraw || (before.games < moreGamesDraw + 3 && before.rushingAttempts <= attemptsDraw + 50))
      return;
    const int margin = Roll(10);
    const int floor = Roll(10);
    // Either test is enough. For a best of 20 and a run of 24, a margin of 3 tells it, since 23 <
    // 24. For a run of 27 and a margin of 9 the first test fails, but a floor of 8 tells it, since
    // 23 < 27.
    if (before.longestRun + margin < yards || floor + 15 < yards)
      SetOffense(runner, "Longest Run Of The Season - " + Number(yards) + " Yards");
  }

  // Follows NoteLongestRun with limits set for catches: at least 20 yards, fewer receptions needed
  // as a sample, and a floor 10 yards higher. A catch of 48 against a best of 41 fails with a
  // margin of 9, but a floor of 5 still tells it, since 30 < 48.
  void NoteLongestCatch(int receiver, int yards) {
    const PlayerStatLine& before = BeforeGame(offenseSide_, receiver);
    if (yards <= 19 || yards <= before.longestReception) return;
    const int gamesDraw = Roll(3);
    const int receptionsDraw = Roll(20);
    const int moreGamesDraw = Roll(5);
    if (before.games < gamesDraw || (before.games < moreGamesDraw + 3 && before.receptions <= receptionsDraw + 10))
      return;
    const int margin = Roll(10);
    const int floor = Roll(10);
    if (before.longestReception + margin < yards || floor + 25 < yards)
      SetOffense(receiver, "Longest Catch Of The Season - " + Number(yards) + " Yards");
  }

  void NoteDrops(int receiver) {
    const int today = Today(offenseSide_, receiver).drops;
    // A first drop leaves the note untouched, so Build can still try the passer's bad throws.
    if (today > 1) SetOffense(receiver, Number(today) + " Drops Today");
  }

  void NoteBadPasses(int passer) {
    const int first = Roll(3);
    const int second = Roll(3);
    const int today = Today(offenseSide_, passer).badPasses;
    // Five or six bad passes are told only when the first draw is 1; from seven on, a 1 in either
    // draw will do.
    if ((today > 4 && first == 1) || (second == 1 && today > 6))
      SetOffense(passer, Number(today) + " Bad Passes Today");
  }

  // A season high is told at most once a game for a player.
  bool SeasonHighOpen(int slot) { return note_.text.empty() && SeasonHighNoted(offenseSide_, slot) == 0; }

  // The flag belongs to the player, not to a category: once his rushing high is told, his
  // receiving high stays untold for the rest of the game.
  void TellSeasonHigh(int slot, std::string text) {
    SetOffense(slot, std::move(text));
    SeasonHighNoted(offenseSide_, slot) = 1;
  }

  void NoteRushingHigh(int runner) {
    if (!SeasonHighOpen(runner)) return;
    const int high = SeasonHigh(offenseSide_, runner, kRushingYardsHigh);
    const Figures today = Today(offenseSide_, runner);
    const int games = BeforeGame(offenseSide_, runner).games;
    // All draws are taken before the condition. Rolling inside it would let the short-circuit skip
    // some, and the number of draws used would then depend on the figures.
    const int first = Roll(50);
    const int second = Roll(3);
    const int third = Roll(50);
    // The old high must be worth beating. With 96 yards today against a high of 90, a first draw
    // of 20 is enough, since 70 < 90. A high of 60 with a first draw of 30 needs the other way:
    // more games than the second draw plus 3, and a third draw below 60.
    if (high < today.rushingYards && today.rushingYards > 50 &&
        (first + 50 < high || (second + 3 < games && third < high)))
      TellSeasonHigh(
          runner, "Season High - " + Number(today.rushingYards) + " Yards Rushing" + kBlankLine + RushingLine(today));
  }

  void NoteReceivingYardsHigh(int receiver) {
    if (!SeasonHighOpen(receiver)) return;
    const int high = SeasonHigh(offenseSide_, receiver, kReceivingYardsHigh);
    const Figures today = Today(offenseSide_, receiver);
    const int games = BeforeGame(offenseSide_, receiver).games;
    const int first = Roll(50);
    const int second = Roll(3);
    const int third = Roll(50);
    // Stricter than for rushing, because the third draw also has 50 added: after enough games a
    // high of 60 passes only with a third draw below 10.
    if (high < today.receivingYards && today.receivingYards > 75 &&
        (first + 50 < high || (second + 3 < games && third + 50 < high)))
      TellSeasonHigh(receiver, "Season High - " + Number(today.receivingYards) + " Yards Receiving" + kBlankLine +
                                   ReceivingLine(today));
  }

  void NoteReceptionsHigh(int receiver) {
    if (!SeasonHighOpen(receiver)) return;
    const int high = SeasonHigh(offenseSide_, receiver, kReceptionsHigh);
    const Figures today = Today(offenseSide_, receiver);
    const int games = BeforeGame(offenseSide_, receiver).games;
    const int first = Roll(2);
    const int second = Roll(3);
    // Against a high of 6, a first draw of 1 tells 7 catches, since 5 < 6. A high of 5 with the
    // same draw fails there and needs more games than the second draw plus 3.
    if (high < today.receptions && today.receptions > 3 && (first + 4 < high || (second + 3 < games && high > 4)))
      TellSeasonHigh(receiver,
                     "Season High - " + Number(today.receptions) + " Catches" + kBlankLine + ReceivingLine(today));
  }

  void NotePassingHigh(int passer) {
    if (!SeasonHighOpen(passer)) return;
    const int high = SeasonHigh(offenseSide_, passer, kPassingYardsHigh);
    const Figures today = Today(offenseSide_, passer);
    const int games = BeforeGame(offenseSide_, passer).games;
    const int draw = Roll(3);
    // An old high of 300 or more needs no luck. One from 201 to 299 also needs enough games: 251
    // yards against 240 after 6 games is told with a draw of 2, since 5 < 6.
    if (high < today.passingYards && today.passingYards > 199 && (high > 299 || (draw + 3 < games && high > 200)))
      TellSeasonHigh(passer, "Season High - " + Number(today.passingYards) + " Yards Passing" + kBlankLine +
                                 kBlankLine + PassingLine(today.completions, today.passAttempts, today));
  }

  Game& g_;
  GameEnvironment& env_;
  int offenseSide_ = 1;
  int defenseSide_ = 2;
  StarNote note_;
};

// The number right-aligned in the width; a longer one keeps its last digits
// so that the message keeps its length.
std::string RightAligned(int value, std::size_t width) {
  // In a width of 2, 7 becomes " 7" and 123 becomes "23".
  std::string text = std::to_string(value);
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

// Accepts leading blanks followed by digits only. A blank field, a minus sign or a blank after the
// digits gives no number. There is no overflow check; the callers pass two characters, so the
// value is at most 99.
std::optional<int> FieldNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// Call once per play, after it has been booked. A second call would use further draws, and a
// season high told by the first would be withheld by its flag.
StarNote BuildStarPlayerNote(Game& game, GameEnvironment& env) { return NoteBuilder(game, env).Build(); }

// Positions counted from 0: name 0 to 19, slot 20 to 21, side 22 to 23, text 24 to 123. Nothing is
// validated here, so a note with slot 0 still encodes but Decode turns it down.
std::string EncodeStarPlayerMessage(const StarNote& note) {
  std::string message(kMessageName);
  message.resize(kNameWidth, ' ');
  message += RightAligned(note.slot, kNumberWidth);
  message += RightAligned(note.side, kNumberWidth);
  // Text over 100 characters is cut and shorter text is padded, so the message length never
  // varies.
  std::string text = note.text.substr(0, kTextWidth);
  text.resize(kTextWidth, ' ');
  return message + text;
}

std::optional<StarNote> DecodeStarPlayerMessage(std::string_view message) {
  // The exact length is checked first, which keeps the substr positions below within the message.
  if (message.size() != kMessageLength) return std::nullopt;
  std::string name(kMessageName);
  name.resize(kNameWidth, ' ');
  if (message.substr(0, kNameWidth) != name) return std::nullopt;
  const std::optional<int> slot = FieldNumber(message.substr(kNameWidth, kNumberWidth));
  const std::optional<int> side = FieldNumber(message.substr(kNameWidth + kNumberWidth, kNumberWidth));
  // Missing numbers are ruled out before the optionals are read, so the order of these tests
  // matters.
  if (!slot || !side || !StarNoteValidSlot(*slot) || *side < 1 || *side > 2) return std::nullopt;
  std::string_view text = message.substr(kNameWidth + 2 * kNumberWidth);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Padding is gone by now, and so are any blanks the text itself ended with. The line breaks
  // inside it are kept, and an all-blank field gives a valid note with empty text.
  return StarNote{*slot, *side, std::string(text)};
}

}  // namespace fb
