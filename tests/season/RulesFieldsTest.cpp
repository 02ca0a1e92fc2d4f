/*
 * Checks the league rules screen without a window. RulesControls describes the controls by tab and
 * name, and a RulesVisit is opened on the live league record and keeps a second record, Shown,
 * with what the screen displays. Some changes reach the live record at once and the others wait
 * for Save, so the tests keep comparing the two records. Opening a visit can itself correct the
 * live record, which is why most tests start from the valid values of LoadedRules.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/RecordCodec.h"
#include "season/RulesFields.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using R = LeagueRulesRecord;

// Several controls share a name, and position picks among them, counted from 0 in table order. It
// goes down just on a name match, because && skips the decrement otherwise; Find("DplatCheck", 5)
// therefore passes five matches and returns the sixth. A name or position that does not exist
// throws and fails the test.
const RulesControl& Find(std::string_view name, int position = 0) {
  for (const RulesControl& c : RulesControls())
    if (c.control == name && position-- == 0) return c;
  throw std::out_of_range(std::string(name));
}

const std::vector<std::string>& Items(std::string_view name, int position = 0) {
  // std::get throws if the control found is not a list, so a wrong name fails at once instead of
  // reading something else.
  return std::get<RulesList>(Find(name, position).body).items;
}

// A record as the loader leaves a 2006 pro league.
R LoadedRules() {
  // These values must be ones that the screen can show as they are. A value that opening a visit
  // would correct makes the test of an unchanged save fail, since it expects the same bytes before
  // and after.
  R r;
  r.RulesYear = 2006;
  r.LeagueLevel = "P";
  r.GoalPostPosition = "ENDLINE";
  r.MissedFieldGoalSpot = "LINE+7";
  r.TenMinuteTicker = "N";
  r.KickoffSpot = 30;
  r.QuarterMinutes = 15;
  r.OvertimeMinutes = 15;
  r.OvertimeRuleSeason = r.OvertimeRulePlayoffs = 1;
  r.AudiblesPerHalf = 5;
  r.UsagePenaltyPercent = {0, 0, 10, 20};
  r.UsagePenaltyGameChoice = {0, 5, 10, 15};
  r.GamesPerSeason = 16;
  r.PrePlayAnalysis = 1;
  r.OffensivePlatoonsAllowed.fill(1);
  r.DefensivePlatoonsAllowed.fill(1);
  return r;
}

// Comparing the encoded bytes covers the record's encoded fields without naming them one by one.
bool SameBytes(const R& a, const R& b) { return EncodeRecord(a) == EncodeRecord(b); }

TEST(RulesFieldsTest, TabsAndListItemsFollowTheScreen) {
  std::vector<RulesTab> tabs;
  // A tab is added whenever it differs from the one before. Eight entries in enum order therefore
  // also prove that the controls of a tab stand together: a tab split in two would give a ninth
  // entry.
  for (const RulesControl& c : RulesControls())
    if (tabs.empty() || tabs.back() != c.tab) tabs.push_back(c.tab);
  ASSERT_EQ(tabs.size(), 8U);
  for (int t = 0; t < kRulesTabCount; ++t) EXPECT_EQ(static_cast<int>(tabs[t]), t);
  EXPECT_EQ(RulesTabCaption(RulesTab::Fatigue), "Fatigue Meter");

  struct Case {
    std::string_view list;
    std::size_t count;
    std::size_t index;
    std::string_view text;
  };
  // The step from index to value differs from list to list: index 99 is 99 audibles, index 0 is 1
  // minute, index 15 is 20 seconds, and index 5 of GameList is 10%. PenaltyList has its neutral
  // item in the middle, at index 10 of 0 to 20.
  for (const Case& c :
       {Case{"MinuteList", 20, 0, "1 minutes"}, Case{"AudiblesList", 100, 99, "99/half"},
        Case{"OvertimeLengthList", 15, 1, "2 Minutes"}, Case{"OffenseList", 176, 15, "20 seconds"},
        Case{"PenaltyList", 21, 1, "90% Fewer"}, Case{"PenaltyList", 21, 10, "Realistic"},
        Case{"PenaltyList", 21, 20, "100% More"}, Case{"SeasonList", 101, 10, "110% Of Real Life Usage"},
        Case{"GameList", 46, 5, "10% Of Real Life Usage"}, Case{"PassingSeasonUsageList", 13, 12, "600"},
        Case{"KeyPlayPauseTimeList", 16, 2, "2 seconds"}, Case{"PauseInjuryList", 100, 1, "1 game"},
        Case{"Pause4thQuarterScoreList", 31, 30, "Within 30"},
        Case{"MaximumCurrentInjuredList", 21, 20, "20 Players"}}) {
    SCOPED_TRACE(c.list);
    const auto& items = Items(c.list);
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(items[c.index], c.text);
  }
  EXPECT_EQ(Items("Pause4thQuarterTimeList")[0], std::string(35, '-'));
}

TEST(RulesFieldsTest, ShowingCorrectsWhatTheListsCannotShow) {
  R live = LoadedRules();
  // The list ends at index 99, so 150 is held at 99, while the other two values fall back to 0 and
  // "P". The constructor writes these corrections into the live record, with no Save needed.
  live.AudiblesPerHalf = 150;
  live.HomeFieldAdvantage = 7;
  live.LeagueLevel = "X";
  RulesVisit visit(live);
  EXPECT_EQ(live.AudiblesPerHalf, 99);
  EXPECT_EQ(live.HomeFieldAdvantage, 0);
  EXPECT_EQ(live.LeagueLevel, "P");
  EXPECT_TRUE(SameBytes(visit.Shown(), live));
}

TEST(RulesFieldsTest, AtOnceControlsWriteTheLeagueRecordAndTheOthersWaitForTheSave) {
  R live = LoadedRules();
  RulesVisit visit(live);
  // Of these six changes the audibles reach the live record now. The two-point check and the
  // kickoff line are still at their old values until Save.
  visit.SetList(Find("AudiblesList"), 12);
  visit.SetCheck(Find("TwoPointCheck"), true);
  visit.SetOption(Find("KickoffLine"), 2);
  visit.SetCheck(Find("TICKERCHECK"), true);
  visit.SetCheck(Find("LimitInjuryCheck"), true);
  visit.SetTeam(RulesTeamField::Pause, 4, false);
  EXPECT_EQ(live.AudiblesPerHalf, 12);
  EXPECT_EQ(live.PauseTeams[4], 0);
  EXPECT_EQ(live.TwoPointConversions, 0);
  EXPECT_EQ(live.KickoffSpot, 30);

  // The three texts are the games per season, the salary cap and the rules year. Saving turns
  // option 2 of the kickoff line into 40, stores the ticker check as "Y" instead of a number, and
  // sets two fields from the one injury check.
  ASSERT_TRUE(visit.Save("16", "0", "2006"));
  EXPECT_EQ(live.TwoPointConversions, 1);
  EXPECT_EQ(live.KickoffSpot, 40);
  EXPECT_EQ(live.TenMinuteTicker, "Y");
  EXPECT_EQ(live.LimitGamesMissed, 1);
  EXPECT_EQ(live.LimitInjuryOption, 1);
}

TEST(RulesFieldsTest, SaveChecksTheYearAndRoundsTheTexts) {
  for (const auto& [text, valid] : std::vector<std::pair<std::string_view, bool>>{
           {"1919", true}, {"2050", true}, {"1918", false}, {"2051", false}, {"", false}, {"abc", false}}) {
    SCOPED_TRACE(text);
    R live = LoadedRules();
    const R before = live;
    RulesVisit visit(live);
    // This change is waiting when Save runs, so a refused year that still wrote part of the visit
    // would show up in the byte comparison.
    visit.SetCheck(Find("TwoPointCheck"), true);
    EXPECT_EQ(visit.Save("16", "0", text), valid);
    if (!valid) {
      EXPECT_TRUE(SameBytes(live, before));
    }
  }
  R live = LoadedRules();
  const R before = live;
  RulesVisit unchanged(live);
  // The texts match what the record already holds, so saving a visit without changes must not
  // alter a single byte.
  ASSERT_TRUE(unchanged.Save("16", "0", "2006"));
  EXPECT_TRUE(SameBytes(live, before));

  RulesVisit typed(live);
  // The halves go down to even numbers here, 12.5 to 12 and 123456.5 to 123456, while 1999.6 goes
  // up to 2000, so the text is rounded and not cut off.
  ASSERT_TRUE(typed.Save("12.5", "123456.5", "1999.6"));
  EXPECT_EQ(live.GamesPerSeason, 12);
  EXPECT_EQ(live.SalaryCap, 123456);
  EXPECT_EQ(live.RulesYear, 2000);
  RulesVisit tooLong(live);
  // Too large a number is held at 255. Plain conversion to a byte would have wrapped 300 to 44.
  ASSERT_TRUE(tooLong.Save("300", "0", "2000"));
  EXPECT_EQ(live.GamesPerSeason, 255);
}

TEST(RulesFieldsTest, TheYearRuleSetsCoverageOnlyForModernProLeagues) {
  struct Case {
    std::string_view level;
    std::string_view year;
    std::uint8_t before;
    std::uint8_t after;
  };
  // From 2016 on, levels P and D get coverage, and 2015 takes it away again. Level C does not get
  // it in 2016. The year 1920 and the half-typed 20 leave the earlier 1 in place.
  for (const Case& c : {Case{"P", "2016", 0, 1}, Case{"P", "2015", 1, 0}, Case{"D", "2020", 0, 1},
                        Case{"C", "2016", 0, 0}, Case{"P", "1920", 1, 1}, Case{"P", "20", 1, 1}}) {
    SCOPED_TRACE(std::string(c.level) + " " + std::string(c.year));
    R live = LoadedRules();
    live.LeagueLevel = c.level;
    live.SpecialTeamsCoverage = c.before;
    RulesVisit visit(live);
    // Typing takes effect without Save, on the live record and the shown one alike. Even the
    // unfinished year 20 is stored, though Save would refuse it.
    visit.TypeRulesYear(c.year);
    EXPECT_EQ(live.SpecialTeamsCoverage, c.after);
    EXPECT_EQ(visit.Shown().SpecialTeamsCoverage, c.after);
    EXPECT_EQ(live.RulesYear, std::stoi(std::string(c.year)));
  }
}

TEST(RulesFieldsTest, AlternateRealityClearsSeasonUsageAndKeepsGameUsage) {
  R live = LoadedRules();
  live.SeasonUsagePenalties = live.SpecialTeamsUsagePenalties = live.GameUsagePenalties = 1;
  live.PassingSeasonUsage = 3;
  live.PassingGameUsage = 4;
  RulesVisit visit(live);
  // The mode and the emptied penalty table reach the live record at once. The season and special
  // teams usage and the pre-play analysis are checked on the shown record, where the game usage
  // set above has to survive.
  visit.SetCheck(Find("AlternateRealityCheck"), true);
  const R& shown = visit.Shown();
  EXPECT_EQ(live.AlternateRealityMode, 1);
  EXPECT_EQ(live.UsagePenaltyPercent, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(shown.SeasonUsagePenalties, 0);
  EXPECT_EQ(shown.SpecialTeamsUsagePenalties, 0);
  EXPECT_EQ(shown.PassingSeasonUsage, 0);
  EXPECT_EQ(shown.PrePlayAnalysis, 0);
  EXPECT_EQ(shown.GameUsagePenalties, 1);
  EXPECT_EQ(shown.PassingGameUsage, 4);
  // Unchecking brings the pre-play analysis back to 1 and still leaves the game usage alone.
  visit.SetCheck(Find("AlternateRealityCheck"), false);
  EXPECT_EQ(visit.Shown().PrePlayAnalysis, 1);
  EXPECT_EQ(visit.Shown().GameUsagePenalties, 1);
}

TEST(RulesFieldsTest, DefaultCommands) {
  R live = LoadedRules();
  // The sevens differ from the defaults in slots 1 to 3, so the command has to rewrite both tables
  // to pass.
  live.UsagePenaltyPercent = {0, 7, 7, 7};
  live.UsagePenaltyGameChoice = {0, 7, 7, 7};
  live.ReceivingGameUsage = live.PuntReturnSeasonUsage = 2;
  RulesVisit usage(live);
  usage.Run(RulesAction::DefaultUsagePenalties);
  EXPECT_EQ(live.UsagePenaltyPercent, (std::array<std::uint8_t, 4>{0, 0, 10, 20}));
  EXPECT_EQ(live.UsagePenaltyGameChoice, (std::array<std::uint8_t, 4>{0, 5, 10, 15}));
  EXPECT_EQ(usage.Shown().ReceivingGameUsage, 0);
  EXPECT_EQ(usage.Shown().PuntReturnSeasonUsage, 0);
  EXPECT_EQ(usage.Shown().MinimumWrGame, 1);

  live.RulesYear = 1970;
  // A new visit is needed because the year was changed directly in the live record, which the
  // earlier visit did not see.
  RulesVisit penalties(live);
  EXPECT_EQ(penalties.DefaultRulesQuestion(), "Set Penalty Rules To 1970 Pro Rules?");
  penalties.SetOption(Find("LeagueType"), 2);  // counts only once saved
  penalties.Run(RulesAction::DefaultRules);
  const R& shown = penalties.Shown();
  const std::vector<std::string_view> expected = {"15 yards", "15 yards", "15 yards",     "N/A",
                                                  "15 yards", "15 yards", "Spot Of Foul", "5 or 15 yards",
                                                  "N/A",      "N/A",      "N/A",          "Spot or 20"};
  // Twelve lists share this name, and i selects them by position. list.read gives the item index
  // stored in the shown record, so the comparison is made on the text the user would see.
  for (int i = 0; i < 12; ++i) {
    const auto& list = std::get<RulesList>(Find("PenaltyOptionList", i).body);
    EXPECT_EQ(list.items[static_cast<std::size_t>(list.read(shown, list.index))], expected[static_cast<std::size_t>(i)])
        << i;
  }
  EXPECT_EQ(shown.ExtraPointFoulOnKickoff + shown.TouchdownFoulOnKickoff + shown.FieldGoalFoulOption, 3);
  EXPECT_EQ(shown.PuntTeamPenaltyOption, 0);

  live.LeagueLevel = "C";
  live.RulesYear = 1999;
  EXPECT_EQ(RulesVisit(live).DefaultRulesQuestion(), "Set Penalty Rules To 1999 College Rules?");
}

TEST(RulesFieldsTest, FixedFormationsKeepTheirStoredValue) {
  R live = LoadedRules();
  // The arrays count formations from 1 and the controls from 0: control 0 belongs to entry 1, and
  // control 5 to entry 6 below.
  live.OffensivePlatoonsAllowed[1] = 0;
  RulesVisit visit(live);
  const RulesControl& first = Find("OplatCheck", 0);
  EXPECT_TRUE(std::get<RulesCheck>(first.body).fixed);
  // A fixed check ignores the request, so entry 1 is still 0 after Save, while the ordinary check
  // for entry 6 is cleared as asked.
  visit.SetCheck(first, true);
  visit.SetCheck(Find("DplatCheck", 5), false);
  ASSERT_TRUE(visit.Save("16", "0", "2006"));
  EXPECT_EQ(live.OffensivePlatoonsAllowed[1], 0);
  EXPECT_EQ(live.DefensivePlatoonsAllowed[6], 0);
}

TEST(RulesFieldsTest, TeamListsEraHintAndPlayedGames) {
  LeagueTeamList teams;
  // Padding is trimmed and a name of blanks is no team, so slot 5 drops out. The rest are sorted
  // by city, and the two teams of the same city follow in slot order, 3 before 12.
  teams.TeamCities[3] = "Tarrow  ";
  teams.TeamCities[5] = "   ";
  teams.TeamCities[9] = "Amsel";
  teams.TeamCities[12] = "Tarrow";
  std::vector<std::pair<int, std::string>> listed;
  for (const ListedTeam& t : ListRulesTeams(teams.TeamCities)) listed.emplace_back(t.slot, t.city);
  EXPECT_EQ(listed, (std::vector<std::pair<int, std::string>>{{9, "Amsel"}, {3, "Tarrow"}, {12, "Tarrow"}}));
  EXPECT_TRUE(ListRulesTeams(LeagueTeamList{}.TeamCities).empty());

  // The three listed teams agree on 1985 at first, so the answer depends on whether slot 5 is
  // ignored. Moving one of them to 1986 is enough to change it.
  for (int slot : {3, 9, 12}) teams.CompareTeams[static_cast<std::size_t>(slot)].seasonYear = 1985;
  teams.CompareTeams[5].seasonYear = 1999;  // no city: not a team
  EXPECT_FALSE(TeamsFromSeveralSeasons(teams));
  teams.CompareTeams[12].seasonYear = 1986;
  EXPECT_TRUE(TeamsFromSeveralSeasons(teams));

  test::TempFolder folder;
  // Asking for the count creates the SCORES file when it is absent, and then finds no games in it.
  EXPECT_EQ(PlayedGamesForRules(folder.Path()), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SCORES"));
  // The count comes from the file's length alone: 160 bytes make two games of 80 bytes each,
  // whatever the bytes are.
  std::ofstream(folder.Path() / "SCORES", std::ios::binary) << std::string(160, 'x');
  EXPECT_EQ(PlayedGamesForRules(folder.Path()), 2);

  R live = LoadedRules();
  RulesVisit visit(live);
  visit.Run(RulesAction::SelectAllFavorites);
  // Slot 0 is not a team, so the count starts one past it: slots 1 to 199 become 255 and slot 0
  // stays 0. The command needs no Save.
  EXPECT_EQ(std::count(live.FavoriteTeams.begin() + 1, live.FavoriteTeams.end(), 255), 199);
  EXPECT_EQ(live.FavoriteTeams[0], 0);
}

}  // namespace
}  // namespace fb
