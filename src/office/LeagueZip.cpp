/*
 * Packs the chosen league files into a zip archive and offers to mail it. ZipLeagueFiles settles
 * the archive name, has PlanLeagueZip turn the checked groups into file names and a mail text,
 * writes the archive, and only then turns to the address book and the mail client. The plan's text
 * becomes the mail body, so files and description come from the same choices. Once the archive is
 * written, a later mail failure does not remove it. ReadZipGames and ProposedArchiveName supply
 * the game list and a suggested name.
 */
#include "office/LeagueZip.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "office/FreeAgentPool.h"
#include "office/LeagueFolders.h"
#include "platform/Cp1252.h"
#include "platform/MailHandOff.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ZipArchive.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameFilm.h"
#include "postgame/GameResults.h"
#include "store/AddressBook.h"
#include "store/DraftLog.h"
#include "store/LeagueLeadersFile.h"
#include "store/LeagueRules.h"
#include "store/MailRecipients.h"
#include "store/PlayoffsFile.h"
#include "store/RecordBookImage.h"
#include "store/RosterFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"
#include "team/LoadChecks.h"

namespace fb {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBodyStart = "The attached zipped league files include:\r\n\r\n";
constexpr std::size_t kShortestLeagueName = 5;

// Folds only the ASCII letters, so the result does not depend on the locale and accented letters
// stay as they are.
std::string LeagueZipFoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// A read error and an empty result both end in an empty list, without a message to the user.
std::vector<ZipGameRow> ReadZipGames(const fs::path& leagueFolder, const TeamCityTable& cities) {
  std::vector<ZipGameRow> rows;
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(ResolveInFolder(leagueFolder, kGameResultsFileName), kMaxLeagueFileLength);
  } catch (const FileError&) {
    return rows;
  }
  if (!bytes) return rows;
  // Each game takes two records, the visitor's first. Rounding to the nearest game counts a last
  // game whose visitor record is there but whose second record is missing: 5 records are 2.5 games
  // and give 3.
  const int games = static_cast<int>(static_cast<double>(bytes->size()) / (2 * GameResultRecord::kLength) + 0.5);
  const std::span<const std::uint8_t> all(*bytes);
  // A team number outside 1 to kTeamSlotCount gives an empty name instead of reading past the
  // table.
  const auto city = [&cities](int team) {
    return team >= 1 && team <= kTeamSlotCount ? std::string(TrimRightBlanks(cities[team])) : std::string();
  };
  // Runs from the last game down to put the latest first, while each row keeps its number counted
  // from 1 in file order; the box scores are later chosen by such numbers.
  for (int g = games; g >= 1; --g) {
    const std::size_t offset = static_cast<std::size_t>(g - 1) * 2 * GameResultRecord::kLength;
    const auto visitor = DecodeRecord<GameResultRecord>(offset < all.size() ? all.subspan(offset) : all.last(0));
    rows.push_back({g,
                    city(visitor.TeamNumber) + " " + std::to_string(visitor.Points) + " " +
                        city(visitor.OpponentNumber) + " " + std::to_string(visitor.OpponentPoints) + " ",
                    visitor.Week});
  }
  return rows;
}

// "Sunday League" on month 9, day 5, 1998 gives "Sunday League 09-05-1998.zip". The length is
// measured after trimming, so "  AFL  " counts as three characters and gets the default name.
std::string ProposedArchiveName(std::string_view leagueName, int month, int day, int year) {
  std::string name(TrimBlanks(leagueName));
  if (name.size() < kShortestLeagueName) return std::string(kDefaultArchiveName);
  for (char& c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '-';
  }
  return name + " " + TwoDigits(month) + "-" + TwoDigits(day) + "-" + std::to_string(year) + ".zip";
}

std::string ArchiveFileName(std::string_view typed) {
  std::string name(TrimBlanks(typed));
  // The length test must come first: for a shorter name size() - 4 would wrap around and substr
  // would throw. "backup" becomes "backup.zip", and "Backup.ZIP" stays as typed.
  if (name.size() < 4 || LeagueZipFoldCase(name.substr(name.size() - 4)) != ".zip") name += ".zip";
  return name;
}

