#pragma once
// Bringing a league team into a play side, and writing it back. LoadTeam is
// the one way a team gets into memory: besides reading the per-team files it
// keeps the league's data current, filling the defaults of every record group
// whose marker is missing, repairing values out of range, deriving ratings
// from the real season and preparing the game-day values. SaveTeam is the one
// writer of a whole team.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "coach/CoachPassword.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "roster/LineupAutofill.h"
#include "store/EraTable.h"
#include "store/LeagueChanges.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PlaySide.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

// A game plan a load would have written back at once, handed to the caller
// to write instead.
struct HandedOnGamePlan {
  int team = 0;
  TeamGamePlan plan;
};

// What the load and the save read of the program and the league around the
// side.
struct TeamLoadContext {
  fs::path leagueFolder;
  // The load raises a GamesPerSeason below 4 in place.
  LeagueRulesRecord& rules;
  const TeamCityTable& teamCities;
  const ParkTable& parks;
  const EraTables& era;
  Prompt& prompt;

  bool gameInProgress = false;
  GameTypeCode gameType = GameTypeCode::League;
  bool playoffGame = false;
  bool resumingGame = false;         // a saved game is being resumed
  bool modelLoadInProgress = false;  // the league-modelling tool loads teams as they stand
  // The team is being carried to another league slot: the load leaves its
  // abbreviation and colours to the team as it stands.
  bool teamMoveInProgress = false;
  bool modelWindowShown = false;
  bool savingResumePoint = false;
  bool lineupBuildSuspended = false;  // a league tool saves teams in a batch
  bool computerCoached = false;       // the side's coach is the computer
  double draftLeagueSizeFactor = 100.0;
  // Rounds of key derivation that seal a password found in clear text in the
  // coach file. The cost is deliberate; only a caller that loads damaged
  // files by the million has reason to lower it.
  std::uint32_t passwordIterations = kCoachPasswordIterations;
  // The caller drops the side should its load fail (a game being set up
  // that is then not played): the side is not kept whole for the put-back.
  bool sideDroppedOnFailure = false;
  // The other side of the game: outside a game its usage-penalty levels are
  // cleared together with this side's.
  PlaySide* otherSide = nullptr;
  // An operation on the league folder that the load or save joins (the loads
  // of a game's two teams share one, the saves at the end of a game commit
  // together); null for one of its own, which the load or save commits when
  // it succeeds. A load commits what it writes at once in a joined operation
  // too, and drops it when it fails; a save leaves a joined one to its owner.
  FolderSession* folder = nullptr;
  // The open league's record of what was written to it, told of each save;
  // null where the folder is not the open league's (a league being built).
  LeagueChanges* changes = nullptr;
  // Loads run side by side on several threads, in a folder that takes one
  // writer at a time: the load writes nothing, and the game plan it would
  // write at once is handed on here as it stood when written (the last of
  // them), for the caller to write before anything reads it again.
  std::vector<HandedOnGamePlan>* planWrites = nullptr;
};

// Loads team `teamNumber` (1..193) of the league folder into `side`. Team 0
// changes nothing. A file that cannot be read is reported through the
// prompt and leaves the side and the files exactly as they were; returns
// false then. Game-plan upgrades that must reach the disk at once are
// written with the load.
bool LoadTeam(PlaySide& side, int teamNumber, TeamLoadContext& context);

// The trimmed last names of the injured players of team `team` in `side`,
// in slot order, joined by ", ".
std::string InjuredPlayerList(const PlaySide& side, int team);

// Writes the team held in `side` back to its files, all of them or none: the
// roster file is replaced whole, before the team record that says how it is
// laid out; the other files take their records in place. A failure is
// reported through the prompt and leaves the files and the side as they
// were; returns false then.
bool SaveTeam(PlaySide& side, TeamLoadContext& context);

