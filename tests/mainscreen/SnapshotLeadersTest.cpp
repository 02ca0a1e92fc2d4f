// The first start of the demo league: before any game the Snapshot shows
// the real season, and its leaders must be those the roster files hold.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mainscreen/NewsScreen.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

// The leader of one statistic over every player on his own team's roster
// with real-season games, read straight from the files. Among equals the
// later team and slot leads, as the page orders them.
std::string LeaderFromFiles(const test::DemoSeason& demo, const std::function<int(const PlayerStatLine&)>& figure) {
  auto blocks = std::make_unique<RosterBlocks>();
  std::string leader;
  int best = 0;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (TrimBlanks(demo.season.teams.TeamCities[team]).empty()) continue;
    ReadRoster(demo.Folder(), team, ReadTeamRecord(demo.Folder(), team).rosterFormat, *blocks);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& b = (*blocks)[slot];
      if (b.player.teamNumber != team || b.realSeason.games == 0) continue;
      const int value = figure(b.realSeason);
      if (value <= 0 || value < best) continue;
      best = value;
      const std::string name(TrimBlanks(b.player.fullName));
      leader = name.substr(0, name.find(','));
    }
  }
  return "     " + leader.substr(0, 14);
}

TEST(SnapshotLeaders, FirstLinesAreTheRealSeasonLeadersOfTheRosterFiles) {
  test::DemoSeason demo;
  demo.program.NewsRebuildPending = true;
  NewsScreen screen(demo.program, demo.season, demo.prompt);
  ASSERT_EQ(screen.SetNews(LayOutNewsArea(14850, 9000, 600)), SetNewsOutcome::Rebuilt);
  ASSERT_EQ(screen.Page().viewIndex, kSnapshotView);
  const std::vector<NewsLabel>& lines = screen.Page().lines;

  // A list's first line follows its title (framed by dashes only where no
  // figure stands before it): the rank, then the name.
  const auto firstName = [&](const std::string& title) -> std::string {
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
      const std::string& caption = lines[i].caption;
      if ((caption == title || caption == "--- " + title + " ---") && lines[i].HasHeadingColors() &&
          lines[i + 1].caption == "1")
        return lines[i + 2].caption;
    }
    return "(no list " + title + ")";
  };
  struct Case {
    const char* title;
    std::function<int(const PlayerStatLine&)> figure;
  };
  const Case cases[] = {
      {"Rushing", [](const PlayerStatLine& s) { return s.rushingAttempts > 0 ? s.rushingYards : 0; }},
      {"Receiving", [](const PlayerStatLine& s) { return s.receptions; }},
      {"Sacks", [](const PlayerStatLine& s) { return s.sacks; }},
      {"Interceptions", [](const PlayerStatLine& s) { return s.interceptions; }},
      {"Tackles", [](const PlayerStatLine& s) { return s.tackles; }},
  };
  for (const Case& c : cases) EXPECT_EQ(firstName(c.title), LeaderFromFiles(demo, c.figure)) << c.title;
}

}  // namespace
}  // namespace fb
