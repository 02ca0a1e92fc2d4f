/*
 * Scans the player file once and fills a grid with the seasons that pass the filter boxes and the
 * chosen report's own listing test. `SearchFilter` turns the boxes into comparable values first;
 * then each entry runs through the tests until one fails, its records being decoded just before
 * the first test that needs them, so a rejected entry costs little. Passing seasons are collected
 * as rows on the side and reach the grid after the scan, provided the limit on results was not
 * exceeded.
 */
#include "history/PlayerSeasonSearch.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "history/PlayerSeasonLayouts.h"
#include "history/SearchBoxes.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// The years the search lists; the files hold older seasons that it never
// shows.
constexpr int kFirstSearchedYear = 1918;
constexpr int kLastSearchedYear = 2100;

// Where the four records the search reads sit in a player-season's block.
constexpr int kPlayerRecordIndex = 0;
// Indexes count records of `kPlayerRecordLength` bytes from the block's start, so the ratings
// begin five record lengths in; records 3 and 4 are not read.
constexpr int kRealSeasonIndex = 1;
constexpr int kReplaySeasonIndex = 2;
constexpr int kRatingsIndex = 5;

// The full name and the team abbreviation are listed as stored, padding
// included.
constexpr int kFullNameOffset = 10;
constexpr int kFullNameWidth = 20;
// This offset is within the ratings record, whereas the full name's is within the player record.
constexpr int kAbbreviationOffset = 40;
constexpr int kAbbreviationWidth = 3;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `upper` is already in capitals; `text` is compared as if it were.
bool StartsWithUpper(std::string_view text, std::string_view upper) {
  if (text.size() < upper.size()) return false;
  for (std::size_t i = 0; i < upper.size(); ++i)
    if (Upper(text[i]) != upper[i]) return false;
  return true;
}

bool EqualsUpper(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() && StartsWithUpper(text, upper);
}

// A yardage box tests only when it holds text, so that an empty box lets a
// season of negative yards pass and a box holding 0 does not.
std::optional<double> YardageMinimum(std::string_view box) {
  if (TrimBlanks(box).empty()) return std::nullopt;
  return BoxValue(box);
}

// The filter boxes turned once, before the file is read, into what each
// entry is compared with.
struct SearchFilter {
  std::string name;  // in capitals, trailing blanks removed, leading kept
  // In the order offense, defense, special teams, which `PositionsPass` relies on to pair each box
  // with its field; unset means not tested.
  std::array<std::optional<std::string>, 3> positions;
  std::vector<std::string> teams;
  double firstYear = 0;
  double lastYear = 0;

  double rushAttempts = 0;
  std::optional<double> rushYards;
  double receptions = 0;
  std::optional<double> receivingYards;
  double passAttempts = 0;
  std::optional<double> passYards;
  double interceptions = 0;
  double puntReturns = 0;
  double kickReturns = 0;
  double tackles = 0;
  double sacks = 0;
  double punts = 0;
  double fumbles = 0;
  double points = 0;
  double fieldGoals = 0;
  double defenseRating = 0;
  double blocking = 0;

  explicit SearchFilter(const EncyclopediaFilter& f)
      : name(UpperAscii(TrimRightBlanks(f.name))),
        firstYear(BoxValue(f.firstYear)),
        lastYear(BoxValue(f.lastYear)),
        rushAttempts(BoxValue(f.rushAttempts)),
        rushYards(YardageMinimum(f.rushYards)),
        receptions(BoxValue(f.receptions)),
        receivingYards(YardageMinimum(f.receivingYards)),
        passAttempts(BoxValue(f.passAttempts)),
        passYards(YardageMinimum(f.passYards)),
        interceptions(BoxValue(f.interceptions)),
        puntReturns(BoxValue(f.puntReturns)),
        kickReturns(BoxValue(f.kickReturns)),
        tackles(BoxValue(f.tackles)),
        sacks(BoxValue(f.sacks)),
        punts(BoxValue(f.punts)),
        fumbles(BoxValue(f.fumbles)),
        points(BoxValue(f.points)),
        fieldGoals(BoxValue(f.fieldGoals)),
        defenseRating(BoxValue(f.defense_rating)),
        blocking(BoxValue(f.blocking)) {
    const std::array<const std::string*, 3> boxes{&f.offense, &f.defense, &f.special};
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (!TrimBlanks(*boxes[i]).empty()) positions[i] = UpperAscii(TrimRightBlanks(*boxes[i]));
    // Blank boxes are dropped, so that filling in no team leaves the list empty, which
    // `TeamPasses` takes as every team.
    for (const std::string& box : f.abbreviations)
      if (!TrimBlanks(box).empty()) teams.push_back(UpperAscii(TrimBlanks(box)));
  }

