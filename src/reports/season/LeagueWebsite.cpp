/*
 * Builds the league site by turning text reports into HTML pages held in memory and writing them
 * to one folder. BuildLeagueWebsite checks the folder, loads game results and team records once,
 * then hands them to one writer function per kind of page. Each writer fills a WebPage and passes
 * it to the shared SiteWriter, which notes the name as written or the reason as failed. A page
 * that fails does not stop the ones after it. The index must be written last because it decides on
 * its links by looking at what is in the folder, and it shares the game list and file naming with
 * the box score pages.
 */
#include "reports/season/LeagueWebsite.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/leaders/LeadersReport.h"
#include "reports/league/RecordsReport.h"
#include "reports/league/StandingsReport.h"
#include "reports/league/StandingsReportFiles.h"
#include "reports/output/HtmlStatReport.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/RecordBook.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPrintZone = 14;
constexpr int kRecordPlacesOnSite = 3;
// Counted in result records, not games: RecentGames steps by two records, so 20 per choice yields
// ten games.
constexpr int kGamesPerChoice = 20;
constexpr int kAllGamesChoice = 6;
constexpr int kScheduleWeeksShown = 3;
// One-based number of a record as wide as a text line, so the text begins 1500 line widths into
// the file.
constexpr int kFirstTextLineRecord = 1501;
constexpr int kOldTextFirstRecord = 35;
constexpr int kOldTextRecords = 400;
// One-based line numbers within the old text. After an end marker, reading resumes on the line
// behind the block's fixed end.
constexpr int kOldBoxBlockEnd = 125;
constexpr int kOldFinePrintBlockEnd = 345;

// Each page declares UTF-8, so whatever is put on a page has to be valid in that encoding.
const std::string kCharsetLine = "<META charset=\"utf-8\">";

std::string WebEsc(std::string_view cp1252) { return HtmlEscapedText(cp1252); }
std::string WebTrim(std::string_view text) { return std::string(TrimBlanks(text)); }

std::string WebUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A text shorter than `start` compares unequal, so no length check is needed before the call.
bool WebStartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::string LeadingBlanksGone(std::string_view line) {
  const std::size_t at = line.find_first_not_of(' ');
  return at == std::string_view::npos ? std::string() : std::string(line.substr(at));
}

// A page as lines, each ended by CR LF when written.
class WebPage {
 public:
  WebPage& Line(std::string text) {
    lines_.push_back(std::move(text));
    return *this;
  }
  // Report lines 1..n, then the empty line n + 1; `convert` may replace a
  // line by several.
  template <class Convert>
  WebPage& Report(const std::vector<std::string>& lines, Convert convert) {
    for (const std::string& raw : lines)
      for (std::string& out : convert(raw)) lines_.push_back(std::move(out));
    lines_.emplace_back();
    return *this;
  }
  WebPage& Report(const std::vector<std::string>& lines) {
    return Report(lines, [](const std::string& raw) { return std::vector<std::string>{WebEsc(raw)}; });
  }
  WebPage& End() {
    // Closes the tags the page writers open by hand, so it comes after the last content line.
    for (const char* l : {"</PRE>", "</FONT>", "<HR>", "</BODY>", "</htmL>"}) lines_.emplace_back(l);
    return *this;
  }
  // A line that must run straight into the next one.
  void JoinNext() { joinNext_.push_back(lines_.size() - 1); }
  std::string Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      text += lines_[i];
      if (std::find(joinNext_.begin(), joinNext_.end(), i) == joinNext_.end()) text += "\r\n";
    }
    return text;
  }

 private:
  std::vector<std::string> lines_;
  std::vector<std::size_t> joinNext_;
};

// The pad is measured on the line including the four characters of the opening tag, and on the
// escaped text. "Recent Games" gives 4 + 12 = 16 characters, so 12 blanks follow and the line
// reaches 28, a multiple of 14.
std::string WebHeading(std::string_view escapedText) {
  std::string line = "<H1>" + std::string(escapedText);
  return line + WebsiteZonePad(line.size()) + "</H1>";
}

