/*
 * Prepares a player's figures for the card and turns his records into the header's texts, colours
 * and picture. Two functions change the player's data: RepairPlayerSeasonYear fills in a missing
 * season year, and PreparePlayerCard computes the total defence rating and, for an outside player,
 * the loss factors of his slot. BuildPlayerCardHeader reads the year and the defence rating, so
 * both belong before it. The remaining functions read the context or the records they are given
 * and return new values.
 */
#include "reports/playercard/PlayerCardHeader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/TeamList.h"
#include "team/PlayerNames.h"

namespace fb {

namespace {

constexpr GridRgb kPlayerCardHeaderWhite = 0xFFFFFF;
constexpr GridRgb kPlayerCardHeaderBlack = 0;
// A real season that carries no year and whose side's season gives none
// either is taken as this one.
constexpr int kFallbackSeasonYearCode = 163;
// A photo of this size or less is a placeholder, not a picture.
constexpr std::uintmax_t kSmallestPhotoBytes = 100;
// The era table's 2011 row: rushes over passes, 430 / 544.
constexpr double kEraRunShare2011 = 0.7904411764705882;

std::string PlayerCardHeaderUpper(std::string_view text) {
  std::string upper(text);
  // toupper is undefined for negative values other than EOF, so the character goes through
  // unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool OneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

// Ratings of 10 or less are written as they are, higher ones as "10+".
std::string RatingInParentheses(int rating) {
  return rating <= 10 ? "(" + std::to_string(rating) + ")" : std::string("(10+)");
}

// The average of two whole numbers without trailing zeros: 7 or 7.5.
std::string HalfStep(int sum) {
  std::string text = std::to_string(sum / 2);
  if (sum % 2 != 0) text += ".5";
  return text;
}

// A number of 0 may mean "00" or a team without numbers. It is written as "00" only when one of
// slots 1 to 3 carries a number. Numbers above 99 give no prefix.
std::string UniformPrefix(const PlaySide& side, int slot) {
  const int number = side.players[slot].player.uniformNumber;
  bool numbered = number != 0;
  for (int s = 1; s <= 3; ++s) numbered = numbered || side.players[s].player.uniformNumber != 0;
  if (!numbered) return {};
  if (number == 0) return "00  ";
  if (number <= 99) return std::to_string(number) + "  ";
  return {};
}

std::string TeamLabelText(const TeamRecord& team) {
  const std::string city(TrimBlanks(team.city));
  const std::string nickname(TrimBlanks(team.nickname));
  // A city that already ends with the nickname is not given it twice: "North Stars" with "Stars"
  // stays " North Stars ". A blank nickname takes the same path, as every text ends with an empty
  // one.
  if (!city.ends_with(nickname)) return " " + city + " " + nickname + " ";
  return " " + std::string(TrimRightBlanks(team.city)) + " ";
}

// Rounds to the nearest whole number, a half going to the even neighbour.
int PlayerCardHeaderRoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// Returns the fallback for a year outside 1920 to 2050, so callers can look up the era tables with
// the result.
int CardYear(int yearCode, int fallback) {
  const int year = yearCode + kSeasonYearByteBase;
  return year < 1920 || year > 2050 ? fallback : year;
}

}  // namespace

// An outside player's name is split from his full name; a roster player's parts come from the
// side's own name lists.
CardPlayerName PlayerCardName(const PlayerCardContext& context) {
  if (context.outsidePlayer) {
    const SplitName split = SplitFullName(context.Player().player.fullName);
    return {split.first, split.last};
  }
  return {std::string(TrimBlanks(context.side.firstNames[context.slot])),
          std::string(TrimBlanks(context.side.lastNames[context.slot]))};
}

// Joins offence, defence and special teams, each with its rating where it has one, as in "WR(8)
// CB(3) PR". With no offence the text starts with a blank, which BuildPlayerCardHeader trims away.
// The defence rating is the one PreparePlayerCard stores.
std::string PlayerPositionText(const PlayerRecord& player, const PlayerRatingsRecord& ratings) {
  const std::string offense(TrimBlanks(player.offensePosition));
  std::string text = offense;
  if (OneOf(offense, {"WR", "TE", "TE-WR"})) text += RatingInParentheses(ratings.receivingRating);
  if (OneOf(offense, {"C", "G", "T", "OL", "C-G", "C-T", "G-T", "C-G-T"})) {
    const int sum = ratings.runBlockRating + ratings.passBlockRating;
    // The sum is tested rather than the average, so halves survive: 7 and 8 give "(7.5)", a sum of
    // 20 gives "(10)" and 21 gives "(10+)".
    text += sum <= 20 ? "(" + HalfStep(sum) + ")" : std::string("(10+)");
  }
  const std::string defense(TrimBlanks(player.defensePosition));
  if (!defense.empty()) {
    text = std::string(TrimBlanks(text));
    text += " " + (defense == "DE-LB" ? std::string("DE-OLB") : defense);
    text += RatingInParentheses(ratings.totalDefenseRating);
  }
  const std::string special(TrimBlanks(player.specialTeamsPosition));
  if (!special.empty()) {
    text = std::string(TrimRightBlanks(text));
    text += " " + special;
  }
  return text;
}

std::string PlayerInjuryText(int injuryWeeks, std::string_view statusLetter, bool playedToday) {
  if (injuryWeeks == 0) return {};
  // Having played today outranks the weeks and the status letter.
  if (playedToday) return "  Injured: Out  ";
  if (injuryWeeks > 1) return "  Injured: " + std::to_string(injuryWeeks) + " Weeks  ";
  // The letter is stored in either case; anything but the four game-time
  // words means he will not play.
  const char letter =
      statusLetter.empty() ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(statusLetter[0])));
  const char* word = letter == 'p' ? "Probable" : letter == 'q' ? "Questionable" : letter == 'd' ? "Doubtful" : "Out";
  return std::string("  Injured: 1 Week(") + word + ")  ";
}

