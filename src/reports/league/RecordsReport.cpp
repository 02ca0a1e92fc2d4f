/*
 * Lays out a record book as fixed-column text, individual kinds first and team kinds after them.
 * BuildRecords walks the kind numbers, and WriteKind prints the places of one kind, pairing the
 * game record with the season record found at a fixed distance in the same book. ShownValue turns
 * stored values back into readable figures before WriteEntry places them in their columns.
 */
#include "reports/league/RecordsReport.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace {

// The kinds after which the individual list leaves a blank line: the ends of
// its groups (rushing, fumbles, scoring, receiving, passing, ...).
constexpr std::array kIndividualGroupEnds{6, 9, 13, 22, 31, 36, 40, 47, 51, 59, 63};
constexpr std::array kTeamGroupEnds{238, 285};
constexpr int kLastIndividualKind = 100;
constexpr int kFirstTeamKind = 201;
constexpr int kLastTeamKind = 299;
// Game kind 5 has its season record at 105, and team kind 201 at 301.
constexpr int kSeasonKindOffset = 100;
// The fewest-allowed kinds store 9999 minus the figure, so that a higher
// stored value is always the better record.
constexpr int kFewestFirstKind = 291;
constexpr int kFewestLastKind = 298;
constexpr int kFewestBase = 9999;

constexpr int kHolderWidth = 10;
constexpr int kTeamWidth = 3;

// Values up to 9999 end in the same column whatever their length.
int LeadingSpaces(int value) {
  if (value <= 9) return 3;
  if (value < 100) return 2;
  if (value < 1000) return 1;
  return 0;
}

// Holds a reference into the record book, so an entry must not outlive the book; WriteKind makes
// one just for the call.
struct Entry {
  const RecordBookEntry& stored;
  int shown;
};

void WriteEntry(FixedColumnText& text, const Entry& e, bool team, int valueColumn, int dateColumn) {
  text.Text(FitText(e.stored.RecordHolder, kHolderWidth)).Text(" ");
  // A team record has no separate team to name; the blanks keep the columns the same as for
  // individuals.
  text.Text(team ? std::string(kTeamWidth, ' ') : FitText(e.stored.RecordTeam, kTeamWidth));
  text.Tab(valueColumn).Blanks(LeadingSpaces(e.shown));
  // For teams, 0 and 9999 leave the value blank. An entry whose stored value is 0 shows as 9999 in
  // a fewest-allowed kind, hence the second test.
  if (!team || (e.shown != 0 && e.shown != kFewestBase)) text.Number(e.shown);
  text.Tab(dateColumn).Text(TrimRightBlanks(e.stored.RecordDate));
}

int ShownValue(const RecordBookEntry& entry, int kind) {
  // Season kinds of teams are folded onto their game kinds, so one range test serves both: kind
  // 391 becomes 291, and a stored 9989 shows as 10. Individual season kinds end at 200 and need no
  // folding, as they lie below the range.
  const int gameKind = kind > kLastTeamKind ? kind - kSeasonKindOffset : kind;
  if (gameKind >= kFewestFirstKind && gameKind <= kFewestLastKind) return kFewestBase - entry.RecordValue;
  return entry.RecordValue;
}

void WriteKind(FixedColumnText& text, const RecordBook& book, int kind, int places, bool team) {
  for (int place = 1; place <= places; ++place) {
    if (place == 1) text.Text(RecordNames()[kind]);
    text.Tab(25);
    const RecordBookEntry& game = book.At(place, kind);
    WriteEntry(text, {game, ShownValue(game, kind)}, team, 39, 47);
    text.Text(" ").Tab(59);
    const int seasonKind = kind + kSeasonKindOffset;
    const RecordBookEntry& season = book.At(place, seasonKind);
    WriteEntry(text, {season, ShownValue(season, seasonKind)}, team, 79, 86);
    text.End();
  }
}

template <std::size_t N>
bool EndsGroup(const std::array<int, N>& ends, int kind) {
  return std::find(ends.begin(), ends.end(), kind) != ends.end();
}

}  // namespace

Report BuildRecords(const RecordBook& book, int places) {
  // Out-of-range requests are pulled to the nearest limit, so 0 prints the first place only.
  places = std::clamp(places, 1, kRecordPlaces);
  const bool everyKindApart = places == kRecordPlaces;
  FixedColumnText text;

  text.Tab(1).Text("Individual Records").End();
  text.End();
  text.Tab(25).Text("GAME").Tab(59).Text("SEASON").Blanks(25).End();
  for (int kind = 1; kind <= kLastIndividualKind; ++kind) {
    // Numbers without a name are unused kinds and take no line.
    if (RecordNames()[kind].empty()) continue;
    WriteKind(text, book, kind, places, false);
    // With all places shown, a group end gets two blank lines, this one and the one after every
    // kind.
    if (EndsGroup(kIndividualGroupEnds, kind)) text.End();
    if (everyKindApart) text.End();
  }

  text.End();
  text.Tab(1).Text("Team Records").End();
  text.End();
  // "GAME" stands at the margin here, not above the game column.
  text.Tab(1).Text("GAME").Tab(59).Text("SEASON").Blanks(15).End();
  for (int kind = kFirstTeamKind; kind <= kLastTeamKind; ++kind) {
    if (RecordNames()[kind].empty()) continue;
    WriteKind(text, book, kind, places, true);
    if (EndsGroup(kTeamGroupEnds, kind)) text.End();
    if (everyKindApart) text.End();
  }

  Report report;
  report.setsKind = false;
  report.lines = text.Lines();
  return report;
}

}  // namespace fb
