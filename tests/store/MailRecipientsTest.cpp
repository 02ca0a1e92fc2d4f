// The statistician the game data goes to is judged by his own entry alone.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/MailRecipients.h"

namespace fb {
namespace {

// Each refused row spoils one thing about the statistician, so a failing row points at the check
// that broke.
TEST(MailRecipients, TheStatisticianNeedsHisOwnUsableEntry) {
  struct Case {
    const char* why;
    int statistician;
    bool inUse;
    std::string name;
    std::string email;
    std::optional<std::string> address;
  };
  for (const Case& c : {
           // The stored address ends in two blanks, which the result must drop. Further down,
           // statistician 0 means nobody is named and 51 lies beyond the book, so neither number
           // leads to an address.
           Case{"named", 3, true, "Stan Tally", "stats@league.example  ", "stats@league.example"},
           Case{"none named", 0, true, "Stan Tally", "stats@league.example", std::nullopt},
           Case{"past the book", 51, true, "Stan Tally", "stats@league.example", std::nullopt},
           Case{"not in use", 3, false, "Stan Tally", "stats@league.example", std::nullopt},
           Case{"empty address", 3, true, "Stan Tally", "", std::nullopt},
           Case{"short address", 3, true, "Stan Tally", "a@b.cd", std::nullopt},
           Case{"short name", 3, true, "St", "stats@league.example", std::nullopt},
           Case{"two addresses", 3, true, "Stan Tally", "stats@league.example,x@y.example", std::nullopt},
       }) {
    AddressBookRecord book;
    // Another member with a usable entry never stands in.
    book.MemberInUse[1] = 1;
    book.MemberNames[1] = "Ann Miller";
    book.MemberEmails[1] = "ann@harbor.example";
    book.MemberInUse[3] = c.inUse ? 1 : 0;
    book.MemberNames[3] = c.name;
    book.MemberEmails[3] = c.email;
    book.LeagueStatistician = static_cast<std::uint8_t>(c.statistician);
    EXPECT_EQ(StatisticianAddress(book), c.address) << c.why;
    // Member 1 stays usable in each row, so the book still has somebody to mail where the
    // statistician yields no address. The two questions are answered independently.
    EXPECT_TRUE(HasMailMembers(book)) << c.why;
  }
}

}  // namespace
}  // namespace fb
