/*
 * Moves one player's data between a team side's records and a set of named text boxes, and back.
 * Loading turns the records into text, and a blank entry with a few defaults serves a new player.
 * The check corrects some boxes in place and returns a message if the entry is refused; it belongs
 * before the store, which clamps or skips bad numbers instead of reporting them. For a new player,
 * a free slot is found and prepared before the store. One table of stat boxes drives loading,
 * range checks and storing, so the three stay in step.
 */
#include "roster/PlayerEntry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "roster/RatingsConversion.h"

namespace fb {

namespace {

using S = PlayerStatLine;

// The first string is the key under which the box's text is kept, the second its caption. The
// inches box has an empty caption and follows the feet box, which carries the caption for height.
constexpr EntryBox kGeneralBoxes[] = {
    {"FTEXT", "Full Name"}, {"STEXT", "Short Name"},    {"SALARYTEXT", "Salary"},     {"POTEXT", "Off"},
    {"PDTEXT", "Def"},      {"PSTEXT", "Special"},      {"AGEText", "Age"},           {"CurrentInjury", "Current Inj"},
    {"GText", "Games"},     {"UniformText", "Uniform"}, {"WeightText", "Weight"},     {"HeightFtText", "Height"},
    {"HeightInText", ""},   {"CollegeText", "College"}, {"NicknameText", "Nickname"}, {"PenaltyText", "Penalty"},
};

constexpr EntryBox kRatingBoxes[] = {
    {"BKRTEXT", "Run Block"},          {"BKPTEXT", "Pass Block"},    {"DFRNTEXT", "Run Def"},
    {"DFPSTEXT", "Pass Def"},          {"DFRHTEXT", "Pass Rush"},    {"DURABILITYTEXT", "Durability"},
    {"STYLETEXT", "Rushing Style"},    {"BREAKTEXT", "Breakaway"},   {"SHORTTEXT", "Short Yardage"},
    {"KOAVTEXT", "KO Distance"},       {"KOAJTEXT", "Kick Ret Adj"}, {"RecRateText", "Catch"},
    {"StCoverageText", "ST Coverage"},
};

// Describes a stat held in an unsigned byte. The other member pointer stays null, and the loops
// over the table test byteField to tell the two kinds apart, so exactly one pointer must be set.
constexpr StatEntryBox B(std::string_view name, std::string_view caption, std::uint8_t S::*field) {
  return {name, caption, field, nullptr};
}
// Describes a stat held in a signed 16-bit field. With byteField null, the loops take this pointer
// and allow -32768 to 32767.
constexpr StatEntryBox I(std::string_view name, std::string_view caption, std::int16_t S::*field) {
  return {name, caption, nullptr, field};
}

// Yardage uses the signed 16-bit kind, so a loss such as -12 can be entered, while touchdowns and
// first downs are bytes and stop at 255.
constexpr StatEntryBox kRushing[] = {
    I("RNATTEXT", "Rushing Att", &S::rushingAttempts),  I("RNYDTEXT", "Rushing Yards", &S::rushingYards),
    I("RNLGTEXT", "Rushing Lg", &S::longestRun),        B("RNTDTEXT", "Rushing TD", &S::rushingTouchdowns),
    B("RNFDTEXT", "Rushing Fd", &S::rushingFirstDowns), B("RN10TEXT", "Rushing 10+", &S::runsOf10Plus),
};
constexpr StatEntryBox kReceiving[] = {
    B("CANOTEXT", "Receiving No", &S::receptions),
    I("CAYDTEXT", "Receiving Yards", &S::receivingYards),
    I("CALGTEXT", "Receiving Lg", &S::longestReception),
    B("CATDTEXT", "Receiving TD", &S::receivingTouchdowns),
    B("CADROPTEXT", "Receiving Dp", &S::drops),
    I("CARACTEXT", "Receiving RAC", &S::yardsAfterCatch),
    B("CAFDTEXT", "Receiving Fd", &S::receivingFirstDowns),
    B("CA25TEXT", "Receiving 25+", &S::receptionsOf25Plus),
};
constexpr StatEntryBox kPassing[] = {
    I("PAATTEXT", "Passing Att", &S::passAttempts),        I("PACMTEXT", "Passing Cmp", &S::completions),
    I("PAYDTEXT", "Passing Yards", &S::passingYards),      I("PALGTEXT", "Passing Lg", &S::longestPass),
    B("PAINTEXT", "Passing Int", &S::interceptionsThrown), B("PATDTEXT", "Passing TD", &S::passingTouchdowns),
    B("PASKTEXT", "Passing Sk", &S::timesSacked),          B("PABADTEXT", "Passing Bad", &S::badPasses),
    B("PA25TEXT", "Passing 25+", &S::completionsOf25Plus),
};
constexpr StatEntryBox kInterceptions[] = {
    B("INNOTEXT", "Ints No", &S::interceptions),
    I("INYDTEXT", "Ints Yards", &S::interceptionReturnYards),
    I("INLGTEXT", "Ints Long", &S::longestInterceptionReturn),
    B("INTDTEXT", "Ints TD", &S::interceptionReturnTouchdowns),
};
constexpr StatEntryBox kDefense[] = {
    B("TKTEXT", "Defense Tkl", &S::tackles),
    B("SKTEXT", "Defense Sk", &S::sacks),
    I("SKYDSTEXT", "Defense Sk Yds", &S::sackYards),
    B("DEFLECTTEXT", "Defense Def", &S::passesDeflected),
    B("HURRYTEXT", "Defense Hur", &S::hurries),
    B("STUFTEXT", "Defense Stf", &S::stuffs),
    I("STUFYDSTEXT", "Defense Stf Yds", &S::stuffYards),
    B("SFTEXT", "Defense Safety", &S::safeties),
};
constexpr StatEntryBox kFumbles[] = {
    B("FMNOTEXT", "Fumbles No", &S::fumbles),
    B("FMRCTEXT", "Fumbles Rec", &S::fumblesRecovered),
    B("FMTDTEXT", "Fumbles TD", &S::fumbleReturnTouchdowns),
};
// The box name is a shared constant because LoadPlayerEntry compares against it to show a zero
// here, where other stats show an empty box.
constexpr StatEntryBox kForcedFumbles[] = {
    B(kForcedFumblesBox, "FF", &S::forcedFumbles),
};
constexpr StatEntryBox kKickReturns[] = {
    B("KRNOTEXT", "Kick Ret No", &S::kickReturns),
    I("KRYDTEXT", "Kick Ret Yards", &S::kickReturnYards),
    I("KRLGTEXT", "Kick Ret Lg", &S::longestKickReturn),
    B("KRTDTEXT", "Kick Ret TD", &S::kickReturnTouchdowns),
};
constexpr StatEntryBox kPuntReturns[] = {
    I("PRNOTEXT", "Punt Ret No", &S::puntReturns),          B("PRFCTEXT", "Punt Ret FC", &S::fairCatches),
    I("PRYDTEXT", "Punt Ret Yards", &S::puntReturnYards),   I("PRLGTEXT", "Punt Ret Lg", &S::longestPuntReturn),
    B("PRTDTEXT", "Punt Ret TD", &S::puntReturnTouchdowns),
};
constexpr StatEntryBox kKicking[] = {
    B("XPATEXT", "Kicking XPA", &S::extraPointsAttempted), B("XPMTEXT", "Kicking XPM", &S::extraPointsMade),
    B("FGATEXT", "Kicking FGA", &S::fieldGoalsAttempted),  B("FGMTEXT", "Kicking FGM", &S::fieldGoalsMade),
    B("FGLTEXT", "Kicking Lg", &S::longestFieldGoal),
};
constexpr StatEntryBox kPunting[] = {
    B("PTNOTEXT", "Punt No", &S::punts),
    I("PTYDTEXT", "Punt Yards", &S::puntingYards),
    I("PTLGTEXT", "Punt Lg", &S::longestPunt),
    B("PTTBTEXT", "Punt Tb", &S::puntTouchbacks),
    B("PTBKTEXT", "Punt Bk", &S::puntsBlocked),
    B("PTIN20TEXT", "Punt 20", &S::puntsInside20),
    B("PTNOALTEXT", "Punt Ret", &S::puntsReturned),
    I("PTYDALTEXT", "Punt Allow", &S::puntReturnYardsAllowed),
};

// A stat box added to one of these groups is loaded, blanked for a new player, range checked and
// stored with no further code. One left out of the groups gets none of that.
constexpr StatEntryGroup kStatGroups[] = {
    {"Rushing", "Att     Yards   Lg    TD   Fd   10+", kRushing},
    {"Receiving", " No    Yards  Lg   TD   Dp   RAC   Fd  25+", kReceiving},
    {"Passing", "Att    Cmp  Yards   Lg    Int   TD    Sk  Bad 25+", kPassing},
    {"Ints", "No Yards  Long TD", kInterceptions},
    {"Defense", "Tkl    Sk/ Yds  Def  Hur  Stf/Yds  Safety", kDefense},
    {"Fumbles", "No  Rec TD", kFumbles},
    {"FF", "", kForcedFumbles},
    {"Kick Ret", "No   Yards    Lg  TD", kKickReturns},
    {"Punt Ret", "No   FC Yards  Lg  TD", kPuntReturns},
    {"Kicking", "XPA  XPM FGA  FGM    Lg", kKicking},
    {"Punt", "No    Yards   Lg   Tb   Bk   20   Ret  Allow", kPunting},
};

// The limits are doubles because box values are compared as doubles, before any narrowing to the
// field's type.
constexpr double kByteLow = 0;
constexpr double kByteHigh = std::numeric_limits<std::uint8_t>::max();
constexpr double kIntegerLow = std::numeric_limits<std::int16_t>::min();
constexpr double kIntegerHigh = std::numeric_limits<std::int16_t>::max();

// The qualifier keeps the sign typed after the durability number, apart from the number itself: 4+
// is stored as rating 4 with qualifier 101.
constexpr int kPlainDurability = 100;
constexpr int kStrongDurability = 101;  // the box ends in "+"
constexpr int kWeakDurability = 99;     // the box ends in "-"
constexpr int kHighestSalary = 32000;
constexpr int kOldestAge = 99;
constexpr int kHighestCatch = 13;
constexpr int kHighestCoverage = 3;
// Serves both as the lower limit in CheckPlayerEntry and as the floor LoadPlayerEntry applies, so
// a loaded kickoff distance does not fail the check for being short.
constexpr int kShortestKickoff = 40;
constexpr int kLongestKickoff = 75;
constexpr int kLinebackerPassDefenseCap = 3;
constexpr std::uint8_t kUnsetUsageSetting = 3;
// The usage situations of a new player's profile that start cleared: the
// first five of each ten-byte table.
constexpr std::size_t kClearedUsageSituations = 5;

// A box missing from the map reads as empty text. The empty string is static so that the returned
// reference stays valid; a reference to a found box lasts until that box is changed or removed.
const std::string& Text(const PlayerEntryBoxes& boxes, std::string_view name) {
  static const std::string kEmpty;
  const auto found = boxes.find(name);
  return found == boxes.end() ? kEmpty : found->second;
}

void SetText(PlayerEntryBoxes& boxes, std::string_view name, std::string text) {
  boxes.insert_or_assign(std::string(name), std::move(text));
}

// Whole numbers round halves to the even neighbour.
double Rounded(double value) { return std::nearbyint(value); }

// The unrounded value, which most rules in CheckPlayerEntry compare against their limits.
double BoxNumber(const PlayerEntryBoxes& boxes, std::string_view name) { return LeadingNumber(Text(boxes, name)); }
// The field range checks and the store both read numbers through this, so the value tested is the
// value stored: 2.5 becomes 2 and 3.5 becomes 4 under the default rounding mode.
double RoundedBox(const PlayerEntryBoxes& boxes, std::string_view name) { return Rounded(BoxNumber(boxes, name)); }

// Only for boxes the checks have found to fit.
std::uint8_t ByteBox(const PlayerEntryBoxes& boxes, std::string_view name) {
  // The clamp comes before the cast because converting a double outside the target's range is
  // undefined in C++. An unchecked 300 would be stored as 255.
  return static_cast<std::uint8_t>(std::clamp(RoundedBox(boxes, name), kByteLow, kByteHigh));
}
std::int16_t IntegerBox(const PlayerEntryBoxes& boxes, std::string_view name) {
  return static_cast<std::int16_t>(std::clamp(RoundedBox(boxes, name), kIntegerLow, kIntegerHigh));
}

// Text shorter than the width comes back whole. The width counts chars, not displayed letters.
std::string Cut(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

// The match is exact, including case and blanks, so callers trim the code first where blanks are
// to be ignored.
bool OneOf(std::string_view code, std::span<const std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}
// Lets a call write its codes in braces. The list lives only as long as the call, and nothing here
// keeps hold of it.
bool OneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// These three groups set the blocking limits in CheckPlayerEntry. QB, QB-WR and QB-RB are in none
// of them, so both of their blocking boxes are set to 0.
constexpr std::string_view kLinemen[] = {"C", "G", "T", "C-G", "C-T", "OL", "G-T"};
constexpr std::string_view kRunningBacks[] = {"RB", "RB-WR"};
constexpr std::string_view kTightEnds[] = {"TE", "TE-WR", "HB"};
// The empty entry at the head of this list and of the next two accepts a player with no position
// of that kind. CheckPlayerEntry tests separately that at least one of the three positions is
// filled.
constexpr std::string_view kSpecialTeamsCodes[] = {"", "ALL", "RET", "K", "P", "K-P", "PR", "KR"};
constexpr std::string_view kDefenseCodes[] = {"",    "DT",  "DE", "DL", "DE-LB", "LB",
                                              "OLB", "ILB", "DB", "CB", "S",     "LB-S"};
constexpr std::string_view kOffenseCodes[] = {"",      "HB", "QB", "RB", "TE",  "RB-WR", "WR", "TE-WR", "QB-WR",
                                              "QB-RB", "C",  "G",  "T",  "C-G", "C-T",   "OL", "G-T"};
// DE-LB is not listed, so such a player keeps his pass defense rating where a pure lineman's is
// set to 0.
constexpr std::string_view kDefensiveLinemen[] = {"DE", "DT", "DL"};

std::string Shown(int value) { return std::to_string(value); }

// A number that does not fit the field it goes to is refused: stored as it
// stands it would wrap into a different value.
struct FieldRange {
  std::string_view box;
  std::string_view caption;
  double low;
  double high;
};

// The detour through a whole number keeps the decimals out of the message: 255 rather than
// 255.000000.
std::string RangeText(double value) { return std::to_string(static_cast<long long>(value)); }

// Returns the message for the first number that does not fit, or nothing when all fit. Boxes with
// narrower limits of their own, such as breakaway and kickoff distance, are tested in
// CheckPlayerEntry instead. Salary, age and catch are not tested here, since StorePlayerEntry has
// its own handling for values out of range.
std::optional<std::string> FirstUnfitNumber(const PlayerEntryBoxes& boxes) {
  static const FieldRange kRanges[] = {
      {"GText", "Games", kByteLow, kByteHigh},
      {"UniformText", "Uniform", kByteLow, kByteHigh},
      {"WeightText", "Weight", kIntegerLow, kIntegerHigh},
      {"HeightFtText", "Height (feet)", kByteLow, kByteHigh},
      {"HeightInText", "Height (inches)", kByteLow, kByteHigh},
      {"BKRTEXT", "Run Block", kByteLow, kByteHigh},
      {"BKPTEXT", "Pass Block", kByteLow, kByteHigh},
      {"DFRNTEXT", "Run Def", kByteLow, kByteHigh},
      {"DFPSTEXT", "Pass Def", kByteLow, kByteHigh},
      {"DFRHTEXT", "Pass Rush", kByteLow, kByteHigh},
      {"DURABILITYTEXT", "Durability", kByteLow, kByteHigh},
      {"KOAJTEXT", "Kick Ret Adj", kIntegerLow, kIntegerHigh},
  };
  const auto refusal = [](std::string_view caption, double low, double high) {
    return std::string(caption) + " must be a number from " + RangeText(low) + " to " + RangeText(high);
  };
  for (const FieldRange& range : kRanges) {
    // Rounding comes first, so 255.4 counts as 255 and passes, while 255.5 becomes 256 and is
    // refused.
    const double value = RoundedBox(boxes, range.box);
    if (value < range.low || value > range.high) return refusal(range.caption, range.low, range.high);
  }
  // A negative injury count is left unstored rather than refused.
  if (RoundedBox(boxes, "CurrentInjury") > kByteHigh) return refusal("Current Inj", kByteLow, kByteHigh);
  for (const StatEntryGroup& group : kStatGroups) {
    for (const StatEntryBox& box : group.boxes) {
      // The limits follow the kind of field the box feeds: 256 rushing touchdowns are refused with
      // the range 0 to 255, but 256 rushing yards fit.
      const double low = box.byteField ? kByteLow : kIntegerLow;
      const double high = box.byteField ? kByteHigh : kIntegerHigh;
      const double value = RoundedBox(boxes, box.name);
      if (value < low || value > high) return refusal(box.caption, low, high);
    }
  }
  return std::nullopt;
}

// Rewrites the box text itself, so later reads, the range check and the store all see 0. Text that
// is not negative stays as typed.
void ZeroIfNegative(PlayerEntryBoxes& boxes, std::string_view name) {
  if (BoxNumber(boxes, name) < 0) SetText(boxes, name, "0");
}

// Entries hold slot numbers, and 0 marks an empty place; that works because player slots are
// counted from 1.
template <class T>
void ClearSlotEntries(T& table, int slot) {
  for (auto& entry : table)
    if (entry == slot) entry = 0;
}

}  // namespace

// The three spans point at constant tables with static storage, so they stay valid for the whole
// run.
std::span<const EntryBox> GeneralEntryBoxes() { return kGeneralBoxes; }
std::span<const EntryBox> RatingEntryBoxes() { return kRatingBoxes; }
std::span<const StatEntryGroup> StatEntryGroups() { return kStatGroups; }

// The slot is used directly as an index, so the caller must pass a valid one. The set picks which
// of the player's stat lines fills the games and stat boxes; the other boxes do not depend on it.
PlayerEntryBoxes LoadPlayerEntry(const PlaySide& side, int slot, StatsKindCode set) {
  const PlayerBlock& b = side.players[slot];
  const PlayerRecord& p = b.player;
  const PlayerRatingsRecord& r = b.ratings;
  const PlayerDepthRecord& d = b.depth;
  const PlayerProfile& profile = b.profile;
  const PlayerStatLine& line = PlayerStats(side, set, slot);

  PlayerEntryBoxes boxes;
  SetText(boxes, "PenaltyText", p.penaltyTendency);
  SetText(boxes, "AGEText", Shown(p.age));
  SetText(boxes, "FTEXT", std::string(TrimRightBlanks(p.fullName)));
  SetText(boxes, "STEXT", std::string(TrimRightBlanks(p.shortName)));
  SetText(boxes, "NicknameText", std::string(TrimBlanks(side.load.nicknames[slot].nickname)));
  SetText(boxes, "CollegeText", std::string(TrimBlanks(profile.college)));
  SetText(boxes, "HeightFtText", Shown(profile.heightFeet));
  SetText(boxes, "HeightInText", Shown(profile.heightInches));
  SetText(boxes, "WeightText", Shown(profile.weight));
  SetText(boxes, "UniformText", Shown(p.uniformNumber));
  SetText(boxes, "SALARYTEXT", Shown(p.salary));
  SetText(boxes, "POTEXT", std::string(TrimRightBlanks(p.offensePosition)));
  SetText(boxes, "PDTEXT", std::string(TrimRightBlanks(p.defensePosition)));
  SetText(boxes, "PSTEXT", std::string(TrimRightBlanks(p.specialTeamsPosition)));
  SetText(boxes, "CurrentInjury", Shown(p.injuryGames));
  SetText(boxes, "GText", line.games == 0 ? std::string() : Shown(line.games));
  SetText(boxes, "BKRTEXT", Shown(r.runBlockRating));
  SetText(boxes, "BKPTEXT", Shown(r.passBlockRating));
  SetText(boxes, "DFRNTEXT", Shown(r.runDefenseRating));
  SetText(boxes, "DFPSTEXT", Shown(r.passDefenseRating));
  SetText(boxes, "DFRHTEXT", Shown(r.passRushRating));
  SetText(boxes, "RecRateText", Shown(r.receivingRating));
  SetText(boxes, "StCoverageText", Shown(profile.coverageRating));
  // Joins two fields into one text: rating 4 with qualifier 101 shows as 4+, with 99 as 4-, and
  // with any other value as a bare 4. StorePlayerEntry splits them again.
  std::string durability = Shown(d.durabilityRating);
  if (d.durabilityQualifier == kStrongDurability) durability += '+';
  if (d.durabilityQualifier == kWeakDurability) durability += '-';
  SetText(boxes, "DURABILITYTEXT", durability);
  SetText(boxes, "STYLETEXT", p.rushingStyle);
  SetText(boxes, "BREAKTEXT", Shown(d.breakawayRating));
  SetText(boxes, "SHORTTEXT", Shown(d.shortYardageRating));
  // Kickoffs shorter than the shortest the checks accept show as that.
  SetText(boxes, "KOAVTEXT", Shown(std::max<int>(p.kickoffAverage, kShortestKickoff)));
  SetText(boxes, "KOAJTEXT", Shown(p.kickoffReturnAdjustment));
  for (const StatEntryGroup& group : kStatGroups) {
    for (const StatEntryBox& box : group.boxes) {
      // Both kinds widen to int here, so a byte is shown as a number and not as a character.
      const int value = box.byteField ? line.*box.byteField : line.*box.integerField;
      SetText(boxes, box.name, value == 0 && box.name != kForcedFumblesBox ? std::string() : Shown(value));
    }
  }
  return boxes;
}

// Blanking comes first so that every box exists in the map; done later it would wipe the defaults.
// The defaults satisfy the limits on style, breakaway, short yardage and kickoff distance, but the
// names and positions are still empty, so the entry does not pass CheckPlayerEntry until they are
// filled in.
PlayerEntryBoxes NewPlayerEntry() {
  PlayerEntryBoxes boxes;
  for (const EntryBox& box : kGeneralBoxes) SetText(boxes, box.name, "");
  for (const EntryBox& box : kRatingBoxes) SetText(boxes, box.name, "");
  for (const StatEntryGroup& group : kStatGroups)
    for (const StatEntryBox& box : group.boxes) SetText(boxes, box.name, "");
  SetText(boxes, "DURABILITYTEXT", "4");
  SetText(boxes, "KOAJTEXT", "0");
  SetText(boxes, "KOAVTEXT", "55");
  SetText(boxes, "STYLETEXT", "O");
  SetText(boxes, "BREAKTEXT", "1");
  SetText(boxes, "SHORTTEXT", "1");
  SetText(boxes, "AGEText", "0");
  SetText(boxes, "SALARYTEXT", "100");
  return boxes;
}

// Returns nothing when the entry may be stored. The boxes can change even when a message comes
// back, because negative ratings and ratings that do not apply to the position are reset along the
// way.
std::optional<std::string> CheckPlayerEntry(PlayerEntryBoxes& boxes) {
  std::optional<std::string> pending;
  // A later failure replaces an earlier one, and checking goes on after each. With a bad rushing
  // style and no short name, the caller gets the message about the short name.
  const auto fail = [&pending](std::string_view message) { pending = std::string(message); };
  const auto number = [&boxes](std::string_view name) { return BoxNumber(boxes, name); };

  const double coverage = number("StCoverageText");
  if (coverage < 0 || coverage > kHighestCoverage) fail("Invalid ST Coverage Rating");

  const double attempts = number("PAATTEXT");
  const double completions = number("PACMTEXT");
  if (completions > attempts) fail("Invalid passing stats");
  // An interception needs an attempt that was not completed. With 30 attempts and 18 completions,
  // 12 interceptions pass and 13 fail; touchdown passes may go up to the 18 completions.
  if (number("PAINTEXT") > attempts - completions) fail("Invalid passing stats");
  if (number("PATDTEXT") > completions) fail("Invalid passing stats");

  const double shortYardage = number("SHORTTEXT");
  // The limits here apply before rounding, so 10.4 is refused although it would round to 10.
  if (shortYardage < 1 || shortYardage > 10) fail("Short yardage rating must be 1-10");
  const double breakaway = number("BREAKTEXT");
  if (breakaway < 1 || breakaway > 10) fail("Breakaway rating must be 1-10");

  // The text is compared untrimmed, so it must be exactly one of these capital letters.
  if (!OneOf(Text(boxes, "STYLETEXT"), {"I", "O", "B", "Q"})) fail("Rushing style must be B,O,I, or Q");

  const double kickoff = number("KOAVTEXT");
  if (kickoff < kShortestKickoff || kickoff > kLongestKickoff) fail("Kickoff distance must be 40-75");

  // Blanks are trimmed on the right only. A code with a leading blank matches no list and is
  // refused as an invalid position.
  const std::string offense(TrimRightBlanks(Text(boxes, "POTEXT")));
  const std::string defense(TrimRightBlanks(Text(boxes, "PDTEXT")));
  const std::string special(TrimRightBlanks(Text(boxes, "PSTEXT")));

  // Negatives become 0 before the limits are tested, so most groups need just an upper limit.
  // Tight ends also have a lower limit of 1, so a negative entry still fails for them.
  ZeroIfNegative(boxes, "BKRTEXT");
  const double runBlock = number("BKRTEXT");
  if (OneOf(offense, kLinemen)) {
    if (runBlock > 11) fail("Lineman must have a run block rating from 0-11");
  } else if (OneOf(offense, kRunningBacks)) {
    if (runBlock > 7) fail("Running Backs must have a run block rating from 0-7");
  } else if (OneOf(offense, kTightEnds)) {
    if (runBlock < 1 || runBlock > 7) fail("Tight Ends must have run block ratings from 1-7");
  } else if (offense == "WR") {
    if (runBlock > 1) fail("Receivers must have run block ratings from 0-1");
  } else {
    // Quarterbacks, and players with no blocking position, block for no one.
    SetText(boxes, "BKRTEXT", "0");
  }

  ZeroIfNegative(boxes, "DFRNTEXT");
  ZeroIfNegative(boxes, "DFPSTEXT");
  ZeroIfNegative(boxes, "DFRHTEXT");
  // Whatever was typed here for a defensive lineman is replaced before the range check, so even a
  // number too large for the field is not refused.
  if (OneOf(defense, kDefensiveLinemen)) SetText(boxes, "DFPSTEXT", "0");

  ZeroIfNegative(boxes, "BKPTEXT");
  const double passBlock = number("BKPTEXT");
  if (OneOf(offense, kLinemen)) {
    if (passBlock > 11) fail("Lineman must have a pass block rating from 0-11");
  } else if (OneOf(offense, kRunningBacks)) {
    if (passBlock > 5) fail("Running Backs must have a pass block rating from 1-5");
  } else if (OneOf(offense, kTightEnds)) {
    if (passBlock > 7) fail("Tight Ends must have a pass block rating from 1-7");
  } else {
    // Quarterbacks and receivers among them.
    SetText(boxes, "BKPTEXT", "0");
  }

  // No upper limit is tested for this rating. StorePlayerEntry ignores a value above 13 and keeps
  // the old one.
  ZeroIfNegative(boxes, "RecRateText");

  if (!OneOf(special, kSpecialTeamsCodes)) fail("Invalid Special Teams Position");
  if (!OneOf(defense, kDefenseCodes)) fail("Invalid Defensive Position");
  if (!OneOf(offense, kOffenseCodes)) fail("Invalid Offensive Position");

  if (TrimBlanks(offense).empty() && TrimBlanks(defense).empty() && TrimBlanks(special).empty())
    fail("Every Player Must Have At Least One Position");

  if (TrimBlanks(Text(boxes, "STEXT")).empty()) fail("A Short Name Must Be Entered");
  // An empty salary is filled in rather than refused, with the same 100 that NewPlayerEntry
  // offers.
  if (TrimBlanks(Text(boxes, "SALARYTEXT")).empty()) SetText(boxes, "SALARYTEXT", "100");
  if (TrimBlanks(Text(boxes, "FTEXT")).empty()) fail("A Full Name Must Be Entered");

  // Must follow the resets above, or a negative blocking rating would be refused instead of
  // becoming 0. Being last, its message also takes the place of earlier ones.
  if (auto unfit = FirstUnfitNumber(boxes)) fail(*unfit);
  return pending;
}

// Expects boxes that have been through CheckPlayerEntry. A false result means just that the
// penalty text was not a plus, a minus or blank and the old value was kept; the rest of the entry
// is stored all the same.
bool StorePlayerEntry(PlaySide& side, int slot, StatsKindCode set, const PlayerEntryBoxes& boxes) {
  PlayerBlock& b = side.players[slot];
  PlayerRecord& p = b.player;
  PlayerRatingsRecord& r = b.ratings;
  PlayerDepthRecord& d = b.depth;
  PlayerProfile& profile = b.profile;
  PlayerStatLine& line = PlayerStats(side, set, slot);

  p.fullName = Cut(Text(boxes, "FTEXT"), 20);
  p.shortName = Cut(Text(boxes, "STEXT"), 10);
  // The side keeps its own list of short names, which must change together with the record, cut to
  // the same 10 characters.
  side.shortNames[slot] = p.shortName;
  side.load.nicknames[slot].nickname = Cut(TrimBlanks(Text(boxes, "NicknameText")), NicknameRecord::kNicknameWidth);
  profile.college = Cut(TrimBlanks(Text(boxes, "CollegeText")), 30);
  profile.heightFeet = ByteBox(boxes, "HeightFtText");
  profile.heightInches = ByteBox(boxes, "HeightInText");
  profile.weight = IntegerBox(boxes, "WeightText");
  p.uniformNumber = ByteBox(boxes, "UniformText");

  const std::string penalty(TrimBlanks(Text(boxes, "PenaltyText")));
  const bool penaltyStored = OneOf(penalty, {"+", "-", ""});
  if (penaltyStored) p.penaltyTendency = penalty;

  const double salary = RoundedBox(boxes, "SALARYTEXT");
  // A salary out of range is stored as 0, so 32001 becomes 0, whereas an age out of range leaves
  // the old age in place.
  p.salary = salary >= 0 && salary <= kHighestSalary ? static_cast<std::int32_t>(salary) : 0;
  const double age = RoundedBox(boxes, "AGEText");
  if (age >= 0 && age <= kOldestAge) p.age = static_cast<std::uint8_t>(age);
  p.offensePosition = Cut(Text(boxes, "POTEXT"), 5);
  p.defensePosition = Cut(Text(boxes, "PDTEXT"), 5);
  p.specialTeamsPosition = Cut(Text(boxes, "PSTEXT"), 5);
  p.rushingStyle = Cut(Text(boxes, "STYLETEXT"), 1);

  d.breakawayRating = ByteBox(boxes, "BREAKTEXT");
  d.shortYardageRating = ByteBox(boxes, "SHORTTEXT");
  d.durabilityRating = ByteBox(boxes, "DURABILITYTEXT");
  // The player record holds these three ratings on a 1 to 5 scale beside the depth record's full
  // ones, so they are derived after the full ratings are set. A breakaway of 7 gives a base of 4.
  p.breakawayBase = static_cast<std::uint8_t>(HalfScaleRating(d.breakawayRating));
  p.shortYardageBase = static_cast<std::uint8_t>(HalfScaleRating(d.shortYardageRating));
  p.durabilityBase = static_cast<std::uint8_t>(HalfScaleRating(d.durabilityRating));
  const std::string_view durability = TrimRightBlanks(Text(boxes, "DURABILITYTEXT"));
  // Starting from plain clears an earlier sign when the box no longer ends in one.
  d.durabilityQualifier = kPlainDurability;
  if (durability.ends_with('+')) d.durabilityQualifier = kStrongDurability;
  if (durability.ends_with('-')) d.durabilityQualifier = kWeakDurability;

  r.runBlockRating = ByteBox(boxes, "BKRTEXT");
  r.passBlockRating = ByteBox(boxes, "BKPTEXT");
  r.runDefenseRating = ByteBox(boxes, "DFRNTEXT");
  r.passDefenseRating = ByteBox(boxes, "DFPSTEXT");
  // This is a view into the position just stored, and it is read again further down, so the
  // position must not be reassigned in between.
  const std::string_view defense = TrimBlanks(p.defensePosition);
  if (OneOf(defense, kDefensiveLinemen)) r.passDefenseRating = 0;
  // A pass defense of 5 entered for an LB is stored as 3. Other codes, ILB and LB-S among them,
  // keep what was entered.
  if (OneOf(defense, {"LB", "OLB"}) && r.passDefenseRating > kLinebackerPassDefenseCap)
    r.passDefenseRating = kLinebackerPassDefenseCap;
  r.passRushRating = ByteBox(boxes, "DFRHTEXT");
  p.kickoffAverage = ByteBox(boxes, "KOAVTEXT");
  p.kickoffReturnAdjustment = IntegerBox(boxes, "KOAJTEXT");

  const double catchRating = RoundedBox(boxes, "RecRateText");
  // A catch rating outside 0 to 13 leaves the old rating unchanged.
  if (catchRating >= 0 && catchRating <= kHighestCatch) r.receivingRating = static_cast<std::uint8_t>(catchRating);
  profile.coverageRating = ByteBox(boxes, "StCoverageText");

  line.games = ByteBox(boxes, "GText");
  if (RoundedBox(boxes, "CurrentInjury") >= 0) p.injuryGames = ByteBox(boxes, "CurrentInjury");
  // An injured player without a status gets one; a status already present is kept.
  if (p.injuryGames > 0 && TrimBlanks(d.injuryStatus).empty()) d.injuryStatus = "q";

  for (const StatEntryGroup& group : kStatGroups) {
    for (const StatEntryBox& box : group.boxes) {
      if (box.byteField) {
        line.*box.byteField = ByteBox(boxes, box.name);
      } else {
        line.*box.integerField = IntegerBox(boxes, box.name);
      }
    }
  }

  // Worked out after the lineman and linebacker limits, so the total reflects the ratings as
  // stored. The cap at 255 keeps a larger total from wrapping in the byte.
  r.totalDefenseRating = static_cast<std::uint8_t>(
      std::min(TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating), 255));
  // Without a defensive position all four ratings go to 0. This has to come before the base
  // ratings are copied below, or the copies would keep the entered values.
  if (defense.empty()) {
    r.runDefenseRating = 0;
    r.passDefenseRating = 0;
    r.passRushRating = 0;
    r.totalDefenseRating = 0;
  }