// Keeps a reference to the caller's WebsiteBuild, which must outlive it. Names and failures land
// there directly, so the page writers need not return a result.
class SiteWriter {
 public:
  SiteWriter(fs::path folder, WebsiteBuild& build) : folder_(std::move(folder)), build_(build) {}
  bool Write(const std::string& name, const WebPage& page) {
    try {
      // The name is noted as written only after the replacement has succeeded. An exception skips
      // that step and becomes a failure entry instead of ending the build.
      ReplaceFileAtomically(folder_ / name, page.Text());
      build_.written.push_back(name);
      return true;
    } catch (const std::exception& e) {
      build_.failures.push_back(name + ": " + e.what());
      return false;
    }
  }
  void Fail(const std::string& name, const std::string& why) { build_.failures.push_back(name + ": " + why); }
  bool Exists(const std::string& name) const {
    std::error_code error;
    // The status is taken without following links, so a symbolic link with a page's name does not
    // count as a page. A missing file gives false, not an exception. A page kept from an earlier
    // build counts as present.
    return fs::is_regular_file(fs::symlink_status(folder_ / name, error));
  }

 private:
  fs::path folder_;
  WebsiteBuild& build_;
};

// The text of a recent game: own city and score, opponent city and score.
std::string WebGameText(const GameResultRecord& g, const TeamCityTable& cities) {
  // A team number outside the table gives an empty name instead of an index out of range. The
  // result is not escaped here, so the callers escape the whole text.
  const auto city = [&cities](int t) { return t >= 1 && t <= kTeamSlotCount ? WebTrim(cities[t]) : std::string(); };
  return city(g.TeamNumber) + " " + std::to_string(g.Points) + " " + city(g.OpponentNumber) + " " +
         std::to_string(g.OpponentPoints);
}

// `WebResultsBuffer`: the entries a game list shows, most recent first, as
// (record number, record).
std::vector<std::pair<int, GameResultRecord>> RecentGames(const std::vector<GameResultRecord>& records,
                                                          std::uintmax_t fileLength, int choice) {
  std::vector<std::pair<int, GameResultRecord>> games;
  if (choice <= 0) return games;
  // Adding 0.9 before cutting off the fraction counts a trailing partial record of at least a
  // tenth of a record as a whole one, while an exact multiple stays as it is.
  const int r = static_cast<int>(static_cast<double>(fileLength) / GameResultRecord::kLength + 0.9);
  const int top = r + 1;
  const int count = choice >= kAllGamesChoice ? top : kGamesPerChoice * choice;
  // Walks backwards over every second record, starting one past the counted end. With 100 records
  // and choice 1, top is 101 and i runs 101, 99, down to 81; 101 lies past the end and is skipped,
  // leaving ten entries. For all games, count equals top, so the walk can reach 0, which the first
  // check drops.
  for (int i = top; i >= top - count; i -= 2) {
    if (i <= 0) continue;
    if (i > static_cast<int>(records.size())) continue;
    const GameResultRecord& g = records[static_cast<std::size_t>(i - 1)];
    // A record without a team number is an empty entry. It still uses up one of the places, so a
    // list may come out shorter than the choice names.
    if (g.TeamNumber == 0) continue;
    games.emplace_back(i, g);
  }
  return games;
}

std::vector<int> SlotsByCity(const TeamCityTable& cities) {
  std::vector<int> slots;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (!WebTrim(cities[t]).empty()) slots.push_back(t);
  // The order follows the city text as stored, not trimmed, so leading blanks would affect it. The
  // index and the team pages both use this order.
  for (std::size_t a = 0; a < slots.size(); ++a)
    for (std::size_t b = a + 1; b < slots.size(); ++b)
      if (cities[slots[b]] < cities[slots[a]]) std::swap(slots[a], slots[b]);
  return slots;
}

