/*
 * Builds the card of the player in one offence slot: his name and season, a list of plays with
 * their expected figures, and his fumble chance. Build first finds the player and the kind of rows
 * he gets, then has the row methods fill the list. Each evaluated row writes its call into copy_,
 * the builder's own copy of the game, and reads the preview from it at once, so the caller's game
 * is not touched. What the last row leaves in that copy is also what the fumble check starts from.
 * When the league hides the analysis, the figures are blanked and a small card of season totals is
 * added.
 */
#include "gamescreen/PlayerCallCard.h"

#include <algorithm>
#include <array>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/ScrimmageResolution.h"
#include "engine/calls/CallReads.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/formulas/FumbleChance.h"
#include "engine/kicks/PuntDistance.h"
#include "gamescreen/PlayLabelCalls.h"
#include "platform/NumberFormat.h"
#include "platform/TextGrid.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kLabelWidth = 11;
// This and the next two are values of OffenseAlignment in which the snap goes to another slot than
// usual; RowKind changes the rows to match.
constexpr int kPlayerCallCardUnbalancedLine = 5;
constexpr int kPlayerCallCardRbSnap = 6;
constexpr int kPlayerCallCardSingleWing = 7;
constexpr int kLongFrom = 14;   // long rows beyond this spot
constexpr int kBombFrom = 24;   // bomb rows beyond this spot
constexpr int kKneelBefore = 99;
constexpr int kSafetyFrom = 79;
// Stands in for the punting average of a player without real-season punts.
constexpr double kPuntsUnknown = 30;
const std::string kDashes = "----------------------------";

std::string PlayerCallCardOneDecimal(double value) { return FormatFixed(value, 1); }

// Gives 0.0 when there is nothing to divide by, so a player without attempts shows 0.0. The cast
// keeps the fraction: 7 over 2 is 3.5.
double Ratio(int a, int b) { return b > 0 ? static_cast<double>(a) / b : 0.0; }

// One line of the list before its figures are known. The pass flag decides which field of the call
// the modifier goes into.
struct Row {
  const char* label;
  const char* call;
  const char* modifier;  // a pass's route or a run's direction
  bool pass;
};

class CardBuilder {
 public:
  CardBuilder(const Game& game, const GameEnvironment& env, int slot, bool expanded)
      : game_(game), env_(env), copy_(game), slot_(slot), expanded_(expanded) {}

