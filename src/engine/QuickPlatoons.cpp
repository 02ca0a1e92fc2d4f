#include "engine/QuickPlatoons.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/PlayBox.h"
#include "engine/calls/CallValues.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"

namespace fb {

namespace {

// A man who rests when tired sits below this meter; a computer coach moves
// the line with the clock and the drive.
constexpr double kRestMeter = 80;
// A computer coach keeps his crunch-time men fresh in the fourth quarter.
constexpr double kFourthQuarterRestMeter = 85;
// The regular man takes his place back when this fresh, or at crunch time
// when he plays then and is at least this fresh.
constexpr double kRegularBackMeter = 99.5;
constexpr double kCrunchRegularBackMeter = 80;
// Real-season workloads above which a usage penalty keeps a man out.
constexpr int kPenalizedRushes = 29;
constexpr int kPenalizedReceptions = 19;

// How far a computer coach moves the resting line: he lets tired men play on
// late in a quarter and freshens his lineup as a drive starts.
int FatigueMargin(const GameSituation& s) {
  int margin = 0;
  if (s.ClockSeconds <= 30) {
    margin = -4;
  } else if (s.ClockSeconds <= 60) {
    margin = -3;
  } else if (s.ClockSeconds <= 90) {
    margin = -2;
  }
  if (s.DrivePlays == 0 && (s.ClockSeconds > 600 || s.Quarter < 4)) {
    if (s.ClockSeconds > 450 || s.Quarter == 1 || s.Quarter == 3) {
      margin = 5;
    } else if (s.ClockSeconds > 180) {
      margin = 3;
    }
  }
  return margin;
}

// What tells the offensive and the defensive check apart.
struct PlatoonSide {
  bool offense = true;
  PlayBoxCode box = PlayBoxCode::Offense;
};

template <bool Offense>
inline constexpr PlatoonSide kPlatoonSide{Offense, Offense ? PlayBoxCode::Offense : PlayBoxCode::Defense};

// The memo's word of whose check kept it and in which situation, from its
// kept flag to its fourth quarter's resting line, byte by byte.
constexpr std::size_t KeyByte(std::size_t offset) { return offset - offsetof(PlatoonCheckMemo, kept); }
static_assert(std::is_standard_layout_v<PlatoonCheckMemo> &&
              KeyByte(offsetof(PlatoonCheckMemo, fourthQuarterRest)) == sizeof(std::uint64_t) - 1);

// The bytes of the word from `first` to `last`.
constexpr std::uint64_t KeyBytes(std::size_t first, std::size_t last) {
  std::array<std::uint8_t, sizeof(std::uint64_t)> bytes{};
  for (std::size_t k = first; k <= last; ++k) bytes[k] = 0xFF;
  return std::bit_cast<std::uint64_t>(bytes);
}

// The check that kept it.
inline constexpr std::uint64_t kKeyWho =
    KeyBytes(KeyByte(offsetof(PlatoonCheckMemo, kept)), KeyByte(offsetof(PlatoonCheckMemo, computer)));
// The snap's usage situation, crunch time and blowout.
inline constexpr std::uint64_t kKeySituation =
    KeyBytes(KeyByte(offsetof(PlatoonCheckMemo, usage)), KeyByte(offsetof(PlatoonCheckMemo, blowout)));
inline constexpr std::uint64_t kKeyFourthQuarterRest = KeyBytes(KeyByte(offsetof(PlatoonCheckMemo, fourthQuarterRest)),
                                                                KeyByte(offsetof(PlatoonCheckMemo, fourthQuarterRest)));
inline constexpr std::uint64_t kKeyKept =
    KeyBytes(KeyByte(offsetof(PlatoonCheckMemo, kept)), KeyByte(offsetof(PlatoonCheckMemo, kept)));

std::uint64_t KeyOf(const PlatoonCheckMemo& m) {
  std::uint64_t key;
  std::memcpy(&key, &m.kept, sizeof key);
  return key;
}

// One check for each side of the ball: the box runs the offence's and the
// defence's by turns, and a check shared by both took a branch on the kind
// that guessed from the other kind's last check.
template <bool Offense>
class PlatoonCheck {
 public:
  PlatoonCheck(GameFlow& f, int side) : f_(f), g_(f.game), sideNumber_(side), side_(g_.Side(side)), s_(g_.situation) {}

