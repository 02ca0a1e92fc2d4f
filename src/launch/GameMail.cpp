/*
 * Builds the two mails a finished game can send and passes them to the desktop's mail client. Both
 * commands load the address book of the season folder and return before a message is built when
 * nobody can receive it. The member mail carries its report in the body, while the statistician
 * mail writes a box score file, zips it and attaches the zip. Failed comes back through Fail
 * alone, so the user has been told whenever a caller sees it. Names, addresses and report text are
 * converted from code page 1252 to UTF-8 on their way into the message.
 */
#include "launch/GameMail.h"

#include "platform/Cp1252.h"
#include "platform/MailHandOff.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ZipArchive.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreText.h"
#include "reports/output/ReportMail.h"
#include "store/AddressBook.h"
#include "store/MailRecipients.h"

namespace fb {

namespace {

constexpr std::string_view kExportExtension = ".xbx";
constexpr std::string_view kStatisticianNote = "Attached please find the following .xbx file in zipped format:";
// An exported game is one box score file; nothing larger is packed.
constexpr std::uint64_t kLargestExportedGame = kBoxScoreFileLength;

GameMailOutcome Fail(Prompt& prompt) {
  prompt.Inform(kUnableToSendBoxText, kUnableToSendBoxText);
  return GameMailOutcome::Failed;
}

// A message left in the outbox counts as Sent, because it is kept for the user, who is told where
// it lies; its button is then used up like that of a delivered mail. The Failed case leaves the
// switch and shares the last return with a value the switch does not name.
GameMailOutcome HandOff(const MailMessage& message, const ProgramState& state, Prompt& prompt) {
  const MailHandOffResult result = HandOffMail(message, state.folders.root);
  switch (result.outcome) {
    case MailOutcome::HandedToClient:
      return GameMailOutcome::Sent;
    case MailOutcome::LeftInOutbox:
      prompt.Inform(
          "No mail program was found on this desktop. The mail waits as a message in:\n" + result.emlFile.string(),
          "Game Over");
      return GameMailOutcome::Sent;
    case MailOutcome::Failed:
      break;
  }
  return Fail(prompt);
}

// The blank is part of the result, so it can be joined straight to a city: "Chicago" and 21 give
// "Chicago 21".
std::string Points(int points) { return " " + std::to_string(points); }

}  // namespace

GameMailOutcome MailBoxScoreToMembers(Game& game, const GameOverReportInputs& inputs, GameOverBoxStyle style,
                                      Prompt& prompt) {
  const ProgramState& state = inputs.state;
  const std::string subject = std::string(TrimRightBlanks(game.Side(1).team.city)) + Points(game.situation.Score[1]) +
                              " " + std::string(TrimRightBlanks(game.Side(2).team.city)) +
                              Points(game.situation.Score[2]);
  const std::vector<std::string> lines = GameOverMailText(game, inputs, style);

  AddressBook book;
  if (!LoadAddressBook(state.setup.LeagueFolder, book, prompt)) return Fail(prompt);
  if (!HasReportMembers(book.Current())) {
    prompt.Inform(kNoGameBoxMembersText, kNoGameBoxMembersText);
    return GameMailOutcome::NoRecipients;
  }
  const ReportRecipients recipients = ChooseReportRecipients(book.Current());
  // Refused addresses are listed for the user but do not stop the mail. With five addresses of
  // which two are refused, the mail goes to the other three.
  if (!recipients.refused.empty()) {
    std::string message = "These addresses cannot be used and get no box score:";
    for (const std::string& refused : recipients.refused) message += "\n" + Cp1252ToUtf8(refused);
    prompt.Inform(message, "Game Over");
  }
  // When no usable address is left, the user sees the list of refused ones first and then the
  // failure text.
  if (recipients.addresses.empty()) return Fail(prompt);

  MailMessage message;
  for (const std::string& address : recipients.addresses) message.to.push_back(Cp1252ToUtf8(address));
  message.subject = Cp1252ToUtf8(subject);
  message.body = Cp1252ToUtf8(ReportMailBody(lines));
  return HandOff(message, state, prompt);
}

// The order of the steps matters: the statistician and both file names are settled before anything
// is written, so those early returns leave the season folder untouched. The zip has to stay on
// disk afterwards, since the message names it by its path.
GameMailOutcome SendGameToStatistician(Game& game, const GameOverReportInputs& inputs, Prompt& prompt) {
  const ProgramState& state = inputs.state;
  const std::filesystem::path& folder = state.setup.LeagueFolder;
  AddressBook book;
  if (!LoadAddressBook(folder, book, prompt)) return Fail(prompt);
  const std::optional<std::string> statistician = StatisticianAddress(book.Current());
  if (!statistician) {
    prompt.Inform(kNoStatisticianText, kNoStatisticianText);
    return GameMailOutcome::NoRecipients;
  }

  // The team names decide the file names; a name that would leave the
  // season folder gives no file at all.
  const std::optional<std::string> exportName = ExportBoxFileName(game);
  if (!exportName) return Fail(prompt);
  // "Chicago 21 Detroit 14.xbx" becomes "Chicago 21 Detroit 14", which then names the zip, the
  // subject and the body. Cutting by length relies on the export name ending in that extension.
  const std::string gameName = exportName->substr(0, exportName->size() - kExportExtension.size());
  const std::optional<std::filesystem::path> archive = JoinInside(folder, gameName + ".zip");
  if (!archive) return Fail(prompt);

  BoxScoreInputs box;
  box.versionText = state.aboutLabels.CurrentFileLabel;
  box.week = game.tables.CurrentWeek;
  BoxTextSettings settings{state.setup.record, inputs.rules, state.parks, inputs.today};
  settings.hostSide = state.HostSide;
  try {
    // The box score file must exist before the zip is made, because the archive takes it from the
    // folder by name. An exception from the writer ends here as an ordinary failure.
    WriteBoxScoreFileWithText(folder, *exportName, game, settings, std::move(box));
  } catch (const std::exception&) {
    return Fail(prompt);
  }
  // A result that is not empty counts as a failure to pack.
  if (!WriteZipArchive(*archive, folder, {*exportName}, kLargestExportedGame).empty()) return Fail(prompt);

  MailMessage message;
  message.to.push_back(Cp1252ToUtf8(*statistician));
  message.subject = Cp1252ToUtf8(gameName) + " .xbx game file";
  message.body = "    " + std::string(kStatisticianNote) + "\r\n " + Cp1252ToUtf8(TrimBlanks(inputs.rules.LeagueName)) +
                 " " + Cp1252ToUtf8(gameName);
  message.attachments.push_back(*archive);
  return HandOff(message, state, prompt);
}

}  // namespace fb
