#pragma once
// The working state of one call of the pass formula and its five stages,
// shared by the files that hold the stages, and the stages' small rules
// that the tests check one by one. Not for callers outside the formula.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/LineupMen.h"
#include "engine/formulas/PassFormula.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/PositionCodes.h"
#include "store/PositionWord.h"

namespace fb::pass {

inline constexpr int kNoSeasonYear = 0;

inline double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
// Halves to the even neighbour, as the rules round.
inline double RoundEven(double x) { return std::nearbyint(x); }
inline int IntPart(double x) { return static_cast<int>(std::floor(x)); }

inline int SeasonYearOf(const PlayerStatLine& line) { return line.seasonYearByte + kSeasonYearByteBase; }

inline bool In(std::string_view x, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), x) != set.end();
}

// The stages test the pass kind, the route, the slot labels and the players'
// positions a few hundred times a pass. Each is looked up once as it enters
// the call, into a bit (the kinds) or a packed word (the short words), and the
// tests compare those. A name in a test that the tables do not know stops the
// build rather than never matching.
inline constexpr std::string_view kPassKindWords[] = {
    "SCREEN",    "SHORT",     "MEDIUM",  "LONG",   "BOMB",     "HAILMARY",   "FLEAFLKR", "REVERSEFLEAFLKR",
    "SECONDARY", "RBPASS",    "WRPASS",  "TEPASS", "PASSTOQB", "DOUBLEPASS", "FAKEPASS", "FAKEPASS-HOLDER",
    "DEFLECTL",  "DEFLECTQB", "AVERAGE", "SPIKE",  "PASS",     "TRICKPASS",  "ODDPASS",
};
static_assert(std::size(kPassKindWords) <= 32);

// A kind's bit: its first and last letters and its length pick the one kind
// of the table it can be, which is then compared in full, where a walk of
// the table compared it with each kind before it. Two kinds that pick the
// same place stop the build.
constexpr std::size_t PassKindPlace(std::string_view kind) {
  return (static_cast<unsigned char>(kind.front()) * 4u + static_cast<unsigned char>(kind.back()) * 2u + kind.size()) %
         64u;
}
inline constexpr auto kPassKindByPlace = [] {
  std::array<std::int8_t, 64> kinds{};
  kinds.fill(-1);
  for (std::size_t i = 0; i < std::size(kPassKindWords); ++i) {
    std::int8_t& kind = kinds[PassKindPlace(kPassKindWords[i])];
    if (kind != -1) throw "two pass kinds share a place";
    kind = static_cast<std::int8_t>(i);
  }
  return kinds;
}();

constexpr std::uint32_t PassKindBit(std::string_view kind) {
  if (kind.empty()) return 0;
  const int i = kPassKindByPlace[PassKindPlace(kind)];
  return i >= 0 && kPassKindWords[i] == kind ? std::uint32_t{1} << i : 0;
}

struct PassKindLiteral {
  std::uint32_t bit;
  consteval PassKindLiteral(const char* kind) : bit(PassKindBit(kind)) {  // NOLINT(google-explicit-constructor)
    if (bit == 0) throw "a pass kind the stages do not know";
  }
};

inline constexpr std::size_t kPassKindCount = std::size(kPassKindWords);

// A kind outside the table keeps bit 0 and so equals none of the table's,
// exactly as its text would.
class PassKind {
 public:
  PassKind() = default;
  explicit PassKind(std::string_view text) : text_(text), bit_(PassKindBit(text)) {}
  // A text whose bit the caller already has.
  static PassKind Known(std::string_view text, std::uint32_t bit) {
    PassKind kind;
    kind.text_ = text;
    kind.bit_ = bit;
    return kind;
  }
  std::string_view text() const { return text_; }
  bool operator==(PassKindLiteral kind) const { return bit_ == kind.bit; }
  // The kind's place in the table, kPassKindCount for a kind outside it.
  std::size_t Index() const { return bit_ != 0 ? static_cast<std::size_t>(std::countr_zero(bit_)) : kPassKindCount; }
  friend bool In(PassKind kind, std::initializer_list<PassKindLiteral> set) {
    std::uint32_t mask = 0;
    for (const PassKindLiteral k : set) mask |= k.bit;
    return (kind.bit_ & mask) != 0;
  }

 private:
  std::string_view text_;
  std::uint32_t bit_ = 0;
};

// A figure by pass kind, built while compiling: the stages read one where
// they would compare the kind with each kind the figure names in turn.
struct KindFigure {
  PassKindLiteral kind;
  double value;
};

