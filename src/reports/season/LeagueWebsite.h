#pragma once
// The league web site: static pages in the season folder's "WEBSITE" folder
// (a file or link of that name is refused), each a text report the program
// already writes, wrapped in headings, links and rules. Every text from the
// league's files is escaped, every link is quoted, relative and names a
// page the build left in the folder, and each page is built in memory and
// replaces its file in one step. Failures are collected by page name.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/leaders/LeaderPool.h"

namespace fb {

class Prompt;
struct League;
struct ProgramState;

inline constexpr std::string_view kWebsiteFolderName = "WEBSITE";
inline constexpr std::string_view kWebsiteFinished = "Website finished!";

struct WebsiteChoices {
  int gameList = 0;  // 0 "None", 1..5 "Last 10".."Last 50", 6 "All Games"
  int schedule = 0;  // 0 "None", w: start with week w
  bool leaders = false;
  bool teamCompare = false;
  bool teamPages = false;
};

// The team comparison charts and the team reports, which the team reports
// part of the program writes; a build without them leaves their pages out
// and says so.
class WebsiteTeamReports {
 public:
  virtual ~WebsiteTeamReports() = default;
  // The report lines of the offence or the defence charts of every team
  // with games; nothing when they cannot be built.
  virtual std::optional<std::vector<std::string>> CompareCharts(bool offense) = 0;
  // Team Stats, Player Stats and Roster of the slot's replay season.
  virtual std::optional<std::vector<std::string>> TeamReport(int slot) = 0;
};

struct WebsiteBuild {
  // The pages written, by file name.
  std::vector<std::string> written;
  // One line per page that could not be built or written, naming it.
  std::vector<std::string> failures;
  bool Complete() const { return failures.empty(); }
};

// The heading pad: blanks up to the next 14-character print zone.
std::string WebsiteZonePad(std::size_t lineLength);

// Builds the site of the open season. `teamReports` may be null.
WebsiteBuild BuildLeagueWebsite(const ProgramState& state, const League& league, const WebsiteChoices& choices,
                                WebsiteTeamReports* teamReports, Prompt& prompt);

}  // namespace fb