  PlayerCallCard Build() {
    PlayerCallCard card;
    // An invalid slot or one without a player returns the card as constructed, before any table or
    // player is indexed.
    if (slot_ < 1 || slot_ > kQuarterbackSlot) return card;
    player_ = calls::OffensePlayerAt(game_, slot_);
    if (player_ < 1 || player_ > kMaxPlayerSlot) return card;
    const PlaySide& side = game_.Offense();
    const PlayerStatLine& season = side.players.at(player_).realSeason;
    const int formation = calls::OffenseLabelFormation(game_);
    const std::string position(TrimBlanks(
        kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot_)]));
    // The "T/W" slot is settled here by the player's own position, while the name line below still
    // prints the slot's name from the table.
    std::string slotKind = position;
    if (slotKind == "T/W")
      slotKind = TrimBlanks(side.players.at(player_).player.offensePosition) == "TE" ? "TE" : "WR";
    card.nameLine = " " + std::string(TrimBlanks(side.firstNames[player_])) + " " +
                    std::string(TrimBlanks(side.lastNames[player_])) + " " + position;
    // The season line follows the slot's position, but the rows follow RowKind. A back split wide
    // thus shows his rushing season above a receiver's rows.
    card.seasonLine = SeasonLine(slotKind, season, side);
    card.rowKind = RowKind(slotKind, formation);
    // Must be set before the rows are built, because Evaluate, AddBackPass and QuarterbackRows
    // read it.
    analysis_ = env_.rules.PrePlayAnalysis != 0;
    const bool receiverRows = card.rowKind == "WR" || card.rowKind == "TE";
    if (analysis_) {
      card.header = std::string(12, ' ') + (receiverRows ? "Comp   Rte   Ave  Int    Td  " : "Gain  1st   Ave   Td ");
    }
    const int rbCount = kFormationTables.formationRBCount[static_cast<std::size_t>(formation)];
    const int alignment = game_.offense.OffenseAlignment;
    snapTaker_ =
        ((alignment == kPlayerCallCardUnbalancedLine || alignment == kPlayerCallCardSingleWing) && slot_ == 1) ||
        (alignment == kPlayerCallCardRbSnap && slot_ == rbCount + 1);
    if (receiverRows) {
      ReceiverRows(card.rows);
    } else if (card.rowKind == "QB") {
      QuarterbackRows(card.rows, rbCount > 0, season);
    } else if (card.rowKind == "RB") {
      BackRows(card.rows);
    }
    // The fumble check of the snap, on the card's copy as its last row left
    // it, with his real season; it draws nothing.
    if (env_.rules.AlternateRealityMode == 0) {
      // The rows may have left another carrier or a pass result in the copy, so both are set again
      // before the chance is worked out.
      copy_.offense.BallCarrier = player_;
      copy_.result.PassResult.clear();
      const int kind = receiverRows ? kFumblePassPlay : kFumbleRunPlay;
      // The chance comes as a fraction and is printed as a percentage: 0.013 becomes "1.3%".
      card.fumbleLine =
          "Fumble " + PlayerCallCardOneDecimal(100 * PreviewFumbleChance(copy_, env_, player_, kind)) + "%";
    }
    card.player = player_;
    if (!analysis_) SmallCard(slotKind, season, side.players.at(player_).player.uniformNumber, card);
    return card;
  }

 private:
  // Right-aligned in four, as the small card's columns stand.
  static std::string Four(const std::string& text) {
    // A shorter text is padded on the left and a longer one keeps its last four characters: "87"
    // becomes "  87" and "12345" becomes "2345".
    return text.size() >= 4 ? text.substr(text.size() - 4) : std::string(4 - text.size(), ' ') + text;
  }

  // Fills the totals by the slot's position, not by the kind of rows. For a position other than
  // these four the card is still marked as shown, but no lines are set.
  static void SmallCard(const std::string& kind, const PlayerStatLine& s, int uniform, PlayerCallCard& card) {
    card.smallCardShown = true;
    card.uniformNumber = uniform;
    auto& lines = card.smallCard;
    if (kind == "QB") {
      lines = {"  Passing", "  Att " + Four(std::to_string(s.passAttempts)),
               " Comp " + Four(std::to_string(s.completions)), "  Yds " + Four(std::to_string(s.passingYards)),
               "  Td  " + Four(std::to_string(s.passingTouchdowns))};
    } else if (kind == "RB" || kind == "WR" || kind == "TE") {
      // Five columns of label, four for rushing, two blanks and four for receiving make 15, the
      // width of the title line.
      const auto both = [](const char* label, const std::string& rush, const std::string& receive) {
        return std::string(label) + Four(rush) + "  " + Four(receive);
      };
      lines = {"     Rush   Rec",
               both(" Att ", std::to_string(s.rushingAttempts), std::to_string(s.receptions)),
               both(" Yds ", std::to_string(s.rushingYards), std::to_string(s.receivingYards)),
               both(" Ave ", PlayerCallCardOneDecimal(Ratio(s.rushingYards, s.rushingAttempts)),
                    PlayerCallCardOneDecimal(Ratio(s.receivingYards, s.receptions))),
               both("  Lg ", std::to_string(s.longestRun), std::to_string(s.longestReception)),
               both("  Td ", std::to_string(s.rushingTouchdowns), std::to_string(s.receivingTouchdowns))};
    }
  }

  std::string SeasonLine(const std::string& kind, const PlayerStatLine& s, const PlaySide& side) const {
    if (kind == "WR" || kind == "TE") {
      return "Receiving: " + std::to_string(s.receptions) + "/" + std::to_string(s.receivingYards) + "    " +
             PlayerCallCardOneDecimal(Ratio(s.receivingYards, s.receptions)) + "  Long " +
             std::to_string(s.longestReception) + "    Td " + std::to_string(s.receivingTouchdowns);
    }
    if (kind == "QB") {
      // Ave is yards per completion, while Int and Td are percentages of attempts. With 400
      // attempts, 200 completions, 2400 yards and 20 interceptions the line reads 50.0%, Ave 12.0
      // and Int 5.0.
      return "Passing: " + PlayerCallCardOneDecimal(100 * Ratio(s.completions, s.passAttempts)) + "%" + "  Ave " +
             PlayerCallCardOneDecimal(Ratio(s.passingYards, s.completions)) + "  Int " +
             PlayerCallCardOneDecimal(100 * Ratio(s.interceptionsThrown, s.passAttempts)) + "  Td " +
             PlayerCallCardOneDecimal(100 * Ratio(s.passingTouchdowns, s.passAttempts));
    }
    if (kind == "RB") {
      return "Rushing: " + std::to_string(s.rushingAttempts) + "/" + std::to_string(s.rushingYards) + "    " +
             PlayerCallCardOneDecimal(Ratio(s.rushingYards, s.rushingAttempts)) + "  Long " +
             std::to_string(s.longestRun) + "    Td " + std::to_string(s.rushingTouchdowns);
    }
    // Any other position has no season figures here and shows the team's nickname instead.
    return std::string(TrimBlanks(side.team.nickname));
  }

  // Decides which list of plays the player gets. The wide flags are looked at first and the
  // alignment last, so the alignment has the final word.
  std::string RowKind(const std::string& slotKind, int formation) const {
    const OffensiveCall& o = game_.offense;
    std::string kind = slotKind;
    if (kind == "RB") {
      // A back counts as wide when one of the two flags is set and names this very player; a flag
      // set for another back changes nothing.
      for (std::size_t k = 1; k <= 2; ++k)
        if (o.RbWideFlags[k] == 1 && o.RbWidePlayers[k] == player_) kind = "WR";
    }
    const int rbCount = kFormationTables.formationRBCount[static_cast<std::size_t>(formation)];
    switch (o.OffenseAlignment) {
      case kPlayerCallCardUnbalancedLine:
      case kPlayerCallCardSingleWing:
        // These two alignments trade the roles: slot 1 gets the quarterback's rows and the
        // quarterback's slot a back's.
        if (slot_ == 1) kind = "QB";
        if (slot_ == kQuarterbackSlot) kind = "RB";
        break;
      case kPlayerCallCardRbSnap:
        // The first slot after the backs takes the snap, so with two backs that is slot 3. The
        // quarterback's slot is tested second and gets a receiver's rows.
        if (slot_ == rbCount + 1) kind = "QB";
        if (slot_ == kQuarterbackSlot) kind = "WR";
        break;
      default:
        break;
    }
    return kind;
  }

  // The formulas' text for one row's play, evaluated for this player.
  std::string Evaluate(const Row& row) {
    // A pass puts its modifier in the route and leaves the direction empty; a run does the
    // reverse. The preview has to follow at once, since the next row overwrites the call in the
    // copy.
    SetPlayerRowCall(copy_, PlayLabelCall{row.call, row.pass ? row.modifier : "", row.pass ? "" : row.modifier, row.pass},
                     slot_);
    std::string text = row.pass ? PreviewPass(copy_, env_, row.call, true).PreviewLine
                                : PreviewRun(copy_, env_, true).PreviewLine;
    // When the analysis is hidden, the figures are dropped but a line starting with "-" is kept.
    // The row's label stays on the card either way.
    if (!analysis_ && !text.starts_with("-")) text.clear();
    return text;
  }

  void Add(std::vector<std::string>& rows, const Row& row) {
    rows.push_back(PadCut(row.label, kLabelWidth) + Evaluate(row));
  }

  // The list's order is the order on the card, and its last row is the call that remains in the
  // copy.
  void AddAll(std::vector<std::string>& rows, std::initializer_list<Row> list) {
    for (const Row& row : list) Add(rows, row);
  }

  void ReceiverRows(std::vector<std::string>& rows) {
    const int spot = game_.situation.BallSpot;
    if (!expanded_) {
      AddAll(rows, {{"Screen", "SCREEN", "", true}, {"Short", "SHORT", "", true}, {"Medium", "MEDIUM", "", true}});
      // Both limits are strict: spot 14 has no long row, spot 20 has Long without Bomb, and spot
      // 25 is the first with both.
      if (spot > kLongFrom) Add(rows, {"Long", "LONG", "", true});
      if (spot > kBombFrom) Add(rows, {"Bomb", "BOMB", "", true});
      return;
    }
    AddAll(rows, {{"Sho-Cross", "SHORT", "CROSS", true},
                  {"Sho-Slant", "SHORT", "SLANT", true},
                  {"Sho-Hitch", "SHORT", "HITCH", true},
                  {"Sho-Out", "SHORT", "OUT", true},
                  {"Med-Cross", "MEDIUM", "CROSS", true},
                  {"Med-Slant", "MEDIUM", "SLANT", true},
                  {"Med-Hitch", "MEDIUM", "HITCH", true},
                  {"Med-Out", "MEDIUM", "OUT", true},
                  {"Med-Fly", "MEDIUM", "FLY", true}});
    if (spot > kLongFrom)
      AddAll(rows, {{"Long-Slant", "LONG", "SLANT", true}, {"Long-Hitch", "LONG", "HITCH", true},
                    {"Long-Fly", "LONG", "FLY", true}});
    if (spot > kBombFrom) AddAll(rows, {{"Bomb-Post", "BOMB", "POST", true}, {"Bomb-Fly", "BOMB", "FLY", true}});
  }

  // A back's pass row shows his expected catches and gain.
  void AddBackPass(std::vector<std::string>& rows, const Row& row, bool dashesForSnapTaker) {
    std::string text;
    if (dashesForSnapTaker && snapTaker_) {
      text = kDashes;
    } else if (analysis_) {
      // Sets the call itself instead of going through Evaluate, because it needs single figures of
      // the preview, not its ready-made line. With the analysis hidden this is skipped and the
      // label stands alone.
      SetPlayerRowCall(copy_, PlayLabelCall{row.call, row.modifier, "", true}, slot_);
      const PassOutcomeFigures figures = PreviewPass(copy_, env_, row.call, true);
      text = "  Comp " + PlayerCallCardOneDecimal(figures.CompletionPercent) + "  Ave " +
             PlayerCallCardOneDecimal(figures.yardage.ExpectedPassYards);
    }
    rows.push_back(PadCut(row.label, kLabelWidth) + text);
  }

  void BackRows(std::vector<std::string>& rows) {
    // The short list has one row a play, without a direction; the expanded one splits trap, off
    // tackle, sweep and pitch into left and right.
    if (!expanded_) {
      AddAll(rows, {{"Draw", "DRAW", "", false},
                    {"Dive", "DIVE", "", false},
                    {"Trap", "TRAP", "", false},
                    {"Off Tkle", "OFFTACKLE", "", false},
                    {"Sweep", "SWEEP", "", false},
                    {"Pitch", "PITCH", "", false}});
      AddBackPass(rows, {"Screen", "SCREEN", "", true}, false);
      AddBackPass(rows, {"Short", "SHORT", "", true}, true);
      return;
    }
    AddAll(rows, {{"Draw", "DRAW", "", false},
                  {"Dive", "DIVE", "", false},
                  {"Trap-L", "TRAP", "L", false},
                  {"Trap-R", "TRAP", "R", false},
                  {"Off Tkle-L", "OFFTACKLE", "L", false},
                  {"Off Tkle-R", "OFFTACKLE", "R", false},
                  {"Sweep-L", "SWEEP", "L", false},
                  {"Sweep-R", "SWEEP", "R", false},
                  {"Pitch-L", "PITCH", "L", false},
                  {"Pitch-R", "PITCH", "R", false}});
    AddBackPass(rows, {"Screen", "SCREEN", "", true}, true);
    // The expanded list asks for the flat route by name, where the short list leaves the route
    // open.
    AddBackPass(rows, {"Short", "SHORT", "FLAT", true}, true);
  }

  // Starts with the plays he has in any formation, then adds others as the alignment, the backs,
  // the league's rules and the situation allow. The number of rows therefore varies, and a row's
  // place does not tell which play it is.
  void QuarterbackRows(std::vector<std::string>& rows, bool formationHasBacks, const PlayerStatLine& season) {
    const GameSituation& s = game_.situation;
    AddAll(rows, {{"Draw", "DRAW", "", false}, {"Dive", "DIVE", "", false}});
    if (game_.offense.OffenseAlignment == kPlayerCallCardSingleWing)
      AddAll(rows, {{"Trap-L", "TRAP", "L", false},
                    {"Trap-R", "TRAP", "R", false},
                    {"Off Tkle-L", "OFFTACKLE", "L", false},
                    {"Off Tkle-R", "OFFTACKLE", "R", false}});
    if (expanded_) AddAll(rows, {{"Sweep-L", "SWEEP", "L", false}, {"Sweep-R", "SWEEP", "R", false}});
    if (formationHasBacks) Add(rows, {"Bootleg", "BOOTLEG", "", false});
    Add(rows, {"Sneak", "QBSNEAK", "", false});
    if (env_.rules.AllowQBKneels != 0 && s.BallSpot < kKneelBefore) Add(rows, {"Kneel", "QBKNEEL", "", false});
    // Offered while the clock runs and before fourth down, as a spike uses up a down. It has no
    // figures, so the label is added without an evaluation.
    if (env_.rules.AllowQBSpikes != 0 && !s.ClockStopped && s.Down < 4) rows.emplace_back("Spike Ball");
    if (s.BallSpot > kSafetyFrom) rows.push_back(analysis_ ? "Take Safety       Safety" : "Take Safety");
    // The quick kick's distance is the punt formula's, run on a copy of the
    // game and the environment with draws of their own.
    double distance = season.punts > 0 ? Ratio(season.puntingYards, season.punts) : kPuntsUnknown;
    // Copied from the real game and not from copy_, so the calls left by the rows above cannot
    // affect the kick.
    Game kick = game_;
    kick.offense.OffensivePlayCall = "PUNTQUICK";
    GameEnvironment env = env_;
    LocalDraws draws;
    const double kicked = ComputePuntDistance(kick, env, draws, distance);
    // The row is added in either case; when the analysis is hidden it ends after the label,
    // without a distance.
    rows.push_back("Quick Kick         " + (analysis_ ? PlayerCallCardOneDecimal(kicked) : std::string()));
  }

  // The game and the environment are held by reference, so both must outlive the builder.
  // BuildPlayerCallCard sees to that by using it as a temporary within a single statement.
  const Game& game_;
  const GameEnvironment& env_;
  // Scratch copy that the rows and the fumble check write to; it is not reset between rows.
  Game copy_;
  int slot_;
  bool expanded_;
  int player_ = 0;
  bool analysis_ = false;
  bool snapTaker_ = false;
};

}  // namespace

PlayerCallCard BuildPlayerCallCard(const Game& game, const GameEnvironment& env, int slot, bool expanded) {
  return CardBuilder(game, env, slot, expanded).Build();
}

}  // namespace fb
