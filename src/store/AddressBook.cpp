/*
 * Loads and saves the address book as one fixed-length record in the season folder, turning a
 * FileError into a message to the user and a false result. Both functions resolve the same file
 * name, so what one writes the other reads.
 */
#include "store/AddressBook.h"

#include <string_view>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr std::string_view kFileName = "FBADDRESSBOOK";
constexpr std::string_view kAddressBookMessageTitle = "Address Book";

}  // namespace

bool LoadAddressBook(const std::filesystem::path& leagueFolder, AddressBook& book, Prompt& prompt) {
  // Cleared first so that a failed load never leaves another league's members
  // in place to be mailed.
  book = AddressBook{};
  try {
    // The error_code overload returns false instead of throwing filesystem_error, which the
    // handler below would not catch.
    std::error_code ec;
    if (!std::filesystem::is_directory(leagueFolder, ec))
      throw FileError(leagueFolder, "The season folder does not exist");
    const auto bytes = ReadRecords(ResolveInFolder(leagueFolder, kFileName), AddressBook::kLength, 1, 1);
    // Reached only when the read succeeded, so a FileError leaves the cleared book.
    book = DecodeRecord<AddressBook>(bytes);
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The address book could not be read.\n") + e.what(), kAddressBookMessageTitle);
    return false;
  }
}

bool SaveAddressBook(const std::filesystem::path& leagueFolder, const AddressBook& book, Prompt& prompt) {
  try {
    ReplaceFileAtomically(ResolveInFolder(leagueFolder, kFileName), EncodeRecord(book));
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The address book could not be saved.\n") + e.what(), kAddressBookMessageTitle);
    return false;
  }
}

}  // namespace fb