// The save in its two halves, which SaveTeam runs back to back. The first
// makes the save's changes to the side (injuries counted down, the coming
// game's injury statuses drawn, the markers set) and reads no file, so the
// end of a game can make them on the thread that played it; the second
// writes the side in the game's turn to save. A failure of the second puts
// the side back as it was before the first.
struct TeamSavePlan {
  // What a save changes of a player: his status and injury, and outside a
  // game the lineups and roles folded into his records and his team, which
  // he leaves when he holds no position. The rest of his records the save
  // only reads.
  struct KeptInjury {
    std::uint8_t status = 0;
    std::uint8_t injuryGames = 0;
    std::uint8_t injuryMarker = 0;
    std::string depthStatus;
    std::string gameStatus;
  };
  struct KeptFold {
    decltype(PlayerRecord::teamNumber) teamNumber = 0;
    decltype(PlayerRecord::kickReturnerNumber) kickReturnerNumber = 0;
    decltype(PlayerRecord::longSnapper) longSnapper = 0;
    decltype(PlayerRecord::holder) holder = 0;
    decltype(PlayerRecord::puntReturner) puntReturner = 0;
    decltype(PlayerRecord::punter) punter = 0;
    decltype(PlayerRecord::kicker) kicker = 0;
    decltype(PlayerRecord::kickoffKicker) kickoffKicker = 0;
    decltype(PlayerDepthRecord::secondPuntReturner) secondPuntReturner = 0;
    decltype(PlayerRatingsRecord::offenseFormationSlots) offenseFormationSlots{};
    decltype(PlayerRatingsRecord::defenseFormationSlots) defenseFormationSlots{};
  };
  // What a save changes of the team's own records: the format words, the
  // colours it repairs, the season copy, the plan's team number and the
  // coach's password, which it seals.
  struct KeptTeam {
    decltype(TeamRecord::rosterFormat) rosterFormat = 0;
    decltype(TeamRecord::primaryColorCode) primaryColorCode = 0;
    decltype(TeamRecord::secondaryColorCode) secondaryColorCode = 0;
    decltype(TeamMiscRecord::formatValue) miscFormatValue = 0;
    decltype(TeamMiscRecord::seasonYearCopy) seasonYearCopy = 0;
    decltype(TeamGamePlan::PlanTeamNumber) planTeamNumber = 0;
  };
  struct Kept {
    // Built member by member, not zeroed whole first.
    Kept(const KeptTeam& team, const CoachRecord& coach) : team(team), coach(coach) {}
    KeptTeam team;
    CoachRecord coach;
    BySlot<KeptInjury> injuries;
    // Outside a game only.
    std::unique_ptr<BySlot<KeptFold>> folds;
  };
  std::unique_ptr<Kept> kept;
  int formatOnDisk = 0;
  // The roster file's image, its written slots encoded where the side was
  // prepared; the others are taken from the file as the save writes it.
  std::vector<std::uint8_t> rosterImage;
  // The roster as the load read it, when the slots not written were filled
  // from it where the side was prepared; the write checks the file still
  // holds it.
  std::shared_ptr<const FolderReadBytes> rosterRead;
  std::span<const std::uint8_t> rosterFilledFrom;
  bool league = false;
  bool countDown = false;
  // The slots whose player blocks and alternate-reality records are written.
  BySlot<bool> written{};
  BySlot<bool> alternateReality{};
  // The side's records, encoded where it was prepared, in the order they
  // are staged around the roster.
  std::vector<EncodedRecord> alternateRealityRecords;
  // Offence, defence; a log that stands as the load read it is left out.
  std::vector<EncodedRecord> scoutingLogs;
  std::vector<EncodedRecord> teamRecords;  // coach, game plan, misc
  EncodedRecord gameData;
  std::vector<EncodedRecord> nicknames;
  EncodedRecord team;
};
// Null for team 0, which is not saved.
std::unique_ptr<TeamSavePlan> PrepareTeamSave(PlaySide& side, const TeamLoadContext& context);
bool StageTeamSave(PlaySide& side, TeamLoadContext& context, std::unique_ptr<TeamSavePlan> plan);
// A plan whose save does not take place after all: the side is put back as
// it was.
void DropTeamSave(PlaySide& side, std::unique_ptr<TeamSavePlan> plan);

}  // namespace fb