  void Run() {
    const int formation = kind_.offense ? g_.offense.OffenseFormation : g_.defense.DefenseFormation;
    const int formationCount = kind_.offense ? kOffenseFormationCount : kDefenseFormationCount;
    if (formation < 1 || formation > formationCount) return;
    formation_ = formation;
    const bool bothComputer = kind_.offense ? g_.modes.ComputerBothOffenses : g_.modes.ComputerBothDefenses;
    computer_ = s_.CoachControl[sideNumber_] != 'H' || bothComputer;
    margin_ = computer_ ? FatigueMargin(s_) : 0;
    crunch_ = g_.flow.CrunchTimeNow == 1;
    blowout_ = g_.flow.BlowoutMode;
    usage_ = g_.flow.CurrentUsageSituation;
    restLine_ = kRestMeter + margin_;
    fourthQuarterRest_ = computer_ && s_.Quarter == 4 && !crunch_;
    key_ = OwnKey();

    auto& lineup = Lineup();
    // The box checks a platoon before the call and again once the call has
    // chosen its formation, and the next snap mostly finds the same men in
    // the same formation: with nothing read changed, a check keeps everyone
    // as the last one did.
    const bool remembers = g_.flow.LoopRunning;
    const std::size_t check = 2 * static_cast<std::size_t>(!kind_.offense) + static_cast<std::size_t>(sideNumber_ == 2);
    PlatoonCheckMemo& last = g_.platoons.checkMemos[check];
    // The check before the call and the one once it has chosen its
    // formation mostly find the same: the second takes the first's finding,
    // and the one after it reads the men again. What only a reading of the
    // men asks waits until the finding is not taken.
    if (remembers && StillKept(last, lineup)) {
      last.armed = false;
      return;
    }
    // Only a call the computer makes runs from one check to the next
    // without a screen between them on which the men could be edited.
    computerCalls_ = s_.CoachControl[sideNumber_] == 'C' || bothComputer;
    // What every man's check reads the same way is worked out once a snap.
    usageFlags_ = kind_.offense ? &PlayerProfile::offenseUsage : &PlayerProfile::defenseUsage;
    // The five situation flags of a side of the ball are read as the lineup
    // fills read them, so that the fill never puts back a man this check
    // takes out: a situation outside them plays nobody.
    usageKnown_ = usage_ >= 1 && usage_ <= kUsageSituationCount;
    usageIndex_ = usageKnown_ ? static_cast<std::size_t>(usage_ - 1) : 0;
    penaltiesKeepOut_ = kind_.offense & computer_;
    slots_ = &FormationSlots();
    if (remembers && last.formation != formation_) TakeUpFormation(last, check);
    if (remembers && KeptAlready(last, lineup)) {
      Arm(last);
      return;
    }
    fit_ = kind_.offense ? FormationFit::Offense(side_.plan, formation) : FormationFit::Defense(side_.plan, formation);
    MarkLastPlaces(lineup);
    bool emptied = false;
    // A man out of his own place brings in the regular man's meter and
    // injury, which the memo does not hold.
    bool allRegulars = true;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      // An open place counts as emptied: nobody stands there to keep it.
      const int p = lineup[slot];
      if (p == 0 || p > kMaxPlayerSlot || TakenOut(slot, p)) {
        lineup[slot] = 0;
        emptied = true;
      } else if ((*slots_)[p] == 0) {
        allRegulars = false;
      }
    }
    last.kept = false;
    last.armed = false;
    if (!emptied) {
      if (remembers && allRegulars) {
        Remember(last, lineup);
        Arm(last);
      }
      return;
    }

    Refill();
    if (g_.modes.InstantMode) return;
    f_.host.UpdateScreen(g_, ScreenUpdate::RedrawField);
    f_.host.UpdateScreen(g_, ScreenUpdate::FillLineupGrids);
    const auto& setup = f_.program.setup.record;
    const bool vertical = setup.FieldOrientation == 1;
    if ((!vertical && setup.OffenseInsetLineups == 1) || (vertical && setup.DefenseInsetLineups == 1)) {
      f_.host.UpdateScreen(g_, ScreenUpdate::FillSpecialTeamsLineup);
    }
  }

