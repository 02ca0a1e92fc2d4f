/*
 * Lets the user look up, hear and change how the narrator says a word. Typing in the word box
 * looks it up in the narrator's live table and fills in the spoken form already held there, and
 * the two test buttons speak either the word as it is said now or the text just typed. Saving
 * works on a copy of the table, writes that to the sounds folder and only then replaces the live
 * one. The change signals of the two boxes drive the buttons and the saved message, so the order
 * in which boxes are cleared and filled matters.
 */
#include "narration/ui/NarratorTranslationEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "narration/SpokenText.h"
#include "platform/Cp1252.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// The table holds Windows-1252 text and Qt holds Unicode, so text is converted each time it passes
// between a box and the table.
std::string ToRecord(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
QString FromRecord(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The editor's matching rule: both sides trimmed, case ignored.
bool Matches(const NarratorTranslation& entry, std::string_view word) {
  return UpperAscii(TrimBlanks(entry.word)) == UpperAscii(TrimBlanks(word));
}

}  // namespace

NarratorTranslationEditor::NarratorTranslationEditor(const ProgramState& state, Narrator& narrator, Prompt& prompt,
                                                     QWidget* parent)
    : QDialog(parent),
      state_(state),
      narrator_(narrator),
      prompt_(prompt),
      nameText_(new QLineEdit(this)),
      translationText_(new QLineEdit(this)),
      nameSpeech_(new QPushButton(QStringLiteral("Test Current Pronunciation"), this)),
      testTranslation_(new QPushButton(QStringLiteral("Test Translation"), this)),
      save_(new QPushButton(QStringLiteral("Save"), this)),
      saveLabel_(new QLabel(QStringLiteral("Translation Saved"), this)) {
  setObjectName(QStringLiteral("FbTranslationEditor"));
  setWindowTitle(QStringLiteral("Narrator Translation Editor"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  nameText_->setObjectName(QStringLiteral("NameText"));
  translationText_->setObjectName(QStringLiteral("TranslationText"));
  nameSpeech_->setObjectName(QStringLiteral("NameSpeechCommand"));
  testTranslation_->setObjectName(QStringLiteral("TestTranslationCommand"));
  save_->setObjectName(QStringLiteral("SaveTranslationCommand"));
  saveLabel_->setObjectName(QStringLiteral("TranslationSaveLabel"));
  auto* exit = new QPushButton(QStringLiteral("Exit"), this);
  exit->setObjectName(QStringLiteral("ExitCommand"));
  // Without this, Enter in either text box would press one of the dialog's buttons.
  for (auto* button : {nameSpeech_, testTranslation_, save_, exit}) button->setAutoDefault(false);

  auto* nameLabel = new QLabel(QStringLiteral("Player, Team or Word to Translate"), this);
  nameLabel->setBuddy(nameText_);
  auto* translationLabel = new QLabel(QStringLiteral("Translation"), this);
  translationLabel->setBuddy(translationText_);
  auto* fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(nameText_, 1, 0);
  fields->addWidget(nameSpeech_, 1, 1);
  fields->addWidget(translationLabel, 2, 0);
  fields->addWidget(translationText_, 3, 0);
  fields->addWidget(testTranslation_, 3, 1);
  fields->setColumnStretch(0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveLabel_, 1);
  buttons->addWidget(save_);
  buttons->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(new QLabel(QStringLiteral("Note: Text is not case sensitive."), this));
  layout->addLayout(buttons);
  setTabOrder(nameText_, nameSpeech_);
  setTabOrder(nameSpeech_, translationText_);
  setTabOrder(translationText_, testTranslation_);
  setTabOrder(testTranslation_, save_);
  setTabOrder(save_, exit);
  setMinimumWidth(480);

  // textChanged also fires when code sets the text, unlike textEdited. WordTyped relies on that:
  // the spoken form it fills in reaches TranslationTyped and enables the buttons.
  connect(nameText_, &QLineEdit::textChanged, this, [this] { WordTyped(); });
  connect(translationText_, &QLineEdit::textChanged, this, [this] { TranslationTyped(); });
  connect(nameSpeech_, &QPushButton::clicked, this, [this] { TestCurrentPronunciation(); });
  connect(testTranslation_, &QPushButton::clicked, this, [this] { TestTranslation(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveTranslation(); });
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void NarratorTranslationEditor::showEvent(QShowEvent* event) {
  Restart();
  QDialog::showEvent(event);
}

// Clears the boxes before it disables the buttons, and also removes the label text the constructor
// put there, so the saved message shows only after a save.
void NarratorTranslationEditor::Restart() {
  nameText_->clear();
  translationText_->clear();
  saveLabel_->clear();
  for (auto* button : {nameSpeech_, testTranslation_, save_}) button->setEnabled(false);
  nameText_->setFocus();
}

// Runs at every keystroke, and each one wipes the translation box, so a translation typed before
// its word is lost. With "Smyth" in the table, typing " smyth" shows its spoken form; going on to
// "smythe" empties the box again.
void NarratorTranslationEditor::WordTyped() {
  const std::string word = ToRecord(nameText_->text());
  translationText_->clear();
  // If several entries match, the last one stays in the box, the same one TestCurrentPronunciation
  // speaks.
  for (const auto& entry : narrator_.translations)
    if (Matches(entry, word)) translationText_->setText(FromRecord(entry.spokenForm));
  if (!TrimBlanks(word).empty()) {
    nameSpeech_->setEnabled(true);
    saveLabel_->clear();
  }
}

// A blank translation leaves the buttons as they are rather than disabling them, so the button
// handlers check for empty text themselves.
void NarratorTranslationEditor::TranslationTyped() {
  if (translationText_->text().trimmed().isEmpty()) return;
  if (!nameText_->text().trimmed().isEmpty()) save_->setEnabled(true);
  testTranslation_->setEnabled(true);
  saveLabel_->clear();
}

// Speaks the last matching entry's spoken form, or the word itself when the table has none. What
// stands in the translation box plays no part.
void NarratorTranslationEditor::TestCurrentPronunciation() {
  std::string word = TrimBlanks(ToRecord(nameText_->text()));
  if (word.empty()) {
    QApplication::beep();
    return;
  }
  std::string said = word;
  for (const auto& entry : narrator_.translations)
    if (Matches(entry, word)) said = entry.spokenForm;
  Speak(said);
}

// Speaks the typed text without storing it, so a spelling can be tried out before it is saved.
void NarratorTranslationEditor::TestTranslation() {
  const std::string translation = ToRecord(translationText_->text());
  if (TrimBlanks(translation).empty()) {
    QApplication::beep();
    return;
  }
  Speak(translation);
}

void NarratorTranslationEditor::Speak(const std::string& text) {
  SpeakText(text, narrator_.translations, state_.setup.record, narrator_.mode, narrator_.speaker);
}

// Both texts must hold more than blanks; otherwise it beeps and changes nothing.
void NarratorTranslationEditor::SaveTranslation() {
  const std::string typed = ToRecord(translationText_->text());
  const std::string word = TrimBlanks(ToRecord(nameText_->text()));
  const std::string translation(TrimBlanks(typed));
  if (word.empty() || translation.empty()) {
    QApplication::beep();
    return;
  }
  // Changed on a copy, so a failed write leaves the table as the file has it.
  NarratorTranslations table = narrator_.translations;
  bool found = false;
  // The loop does not stop at the first match: every entry for the word gets the new form, so
  // duplicates cannot disagree.
  for (auto& entry : table) {
    if (!Matches(entry, word)) continue;
    entry.spokenForm = typed;
    found = true;
  }
  if (!found) table.push_back({word, translation});
  // On a failed write the boxes and buttons stay as they are, and the user can try again.
  if (!SaveNarratorTranslations(state_.folders.sounds, table, prompt_)) return;
  narrator_.translations = std::move(table);

  // The message survives the clearing below because WordTyped and TranslationTyped both leave the
  // label alone when their text is blank.
  saveLabel_->setText(QStringLiteral("'") + FromRecord(word) + QStringLiteral("' - '") + FromRecord(translation) +
                      QStringLiteral("' Saved!"));
  nameText_->clear();
  translationText_->clear();
  for (auto* button : {save_, testTranslation_, nameSpeech_}) button->setEnabled(false);
}

}  // namespace fb
