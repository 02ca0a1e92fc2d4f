/*
 * Runs a draft pick by pick and moves each chosen agent from the pool onto his team. ContinueDraft
 * finds the first owned pick not yet made, hands over to a human manager or lets SuggestAgent
 * choose, and has PutPlayerOnTeam carry the choice out, until a pause, a failure or the end stops
 * it. All share one DraftInProgress, whose current pick, loaded side, pool and log must agree with
 * the season folder. Team, pool and log are therefore committed in one session, and the copies in
 * memory are put back when a step fails.
 */
#include "office/DraftRun.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "office/AgentValues.h"
#include "office/DraftOrder.h"
#include "office/GeneralManagers.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::uint8_t kRoundByRoundDraft = 2;
constexpr std::uint8_t kPauseAfterEachPick = 1;
constexpr std::uint8_t kPauseAfterEachRound = 2;
constexpr int kPickTextLength = 25;
constexpr int kDefaultSeasonYear = 2013;
constexpr std::string_view kRosterFullText = "This Roster Is Full!";
constexpr std::string_view kCompleteText = "Round-By-Round Draft Is Complete!";
constexpr std::string_view kNoAgentsText = "There are no more available free agents!";
constexpr std::string_view kFailureTitle = "Draft Player";

void ClearSpecialTeamsJobs(PlayerRecord& p) {
  p.kickoffKicker = 0;
  p.kickReturnerNumber = 0;
  p.puntReturner = 0;
  p.punter = 0;
  p.kicker = 0;
  p.longSnapper = 0;
  p.holder = 0;
}

// The free slot of the roster in `side`: while the team stayed loaded only an
// empty slot will do; after a fresh load any slot not holding one of its
// players. 0 when there is none.
int FreeSlot(const PlaySide& side, int team, bool teamWasLoaded) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const std::uint8_t number = side.players[slot].player.teamNumber;
    if (teamWasLoaded ? number == kNoTeam : number != team) return slot;
  }
  return 0;
}

// The newcomer stands in no lineup and holds no job: whatever his records
// say of his old team means nothing on this one.
void PrepareNewcomer(PlaySide& side, int slot, int team, bool teamWasLoaded, int sideOneSeasonYear) {
  // Lineups and roles name players by slot number, so an entry left from the slot's last holder
  // would give the newcomer that job. The slot is therefore cleared from both the team's tables
  // and his own records.
  PlayerBlock& b = side.players[slot];
  b.player.teamNumber = static_cast<std::uint8_t>(team);
  b.player.status = 0;
  // Only an unset year is filled in. The byte holds the distance from kSeasonYearByteBase, limited
  // to 0 to 255 so that it cannot wrap.
  if (b.realSeason.seasonYearByte == 0) {
    const int year = sideOneSeasonYear != 0 ? sideOneSeasonYear : kDefaultSeasonYear;
    b.realSeason.seasonYearByte = static_cast<std::uint8_t>(std::clamp(year - kSeasonYearByteBase, 0, 255));
  }
  b.replaySeason.afterGameCounters.fill(0);
  b.player.usageSettings.fill(3);
  for (int c = 0; c < 5; ++c) b.depth.depthValues[static_cast<std::size_t>(c)] = 0;
  ClearSpecialTeamsJobs(b.player);
  b.depth.secondPuntReturner = 0;

  SpecialTeamsRoles& roles = side.roles;
  for (std::uint8_t* role : {&roles.kicker, &roles.kickoffKicker, &roles.punter, &roles.returner, &roles.secondReturner,
                             &roles.longSnapper, &roles.holder})
    if (*role == slot) *role = 0;
  for (int k = 1; k <= kKickReturnerCount; ++k)
    if (roles.kickReturners[k] == slot) roles.kickReturners[k] = 0;
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    side.offenseFormationSlots[f][slot] = 0;
    for (int place = 1; place <= kFormationSlotCount; ++place)
      if (side.offenseLineups[f][place] == slot) side.offenseLineups[f][place] = 0;
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    side.defenseFormationSlots[f][slot] = 0;
    for (int place = 1; place <= kFormationSlotCount; ++place)
      if (side.defenseLineups[f][place] == slot) side.defenseLineups[f][place] = 0;
  }
  b.ratings.offenseFormationSlots.fill(0);
  b.ratings.defenseFormationSlots.fill(0);

  // The first five depth values were cleared above in either case; the rest, and the usage data,
  // are cleared only when the team was already the current one.
  if (teamWasLoaded) {
    for (int c = 5; c < kDepthChartCount; ++c) b.depth.depthValues[static_cast<std::size_t>(c)] = 0;
    b.profile.usageSituationsMarker = 0;
    std::fill_n(b.profile.offenseUsage.begin(), 5, 0);
    std::fill_n(b.profile.defenseUsage.begin(), 5, 0);
  }
}