 private:
  FormationLineup& Lineup() {
    return kind_.offense ? side_.offenseLineups[formation_] : side_.defenseLineups[formation_];
  }
  const FormationLineup& Lineup() const {
    return kind_.offense ? side_.offenseLineups[formation_] : side_.defenseLineups[formation_];
  }

  const BySlot<std::uint8_t>& FormationSlots() const {
    return kind_.offense ? side_.offenseFormationSlots[formation_] : side_.defenseFormationSlots[formation_];
  }

  // The settings and the meter decide most men: their tests are taken
  // together, without a branch each.
  bool Sits(const PlayerProfile& profile, double meter) const {
    const bool playsAtCrunch = profile.playAtCrunchTime == 1;
    const bool restsWhenTired = profile.restWhenTired == 1;
    return (crunch_ & !playsAtCrunch) | (blowout_ & (profile.playInBlowouts != 1)) | !usageKnown_ |
           ((profile.*usageFlags_)[usageIndex_] != 1) |
           (restsWhenTired &
            ((meter < restLine_) | (fourthQuarterRest_ & playsAtCrunch & (meter < kFourthQuarterRestMeter))));
  }

  bool TakenOut(int slot, int p) const {
    const PlayerBlock& block = side_.players[p];
    const PlayerProfile& profile = block.profile;
    if (Sits(profile, side_.fatigueMeter[p])) return true;
    if (penaltiesKeepOut_ && UsagePenaltyKeepsOut(slot, p)) return true;
    if ((*slots_)[p] == 0 && RegularManBack(slot, p)) return true;
    // The place's fit is only asked of a man pulled when out of position.
    if (profile.pullWhenOutOfPosition == 1 && !InPosition(slot, p, block)) return true;
    return lastPlace_[static_cast<std::size_t>(p)] != slot;
  }

  // The labels of the platoon formations 1 and 2 are those of the formation
  // the game plan stores for them, none when it stores none.
  std::string_view OffenseLabel(int slot) const {
    int table = formation_;
    if (formation_ == 1 || formation_ == 2)
      table = side_.plan.FlexOffenseFormation[static_cast<std::size_t>(formation_)];
    if (table < 0 || table > kOffenseFormationColumns) return {};
    return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(table)][static_cast<std::size_t>(slot)];
  }

  bool UsagePenaltyKeepsOut(int slot, int p) const {
    const std::uint8_t* level = PenaltyLevel(slot, p);
    return level != nullptr && *level > 0;
  }

  // The usage level a penalty reads of this man in this place: his rushing
  // level in a back's place, his receiving level in a receiver's, once his
  // real season passes the workload. None where no level of his could keep
  // him out. Most men's real seasons pass neither workload: the place's
  // label is read only for those whose seasons do.
  const std::uint8_t* PenaltyLevel(int slot, int p) const {
    const PlayerStatLine& real = side_.players[p].realSeason;
    const bool rushes = real.rushingAttempts > kPenalizedRushes;
    const bool catches = real.receptions > kPenalizedReceptions;
    if (!rushes && !catches) return nullptr;
    const std::string_view label = OffenseLabel(slot);
    if (label == "RB" && rushes) return &side_.rushingUsageLevel[p];
    if (label == "WR" && catches) return &side_.receivingUsageLevel[p];
    return nullptr;
  }

  // The first other man of the team whom the depth chart puts in this place,
  // when he is fit to take it back.
  bool RegularManBack(int slot, int p) const {
    const auto& slots = FormationSlots();
    for (int q = 1; q <= kMaxPlayerSlot; ++q) {
      if (q == p || slots[q] != slot) continue;
      const PlayerRecord& player = side_.players[q].player;
      const int team = player.teamNumber;
      if (team != side_.teamNumber || team == kNoTeam || team == kNoTeamAlternate) continue;
      if (player.injuryGames != 0) return false;
      const double meter = side_.fatigueMeter[q];
      const bool fresh = kind_.offense ? meter > kRegularBackMeter : meter >= kRegularBackMeter;
      const bool crunchMan =
          crunch_ && side_.players[q].profile.playAtCrunchTime == 1 && meter >= kCrunchRegularBackMeter;
      return fresh || crunchMan;
    }
    return false;
  }