  bool MinimumsPass(const PlayerStatLine& l, const PlayerRatingsRecord& r) const {
    const int touchdowns = l.rushingTouchdowns + l.receivingTouchdowns + l.interceptionReturnTouchdowns +
                           l.kickReturnTouchdowns + l.puntReturnTouchdowns + l.fumbleReturnTouchdowns;
    // Unlike the Scoring report's column, the minimum counts safeties.
    const int allPoints =
        6 * touchdowns + 3 * l.fieldGoalsMade + l.extraPointsMade + 2 * l.twoPointConversions + 2 * l.safeties;
    // All minimums must hold at once, and an empty yardage box is skipped. The blocking box is a
    // mean, compared without dividing: 6.5 asks for a sum of 13, which ratings of 7 and 6 just
    // reach. A minimum of 0 for rushing attempts is passed over without looking at the count.
    return (rushAttempts <= 0 || l.rushingAttempts >= rushAttempts) && (!rushYards || l.rushingYards >= *rushYards) &&
           l.receptions >= receptions && (!receivingYards || l.receivingYards >= *receivingYards) &&
           l.passAttempts >= passAttempts && (!passYards || l.passingYards >= *passYards) &&
           l.interceptions >= interceptions && l.puntReturns >= puntReturns && l.kickReturns >= kickReturns &&
           l.tackles >= tackles && l.sacks >= sacks && l.punts >= punts && l.fumbles >= fumbles &&
           allPoints >= points && l.fieldGoalsMade >= fieldGoals && r.totalDefenseRating >= defenseRating &&
           r.runBlockRating + r.passBlockRating >= 2 * blocking;
  }

  bool YearPasses(int year) const {
    // 0 leaves that end open: 1950 and 0 mean 1950 and later, within the fixed search years.
    return (firstYear == 0 || year >= firstYear) && (lastYear == 0 || year <= lastYear);
  }

  bool NamePasses(const PlayerRecord& p) const {
    if (name.empty()) return true;
    // A prefix match on either name, regardless of case: "jo" finds a name beginning "Jo" but not
    // one holding it further on.
    return StartsWithUpper(TrimRightBlanks(p.fullName), name) || StartsWithUpper(TrimRightBlanks(p.shortName), name);
  }

  // Every filled box has to match its whole field, so "R" does not find "RB".
  bool PositionsPass(const PlayerRecord& p) const {
    const std::array<std::string_view, 3> held{p.offensePosition, p.defensePosition, p.specialTeamsPosition};
    for (std::size_t i = 0; i < held.size(); ++i)
      if (positions[i] && !EqualsUpper(TrimRightBlanks(held[i]), *positions[i])) return false;
    return true;
  }

  bool TeamPasses(const PlayerRatingsRecord& r) const {
    if (teams.empty()) return true;
    const std::string_view team = TrimBlanks(r.currentTeam);
    return std::any_of(teams.begin(), teams.end(), [&](const std::string& t) { return EqualsUpper(team, t); });
  }
};

// An entry with no position at all is passed over before its other records are decoded.
bool HasPosition(const PlayerRecord& p) {
  return !TrimBlanks(p.offensePosition).empty() || !TrimBlanks(p.defensePosition).empty() ||
         !TrimBlanks(p.specialTeamsPosition).empty();
}

