#pragma once
// The built-in corrections of single players that the team load runs on
// every slot it accepts: misspelt or incomplete names and the wrong figures
// some season files carry for one player, kept as an ordered table of
// entries. Each entry compares one field of the player with its key, checks
// its conditions and then makes its assignments in order; later entries see
// what earlier ones changed. The changes stay in the loaded side until the
// team is saved, after which an entry keyed by a misspelling no longer
// matches.
//
// The rows name real players, so the built-in table ships without them: it
// holds only the rule for running backs with blocking ratings of 0, which
// names nobody.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fb {

struct PlaySide;
struct EraTables;

// A field of the player's loaded records that an entry can test or set.
// Statistics are those of the real season.
enum class CorrectedField {
  // PlayerRecord.
  FullName,
  ShortName,
  Age,
  DurabilityClass,
  UniformNumber,
  PenaltyMark,
  OffensePosition,
  DefensePosition,
  SpecialTeamsPosition,
  KickoffRating,
  KickReturnAgainst,
  Salary,
  CardRunBlock,
  CardRunDefense,
  CardPassRush,
  // PlayerStatLine of the real season.
  SeasonYearByte,
  Games,
  Fumbles,
  FumblesRecovered,
  RushingAttempts,
  RushingYards,
  RushingTouchdowns,
  LongestRun,
  Receptions,
  ReceivingYards,
  LongestReception,
  ReceivingTouchdowns,
  PassAttempts,
  Completions,
  PassingYards,
  PassingTouchdowns,
  InterceptionsThrown,
  LongestPass,
  TimesSacked,
  Tackles,
  Sacks,
  Interceptions,
  InterceptionReturnYards,
  InterceptionReturnTouchdowns,
  LongestInterceptionReturn,
  KickReturns,
  KickReturnYards,
  LongestKickReturn,
  KickReturnTouchdowns,
  PuntReturns,
  PuntReturnYards,
  LongestPuntReturn,
  PuntReturnTouchdowns,
  ExtraPointsAttempted,
  ExtraPointsMade,
  LongestFieldGoal,
  Punts,
  PuntingYards,
  LongestPunt,
  PuntsBlocked,
  // PlayerRatingsRecord.
  RunBlockRating,
  PassBlockRating,
  RunDefenseRating,
  PassDefenseRating,
  PassRushRating,
  TotalDefenseRating,
  ReceivingRating,
  // PlayerDepthRecord.
  ShortYardageRating,
  BreakawayRating,
  DurabilityRating,
  // PlayerProfile.
  College,
  CoverageRating,
  // The side's split first name, which the load later splits afresh from
  // the full name.
  FirstName,
  // Assignments only: the age becomes the real-season year minus `number`,
  // a year of birth.
  AgeFromBirthYear,
};

// A field with a number or a text; numbers are stored as they stand, texts
// left-aligned and cut to the field's width.
struct FieldValue {
  CorrectedField field = CorrectedField::FullName;
  int number = 0;
  std::string text;
};

enum class NameMatchField {
  FullName,    // trimmed
  ShortName,   // trimmed
  NamePrefix,  // the first five characters of the full name as stored
  College,     // trimmed
};

enum class CorrectionConditionKind {
  // The player's real-season year (1850 plus its year byte).
  RealYearEquals,
  RealYearAfter,
  RealYearBefore,
  RealYearWithin,  // `year` to `lastYear`, both included
  // The loaded team's season.
  TeamSeasonEquals,
  TeamSeasonBefore,
  TeamCityEquals,
  // The first four characters of the team name.
  TeamNamePrefixEquals,
  TeamNamePrefixDiffers,
  TeamAbbreviationEquals,
  // `value` holds the field and its number or text; a text field is
  // compared trimmed.
  FieldEquals,
};

struct CorrectionCondition {
  CorrectionConditionKind kind = CorrectionConditionKind::RealYearEquals;
  int year = 0;
  int lastYear = 0;
  std::string text;  // city, name prefix or abbreviation
  FieldValue value;
};

struct KeyedNameCorrection {
  NameMatchField match = NameMatchField::FullName;
  std::string key;
  std::vector<CorrectionCondition> conditions;
  std::vector<FieldValue> assignments;
};

// Special-teams coverage of one season's players, given by two lists of full
// names: players of the first list cover at 3, of the second at 2, and are
// paid afresh for it. Only players of that season still at coverage 1 are
// looked at.
struct CoverageListsCorrection {
  std::vector<std::string> coverThree;
  std::vector<std::string> coverTwo;
};

// Running backs the season files left without any blocking rating get the
// lowest one once their carries show they were on the field enough.
struct RunningBackBlockingRule {};

using NameCorrectionEntry = std::variant<KeyedNameCorrection, CoverageListsCorrection, RunningBackBlockingRule>;

// The season of the coverage lists.
constexpr int kCoverageListsSeason = 2017;

std::span<const NameCorrectionEntry> BuiltInNameCorrections();

// Runs the player of `slot` through `table`. `teamCity` is the city of the
// team being loaded as the league's city list holds it; `era` serves the
// salary computation of the coverage lists.
void CorrectPlayerNames(PlaySide& side, int slot, std::string_view teamCity, const EraTables& era,
                        std::span<const NameCorrectionEntry> table = BuiltInNameCorrections());

}  // namespace fb
