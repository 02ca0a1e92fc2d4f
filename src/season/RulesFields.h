#pragma once
// The league rules screen as data: every control of its eight tabs, the
// field of the rules record it shows and when it writes it, and the rules
// the screen follows beyond showing and storing (team lists, the era hint,
// the year rule, alternate reality, the two default commands, the save).
// The window builds its tabs from `RulesControls()` and leaves every change
// of the record to `RulesVisit`.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/LeagueRules.h"
#include "store/TeamList.h"

namespace fb {

enum class RulesTab : std::uint8_t { Basic, Structure, Usage, Injuries, Fatigue, Penalties, Formations, QuickPlay };
inline constexpr int kRulesTabCount = 8;
std::string_view RulesTabCaption(RulesTab tab);

// A control that writes at once changes the league's record as it changes;
// the others are taken over by the save.
enum class RulesCommit : std::uint8_t { AtOnce, OnSave };

// Rules that a control sets off beyond storing its own field.
enum class RulesRule : std::uint8_t { None, AlternateReality, RulesYear };

// `index` tells apart controls that share accessors (a level list of three,
// a formation box); the accessors pass it on.
struct RulesCheck {
  bool (*read)(const LeagueRulesRecord&, int index);
  void (*write)(LeagueRulesRecord&, int index, bool on);
  int index = 0;
  bool fixed = false;  // shown but never changed by the user
};

// A list stores the index of its item (plus a base some fields count from).
// A stored value the items cannot show leaves the list without a selection
// and is kept by the save.
struct RulesList {
  std::vector<std::string> items;
  int (*read)(const LeagueRulesRecord&, int index);
  void (*write)(LeagueRulesRecord&, int index, int item);
  int index = 0;
};

struct RulesOption {
  std::string_view control;
  std::string_view caption;
  std::string_view toolTip;
};

// One of a group of options; none selected keeps the stored value.
struct RulesOptions {
  std::vector<RulesOption> options;
  int (*read)(const LeagueRulesRecord&);  // -1: none of them
  void (*write)(LeagueRulesRecord&, int option);
};

enum class RulesTextField : std::uint8_t { SeasonLength, SalaryCap, RulesYear };
struct RulesText {
  RulesTextField field;
};

enum class RulesTeamField : std::uint8_t { Favorite, Pause };
struct RulesTeams {
  RulesTeamField field;
};

enum class RulesAction : std::uint8_t {
  SelectAllFavorites,
  ClearFavorites,
  SelectAllPauseTeams,
  ClearPauseTeams,
  DefaultUsagePenalties,
  DefaultRules,
};
struct RulesCommand {
  RulesAction action;
};

struct RulesNote {};

struct RulesControl {
  RulesTab tab;
  std::string_view frame;  // empty: straight on the tab
  std::string_view control;
  std::string_view label;  // the caption of a check box or command, the text of a note
  std::string_view toolTip;
  RulesCommit commit = RulesCommit::OnSave;
  RulesRule rule = RulesRule::None;
  std::variant<RulesCheck, RulesList, RulesOptions, RulesText, RulesTeams, RulesCommand, RulesNote> body;
};

// In tab order, and within a tab in the order the screen shows them.
const std::vector<RulesControl>& RulesControls();
const RulesControl* FindRulesControl(std::string_view control);

inline constexpr std::string_view kEraSuggestionControl = "EraSuggestionLabel";
inline constexpr std::string_view kAlternateRealityModeLabel = " Alternate Reality Mode ";

// The slots the two team lists show: every slot with a city, sorted by city.
struct ListedTeam {
  int slot = 0;
  std::string city;  // trimmed
};
std::vector<ListedTeam> ListRulesTeams(const TeamCityTable& cities);

// True when the league's teams come from more than one season.
bool TeamsFromSeveralSeasons(const LeagueTeamList& teams);

// The games in the folder's results file, created empty when missing.
int PlayedGamesForRules(const std::filesystem::path& leagueFolder);

// The three texts as the screen shows them.
std::string RulesTextValue(const LeagueRulesRecord& rules, RulesTextField field);

inline constexpr std::string_view kInvalidYearMessage = "You must select a valid year!";
inline constexpr std::string_view kInvalidYearTitle = "Invalid year!";

// One showing of the screen. `live` is the league's record: controls that
// write at once change it as they change; `Shown()` holds what every control
// shows, and the save makes it the league's record.
class RulesVisit {
 public:
  // After the rules were reloaded: the corrections the screen makes as it
  // shows the record.
  explicit RulesVisit(LeagueRulesRecord& live);

  const LeagueRulesRecord& Shown() const { return shown_; }

  void SetCheck(const RulesControl& control, bool on);
  void SetList(const RulesControl& control, int item);
  void SetOption(const RulesControl& control, int option);
  void SetTeam(RulesTeamField field, int slot, bool selected);
  void Run(RulesAction action);

  // Every change of the year text, as typed.
  void TypeRulesYear(std::string_view text);
  // The question "Default Rules" asks before it sets the penalty rules.
  std::string DefaultRulesQuestion() const;

  // False, changing nothing, when the year text is no year the rules know;
  // otherwise every control is taken over into the league's record.
  bool Save(std::string_view seasonLength, std::string_view salaryCap, std::string_view rulesYear);

  bool SpecialTeamsCoverageOffered() const;

 private:
  void SetAlternateReality(bool on);

  LeagueRulesRecord& live_;
  LeagueRulesRecord shown_;
};

}  // namespace fb