  // The player record's copies are what the rest of the program
  // reads, and what the next team load converts from.
  p.baseBlockingRatings = {r.passBlockRating, r.runBlockRating};
  // The order of the elements matters: run, pass, rush here, while the blocking pair above puts
  // pass before run.
  p.baseDefenseRatings = {r.runDefenseRating, r.passDefenseRating, r.passRushRating};

  // Splits the stored full name at its first comma: the text before it is the last name, the text
  // after it the first name. Without a comma the whole text is the last name. Further commas are
  // dropped, and a blank after the comma stays at the head of the first name.
  std::string last;
  std::string first;
  bool afterComma = false;
  for (const char c : TrimBlanks(p.fullName)) {
    if (c == ',') {
      afterComma = true;
      continue;
    }
    (afterComma ? first : last) += c;
  }
  side.lastNames[slot] = last;
  side.firstNames[slot] = first;
  // The window may be open during a game, whose checks read the codes.
  CodePlayerPositions(side);
  return penaltyStored;
}

// A slot belongs to the team when its record carries the side's team number. Counting starts at 1,
// leaving slot 0 free to mean no player, and includes kMaxPlayerSlot itself.
int TeamPlayerCount(const PlaySide& side) {
  int count = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (side.players[slot].player.teamNumber == side.teamNumber) ++count;
  return count;
}

// Returns the lowest slot whose team number differs from the side's, or 0 when the team is full.
// The caller must test for 0 before using the result as a slot.
int FirstFreePlayerSlot(const PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (side.players[slot].player.teamNumber != side.teamNumber) return slot;
  return 0;
}

// Belongs before StorePlayerEntry, since running it afterwards would reset the age just stored. It
// clears the former player's jobs, usage and lineup places but leaves names, ratings and stats for
// the store to overwrite.
void PrepareNewPlayerSlot(PlaySide& side, int slot) {
  // The slot's new man was not on the team for the plays counted so far.
  SettleTeamPlays(side);
  PlayerBlock& b = side.players[slot];
  PlayerRecord& p = b.player;
  p.age = 0;
  p.status = 0;
  p.kickoffKicker = 0;
  p.kickReturnerNumber = 0;
  p.puntReturner = 0;
  p.punter = 0;
  p.kicker = 0;
  p.canLongSnap = 0;
  p.canHold = 0;
  p.usageSettings.fill(kUnsetUsageSetting);
  b.ratings.offenseFormationSlots.fill(0);
  b.ratings.defenseFormationSlots.fill(0);
  b.profile.usageSituationsMarker = 0;
  std::fill_n(b.profile.offenseUsage.begin(), kClearedUsageSituations, std::uint8_t{0});
  std::fill_n(b.profile.defenseUsage.begin(), kClearedUsageSituations, std::uint8_t{0});

  // The team save folds the side's lineups and jobs into every slot's
  // records, so a place the side still gives this slot would come back.
  for (auto& formation : side.offenseFormationSlots) formation[slot] = 0;
  for (auto& formation : side.defenseFormationSlots) formation[slot] = 0;
  // The lineups hold slot numbers as values, so they have to be searched, whereas the formation
  // tables above are indexed by slot and need one element cleared.
  for (auto& lineup : side.offenseLineups) ClearSlotEntries(lineup, slot);
  for (auto& lineup : side.defenseLineups) ClearSlotEntries(lineup, slot);
  SpecialTeamsRoles& roles = side.roles;
  // The loop goes through pointers so that it can clear the fields in place. It does not stop at a
  // match, because one player may hold several jobs.
  for (std::uint8_t* job : {&roles.kicker, &roles.kickoffKicker, &roles.punter, &roles.returner, &roles.secondReturner,
                            &roles.longSnapper, &roles.holder})
    if (*job == slot) *job = 0;
  ClearSlotEntries(roles.kickReturners, slot);

  // Claims the slot: from here on TeamPlayerCount includes it and FirstFreePlayerSlot passes over
  // it.
  p.teamNumber = static_cast<std::uint8_t>(side.teamNumber);
}

// Halves a rating, rounding halves up, and holds the result within 1 to 5. Thus 7 gives 4, 6 gives
// 3 and 10 gives 5, while 0 is raised to 1.
int HalfScaleRating(int rating) { return std::clamp(static_cast<int>(std::floor(rating / 2.0 + 0.5)), 1, 5); }

// The year is kept as its distance from a fixed base in one byte, so only years from the base to
// 255 after it are kept faithfully; others wrap.
void SetPlayerBaseYear(PlaySide& side, int slot, int year) {
  side.players[slot].realSeason.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
}

}  // namespace fb