std::vector<std::string> BoxPageLines(const fs::path& file) {
  std::vector<std::string> lines;
  // A missing file gives no lines and no failure; the page is then still written, with an empty
  // line in place of the text.
  if (!fs::exists(file)) return lines;
  // Reads a single byte, using records of length 1. Record numbers start at 1, hence the + 1 on
  // the zero-based position. The byte tells which of the two text layouts the file has.
  const auto mark = ReadRecords(file, 1, static_cast<int>(kBoxSummaryAt) + 1, 1);
  const auto line = [](const std::vector<std::uint8_t>& bytes, int k) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(k) * kBoxTextLineWidth;
    return std::string(first, first + kBoxTextLineWidth);
  };
  if (mark[0] == kSummaryMark) {
    const auto bytes = ReadRecords(file, kBoxTextLineWidth, kFirstTextLineRecord, kBoxTextScanLineCount);
    // In this layout the end markers stay among the lines, and WriteBoxPages turns them into
    // rules. In the old layout below they are dropped here.
    for (int k = 0; k < kBoxTextScanLineCount; ++k) lines.push_back(line(bytes, k));
    return lines;
  }
  const auto bytes = ReadRecords(file, kBoxTextLineWidth, kOldTextFirstRecord, kOldTextRecords);
  for (int k = 1; k <= kOldTextRecords; ++k) {
    const std::string l = line(bytes, k - 1);
    const std::string right = TrimRightBlanks(std::string(l));
    if (right == "ENDBOX") {
      if (k < kOldBoxBlockEnd) k = kOldBoxBlockEnd;
      continue;
    }
    if (right == "ENDFINEPRINT") {
      if (k < kOldFinePrintBlockEnd) k = kOldFinePrintBlockEnd;
      continue;
    }
    lines.push_back(l);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void WriteRecordsPage(const ProgramState& state, const std::string& name, SiteWriter& site, Prompt& prompt) {
  auto book = std::make_unique<RecordBook>();
  // On failure the function returns before anything is written, so the build does not touch a
  // records page already in the folder.
  if (!LoadLeagueRecords(state.setup.LeagueFolder, *book, prompt)) {
    site.Fail("records.htm", "the record book could not be read");
    return;
  }
  const Report report = BuildRecords(*book, kRecordPlacesOnSite);
  WebPage page;
  page.Line("<htmL>").Line("<HEAD>").Line(kCharsetLine).Line("<TITLE>" + WebEsc(name) + "</TITLE>").Line("</HEAD>");
  page.Line("<FONT  COLOR=BLUE>").Line(WebHeading(WebEsc(name + " Records"))).Line("</FONT>").Line("<HR>");
  page.Line("<FONT   FACE=COURIER NEW>").Line("<BODY>").Line("<PRE>").Line("<BASEFONT FACE=COURIER NEW>");
  page.Report(report.lines).End();
  site.Write("records.htm", page);
}

void WriteLeadersPage(const ProgramState& state, const League& league, const std::string& name, SiteWriter& site) {
  const ProgramSetupRecord& r = state.setup.record;
  LeaderPool pool;
  std::vector<std::string> lines;
  try {
    // A scope of 1 takes the replay statistics and any other value the real ones. Scope,
    // conference and the two views come from the saved program setup, not from the website
    // choices.
    LoadLeaders(state.setup.LeagueFolder, league.teams.TeamCities,
                r.LeaderScope == 1 ? LeaderStatsKind::Replay : LeaderStatsKind::Real, r.LeaderConference, pool);
  } catch (const FileError& e) {
    site.Fail("leaders.htm", e.what());
    return;
  }
  LeaderReportChoices choices;
  // Turns on all the check entries for the site, whatever may be selected elsewhere; only the two
  // view indexes follow the setup.
  choices.checked.fill(true);
  choices.topIndex = r.LeaderPrimaryView;
  choices.secondaryIndex = r.LeaderSecondaryView;
  ViewCommandRoutine(pool, choices, league.rules.LeagueName, lines);
  WebPage page;
  page.Line("<htmL>").Line("<HEAD>").Line(kCharsetLine).Line("<TITLE>" + WebEsc(name) + "</TITLE>");
  page.Line("<FONT  COLOR=BLUE>").Line(WebHeading(WebEsc(name + " Leaders"))).Line("</FONT>");
  page.Line("<FONT   FACE=COURIER NEW>").Line("<BODY>").Line("<PRE>").Line("<BASEFONT FACE=COURIER NEW>");
  page.Report(lines, [](const std::string& raw) {
    // Leading blanks are ignored for the test but kept in the heading. One such report line
    // becomes five page lines: a rule, the font opening, the heading, the font closing and an
    // empty line.
    if (WebStartsWith(LeadingBlanksGone(raw), "League Le"))
      return std::vector<std::string>{"<HR>", "<FONT COLOR=RED FACE=ARIAL>", "<H2>  " + WebEsc(raw) + "</H2>",
                                      "</FONT>", ""};
    return std::vector<std::string>{WebEsc(raw)};
  });
  page.End();
  site.Write("leaders.htm", page);
}

void WriteComparePages(const std::string& name, WebsiteTeamReports* reports, SiteWriter& site) {
  for (const bool offense : {true, false}) {
    const std::string file = offense ? "offense.htm" : "defense.htm";
    // Without a report source both pages are recorded as failures, the same as when the source
    // returns nothing. The loop then goes on, so one chart page can succeed without the other.
    const auto lines = reports ? reports->CompareCharts(offense) : std::nullopt;
    if (!lines) {
      site.Fail(file, "the team comparison charts could not be built");
      continue;
    }
    WebPage page;
    page.Line("<htmL>").Line("<HEAD>").Line(kCharsetLine).Line("<TITLE>" + WebEsc(name) + "</TITLE>").Line("</HEAD>");
    page.Line("<FONT  COLOR=BLUE>").Line(WebHeading(WebEsc(name + " Team Rankings"))).Line("</FONT>");
    page.Line("<FONT   FACE=COURIER NEW>").Line("<BODY>").Line("<PRE>").Line("<BASEFONT FACE=COURIER NEW>");
    page.Report(*lines).End();
    site.Write(file, page);
  }
}

void WriteTeamPages(const League& league, const std::vector<TeamRecord>& teams, WebsiteTeamReports* reports,
                    SiteWriter& site) {
  for (int t : SlotsByCity(league.teams.TeamCities)) {
    // The slot number is part of the file name, and WriteIndexPage rebuilds the same name to find
    // the page. Change both together.
    const std::string file = "teamPage" + std::to_string(t) + ".htm";
    const auto lines = reports ? reports->TeamReport(t) : std::nullopt;
    if (!lines) {
      site.Fail(file, "the team report could not be built");
      continue;
    }
    const std::string city = WebEsc(WebTrim(league.teams.TeamCities[t]));
    std::string coach = teams[static_cast<std::size_t>(t)].coachName;
    // Pads or cuts the name to exactly 20 characters. This happens before escaping, so the width
    // holds for the text as displayed.
    coach.resize(20, ' ');
    WebPage page;
    page.Line("<htmL>").Line("<HEAD>").Line(kCharsetLine);
    page.Line("<TITLE>" + city + " - Team Statistics</TITLE></HEAD>").Line("<FONT  COLOR=BLUE>");
    page.Line("<H1>" + city + " - Team Statistics    </H1></FONT>").Line("<H1>" + WebEsc(coach) + "</H1>").Line("<HR>");
    page.Line("<FONT   FACE=COURIER NEW>").Line("<BODY>").Line("<PRE>").Line("<BASEFONT FACE=COURIER NEW COLOR=NAVY>");
    page.Report(*lines, [](const std::string& raw) {
      // A report line whose first nonblank character is a dot is a separator. The whole line is
      // replaced by a rule and an empty line, so any text after the dot is not shown.
      if (WebStartsWith(LeadingBlanksGone(raw), ".")) return std::vector<std::string>{"<HR>", ""};
      return std::vector<std::string>{WebEsc(raw)};
    });
    page.End();
    site.Write(file, page);
  }
}

void WriteBoxPages(const ProgramState& state, const League& league,
                   const std::vector<std::pair<int, GameResultRecord>>& games, SiteWriter& site) {
  for (const auto& [i, g] : games) {
    // The page is numbered by the record's place in the results file, while the box score itself
    // is found by the game number. WriteIndexPage derives the same name from the same list.
    const std::string file = "box" + std::to_string(i) + ".htm";
    std::vector<std::string> lines;
    try {
      lines = BoxPageLines(ResolveInFolder(state.setup.LeagueFolder, BoxScoreFileName(g.GameNumber)));
    } catch (const FileError& e) {
      site.Fail(file, e.what());
      continue;
    }
    WebPage page;
    page.Line("<htmL>")
        .Line("<HEAD>")
        .Line(kCharsetLine)
        .Line("<H1>" + WebEsc(WebGameText(g, league.teams.TeamCities)) + "</H1>");
    page.Line("</HEAD>").Line("<HR>").Line("<FONT   FACE=COURIER NEW>").Line("<BODY>").Line("<PRE>");
    page.Line("<BASEFONT FACE=COURIER NEW COLOR=NAVY>");
    if (lines.empty()) page.Line("");
    for (const std::string& raw : lines) {
      const std::string trimmed = WebTrim(raw);
      if (WebStartsWith(trimmed, "ENDBOX") || WebStartsWith(trimmed, "ENDFINEPRINT")) {
        page.Line("<HR>").Line("");
        continue;
      }
      page.Line(WebEsc(raw));
      // The first line starting with "GAME", in any letter case and without leading blanks, is the
      // last one shown. The closing tag then follows it directly with no line break between, and
      // the rest of the text is left out.
      if (WebStartsWith(WebUpper(raw), "GAME")) {
        page.JoinNext();
        break;
      }
    }
    page.End();
    site.Write(file, page);
  }
}

void WriteIndexPage(const ProgramState& state, const League& league, const WebsiteChoices& choices,
                    const std::vector<TeamRecord>& teams, const std::vector<std::pair<int, GameResultRecord>>& games,
                    const std::string& name, SiteWriter& site, Prompt& prompt) {
  WebPage page;
  page.Line("<htmL>").Line("<HEAD>").Line(kCharsetLine).Line("<TITLE>" + WebEsc(name) + "</TITLE>").Line("</HEAD>");
  page.Line("<HR>").Line("<FONT  COLOR=BLUE>").Line("<H1>" + WebEsc(name) + "</H1>").Line("</FONT>").Line("<HR>");
  page.Line("<FONT   FACE=COURIER NEW>").Line("<BODY>").Line("<PRE>").Line("<BASEFONT FACE=COURIER NEW>");
  const auto standings = BuildStandings(state, league, prompt);
  // The index is still written without standings, so Index.htm can appear among both the failures
  // and the written pages.
  if (!standings) site.Fail("Index.htm", "the standings could not be built");
  page.Report(standings ? standings->lines : std::vector<std::string>{});
  page.Line("<HR>");
  std::vector<std::pair<std::string, std::string>> links;
  // Asks the folder, not the choices of this build, so a page left by an earlier build is linked
  // as well. Each label begins with the character that closes the opening link tag.
  for (const auto& [file, label] : {std::pair{"records.htm", ">League Record Book"},
                                    {"leaders.htm", ">League Leaders"},
                                    {"offense.htm", ">Team Offense"},
                                    {"defense.htm", ">Team Defense"}})
    if (site.Exists(file)) links.emplace_back(file, label);
  if (!links.empty()) {
    page.Line("<A HREF=");
    // Each entry ends its own link and opens the next one, except the last, whose link is closed
    // by the line after the loop. With two pages, the first entry carries the opening for the
    // second, and no link is left open without a target.
    for (std::size_t k = 0; k < links.size(); ++k)
      page.Line("\"" + links[k].first + "\"" + links[k].second + (k + 1 < links.size() ? "</A>       <A HREF=" : ""));
    page.Line("</A></P>");
  }
  page.Line("<HR>");
  if (choices.gameList > 0) {
    page.Line("<FONT  COLOR=BLUE FACE=ARIAL>").Line(WebHeading("Recent Games")).Line("</FONT>");
    for (const auto& [i, g] : games) {
      const std::string file = "box" + std::to_string(i) + ".htm";
      // A box score page that could not be written, and is not there from before, gets no link.
      if (!site.Exists(file)) continue;
      page.Line("")
          .Line("<A HREF=")
          .Line("\"" + file + "\">" + WebEsc(WebGameText(g, league.teams.TeamCities)) + "</A>");
    }
    page.Line("<HR>");
  }
  if (choices.schedule > 0) {
    page.Line("<FONT  COLOR=BLUE FACE=ARIAL>").Line(WebHeading("Upcoming Games")).Line("</FONT>");
    // Shows three weeks starting with the chosen one: a choice of 5 covers weeks 5, 6 and 7. The
    // whole schedule is scanned once per week, so games keep their stored order within a week.
    for (int w = choices.schedule; w < choices.schedule + kScheduleWeeksShown; ++w) {
      bool first = true;
      for (const ScheduleGame& game : league.schedule.ScheduleGames) {
        if (game.Week != w || (game.GameStatus != kGameUnplayed && game.GameStatus != kGamePlayNext)) continue;
        // The week heading waits for the first game still to be played, so a week without such
        // games leaves no empty heading.
        if (first) page.Line(" ").Line("Week " + std::to_string(w));
        first = false;
        const auto city = [&league](int t) {
          return t >= 1 && t <= kTeamSlotCount ? WebEsc(WebTrim(league.teams.TeamCities[t])) : std::string();
        };
        page.Line(city(game.VisitorTeam) + " @ " + city(game.HomeTeam));
      }
    }
    page.Line("<HR>");
  }
  if (choices.teamPages) {
    for (int t : SlotsByCity(league.teams.TeamCities)) {
      const std::string file = "teamPage" + std::to_string(t) + ".htm";
      if (!site.Exists(file)) continue;
      const TeamRecord& team = teams[static_cast<std::size_t>(t)];
      const std::string city = WebTrim(team.city);
      const std::string second = WebTrim(team.nickname);
      const std::string coach = WebTrim(team.coachName);
      // When the nickname equals the city, the name is shown once, followed by the coach. Both
      // sides are trimmed first, so padding does not make them differ.
      const std::string text = second != city ? city + "  " + second + "  " + coach : city + "   " + coach;
      page.Line("<A HREF=").Line("\"" + file + "\">" + WebEsc(text)).Line("</A>");
    }
  }
  page.End();
  site.Write("Index.htm", page);
}

}  // namespace