class ByPassKind {
 public:
  consteval ByPassKind(double other, std::initializer_list<KindFigure> named) {
    values_.fill(other);
    for (const KindFigure& f : named) values_[static_cast<std::size_t>(std::countr_zero(f.kind.bit))] = f.value;
  }
  double operator[](PassKind kind) const { return values_[kind.Index()]; }

 private:
  std::array<double, kPassKindCount + 1> values_{};
};

// How much the help of a free back weighs against man coverage, by kind: the
// dump-off and the yardage read the same figures.
inline constexpr ByPassKind kFreeBackWeights{
    0.7,
    {{"SCREEN", 0.3}, {"SHORT", 0.6}, {"MEDIUM", 1}, {"LONG", 1.2}, {"BOMB", 1.5}, {"FLEAFLKR", 1.5}, {"REVERSEFLEAFLKR", 1.5}}};

struct ShortWordLiteral {
  std::uint64_t word;
  consteval ShortWordLiteral(const char* text)  // NOLINT(google-explicit-constructor)
      : word(position_word::PackBytes(text, std::char_traits<char>::length(text))) {
    if (std::char_traits<char>::length(text) == 0 || word == position_word::kNoWord) throw "not a short word";
  }
};

// A route, a slot label or a position: a few letters, compared as one packed
// word. Longer texts pack to a word no literal has.
class ShortWord {
 public:
  ShortWord() = default;
  explicit ShortWord(std::string_view text) : text_(text), word_(position_word::Pack(text)) {}
  // A text whose packed word the caller already has.
  static ShortWord Known(std::string_view text, std::uint64_t packed) {
    ShortWord w;
    w.text_ = text;
    w.word_ = packed;
    return w;
  }
  // A player's position: the word his side packed once a game when it has
  // one, else packed here. The stages mostly compare it, so the text stays
  // as stored and is trimmed only when asked for.
  static ShortWord Position(std::string_view stored, const PlayerPositionCodes& codes, const PackedPosition& kept) {
    if (!codes.coded) [[unlikely]]
      return Unpacked(stored);
    ShortWord w;
    w.text_ = stored;
    w.word_ = kept.word;
    w.stored_ = true;
    return w;
  }
  // Only a side built by hand has no packed words: the trim and pack are
  // kept out of the dozens of places the stages ask a man's position, where
  // laid out in each they came to over a kilobyte of code a stage.
  [[gnu::cold, gnu::noinline]] static ShortWord Unpacked(std::string_view stored) {
    return ShortWord(position_word::TrimStoredBlanks(stored));
  }
  std::string_view text() const { return stored_ ? position_word::TrimStoredBlanks(text_) : text_; }
  bool empty() const { return text().empty(); }
  bool operator==(ShortWordLiteral w) const { return word_ == w.word; }
  // The packed trimmed text, as the slot fit compares a position.
  std::uint64_t packed() const { return word_; }
  friend bool In(ShortWord w, std::initializer_list<ShortWordLiteral> set) {
    for (const ShortWordLiteral x : set)
      if (w.word_ == x.word) return true;
    return false;
  }

 private:
  std::string_view text_;
  std::uint64_t word_ = 0;
  bool stored_ = false;  // text_ as the record holds it, blanks and all
};

// The known call words packed as a ShortWord packs them, by the word's
// number (0, the unknown word, packs to nothing).
inline constexpr auto kPackedCallWords = [] {
  std::array<std::uint64_t, call_word_detail::kWords.size() + 1> packed{};
  for (std::size_t i = 0; i < call_word_detail::kWords.size(); ++i) {
    const std::string_view w = call_word_detail::kWords[i];
    packed[i + 1] = position_word::PackBytes(w.data(), w.size());
  }
  return packed;
}();

// The known call words' kind bits, by the word's number (0, the unknown
// word, is no kind).
inline constexpr auto kPassKindBitsByCallWord = [] {
  std::array<std::uint32_t, call_word_detail::kWords.size() + 1> bits{};
  for (std::size_t i = 0; i < call_word_detail::kWords.size(); ++i)
    bits[i + 1] = PassKindBit(call_word_detail::kWords[i]);
  return bits;
}();

// By the word's number: a known word never sits in a call word's own text,
// so the number alone decides.
inline bool IsTight(const CallWord& depth) { return depth.IsOneOf({"TIGHT", "SHORT"}); }
inline bool IsLoose(const CallWord& depth) { return depth.IsOneOf({"DEEP", "LOOSE"}); }

// Share of plays that are runs in the offence team's season, 25..70.
double EraRunShareOf(const PlaySide& offense, const EraTables& era, double teamRunShare);

