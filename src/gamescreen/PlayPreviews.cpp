/*
 * Builds the text rows that show, for each of six offence slots, what a chosen play should bring
 * its player, and turns a chosen row into a pick. A preview copies the game once, then for each
 * filled slot writes that row's call into the copy with SetRowCall and lets PreviewPass or
 * PreviewRun read it back as text. The copy is reused from row to row, so a row has to clear what
 * the one before it left behind. CallBasicPlayByComputer works differently: it writes its call
 * into the real game and draws from the environment's generator.
 */
#include "gamescreen/PlayPreviews.h"

#include <algorithm>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/ScrimmageResolution.h"
#include "engine/calls/BallCarrier.h"
#include "engine/calls/CallReads.h"
#include "engine/calls/PassTarget.h"
#include "engine/kicks/PuntPlay.h"
#include "platform/NumberFormat.h"
#include "platform/TextGrid.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kSkillRows = 6;
constexpr int kNameWidth = 10;
// Compared with OffenseAlignment in TrickPassCall, where slot 1 and the quarterback's slot trade
// roles.
constexpr int kSingleWing = 7;
constexpr int kHailMaryLabel = 45;
constexpr int kTrickPassLabel = 47;
constexpr int kPlayPreviewsTopRating = 10;
constexpr std::size_t kPreviewFigureWidth = 4;

std::string Figure(double value) { return RightAlign(FormatFixed(value, 1), static_cast<int>(kPreviewFigureWidth)); }

std::string Whole(int value, int width) { return RightAlign(std::to_string(value), width); }

// The table is indexed without a check, so the slot must already be in range; RowCallOfLabel tests
// it before anything here is reached.
std::string_view PlayPreviewsSlotPosition(const Game& game, int slot) {
  return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(calls::OffenseLabelFormation(game))]
                                              [static_cast<std::size_t>(slot)];
}

// Folds every number outside 1..kMaxPlayerSlot into 0, the mark of an empty slot. Callers test for
// 0 before they index names or players with the result.
int SlotPlayer(const Game& game, int slot) {
  const int p = calls::OffensePlayerAt(game, slot);
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

// A "T/W" slot is the tight end's or the receiver's by the player there.
std::string PositionOfSlot(const Game& game, int slot) {
  std::string position(TrimBlanks(PlayPreviewsSlotPosition(game, slot)));
  if (position == "T/W") {
    const int p = SlotPlayer(game, slot);
    // The test for 0 comes first so that an empty slot never reaches players.at; such a slot
    // counts as a receiver's.
    const bool tightEnd = p != 0 && TrimBlanks(game.Offense().players.at(p).player.offensePosition) == "TE";
    position = tightEnd ? "TE" : "WR";
  }
  return position;
}

// Names the trick pass by who throws it. In the single wing the slot alone settles slot 1 and the
// quarterback's slot, so these are answered before the formation table is asked; a position that
// is not QB, WR or TE falls through to RBPASS.
std::string TrickPassCall(const Game& game, int slot) {
  if (game.offense.OffenseAlignment == kSingleWing) {
    if (slot == 1) return "PASSTOQB";
    if (slot == kQuarterbackSlot) return "RBPASS";
  }
  const std::string position = PositionOfSlot(game, slot);
  if (position == "QB") return "PASSTOQB";
  if (position == "WR") return "WRPASS";
  if (position == "TE") return "TEPASS";
  return "RBPASS";
}

// The player's real season in place of the formulas' figures, for a league
// that hides the pre-play analysis.
std::string RealSeasonFigures(const Game& game, int player, bool pass) {
  const PlayerBlock& block = game.Offense().players.at(player);
  const PlayerStatLine& line = block.realSeason;
  if (!pass) {
    // The cast keeps the fraction: 45 yards on 10 carries give 4.5, where whole-number division
    // would give 4. No carries give 0.0 instead of a division by zero.
    const double perCarry =
        line.rushingAttempts > 0 ? static_cast<double>(line.rushingYards) / line.rushingAttempts : 0.0;
    return "Ave " + Figure(perCarry) + "  Lg" + Whole(line.longestRun, 3) + "  Fmb" + Whole(line.fumbles, 3);
  }
  const int rating = block.ratings.receivingRating;
  // A rating of 11 or more prints as "10+", three characters wide like the padded smaller ratings,
  // so the columns after it stay in line.
  const std::string rated = rating > kPlayPreviewsTopRating ? "10+" : PadCut(std::to_string(rating), 3);
  const double perCatch = line.receptions > 0 ? static_cast<double>(line.receivingYards) / line.receptions : 0.0;
  return "Rec " + rated + " Ave " + Figure(perCatch) + "  Lg" + Whole(line.longestReception, 3);
}

// Readies the shared copy for one row. The option flags are zeroed and the rollout is taken afresh
// from the real game, since an earlier row may have set them. SetPlayerRowCall's false for an
// empty slot is not looked at, because both previews skip such slots beforehand.
void SetRowCall(Game& copy, const Game& game, const RowCall& row, int slot) {
  OffensiveCall& o = copy.offense;
  const OffensiveCall& was = game.offense;
  o.RolloutOption = was.RolloutOption;
  o.OptionPlayFlag = 0;
  o.OptionPlayFlag2 = 0;
  o.OptionPlayFlag3 = 0;
  SetPlayerRowCall(copy, row.call, slot);
  switch (row.option) {
    case PlayListPick::Option::Read:
      o.OptionPlayFlag = 1;
      break;
    case PlayListPick::Option::Triple:
      o.OptionPlayFlag2 = 1;
      break;
    case PlayListPick::Option::RunPass:
      o.RolloutOption = true;
      o.OptionPlayFlag3 = 1;
      break;
    case PlayListPick::Option::None:
      break;
  }
  // Has to follow SetPlayerRowCall, as it takes the passer from the BallCarrier of this row's
  // call.
  if (row.rowThrows) copy.snap.Passer = o.BallCarrier;
}

}  // namespace

