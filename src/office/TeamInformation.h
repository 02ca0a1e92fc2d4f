#pragma once
// A team's identity and settings as the team information editor shows and
// stores them: the team choice list, the park list, the values the boxes
// hold, their defaults for a new team, and the save of the edited team with
// the city list. The team graphics editor shares the modes and the team
// choice list.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"
#include "team/TeamLoad.h"

namespace fb {

// How the editors were opened (`ScreenMode`).
enum class TeamEditorMode {
  // "MODIFY-ALL": any team can be chosen from the list; each is saved when
  // the user leaves it.
  ModifyAll,
  // "CREATETEAM": the side holds a new team for an empty slot, saved on Ok.
  CreateTeam,
  // The team the caller has loaded; the caller saves it.
  LoadedTeam,
};

// The load and save context of a team edited from the main window or the
// team list: no game is involved.
TeamLoadContext EditorLoadContext(ProgramState& program, League& league, Prompt& prompt);

struct TeamChoice {
  int slot = 0;
  std::string city;  // without trailing blanks
};

// The occupied slots ordered by their city as stored, by the exchange sort
// the editors have always used (it does not keep equal cities in slot
// order).
std::vector<TeamChoice> ListTeamsByCity(const TeamCityTable& cities);

struct ParkChoice {
  int park = 0;  // 0 for the closing empty item
  std::string text;
};

// Park 1 first, then every park by name (its trimmed name, a blank and its
// city), then an empty item.
std::vector<ParkChoice> ListParksByName(const ParkTable& parks);
// The last row holding `parkNumber` (a number below 1 counts as 1), or -1.
int ParkChoiceRow(const std::vector<ParkChoice>& choices, int parkNumber);

inline constexpr std::array<const char*, 14> kTeamFontNames = {
    "Arial",         "Comic Sans MS", "Courier", "Courier New", "Georgia",  "Lucida Console",  "MS Serif",
    "MS Sans Serif", "Roman",         "System",  "Tahoma",      "Terminal", "Times New Roman", "Verdana"};
inline constexpr std::array<const char*, 4> kTimeZoneNames = {"Eastern", "Central", "Mountain", "Pacific"};

constexpr int kNormalPenaltySetting = 3;
constexpr int kMaxPenaltySetting = 5;
constexpr int kNormalScheduleSetting = 5;
constexpr int kMaxScheduleSetting = 10;
constexpr int kFallbackSeasonYear = 2006;
// Outside these years a typed year is ignored.
constexpr int kFirstEditableYear = 1919;
constexpr int kLastEditableYear = 2030;

// "Pen:3", "Sked:5".
std::string PenaltyLabel(int setting);
std::string ScheduleLabel(int setting);

// Brings the year, the two settings and the time zone into their ranges,
// as the editor does before it shows a team.
void NormaliseTeamSettings(PlaySide& side);

// The numeric value of the About box's edition label: a new team's year.
int EditionYear(const AboutLabels& labels);

// What the boxes of the editor hold.
struct TeamInformationEntry {
  std::string city;
  std::string nickname;
  std::string abbreviation;
  std::array<std::string, 3> aliases;
  std::string year;
  std::string levelCode = "P";  // "P" pro, "D" draft, "C" college
  int penaltySetting = kNormalPenaltySetting;
  int scheduleSetting = kNormalScheduleSetting;
  int timeZone = 0;
  std::string fontName;
  int parkNumber = 0;  // 0: no park chosen
  std::string coach;
  std::string address;
  std::string contactCity;
  std::string state;
  std::string zip;
  std::string phone;
  std::string email;
  std::string instantMessage;
};

// The boxes filled from the team held in `side`, normalised first.
TeamInformationEntry TeamInformationOf(PlaySide& side);

// Puts a new team's defaults into the side: the city "Anycity", nickname
// "Team", abbreviation "Xx", the edition's year, a pro team in "Arial" with
// no aliases, coach or contact block, no logo, black on white at home and on
// the road.
void ApplyNewTeamDefaults(PlaySide& side, int editionYear);
// The part of the defaults the graphics editor offers too: no logo, black on
// white.
void ApplyNewTeamLook(PlaySide& side);

// Stores the boxes into the side, in memory only. A blank city becomes
// "Noname" so that the slot stays occupied; a draft team keeps the normal
// penalty setting; a year outside 1919..2030 is ignored, and a changed year
// asks whether every player's real season moves with it.
void StoreTeamInformation(const TeamInformationEntry& entry, PlaySide& side, Prompt& prompt);

// Writes the side's city into the city list and, with `saveTeam`, the team
// held in `side`, as one transaction of the league folder; `cities` takes
// the city once it is written. A failure is reported through the prompt and
// leaves the files, the side and `cities` as they were; returns false then.
bool WriteTeamInformation(PlaySide& side, TeamCityTable& cities, TeamLoadContext& context, bool saveTeam);

}  // namespace fb