struct Call {
  // A known word's text is the word table's own, which lives as long as the
  // program, so the kind views it there and reads its bit from a table,
  // rather than copying it into a text of the call's and looking it up
  // again; a word the table lacks is copied and looked up.
  Call(Game& g, const PassFormulaInputs& in, PassOutcomeFigures& o, PassCalibrationTallies& t, FormulaDraws& dr,
       const CallWord& k)
      : game(g),
        m(in.matchups),
        lg(in.league),
        era(*in.league.era),
        out(o),
        tallies(t),
        draws(dr),
        kindText_(k.Code() == 0 ? std::string(k.view()) : std::string()),
        kind(k.Code() == 0 ? PassKind(kindText_) : PassKind::Known(k.view(), kPassKindBitsByCallWord[k.Code()])),
        off(g.Offense()),
        def(g.Defense()),
        offLineup_(off.offenseLineups.OrNone(g.offense.OffenseFormation)),
        defLineup_(def.defenseLineups.OrNone(g.defense.DefenseFormation)) {}
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  Game& game;
  const PassMatchupFigures& m;
  const PassLeagueFigures& lg;
  const EraTables& era;
  PassOutcomeFigures& out;
  PassCalibrationTallies& tallies;
  FormulaDraws& draws;

 private:
  const std::string kindText_;  // the text of a kind the word table lacks

 public:
  const PassKind kind;  // views kindText_ or the word table
  PlaySide& off;
  PlaySide& def;

  bool preview = false;
  bool fake = false;
  int passer = 0;
  int target = 0;
  int targetSlot = 0;
  int qbSlotPlayer = 0;
  int coverMan = 0;
  int coverSlot = 0;
  int effOff = 1;
  int effDef = 1;
  int dl = 4, lb = 3, db = 4;
  ShortWord targetLabel;  // views the formation tables

  double a = 0, c = 0, i = 0, r = 0, k = 0, d = 0;
  double s = 1;  // catch scale
  int Lr = 0, Lp = 0;
  int extraBlockers = 0;
  double Tc = 0, Tk = 0;
  double d0 = 0;
  int Dt = 0;
  double teamRunShare = 50;
  double teamYardsPerCompletion = 11;
  double teamCatchRating = 5;

  int Roll(int n) { return draws.Roll(static_cast<std::int16_t>(n)); }
  double Real() { return draws.Real(); }