std::optional<RowCall> RowCallOfLabel(const Game& game, int label, int slot) {
  if (label < 0 || label >= kPlayLabelCount || slot < 1 || slot > kSkillRows) return std::nullopt;
  RowCall row;
  // Labels whose call is the same for each row are answered here; the options and the trick pass
  // go on to the switch.
  if (auto call = CallOfPlayLabel(label, game.offense.StrongSide)) {
    row.call = *call;
    return row;
  }
  const std::string_view caption = PlayLabelCaption(label);
  // The caption's last letter serves as the direction, so these captions must end in the side. The
  // range check above also matters here: with an empty caption, size() - 1 would wrap round and
  // substr would throw.
  const std::string side(caption.substr(caption.size() - 1));
  switch (label) {
    case 30:
    case 49:
      row.call = {"SHORT", "OUT", "", true};
      row.option = PlayListPick::Option::RunPass;
      break;
    case 41:
    case 48:
      row.call = {"SWEEP", "", side, false};
      row.option = PlayListPick::Option::Read;
      break;
    case 50:
    case 51:
      // The triple option gives each slot its own part. With side "L", slot 1 gets PITCH L, slot 2
      // DIVE without a direction, slots 3 to 5 DIVE L and the quarterback's slot SWEEP L.
      row.call = {slot == 1                  ? "PITCH"
                  : slot == kQuarterbackSlot ? "SWEEP"
                                             : "DIVE",
                  "", slot == 2 ? std::string() : side, false};
      row.option = PlayListPick::Option::Triple;
      break;
    case kTrickPassLabel:
      row.call = {TrickPassCall(game, slot), "", "", true};
      row.rowThrows = true;
      break;
    default:
      return std::nullopt;
  }
  return row;
}

