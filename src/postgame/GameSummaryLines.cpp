#include <algorithm>
#include <array>
#include <string>

#include "postgame/BoxScorePlayerText.h"
#include "postgame/PlayerTextFields.h"

namespace fb {

namespace {

using player_text::OfTeam;
using player_text::TrimmedShortName;

constexpr int kSummarySides = 2;
constexpr std::size_t kAbbreviationWidth = 3;
constexpr int kContinuationIndent = 4;

// Where a side's run-on line breaks: before each listed entry number it goes
// on indented by four blanks. A line that breaks eagerly ends right after the
// entry before the break, even when that entry is the side's last, so the
// side's own line end then leaves an empty line.
struct Wrapping {
  std::array<int, 3> breaks;
  bool eager;

  bool BreaksBefore(int entry) const { return std::find(breaks.begin(), breaks.end(), entry) != breaks.end(); }
};

constexpr Wrapping kLongLines{{6, 12, 17}, false};
constexpr Wrapping kPasserLines{{4, 7, 0}, false};
constexpr Wrapping kCountLines{{8, 15, 0}, true};
constexpr Wrapping kInterceptionLines{{6, 12, 17}, true};

std::string AbbreviationField(const TeamRecord& team) {
  std::string field = team.abbreviation.substr(0, kAbbreviationWidth);
  field.resize(kAbbreviationWidth, ' ');
  return field;
}

// One side's line: its abbreviation, then every entry followed by two blanks.
// `writeEntry(k)` writes entry k into the line itself: the hundred-odd
// entries of a summary are not made into texts of their own first.
template <class WriteEntry>
void WriteSideLine(FixedColumnText& out, const TeamRecord& team, int count, const Wrapping& wrapping,
                   WriteEntry writeEntry) {
  out.Text(AbbreviationField(team)).Blanks(1);
  for (int k = 1; k <= count; ++k) {
    if (wrapping.BreaksBefore(k)) {
      if (!wrapping.eager) out.End();
      out.Blanks(kContinuationIndent);
    }
    writeEntry(k);
    out.Blanks(2);
    if (wrapping.eager && wrapping.BreaksBefore(k + 1)) out.End();
  }
  out.End();
}

// The side's club in slot order, those with the figure.
struct SlotRun {
  std::array<int, kMaxPlayerSlot + 1> slots{};
  int count = 0;
};

SlotRun SlotsWith(const Game& game, int side, int (*figure)(const PlayerStatLine&)) {
  SlotRun run;
  const PlaySide& ps = game.Side(side);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (OfTeam(ps, p, game.SideTeamNumber[side]) && figure(ps.gameStats[p]) > 0)
      run.slots[static_cast<std::size_t>(++run.count)] = p;
  }
  return run;
}

// The player's name and the blank before his figures.
FixedColumnText& NameAnd(FixedColumnText& out, const PlaySide& side, int slot) {
  return out.Text(TrimmedShortName(side, slot)).Text(" ");
}

FixedColumnText& Pair(FixedColumnText& out, long long a, long long b) { return out.Plain(a).Text("-").Plain(b); }

// Name, completions-attempts-yards, then the interceptions and touchdown
// passes when he threw any: "Archer 12-20-150 1 Int 2 TD".
void WritePassingEntry(FixedColumnText& out, const PlaySide& side, int slot) {
  const PlayerStatLine& s = side.gameStats[slot];
  Pair(NameAnd(out, side, slot), s.completions, s.passAttempts).Text("-").Plain(s.passingYards);
  if (s.interceptionsThrown > 0) out.Text(" ").Plain(s.interceptionsThrown).Text(" Int");
  if (s.passingTouchdowns > 0) out.Text(" ").Plain(s.passingTouchdowns).Text(" TD");
}

}  // namespace

void WriteGameSummaryLines(FixedColumnText& out, const Game& game, const PlayerTextOptions& options) {
  // The summary shows no team totals, so none are summed. Each side's lists
  // are made where they are kept, not cleared first and then copied over.
  const auto sideLists = [&game](int side) {
    return ListStatPlayers(game.Side(side), game.SideTeamNumber[side], StatsKindCode::CurrentGame);
  };
  static_assert(kSummarySides == 2);
  const std::array<StatPlayerLists, kSummarySides> lists{sideLists(1), sideLists(2)};

  // A section from one of the ordered lists.
  const auto listSection = [&](std::string_view heading, StatPlayerList StatPlayerLists::*member,
                               const Wrapping& wrapping, auto writeEntry) {
    out.Text(heading).End();
    for (int side = 1; side <= kSummarySides; ++side) {
      const PlaySide& ps = game.Side(side);
      const StatPlayerList& list = lists[static_cast<std::size_t>(side - 1)].*member;
      WriteSideLine(out, ps.team, list.count, wrapping, [&](int k) { writeEntry(out, ps, list.slots[k]); });
    }
    out.End();
  };
  // A section of the players with a count, in slot order.
  const auto countSection = [&](std::string_view heading, int (*figure)(const PlayerStatLine&)) {
    out.Text(heading).End();
    for (int side = 1; side <= kSummarySides; ++side) {
      const PlaySide& ps = game.Side(side);
      const SlotRun run = SlotsWith(game, side, figure);
      WriteSideLine(out, ps.team, run.count, kCountLines, [&](int k) {
        const int p = run.slots[static_cast<std::size_t>(k)];
        NameAnd(out, ps, p).Plain(figure(ps.gameStats[p]));
      });
    }
    out.End();
  };

  out.End();
  listSection("Rushing", &StatPlayerLists::RusherList, kLongLines,
              [](FixedColumnText& o, const PlaySide& ps, int p) {
                Pair(NameAnd(o, ps, p), ps.gameStats[p].rushingAttempts, ps.gameStats[p].rushingYards);
              });
  listSection("Receiving", &StatPlayerLists::ReceiverList, kLongLines,
              [](FixedColumnText& o, const PlaySide& ps, int p) {
                Pair(NameAnd(o, ps, p), ps.gameStats[p].receptions, ps.gameStats[p].receivingYards);
              });
  listSection("Passing", &StatPlayerLists::PasserList, kPasserLines, WritePassingEntry);
  if (options.compact) return;

  countSection("Fumbles", [](const PlayerStatLine& s) -> int { return s.fumbles; });
  countSection("Recoveries", [](const PlayerStatLine& s) -> int { return s.fumblesRecovered; });
  listSection("Interceptions", &StatPlayerLists::InterceptionList, kInterceptionLines,
              [](FixedColumnText& o, const PlaySide& ps, int p) {
                Pair(NameAnd(o, ps, p), ps.gameStats[p].interceptions, ps.gameStats[p].interceptionReturnYards);
              });
  countSection("Sacks   ", [](const PlayerStatLine& s) -> int { return s.sacks; });
}

}  // namespace fb
