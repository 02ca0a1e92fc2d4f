/*
 * Edits one park of the shared table at a time and keeps the form, the table in memory and the
 * file in step. SelectedPark names the park on show, and ParkOrder turns list rows into park
 * numbers. A picked row goes through PickRow to DisplayKeyPark, while edits go back through
 * StoreControl or StoreSurface to EditPark as a control loses the focus or a month bar moves.
 * Signals are blocked while lists and bars are refilled, so that showing a park is not taken for
 * an edit. Save and reject both end by reading the file back, with closing_ holding off late
 * stores.
 */
#include "app/ui/StadiumEditor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/StadiumEditing.h"
#include "platform/Cp1252.h"

namespace fb {

namespace {

// The row number doubles as the Bar value: the constructor, ShowBarLabel and StoreControl all
// index kBars with it, so a new bar must go in at the same place in both.
struct ScrollBarLayout {
  const char* objectName;
  const char* labelObjectName;
  const char* caption;
  int maximum;
  ParkField field;
};

// In the order of StadiumEditor::Bar.
constexpr ScrollBarLayout kBars[] = {
    {"WINDSCROLL", "WindLabel", "Wind: ", kMaxParkLevel, ParkField::Wind},
    {"PRECIPSCROLL", "PrecipLabel", "Precip: ", kMaxParkLevel, ParkField::Precipitation},
    {"ADVANTAGESCROLL", "AdvantageLabel", "Advantage: ", kMaxParkLevel, ParkField::Advantage},
    {"AUGSCROLL", "AugLabel", "Aug: ", kMaxParkTemperature, ParkField::August},
    {"SEPSCROLL", "SepLabel", "Sep: ", kMaxParkTemperature, ParkField::September},
    {"OCTSCROLL", "OctLabel", "Oct: ", kMaxParkTemperature, ParkField::October},
    {"NOVSCROLL", "NovLabel", "Nov: ", kMaxParkTemperature, ParkField::November},
    {"DECSCROLL", "DecLabel", "Dec: ", kMaxParkTemperature, ParkField::December},
    {"JANSCROLL", "JanLabel", "Jan: ", kMaxParkTemperature, ParkField::January},
};

// Park texts are held in Windows-1252 and Qt works in Unicode, so names and cities pass through
// this pair on the way to and from the form.
QString FromRecord(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
std::string ToRecord(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

}  // namespace

StadiumEditor::StadiumEditor(ParkTable& parks, const std::filesystem::path& programFolder, Prompt& prompt,
                             QWidget* parent)
    : QDialog(parent),
      parks_(parks),
      programFolder_(programFolder),
      prompt_(prompt),
      parkList_(new QListWidget(this)),
      stadiumText_(new QLineEdit(this)),
      cityText_(new QLineEdit(this)),
      surfaceList_(new QListWidget(this)) {
  // The size is passed along because the caption is read through data() and size(), not as text
  // ended by a null.
  setWindowTitle(QString::fromUtf8(kParkFormCaption.data(), static_cast<qsizetype>(kParkFormCaption.size())));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  parkList_->setObjectName(QStringLiteral("PARKLIST"));
  stadiumText_->setObjectName(QStringLiteral("STADIUMTEXT"));
  cityText_->setObjectName(QStringLiteral("CITYTEXT"));
  surfaceList_->setObjectName(QStringLiteral("SurfaceList"));
  surfaceList_->addItems({QStringLiteral("Dome"), QStringLiteral("Turf"), QStringLiteral("Grass")});
  // Exactly three rows plus the frame above and below. The items must be in the list first, as an
  // empty list has no row to measure.
  surfaceList_->setMaximumHeight(surfaceList_->sizeHintForRow(0) * 3 + 2 * surfaceList_->frameWidth());

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Stadium"), this), 0, 0);
  fields->addWidget(stadiumText_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("Location"), this), 1, 0);
  fields->addWidget(cityText_, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("Surface"), this), 2, 0, Qt::AlignTop);
  fields->addWidget(surfaceList_, 2, 1);

  auto* temperatures = new QGroupBox(QStringLiteral("Temperatures"), this);
  auto* temperatureGrid = new QGridLayout(temperatures);
  for (int bar = 0; bar < kBarCount; ++bar) {
    const ScrollBarLayout& barLayout = kBars[bar];
    auto* scroll = new QScrollBar(Qt::Horizontal, this);
    scroll->setObjectName(QString::fromLatin1(barLayout.objectName));
    scroll->setRange(0, barLayout.maximum);
    // Bars that run past the level range page by ten, the others by one.
    scroll->setPageStep(barLayout.maximum > kMaxParkLevel ? 10 : 1);
    // Wind, precipitation and advantage are stored when the bar loses the
    // focus, so a bar must be able to take it.
    scroll->setFocusPolicy(Qt::StrongFocus);
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(barLayout.labelObjectName));
    // Room for the longest caption with three digits keeps the bars from shifting sideways as the
    // value changes.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Advantage: 120")));
    bars_[static_cast<std::size_t>(bar)] = scroll;
    barLabels_[static_cast<std::size_t>(bar)] = label;
    // The first three bars go below the three rows already in the grid. The months start a grid of
    // their own: kSep is 4 and kAug is 3, so September lands in row 1.
    if (bar < kAug) {
      fields->addWidget(label, 3 + bar, 0);
      fields->addWidget(scroll, 3 + bar, 1);
    } else {
      temperatureGrid->addWidget(label, bar - kAug, 0);
      temperatureGrid->addWidget(scroll, bar - kAug, 1);
    }
  }

