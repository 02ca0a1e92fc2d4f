/*
 * Builds a page of line edits from the tables of entry boxes and moves text between them and a
 * PlayerEditor. Each box is registered in one map under its entry name, and that name is the only
 * link between a widget and the editor's value. Show writes the map's boxes, Typed reads them
 * back, and Save passes what was typed to the editor and closes the window when the editor reports
 * success. Text is Cp1252 on the editor's side and Unicode in the widgets, so both directions
 * convert.
 */
#include "office/ui/ModifyPlayerForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/ui/FixedPitchFont.h"

namespace fb {

namespace {

QString ModifyPlayerFormToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kStatBoxWidth = 44;
constexpr int kBoxWidth = 150;

}  // namespace

MODIFYPLAYER::MODIFYPLAYER(PlayerEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("MODIFYPLAYER"));
  setWindowTitle(editor.Mode() == PlayerEditorMode::Create ? QStringLiteral("Create A New Player")
                                                           : QStringLiteral("Modify Player"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  auto* statType = new QGroupBox(QStringLiteral("Stat Type"), this);
  realOption_ = new QRadioButton(QStringLiteral("Real Life"), statType);
  replayOption_ = new QRadioButton(QStringLiteral("Replay Season"), statType);
  realOption_->setObjectName(QStringLiteral("Option1"));
  replayOption_->setObjectName(QStringLiteral("Option2"));
  // Set before the connections are made, and clicked is not emitted by setChecked, so marking the
  // editor's current set does not ask for its values.
  realOption_->setChecked(editor.StatsSet() == StatsKindCode::RealSeason);
  replayOption_->setChecked(editor.StatsSet() == StatsKindCode::ReplaySeason);
  auto* statTypeLayout = new QHBoxLayout(statType);
  statTypeLayout->addWidget(realOption_);
  statTypeLayout->addWidget(replayOption_);

  auto* save = new QPushButton(QStringLiteral("&Save"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  save->setObjectName(QStringLiteral("Command2"));
  cancel->setObjectName(QStringLiteral("Command1"));
  // Dialog buttons are auto-default unless told otherwise; with that off, Enter in one of the
  // boxes neither saves nor cancels.
  save->setAutoDefault(false);
  cancel->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildGeneralAndRatings());
  top->addWidget(BuildStatistics(), 1);
  layout->addLayout(top);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(statType);
  bottom->addStretch(1);
  bottom->addWidget(save);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);

  // A click on the option already chosen fills nothing again.
  connect(realOption_, &QRadioButton::clicked, this, [this] { ChooseStatsSet(StatsKindCode::RealSeason); });
  connect(replayOption_, &QRadioButton::clicked, this, [this] { ChooseStatsSet(StatsKindCode::ReplaySeason); });
  connect(save, &QPushButton::clicked, this, &MODIFYPLAYER::Save);
  connect(cancel, &QPushButton::clicked, this, &MODIFYPLAYER::reject);

  // Comes last because Show only reaches boxes already registered by the two Build methods.
  Show(editor.InitialBoxes());
}

// Creates the box and registers it under its entry name. The map keeps the first box of a name, so
// a repeated name would give a widget that Show and Typed never reach; names must be unique across
// the general, rating and statistics tables.
QLineEdit* MODIFYPLAYER::AddBox(std::string_view name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(ModifyPlayerFormToQ(name));
  boxes_.emplace(std::string(name), box);
  return box;
}

QWidget* MODIFYPLAYER::BuildGeneralAndRatings() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  const auto block = [&](const QString& title, std::span<const EntryBox> entries) {
    auto* label = new QLabel(title, column);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    auto* grid = new QGridLayout;
    int row = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const EntryBox& entry = entries[i];
      // The height's inches stand beside its feet under the one caption.
      if (entry.caption.empty()) continue;
      auto* caption = new QLabel(ModifyPlayerFormToQ(entry.caption), column);
      if (entry.name == "StCoverageText") caption->setObjectName(QStringLiteral("StCoverageLabel"));
      grid->addWidget(caption, row, 0);
      auto* boxes = new QHBoxLayout;
      boxes->addWidget(AddBox(entry.name, column));
      // An entry without a caption shares the row of the entry before it. With feet at index 0 and
      // inches at index 1, row 0 gets both boxes, and the pass for index 1 is skipped above
      // without using up a row. Only one such follower is drawn, so a captionless entry must
      // directly follow a captioned one.
      if (i + 1 < entries.size() && entries[i + 1].caption.empty())
        boxes->addWidget(AddBox(entries[i + 1].name, column));
      for (int b = 0; b < boxes->count(); ++b) boxes->itemAt(b)->widget()->setMaximumWidth(kBoxWidth);
      grid->addLayout(boxes, row, 1);
      ++row;
    }
    layout->addLayout(grid);
  };
  block(QStringLiteral("General Information"), GeneralEntryBoxes());
  block(QStringLiteral("Ratings"), RatingEntryBoxes());
  layout->addStretch(1);
  return column;
}

QWidget* MODIFYPLAYER::BuildStatistics() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  const QFont fixed = FixedPitchFont();
  for (const StatEntryGroup& group : StatEntryGroups()) {
    auto* heading = new QHBoxLayout;
    auto* label = new QLabel(ModifyPlayerFormToQ(group.label), area);
    label->setMinimumWidth(70);
    heading->addWidget(label);
    auto* columns = new QLabel(ModifyPlayerFormToQ(group.columns), area);
    columns->setFont(fixed);
    heading->addWidget(columns, 1);
    layout->addLayout(heading);
    auto* row = new QHBoxLayout;
    // Matches the minimum width of the group label above, so the boxes start about where the
    // column headings do.
    row->addSpacing(70);
    for (const StatEntryBox& entry : group.boxes) {
      QLineEdit* box = AddBox(entry.name, area);
      box->setFixedWidth(kStatBoxWidth);
      row->addWidget(box);
    }
    row->addStretch(1);
    layout->addLayout(row);
  }
  layout->addStretch(1);
  return area;
}

void MODIFYPLAYER::ChooseStatsSet(StatsKindCode set) {
  // The editor returns no boxes when there is nothing to fill, and the page then stays as it is.
  if (const auto boxes = editor_.ChooseStatsSet(set)) Show(*boxes);
}

// Goes by the window's boxes, not by the given map: a box whose name is absent is emptied, and a
// value without a box is ignored.
void MODIFYPLAYER::Show(const PlayerEntryBoxes& boxes) {
  for (const auto& [name, box] : boxes_) {
    const auto found = boxes.find(name);
    box->setText(found == boxes.end() ? QString() : ModifyPlayerFormToQ(Cp1252ToUtf8(found->second)));
  }
}

PlayerEntryBoxes MODIFYPLAYER::Typed() const {
  PlayerEntryBoxes boxes;
  for (const auto& [name, box] : boxes_) boxes.emplace(name, Utf8ToCp1252(box->text().toStdString()));
  return boxes;
}

void MODIFYPLAYER::Save() {
  PlayerEntryBoxes boxes = Typed();
  const bool saved = editor_.Save(boxes);
  // Shown again after a refusal as well, so the page displays the map as it stands after the
  // editor's call.
  Show(boxes);
  if (saved) accept();
}

void MODIFYPLAYER::reject() {
  if (!editor_.Messages().AskYesNo("Exit without saving?", "Exit without saving?")) return;
  // The base method is named outright, since a plain reject() would call this override again. A
  // successful save leaves through accept and so skips the question.
  QDialog::reject();
}

}  // namespace fb