  bool InPosition(int slot, int p, const PlayerBlock& block) const {
    const PlayerPositionCodes& codes = side_.positionCodes[p];
    const PackedPosition position =
        kind_.offense ? position_word::KeptOrPacked(codes.coded, codes.offense, block.player.offensePosition)
                      : position_word::KeptOrPacked(codes.coded, codes.defense, block.player.defensePosition);
    return fit_->InPosition(slot, position.word);
  }

  // Whether the last check of this platoon kept this lineup with nothing it
  // read changed since. Between snaps only the meters, the usage levels, the
  // men's settings and the depth chart's regulars move: the settings and the
  // meters are read again, since a man's meter moves every play he takes but
  // sits him only once it crosses the resting line. Asked every snap and
  // nearly always true: every man is compared and the differences gathered,
  // rather than a branch taken on each test.
  bool KeptAlready(const PlatoonCheckMemo& m, const FormationLineup& lineup) const {
    // Gathered too: the four memos are asked by turns through this one test,
    // and their answers differ among them.
    const std::uint64_t differences = KeyOf(m) ^ key_;
    if ((differences & kKeyWho) != 0) return false;
    // The settings read as they were when the lineup was kept, and the
    // crunch time, the blowout and the usage situation as well: what the
    // settings alone decided kept every man then and keeps him now. Only the
    // meter is left, against the line his resting settings draw for him.
    // In another situation the kept settings tell whether crunch time or a
    // blowout sits any of them, and the men are read again: their settings
    // may have changed, and the new situation's usage flag is theirs to read.
    const bool situationStands = (differences & kKeySituation) == 0;
    if (!situationStands && !KeptSettingsPlayAll(m)) return false;
    // Every writer of the meters in a running game marks its change: with
    // none marked since the memo's men were last found to stay, against the
    // same lines, their meters keep them still and are not read.
    const bool metersStand = (m.menStamp == g_.platoons.menStamp) & (m.restLine == restLine_) &
                             ((differences & kKeyFourthQuarterRest) == 0);
    // A play moves the meters and nothing else of the men: with the
    // computer coaching both sides, the same situation and no other change
    // marked to this side's men, only the meters are read.
    const bool editsStand = situationStands && ComputerCoachesBoth();
    const bool onlyMetersMoved = m.fitnessStamp == g_.platoons.FitnessStamp(sideNumber_);
    std::uint64_t menDifferences = SameMenWord(lineup, m);
    if (!metersStand) {
      menDifferences |= editsStand && onlyMetersMoved ? MetersSit(m) : MenDiffer<true, true>(m);
    } else if (!editsStand) {
      menDifferences |= MenDiffer<false, true>(m);
    }
    // Of the usage levels only those a penalty reads of a kept man in his
    // place count, each none when he was kept; the defence's check and a
    // human offence's read none. The places' labels and the men's real
    // seasons that pick them hold while the loop runs, as the plan and the
    // positions do.
    const unsigned char* sideBytes = reinterpret_cast<const unsigned char*>(&side_);
    for (std::size_t k = 0; k < m.watchedLevelCount; ++k) menDifferences |= sideBytes[m.watchedLevels[k]];
    return menDifferences == 0;
  }