// Stages the draft log as it stands: the state whole, and the texts of the
// pick's round (all rounds while the text file is not yet complete).
void StageDraftLog(FolderSession& folder, const DraftLog& log, int round) {
  const auto state = EncodeRecord(log.state);
  folder.ReplaceWhole(kDraftLogFileName, state);
  constexpr std::uintmax_t kWholeTexts = static_cast<std::uintmax_t>(kDraftTextRounds) * DraftPickTexts::kLength;
  // A text file shorter than all its rounds is written whole, with blank records for rounds the
  // log lacks. Otherwise the single write below would land past its end or leave a gap.
  if (folder.Length(kDraftLogTextFileName) < kWholeTexts) {
    std::vector<std::uint8_t> texts;
    texts.reserve(kWholeTexts);
    for (int r = 0; r < kDraftTextRounds; ++r) {
      const auto record = r < static_cast<int>(log.rounds.size())
                              ? EncodeRecord(log.rounds[static_cast<std::size_t>(r)])
                              : EncodeRecord(DraftPickTexts{});
      texts.insert(texts.end(), record.begin(), record.end());
    }
    folder.ReplaceWhole(kDraftLogTextFileName, texts);
    return;
  }
  const auto record = EncodeRecord(log.rounds[static_cast<std::size_t>(round - 1)]);
  // Records have a fixed length and rounds count from 1, so round 3 starts at twice kLength.
  folder.Write(kDraftLogTextFileName, static_cast<std::uint64_t>(round - 1) * DraftPickTexts::kLength, record);
}

// Looks at owners only, not at made marks. ContinueDraft uses it to tell whether the pick just
// made was the round's last.
bool LaterPickOwned(const DraftState& state, int pick, int round) {
  for (int p = pick + 1; p <= kDraftPickPositions; ++p)
    if (state.PickOwner(p, round) != 0) return true;
  return false;
}

}  // namespace

// Blank codes are skipped, so "QB", blank and "K" give "QB K" with a single blank between.
std::string DraftPositionCodes(const PlayerRecord& player) {
  std::string codes;
  for (const std::string* code : {&player.offensePosition, &player.defensePosition, &player.specialTeamsPosition}) {
    const std::string_view trimmed = TrimBlanks(std::string_view(*code));
    if (trimmed.empty()) continue;
    if (!codes.empty()) codes += ' ';
    codes += trimmed;
  }
  return codes;
}

// The codes stand last, so a long city and name push them out first when the text is cut to 25
// characters.
std::string DraftPickText(const std::string& city, const PlayerRecord& player) {
  const std::string codes = DraftPositionCodes(player);
  std::string text(TrimBlanks(std::string_view(city)));
  text += ": ";
  text += TrimBlanks(std::string_view(player.shortName));
  text += ' ';
  text += codes;
  text = std::string(TrimBlanks(std::string_view(text)));
  // Stored blank-padded, so a blank left at the cut would mean nothing.
  if (text.size() > kPickTextLength)
    text = std::string(TrimRightBlanks(std::string_view(text).substr(0, kPickTextLength)));
  return text;
}

