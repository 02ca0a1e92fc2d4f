#pragma once
// Builds a whole regular season for the active teams of a league in one run:
// a round robin inside each division, then random pairings of teams of
// different divisions week by week, then home/away balancing, repeated until
// the schedule holds every game it should, and finally a shuffle of the
// weeks. Every draw comes from the program's one generator, so a fixed seed
// gives a fixed schedule.

#include <string>
#include <string_view>

#include "platform/Prompt.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

// The editor's boxes ("Weeks", "Games", "Div/Opp") as numbers.
struct ScheduleRequest {
  int WeekCount = 17;        // `WeekCount`
  int GamesPerTeam = 16;     // `GamesPerTeam`
  int DivisionalRounds = 2;  // `DivisionalRounds`: 1 one round, above 1 home and away, 0 or less none
};

// Weeks and games per team above this are cut to it: the schedule has no
// later week.
constexpr int kMaxGeneratedWeeks = kLastScheduleWeek;
constexpr int kMaxAttempts = 1000;
// From this attempt on the fill lets two teams meet again.
constexpr int kRepeatMeetingsFromAttempt = 100;
constexpr int kFillDrawsPerWeek = 5000;
constexpr int kBalancingPasses = 10;

inline constexpr std::string_view kScheduleResultTitle = "Complete Schedule";

struct ScheduleGeneratorResult {
  int ActiveTeamCount = 0;  // N
  int TargetGameCount = 0;  // `TargetGameCount`: floor(N x G / 2)
  int GameCount = 0;        // games left in the schedule
  int AttemptCount = 0;     // `AttemptCount`
  int WeekCount = 0;        // W after clamping
  // Round-robin games whose week fell after the last week of the season:
  // they are not in the schedule, which would otherwise keep games that the
  // editor cannot show and the save would drop.
  int GamesOutsideWeeks = 0;

  int MissingGameCount() const { return GameCount >= TargetGameCount ? 0 : TargetGameCount - GameCount; }
};

// Replaces `schedule`'s games with a new unplayed season for the slots of
// `teamCities` whose city is not blank, both sides coached by the computer.
// Nothing is written to disk.
ScheduleGeneratorResult Schedule2002(const TeamCityTable& teamCities, const ScheduleRequest& request,
                                     Schedule& schedule);

// The closing message: "Schedule complete", or the shortfall, followed by the
// count of games that did not fit in the weeks.
std::string ScheduleResultMessage(const ScheduleGeneratorResult& result);

// Shows the closing message under "Complete Schedule".
void ReportScheduleResult(const ScheduleGeneratorResult& result, Prompt& prompt);

}  // namespace fb