  const PlayerStatLine& Real1(const PlaySide& side, int slot) const {
    return PlayerStats(side, StatsKindCode::RealSeason, slot);
  }
  const PlayerStatLine& Replay(const PlaySide& side, int slot) const {
    return PlayerStats(side, StatsKindCode::ReplaySeason, slot);
  }
  const PlayerStatLine& ThisGame(const PlaySide& side, int slot) const {
    return PlayerStats(side, StatsKindCode::CurrentGame, slot);
  }
  bool Valid(int slot) const { return slot >= 1 && slot <= kMaxPlayerSlot; }
  const PlayerBlock& OffBlock(int slot) const { return off.players[slot]; }
  const PlayerBlock& DefBlock(int slot) const { return def.players[slot]; }
  // The positions as the players' records hold them, without the padding.
  ShortWord OffPos(int slot) const {
    if (!Valid(slot)) return {};
    const PlayerPositionCodes& codes = off.positionCodes[slot];
    return ShortWord::Position(OffBlock(slot).player.offensePosition, codes, codes.offense);
  }
  ShortWord DefPos(int slot) const {
    if (!Valid(slot)) return {};
    const PlayerPositionCodes& codes = def.positionCodes[slot];
    return ShortWord::Position(DefBlock(slot).player.defensePosition, codes, codes.defense);
  }
  // The route, changed only through SetRoute.
  const ShortWord& Route() const { return route_; }
  void SetRoute(std::string_view text) {
    routeText_.assign(text);
    route_ = ShortWord(routeText_);
  }
  // A known word's text is the word table's own, which lives as long as the
  // program, so it is viewed there and its packed word read from a table,
  // rather than copied into a text of the call's and packed again.
  void SetRoute(const CallWord& word) {
    if (word.Code() == 0) [[unlikely]] {
      SetRoute(word.view());
      return;
    }
    route_ = ShortWord::Known(word.view(), kPackedCallWords[word.Code()]);
  }
  // Inline: the stages ask them a few thousand times a game, mostly for
  // slots a loop or a constant bounds, whose tests then fold away.
  int OffPlayerAt(int formationSlot) const {
    if (formationSlot < 1 || formationSlot > kFormationSlotCount) return 0;
    return offLineup_[formationSlot];
  }
  int DefPlayerAt(int formationSlot) const {
    if (formationSlot < 1 || formationSlot > kFormationSlotCount) return 0;
    return defLineup_[formationSlot];
  }
  std::string_view OffLabel(int formationSlot) const {
    if (effOff < 1 || effOff > kOffenseFormationColumns || formationSlot < 1 || formationSlot > kFormationSlotCount)
      return {};
    return kFormationTables.offenseSlotPositions[effOff][formationSlot];
  }
  std::string_view DefLabel(int formationSlot) const {
    if (effDef < 1 || effDef > kDefenseFormationCount || formationSlot < 1 || formationSlot > kFormationSlotCount)
      return {};
    return kFormationTables.defenseSlotPositions[effDef][formationSlot];
  }
  // The first and the last defensive slot 1..11 holding the player, 0 when
  // he is not there: one compare of the lineup's bytes, where a test of each
  // slot missed on nearly every throw.
  int DefFirstSlotOf(int player) const {
    if (player == 0) return 0;
    const std::uint32_t places = LineupMen(defLineup_).PlacesOf(player);
    return places != 0 ? std::countr_zero(places) : 0;
  }
  int DefSlotOf(int player) const {
    if (player == 0) return 0;
    const std::uint32_t places = LineupMen(defLineup_).PlacesOf(player);
    return places != 0 ? std::bit_width(places) - 1 : 0;
  }
  int OffTeamYear() const { return off.team.seasonYear; }
  int DefTeamYear() const { return def.team.seasonYear; }
  int OffYear(int slot) const { return Valid(slot) ? SeasonYearOf(OffBlock(slot).realSeason) : kSeasonYearByteBase; }
  int DefYear(int slot) const { return Valid(slot) ? SeasonYearOf(DefBlock(slot).realSeason) : kSeasonYearByteBase; }
  double CatchRatingOf(int slot) const { return Valid(slot) ? OffBlock(slot).ratings.receivingRating : 0; }
  double PassDefenseOf(int slot) const { return Valid(slot) ? DefBlock(slot).ratings.passDefenseRating : 0; }
  bool Blitzes(int defender) const { return Valid(defender) && game.defense.BlitzFlags[defender] != 0; }
  bool IsDoubled(int player) const;
  bool IsMan() const { return game.defense.CoverageKind.Is("MAN"); }
  bool IsZone() const { return game.defense.CoverageKind.Is("ZONE"); }
  bool InGame() const { return lg.GameInProgress; }
  // An evaluation inside a game while the offence is not the one calling.
  bool PreviewOffTheOffenseBox() const {
    return preview && InGame() && game.situation.PlayBoxState != PlayBoxCode::Offense;
  }
  bool SplitWideBack(int player) const;
  bool SplitWideEnd(int player) const;
  int ExtraBlockerMarks() const;
  int EraRow(int leagueCode) const { return leagueCode == 0 ? 1 : leagueCode; }
  // The player's alternate-reality figures while the rule is on, else null.
  const PassAlternateFactors* Alternate(int slot) const {
    if (!lg.AlternateRealityRule || lg.OffenseAlternate == nullptr || !Valid(slot)) return nullptr;
    return &(*lg.OffenseAlternate)[slot];
  }

 private:
  // The called formations' lineups, found once as the call starts: no stage
  // changes a formation or a lineup, and each read had gone back to the game
  // for the formation and tested its range (a formation out of range reads
  // as a lineup of nobody, as each read had answered).
  const FormationLineup& offLineup_;
  const FormationLineup& defLineup_;
  std::string routeText_;
  ShortWord route_;  // views routeText_
};

// The rush on the passer, softened at both ends of the scale.
double EffectivePassRush(double passRushTotal);

// The ceiling of the completion chance for the kind, before the final
// raise. `replayAndGameAttempts` and `gameAttempts` count the passer's throws
// (a fake punt's own cap reads them); `oddBacks` is the number of back slots
// held by players who are no defensive backs.
struct CompletionCapInputs {
  PassKind kind;
  int realAttempts = 0;
  int replayAndGameAttempts = 0;
  int gameAttempts = 0;
  bool routePlus = false;
  int coverRating = 5;
  bool coverManOutOfPosition = false;
  int oddBacks = 0;
};
double CompletionCapOf(const CompletionCapInputs& in);

// The touchdown field of the preview line: the odds, or " <.1" for a
// touchdown chance below a tenth of a percent.
std::string TouchdownOddsField(double touchdownChance, double odds);

void RunPassSetup(Call& call);
// Returns false for a "SECONDARY" throw, which goes straight on to the
// position checks of the rush stage.
bool RunPassAdjustments(Call& call);
void RunPassDumpOff(Call& call);
void RunPassRush(Call& call, bool secondaryThrow);
void RunPassCoverageDepth(Call& call);

// The yardage figures set back to their initialisers in place, their texts
// keeping their buffers.
void ResetPassYardageFigures(PassYardageFigures& y);

}  // namespace fb::pass