// Only lists names, without checking that the files exist, as the writer leaves out missing ones.
// Body lines do not match files one for one: the players group writes three lines for its many
// files, while films and coaches write one for each file.
LeagueZipContents PlanLeagueZip(const fs::path& leagueFolder, const TeamCityTable& cities,
                                const LeagueZipGroups& groups, std::vector<int> selectedGames) {
  LeagueZipContents plan;
  plan.body = kBodyStart;
  const auto line = [&plan](std::string_view text) {
    plan.body += text;
    plan.body += kLineEnd;
  };
  const auto add = [&plan](std::string_view name) { plan.files.emplace_back(name); };

  if (groups.players) {
    // Only slots with a city name have their roster added.
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (!TrimRightBlanks(cities[t]).empty()) add(RosterFileName(t));
    for (const std::string_view name :
         {kGameDataFileName, kStat2000FileName, kTeamMiscFileName, kTeamsFileName, kScoutOffenseFileName,
          kScoutDefenseFileName, kLeagueLeadersFileName, kAgentsFileName, kAgentProfilesFileName,
          std::string_view("CITY"), std::string_view("DIVISION"), kDraftLogFileName, std::string_view("DRAFT.TXT"),
          kGameResultsFileName, kPlayoffsFileName, kNicknamesFileName, kAlternateFileName})
      add(name);
    line("Players");
    line("Teams");
    line("Scores");
  }
  if (groups.schedule) {
    add(kScheduleFileName);
    line("SKED");
  }
  if (groups.films) {
    for (const std::string& film : SeasonFilmFiles(leagueFolder)) {
      add(film);
      line("GameFilms");
    }
  }
  if (groups.coaches) {
    // The scouting files are listed here as well as under the players, so that they go along when
    // only this group is checked.
    for (const std::string_view name :
         {kCoachesFileName, kGamePlanFileName, kScoutOffenseFileName, kScoutDefenseFileName}) {
      add(name);
      line(name);
    }
  }
  if (groups.rules) {
    add("RULES");
    add(kLeagueRulesFileName);
    line("RULES");
  }
  if (groups.records) {
    add(kRecordBookFileName);
    line("RECORDS");
  }
  if (groups.addressBook) {
    add("FBADDRESSBOOK");
    line("FBADDRESSBOOK");
  }
  if (groups.boxScores) {
    // unique drops only neighbouring repeats, so the numbers have to be sorted first: 7, 3, 7
    // becomes 3, 7.
    std::sort(selectedGames.begin(), selectedGames.end());
    selectedGames.erase(std::unique(selectedGames.begin(), selectedGames.end()), selectedGames.end());
    for (const int game : selectedGames) add(BoxScoreFileName(game));
    line("Boxscore files");
  }
  return plan;
}

// The steps run from naming to saving to mailing, and each failure returns its own outcome after
// telling the user. From the saved message on, every outcome means that the archive is in the
// league folder.
LeagueZipOutcome ZipLeagueFiles(const LeagueZipRequest& request, Prompt& prompt) {
  if (TrimBlanks(request.typedName).empty()) {
    prompt.Inform(kNoZipNameText, kNoZipNameText);
    return LeagueZipOutcome::NoName;
  }
  const std::string archiveName = ArchiveFileName(request.typedName);
  const auto archive = JoinInside(request.leagueFolder, archiveName);
  // A name that cannot be joined to the league folder is refused here, before anything is planned
  // or written.
  if (!archive) {
    prompt.Inform("\"" + archiveName + "\" cannot be used as a zip file name.", kZipLeagueTitle);
    return LeagueZipOutcome::NotSaved;
  }
  const LeagueZipContents plan =
      PlanLeagueZip(request.leagueFolder, request.cities, request.groups, request.selectedGames);
  const fs::path final = ResolveInFolder(request.leagueFolder, archiveName);
  const std::string why = WriteZipArchive(final, request.leagueFolder, plan.files, kMaxLeagueFileLength);
  // The writer returns the reason for a failure as text; an empty text means the archive was
  // written.
  if (!why.empty()) {
    prompt.Inform("The file '" + archiveName + "' could not be saved: " + why + ".", kZipLeagueTitle);
    return LeagueZipOutcome::NotSaved;
  }

  const std::string saved =
      "The file '" + archiveName + "' has been saved in the folder " + request.leagueFolder.string();
  prompt.Inform(saved, saved);
  const std::string question = "Would you like to send the file '" + archiveName + "' to league members?";
  if (!prompt.AskYesNo(question, question)) return LeagueZipOutcome::Saved;

  AddressBook book;
  if (!LoadAddressBook(request.leagueFolder, book, prompt)) {
    prompt.Inform(kUnableToSendText, kUnableToSendText);
    return LeagueZipOutcome::MailFailed;
  }
  // An address book without mail members is told apart from one whose members yield no address:
  // the first returns NoMembers, the second ends in MailFailed below.
  if (!HasMailMembers(book.Current())) {
    prompt.Inform(kAddressBookEmptyText, kAddressBookEmptyText);
    return LeagueZipOutcome::NoMembers;
  }
  MailMessage message;
  // The address book's text is in Windows-1252 and the message takes UTF-8, so the addresses, like
  // the league name in the subject, are converted.
  for (const std::string& address : ChooseReportRecipients(book.Current()).addresses)
    message.to.push_back(Cp1252ToUtf8(address));
  if (message.to.empty()) {
    prompt.Inform(kUnableToSendText, kUnableToSendText);
    return LeagueZipOutcome::MailFailed;
  }
  message.subject = Cp1252ToUtf8(TrimBlanks(book.Current().AddressBookLeagueName)) + " League Files";
  message.body = plan.body + "       ";
  message.attachments.push_back(final);
  const MailHandOffResult sent = HandOffMail(message, request.dataRoot);
  switch (sent.outcome) {
    case MailOutcome::HandedToClient:
      return LeagueZipOutcome::Mailed;
    // A message left in the outbox counts as mailed, but the user is told where it waits, since no
    // mail program has picked it up.
    case MailOutcome::LeftInOutbox:
      prompt.Inform(
          "No mail program was found on this desktop. The files wait as a mail message in:\n" + sent.emlFile.string(),
          kZipLeagueTitle);
      return LeagueZipOutcome::Mailed;
    // Leaves the switch for the shared failure message below; the other two outcomes have returned
    // by then.
    case MailOutcome::Failed:
      break;
  }
  prompt.Inform(kUnableToSendText, kUnableToSendText);
  return LeagueZipOutcome::MailFailed;
}

}  // namespace fb
