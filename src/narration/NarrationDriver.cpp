#include "narration/NarrationDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/snap/PreSnapFouls.h"
#include "narration/ContextRemarks.h"
#include "narration/ConversionNarration.h"
#include "narration/CrowdCues.h"
#include "narration/FieldGoalNarration.h"
#include "narration/KickoffReturnNarration.h"
#include "narration/PassNarration.h"
#include "narration/PlayPhraseDraw.h"
#include "narration/PreSnapLines.h"
#include "engine/ResultMarks.h"
#include "narration/RunNarration.h"
#include "engine/ScriptLines.h"
#include "narration/TackleLines.h"
#include "narration/WordingDraws.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

constexpr int kSlowTempoPhrase = 35;
constexpr int kShotgunPhrase = 36;
constexpr int kMotionPhrase = 37;
constexpr int kSignalsPhrase = 39;
constexpr int kClockEatingPhrase = 129;
constexpr int kBadSnapPhrase = 147;
constexpr int kGotItPhrase = 161;

constexpr int kNarrationDriverSnapCountSound = 11;
constexpr int kNarrationDriverWhistleSound = 8;
// Two blitzers' names longer than this take a line of their own.
constexpr std::size_t kBlitzNamesWidth = 31;
constexpr int kWavedOffFumbleOdds = 5000;
constexpr int kFewestBadSnapOdds = 10;

// Offensive alignments that change who takes the snap.
constexpr int kAlignmentI = 1;
constexpr int kAlignmentTripsLeft = 2;
constexpr int kAlignmentTripsRight = 3;
constexpr int kAlignmentRbSnap = 5;
constexpr int kAlignmentWrSnap = 6;
constexpr int kAlignmentSingleWing = 7;

// By offensive formation, bit s set when slot s (3..5) is a tight end's:
// the eligible-lineman lines look at those slots every play, and the labels
// are fixed.
const auto kTightEndSlots = [] {
  std::array<std::uint8_t, kOffenseFormationColumns + 1> slots{};
  for (std::size_t formation = 0; formation < slots.size(); ++formation)
    for (std::size_t slot = 3; slot <= 5; ++slot)
      if (kFormationTables.offenseSlotPositions[formation][slot] == "TE"sv)
        slots[formation] = static_cast<std::uint8_t>(slots[formation] | 1U << slot);
  return slots;
}();

bool NarrationDriverValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }
// Most words differ in length from the text: only a word of its length is
// compared.
bool NarrationDriverIsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) {
    if (word.size() == text.size() && std::char_traits<char>::compare(word.data(), text.data(), text.size()) == 0)
      return true;
  }
  return false;
}

// A name with a blank at an edge, which the rosters never keep: the search
// for the blanks is out of line, so each of the dozen names read a play
// costs its edges' tests alone.
[[gnu::cold, gnu::noinline]] std::string_view NarrationDriverTrimmedAtEdges(std::string_view text) {
  return TrimBlanks(text);
}
// The rosters keep their names trimmed, so the blanks are looked for only
// when an edge shows one; most men have no nickname, whose empty text is
// settled first.
[[gnu::always_inline]] inline std::string_view NarrationDriverTrimmed(std::string_view text) {
  if (text.empty()) return {};
  if (text.front() != ' ' && text.back() != ' ') [[likely]]
    return text;
  return NarrationDriverTrimmedAtEdges(text);
}

std::string NarrationDriverTeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }
// Views into the side's records, so the cast's names are assigned in place
// rather than through a temporary per name. Kept in line, as the trim
// above: the cast's loop reads ten names a play, and a call a name cost
// more than the name's tests.
[[gnu::always_inline]] inline std::string_view NarrationDriverLastNameView(const PlaySide& side, int slot) {
  return NarrationDriverValidSlot(slot) ? NarrationDriverTrimmed(side.lastNames[slot]) : std::string_view();
}
std::string NarrationDriverLastName(const PlaySide& side, int slot) {
  return std::string(NarrationDriverLastNameView(side, slot));
}
std::string_view NarrationDriverNickname(const PlaySide& side, int slot) {
  return NarrationDriverValidSlot(slot) ? NarrationDriverTrimmed(side.load.nicknames[slot].nickname)
                                        : std::string_view();
}
// A coach's name with a blank at an edge, or none: out of line, as the team
// files keep their coaches' names trimmed.
[[gnu::cold, gnu::noinline]] std::string_view NarrationDriverUntrimmedCoachName(std::string_view stored) {
  const std::string_view coach = TrimRightBlanks(stored);
  if (!coach.empty() && (coach.front() != ' ' || !TrimBlanks(coach).empty())) return coach;
  return {};
}
// The coach's name as the team keeps it, right-trimmed; empty when the team
// has none, for which the cast says "the <nickname> coach".
std::string_view NarrationDriverCoachName(const PlaySide& side) {
  const std::string_view stored = side.team.coachName;
  // A name kept trimmed, as the team file keeps it, is taken as it is.
  if (!stored.empty() && stored.front() != ' ' && stored.back() != ' ') [[likely]]
    return stored;
  return NarrationDriverUntrimmedCoachName(stored);
}

void NarrationDriverSetNamelessCoach(CastName& out, const PlaySide& side) {
  script_lines::WithJoined({"the ", TrimBlanks(side.team.nickname), " coach"},
                           [&out](std::string_view text) { out = text; });
}

