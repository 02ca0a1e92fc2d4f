// The league web site of a league after 25 games, one of whose teams is
// named `A<b>&"C`: every page is parsed back as HTML, its links must be
// quoted, relative and lead to pages in the folder, the names from the
// league's files must come back as text, and nothing outside the folder
// changes.

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <fstream>
#include <iterator>
#include <map>

#include "platform/Cp1252.h"
#include "reports/season/LeagueWebsite.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"
#include "support/DemoSeason.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The name holds a tag, an ampersand and a quote, which HTML reads as markup unless they are
// escaped.
const std::string kOddName = "A<b>&\"C";

// A season of eight teams, 25 games played, the first team renamed.
class WebsiteLeague : public test::DemoSeason {
 public:
  // Built on the first call and kept until the process ends. The tests work in the same folder, so
  // each must leave it usable for the others.
  static WebsiteLeague& Shared() {
    static WebsiteLeague* league = new WebsiteLeague;
    return *league;
  }

  int renamed = 0;

 private:
  WebsiteLeague() : DemoSeason(8, 63) {
    // Takes the first slot with a name in it; a name of blanks alone counts as an unused slot. The
    // loop stops as soon as renamed is no longer 0.
    for (int t = 1; t <= kTeamSlotCount && renamed == 0; ++t)
      if (!season.teams.TeamCities[t].empty() && season.teams.TeamCities[t].find_first_not_of(' ') != std::string::npos)
        renamed = t;
    // The city is held in the season in memory, in the city list file and in the team's own
    // record. All three are changed so that they agree whichever one a page is written from.
    season.teams.TeamCities[renamed] = kOddName;
    SaveCityList(league.Folder(), season.teams.TeamCities, prompt);
    TeamRecord team = ReadTeamRecord(league.Folder(), renamed);
    team.city = kOddName;
    WriteTeamRecord(league.Folder(), renamed, team);
    MarkWholeSeason();
    int marked = 0;
    // The count rises only for games marked to be played, since && skips it for the rest. The
    // first 25 keep their mark and the 26th onwards are set back, so this must come before Play.
    for (ScheduleGame& game : season.schedule.ScheduleGames)
      if (game.GameStatus == kGamePlayNext && ++marked > 25) game.GameStatus = kGameUnplayed;
    Play(6363);
    Open();
  }
};

// Canned reports where the team reports part would write its charts and
// team pages, with the odd name in them.
class CannedTeamReports final : public WebsiteTeamReports {
 public:
  // The odd name is part of the chart text, so lines taken over from a report are tested for
  // escaping as well as names read from the league.
  std::optional<std::vector<std::string>> CompareCharts(bool offense) override {
    return std::vector<std::string>{offense ? " Offense chart" : " Defense chart", " " + kOddName + "  12"};
  }
  std::optional<std::vector<std::string>> TeamReport(int) override {
    return std::vector<std::string>{" Team Stats", ".TEAMREPORT", " " + kOddName};
  }
};

// Maps each file's relative path to its bytes, so comparing two maps shows files added, removed or
// changed. The web site's own folder is left out by its prefix, because a build is meant to change
// it.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const auto relative = fs::relative(e.path(), folder).string();
    if (relative.rfind(std::string(kWebsiteFolderName), 0) == 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[relative] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// Binary mode keeps carriage returns, which the link check looks for. A file that cannot be opened
// reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PageCheck {
  std::vector<std::string> hrefs;
  std::vector<std::string> texts;
  std::vector<std::string> elements;
  bool charset = false;
};

// Follows siblings in the loop and children by recursion, adding to out in document order. A null
// node ends the walk, so an element without children needs no test.
void Walk(xmlNode* node, PageCheck& out) {
  for (xmlNode* n = node; n != nullptr; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      const std::string name = reinterpret_cast<const char*>(n->name);
      out.elements.push_back(name);
      if (name == "a") {
        // xmlGetProp returns a copy that the caller owns, hence the xmlFree once the string has
        // been taken.
        if (xmlChar* href = xmlGetProp(n, BAD_CAST "href")) {
          out.hrefs.emplace_back(reinterpret_cast<const char*>(href));
          xmlFree(href);
        }
      }
      if (name == "meta") {
        if (xmlChar* charset = xmlGetProp(n, BAD_CAST "charset")) {
          out.charset = out.charset || std::string(reinterpret_cast<const char*>(charset)) == "utf-8";
          xmlFree(charset);
        }
      }
    } else if (n->type == XML_TEXT_NODE && n->content != nullptr) {
      // The parser has already decoded the entities, so an escaped name appears here with its
      // original characters.
      out.texts.emplace_back(reinterpret_cast<const char*>(n->content));
    }
    Walk(n->children, out);
  }
}

PageCheck Parse(const std::string& page) {
  PageCheck check;
  htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  // A page that cannot be parsed gives an empty result, whose charset flag is false and fails the
  // test.
  if (doc == nullptr) return check;
  Walk(xmlDocGetRootElement(doc), check);
  // Walk has copied what it found into strings, so the tree can be freed before the result is
  // returned.
  xmlFreeDoc(doc);
  return check;
}