std::string GroupedThousands(long long value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  // Commas go in from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and
  // then 1,234,567. Stopping at 0 keeps 123456 from getting a leading comma, and the sign is set
  // aside so it does not count as a digit.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return negative ? "-" + digits : digits;
}

int PlayerCardSeasonYear(const PlayerCardContext& context) { return context.side.team.seasonYear; }

// Returns false, with nothing changed, when the side has no season year. BuildPlayerCardHeader
// stops early on the same condition.
bool RepairPlayerSeasonYear(PlayerCardContext& context) {
  const int season = PlayerCardSeasonYear(context);
  if (season == 0) return false;
  PlayerBlock& block = context.Player();
  if (block.realSeason.seasonYearByte == 0) {
    const int code = season - kSeasonYearByteBase;
    // The year is stored in one byte, so only codes from 1 to 255 fit; 0 is what marks a missing
    // year. The original team is cleared along with the repair, and a year already present leaves
    // both untouched.
    block.realSeason.seasonYearByte =
        static_cast<std::uint8_t>(code > 0 && code < 256 ? code : kFallbackSeasonYearCode);
    block.ratings.originalTeam.clear();
  }
  return true;
}

PlayerCardHeader BuildPlayerCardHeader(const PlayerCardContext& context) {
  PlayerCardHeader header;
  const PlayerBlock& block = context.Player();
  const PlayerRecord& player = block.player;
  const CardPlayerName name = PlayerCardName(context);
  header.webCaption = name.first + " " + name.last + " on the Web";
  if (context.program.windows.rosterWindow)
    header.photoToolTip = " Click To Assign A New Photo For " + name.first + " " + name.last + ". ";
  // Without a season year only the web caption and the photo tip are filled, and `complete` stays
  // as it was set up.
  if (PlayerCardSeasonYear(context) == 0) return header;
  header.complete = true;

  const std::string contract(TrimBlanks(block.ratings.contract));
  // Contracts of four characters or fewer are not shown, nor is one whose stored text starts with
  // a blank.
  if (contract.size() > 4 && !block.ratings.contract.empty() && block.ratings.contract[0] != ' ')
    header.contractText = "Contract: " + contract;

  header.yearText = " " + std::to_string(block.realSeason.seasonYearByte + kSeasonYearByteBase) + " ";
  std::string nameText = name.first + " " + name.last;
  if (context.outsidePlayer) {
    header.nameFore = kPlayerCardHeaderWhite;
    header.nameBack = kPlayerCardHeaderBlack;
    header.thirdColor = kPlayerCardHeaderBlack;
  } else {
    // The number is added before the name line is built, so the window caption below shows it too,
    // but without the positions.
    nameText = UniformPrefix(context.side, context.slot) + nameText;
    const bool hasTeam = context.side.teamNumber >= 1 && context.side.teamNumber <= kTeamSlotCount;
    header.nameFore = hasTeam ? context.side.misc.primaryColor : kPlayerCardHeaderWhite;
    header.nameBack = hasTeam ? context.side.misc.secondaryColor : kPlayerCardHeaderBlack;
    header.thirdColor = hasTeam ? context.side.misc.thirdColor : kPlayerCardHeaderBlack;
    header.nicknameFore = header.thirdColor;
    header.nickname = std::string(TrimBlanks(context.side.load.nicknames[context.slot].nickname));
    // The cut can leave a blank at the end, hence the second trim.
    if (header.nickname.size() > static_cast<std::size_t>(NicknameRecord::kNicknameWidth))
      header.nickname = std::string(TrimBlanks(header.nickname.substr(0, NicknameRecord::kNicknameWidth)));
  }
  header.nameLine = std::string(TrimBlanks(nameText + "  " + PlayerPositionText(player, block.ratings)));

  if (context.outsidePlayer) {
    header.teamText = " Free Agent ";
    header.teamFore = kPlayerCardHeaderBlack;
    header.teamBack = kPlayerCardHeaderWhite;
  } else {
    header.teamText = TeamLabelText(context.side.team);
    header.teamFore = header.nameFore;
    header.teamBack = header.nameBack;
    header.windowCaption = " " + nameText + " - " + header.teamText;
  }

  const std::string original(TrimBlanks(block.ratings.originalTeam));
  // A roster player's original team appears only when it differs from the present one, upper and
  // lower case being equal. An outside player has no team to compare with, so his is shown
  // whenever there is one.
  if (context.outsidePlayer ||
      PlayerCardHeaderUpper(original) != PlayerCardHeaderUpper(TrimBlanks(context.side.team.abbreviation))) {
    if (!original.empty()) header.originalTeamText = "(" + original + ")";
  }

  const bool playedToday = context.gameInProgress && context.side.gameStats[context.slot].games != 0;
  header.injuryText = PlayerInjuryText(player.injuryGames, block.depth.injuryStatus, playedToday);
  if (player.age != 0) header.ageText = "  Age: " + std::to_string(player.age) + "  ";
  const std::string college(TrimBlanks(block.profile.college));
  if (college.size() >= 2) header.collegeText = "  " + college + "  ";

  const PlayerProfile& profile = block.profile;
  std::string size;
  // Height and weight are checked separately, so one can appear without the other: 6 feet 2 and
  // 215 give "6-2  215". The trim removes the leading blanks when the height is left out.
  if (profile.heightFeet >= 1 && profile.heightFeet <= 9 && profile.heightInches < 12)
    size = std::to_string(profile.heightFeet) + "-" + std::to_string(profile.heightInches);
  if (profile.weight >= 1 && profile.weight <= 600) size += "  " + std::to_string(profile.weight);
  size = std::string(TrimBlanks(size));
  if (size.size() >= 2) header.heightWeightText = "  " + size + "  ";

  // The salary is multiplied by 1000, so 850 reads "850,000". It is widened first so that the
  // product cannot overflow an int.
  header.valueText = "  Value: " + GroupedThousands(static_cast<long long>(player.salary) * 1000) + "  ";
  std::string roles;
  if (player.canHold == 1) roles += " Holder ";
  if (player.canLongSnap == 1) roles += " Long Snapper ";
  if (!roles.empty()) header.specialText = " " + std::string(TrimBlanks(roles)) + " ";
  return header;
}