// Works in three steps: copy what may change, alter the team, pool and log through one folder
// session, then commit. SelectedAgent is a 1-based pool index; 0 returns before anything is
// touched, and one past the pool's end throws from at(), outside the try block.
DraftPutResult PutPlayerOnTeam(DraftInProgress& draft, DraftRunContext& context) {
  if (draft.SelectedAgent == 0) return DraftPutResult::NothingSelected;
  const int agent = draft.SelectedAgent;
  const int team = draft.DraftingTeam;
  TeamLoadContext& load = context.load;
  PlayerBlock& pooled = draft.pool.agents.at(static_cast<std::size_t>(agent - 1));
  // These copies must be taken before the first change below, since restore puts back exactly what
  // they hold.
  const PlayerBlock pooledBefore = pooled;
  const DraftState stateBefore = draft.log.state;
  const int round = draft.CurrentRound;
  const int pick = draft.CurrentPick;
  // A pick already made (after the draft is complete, say) keeps its player
  // and text: the agent then joins the team as in a manual draft.
  const bool roundByRound = draft.log.state.DraftMode == kRoundByRoundDraft && round >= 1 &&
                            round <= kDraftRoundSlots && pick >= 1 && pick <= kDraftPickPositions &&
                            draft.log.state.PickMade(pick, round) == 0;
  const std::string textBefore =
      roundByRound
          ? draft.log.rounds.at(static_cast<std::size_t>(round - 1)).PickTexts.at(static_cast<std::size_t>(pick - 1))
          : std::string();
  const int currentBefore = draft.CurrentTeamNumber;
  auto sideBefore = std::make_unique<PlaySide>(*draft.side);
  // Moves the saved side out, so it may run only once; each path that calls it returns afterwards.
  // The pick text is put back only when a round-by-round pick was being made, as it is not touched
  // otherwise.
  const auto restore = [&] {
    pooled = pooledBefore;
    draft.log.state = stateBefore;
    if (roundByRound)
      draft.log.rounds[static_cast<std::size_t>(round - 1)].PickTexts[static_cast<std::size_t>(pick - 1)] = textBefore;
    draft.CurrentTeamNumber = currentBefore;
    *draft.side = std::move(*sideBefore);
  };

  // Changes only the pool in memory. The block placed on the team is read from the agent files
  // further down, which is why PrepareNewcomer clears the jobs again there.
  pooled.player.teamNumber = static_cast<std::uint8_t>(team);
  pooled.player.passTargetSettings.fill(0);
  pooled.player.awardSettings.fill(0);
  ClearSpecialTeamsJobs(pooled.player);
  if (roundByRound) draft.log.state.PickOwner(pick, round) = static_cast<std::uint8_t>(team);
  // Must be read before CurrentTeamNumber is set to this team below; FreeSlot and PrepareNewcomer
  // both depend on the earlier value.
  const bool teamWasLoaded = draft.CurrentTeamNumber == team;

  try {
    FolderSession folder(load.leagueFolder);
    // With the session in the context, LoadTeam and SaveTeam work through the same session as the
    // pool and log writes.
    TeamLoadContext joined = load;
    joined.folder = &folder;
    PlaySide& side = *draft.side;
    if (!LoadTeam(side, team, joined)) {
      restore();
      return DraftPutResult::Failed;
    }
    draft.CurrentTeamNumber = team;
    const int slot = FreeSlot(side, team, teamWasLoaded);
    if (slot == 0) {
      // The agent stays in the pool and the pick stays open, so that the
      // draft can go on once the team has room.
      pooled = pooledBefore;
      // The full restore is not used here: the side stays loaded with this team, and
      // CurrentTeamNumber already says so. The pick text has not been changed yet.
      draft.log.state = stateBefore;
      load.prompt.Inform(kRosterFullText, kRosterFullText);
      return DraftPutResult::RosterFull;
    }

    // Both agent files are indexed from 0: agent 3 starts at twice the record size in each.
    const auto index = static_cast<std::uint64_t>(agent - 1);
    side.players[slot] =
        DecodePlayerBlock(folder.Read(kAgentsFileName, index * kPlayerBlockBytes, kPlayerBlockBytes),
                          folder.Read(kAgentProfilesFileName, index * kPlayerRecordLength, kPlayerRecordLength));
    PrepareNewcomer(side, slot, team, teamWasLoaded, context.sideOneSeasonYear);
    if (!teamWasLoaded) side.coach.settings[0] = 0;
    if (!SaveTeam(side, joined)) {
      restore();
      return DraftPutResult::Failed;
    }

    // The agent's record is overwritten in place with team number 0 instead of being cut out, so
    // the other agents keep their index and SelectedAgent keeps its meaning.
    PlayerBlock removed = side.players[slot];
    removed.player.teamNumber = 0;
    std::array<std::uint8_t, kPlayerBlockBytes> records{};
    std::array<std::uint8_t, kPlayerRecordLength> profile{};
    EncodePlayerBlock(removed, records, profile);
    folder.Write(kAgentsFileName, index * kPlayerBlockBytes, records);
    folder.Write(kAgentProfilesFileName, index * kPlayerRecordLength, profile);
    pooled.player.teamNumber = 0;

    if (roundByRound) {
      // The pick is marked only once the team has been saved to the session, and the text is built
      // from the player as he now stands on the team.
      draft.log.state.PickMade(pick, round) = 1;
      draft.log.rounds[static_cast<std::size_t>(round - 1)].PickTexts[static_cast<std::size_t>(pick - 1)] =
          DraftPickText(load.teamCities[team], side.players[slot].player);
      StageDraftLog(folder, draft.log, round);
    }
    // The last step that can fail. A FileError from here or from any earlier read or write ends in
    // the handler below, which puts the memory back.
    folder.Commit();
  } catch (const FileError& e) {
    restore();
    load.prompt.Inform(std::string("The player could not be drafted.\n") + e.what(), kFailureTitle);
    return DraftPutResult::Failed;
  }
  return DraftPutResult::Put;
}

// A result of 0 covers an invalid team, a failed load and a pool with nobody to offer. A team
// loaded here does not change CurrentTeamNumber, so PutPlayerOnTeam goes by the last team it
// loaded itself.
int SuggestAgent(DraftInProgress& draft, DraftRunContext& context) {
  draft.BestAgent = 0;
  const int team = draft.DraftingTeam;
  if (team < 1 || team > kDraftTeams) return 0;
  if (draft.side->teamNumber != team) {
    TeamLoadContext own = context.load;
    own.folder = nullptr;
    if (!LoadTeam(*draft.side, team, own)) return 0;
  }
  draft.BestAgent =
      FindFreeAgent(draft.pool, draft.side->players, team, ManagerPriorities(draft.side->misc), context.load.rules)
          .BestAgent;
  return draft.BestAgent;
}

