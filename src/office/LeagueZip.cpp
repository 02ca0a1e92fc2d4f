#include "office/LeagueZip.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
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
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "store/AddressBook.h"
#include "store/DraftLog.h"
#include "store/LeagueLeadersFile.h"
#include "store/LeagueRules.h"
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
constexpr std::size_t kShortestMemberAddress = 7;
constexpr std::size_t kShortestMemberName = 3;

struct ArchiveDiscarder {
  void operator()(zip_t* z) const { zip_discard(z); }
};

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The films of the league folder, in name order.
std::vector<std::string> FilmFiles(const fs::path& leagueFolder) {
  std::vector<std::string> films;
  std::error_code ec;
  for (fs::directory_iterator it(leagueFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (FoldCase(name).find(".flm") != std::string::npos) films.push_back(name);
  }
  std::sort(films.begin(), films.end());
  return films;
}

// Reads every entry of the archive to its end, which checks its CRC.
bool ReadsBackWhole(const fs::path& archive, std::size_t expectedEntries) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveDiscarder> z(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!z || zip_get_num_entries(z.get(), 0) != static_cast<zip_int64_t>(expectedEntries)) return false;
  std::vector<char> buffer(1 << 16);
  for (zip_uint64_t i = 0; i < expectedEntries; ++i) {
    zip_file_t* entry = zip_fopen_index(z.get(), i, 0);
    if (entry == nullptr) return false;
    zip_int64_t n = 0;
    while ((n = zip_fread(entry, buffer.data(), buffer.size())) > 0) {
    }
    zip_fclose(entry);
    if (n < 0) return false;
  }
  return true;
}

// Writes the archive beside `final` and renames it into place once it reads
// back whole. Returns why it could not, or "" when it is saved.
std::string WriteArchive(const fs::path& leagueFolder, const fs::path& final, const std::vector<std::string>& files) {
  std::random_device rd;
  const fs::path temp = leagueFolder / ("." + final.filename().string() + "." + std::to_string(rd()) + ".part");
  std::error_code ec;
  const auto fail = [&](std::string why) {
    fs::remove(temp, ec);
    return why;
  };

  int error = 0;
  std::unique_ptr<zip_t, ArchiveDiscarder> z(zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &error));
  if (!z) {
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    return fail(text);
  }
  std::set<std::string> packed;
  for (const std::string& name : files) {
    const fs::path path = ResolveInFolder(leagueFolder, name);
    const std::string diskName = path.filename().string();
    if (packed.contains(FoldCase(diskName))) continue;
    // A link could bring in a file from anywhere; only the league's own files
    // travel.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    const auto size = fs::file_size(path, ec);
    if (ec) continue;
    if (size > kMaxLeagueFileLength) return fail(diskName + " is too large to be a league file");
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, nullptr);
    if (source == nullptr || zip_file_add(z.get(), diskName.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
      if (source != nullptr) zip_source_free(source);
      return fail(zip_strerror(z.get()));
    }
    packed.insert(FoldCase(diskName));
  }
  if (packed.empty()) return fail("there are no league files to zip");
  if (zip_close(z.get()) != 0) return fail(zip_strerror(z.get()));
  static_cast<void>(z.release());

  if (!ReadsBackWhole(temp, packed.size())) return fail("the archive did not read back whole");
  fs::rename(temp, final, ec);
  if (ec) return fail(ec.message());
  return "";
}

// Whether anybody is in the book: in use, with an address and a name.
bool HasMembers(const AddressBookRecord& book) {
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    if (book.MemberInUse[member] == 1 && TrimBlanks(book.MemberEmails[member]).size() >= kShortestMemberAddress &&
        TrimBlanks(book.MemberNames[member]).size() >= kShortestMemberName)
      return true;
  }
  return false;
}

// The members who take automatic game reports, in member order; an address a
// mail tool could misread is left out.
std::vector<std::string> Recipients(const AddressBookRecord& book) {
  std::vector<std::string> to;
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    if (book.MemberInUse[member] != 1 || book.MemberAutoReport[member] != 1) continue;
    const std::string address = Cp1252ToUtf8(TrimRightBlanks(book.MemberEmails[member]));
    if (address.size() >= kShortestMemberAddress && IsPlainMailAddress(address)) to.push_back(address);
  }
  return to;
}

}  // namespace

std::vector<ZipGameRow> ReadZipGames(const fs::path& leagueFolder, const TeamCityTable& cities) {
  std::vector<ZipGameRow> rows;
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(ResolveInFolder(leagueFolder, kGameResultsFileName), kMaxLeagueFileLength);
  } catch (const FileError&) {
    return rows;
  }
  if (!bytes) return rows;
  const int games = static_cast<int>(static_cast<double>(bytes->size()) / (2 * GameResultRecord::kLength) + 0.5);
  const std::span<const std::uint8_t> all(*bytes);
  const auto city = [&cities](int team) {
    return team >= 1 && team <= kTeamSlotCount ? std::string(TrimRightBlanks(cities[team])) : std::string();
  };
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
  if (name.size() < 4 || FoldCase(name.substr(name.size() - 4)) != ".zip") name += ".zip";
  return name;
}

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
    for (const std::string& film : FilmFiles(leagueFolder)) {
      add(film);
      line("GameFilms");
    }
  }
  if (groups.coaches) {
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
    std::sort(selectedGames.begin(), selectedGames.end());
    selectedGames.erase(std::unique(selectedGames.begin(), selectedGames.end()), selectedGames.end());
    for (const int game : selectedGames) add(BoxScoreFileName(game));
    line("Boxscore files");
  }
  return plan;
}

LeagueZipOutcome ZipLeagueFiles(const LeagueZipRequest& request, Prompt& prompt) {
  if (TrimBlanks(request.typedName).empty()) {
    prompt.Inform(kNoZipNameText, kNoZipNameText);
    return LeagueZipOutcome::NoName;
  }
  const std::string archiveName = ArchiveFileName(request.typedName);
  const auto archive = JoinInside(request.leagueFolder, archiveName);
  if (!archive) {
    prompt.Inform("\"" + archiveName + "\" cannot be used as a zip file name.", kZipLeagueTitle);
    return LeagueZipOutcome::NotSaved;
  }
  const LeagueZipContents plan =
      PlanLeagueZip(request.leagueFolder, request.cities, request.groups, request.selectedGames);
  const fs::path final = ResolveInFolder(request.leagueFolder, archiveName);
  const std::string why = WriteArchive(request.leagueFolder, final, plan.files);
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
  if (!HasMembers(book.Current())) {
    prompt.Inform(kAddressBookEmptyText, kAddressBookEmptyText);
    return LeagueZipOutcome::NoMembers;
  }
  MailMessage message;
  message.to = Recipients(book.Current());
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
    case MailOutcome::LeftInOutbox:
      prompt.Inform(
          "No mail program was found on this desktop. The files wait as a mail message in:\n" + sent.emlFile.string(),
          kZipLeagueTitle);
      return LeagueZipOutcome::Mailed;
    case MailOutcome::Failed:
      break;
  }
  prompt.Inform(kUnableToSendText, kUnableToSendText);
  return LeagueZipOutcome::MailFailed;
}

}  // namespace fb
