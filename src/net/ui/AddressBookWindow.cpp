/*
 * Lets the user edit a league's member list and their own internet identity in a window that stays
 * modeless. Each showing loads the book from the league folder, then fills the list and the boxes.
 * Edits go into the in-memory book and setup record as their signals fire, and Save writes both
 * out. One selected member number, 0 for none, is shared by the list, the detail boxes and the
 * buttons, so it must be set before the list or the details are redrawn.
 */
#include "net/ui/AddressBookWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "net/AddressBookEditing.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

constexpr std::string_view kTitle = "Tolvane Address Book";

// Stored text is Windows-1252 while Qt wants Unicode, so text is converted on the way in here and
// on the way out in Typed.
QString Shown(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(TrimBlanks(cp1252))); }
std::string Typed(const QLineEdit* box) { return Utf8ToCp1252(box->text().toStdString()); }

// The parent widget owns the box and deletes it, so callers keep a plain pointer.
QLineEdit* Box(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

// Only builds and wires the widgets; no book or setup data is read until showEvent, so the window
// can be created before a league is loaded.
AddressBookWindow::AddressBookWindow(ProgramState& program, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt) {
  setWindowTitle(QString::fromUtf8(kTitle.data(), static_cast<qsizetype>(kTitle.size())));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setModal(false);

  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName("Label1");
  folderLabel_->setWordWrap(true);
  leagueName_ = Box("LeagueNameText", this);
  screenName_ = Box("MyScreenNameText", this);
  ownAddress_ = Box("MyIpAddressText", this);
  members_ = new QListWidget(this);
  members_->setObjectName("MemberList");
  memberName_ = Box("MemberText", this);
  email_ = Box("EmailText", this);
  address_ = Box("IPtext", this);
  statistician_ = new QCheckBox("League Statistician", this);
  statistician_->setObjectName("LeagueStatisticianCheck");
  autoReport_ = new QCheckBox("Send Automatic Game Reports", this);
  autoReport_->setObjectName("AutoReportCheck");
  auto* add = new QPushButton("&Add Member", this);
  add->setObjectName("AddCommand");
  auto* remove = new QPushButton("&Delete Member", this);
  remove->setObjectName("DeleteCommand");
  auto* save = new QPushButton("&Save Changes", this);
  save->setObjectName("Command2");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command1");

  auto* identity = new QGridLayout;
  identity->addWidget(new QLabel("League Name", this), 0, 0);
  identity->addWidget(leagueName_, 0, 1);
  identity->addWidget(new QLabel("My Screen Name", this), 1, 0);
  identity->addWidget(screenName_, 1, 1);
  identity->addWidget(new QLabel("My IP Address", this), 2, 0);
  identity->addWidget(ownAddress_, 2, 1);

  auto* memberFrame = new QGroupBox("League Members", this);
  auto* memberLayout = new QVBoxLayout(memberFrame);
  memberLayout->addWidget(members_);

  auto* details = new QGridLayout;
  details->addWidget(new QLabel("Member Name", this), 0, 0);
  details->addWidget(memberName_, 0, 1);
  details->addWidget(new QLabel("Email Address", this), 1, 0);
  details->addWidget(email_, 1, 1);
  details->addWidget(new QLabel("IP Address", this), 2, 0);
  details->addWidget(address_, 2, 1);
  auto* status = new QGroupBox("Status", this);
  auto* statusLayout = new QVBoxLayout(status);
  statusLayout->addWidget(statistician_);
  statusLayout->addWidget(autoReport_);
  details->addWidget(status, 3, 0, 1, 2);
  auto* memberButtons = new QHBoxLayout;
  memberButtons->addWidget(add);
  memberButtons->addWidget(remove);
  details->addLayout(memberButtons, 4, 0, 1, 2);
  details->setRowStretch(5, 1);

  auto* middle = new QHBoxLayout;
  middle->addWidget(memberFrame, 1);
  middle->addLayout(details, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(folderLabel_);
  layout->addLayout(identity);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(640, 440);

  connect(members_, &QListWidget::currentRowChanged, this, [this](int row) { ChooseEntry(row); });
  // The handler reads selected_ when the edit finishes, not when it is connected, so one
  // connection per box serves whichever member is chosen then. The list is rebuilt afterwards
  // because a changed name must show there too.
  const auto memberField = [this](QLineEdit* box, MemberField field) {
    connect(box, &QLineEdit::editingFinished, this, [this, box, field] {
      SetMemberField(Book(), selected_, field, Typed(box));
      BuildMemberList();
    });
  };
  memberField(memberName_, MemberField::Name);
  memberField(email_, MemberField::Email);
  memberField(address_, MemberField::Address);
  // `clicked` comes from the user's action and not from setChecked, so DisplayMember can set both
  // check boxes without writing back to the book.
  connect(statistician_, &QCheckBox::clicked, this,
          [this](bool checked) { SetStatistician(Book(), selected_, checked); });
  connect(autoReport_, &QCheckBox::clicked, this, [this](bool checked) {
    // Number 0 means no member is chosen, so the range is tested before it is used as an index.
    if (selected_ >= 1 && selected_ <= kAddressBookMembers) Book().MemberAutoReport[selected_] = checked ? 1 : 0;
  });
  // The member list is rebuilt after every member edit and shows the book's
  // league name, so a typed name is kept in the book at once (written only
  // by Save) rather than overwritten.
  connect(leagueName_, &QLineEdit::editingFinished, this,
          [this] { Book().AddressBookLeagueName = LeagueNameToStore(Typed(leagueName_)); });
  // BuildMemberList refills this box from the setup record, so a typed name has to be stored there
  // first or the next rebuild would replace it.
  connect(screenName_, &QLineEdit::editingFinished, this,
          [this] { program_.setup.record.InternetScreenName = InternetIdentityToStore(Typed(screenName_)); });
  // `textEdited` ignores setText and clear, so DisplayMember emptying this box does not blank the
  // stored address.
  connect(ownAddress_, &QLineEdit::textEdited, this,
          [this] { program_.setup.record.InternetAddress = InternetIdentityToStore(Typed(ownAddress_)); });
  connect(add, &QPushButton::clicked, this, [this] { AddClicked(); });
  connect(remove, &QPushButton::clicked, this, [this] { DeleteClicked(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveClicked(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void AddressBookWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Numbers chosen in an earlier showing may not fit the book about to be loaded, so the selection
  // starts at none.
  selected_ = 0;
  folderLabel_->setText("League Folder:" + QString::fromStdString(program_.setup.LeagueFolder.string()));
  // A failed load has reported itself and leaves the book empty.
  LoadAddressBook(program_.setup.LeagueFolder, program_.addressBook, prompt_);
  BuildMemberList();
  DisplayMember();
  // With nobody selected, DisplayMember has just emptied these two boxes along with the member's,
  // so they are filled again after it.
  screenName_->setText(Shown(program_.setup.record.InternetScreenName));
  ownAddress_->setText(Shown(program_.setup.record.InternetAddress));
}

void AddressBookWindow::BuildMemberList() {
  // Without the blocker, setCurrentRow would run ChooseEntry, and through it DisplayMember, in the
  // middle of the rebuild.
  const QSignalBlocker quiet(members_);
  leagueName_->setText(QString::fromStdString(Cp1252ToUtf8(TrimRightBlanks(Book().AddressBookLeagueName))));
  // Row n of the list stands for memberNumbers_[n], so both are rebuilt together. With members 1,
  // 4 and 7 and member 4 selected, the second row is highlighted, and clicking it later gives
  // ChooseEntry row 1 and so member 4.
  memberNumbers_ = MemberNumbers(Book());
  members_->clear();
  for (const int member : memberNumbers_) {
    members_->addItem(QString::fromStdString(Cp1252ToUtf8(TrimRightBlanks(Book().MemberNames[member]))));
    if (member == selected_) members_->setCurrentRow(members_->count() - 1);
  }
  screenName_->setText(Shown(program_.setup.record.InternetScreenName));
}

// Clears first, so that with no valid selection the text boxes are left blank instead of showing
// the previous member.
void AddressBookWindow::DisplayMember() {
  for (QLineEdit* box : {memberName_, email_, address_, screenName_, ownAddress_}) box->clear();
  if (selected_ < 1 || selected_ > kAddressBookMembers) return;
  const AddressBookRecord& book = Book();
  memberName_->setText(Shown(book.MemberNames[selected_]));
  email_->setText(Shown(book.MemberEmails[selected_]));
  address_->setText(Shown(book.MemberInternetAddresses[selected_]));
  screenName_->setText(Shown(program_.setup.record.InternetScreenName));
  ownAddress_->setText(Shown(program_.setup.record.InternetAddress));
  // The book holds a single statistician number, so the box is checked for one member at most.
  statistician_->setChecked(book.LeagueStatistician == selected_);
  autoReport_->setChecked(book.MemberAutoReport[selected_] == 1);
}

// Qt reports row -1 when the list has no current row; that leaves the selection as it was.
void AddressBookWindow::ChooseEntry(int row) {
  if (row < 0 || row >= static_cast<int>(memberNumbers_.size())) return;
  selected_ = memberNumbers_[static_cast<std::size_t>(row)];
  DisplayMember();
}

void AddressBookWindow::AddClicked() {
  const std::optional<int> member = AddMember(Book());
  if (!member) {
    prompt_.Inform("The league address book is full!", kTitle);
    return;
  }
  // The new number is set before the rebuild, which highlights the row of whichever member is
  // selected.
  selected_ = *member;
  DisplayMember();
  BuildMemberList();
}

void AddressBookWindow::DeleteClicked() {
  if (selected_ < 1 || selected_ > kAddressBookMembers) {
    prompt_.Inform("You must highlight a member to delete!", kTitle);
    return;
  }
  // Answering no leaves the book untouched.
  if (!prompt_.AskYesNo("Delete This Member?", "Delete This Member?", PromptKind::Critical)) return;
  DeleteMember(Book(), selected_);
  BuildMemberList();
  DisplayMember();
}

// Reads the three identity boxes again, so what they show is what gets written, whether or not
// their own signals have stored it. Member details are not read here; they reach the book through
// their own handlers.
void AddressBookWindow::SaveClicked() {
  program_.setup.record.InternetAddress = InternetIdentityToStore(Typed(ownAddress_));
  program_.setup.record.InternetScreenName = InternetIdentityToStore(Typed(screenName_));
  Book().AddressBookLeagueName = LeagueNameToStore(Typed(leagueName_));
  SaveProgramSetup(program_.setup, prompt_);
  SaveAddressBook(program_.setup.LeagueFolder, program_.addressBook, prompt_);
  hide();
}

}  // namespace fb