// The four records are decoded into the same objects entry after entry, so
// that their texts keep their storage and the scan of a large file allocates
// nothing for the seasons it passes over.
template <class R>
void DecodeRecordInto(R& record, std::span<const std::uint8_t> block, int index) {
  // `block` has to reach to the end of the record at `index`. The bytes stay in `stored`, from
  // which the reader fills the fields and `StoredText` later takes the padded texts.
  std::memcpy(record.stored.data(), block.data() + static_cast<std::size_t>(index) * kPlayerRecordLength,
              static_cast<std::size_t>(R::kLength));
  RecordReader reader(record.stored);
  R::Describe(reader, record);
}

// A text field as stored; a never-written record's NUL padding shows as
// blanks.
std::string StoredText(const std::array<std::uint8_t, kPlayerRecordLength>& stored, int offset, int width) {
  std::string text(reinterpret_cast<const char*>(stored.data()) + offset, static_cast<std::size_t>(width));
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

}  // namespace

PlayerSearchOutcome DisplayPlayerGrid(ReportGrid& grid, std::string_view reportCode, int statsKind,
                                      const EncyclopediaFilter& filter, const fs::path& playerFile) {
  PlayerSearchOutcome outcome;
  const SearchFilter search(filter);
  const PlayerSeasonLayout* layout = FindPlayerSeasonLayout(reportCode);
  // Any kind other than 2 shows the real season.
  const bool replay = statsKind == 2;

  PlayerRecord player;
  PlayerStatLine real;
  PlayerStatLine replaySeason;
  PlayerRatingsRecord ratings;
  std::vector<std::vector<std::string>> rows;

  outcome.entryCount = PlayerSeasonCount(PlayerFileLength(playerFile));
  ForEachPlayerSeason(playerFile, [&](int k, std::span<const std::uint8_t> block) {
    DecodeRecordInto(player, block, kPlayerRecordIndex);
    // Returning true moves on to the next entry; false ends the scan.
    if (!HasPosition(player)) return true;
    DecodeRecordInto(real, block, kRealSeasonIndex);
    // The year comes from the real season's record even when the replay figures are shown, so that
    // record is decoded in both cases.
    const int year = kSeasonYearByteBase + real.seasonYearByte;
    if (year < kFirstSearchedYear || year > kLastSearchedYear || !search.YearPasses(year)) return true;
    if (!search.NamePasses(player) || !search.PositionsPass(player)) return true;
    DecodeRecordInto(ratings, block, kRatingsIndex);
    if (!search.TeamPasses(ratings)) return true;
    if (replay) DecodeRecordInto(replaySeason, block, kReplaySeasonIndex);
    const PlayerStatLine& line = replay ? replaySeason : real;
    if (!search.MinimumsPass(line, ratings)) return true;
    const PlayerSeasonFigures figures{player, line, ratings};
    // Without a layout every season that passed the filter is listed, with its four leading cells
    // alone filled.
    if (layout && !layout->listed(figures)) return true;

    // Tested before adding, so exactly `kEncyclopediaFoundLimit` matches are still a complete
    // result; it is the next match that sets the flag and stops the scan. The record numbers found
    // so far stay in `foundRecords`.
    if (static_cast<int>(outcome.foundRecords.size()) == kEncyclopediaFoundLimit) {
      outcome.limitReached = true;
      return false;
    }
    outcome.foundRecords.push_back(k);
    auto& row = rows.emplace_back();
    row.reserve(static_cast<std::size_t>(grid.ColumnCount()));
    row.push_back(std::to_string(outcome.foundRecords.size()));
    row.push_back(std::to_string(year));
    row.push_back(StoredText(player.stored, kFullNameOffset, kFullNameWidth));
    row.push_back(StoredText(ratings.stored, kAbbreviationOffset, kAbbreviationWidth) + " ");
    if (layout) AppendPlayerSeasonCells(*layout, figures, row);
    // Pads the row with empty cells up to the grid's width; a longer row is not cut.
    row.resize(static_cast<std::size_t>(std::max(grid.ColumnCount(), static_cast<int>(row.size()))));
    return true;
  });

  // Past the limit the grid receives no rows at all. Otherwise they are added behind what it
  // already holds, in the order they were found; clearing the grid and ordering by the layout's
  // key column are not done here.
  if (!outcome.limitReached)
    for (auto& row : rows) grid.rows.push_back(std::move(row));
  return outcome;
}

}  // namespace fb