  auto* save = new QPushButton(QStringLiteral("&Save  Changes"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* add = new QPushButton(QStringLiteral("&Add New Stadium"), this);
  save->setObjectName(QStringLiteral("Command1"));
  cancel->setObjectName(QStringLiteral("Command2"));
  add->setObjectName(QStringLiteral("Command3"));
  // Enter in a text box must not save the whole table behind the user's back.
  for (QPushButton* button : {save, cancel, add}) button->setAutoDefault(false);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(new QLabel(QStringLiteral("Available Parks"), this));
  listColumn->addWidget(parkList_);
  auto* editColumn = new QVBoxLayout;
  editColumn->addLayout(fields);
  editColumn->addWidget(temperatures);
  editColumn->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(listColumn, 1);
  columns->addLayout(editColumn, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(add);
  buttons->addStretch();
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  // The month bars are left out because they store on every change of value instead.
  const std::initializer_list<QWidget*> storedOnLeaving = {
      stadiumText_, cityText_, surfaceList_, bars_[kWind], bars_[kPrecipitation], bars_[kAdvantage]};
  for (QWidget* control : storedOnLeaving) control->installEventFilter(this);
  for (int bar = 0; bar < kBarCount; ++bar) {
    // For the first three bars this only refreshes the label; their value waits for the focus to
    // leave. `bar` is captured by value, since the loop variable is gone when the signal comes.
    connect(bars_[static_cast<std::size_t>(bar)], &QScrollBar::valueChanged, this, [this, bar] {
      ShowBarLabel(bar);
      if (bar >= kAug) StoreControl(bars_[static_cast<std::size_t>(bar)]);
    });
  }
  connect(surfaceList_, &QListWidget::itemClicked, this, &StadiumEditor::StoreSurface);
  connect(parkList_, &QListWidget::currentRowChanged, this, &StadiumEditor::PickRow);
  connect(save, &QPushButton::clicked, this, &StadiumEditor::Save);
  connect(cancel, &QPushButton::clicked, this, &StadiumEditor::reject);
  connect(add, &QPushButton::clicked, this, &StadiumEditor::AddNewStadium);

  // This must come last, as it fills the lists, text boxes and bars set up above.
  Restart();
}

// A dialog shown again may store edits again. Each activation, so also the return from another
// window, goes back to the neutral park and rebuilds the list.
bool StadiumEditor::event(QEvent* event) {
  if (event->type() == QEvent::Show) closing_ = false;
  if (event->type() == QEvent::WindowActivate) Restart();
  return QDialog::event(event);
}

// A click on another park moves the focus before the list changes its row, so the edit still
// reaches the park it was made for. The event is passed on because the control needs it too.
bool StadiumEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) StoreControl(watched);
  return QDialog::eventFilter(watched, event);
}

void StadiumEditor::Restart() {
  SelectedPark = kNeutralPark;
  DisplayParks();
}

// The order is sorted afresh because names and the number of parks may have changed. Without the
// blocker, clearing and refilling the list would call PickRow and change SelectedPark midway; with
// it, DisplayKeyPark has to be called by hand.
void StadiumEditor::DisplayParks() {
  ParkOrder = SortParkOrder(parks_);
  const QSignalBlocker blocker(parkList_);
  parkList_->clear();
  for (int park : ParkOrder) parkList_->addItem(FromRecord(ParkListText(parks_.Park(park))));
  if (SelectedPark < kNeutralPark) SelectedPark = kNeutralPark;
  parkList_->setCurrentRow(RowOfPark(ParkOrder, SelectedPark));
  DisplayKeyPark();
}

void StadiumEditor::DisplayKeyPark() {
  const StadiumRecord& park = parks_.Park(SelectedPark);
  {
    const QSignalBlocker blocker(surfaceList_);
    // Kinds count from 1 and rows from 0, so kind 3 selects row 2, "Grass". A kind past the list
    // gives row -1, which leaves nothing selected for StoreSurface to store.
    const int row = park.StadiumKind - 1;
    surfaceList_->clearSelection();
    surfaceList_->setCurrentRow(row < surfaceList_->count() ? row : -1);
  }
  stadiumText_->setText(FromRecord(park.StadiumName));
  cityText_->setText(FromRecord(park.StadiumCity));
  // The values stand in the order of StadiumEditor::Bar, with the six months from August to
  // January last.
  const std::array<int, kBarCount> values = {park.WindLevel,
                                             park.PrecipitationLevel,
                                             park.HomeAdvantage,
                                             park.MonthTemperatures[0],
                                             park.MonthTemperatures[1],
                                             park.MonthTemperatures[2],
                                             park.MonthTemperatures[3],
                                             park.MonthTemperatures[4],
                                             park.MonthTemperatures[5]};
  for (int bar = 0; bar < kBarCount; ++bar) {
    // A stored value beyond the bar's range is shown at the bar's end, and the
    // label says what the bar holds, since that is what Save takes. Showing a
    // park stores nothing.
    QScrollBar* scroll = bars_[static_cast<std::size_t>(bar)];
    // A month bar would otherwise store the value being shown. The blocked signal does not refresh
    // the label either, hence the call below.
    const QSignalBlocker blocker(scroll);
    scroll->setValue(values[static_cast<std::size_t>(bar)]);
    ShowBarLabel(bar);
  }
}

void StadiumEditor::ShowBarLabel(int bar) {
  barLabels_[static_cast<std::size_t>(bar)]->setText(QString::fromLatin1(kBars[bar].caption) +
                                                     QString::number(bars_[static_cast<std::size_t>(bar)]->value()));
}

// The sender alone decides which field is edited, and the edit goes to the park in SelectedPark.
// An object that is none of the form's inputs is ignored.
void StadiumEditor::StoreControl(QObject* control) {
  if (closing_) return;
  ParkEditRequest request;
  request.park = SelectedPark;
  if (control == stadiumText_) {
    request.field = ParkField::Name;
    request.text = ToRecord(stadiumText_->text());
  } else if (control == cityText_) {
    request.field = ParkField::City;
    request.text = ToRecord(cityText_->text());
  } else if (control == surfaceList_) {
    StoreSurface();
    return;
  } else {
    // The position in bars_ is also the row in kBars, which names the park field.
    const auto found = std::find(bars_.begin(), bars_.end(), control);
    if (found == bars_.end()) return;
    const auto bar = found - bars_.begin();
    request.field = kBars[bar].field;
    request.value = (*found)->value();
  }
  Forward(EditPark(parks_, request));
}

void StadiumEditor::StoreSurface() {
  // No row stands for a kind the list cannot show; leave such a kind alone.
  // The list's current row alone is no choice: taking the focus makes the
  // first row current without selecting it.
  const QList<QListWidgetItem*> chosen = surfaceList_->selectedItems();
  if (closing_ || chosen.isEmpty()) return;
  ParkEditRequest request;
  request.park = SelectedPark;
  request.field = ParkField::Surface;
  // The reverse of DisplayKeyPark's step: row 1, "Turf", is stored as kind 2.
  request.value = surfaceList_->row(chosen.front()) + 1;
  Forward(EditPark(parks_, request));
}

// The list reports row -1 when it has no current row, and that must not index ParkOrder.
void StadiumEditor::PickRow(int row) {
  if (row < 0 || row >= static_cast<int>(ParkOrder.size())) return;
  SelectedPark = ParkOrder[static_cast<std::size_t>(row)];
  DisplayKeyPark();
}

void StadiumEditor::AddNewStadium() {
  if (const auto refusal = AddStadium(parks_)) {
    Forward(refusal);
    return;
  }
  // After a successful add, the last park number is taken as the new park's. It has to be set
  // before DisplayParks, which finds its row in the fresh order.
  SelectedPark = parks_.ParkCount;
  DisplayParks();
}

// The whole form is stored first, so an edit in a control that still has the focus is saved too. A
// refusal or a failed write returns early and leaves the window open.
void StadiumEditor::Save() {
  if (SelectedPark < kNeutralPark) SelectedPark = kNeutralPark;
  ParkFormValues values;
  values.park = SelectedPark;
  values.name = ToRecord(stadiumText_->text());
  values.city = ToRecord(cityText_->text());
  values.wind = bars_[kWind]->value();
  values.precipitation = bars_[kPrecipitation]->value();
  values.advantage = bars_[kAdvantage]->value();
  // Month 0 is August, so its bar is kAug + 0 and January's is kAug + 5.
  for (int month = 0; month < 6; ++month) {
    values.temperatures[static_cast<std::size_t>(month)] = bars_[static_cast<std::size_t>(kAug + month)]->value();
  }
  if (const auto refusal = StoreParkFormValues(parks_, values)) {
    Forward(refusal);
    return;
  }
  if (!SaveAndReloadParks(programFolder_, parks_, prompt_)) return;
  // The focused control loses its focus as the window closes; it must not
  // store into the table just read back.
  closing_ = true;
  accept();
}

// closing_ is set before the base class hides the window: the focused control then loses its
// focus, and its dropped edit would otherwise go into the table just read back.
void StadiumEditor::reject() {
  closing_ = true;
  LoadParks(programFolder_, parks_);
  QDialog::reject();
}

// An empty optional means that the edit was accepted, so nothing is shown.
void StadiumEditor::Forward(const std::optional<std::string>& refusal) {
  if (refusal) prompt_.Inform(*refusal, kParkFormCaption);
}

}  // namespace fb
