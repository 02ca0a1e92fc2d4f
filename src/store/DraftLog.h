#pragma once
// A league's draft, kept in two files of its season folder so that it can be
// interrupted and resumed: "DraftLog" holds the settings, the order of picks
// and which picks are made; "DraftLogText" the text shown for every pick.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"

namespace fb {

constexpr int kDraftPickPositions = 192;
constexpr int kDraftRoundSlots = 50;  // rounds per pick position in the order tables
constexpr std::string_view kDraftLogFileName = "DraftLog";
constexpr std::string_view kDraftLogTextFileName = "DraftLogText";
constexpr int kDraftTextRounds = 75;  // records of "DraftLogText"
constexpr int kDraftTeams = 192;

// Written on load once a log has had its new-log defaults applied.
constexpr std::uint8_t kDraftLogMarker = 'c';

struct DraftState {
  static constexpr int kLength = 30000;
  static constexpr int kBytesUsed = 19500;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t DraftListChoice = 0;  // 0-based index of the draft window's position list
  std::uint8_t DraftMode = 0;        // 1 manual, 2 round by round
  std::uint8_t DraftRounds = 0;
  std::uint8_t DraftStyle = 0;  // 1 loop, 2 standard
  std::uint8_t DraftPause = 0;  // 1 after each pick, 2 after each round, 3 after the draft
  std::uint8_t DraftReserved5 = 0;
  std::uint8_t DraftReserved6 = 0;
  // Element (p, r) at (p - 1) x 50 + (r - 1); use PickOwner and PickMade.
  std::array<std::uint8_t, kDraftPickPositions * kDraftRoundSlots> DraftPickOwners{};
  std::array<std::uint8_t, kDraftPickPositions * kDraftRoundSlots> DraftPicksMade{};
  std::array<std::uint8_t, kDraftTeams> DraftGeneralManagers{};  // by team - 1: 0 human, 1 computer
  std::uint8_t DraftLogMarker = 0;
  std::string DraftLogNote;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.DraftListChoice);
    io.Byte(1, r.DraftMode);
    io.Byte(2, r.DraftRounds);
    io.Byte(3, r.DraftStyle);
    io.Byte(4, r.DraftPause);
    io.Byte(5, r.DraftReserved5);
    io.Byte(6, r.DraftReserved6);
    io.Bytes(7, r.DraftPickOwners);
    io.Bytes(9607, r.DraftPicksMade);
    io.Bytes(19207, r.DraftGeneralManagers);
    io.Byte(19399, r.DraftLogMarker);
    io.Text(19400, 100, r.DraftLogNote);
  }

  // Team number holding the pick at `position` (1..192) of `round` (1..50), 0 none.
  std::uint8_t& PickOwner(int position, int round) { return DraftPickOwners[PickIndex(position, round)]; }
  std::uint8_t PickOwner(int position, int round) const { return DraftPickOwners[PickIndex(position, round)]; }
  // 1 once the pick has been made.
  std::uint8_t& PickMade(int position, int round) { return DraftPicksMade[PickIndex(position, round)]; }
  std::uint8_t PickMade(int position, int round) const { return DraftPicksMade[PickIndex(position, round)]; }
  std::uint8_t& GeneralManager(int team) { return DraftGeneralManagers[TeamIndex(team)]; }
  std::uint8_t GeneralManager(int team) const { return DraftGeneralManagers[TeamIndex(team)]; }

  static std::size_t PickIndex(int position, int round);
  static std::size_t TeamIndex(int team);

  bool operator==(const DraftState&) const = default;
};

// One round of pick texts.
struct DraftPickTexts {
  static constexpr int kLength = 5000;
  static constexpr int kBytesUsed = 4900;
  std::array<std::uint8_t, kLength> stored{};

  std::array<std::string, kDraftPickPositions> PickTexts;  // by position - 1; blank until the pick is made
  std::string RoundNote;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Texts(0, 25, r.PickTexts);
    io.Text(4800, 100, r.RoundNote);
  }

  bool operator==(const DraftPickTexts&) const = default;
};

struct DraftLog {
  DraftState state;
  std::vector<DraftPickTexts> rounds = std::vector<DraftPickTexts>(kDraftTextRounds);  // by round - 1

  bool operator==(const DraftLog&) const = default;
};

// Reads both files of `leagueFolder`; missing files read as a new log. A log
// not yet initialised gets its new-log defaults in memory. On a read failure
// the failure is reported, `log` is left as it was and the result is false.
bool LoadDraftLog(const std::filesystem::path& leagueFolder, DraftLog& log, Prompt& prompt);

// Writes both files whole. A failure is reported and leaves each file either
// as it was or completely written; the result is then false.
bool SaveDraftLog(const std::filesystem::path& leagueFolder, const DraftLog& log, Prompt& prompt);

}  // namespace fb