PlayerPicture ChoosePlayerPicture(const PlayerCardContext& context, const fs::path& photoFolder) {
  const PlayerBlock& block = context.Player();
  PlayerPicture picture;
  // Set before any return, so a player whose photo is refused still has a stock picture.
  picture.stockKind = std::string(GetPlayerImageKind(block.player, block.realSeason));
  if (context.outsidePlayer) return picture;
  const std::string stored(TrimRightBlanks(block.ratings.photoFileName));
  const std::size_t n = stored.size();
  // The name given to a player without a first name ends "_.xxx" or
  // "_.xxxx": it names no photo.
  if ((n >= 5 && stored[n - 5] == '_' && stored[n - 4] == '.') ||
      (n >= 6 && stored[n - 6] == '_' && stored[n - 5] == '.'))
    return picture;
  // The last four characters are compared, which is why "JPEG" stands without its dot.
  if (n < 4 || !OneOf(PlayerCardHeaderUpper(std::string_view(stored).substr(n - 4)), {".BMP", ".JPG", "JPEG", ".GIF"}))
    return picture;
  const std::optional<std::string> bare = ReduceToBareName(stored);
  if (!bare) return picture;
  const std::optional<fs::path> path = JoinInside(photoFolder, *bare);
  if (!path) return picture;
  std::error_code error;
  // With an error code a missing file is reported rather than thrown, and the stock picture stays.
  const std::uintmax_t bytes = fs::file_size(*path, error);
  if (error || bytes <= kSmallestPhotoBytes) return picture;
  picture.photo = *path;
  return picture;
}

