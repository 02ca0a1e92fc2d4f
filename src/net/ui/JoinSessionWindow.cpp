/*
 * Lets the user pick or type an address and starts a call to it through InternetSessions. Each
 * showing refills the screen name and the member list from the program state; edits to the name go
 * straight back into the set-up. A successful Call disables Connect, and the button stays off
 * until AttemptEnded or Cancel turns it on again.
 */
#include "net/ui/JoinSessionWindow.h"

#include <QComboBox>
#include <cctype>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "net/AddressBookEditing.h"
#include "net/ui/InternetSessions.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Width of the address part of a list entry. An address of 11 characters gets 9 blanks, then one
// more as a gap, so the name starts at character 22. Filling and picking must agree on this width.
constexpr int kJoinAddressColumn = 20;
constexpr std::size_t kJoinShortestAddress = 3;

QString JoinShown(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

JoinSessionWindow::JoinSessionWindow(InternetSessions& sessions, ProgramState& program, QWidget* parent)
    : QDialog(parent), sessions_(sessions), program_(program) {
  setWindowTitle("Join Internet Game Session");
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setModal(false);
  auto* nameLabel = new QLabel("My Screen Name:", this);
  nameLabel->setObjectName("MyScreenNameLabel");
  screenName_ = new QLineEdit(this);
  screenName_->setObjectName("MyScreenText");
  list_ = new QComboBox(this);
  list_->setObjectName("IPlist");
  address_ = new QLineEdit(this);
  address_->setObjectName("IPText");
  connect_ = new QPushButton("&Connect", this);
  connect_->setObjectName("CONNECTCommand");
  connect_->setDefault(true);
  cancel_ = new QPushButton("&Cancel", this);
  cancel_->setObjectName("CANCELCommand");
  message_ = new QLabel(this);
  message_->setObjectName("MESSAGELabel");

  auto* grid = new QGridLayout;
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(screenName_, 0, 1);
  grid->addWidget(new QLabel("Load IP Address", this), 1, 0);
  grid->addWidget(list_, 1, 1);
  grid->addWidget(new QLabel("IP Address", this), 2, 0);
  grid->addWidget(address_, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(connect_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(message_);
  layout->addLayout(buttons);

  // textEdited fires for the user's typing but not for setText, so filling the field in showEvent
  // does not write to the set-up.
  connect(screenName_, &QLineEdit::textEdited, this, [this] {
    program_.setup.record.InternetScreenName = InternetIdentityToStore(Utf8ToCp1252(screenName_->text().toStdString()));
  });
  // Cuts the address back out of the shown entry, undoing the padding added in showEvent.
  connect(list_, &QComboBox::activated, this, [this](int row) {
    const std::string entry = Utf8ToCp1252(list_->itemText(row).toStdString());
    address_->setText(JoinShown(TrimBlanks(std::string_view(entry).substr(0, kJoinAddressColumn))));
  });
  connect(connect_, &QPushButton::clicked, this, [this] { ConnectClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    sessions_.CancelCall();
    connect_->setEnabled(true);
    hide();
  });
}

// The list is rebuilt on each showing, so changes to the address book appear. The address box is
// left as it was.
void JoinSessionWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  screenName_->setText(JoinShown(TrimBlanks(program_.setup.record.InternetScreenName)));
  list_->clear();
  const AddressBookRecord& book = program_.addressBook.Current();
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    const std::string_view address = TrimBlanks(book.MemberInternetAddresses[member]);
    if (address.empty()) continue;
    std::string entry(address);
    entry.resize(std::max<std::size_t>(entry.size(), kJoinAddressColumn), ' ');
    entry += ' ';
    entry += book.MemberNames[member];
    list_->addItem(JoinShown(entry));
  }
}

void JoinSessionWindow::ConnectClicked() {
  // Stored again because a name the user has not edited never went through the textEdited handler.
  program_.setup.record.InternetScreenName = InternetIdentityToStore(Utf8ToCp1252(screenName_->text().toStdString()));
  if (TrimBlanks(program_.setup.record.InternetScreenName).empty()) {
    sessions_.UserPrompt().Inform("You must enter a screen name!", "You must enter a screen name!");
    return;
  }
  // The trimmed text is copied at once, since the converted string it comes from is gone after
  // this statement.
  std::string address = std::string(TrimBlanks(Utf8ToCp1252(address_->text().toStdString())));
  // The cast to unsigned char matters: toupper is undefined for the negative values that accented
  // characters can have.
  for (char& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (address.size() < kJoinShortestAddress) {
    sessions_.UserPrompt().Inform("Please enter a valid IP address!", "Please enter a valid IP address!");
    return;
  }
  // When the call does not start, Connect stays enabled and the message is left alone.
  if (!sessions_.Call(address)) return;
  connect_->setEnabled(false);
  message_->setText(" Locating host computer... ");
}

// Undoes what ConnectClicked set once the call was under way; clearAddress also empties the box,
// so that the next attempt needs a new address.
void JoinSessionWindow::AttemptEnded(bool clearAddress) {
  connect_->setEnabled(true);
  message_->clear();
  if (clearAddress) address_->clear();
}

}  // namespace fb