TEST(LeagueWebsiteTest, PagesParseWithSafeLinksAndEscapedNames) {
  WebsiteLeague& league = WebsiteLeague::Shared();
  // Taken once the league is built and before the site is written, so only the build lies between
  // the two snapshots.
  const auto before = FolderFiles(league.Folder());
  WebsiteChoices choices;
  choices.gameList = 1;
  choices.schedule = 7;
  choices.leaders = true;
  choices.teamCompare = true;
  choices.teamPages = true;
  CannedTeamReports reports;
  const WebsiteBuild build = BuildLeagueWebsite(league.program, league.season, choices, &reports, league.prompt);
  EXPECT_TRUE(build.Complete()) << (build.failures.empty() ? "" : build.failures.front());
  EXPECT_EQ(FolderFiles(league.Folder()), before);

  const fs::path web = league.Folder() / kWebsiteFolderName;
  // Box numbers go up in twos. From 49 down to 31 there are ten pages, and 29, the next one down,
  // must have none.
  for (int i = 49; i >= 31; i -= 2) EXPECT_TRUE(fs::exists(web / ("box" + std::to_string(i) + ".htm"))) << i;
  EXPECT_FALSE(fs::exists(web / "box29.htm"));

  int pages = 0;
  bool nameSeen = false;
  for (const auto& e : fs::directory_iterator(web)) {
    ++pages;
    const std::string file = e.path().filename().string();
    SCOPED_TRACE(file);
    const std::string raw = Read(e.path());
    // Every link's value is quoted where it is written.
    for (std::size_t at = raw.find("HREF="); at != std::string::npos; at = raw.find("HREF=", at + 1)) {
      // "HREF=" is five characters long, and a line break may stand between it and the value, so
      // breaks are skipped before the quote is looked for. This works on the raw text because
      // parsing drops the quotes.
      std::size_t next = at + 5;
      while (next < raw.size() && (raw[next] == '\r' || raw[next] == '\n')) ++next;
      EXPECT_EQ(raw[next], '"');
    }
    const PageCheck check = Parse(raw);
    EXPECT_TRUE(check.charset);
    for (const std::string& href : check.hrefs) {
      // No colon rules out a scheme such as http:, no leading slash an absolute path, and no ".."
      // a step out of the folder.
      EXPECT_EQ(href.find(':'), std::string::npos) << href;
      EXPECT_NE(href.front(), '/') << href;
      EXPECT_EQ(href.find(".."), std::string::npos) << href;
      EXPECT_TRUE(fs::is_regular_file(web / href)) << href;
    }
    // The pages use no b element of their own, so one found here would be the <b> of the odd name
    // read as a tag.
    EXPECT_EQ(std::count(check.elements.begin(), check.elements.end(), "b"), 0);
    // One text node must hold the whole name; unescaped, it would be split at the tag. A single
    // page that shows it is enough.
    for (const std::string& text : check.texts) nameSeen = nameSeen || text.find(kOddName) != std::string::npos;
  }
  EXPECT_TRUE(nameSeen);
  EXPECT_GT(pages, 10);

  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(fs::path(__FILE__).parent_path() / "golden", "tests/reports/season/golden"), "Index.htm",
      Read(web / "Index.htm"));
}

TEST(LeagueWebsiteTest, AFolderWhereAPageGoesIsNamedAndTheBuildIsIncomplete) {
  WebsiteLeague& league = WebsiteLeague::Shared();
  const fs::path web = league.Folder() / kWebsiteFolderName;
  fs::create_directories(web);
  // An earlier build may have left the page here as a file, which would stop the directory from
  // being made. Removing a missing file is no error.
  fs::remove(web / "records.htm");
  fs::create_directory(web / "records.htm");
  const WebsiteBuild build = BuildLeagueWebsite(league.program, league.season, {}, nullptr, league.prompt);
  // Cleared before the checks, because a failed ASSERT leaves the test at once and would leave the
  // directory in the shared league.
  fs::remove_all(web / "records.htm");
  EXPECT_FALSE(build.Complete());
  ASSERT_EQ(build.failures.size(), 1u);
  // rfind from position 0 matches only at the start, so the failure text must begin with the
  // page's name.
  EXPECT_EQ(build.failures[0].rfind("records.htm", 0), 0u);
  // The home page does not link the page it could not write.
  EXPECT_EQ(Read(web / "Index.htm").find("records.htm"), std::string::npos);

  // A file where the folder goes is refused, and nothing is written.
  const fs::path other = league.Folder() / "OTHER";
  // The real folder is moved aside so that a plain file can take its name. It is moved back at the
  // end, after that file is removed, since the league is shared.
  fs::rename(web, other);
  { std::ofstream(web) << "not a folder"; }
  const WebsiteBuild refused = BuildLeagueWebsite(league.program, league.season, {}, nullptr, league.prompt);
  EXPECT_FALSE(refused.Complete());
  EXPECT_TRUE(refused.written.empty());
  fs::remove(web);
  fs::rename(other, web);
}

TEST(LeagueWebsiteTest, HeadingsPadToTheNextPrintZone) {
  // Zones are 14 characters wide. From 16 the next one starts at 28, which takes 12 blanks; a text
  // of exactly 14 gets a full 14 and not none.
  EXPECT_EQ(WebsiteZonePad(4 + 12).size(), 12u);  // "<H1>Recent Games"
  EXPECT_EQ(WebsiteZonePad(14).size(), 14u);
}

}  // namespace
}  // namespace fb
