#pragma once
// A finished play as the game screen shows it. The narration works out every
// text, colour, cue and wait of the play on the game thread; the screen then
// plays it out on its own clock and writes nothing back into the game.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CallWord.h"
#include "engine/GameState.h"

namespace fb {

// Colours are stored colours (0x00BBGGRR).
inline constexpr std::int32_t kShownBlack = 0;
inline constexpr std::int32_t kShownWhite = 0xFFFFFF;

struct ShownText {
  std::string text;
  std::int32_t fore = kShownBlack;
  std::int32_t back = kShownWhite;

  bool operator==(const ShownText&) const = default;
};

// A sound code as a line or the crowd fires it: the screen turns it into
// clips with the players' busy state of that moment.
struct ShownSound {
  int code = 0;
  double volume = 0;

  bool operator==(const ShownSound&) const = default;
};

// The small markers at the foot of a line, in the order they are placed.
enum class LineMarker : std::uint8_t { Flag, Audible, FirstDown, Fumble, Touchdown };

struct ShownLine {
  int number = 0;  // the script's line number
  // What the box shows, " " and the trimmed line (on a replay the stored
  // text); empty when the line goes only over the play calls.
  ShownText box;
  bool inBox = true;
  // "  " and the trimmed line over the play calls; empty when that panel is
  // not chosen.
  std::string overCalls;
  // Fired as the line comes up; none on a replay or with game sounds off.
  std::vector<ShownSound> sounds;
  std::vector<LineMarker> markers;
  // False when the animation already showed the line: only its sounds fire.
  bool shown = true;
  // The narrator speaks the line (cutting off what it still says), which
  // paces it; otherwise the line waits `waitMs` before the next.
  std::string spoken;
  int waitMs = 0;
};

// The analysis table beside the box: 11 rows of label and value.
struct ShownAnalysis {
  static constexpr int kRows = 11;
  bool visible = true;
  std::array<std::array<std::string, 2>, kRows> rows;
  bool impactShown = false;
  std::array<std::array<std::string, 2>, kRows> impact;
  // The featured players' lines, in the colours of the team labels.
  ShownText offensePlayer;
  ShownText defensePlayer;
  // A photo file that passed its checks, or empty for the stock figure of
  // `figure` ("RB", "OL", "QB", "WR", "P", "K", "DL", "LB", "DB", "" none).
  std::array<std::string, 2> photos;
  std::array<std::string, 2> figures;
  // The photos are drawn smaller when a formation caption runs to 4 rows.
  bool smallPhotos = false;
};

struct ShownPlay {
  bool replay = false;
  // A continued kick play keeps the lines on screen and adds below them.
  bool clearsBox = true;
  bool humanCoach = false;
  bool bothComputer = false;
  int displayLocation = 0;  // 0 the box, 1 over the play calls, 2 both
  int fontSizeChoice = 2;
  bool fontBold = false;

  // The header: the teams (inverted road colours) and formations.
  ShownText offenseTeam;
  ShownText defenseTeam;
  ShownText offenseFormation;
  ShownText defenseFormation;
  int offenseLogoSide = 0;
  int defenseLogoSide = 0;
  ShownText defenseLine;  // empty text: none
  bool border = false;
  std::int32_t borderColor = kShownBlack;
  // The call summary, shown over the play calls.
  std::string callSummary;
  // Formation captions after the lines; empty when they stay.
  std::string laterOffenseFormation;
  std::string laterDefenseFormation;
  bool laterFormations = false;

  // Waits, in milliseconds, each 0 when not made.
  int beforeLinesMs = 0;
  int bannerMs = 0;
  int synopsisMs = 0;
  int betweenPlaysMs = 0;
  int touchdownMs = 0;
  // The lines, from the first shown.
  std::vector<ShownLine> lines;
  // The home crowd after the play, then the fight song (a bare file name in
  // the sounds folder, volume 0..100).
  std::vector<ShownSound> crowd;
  std::string fightSong;
  int fightSongVolume = 0;

  // What the sound codes need: the set-up's switch and volumes (0..100),
  // the home fight song's name and the play's fumble state.
  bool soundOn = false;
  int effectsVolume = 0;
  int crowdVolume = 0;
  int whistleVolume = 0;
  std::string fightSongName;
  std::string fumbleState;

  ShownAnalysis analysis;
  ShownText banner;  // empty text: none
  // Spoken after the lines: the synopsis (asynchronously), then the flag
  // phrase, which cuts it off.
  std::string synopsis;
  std::string flagPhrase;
};

// The presentation's own records, program-wide in the rules; they live with
// the game here.
struct PresentationState {
  int ShownPlayIndex = 0;
  bool ShowingPlay = false;
  int DisplayOffenseSide = 1;
  int DisplayDefenseSide = 2;
  int ShownPlayOffenseFormation = 0;
  int ShownPlayDefenseFormation = 0;
  // Kept as the calls' own words: they are set every play, and a word is
  // copied as its number where a text would be compared and copied.
  CallWord LastShownDefenseCall;
  CallWord LastShownCoverageKind;
  CallWord LastShownCoverageDepth;
  CallWord LastShownLinePlay;
  // By side: the coverage kind it last defended with; its next defensive
  // call starts from it.
  BySide<CallWord> SideCoverageKind{};
  // The players on the field on the last new scrimmage play, for the
  // hurry-up offence.
  int LastPlayOffenseFormation = 0;
  BySlot<int> LastPlayOffenseLineup{};
  BySlot<int> LastPlayDefenseLineup{};
  // Lines for the autoplay window's now-playing list, taken by it.
  std::vector<std::string> NowPlayingLines;
};

}  // namespace fb