  // Whether no kept man sits by the settings the memo holds for him in this
  // snap's situation, his usage flag apart: a situation outside the known
  // ones plays nobody, crunch time only the men who play then, a blowout
  // only those who play in one.
  bool KeptSettingsPlayAll(const PlatoonCheckMemo& m) const {
    if (!usageKnown_) return false;
    constexpr std::size_t first = offsetof(PlayerProfile, restWhenTired);
    constexpr std::size_t crunchByte = offsetof(PlayerProfile, playAtCrunchTime) - first;
    constexpr std::size_t blowoutByte = offsetof(PlayerProfile, playInBlowouts) - first;
    bool sits = false;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      unsigned char settings[sizeof(std::uint64_t)];
      std::memcpy(settings, &m.settings[static_cast<std::size_t>(slot)], sizeof settings);
      sits |= (crunch_ & (settings[crunchByte] != 1)) | (blowout_ & (settings[blowoutByte] != 1));
    }
    return !sits;
  }

  // Nonzero when a kept man's meter sits him. Most lineups' men all draw
  // the same resting line: their lowest meter alone tells whether any sits.
  std::uint64_t MetersSit(const PlatoonCheckMemo& m) const {
    if (m.sharedRestKind == PlatoonCheckMemo::kMixedRestKinds) return MenDiffer<true, false>(m);
    const double restLines[3] = {
        -HUGE_VAL, restLine_, fourthQuarterRest_ ? std::max(restLine_, kFourthQuarterRestMeter) : restLine_};
    return LowestMeter(m) < restLines[m.sharedRestKind];
  }

  // The lowest meter of the kept men, in two chains of minima. A meter that
  // is not a number is passed over, as it sits nobody against any line.
  double LowestMeter(const PlatoonCheckMemo& m) const {
    const double* meters = side_.fatigueMeter.data();
    double low[2] = {HUGE_VAL, HUGE_VAL};
#pragma GCC unroll 11
    for (std::size_t k = 1; k <= kFormationSlotCount; ++k) low[k & 1] = std::min(low[k & 1], meters[m.lineup[k]]);
    return std::min(low[0], low[1]);
  }

  // Nonzero when, as they are read, a kept man's place, usage flag or
  // settings differ from the memo's, or his meter sits him.
  template <bool ReadMeters, bool ReadMen>
  std::uint64_t MenDiffer(const PlatoonCheckMemo& m) const {
    [[maybe_unused]] const double restLines[3] = {
        -HUGE_VAL, restLine_, fourthQuarterRest_ ? std::max(restLine_, kFourthQuarterRestMeter) : restLine_};
    // The places and the usage flags are bytes, gathered apart from the
    // settings' words: each byte's difference widened to a word took a step
    // of its own.
    std::uint8_t byteDifferences = 0;
    std::uint64_t wordDifferences = 0;
    bool sits = false;
    // A man's usage flag and settings lie at fixed distances from where his
    // profile does: both are read from his profile's place in the blocks.
    [[maybe_unused]] const unsigned char* usageFlags = BlockBytes() + UsageFlagsOffset() + usageIndex_;
    [[maybe_unused]] const unsigned char* settingsWords = BlockBytes() + offsetof(PlayerProfile, restWhenTired);
    [[maybe_unused]] const std::uint8_t* places = slots_->data();
    [[maybe_unused]] const double* meters = side_.fatigueMeter.data();
    // Two places a turn: laid out place by place, the compiler ran out of
    // registers and kept the places' reads on the stack, and one place a
    // turn spent a sixth of its steps on the turn.
#pragma GCC unroll 2
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      const auto k = static_cast<std::size_t>(slot);
      // A kept lineup holds a man of the roster in every place: his entries
      // are read by the kept man, whoever stands there now.
      const std::size_t p = m.lineup[k];
      if constexpr (ReadMen) {
        const std::uint32_t profile = m.profileOffsets[k];
        // His place in the formation by the depth chart, as it was kept (a
        // lineup is kept only while every man has one), and a usage flag
        // that plays him: compared, not tested, so that each is one step.
        byteDifferences |= static_cast<std::uint8_t>((places[p] ^ m.places[k]) | (usageFlags[profile] ^ 1U));
        std::uint64_t settings;
        std::memcpy(&settings, settingsWords + profile, sizeof settings);
        wordDifferences |= m.settings[k] ^ settings;
      }
      if constexpr (ReadMeters) sits |= meters[p] < restLines[m.restKinds[k]];
    }
    return wordDifferences | byteDifferences | static_cast<std::uint64_t>(sits);
  }

  // Only a human edits the men's settings and usage flags in a running
  // game, on a screen one of his calls shows: with the computer coaching
  // both sides there is none, and a side handed back to a human never
  // returns to the computer while the loop runs. Every writer of the men's
  // own formation places in a running game marks its change, as the
  // meters' do: with no change marked, nothing of the men is read.
  bool ComputerCoachesBoth() const { return (s_.CoachControl[1] == 'C') & (s_.CoachControl[2] == 'C'); }

  // Whether the last check kept this lineup in this play, for a computer's
  // call, with no change to the men marked since and the same situation:
  // what it read of them stands.
  bool StillKept(const PlatoonCheckMemo& m, const FormationLineup& lineup) const {
    // The check before a call finds the memo disarmed, by the other side's
    // checks or by the last one that took a finding; the check once the
    // call has chosen its formation finds it armed: they take turns.
    if (!m.armed) return false;
    return (m.menStamp == g_.platoons.menStamp) & (m.filmPlay == s_.FilmPlayCount) &
           (((KeyOf(m) ^ key_) & ~kKeyKept) == 0) & (m.restLine == restLine_) & (SameMenWord(lineup, m) == 0);
  }

  // The finding holds in this snap's situation, whichever the memo was kept in.
  void Arm(PlatoonCheckMemo& m) const {
    // The situation and the fourth quarter's resting line, the key's last
    // bytes, from the check's own key.
    constexpr std::size_t situation = KeyByte(offsetof(PlatoonCheckMemo, usage));
    std::memcpy(&m.usage, reinterpret_cast<const unsigned char*>(&key_) + situation, sizeof key_ - situation);
    m.armed = computerCalls_;
    m.menStamp = g_.platoons.menStamp;
    m.fitnessStamp = g_.platoons.FitnessStamp(sideNumber_);
    m.filmPlay = s_.FilmPlayCount;
    m.restLine = restLine_;
  }

  // This check's key, as Remember and Arm leave it in the memo. The side,
  // the formation and the usage situation all fit a byte: the snap's
  // judgement has just set the situation from its own byte.
  std::uint64_t OwnKey() const {
    // Shifted into place: set byte by byte, the compiler merged each byte
    // into the word with a mask of its own.
    static_assert(std::endian::native == std::endian::little);
    const auto at = [](std::size_t offset, unsigned value) {
      return static_cast<std::uint64_t>(static_cast<std::uint8_t>(value)) << (8 * KeyByte(offset));
    };
    return at(offsetof(PlatoonCheckMemo, kept), 1) |
           at(offsetof(PlatoonCheckMemo, side), static_cast<unsigned>(sideNumber_)) |
           at(offsetof(PlatoonCheckMemo, formation), static_cast<unsigned>(formation_)) |
           at(offsetof(PlatoonCheckMemo, computer), computer_) |
           at(offsetof(PlatoonCheckMemo, usage), static_cast<unsigned>(usage_)) |
           at(offsetof(PlatoonCheckMemo, crunch), crunch_) | at(offsetof(PlatoonCheckMemo, blowout), blowout_) |
           at(offsetof(PlatoonCheckMemo, fourthQuarterRest), fourthQuarterRest_);
  }

  // The eleven men of the lineup against the kept ones, read as two words
  // that overlap on the eighth man: nonzero when any place differs.
  static std::uint64_t SameMenWord(const FormationLineup& lineup, const PlatoonCheckMemo& m) {
    static_assert(kFormationSlotCount == 11 && sizeof(*lineup.data()) == 1 && sizeof(m.lineup[0]) == 1);
    const unsigned char* now = lineup.data() + 1;
    const unsigned char* kept = m.lineup.data() + 1;
    std::uint64_t nowFront;
    std::uint64_t keptFront;
    std::uint32_t nowBack;
    std::uint32_t keptBack;
    std::memcpy(&nowFront, now, sizeof nowFront);
    std::memcpy(&keptFront, kept, sizeof keptFront);
    std::memcpy(&nowBack, now + 7, sizeof nowBack);
    std::memcpy(&keptBack, kept + 7, sizeof keptBack);
    return (nowFront ^ keptFront) | (nowBack ^ keptBack);
  }

  // The men's settings from resting when tired to pulling when out of
  // position lie side by side in the profile: read as one word. The bytes
  // between them are kept too; a change there only checks everyone afresh.
  static std::uint64_t SettingsWord(const unsigned char* profile) {
    static_assert(std::is_standard_layout_v<PlayerProfile> &&
                  offsetof(PlayerProfile, pullWhenOutOfPosition) ==
                      offsetof(PlayerProfile, restWhenTired) + sizeof(std::uint64_t) - 1 &&
                  offsetof(PlayerProfile, playAtCrunchTime) == offsetof(PlayerProfile, restWhenTired) + 1 &&
                  offsetof(PlayerProfile, playInBlowouts) == offsetof(PlayerProfile, restWhenTired) + 2);
    std::uint64_t word;
    std::memcpy(&word, profile + offsetof(PlayerProfile, restWhenTired), sizeof word);
    return word;
  }

  // The memo finds a kept man's profile by its place among the side's
  // player blocks, which it keeps, rather than by his number times the
  // block's size.
  const unsigned char* BlockBytes() const { return reinterpret_cast<const unsigned char*>(&side_.players); }
  std::uint32_t ProfileOffset(int p) const {
    return static_cast<std::uint32_t>(reinterpret_cast<const unsigned char*>(&side_.players[p].profile) -
                                      BlockBytes());
  }
  std::size_t UsageFlagsOffset() const {
    return kind_.offense ? offsetof(PlayerProfile, offenseUsage) : offsetof(PlayerProfile, defenseUsage);
  }

  // Which resting line sits a man as Sits reads his settings: none, the
  // resting line, or the higher of it and the fourth quarter's for a
  // crunch-time man.
  static std::uint8_t RestKind(const PlayerProfile& profile) {
    if (profile.restWhenTired != 1) return 0;
    return profile.playAtCrunchTime == 1 ? 2 : 1;
  }

  // The last memo goes beside the others of its formation, when it kept a
  // lineup, and this formation's takes its place. A memo kept at an earlier
  // snap holds as a fresh one does: what it read is read again, or stands
  // while no change to the men is marked. It takes no finding from the
  // check before the call.
  void TakeUpFormation(PlatoonCheckMemo& last, std::size_t check) const {
    auto& kept = g_.platoons.keptFormations[check];
    const std::uint64_t run = g_.platoons.checkMemos.run.Id();
    // Field by field: a whole entry built first went through a copy of its own.
    if (last.kept) {
      PlatoonState::KeptFormation& its = kept[static_cast<std::size_t>(last.formation)];
      its.run = run;
      its.memo = last;
    }
    const PlatoonState::KeptFormation& mine = kept[static_cast<std::size_t>(formation_)];
    // None kept in this run: the check reads every man.
    if (mine.run == run) {
      last = mine.memo;
    } else {
      last.kept = false;
    }
    last.armed = false;
  }

  // Only a lineup the check kept whole, every man in his own place, is
  // remembered: every place holds a man of the roster.
  void Remember(PlatoonCheckMemo& m, const FormationLineup& lineup) const {
    // Kept, by this check, in this situation.
    std::memcpy(&m.kept, &key_, sizeof key_);
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      const int p = lineup[slot];
      const auto k = static_cast<std::size_t>(slot);
      const PlayerProfile& profile = side_.players[p].profile;
      m.lineup[k] = static_cast<std::uint8_t>(p);
      m.places[k] = (*slots_)[p];
      m.profileOffsets[k] = ProfileOffset(p);
      m.settings[k] = SettingsWord(BlockBytes() + m.profileOffsets[k]);
      m.restKinds[k] = RestKind(profile);
    }
    const bool shared = std::all_of(m.restKinds.begin() + 2, m.restKinds.end(),
                                    [&m](std::uint8_t kind) { return kind == m.restKinds[1]; });
    m.sharedRestKind = shared ? m.restKinds[1] : PlatoonCheckMemo::kMixedRestKinds;
    m.watchedLevelCount = 0;
    if (!penaltiesKeepOut_) return;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      const std::uint8_t* level = PenaltyLevel(slot, lineup[slot]);
      if (level == nullptr) continue;
      m.watchedLevels[m.watchedLevelCount++] = static_cast<std::uint32_t>(
          reinterpret_cast<const unsigned char*>(level) - reinterpret_cast<const unsigned char*>(&side_));
    }
  }

  // A man listed twice keeps only his last place. The check empties places
  // front to back and reads only those behind the one it checks, so each
  // man's last place is known before it starts.
  void MarkLastPlaces(const FormationLineup& lineup) {
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) lastPlace_[lineup[slot]] = static_cast<std::uint8_t>(slot);
  }

  void Refill() {
    LineupFillSituation fill;
    fill.gameInProgress = true;
    fill.gameStarted = g_.modes.GameStarted;
    fill.gameType = s_.GameType;
    fill.computerCoached = computer_;
    fill.usageSituationNow = usage_;
    fill.crunchTime = crunch_;
    fill.blowoutMode = blowout_;
    // The men's own formation places stay as the depth chart has them.
    fill.quickRefill = true;
    LineupFillPositions* positions =
        g_.flow.LoopRunning ? &g_.platoons.checkMemos.lineupFills[static_cast<std::size_t>(sideNumber_ - 1)] : nullptr;
    if (kind_.offense) {
      AutofillOffensiveLineups(side_, fill, positions);
    } else {
      AutofillDefensiveLineups(side_, fill, positions);
    }
  }

  GameFlow& f_;
  Game& g_;
  int sideNumber_;
  PlaySide& side_;
  static constexpr const PlatoonSide& kind_ = kPlatoonSide<Offense>;
  const GameSituation& s_;
  int formation_ = 0;
  // The plan stays put while the check runs: the refill comes after it.
  std::optional<FormationFit> fit_;
  bool computer_ = false;
  bool computerCalls_ = false;
  int margin_ = 0;
  bool crunch_ = false;
  bool blowout_ = false;
  int usage_ = 3;
  bool usageKnown_ = true;
  std::size_t usageIndex_ = 2;
  std::array<std::uint8_t, 10> PlayerProfile::*usageFlags_ = &PlayerProfile::offenseUsage;
  double restLine_ = kRestMeter;
  bool fourthQuarterRest_ = false;
  // The memo's key this check would leave.
  std::uint64_t key_ = 0;
  bool penaltiesKeepOut_ = false;
  const BySlot<std::uint8_t>* slots_ = nullptr;
  // By man: the last place of the lineup that holds him. Read only for the
  // men of the lineup, so the others' entries never need clearing.
  std::array<std::uint8_t, 256> lastPlace_;
};