// The result is 1 to 14 blanks, never none: a length of 20 gives 8, and a length of 28, already on
// a zone boundary, gives a full 14.
std::string WebsiteZonePad(std::size_t lineLength) { return std::string(kPrintZone - lineLength % kPrintZone, ' '); }

WebsiteBuild BuildLeagueWebsite(const ProgramState& state, const League& league, const WebsiteChoices& choices,
                                WebsiteTeamReports* teamReports, Prompt& prompt) {
  WebsiteBuild build;
  const fs::path leagueFolder = state.setup.LeagueFolder;
  const fs::path web = leagueFolder / kWebsiteFolderName;
  std::error_code error;
  // Links are not followed here, so even a link to a directory fails the directory test and is
  // refused. Both early returns leave before any page is written.
  const auto status = fs::symlink_status(web, error);
  if (fs::exists(status) && !fs::is_directory(status)) {
    build.failures.push_back(std::string(kWebsiteFolderName) + ": a file or link of that name is in the way");
    return build;
  }
  if (!fs::exists(status) && !fs::create_directory(web, error)) {
    build.failures.push_back(std::string(kWebsiteFolderName) + ": " + error.message());
    return build;
  }
  SiteWriter site(web, build);

  std::vector<GameResultRecord> records;
  std::uintmax_t scoresLength = 0;
  // A failure here is noted and the build goes on. If the results cannot be read, the list stays
  // empty, and with it the box score pages and the recent games.
  try {
    records = ReadReportGameResults(leagueFolder, 0.5);
    const fs::path scores = ResolveInFolder(leagueFolder, "SCORES");
    scoresLength = fs::exists(scores) ? fs::file_size(scores) : 0;
  } catch (const std::exception& e) {
    build.failures.push_back(std::string("SCORES: ") + e.what());
  }
  // One element more than there are slots, so a slot number indexes directly and element 0 stays
  // unused. Slots without a city keep a default record. A read error ends the loop, so the slots
  // after it keep theirs too.
  std::vector<TeamRecord> teams(kTeamSlotCount + 1);
  try {
    FolderSession folder(leagueFolder);
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (!WebTrim(league.teams.TeamCities[t]).empty()) teams[static_cast<std::size_t>(t)] = ReadTeamRecord(folder, t);
  } catch (const FileError& e) {
    build.failures.push_back(std::string("TEAMS: ") + e.what());
  }
  const std::string name = WebTrim(league.rules.LeagueName);
  // The box score pages and the index both receive this one list, which keeps their page numbers
  // in step.
  const auto games = RecentGames(records, scoresLength, choices.gameList);

  // The records page and the index are attempted in every build that gets this far, whereas the
  // leaders, comparison and team pages depend on the choices.
  WriteRecordsPage(state, name, site, prompt);
  if (choices.leaders) WriteLeadersPage(state, league, name, site);
  if (choices.teamCompare) WriteComparePages(name, teamReports, site);
  if (choices.teamPages) WriteTeamPages(league, teams, teamReports, site);
  WriteBoxPages(state, league, games, site);
  // The home page goes last, so that it links only pages now in the folder.
  WriteIndexPage(state, league, choices, teams, games, name, site, prompt);
  return build;
}

}  // namespace fb
