#pragma once
// The pre-game preview: the match-up as it stands before the first snap,
// the park, the weather, the line, and for each team its record, coach,
// logo, quarterback and the eleven starters of its preferred offensive and
// defensive formations with one key figure each.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/FormationLineups.h"

namespace fb {

class Game;
struct ProgramState;

// One row of a starters grid: the formation slot's label, the player's
// short name and his figures; `slot` is the player (0 for an empty place).
struct PreviewRow {
  std::string label;
  std::string name;
  std::string figure;
  std::string takeaways;  // the defence grid only
  int slot = 0;
};

struct PreviewSide {
  int team = 0;
  std::string teamLabel;  // "Bears  10-6"
  std::string coach;
  // Colour values as the team files keep them, red in the lowest byte.
  std::int32_t foreColor = 0;
  std::int32_t backColor = 0;
  std::optional<std::filesystem::path> logo;  // none: the logo is hidden
  std::string quarterback;                    // "First Last"
  // None: the stock quarterback picture.
  std::optional<std::filesystem::path> quarterbackPhoto;
  // 1 the real season's figures, 2 the season played in the program.
  int statsKind = 1;
  OneBased<PreviewRow, kFormationSlotCount> offense;
  OneBased<PreviewRow, kFormationSlotCount> defense;
};

// Texts are Windows-1252, as the rest of the game's texts.
struct PreGamePreview {
  std::string caption;  // "Visitor @ Home Preview"
  std::string park;
  std::string weather;
  std::string pointSpread;
  std::array<PreviewSide, 2> sides;  // visitor, home
  // The music to start as the preview opens; none when the set-up has it
  // off or names no file in the sound folder.
  std::optional<std::filesystem::path> music;
};

// `OpeningTextSetup`: everything the window shows, from the game about to
// kick off. Clears the game's wind and precipitation texts that read "Dome"
// as the preview always has.
PreGamePreview OpeningTextSetup(Game& game, const ProgramState& program);

// Whether the game screen's refresh shows the preview now: not yet shown
// this game (`preGameShown`, which every game start clears), the first
// quarter's clock untouched, a game followed play by play, and not the
// internet client's copy.
bool PreviewDue(const Game& game, int quarterMinutes, bool internetClient, bool preGameShown);

// The weather label: " 72" and the degree sign, the precipitation ("Clear"
// for none), then the wind or "   No Wind", and a final blank.
std::string PreviewWeatherText(int temperature, std::string_view windText, std::string_view precipitationText);

// The key figure of a blocker (offence rows 7 to 11) from his run-block and
// pass-block ratings: the mean ("7", "7.5", "10+" above 10), marked "*" and
// cut when he plays out of position; `centre` for the snapper's slot 9.
std::string PreviewBlockerFigure(int runBlock, int passBlock, bool inPosition, bool centre);

// The key figure of a defender at row `row` of a formation with
// `downLinemen` and `linebackers`, whose label there is `slotLabel` and
// whose own position is `position`: his best defensive rating, cut when he
// plays out of position ("*").
struct DefenderRatings {
  int runDefense = 0;
  int passDefense = 0;
  int passRush = 0;
};
std::string PreviewDefensiveFigure(DefenderRatings ratings, bool inPosition, std::string_view slotLabel,
                                   std::string_view position, int row, int downLinemen, int linebackers);

// " Int-3   Sk-5"; a blank alone for a player without either.
std::string PreviewTakeawayFigure(int interceptions, int sacks);

}  // namespace fb