PlayListPreview PreviewPlayLabel(const Game& game, const GameEnvironment& env, int label) {
  PlayListPreview preview;
  // Whether a label has a call, and whether that is a pass, depends on the label and not on the
  // slot. Slot 1 can therefore answer for the whole list, and the later calls can be dereferenced
  // unchecked.
  const auto first = RowCallOfLabel(game, label, 1);
  if (!first) return preview;
  preview.pass = first->call.pass;
  const bool analysis = env.rules.PrePlayAnalysis != 0;
  if (analysis) {
    preview.header = std::string(14, ' ') + (preview.pass ? "Comp   Rte   Ave  Int    Td " : "Gain  1st   Ave    Td");
  }
  Game copy = game;
  for (int slot = 1; slot <= kSkillRows; ++slot) {
    std::string& row = preview.rows[static_cast<std::size_t>(slot - 1)];
    const int player = SlotPlayer(game, slot);
    // The digit, a blank, ten columns of name and a blank make 13 columns before the figures. An
    // empty slot keeps this prefix with a blank name, so row n - 1 is still slot n.
    row = std::to_string(slot) + " " + PadCut(player == 0 ? "" : game.Offense().lastNames[player], kNameWidth) + " ";
    if (player == 0) continue;
    if (label == kHailMaryLabel && slot == kQuarterbackSlot) {
      row = "< Click Any Receiver To Call Play >";
      continue;
    }
    const auto call = RowCallOfLabel(game, label, slot);
    SetRowCall(copy, game, *call, slot);
    std::string figures = call->call.pass ? PreviewPass(copy, env, copy.offense.OffensivePlayCall, true).PreviewLine
                                          : PreviewRun(copy, env, true).PreviewLine;
    // When the analysis is hidden, a line that starts with "-" stays as it is, and other lines
    // give way to the player's real season.
    if (!analysis && !figures.starts_with("-")) figures = RealSeasonFigures(game, player, call->call.pass);
    row += figures;
  }
  return preview;
}

PlayListPick PickOfLabelRow(const Game& game, int label, int row, const std::string& rowText) {
  PlayListPick pick;
  pick.mode = PlayListMode::Play;
  pick.row = row;
  pick.rowText = rowText;
  pick.labelCaption = std::string(PlayLabelCaption(label));
  // List rows count from 0 and slots from 1, so row 5 asks for slot 6. If there is no call, the
  // pick still carries the mode, row, text and caption.
  if (const auto call = RowCallOfLabel(game, label, row + 1)) {
    pick.previewCall = call->call.call;
    pick.previewRoute = call->call.route;
    pick.previewDirection = call->call.direction;
    pick.option = call->option;
  }
  return pick;
}

namespace {

// The category is what CallBasicPlayByComputer compares and what a pick carries, while previewCall
// goes to the formulas. They differ for the draw: "DRAW PLAY" against "DRAW".
struct BasicLabel {
  std::string_view caption;
  std::string_view category;  // as the row's call resolves it
  std::string_view previewCall;
  bool pass;
};

constexpr std::array<BasicLabel, kBasicLabelCount> kBasicLabels{{
    {"Run Right", "RUN RIGHT", "RUN RIGHT", false},
    {"Draw Play", "DRAW PLAY", "DRAW", false},
    {"Inside Run", "INSIDE RUN", "INSIDE RUN", false},
    {"Run Left", "RUN LEFT", "RUN LEFT", false},
    {"", "", "", false},
    {"Screen Pass", "SCREEN", "SCREEN", true},
    {"Short Pass", "SHORT", "SHORT", true},
    {"Medium Pass", "MEDIUM", "MEDIUM", true},
    {"Long Pass", "LONG", "LONG", true},
    {"Bomb", "BOMB", "BOMB", true},
}};

// Returns null both outside the table and for the blank entry 4, so callers need one test. The
// range is checked before the table is indexed.
const BasicLabel* BasicOf(int basic) {
  if (basic < 0 || basic >= kBasicLabelCount || kBasicLabels[static_cast<std::size_t>(basic)].caption.empty())
    return nullptr;
  return &kBasicLabels[static_cast<std::size_t>(basic)];
}

}  // namespace

std::string_view BasicLabelCaption(int basic) {
  const BasicLabel* label = BasicOf(basic);
  return label == nullptr ? std::string_view() : label->caption;
}