template <bool Offense>
void QuickLoadLineup(GameFlow& f, int side) {
  constexpr const PlatoonSide& kind = kPlatoonSide<Offense>;
  Game& g = f.game;
  // The other side of the ball's call is over, or yet to come, when this
  // side is checked: its next check reads its men afresh.
  auto& other = g.platoons.checkMemos;
  const std::size_t otherKind = kind.offense ? 2 : 0;
  other[otherKind].armed = false;
  other[otherKind + 1].armed = false;
  if (g.modes.SubstitutionMade == 1 || g.situation.PlayBoxState != kind.box || g.offense.NoHuddle ||
      g.situation.Tempo == 1)
    return;
  JudgeSnapSituation(f.game, f.rules);
  PlatoonCheck<Offense>(f, side).Run();
}

}  // namespace

void QuickLoadOffenseLineup(GameFlow& f, int side) { QuickLoadLineup<true>(f, side); }

void QuickLoadDefenseLineup(GameFlow& f, int side) { QuickLoadLineup<false>(f, side); }

void FillSpecialTeamsJobs(GameFlow& f, int side) {
  if (side != 1 && side != 2) return;
  const Game& g = f.game;
  LineupFillSituation fill;
  fill.gameInProgress = true;
  fill.gameStarted = g.modes.GameStarted;
  fill.gameType = g.situation.GameType;
  fill.computerCoached = g.situation.CoachControl[side] == 'C';
  fill.usageSituationNow = g.flow.CurrentUsageSituation;
  fill.crunchTime = g.flow.CrunchTimeNow != 0;
  fill.blowoutMode = g.flow.BlowoutMode;
  SpecialTeamsPositions* positions =
      g.flow.LoopRunning ? &f.game.platoons.checkMemos.specialTeams[static_cast<std::size_t>(side - 1)] : nullptr;
  if (positions != nullptr) positions->fitnessMark = g.platoons.FitnessStamp(side);
  AutofillSpecialTeams(f.game.Side(side), fill, positions);
}

}  // namespace fb