// Pass rush counts at 0.45 and only where that beats pass defence. Run 6, pass 4 and rush 10 give
// 5.1 + 4.5 = 9.6, rounded to 10. The total may not fall below either rating: run 10 alone gives
// 8.5, rounded to 9, and is raised to 10.
int ComputeTotalDefense(const PlayerRatingsRecord& ratings) {
  const double coverage = std::max<double>(ratings.passDefenseRating, 0.45 * ratings.passRushRating);
  int rating = static_cast<int>(std::floor(0.85 * ratings.runDefenseRating + coverage + 0.5));
  rating = std::max<int>(rating, ratings.runDefenseRating);
  rating = std::max<int>(rating, ratings.passDefenseRating);
  return rating;
}

// Estimates the four figures PreparePlayerCard stores for an outside player, from his real season
// and the era tables. Figures whose condition is not met keep the defaults of
// OutsidePlayerFigures.
OutsidePlayerFigures ComputeOutsidePlayerFigures(const PlayerBlock& block, const EraTables& era) {
  OutsidePlayerFigures figures;
  const PlayerStatLine& real = block.realSeason;
  const double carries = real.games == 0 ? 0.0 : static_cast<double>(real.rushingAttempts) / real.games;
  const int runYear = CardYear(real.seasonYearByte, 2011);
  const double passes = era.passAttempts(1, runYear);
  // A year without passes counts as a share of 1 instead of dividing by zero.
  const double share = passes == 0 ? 1.0 : era.rushAttempts(1, runYear) / passes;
  const double eraFactor = std::pow(share / kEraRunShare2011, 1.2);
  // At the 2011 share the era factor is 1, so 20 carries a game give 10 / 40 + 0.1 = 0.35.
  if (carries >= 10) figures.workhorseBonus = std::pow(eraFactor, 1.2) * (carries - 10) / 40 + 0.1;

  const std::string offense(TrimBlanks(block.player.offensePosition));
  // With no carries this is -2, and it rises with the workload. The upper clamps therefore settle
  // QB at -2.5, RB-WR at -2 and other positions at -5, while RB and QB-RB move between -2 and -1
  // before the carry bounds.
  double loss = 1.5 * carries / 23 - 2;
  if (offense == "RB" || offense == "QB-RB") {
    loss = std::clamp(loss, -4.0, -1.0);
  } else if (offense == "QB") {
    loss = std::clamp(loss, -5.0, -2.5);
  } else if (offense == "RB-WR") {
    loss = std::clamp(loss, -5.0, -2.0);
  } else {
    loss = std::clamp(loss, -7.0, -5.0);
  }
  // Few carries a game: the defence that keys on him costs him more.
  static constexpr std::array<std::pair<double, double>, 6> kCarryBounds{
      {{10, -1.5}, {8, -2}, {6, -2.5}, {4, -3}, {3, -3.5}, {2, -4}}};
  // The bounds run from many carries to few, so the last that applies wins. A back with 5 carries
  // a game starts near -1.67, goes to -2 under 8 and to -2.5 under 6.
  for (const auto& [below, bound] : kCarryBounds)
    if (carries < below && loss > bound) loss = bound;
  figures.keyedCorrectlyLoss = loss;

  const int catchRating = block.ratings.receivingRating;
  int covered = PlayerCardHeaderRoundEven((catchRating - 6) * 1.5 - 25);
  // The added catch keeps a season of none from dividing by zero. Rating 8 starts at -22; 900
  // yards on 60 catches add 5.9, giving -16.
  covered = PlayerCardHeaderRoundEven(covered + 0.4 * real.receivingYards / (real.receptions + 1));
  if (catchRating == 0) covered = -25;
  // After this the figure is -15 or lower.
  if (covered >= -14) covered = -15;
  figures.doubleCoveredPercent = covered;

  const double perCatch = era.yardsPerCompletion(1, CardYear(real.seasonYearByte, 2008));
  // A position not named below leaves this at 0, and the receiving rating is then not computed.
  double factor = 0;
  if (offense == "RB") factor = 0.7 * perCatch;
  if (offense == "RB-WR" || offense == "QB-WR") factor = 0.85 * perCatch;
  if (offense == "WR") factor = 1.1 * perCatch;
  if (OneOf(offense, {"TE", "HB", "TE-WR"})) factor = 0.95 * perCatch;
  if (factor > 0) {
    const double ypc = std::max(3.0, static_cast<double>(real.receivingYards) / (real.receptions + 1));
    // Matching the position's expected yards gives 5. For a WR in an era of 12 yards a catch, 13.2
    // is expected; 915 yards on 60 catches count as 15 and give 7.
    int rating = PlayerCardHeaderRoundEven(std::pow(ypc / factor, 2.3) * 5);
    if (rating < 1 && real.receptions != 0) rating = 1;
    rating = std::min(rating, 11);
    // A weak catcher's 9, 10 or 11 becomes 9. The test for no receptions follows, so 0 overrides
    // the earlier steps.
    if (catchRating < 4 && rating > 8) rating = 9;
    if (real.receptions == 0) rating = 0;
    figures.receivingRacRating = std::max(rating, 0);
  }
  return figures;
}