// Works like PreviewPlayLabel, but gives each slot the same call, without route or direction.
PlayListPreview PreviewBasicLabel(const Game& game, const GameEnvironment& env, int basic) {
  PlayListPreview preview;
  const BasicLabel* label = BasicOf(basic);
  if (label == nullptr) return preview;
  preview.pass = label->pass;
  const bool analysis = env.rules.PrePlayAnalysis != 0;
  if (analysis) {
    preview.header = std::string(14, ' ') + (preview.pass ? "Comp   Rte   Ave  Int    Td " : "Gain  1st   Ave    Td");
  }
  Game copy = game;
  const PlayLabelCall call{std::string(label->previewCall), "", "", label->pass};
  for (int slot = 1; slot <= kSkillRows; ++slot) {
    std::string& row = preview.rows[static_cast<std::size_t>(slot - 1)];
    const int player = SlotPlayer(game, slot);
    row = std::to_string(slot) + " " + PadCut(player == 0 ? "" : game.Offense().lastNames[player], kNameWidth) + " ";
    if (player == 0) continue;
    // The RowCall is built from the call alone, so its option stays None and SetRowCall leaves the
    // option flags at 0.
    SetRowCall(copy, game, RowCall{call}, slot);
    std::string figures =
        label->pass ? PreviewPass(copy, env, call.call, true).PreviewLine : PreviewRun(copy, env, true).PreviewLine;
    if (!analysis && !figures.starts_with("-")) figures = RealSeasonFigures(game, player, label->pass);
    row += figures;
  }
  return preview;
}

PlayListPick PickOfBasicRow(int basic, int row, const std::string& rowText) {
  PlayListPick pick;
  pick.mode = PlayListMode::Basic;
  pick.row = row;
  pick.rowText = rowText;
  if (const BasicLabel* label = BasicOf(basic)) {
    pick.basicCategory = std::string(label->category);
    pick.labelCaption = std::string(label->caption);
  }
  return pick;
}

// Turns the category into a concrete play, then has a runner or receiver chosen for it. Branches
// take different numbers of draws, so adding, dropping or reordering a roll shifts what later
// draws from the same generator give.
bool CallBasicPlayByComputer(Game& game, GameEnvironment& env, int basic) {
  const BasicLabel* label = BasicOf(basic);
  if (label == nullptr) return false;
  auto& o = game.offense;
  auto& draws = env.draws;
  const auto roll = [&](int n) { return static_cast<int>(draws.Roll(static_cast<std::int16_t>(n))); };
  // Cleared first because the draw, the screen and the dive set neither, and would otherwise keep
  // the last play's route or direction.
  o.PassRoute.clear();
  o.PlayDirection.clear();
  const std::string_view category = label->category;
  if (category == "DRAW PLAY") {
    o.OffensivePlayCall = "DRAW";
  } else if (category == "INSIDE RUN") {
    const int r = roll(100);
    // With rolls of 1 to 100 this makes 25 dives, 31 traps and 44 off-tackle runs.
    o.OffensivePlayCall = r <= 25 ? "DIVE" : r <= 56 ? "TRAP" : "OFFTACKLE";
    if (o.OffensivePlayCall != "DIVE") {
      o.PlayDirection = roll(2) == 1 ? "L" : "R";
      // A second roll may replace the drawn side with the strong side. With even rolls and a
      // strong side of "L", the play goes left three times in four.
      if (roll(2) == 1) o.PlayDirection = o.StrongSide;
    }
  } else if (category == "RUN LEFT" || category == "RUN RIGHT") {
    o.OffensivePlayCall = roll(100) <= 44 ? "PITCH" : "SWEEP";
    o.PlayDirection = category == "RUN LEFT" ? "L" : "R";
  } else if (category == "SCREEN") {
    o.OffensivePlayCall = "SCREEN";
  } else if (category == "SHORT") {
    o.OffensivePlayCall = "SHORT";
    const int r = roll(10);
    o.PassRoute = r <= 2 ? "OUT" : r <= 4 ? "SLANT" : r == 5 ? "FLAT" : r <= 7 ? "HITCH" : "CROSS";
    // A flat route drawn with BallSpot below 10 becomes an out.
    if (o.PassRoute == "FLAT" && game.situation.BallSpot < 10) o.PassRoute = "OUT";
  } else if (category == "MEDIUM") {
    o.OffensivePlayCall = "MEDIUM";
    const int r = roll(10);
    // A 5 matches no test and ends in the last case, so CROSS stands for 5, 8, 9 and 10.
    o.PassRoute = r == 1 ? "OUT" : r == 2 ? "FLY" : r <= 4 ? "SLANT" : (r == 6 || r == 7) ? "HITCH" : "CROSS";
    const int spot = roll(15);
    // The second roll is drawn only when the first test holds. With rolls of 1 to 15, a BallSpot
    // of 5 passes that test for 6 to 15, and one in five of those becomes a fade: 2 in 15 overall.
    if (game.situation.BallSpot < spot && roll(5) == 1) o.PassRoute = "FADE";
  } else if (category == "LONG") {
    o.OffensivePlayCall = "LONG";
    const int r = roll(10);
    o.PassRoute = r == 1               ? "OUT"
                  : (r == 3 || r == 4) ? "SLANT"
                  : (r == 5 || r == 6) ? "HITCH"
                  : (r == 7 || r == 8) ? "FLY"
                                       : "CROSS";
  } else {
    // This branch takes any category not matched above, so a category renamed in the table but not
    // here would turn into a bomb.
    o.OffensivePlayCall = "BOMB";
    o.PassRoute = roll(2) == 1 ? "FLY" : "POST";
  }
  if (label->pass) {
    ChoosePassTarget(game, env);
  } else {
    ChooseRunBallCarrier(game, env);
  }
  return true;
}

