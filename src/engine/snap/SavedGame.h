#pragma once
// The saved game a human-coached game keeps in the league folder after every
// play, and the older copies kept beside it: the state one play back and
// checkpoints at fixed moments of each quarter and after scores. The saved
// game is the box score writer's image followed by one ResumePlayerState per
// player, so the resume command reads it back with the box score reader and
// then puts each player's fatigue and snap counts back.
//
// Names: the saved game is "<visitor city> @ <home city>.HAL" ("... 2.HAL"
// and on when the coach keeps another unfinished game of the same teams).
// Every copy carries the saved game's name as its key ("Resume Previous
// Play - <visitor> @ <home>.HAL"), so two games in progress never overwrite
// each other's copies.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/RecordCodec.h"

namespace fb {

class Game;
struct GameEnvironment;

// Where the resume records begin: the box score image is padded to this
// length, whatever its own length.
inline constexpr std::size_t kResumeRecordsAt = 500000;
inline constexpr int kResumeRecordCount = 150;  // sides 1 and 2, slots 1 - 75 each
inline constexpr std::size_t kSavedGameLength = kResumeRecordsAt + 50 * kResumeRecordCount;

// One player's state in the game beyond what the box score keeps: his snap
// counts and his fatigue.
struct ResumePlayerState {
  static constexpr int kLength = 50;
  static constexpr int kBytesUsed = 48;
  // A reader takes a record only with this mark ("c").
  static constexpr std::uint8_t kMarker = 99;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t marker = 0;
  std::uint8_t offensiveSnaps = 0;  // the game values of the depth record's usage counters
  std::uint8_t defensiveSnaps = 0;
  std::uint8_t periodPlays = 0;
  std::int16_t consecutivePlays = 0;
  std::int16_t restPlays = 0;
  std::uint8_t extraRecovery = 0;
  std::uint8_t consecutiveCarries = 0;
  std::uint8_t consecutiveTargets = 0;
  double fatigueMeter = 0;
  double fatigueCeiling = 0;
  std::array<std::uint8_t, 21> reserved{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.marker);
    io.Byte(1, r.offensiveSnaps);
    io.Byte(2, r.defensiveSnaps);
    io.Byte(3, r.periodPlays);
    io.Integer(4, r.consecutivePlays);
    io.Integer(6, r.restPlays);
    io.Byte(8, r.extraRecovery);
    io.Byte(9, r.consecutiveCarries);
    io.Byte(10, r.consecutiveTargets);
    io.Double(11, r.fatigueMeter);
    io.Double(19, r.fatigueCeiling);
    io.Bytes(27, r.reserved);
  }
};

// The record of (side 1 or 2, slot 1..75) as the game holds him now, counts
// held at the largest value their field stores.
ResumePlayerState ResumePlayerStateOf(const Game& game, int side, int slot);
// Byte offset of that record in the saved game.
std::size_t ResumeRecordOffset(int side, int slot);

// What a game remembers of its saved game between plays; emptied when the
// game is prepared. The resume command sets the first two for the file it
// resumed from.
struct ResumePointMemory {
  // The copy of the saved game's name this game writes, 1 for "<V> @
  // <H>.HAL" and n for "<V> @ <H> n.HAL"; 0 until the first save chose it.
  int SavedGameCopy = 0;
  // The saved game holds this game, written by it or resumed from, so its
  // older state may be copied as the play before.
  bool SavedGameOwned = false;
  // A failed copy or write is told once a game.
  bool FailureReported = false;
};

struct ResumePointNames {
  std::string savedGame;     // "<V> @ <H>.HAL", or "<V> @ <H> n.HAL" for copy n
  std::string previousPlay;  // "Resume Previous Play - " and the saved game
  // The checkpoint this moment of the game takes, keyed like the previous
  // play ("Resume Quarter 2 3 Min - <V> @ <H>.HAL"); empty when none does.
  std::string checkpoint;
};

// The names of the game's resume point as the game stands. A city that is
// empty or no safe bare name reads as "Team" and the team number.
ResumePointNames ResumePointNamesFor(const Game& game, int copy = 1);

// True for a copy of the play before, keyed or the plain "Resume Previous
// Play.HAL" of older games, in any case.
bool IsPreviousPlayCopy(std::string_view fileName);

// Writes the saved game and its copies at the end of a play. Nothing is
// written for a finished, instant, internet-client, two-folder or
// computer-only game, nor without the post-game records that build the box
// score image. A file that cannot be copied or written is told once through
// the environment's prompt and the game goes on.
void SaveResumePoint(Game& game, GameEnvironment& env);

}  // namespace fb
