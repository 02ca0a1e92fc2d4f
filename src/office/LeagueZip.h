#pragma once
// Packing chosen groups of the league's files into one zip archive in the
// league folder, for members who play the league on other computers, and
// handing that archive to the desktop's mail client for the members who want
// it. The archive is written beside its final name and put in place only
// once it reads back whole.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kZipLeagueTitle = "Zip League Files";
inline constexpr std::string_view kNoZipNameText = "You must specify a zip file!";
inline constexpr std::string_view kAddressBookEmptyText = "Your league address book is empty!";
inline constexpr std::string_view kUnableToSendText = "Unable to send files!";
inline constexpr std::string_view kDefaultArchiveName = "FBLeagueFile.zip";

// The groups of files, by their check boxes; all are on at first.
struct LeagueZipGroups {
  bool players = true;      // "Player and Team files"
  bool schedule = true;     // "Schedule"
  bool films = true;        // "Game Films"
  bool coaches = true;      // "Coaches"
  bool rules = true;        // "League Rules"
  bool records = true;      // "League Records"
  bool addressBook = true;  // "Address Book"
  bool boxScores = true;    // "Boxscores (listed at left)"
};

// One game of "SCORES" as the window lists it.
struct ZipGameRow {
  int number = 0;
  std::string scoreText;  // "Chicago 21 Detroit 14 "
  int week = 0;
};

// The games of "SCORES" seen from the visitor's record, the latest first.
// A file that cannot be read lists no games.
std::vector<ZipGameRow> ReadZipGames(const fs::path& leagueFolder, const TeamCityTable& cities);

// The name proposed for the archive: the league name, a blank and the date as
// "MM-DD-YYYY", then ".zip"; "FBLeagueFile.zip" for a league name shorter
// than five characters. Separators in the league name become "-" so that
// the proposal stays one file name.
std::string ProposedArchiveName(std::string_view leagueName, int month, int day, int year);

// The typed name with ".zip" added unless it already ends so (any case).
std::string ArchiveFileName(std::string_view typed);

struct LeagueZipContents {
  // League file names in the order they are added; a name may come twice
  // (the scouting files belong to two groups) but is packed once.
  std::vector<std::string> files;
  // "The attached zipped league files include:" and one line per group.
  std::string body;
};

// What the checked groups hold. `selectedGames` are the game numbers whose
// box scores go along, in any order.
LeagueZipContents PlanLeagueZip(const fs::path& leagueFolder, const TeamCityTable& cities,
                                const LeagueZipGroups& groups, std::vector<int> selectedGames);

struct LeagueZipRequest {
  fs::path leagueFolder;
  fs::path dataRoot;  // the mail outbox lives there
  const TeamCityTable& cities;
  LeagueZipGroups groups;
  std::vector<int> selectedGames;
  std::string typedName;
};

enum class LeagueZipOutcome {
  NoName,      // nothing typed; the window stays open
  NotSaved,    // the archive could not be written; the reason was shown
  Saved,       // saved, not mailed
  NoMembers,   // saved, but nobody in the address book; the window stays open
  Mailed,      // saved and handed to the mail client (or left in the outbox)
  MailFailed,  // saved; "Unable to send files!" was shown
};

// "Begin Zip": writes the archive (each file once, missing files left out),
// says where it was saved and offers to mail it to the members who take
// automatic game reports.
LeagueZipOutcome ZipLeagueFiles(const LeagueZipRequest& request, Prompt& prompt);

}  // namespace fb