// Fills rows 0 to 2 with the punts and rows 3 and 4 with the fakes, all on one copy whose call is
// replaced before each preview.
std::array<std::string, 5> PuntStrategyRows(const Game& game, GameEnvironment& env) {
  std::array<std::string, 5> rows;
  Game copy = game;
  const PlaySide& kickers = game.Offense();
  const PlaySide& receivers = game.Defense();
  const int punter = kickers.roles.punter;
  const int returner = receivers.roles.returner;
  const std::string returnerName =
      returner >= 1 && returner <= kMaxPlayerSlot ? std::string(TrimBlanks(receivers.lastNames[returner])) : "";
  static constexpr std::array<std::pair<const char*, const char*>, 3> kPunts{{
      {"PUNTDEEP", "Punt Deep      "},
      {"PUNTSIDELINE", "Punt Sideline  "},
      {"PUNTPOOCH", "Punt Pooch     "},
  }};
  for (std::size_t k = 0; k < kPunts.size(); ++k) {
    copy.offense.OffensivePlayCall = kPunts[k].first;
    const PuntPreview preview = PreviewPunt(copy, env);
    rows[k] = std::string(kPunts[k].second) + Figure(preview.expectedDistance) + "  " + returnerName + " " +
              Figure(preview.returnAverage);
  }
  const bool known = punter >= 1 && punter <= kMaxPlayerSlot;
  copy.offense.OffensivePlayCall = "FAKERUN";
  copy.offense.PlayDirection.clear();
  if (known) copy.offense.BallCarrier = punter;
  rows[3] = "Fake Run         Rush Ave " + Figure(PreviewRun(copy, env).ExpectedGain);
  copy.offense.OffensivePlayCall = "FAKEPASS";
  copy.offense.PassRoute.clear();
  if (known) copy.snap.Passer = punter;
  const int target = kickers.offenseLineups[1][3];
  // Without a valid target the copy keeps the ball carrier of the fake run, which is the punter
  // when he is known.
  if (target >= 1 && target <= kMaxPlayerSlot) copy.offense.BallCarrier = target;
  rows[4] = "Fake Pass        Comp " + Figure(PreviewPass(copy, env, "FAKEPASS").CompletionPercent) + "%";
  return rows;
}

}  // namespace fb