class Driver {
 public:
  Driver(Game& game, GameEnvironment& env, const PhraseTable& phrases)
      : g_(game),
        env_(env),
        phrases_(phrases),
        d_(game.narrationDraws),
        s_(game.narration),
        shortPlay_(env.program.setup.record.ShortPlayByPlay != 0),
        offenseFormation_(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)),
        defenseFormation_(std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount)),
        labelFormation_(std::clamp(game.defense.EffectiveDefenseFormation, 0, kDefenseFormationCount)) {}

  void Run() {
    if (Call().Is("SPIKE")) {
      s_.OpenLine();
      DescribeHurryUp(g_, env_);
      s_.cast.PasserName.Refer(NarrationDriverLastNameView(g_.Offense(), OffenseAt(kQuarterbackSlot)));
      AppendLine(s_, {s_.cast.PasserName, " spikes the ball"});
      return;
    }
    AddSituationRemark(g_, env_);
    NameCast();
    DrawPlayPhrases(g_, phrases_);
    const std::string& conversion = g_.flow.ConversionKind;
    if (conversion == "TRYONE"sv || conversion == "TRYTWO"sv) {
      AddConversionNarration(g_, env_);
      AddPlayerContextRemark(g_, env_);
      return;
    }
    // A kneel goes from the situation straight to the snap's fumble aside, a
    // kick to its own builder, in every display setting, so the marks the
    // engine reads stay the same.
    if (PreSnapGatesHold()) {
      if (!shortPlay_) TellPreSnap();
      const bool kneel = Call().Is("QBKNEEL");
      const bool kick = g_.result.PlayKind > kPlayKindPass;
      if (!kneel && !kick) {
        // Most snaps draw no foul before them and have no blitzer: their
        // lines are told out of line, behind these tests.
        const bool preSnapCategory = NarrationDriverIsOneOf(g_.penalty.FoulCategory, {"OFFPRE", "DEFPRE"});
        const bool preSnapFoul = preSnapCategory && !Call().Is("DELAY");
        const bool forced = g_.penalty.ForcedFoul == "ENCROACHMENT"sv;
        if (preSnapFoul || forced) TellJumps(preSnapFoul, forced);
        if (preSnapCategory) return;
        s_.Mark(s_.NarrationSnapLine);
        if (g_.defense.BlitzerCount > 0) TellBlitz();
      }
      if (!kick) TellBobbledSnap();
    }
    BuildByKind();
    TellEndOfPlay();
    AddPlayerContextRemark(g_, env_);
  }

 private:
  const CallWord& Call() const { return g_.offense.OffensivePlayCall; }
  // The narration generator's kind is known, so its draws skip the formula
  // draws' virtual call; the value is the one Roll gives, and a constant
  // range leaves out the floor's correction for a negative product.
  int Roll(int n) { return d_.Roll(static_cast<std::int16_t>(n)); }
  bool PassedOver() { return wording_draws::PassedOver(d_); }
  static int RollOf(double r, int n) { return random_detail::RollOf(r, static_cast<std::int16_t>(n)); }
  std::string_view Phrase(int id) const { return s_.PhraseView(id, true); }
  int OffenseFormation() const { return offenseFormation_; }
  int DefenseFormation() const { return defenseFormation_; }
  int OffenseAt(int slot) const { return g_.Offense().offenseLineups[OffenseFormation()][slot]; }
  int DefenseAt(int slot) const { return g_.Defense().defenseLineups[DefenseFormation()][slot]; }
  std::string_view OffenseLabel(int slot) const {
    return kFormationTables.offenseSlotPositions[OffenseFormation()][slot];
  }
  std::string_view DefenseLabel(int slot) const {
    return kFormationTables.defenseSlotPositions[labelFormation_][slot];
  }
  int CarrierFormationSlot() const {
    const int carrier = g_.offense.BallCarrier;
    return NarrationDriverValidSlot(carrier) ? g_.Offense().offenseFormationSlots[OffenseFormation()][carrier] : 0;
  }
  int RbCount() const { return kFormationTables.formationRBCount[OffenseFormation()]; }
  int WrCount() const { return kFormationTables.formationWRCount[OffenseFormation()]; }
  int SnapTakerSlot() const {
    switch (g_.offense.OffenseAlignment) {
      case kAlignmentRbSnap:
      case kAlignmentSingleWing:
        return 1;
      case kAlignmentWrSnap:
        return std::clamp(RbCount() + 1, 1, kFormationSlotCount);
      default:
        return kQuarterbackSlot;
    }
  }
  std::string_view OffenseNameView(int slot) const {
    return NarrationDriverLastNameView(g_.Offense(), OffenseAt(slot));
  }
  std::string OffenseTeam() const { return NarrationDriverTeamName(g_.Offense()); }
  std::string DefenseTeam() const { return NarrationDriverTeamName(g_.Defense()); }
  // Written in the next line's own storage: a text of its own would be a
  // heap block for most lines, and the line's kept one freed for it.
  void Line(std::string_view text) { AppendLine(s_, {text}); }
  bool FumbleHappened() const { return !IsMark(g_.result.FumbleState, 'N'); }
  bool DirectSnapAlignment() const {
    const int a = g_.offense.OffenseAlignment;
    return a == kAlignmentRbSnap || a == kAlignmentWrSnap || a == kAlignmentSingleWing;
  }

  // The carrier's position as the lines call him; `carrierSlot` is his
  // slot in the formation, 0 none.
  static std::string_view PositionWord(const PlaySide& off, int carrier, bool passer, int carrierSlot) {
    if (carrier != 0 && passer) return "QB";
    const std::string_view code = NarrationDriverValidSlot(carrier)
                                      ? TrimBlanks(off.players[carrier].player.offensePosition)
                                      : std::string_view();
    if (NarrationDriverIsOneOf(code, {"RB", "QB", "QB-WR", "QB-RB", "RB-WR"})) return "RB";
    if (code == "TE"sv) return "TE";
    if (code == "WR"sv) return "WR";
    if (code == "TE-WR"sv) return carrierSlot == 5 ? "TE" : "WR";
    return carrierSlot == 5 ? "TE" : "RB";
  }

  // The names the cast points at: the offence's men, by their roster slot,
  // then the names and words worked out for the play, the tackler's two
  // last as they may be copies.
  static constexpr CastName PlayCast::*kCastPlayers[] = {
      &PlayCast::HolderName,  &PlayCast::LongSnapperName,   &PlayCast::PunterName,
      &PlayCast::FirstBackName, &PlayCast::SecondHandlerName, &PlayCast::PasserName,
      &PlayCast::KickerName,  &PlayCast::SnapTakerName,     &PlayCast::CarrierName,
      &PlayCast::LinemanName,
  };
  static constexpr CastName PlayCast::*kCastWords[] = {
      &PlayCast::OffenseCoachName, &PlayCast::CarrierCallName, &PlayCast::CarrierPositionWord,
      &PlayCast::SafetyBlitzFlag,  &PlayCast::CornerBlitzFlag, &PlayCast::TacklerName,
      &PlayCast::TacklerCallName,
  };
  static constexpr std::size_t kCastTacklers = 2;

  void NameCast() {
    PlayCast& c = s_.cast;
    const PlaySide& off = g_.Offense();
    const PlaySide& def = g_.Defense();
    const auto& lineup = off.offenseLineups[OffenseFormation()];
    const std::string_view offenseCoach = NarrationDriverCoachName(off);
    const bool quickPuntFumble =
        g_.drive.PuntCallOfPlay == "PUNTQUICK"sv && Call().IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN"});
    const int punter = quickPuntFumble ? lineup[kQuarterbackSlot] : off.roles.punter;
    const int carrier = g_.offense.BallCarrier;
    const int carrierSlot =
        NarrationDriverValidSlot(carrier) ? off.offenseFormationSlots[OffenseFormation()][carrier] : 0;
    const std::string_view nickname = NarrationDriverNickname(off, carrier);
    const bool carrierNickname = nickname.size() > 3 && nickname.size() < 20 && g_.situation.OffenseSide == 2;

    const CallWord& dir = g_.offense.PlayDirection;
    int lineman = kQuarterbackSlot + Roll(5);
    const int r = Roll(7);
    if (r == 5 || r == 7) {
      if (dir.Is("L")) lineman = 8;
      if (dir.Is("R")) lineman = 10;
    }
    if (r == 6) lineman = 9;
    if (Call().IsOneOf({"TRAP", "OFFTACKLE", "PITCH", "SWEEP"})) lineman = dir.Is("L") ? 7 : 11;

    const int tackler = g_.result.Tackler;
    const std::string_view rosterTackler = NarrationDriverLastNameView(def, tackler);
    const bool tacklerFromRoster = g_.snap.TacklerName.empty();
    const std::string_view tacklerName =
        tacklerFromRoster ? rosterTackler : NarrationDriverTrimmed(g_.snap.TacklerName);
    // The snap's tackler name is rewritten every play, but it is nearly
    // always the tackler's roster name, which is pointed at like the others.
    const bool tacklerLasts = tacklerFromRoster || tacklerName == rosterTackler;
    const std::string_view tacklerNick = NarrationDriverNickname(def, tackler);
    const bool tacklerNickname = g_.situation.DefenseSide == 2 && tacklerNick.size() >= 4 && tacklerNick.size() <= 19;

    // Only a lone blitzer's line reads these flags, and most calls send no
    // one: the lineup is searched for a blitzing back only when one comes.
    bool safetyBlitz = false;
    bool cornerBlitz = false;
    if (g_.defense.BlitzerCount > 0) FindBlitzingBacks(safetyBlitz, cornerBlitz);

    // The roster's names, the coach's, the nicknames and the words are kept
    // where they are for the whole game, or are literals, so the cast points
    // at them rather than copying a dozen names a play; the snap's tackler
    // name is rewritten every play and is copied. The offence's players go
    // by their roster slot in one loop and the other names in another, each
    // name's place read from a table, which keeps the code walked once a
    // play short.
    const int slots[std::size(kCastPlayers)] = {
        off.roles.holder,
        off.roles.longSnapper,
        punter,
        lineup[1],
        lineup[carrierSlot == 4 ? 5 : 4],
        Call().Is("FAKEPASS") ? punter : g_.snap.Passer,
        off.roles.kicker,
        lineup[SnapTakerSlot()],
        carrier,
        lineup[lineman],
    };
    for (std::size_t k = 0; k < std::size(kCastPlayers); ++k)
      (c.*kCastPlayers[k]).Refer(NarrationDriverLastNameView(off, slots[k]));
    const std::string_view words[std::size(kCastWords)] = {
        offenseCoach,
        carrierNickname ? nickname : c.CarrierName.View(),
        PositionWord(off, carrier, carrier == lineup[kQuarterbackSlot], carrierSlot),
        safetyBlitz ? "Y"sv : "N"sv,
        cornerBlitz ? "Y"sv : "N"sv,
        rosterTackler,
        tacklerNickname ? tacklerNick : rosterTackler,
    };
    const std::size_t referred = std::size(kCastWords) - (tacklerLasts ? 0 : kCastTacklers);
    for (std::size_t k = 0; k < referred; ++k) (c.*kCastWords[k]).Refer(words[k]);
    if (!tacklerLasts) {
      c.TacklerName = tacklerName;
      c.TacklerCallName = tacklerNickname ? tacklerNick : tacklerName;
    }
    if (offenseCoach.empty()) NarrationDriverSetNamelessCoach(c.OffenseCoachName, off);
  }

  [[gnu::noinline]] void FindBlitzingBacks(bool& safetyBlitz, bool& cornerBlitz) const {
    const auto& lineup = g_.Defense().defenseLineups[DefenseFormation()];
    for (int slot = 4; slot <= kFormationSlotCount; ++slot) {
      const int player = lineup[slot];
      if (!NarrationDriverValidSlot(player) || g_.defense.BlitzFlags[player] != 1) continue;
      if (IsMark(DefenseLabel(slot), 'S')) safetyBlitz = true;
      if (DefenseLabel(slot) == "CB"sv) cornerBlitz = true;
    }
  }

  bool PreSnapGatesHold() {
    const PlayBoxCode box = g_.situation.PlayBoxState;
    if (box == PlayBoxCode::FieldGoal || box == PlayBoxCode::FieldGoalReturn || box == PlayBoxCode::PuntReturn ||
        box == PlayBoxCode::Kickoff || box == PlayBoxCode::KickReturn)
      return false;
    if (g_.result.PlayKind >= kPlayKindKickoff) return false;
    if (Call().IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN", "FUMBLE-FG", "BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN"}))
      return false;
    if (g_.drive.PlayCallAtSnap.starts_with("FAKE")) return false;
    return !g_.kickoff.KickTouchback;
  }

  // The situation, formation, tempo, defence looks, drive and clock lines.
  // Most snaps tell none of the rarer formations, tempos and looks: their
  // tests are marked so, which lays the tests walked every play together,
  // not spread between lines seldom told.
  void TellPreSnap() {
    DescribePrePlaySituation(g_, env_);
    if (Call().Is("QBKNEEL")) return;
    const PlaySide& off = g_.Offense();
    const int season = off.team.seasonYear;
    const int alignment = g_.offense.OffenseAlignment;

    const std::uint8_t tightEnds = season > 1959 ? kTightEndSlots[static_cast<std::size_t>(OffenseFormation())] : 0;
    for (int slot = 3; slot <= 5; ++slot) {
      if ((tightEnds >> slot & 1U) == 0) continue;
      const int player = OffenseAt(slot);
      if (!NarrationDriverValidSlot(player)) continue;
      // A tight end's slot nearly always holds a receiver, so that test goes
      // first and spares the two lists of linemen.
      const std::string_view offPos = TrimBlanks(off.players[player].player.offensePosition);
      if (NarrationDriverIsOneOf(offPos, {"TE", "WR", "TE-WR", "RB", "RB-WR"})) continue;
      const std::string_view defPos = TrimBlanks(off.players[player].player.defensePosition);
      const bool lineman = NarrationDriverIsOneOf(offPos, {"T", "G", "C", "OL", "C-T", "C-G"}) ||
                           NarrationDriverIsOneOf(defPos, {"DL", "DE", "DT", "OLB", "LB", "ILB", "DE-LB"});
      if (!lineman) [[likely]] continue;
      const int r = Roll(10);
      AppendLine(s_, {NarrationDriverLastNameView(off, player), r <= 2   ? " is eligible"
                                                                : r <= 4 ? " is an eligible receiver"
                                                                         : " is reporting as eligible"});
    }

    const CastName& taker = s_.cast.SnapTakerName;
    if (g_.offense.HardCountOption == 1 && TrimBlanks(g_.kick.KickResult).empty() && g_.kick.KickOutcome.empty()) {
      const int r = Roll(10);
      if (r == 3)
        AppendLine(s_, {"hard count from ", taker});
      else
        AppendLine(s_, {taker, r == 1   ? " trying to draw them offside"
                               : r == 2 ? " using a hard count"
                                        : " with a hard count"});
    }
    {
      const bool twoBacks = RbCount() == 2 && alignment == kAlignmentI;
      if (twoBacks ? Roll(5) == 1 : PassedOver()) Line(Roll(10) <= 2 ? "from the I" : "I formation");
    }
    if (WrCount() == 3 && alignment == kAlignmentTripsLeft) Line("trips left");
    if (WrCount() == 3 && alignment == kAlignmentTripsRight) Line("trips right");
    if (alignment == kAlignmentSingleWing) [[unlikely]] {
      const bool chance = Roll(5) == 1;
      if (season > 1935 || chance) Line("single wing formation");
    }
    if (alignment == kAlignmentRbSnap) [[unlikely]]
      AppendLine(s_, {OffenseNameView(1), " behind center"});
    if (alignment == kAlignmentWrSnap) [[unlikely]]
      AppendLine(s_, {OffenseNameView(std::clamp(RbCount() + 1, 1, 11)), " behind center"});

    for (int k = 1; k <= 2; ++k) {
      if (g_.offense.RbWideFlags[k] == 0) [[likely]] continue;
      const int r = Roll(10);
      AppendLine(s_, {NarrationDriverLastNameView(off, g_.offense.RbWidePlayers[k]), r <= 3   ? " split outside"
                                                                                     : r <= 5 ? " split out wide"
                                                                                     : r == 6 ? " lines up outside"
                                                                                     : r == 7 ? " split wide"
                                                                                              : " in the slot"});
    }
    for (int k = 1; k <= 2; ++k) {
      if (g_.offense.TeWideFlags[k] == 0) [[likely]] continue;
      const int r = Roll(10);
      AppendLine(s_, {NarrationDriverLastNameView(off, g_.offense.TeWidePlayers[k]), r <= 3   ? " split outside"
                                                                                     : r <= 5 ? " split out wide"
                                                                                     : r == 6 ? " lines up outside"
                                                                                     : r == 7 ? " split wide"
                                                                                              : " out wide"});
    }

    const int tempo = g_.situation.Tempo;
    const bool noHuddle = g_.offense.NoHuddle;
    const bool plainCall = !Call().IsOneOf({"NO-PLAY", "QBKNEEL"});
    // The lines below are joined in the line's own storage, from views.
    const std::string_view team = TrimBlanks(g_.Offense().team.city);
    if (tempo == 1 && !noHuddle) [[unlikely]] {
      s_.OpenLine();
      DescribeHurryUp(g_, env_);
    }
    if (noHuddle && plainCall) [[unlikely]] {
      const int r = Roll(10);
      if (r <= 2)
        AppendLine(s_, {team, " going without a huddle"});
      else if (r == 3)
        AppendLine(s_, {"no huddle for ", team});
      else
        Line(r <= 5   ? "working without a huddle"
             : r == 6 ? "no huddle"
             : r == 7 ? "quick to the line"
                      : "no huddle offense");
    }
    if (tempo == 2 && plainCall) [[unlikely]] {
      const int r = Roll(10);
      if (r <= 3)
        AppendLine(s_, {team, r == 1 ? " taking their time" : r == 2 ? " working slowly" : " in no hurry"});
      else if (r <= 6)
        AppendLine(s_, {taker, r == 4 ? " taking his time" : r == 5 ? " working very slowly" : " slow to the line"});
      else
        Line(Phrase(kSlowTempoPhrase));
    }
    if (g_.offense.ShotgunOption && !DirectSnapAlignment()) {
      const int r = Roll(10);
      if (r <= 4)
        Line(r <= 2 ? "shotgun" : "shotgun formation");
      else if (r <= 6)
        AppendLine(s_, {taker, r == 5 ? " from the shotgun" : " in a shotgun formation"});
      else
        Line(Phrase(kShotgunPhrase));
    }
    if (g_.offense.PistolOption == 1 && !DirectSnapAlignment()) [[unlikely]] {
      const int r = Roll(10);
      if (r <= 2)
        Line("pistol formation");
      else
        AppendLine(s_, {taker, r == 4 ? " in a pistol formation" : " from the pistol"});
    }
    if (g_.offense.MotionOption) Line(Phrase(kMotionPhrase));
    if (g_.defense.BlitzOption == 2 && g_.defense.BlitzerCount == 0) [[unlikely]]
      AppendLine(s_, {DefenseTeam(), Roll(10) <= 3 ? " faking blitz" : " showing blitz"});
    if (g_.defense.RunSupport == 1) [[unlikely]] {
      const int safety = g_.coverage.FreeSafetySlot;
      const std::string name = safety >= 1 && safety <= kFormationSlotCount
                                   ? NarrationDriverLastName(g_.Defense(), DefenseAt(safety))
                                   : std::string();
      const int r = Roll(10);
      AppendLine(s_, {name, r <= 3 ? " in run support" : r <= 6 ? " up in the box" : " in the box"});
    }
    TellDefenseCall();
    if (g_.offense.AudibleOffered == 1 && g_.offense.AudibleUsed == 1) [[unlikely]] {
      const int r = Roll(10);
      AppendLine(s_,
                 {OffenseNameView(SnapTakerSlot()), r >= 2 && r <= 4 ? " changing the play" : " calling an audible"});
      s_.Mark(s_.NarrationEventLine4);
    }
    TellMismatch();
    TellKeyedRunner();
    TellDoubles();

    if (Roll(5) == 1) {
      // The phrase's wording, when too long or drawn shorter, gives way to a
      // plain one: only the wording kept is written.
      const std::string_view signals = Phrase(kSignalsPhrase);
      const bool shorter = Roll(2) == 1;
      if (taker.size() + 1 + signals.size() > 40 || shorter)
        AppendLine(s_, {taker, Roll(10) <= 3 ? " calling signals" : " at the line"});
      else
        AppendLine(s_, {taker, " ", signals});
    }
    if ((Roll(3) == 1) || g_.offense.HardCountOption == 1) s_.Current().effectSound = kNarrationDriverSnapCountSound;
    {
      const bool driveStart = g_.situation.DrivePlays == 0 && g_.result.PlayKind < kPlayKindPunt;
      const bool chance = driveStart ? Roll(3) == 1 : PassedOver();
      if (chance) AddWeatherComment(g_, env_);
    }
    TellDriveSummary();
    if (g_.result.PlayKind > kPlayKindPass) return;
    // A roll of 3 gives at least 5 plays, one of 200 more than 350 seconds:
    // a drive short of either is settled before its draws.
    const bool longEnough = g_.situation.DrivePlays >= 5 && g_.flow.DriveSeconds > 351;
    const bool chance = longEnough ? Roll(3) == 1 : PassedOver();
    const bool longDrive = chance ? g_.situation.DrivePlays >= Roll(3) + 4 : PassedOver();
    const bool longTime = longDrive ? Roll(200) + 350 < g_.flow.DriveSeconds : PassedOver();
    if (longTime) Line(Phrase(kClockEatingPhrase));
  }

  void TellDefenseCall() {
    const CallWord& call = g_.defense.DefensivePlayCall;
    if (call.Is("PREVENT")) {
      if (Roll(10) >= 9) Line(Roll(10) <= 3 ? DefenseTeam() + " in a prevent" : "prevent defense");
    } else if (call.Is("GOALLINE")) {
      const int r = Roll(10);
      Line(r <= 3 ? "stacked line" : r <= 5 ? DefenseTeam() + " stacked the line" : "goal line defense");
      const GameSituation& s = g_.situation;
      const bool farOut = Roll(30) + 40 < s.BallSpot;
      const bool early = s.ClockSeconds > 600 || s.Quarter < 4;
      const bool close = std::abs(s.Score[s.OffenseSide] - s.Score[s.DefenseSide]) < 20;
      if (farOut && early && close) {
        const int w = Roll(10);
        Line(w <= 3 ? "very risky defense" : w == 4 ? "gutsy defense here" : "pretty risky defense here!");
      }
    }
  }

  void TellMismatch() {
    const int carrier = g_.offense.BallCarrier;
    if (!NarrationDriverValidSlot(carrier)) return;
    const int cover = g_.snap.CoverageAssignment[carrier];
    if (!NarrationDriverValidSlot(cover)) return;
    // Only a wide receiver's cover is looked for.
    const int carrierSlot = CarrierFormationSlot();
    if (carrierSlot == 0 || OffenseLabel(carrierSlot) != "WR"sv) return;
    const auto& lineup = g_.Defense().defenseLineups[DefenseFormation()];
    int coverSlot = 0;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot)
      if (lineup[slot] == cover) coverSlot = slot;
    if (coverSlot == 0) return;
    if (!NarrationDriverIsOneOf(DefenseLabel(coverSlot), {"LB", "OLB", "ILB"})) return;
    AppendLine(s_, {s_.cast.CarrierName, Roll(10) <= 2 ? " with a big mismatch" : " with a mismatch"});
  }

  void TellKeyedRunner() {
    s_.cast.ReceiverSpotlighted = 0;
    // The three draws are taken every play, and each is worked out only once
    // the tests before it hold: the first is the runner's bar, the second
    // the chance, the third the carries he must have had.
    const std::uint64_t drawn = d_.State();
    d_.Skip(3);
    const int keyed = g_.defense.DoubledReceiver;
    if (!NarrationDriverValidSlot(keyed)) return;
    if (RollOf(LocalDraws::DrawAfter(drawn, 2), 3) != 1) return;
    if (keyed == OffenseAt(kQuarterbackSlot)) return;
    const PlaySide& off = g_.Offense();
    if (off.gameStats[keyed].rushingAttempts < RollOf(LocalDraws::DrawAfter(drawn, 3), 10) + 5) return;
    const PlayerStatLine& real = off.players[keyed].realSeason;
    if (!(real.rushingAttempts / (real.games + 0.1) > 10 + 10 * LocalDraws::DrawAfter(drawn, 1))) return;
    s_.cast.ReceiverSpotlighted = 1;
    const int r = Roll(10);
    AppendLine(s_, {r <= 2   ? "they're watching for "
                    : r <= 4 ? "all eyes on "
                             : "they're looking for ",
                    NarrationDriverLastNameView(off, keyed)});
  }

  void TellDoubles() {
    const bool tight = g_.defense.CoverageDepth.Is("TIGHT");
    const bool chance = tight ? Roll(2) == 1 : PassedOver();
    if (!chance) return;
    for (int k = 1; k <= 5; ++k) {
      const int player = g_.defense.DoubledReceivers[k];
      if (!NarrationDriverValidSlot(player)) continue;
      const std::string name = NarrationDriverLastName(g_.Offense(), player);
      const int r = Roll(10);
      Line(r <= 2   ? name + " faces a double at the line"
           : r <= 4 ? "doubling " + name + " at the line"
                    : name + " is doubled at the line");
    }
  }

  // The two draws are made every play; the lines, told a few times a game,
  // are worded out of line.
  void TellDriveSummary() {
    const int plays = g_.situation.DrivePlays;
    const int yards = g_.flow.DriveYards;
    // A roll of 5 needs more than 6 plays.
    const bool told = yards >= 40 && s_.LineCount() <= 4 && plays > 6;
    const bool chance = told ? Roll(3) == 1 : PassedOver();
    const bool longDrive = chance ? Roll(5) + 5 < plays : PassedOver();
    if (!longDrive) return;
    TellDriveSummaryLines(plays, yards);
  }

  [[gnu::cold, gnu::noinline]] void TellDriveSummaryLines(int plays, int yards) {
    const std::string p = std::to_string(plays);
    const std::string y = std::to_string(yards);
    Line(Roll(10) <= 3 ? p + " play " + y + " yard drive" : "current drive: " + p + " plays, " + y + " yards");
    const int secs = g_.flow.DriveSeconds;
    const std::string time = std::to_string(secs / 60) + (secs % 60 < 10 ? ":0" : ":") + std::to_string(secs % 60);
    Line(Roll(10) <= 3 ? "they've used " + time + " on the clock" : time + " off the clock");
  }

  // A false start or encroachment: the only lines of a play stopped before
  // the snap.
  [[gnu::noinline]] void TellJumps(bool preSnapFoul, bool forced) {
    PenaltyState& p = g_.penalty;
    p.PreSnapJumpNarrated = 1;
    const std::string_view passer = OffenseNameView(kQuarterbackSlot);
    if (shortPlay_) {
      Line("somebody jumped");
      return;
    }
    if (preSnapFoul) {
      const int r = Roll(10);
      Line(r == 1   ? "somebody jumped"
           : r == 2 ? "movement up front"
           : r <= 5 ? "some movement up front"
                    : "someone jumped");
      s_.Mark(s_.FlagLine);
      if (Roll(10) == 1 && p.FoulCategory == "DEFPRE"sv) {
        if (Roll(2) == 1) ReplaceLine(s_, {DefenseTeam(), " jumped"});
        AppendLine(s_, {"free play for ", passer});
        Line("but they whistled the play dead");
        if (Roll(2) == 1) AppendLine(s_, {passer, " is not happy with the whistle!"});
      } else if (Roll(10) == 1) {
        const bool offenceJumped = p.FoulCategory == "OFFPRE"sv;
        const std::string fouled = offenceJumped ? DefenseTeam() : OffenseTeam();
        const std::string fouling = offenceJumped ? OffenseTeam() : DefenseTeam();
        Line(Roll(10) == 10 ? "fingers pointing across the line" : fouled + " pointing at " + fouling);
      }
    }
    if (forced) {
      const int r = Roll(10);
      Line(r <= 2   ? DefenseTeam() + " jumped"
           : r == 3 ? "movement up front"
           : r <= 6 ? "some movement up front"
                    : "someone jumped");
      s_.Mark(s_.FlagLine);
      if (g_.result.PlayKind == kPlayKindPass || g_.offense.ShotgunOption || g_.offense.PistolOption == 1)
        AppendLine(s_, {"free play for ", passer});
    }
  }

  // Only a call with blitzers has lines of the blitz or its pickup.
  void TellBlitz() {
    const DefensiveCall& dc = g_.defense;
    const int count = dc.BlitzerCount;
    if (count > 0) {
      // Only the first two blitzers are ever named: they are read where the
      // roster keeps them.
      std::array<std::string_view, 2> names{};
      std::size_t named = 0;
      if (count <= 4) {
        for (int slot = 4; slot <= kFormationSlotCount && named < names.size(); ++slot) {
          const int player = DefenseAt(slot);
          if (NarrationDriverValidSlot(player) && dc.BlitzFlags[player] == 1)
            names[named++] = NarrationDriverLastNameView(g_.Defense(), player);
        }
      }
      if ((Roll(3) == 1) && dc.BlitzOption == 0) AppendLine(s_, {DefenseTeam(), " showing blitz"});
      std::string_view word = "blitzing";
      if (dc.BlitzOption == 1) {
        const int r = Roll(10);
        word = r == 1 ? "blitzing late" : r <= 3 ? "with a delayed blitz" : "on the delayed blitz";
      }
      if (count == 1) {
        AppendLine(s_, {names[0], " ", word});
        if (IsMark(s_.cast.SafetyBlitzFlag, 'Y')) s_.Replace("safety blitz!");
        if (IsMark(s_.cast.CornerBlitzFlag, 'Y')) s_.Replace("corner blitz!");
      } else if (count == 2) {
        constexpr std::string_view kAnd = " and ";
        if (names[0].size() + kAnd.size() + names[1].size() > kBlitzNamesWidth) {
          AppendLine(s_, {names[0], kAnd, names[1]});
          AppendLine(s_, {word});
        } else {
          AppendLine(s_, {names[0], kAnd, names[1], " ", word});
        }
      } else if (count <= 4) {
        const std::string n = std::to_string(count);
        const int r = Roll(10);
        Line(r <= 2   ? "here comes the blitz"
             : r == 3 ? "here they come"
             : r == 4 ? n + " on the blitz"
             : r <= 7 ? "blitzing " + n
                      : "they're blitzing " + n);
      } else {
        const std::string n = std::to_string(count);
        const int r = Roll(10);
        Line(r == 1   ? "All out BLITZ!"
             : r == 2 ? "here comes the blitz"
             : r == 3 ? "here they come!"
             : r == 4 ? "they're blitzing the farm!"
             : r == 5 ? n + " on the blitz!"
             : r <= 7 ? "blitzing " + n + "!"
                      : "they're blitzing " + n + "!");
      }
    }
    TellPickup(count);
  }

  // The back who picks up the blitz: the best pass blocker of the backs in
  // the backfield who do not carry the ball, 0 none.
  int PickupBack() const {
    const PlaySide& off = g_.Offense();
    int best = 0;
    int bestRating = -1;
    for (int slot = 1; slot <= 5; ++slot) {
      if (OffenseLabel(slot) != "RB"sv) continue;
      const int player = OffenseAt(slot);
      if (!NarrationDriverValidSlot(player) || player == g_.offense.BallCarrier) continue;
      bool wide = false;
      for (int k = 1; k <= 2; ++k)
        wide = wide || (g_.offense.RbWideFlags[k] != 0 && g_.offense.RbWidePlayers[k] == player);
      if (wide) continue;
      const int rating = off.players[player].ratings.passBlockRating;
      if (rating > bestRating) {
        best = player;
        bestRating = rating;
      }
    }
    return best;
  }

  void TellPickup(int blitzers) {
    if (g_.result.PlayKind != kPlayKindPass || blitzers <= 0) return;
    const std::string& result = g_.result.PassResult;
    if (!IsMark(result, 'C') && !IsMark(result, 'I')) return;
    const int r = Roll(10);
    if (IsMark(result, 'C') ? r >= 10 : r >= 3) return;
    const std::string team = OffenseTeam();
    const int back = PickupBack();
    std::string picker = team;
    if (Roll(3) < 3 && back != 0) picker = NarrationDriverLastName(g_.Offense(), back);
    const int w = Roll(10);
    Line(w <= 2   ? "picked up by " + picker
         : w <= 4 ? picker + " picks him up"
         : w == 5 ? picker + " got him"
         : w <= 7 ? "blocked by " + picker
                  : picker + " picks it up");
    if (back == 0 || blitzers >= 2) {
      const int v = Roll(10);
      s_.Replace(v == 1   ? "they pick it up well"
                 : v <= 3 ? "well blocked"
                 : v <= 5 ? "well blocked by " + team
                 : v <= 7 ? team + " blocks it well"
                          : "they pick it up");
      if (blitzers >= 5) s_.ExtendAfter("!");
    }
  }

  void TellBobbledSnap() {
    const int kind = g_.result.PlayKind;
    if ((kind != kPlayKindRun && kind != kPlayKindPass) || Call().Is("BADSNAP")) return;
    // No odds fall below the fewest, so a draw that misses those misses any:
    // nine snaps in ten are settled before the odds are worked out.
    const double r = d_.Real();
    if (static_cast<int>(std::floor(r * kFewestBadSnapOdds)) + 1 != 1) return;
    double odds = BadSnapOdds(g_);
    const bool shotgun = g_.offense.ShotgunOption;
    if (kind == kPlayKindPass && shotgun) {
      const std::string& result = g_.result.PassResult;
      if (IsMark(result, 'C')) odds *= 2;
      if (IsMark(result, 'I')) odds *= 1.1;
      if (IsMark(result, 'X')) odds *= 0.6;
      if (IsMark(result, 'S')) {
        odds *= 0.3;
        if (FumbleHappened()) odds *= 0.5;
      }
    }
    odds = std::max<double>(odds, kFewestBadSnapOdds);
    if (static_cast<int>(std::floor(r * odds)) + 1 != 1) return;
    Line(Phrase(kBadSnapPhrase));
    if (shotgun) {
      if (Roll(3) == 1) {
        ReplaceLine(s_, {"snapped over the head of ", OffenseNameView(kQuarterbackSlot), "!"});
        Line("but he's got it");
      }
    } else {
      s_.Replace("bad snap");
    }
    Line(Phrase(kGotItPhrase));
  }

  void Whistle() {
    const bool vertical = env_.program.setup.record.FieldOrientation == 1;
    if (!g_.situation.TouchdownFlag && vertical && s_.LineCount() > 0)
      s_.Current().effectSound = kNarrationDriverWhistleSound;
  }

  void BuildByKind() {
    PlayResult& r = g_.result;
    switch (r.PlayKind) {
      case kPlayKindRun:
        if (!FumbleHappened() && r.PlayYards < 0) g_.situation.TouchdownFlag = false;
        DescribeRunPlay(g_, env_);
        s_.Mark(s_.NarrationPlayEndLine);
        break;
      case kPlayKindPass: {
        if (!FumbleHappened() && !IsMark(r.PassResult, 'X') && r.PlayYards < 0) g_.situation.TouchdownFlag = false;
        DescribePassPlay(g_, env_);
        if (IsMark(r.PassResult, 'I') || IsMark(r.PassResult, 'X')) Whistle();
        if (IsMark(r.PassResult, 'I'))
          s_.NarrationPlayEndLine = 0;
        else
          s_.Mark(s_.NarrationPlayEndLine);
        break;
      }
      case kPlayKindPunt:
        Whistle();
        break;
      case kPlayKindFieldGoal:
        DescribeFieldGoalKick(g_, env_);
        break;
      case kPlayKindKickoff:
        DescribeKickReturn(g_, env_);
        Whistle();
        break;
      default:
        break;
    }
  }

  void TellEndOfPlay() {
    PlayResult& r = g_.result;
    if (r.PlayKind != kPlayKindRun && r.PlayKind != kPlayKindPass) return;
    const PlayBoxCode box = g_.situation.PlayBoxState;
    if (box == PlayBoxCode::Kickoff || box == PlayBoxCode::KickReturn) return;
    if (IsMark(r.PassResult, 'I') || IsMark(r.PassResult, 'X') || g_.flow.ConversionKind == "TRYTWO"sv) return;
    const bool touchdown = g_.situation.TouchdownFlag;
    if (FumbleHappened() || touchdown || r.PlayYards >= g_.situation.BallSpot) r.OutOfBounds = false;
    if (r.OutOfBounds) DescribeOutOfBoundsTackle(g_, env_);
    if (!r.FumbledPitch) DescribeTackleAndResult(g_, env_);
    TellWavedOffFumble();
  }

  // Very rarely a fumble the whistle had already beaten; the play stands.
  void TellWavedOffFumble() {
    const PlayResult& r = g_.result;
    const bool rare = Roll(kWavedOffFumbleOdds) == 1;
    if (!rare || r.OutOfBounds || g_.situation.TouchdownFlag || FumbleHappened() || r.PlayYards == 0) return;
    Line("fumble!");
    if (!g_.modes.InstantMode) SetDefenseWinsCrowdCue(g_, env_);
    s_.Mark(s_.NarrationEventLine2);
    const std::string recoverer = NarrationDriverLastName(g_.Defense(), DefenseAt(3 + Roll(8)));
    AppendLine(s_, {"recovered by ", recoverer});
    s_.Current().displayCode = kDefenseColoursCode;
    const int r1 = Roll(10);
    Line(r1 == 1 ? "he'll score!" : r1 == 2 ? "return of " + std::to_string(Roll(7)) : "no return");
    s_.Current().displayCode = kDefenseColoursCode;
    Line("wait a minute");
    s_.Current().displayCode = kDefenseColoursCode;
    Line(Roll(10) <= 3 ? "the whistle blew!" : "the refs didn't see it!");
    s_.Mark(s_.NarrationPlayEndLine);
    Line("no fumble!");
    s_.Current().displayCode = kOffenseColoursCode;
  }

  Game& g_;
  GameEnvironment& env_;
  const PhraseTable& phrases_;
  LocalDraws& d_;
  NarrationScript& s_;
  bool shortPlay_;
  // The formations the lines read, clamped into the tables once: no
  // builder the driver calls changes them, and the lineups are read some
  // dozens of times a play.
  int offenseFormation_;
  int defenseFormation_;
  int labelFormation_;
};

}  // namespace

void BuildPlayNarration(Game& game, GameEnvironment& env, const PhraseTable& phrases) {
  Driver(game, env, phrases).Run();
}

}  // namespace fb