void RepairDraftSettings(DraftState& state) {
  // The value 3 matches neither pause constant, so a draft with a damaged setting runs without
  // pausing.
  if (state.DraftPause < 1 || state.DraftPause > 3) state.DraftPause = 3;
  if (state.DraftStyle < 1 || state.DraftStyle > 2) state.DraftStyle = kStandardDraftStyle;
}

// Needs DraftMode set to round by round, because PutPlayerOnTeam marks picks as made only in that
// mode and the scan relies on the marks to move on. The pause state is local: after a pause, the
// next call starts with the pick that was waiting.
DraftStop ContinueDraft(DraftInProgress& draft, DraftRunContext& context) {
  TeamLoadContext& load = context.load;
  DraftState& state = draft.log.state;
  const int rounds = DraftRoundsShown(state);
  bool paused = false;
  int lastCompletedRound = 0;
  int announcedRound = 0;
  draft.DraftingTeam = 0;
  // Every pass makes one pick or stops, so the run ends within the draft's
  // picks.
  while (true) {
    bool open = false;
    // Each pass scans from round 1 again, so a pick cancelled in an earlier round is filled before
    // later ones. Picks without an owner are passed over.
    for (int r = 1; r <= rounds && !open; ++r) {
      for (int p = 1; p <= kDraftPickPositions; ++p) {
        draft.SelectedAgent = 0;
        if (state.PickOwner(p, r) == 0 || state.PickMade(p, r) == 1) continue;
        // Set before the pause checks, so that after a pause the draft already points at the next
        // pick and its team.
        draft.DraftingTeam = state.PickOwner(p, r);
        draft.CurrentRound = r;
        draft.CurrentPick = p;
        if (state.DraftPause == kPauseAfterEachPick && paused) return DraftStop::PickPause;
        // After the last owned pick of round 2, the next open pick in round 3 meets this test and
        // round 2 is announced as complete. If no open pick is left, the run ends as complete
        // instead.
        if (state.DraftPause == kPauseAfterEachRound && paused && r == lastCompletedRound + 1) {
          const std::string message = "Round " + std::to_string(r - 1) + " is complete!";
          load.prompt.Inform(message, message);
          return DraftStop::RoundPause;
        }
        open = true;
        break;
      }
    }
    if (!open) {
      draft.CurrentRound = rounds + 1;
      load.prompt.Inform(kCompleteText, kCompleteText);
      return DraftStop::Complete;
    }

    // Calls roundStarting once per round within a run; a resumed run announces its first round
    // again.
    if (draft.CurrentRound != announcedRound) {
      announcedRound = draft.CurrentRound;
      if (context.roundStarting) context.roundStarting(announcedRound);
    }
    const int team = draft.DraftingTeam;
    const std::uint8_t manager = state.GeneralManager(team);
    if (manager == kHumanGeneralManager) {
      // The pool is loaded again from the league folder before the human manager chooses.
      LoadAgents(load.leagueFolder, context.college, load.era, draft.pool, load.prompt);
      return DraftStop::HumanTurn;
    }
    if (manager != kComputerGeneralManager) return DraftStop::UnknownManager;

    // Loading here first lets a failed load stop the run as Failed; inside SuggestAgent it would
    // return 0 and be reported as an empty pool.
    if (draft.side->teamNumber != team) {
      TeamLoadContext own = load;
      own.folder = nullptr;
      if (!LoadTeam(*draft.side, team, own)) return DraftStop::Failed;
    }
    if (SuggestAgent(draft, context) == 0) {
      load.prompt.Inform(kNoAgentsText, kNoAgentsText);
      return DraftStop::NoAgents;
    }
    // Not 0 at this point, so NothingSelected does not arise below.
    draft.SelectedAgent = draft.BestAgent;
    switch (PutPlayerOnTeam(draft, context)) {
      case DraftPutResult::Put:
      case DraftPutResult::NothingSelected:
        break;
      case DraftPutResult::RosterFull:
        return DraftStop::RosterFull;
      case DraftPutResult::Failed:
        return DraftStop::Failed;
    }
    if (state.DraftPause == kPauseAfterEachPick) {
      paused = true;
    } else if (state.DraftPause == kPauseAfterEachRound) {
      // With owners at picks 1 to 12, paused stays false through pick 11 and turns true after pick
      // 12. The next pass then stops if it finds its pick in the following round.
      lastCompletedRound = draft.CurrentRound;
      paused = !LaterPickOwned(state, draft.CurrentPick, draft.CurrentRound);
    }
  }
}

}  // namespace fb
