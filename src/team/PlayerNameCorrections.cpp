/*
 * Runs one loaded player through an ordered table of corrections and changes his records in place.
 * CorrectPlayerNames checks the slot and hands each entry to the Apply overload for its type; a
 * keyed entry passes through MatchValue, then its conditions, then Assign. Field tests and
 * assignments both reach the storage through Resolve, which turns a field name into a pointer into
 * the side. Nothing is buffered, so a change is visible to the next assignment and the next entry,
 * and the order of the table is part of its meaning.
 */
#include "team/PlayerNameCorrections.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"
#include "team/PlayerSalary.h"

namespace fb {

namespace {

// Every text of the table fits its field; a longer one would be cut by the
// save anyway, and the entries after it must see what the save will write.
struct TextField {
  // Points into the PlaySide, which owns the string, so it is good only while the side stays in
  // place.
  std::string* text;
  std::size_t width;
};
using FieldRef = std::variant<std::uint8_t*, std::int16_t*, std::int32_t*, TextField>;

constexpr std::size_t kFullNameWidth = 20;
constexpr std::size_t kShortNameWidth = 10;
constexpr std::size_t kMarkWidth = 1;
constexpr std::size_t kPositionWidth = 5;
constexpr std::size_t kCollegeWidth = 30;
constexpr std::size_t kFirstNameWidth = kFullNameWidth;
// The key of a NamePrefix entry must have exactly this many characters, trailing blanks included.
constexpr std::size_t kNamePrefixLength = 5;
// Serves as both width and length in StoredPrefix, so a shorter team name is filled up to four
// characters.
constexpr std::size_t kTeamNamePrefixLength = 4;

// The player-card figures of the PlayerRecord, by their place in its arrays.
constexpr std::size_t kCardRunBlock = 1;
// This and kCardPassRush index baseDefenseRatings, while kCardRunBlock indexes
// baseBlockingRatings.
constexpr std::size_t kCardRunDefense = 0;
constexpr std::size_t kCardPassRush = 2;

// The running-back rule: carries above these give the lowest blocking
// rating where the files have none.
constexpr int kRunBlockCarries = 30;
// Both limits are exclusive: 31 carries earn the run rating, 101 the pass rating.
constexpr int kPassBlockCarries = 100;

// Maps a field name to the place where its value lives, typed so that the visitors in FieldHolds
// and Assign can choose between text and number. A numeric member must have one of the three
// integer types of FieldRef, or its return does not compile.
FieldRef Resolve(PlaySide& side, int slot, CorrectedField field) {
  PlayerBlock& b = side.players[slot];
  PlayerRecord& p = b.player;
  PlayerStatLine& s = b.realSeason;
  PlayerRatingsRecord& r = b.ratings;
  switch (field) {
    case CorrectedField::FullName:
      return TextField{&p.fullName, kFullNameWidth};
    case CorrectedField::ShortName:
      return TextField{&p.shortName, kShortNameWidth};
    case CorrectedField::Age:
    // Both names lead to the same member; the subtraction from the real-season year happens in
    // Assign.
    case CorrectedField::AgeFromBirthYear:
      return &p.age;
    case CorrectedField::DurabilityClass:
      return &p.durabilityBase;
    case CorrectedField::UniformNumber:
      return &p.uniformNumber;
    case CorrectedField::PenaltyMark:
      return TextField{&p.penaltyTendency, kMarkWidth};
    case CorrectedField::OffensePosition:
      return TextField{&p.offensePosition, kPositionWidth};
    case CorrectedField::DefensePosition:
      return TextField{&p.defensePosition, kPositionWidth};
    case CorrectedField::SpecialTeamsPosition:
      return TextField{&p.specialTeamsPosition, kPositionWidth};
    case CorrectedField::KickoffRating:
      return &p.kickoffAverage;
    case CorrectedField::KickReturnAgainst:
      return &p.kickoffReturnAdjustment;
    case CorrectedField::Salary:
      return &p.salary;
    case CorrectedField::CardRunBlock:
      return &p.baseBlockingRatings[kCardRunBlock];
    case CorrectedField::CardRunDefense:
      return &p.baseDefenseRatings[kCardRunDefense];
    case CorrectedField::CardPassRush:
      return &p.baseDefenseRatings[kCardPassRush];
    case CorrectedField::SeasonYearByte:
      return &s.seasonYearByte;
    case CorrectedField::Games:
      return &s.games;
    case CorrectedField::Fumbles:
      return &s.fumbles;
    case CorrectedField::FumblesRecovered:
      return &s.fumblesRecovered;
    case CorrectedField::RushingAttempts:
      return &s.rushingAttempts;
    case CorrectedField::RushingYards:
      return &s.rushingYards;
    case CorrectedField::RushingTouchdowns:
      return &s.rushingTouchdowns;
    case CorrectedField::LongestRun:
      return &s.longestRun;
    case CorrectedField::Receptions:
      return &s.receptions;
    case CorrectedField::ReceivingYards:
      return &s.receivingYards;
    case CorrectedField::LongestReception:
      return &s.longestReception;
    case CorrectedField::ReceivingTouchdowns:
      return &s.receivingTouchdowns;
    case CorrectedField::PassAttempts:
      return &s.passAttempts;
    case CorrectedField::Completions:
      return &s.completions;
    case CorrectedField::PassingYards:
      return &s.passingYards;
    case CorrectedField::PassingTouchdowns:
      return &s.passingTouchdowns;
    case CorrectedField::InterceptionsThrown:
      return &s.interceptionsThrown;
    case CorrectedField::LongestPass:
      return &s.longestPass;
    case CorrectedField::TimesSacked:
      return &s.timesSacked;
    case CorrectedField::Tackles:
      return &s.tackles;
    case CorrectedField::Sacks:
      return &s.sacks;
    case CorrectedField::Interceptions:
      return &s.interceptions;
    case CorrectedField::InterceptionReturnYards:
      return &s.interceptionReturnYards;
    case CorrectedField::InterceptionReturnTouchdowns:
      return &s.interceptionReturnTouchdowns;
    case CorrectedField::LongestInterceptionReturn:
      return &s.longestInterceptionReturn;
    case CorrectedField::KickReturns:
      return &s.kickReturns;
    case CorrectedField::KickReturnYards:
      return &s.kickReturnYards;
    case CorrectedField::LongestKickReturn:
      return &s.longestKickReturn;
    case CorrectedField::KickReturnTouchdowns:
      return &s.kickReturnTouchdowns;
    case CorrectedField::PuntReturns:
      return &s.puntReturns;
    case CorrectedField::PuntReturnYards:
      return &s.puntReturnYards;
    case CorrectedField::LongestPuntReturn:
      return &s.longestPuntReturn;
    case CorrectedField::PuntReturnTouchdowns:
      return &s.puntReturnTouchdowns;
    case CorrectedField::ExtraPointsAttempted:
      return &s.extraPointsAttempted;
    case CorrectedField::ExtraPointsMade:
      return &s.extraPointsMade;
    case CorrectedField::LongestFieldGoal:
      return &s.longestFieldGoal;
    case CorrectedField::Punts:
      return &s.punts;
    case CorrectedField::PuntingYards:
      return &s.puntingYards;
    case CorrectedField::LongestPunt:
      return &s.longestPunt;
    case CorrectedField::PuntsBlocked:
      return &s.puntsBlocked;
    case CorrectedField::RunBlockRating:
      return &r.runBlockRating;
    case CorrectedField::PassBlockRating:
      return &r.passBlockRating;
    case CorrectedField::RunDefenseRating:
      return &r.runDefenseRating;
    case CorrectedField::PassDefenseRating:
      return &r.passDefenseRating;
    case CorrectedField::PassRushRating:
      return &r.passRushRating;
    case CorrectedField::TotalDefenseRating:
      return &r.totalDefenseRating;
    case CorrectedField::ReceivingRating:
      return &r.receivingRating;
    case CorrectedField::ShortYardageRating:
      return &b.depth.shortYardageRating;
    case CorrectedField::BreakawayRating:
      return &b.depth.breakawayRating;
    case CorrectedField::DurabilityRating:
      return &b.depth.durabilityRating;
    case CorrectedField::College:
      return TextField{&b.profile.college, kCollegeWidth};
    case CorrectedField::CoverageRating:
      return &b.profile.coverageRating;
    case CorrectedField::FirstName:
      // Kept in an array of the side and not in the player block, which is why the function takes
      // side and slot.
      return TextField{&side.firstNames[slot], kFirstNameWidth};
  }
  // Each enumerator returns above; only a value outside the enum gets here.
  return TextField{&p.fullName, kFullNameWidth};
}

// Reads the year byte afresh on each call, so an entry that sets SeasonYearByte also shifts the
// year that later conditions and ages work with.
int RealSeasonYear(const PlayerBlock& b) { return b.realSeason.seasonYearByte + kSeasonYearByteBase; }

// The stored field is blank-padded to its width; memory keeps it without the
// padding on the right.
std::string StoredPrefix(const std::string& text, std::size_t width, std::size_t length) {
  // With width and length 4, "Abc" becomes "Abc " and "Abcdef" becomes "Abcd". Padding first makes
  // sure that exactly `length` characters come back, provided length does not exceed width.
  std::string padded = text.substr(0, width);
  padded.resize(width, ' ');
  return padded.substr(0, length);
}

// The caller compares the result with the key as it is written, untrimmed: a key for a trimmed
// field must carry no outer blanks, and a prefix key for a full name shorter than five characters
// must include the padding.
std::string MatchValue(const PlaySide& side, int slot, NameMatchField match) {
  const PlayerBlock& b = side.players[slot];
  switch (match) {
    case NameMatchField::FullName:
      return std::string(TrimBlanks(b.player.fullName));
    case NameMatchField::ShortName:
      return std::string(TrimBlanks(b.player.shortName));
    case NameMatchField::NamePrefix:
      return StoredPrefix(b.player.fullName, kFullNameWidth, kNamePrefixLength);
    case NameMatchField::College:
      return std::string(TrimBlanks(b.profile.college));
  }
  return {};
}

// AgeFromBirthYear is not converted here; its number would be compared with the age itself.
bool FieldHolds(PlaySide& side, int slot, const FieldValue& value) {
  return std::visit(
      [&](auto target) {
        // TextField is the only alternative that is not a pointer, so the other branch can
        // dereference whichever integer type it gets.
        if constexpr (std::is_same_v<decltype(target), TextField>) {
          return TrimBlanks(*target.text) == TrimBlanks(value.text);
        } else {
          // Widened to int before comparing, so a one-byte field never equals a number outside 0
          // to 255.
          return static_cast<int>(*target) == value.number;
        }
      },
      Resolve(side, slot, value.field));
}

bool PlayerNameCorrectionsHolds(PlaySide& side, int slot, std::string_view teamCity, const CorrectionCondition& c) {
  const int real = RealSeasonYear(side.players[slot]);
  const int season = side.team.seasonYear;
  const std::string teamNamePrefix = StoredPrefix(side.team.nickname, kTeamNamePrefixLength, kTeamNamePrefixLength);
  switch (c.kind) {
    case CorrectionConditionKind::RealYearEquals:
      return real == c.year;
    case CorrectionConditionKind::RealYearAfter:
      return real > c.year;
    case CorrectionConditionKind::RealYearBefore:
      return real < c.year;
    case CorrectionConditionKind::RealYearWithin:
      // Needs both years set: with lastYear left at its default of 0, a positive `year` can never
      // match.
      return real >= c.year && real <= c.lastYear;
    case CorrectionConditionKind::TeamSeasonEquals:
      return season == c.year;
    case CorrectionConditionKind::TeamSeasonBefore:
      return season < c.year;
    case CorrectionConditionKind::TeamCityEquals:
      return TrimBlanks(teamCity) == TrimBlanks(c.text);
    case CorrectionConditionKind::TeamNamePrefixEquals:
      // Neither side is trimmed here, so the condition for a three-letter team name must spell out
      // the fourth character as a blank.
      return teamNamePrefix == c.text;
    case CorrectionConditionKind::TeamNamePrefixDiffers:
      return teamNamePrefix != c.text;
    case CorrectionConditionKind::TeamAbbreviationEquals:
      return TrimBlanks(side.team.abbreviation) == TrimBlanks(c.text);
    case CorrectionConditionKind::FieldEquals:
      return FieldHolds(side, slot, c.value);
  }
  // A kind outside the enum fails, which makes the whole entry do nothing.
  return false;
}

void Assign(PlaySide& side, int slot, const FieldValue& value) {
  // Year byte 140 means 1990, so a birth year of 1965 gives age 25. If the same entry also sets
  // SeasonYearByte, that assignment must come first for the age to follow it.
  const int number = value.field == CorrectedField::AgeFromBirthYear ? RealSeasonYear(side.players[slot]) - value.number
                                                                     : value.number;
  std::visit(
      [&](auto target) {
        // Text is cut to the field's width. A number is narrowed to the field's type and has to
        // fit: 300 in a one-byte field would be kept as 44.
        if constexpr (std::is_same_v<decltype(target), TextField>) {
          *target.text = value.text.substr(0, target.width);
        } else {
          *target = static_cast<std::remove_pointer_t<decltype(target)>>(number);
        }
      },
      Resolve(side, slot, value.field));
}

// The conditions are joined by "and", with an empty list counting as met. They are checked before
// the first assignment, so an entry never tests its own changes.
void Apply(PlaySide& side, int slot, std::string_view teamCity, const KeyedNameCorrection& entry) {
  // The key is tested only once, so an assignment that rewrites the matched name does not stop the
  // ones after it.
  if (MatchValue(side, slot, entry.match) != entry.key) return;
  for (const CorrectionCondition& c : entry.conditions) {
    if (!PlayerNameCorrectionsHolds(side, slot, teamCity, c)) return;
  }
  for (const FieldValue& value : entry.assignments) Assign(side, slot, value);
}

// An exact comparison, so the lists must hold the names without outer blanks and in the same case
// as the record.
bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void Apply(PlaySide& side, int slot, const EraTables& era, const CoverageListsCorrection& entry) {
  PlayerBlock& b = side.players[slot];
  std::uint8_t& coverage = b.profile.coverageRating;
  // Only a rating of exactly 1 is open to change: 0 is left alone, and a player already raised to
  // 2 or 3 is not paid again on another run.
  if (RealSeasonYear(b) != kCoverageListsSeason || coverage != 1) return;
  const std::string_view name = TrimBlanks(b.player.fullName);
  // The first list wins for a name that stands in both.
  if (Listed(entry.coverThree, name)) {
    coverage = 3;
  } else if (Listed(entry.coverTwo, name)) {
    coverage = 2;
  }
  // Coverage was 1 on entry, so a value above 1 means that a list matched. The salary adds 50 for
  // coverage 1, 125 for 2 and 300 for 3, so it has to be computed after the rating is set. It
  // replaces the whole salary, including one assigned by an earlier entry.
  if (coverage > 1) ComputePlayerSalary(side, slot, era);
}

// Each rating is judged by itself: a back with 60 carries and both ratings at 0 gets run blocking
// 1 and keeps pass blocking 0.
void Apply(PlaySide& side, int slot, const RunningBackBlockingRule&) {
  PlayerBlock& b = side.players[slot];
  const std::string_view position = TrimBlanks(b.player.offensePosition);
  // The whole position must match, and it is read after earlier entries may have corrected it.
  if (position != "RB" && position != "RB-WR") return;
  const int carries = b.realSeason.rushingAttempts;
  if (b.ratings.runBlockRating == 0 && carries > kRunBlockCarries) b.ratings.runBlockRating = 1;
  if (b.ratings.passBlockRating == 0 && carries > kPassBlockCarries) b.ratings.passBlockRating = 1;
}

}  // namespace

std::span<const NameCorrectionEntry> BuiltInNameCorrections() {
  // Built on the first call and not changed afterwards, so the span handed out stays valid while
  // the program runs.
  static const std::vector<NameCorrectionEntry> table{RunningBackBlockingRule{}};
  return table;
}

void CorrectPlayerNames(PlaySide& side, int slot, std::string_view teamCity, const EraTables& era,
                        std::span<const NameCorrectionEntry> table) {
  // The helpers index by slot without a check and rely on this one; slots count from 1, and a bad
  // one is ignored silently.
  if (slot < 1 || slot > kMaxPlayerSlot) return;
  for (const NameCorrectionEntry& entry : table) {
    std::visit(
        [&](const auto& e) {
          using Entry = std::decay_t<decltype(e)>;
          // Chosen at compile time because the overloads take different arguments. A further entry
          // type would land in the last branch and need an Apply that takes side, slot and entry.
          if constexpr (std::is_same_v<Entry, KeyedNameCorrection>) {
            Apply(side, slot, teamCity, e);
          } else if constexpr (std::is_same_v<Entry, CoverageListsCorrection>) {
            Apply(side, slot, era, e);
          } else {
            Apply(side, slot, e);
          }
        },
        entry);
  }
}

}  // namespace fb
