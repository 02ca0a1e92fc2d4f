#pragma once
// The open season folder: its rules, team list and divisions, schedule,
// playoffs and record book. Created once and passed by reference; a season
// switch reloads it in place.

#include "app/LeagueRules.h"
#include "app/PlayoffsFile.h"
#include "app/RecordBook.h"
#include "app/ScheduleFile.h"
#include "app/TeamList.h"

namespace fb {

struct League {
  LeagueRulesRecord rules;
  LeagueTeamList teams;
  Schedule schedule;
  Playoffs playoffs;
  RecordBook records;
};

}  // namespace fb