void PreparePlayerCard(PlayerCardContext& context) {
  PlayerRatingsRecord& ratings = context.Player().ratings;
  // Clamped before the cast, since a value outside 0 to 255 would wrap in the byte.
  ratings.totalDefenseRating = static_cast<std::uint8_t>(std::clamp(ComputeTotalDefense(ratings), 0, 255));
  // A roster player's loss factors are left as the side holds them.
  if (!context.outsidePlayer) return;
  const OutsidePlayerFigures figures = ComputeOutsidePlayerFigures(context.Player(), context.program.eraTables);
  PlayerLossFactors& factors = context.side.lossFactors;
  factors.KeyedRunLoss[context.slot] = figures.keyedCorrectlyLoss;
  factors.RunWorkload[context.slot] = figures.workhorseBonus;
  factors.DoubleCoverageLoss[context.slot] = figures.doubleCoveredPercent;
  factors.RunAfterCatchRating[context.slot] = figures.receivingRacRating;
}

bool OriginalTeamDeletable(const PlayerCardContext& context) {
  if (context.outsidePlayer) return false;
  return PlayerCardHeaderUpper(TrimBlanks(context.Player().ratings.originalTeam)) !=
         PlayerCardHeaderUpper(TrimBlanks(context.side.team.abbreviation));
}

std::vector<std::string> PlayerListEntries(const PlaySide& side, const std::vector<int>& slots) {
  std::vector<std::string> entries;
  entries.reserve(slots.size());
  for (const int slot : slots) {
    if (slot < 1 || slot > kMaxPlayerSlot) {
      // A slot out of range still gets an empty entry, so entry n belongs to slots[n].
      entries.emplace_back();
      continue;
    }
    const PlayerRecord& player = side.players[slot].player;
    std::string position(TrimBlanks(player.offensePosition));
    // The first position found is used, in the order offence, defence, special teams.
    if (position.empty()) position = std::string(TrimBlanks(player.defensePosition));
    if (position.empty()) position = std::string(TrimBlanks(player.specialTeamsPosition));
    entries.push_back(position + " " + std::string(TrimBlanks(side.lastNames[slot])));
  }
  return entries;
}

}  // namespace fb
