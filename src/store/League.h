#pragma once
// The open season folder: its rules, team list and divisions, schedule,
// playoffs, record book and league leaders. Created once and passed by
// reference; a season switch reloads it in place.

#include "store/LeagueChanges.h"
#include "store/LeagueLeadersFile.h"
#include "store/LeagueRules.h"
#include "store/PlayoffsFile.h"
#include "store/RecordBook.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

struct League {
  LeagueRulesRecord rules;
  LeagueTeamList teams;
  Schedule schedule;
  Playoffs playoffs;
  RecordBook records;
  // What the end-of-game saves last wrote to the season's book and to the
  // all-time book.
  WrittenRecordBook writtenRecords;
  WrittenRecordBook writtenAllTimeRecords;
  LeagueLeaders leaders;
  // What has been written to its rosters and team records.
  LeagueChanges changes;
};

}  // namespace fb
