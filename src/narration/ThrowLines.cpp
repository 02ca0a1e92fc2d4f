#include "narration/ThrowLines.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PocketLines.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "narration/WordingDraws.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

bool ThrowLinesStartsWith(std::string_view text, std::string_view start) {
  return !start.empty() && text.size() >= start.size() && text.substr(0, start.size()) == start;
}

bool ThrowLinesEndsWith(std::string_view text, std::string_view end) {
  return !end.empty() && text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether the call and route joined by `joint` read `key`, tested piece by
// piece rather than joined: every pass asks it.
bool ThrowLinesKeyIs(std::string_view call, std::string_view joint, std::string_view route, std::string_view key) {
  return key.size() == call.size() + joint.size() + route.size() && key.starts_with(call) &&
         key.substr(call.size(), joint.size()) == joint && key.ends_with(route);
}

// The calls and routes whose throw line has a wording of its own: the
// call and route joined by a dash name it ("SHORT-SHOVEL", "SCREEN-").
enum class ThrowKey {
  Other,
  ShortShovel,
  ShortQuick,
  ShortFlat,
  Screen,
  FleaFlicker,
  HailMary,
  RbPass,
  FakePass,
  PassToQb,
  MediumLadder
};

// A call or route the table lacks may hold a dash or part of a key, so the
// two are read joined, as text.
[[gnu::cold, gnu::noinline]] ThrowKey ThrowKeyOfText(std::string_view call, std::string_view route) {
  const auto key = [&](std::string_view k) { return ThrowLinesKeyIs(call, "-", route, k); };
  if (key("SHORT-SHOVEL")) return ThrowKey::ShortShovel;
  if (key("SHORT-QUICK")) return ThrowKey::ShortQuick;
  if (key("SHORT-FLAT")) return ThrowKey::ShortFlat;
  if (key("SCREEN-")) return ThrowKey::Screen;
  if (key("FLEAFLKR-") || key("REVERSEFLEAFLKR-")) return ThrowKey::FleaFlicker;
  if (key("HAILMARY-")) return ThrowKey::HailMary;
  if (key("RBPASS-")) return ThrowKey::RbPass;
  if (key("FAKEPASS-") || key("FAKEPASS-HOLDER-")) return ThrowKey::FakePass;
  if (key("PASSTOQB-")) return ThrowKey::PassToQb;
  if (key("MEDIUM-LADDER")) return ThrowKey::MediumLadder;
  return ThrowKey::Other;
}

// Known words hold no dash but the table's own ("FAKEPASS-HOLDER"), so a
// known call joined to a known or empty route reads a key only as that call
// and that route: the words' numbers tell it.
ThrowKey ThrowKeyOf(const CallWord& call, const CallWord& route) {
  if ((call.Code() == 0 && !call.empty()) || (route.Code() == 0 && !route.empty())) [[unlikely]]
    return ThrowKeyOfText(call, route);
  if (route.empty()) {
    if (call.Is("SCREEN")) return ThrowKey::Screen;
    if (call.IsOneOf({"FLEAFLKR", "REVERSEFLEAFLKR"})) return ThrowKey::FleaFlicker;
    if (call.Is("HAILMARY")) return ThrowKey::HailMary;
    if (call.Is("RBPASS")) return ThrowKey::RbPass;
    if (call.IsOneOf({"FAKEPASS", "FAKEPASS-HOLDER"})) return ThrowKey::FakePass;
    if (call.Is("PASSTOQB")) return ThrowKey::PassToQb;
    return ThrowKey::Other;
  }
  if (call.Is("SHORT")) {
    if (route.Is("SHOVEL")) return ThrowKey::ShortShovel;
    if (route.Is("QUICK")) return ThrowKey::ShortQuick;
    if (route.Is("FLAT")) return ThrowKey::ShortFlat;
  }
  if (call.Is("MEDIUM") && route.Is("LADDER")) return ThrowKey::MediumLadder;
  return ThrowKey::Other;
}

// The back-shoulder throw's calls: the call and route read "MEDIUMFLY" or
// "LONGFLY" joined, which known words only do as the call and "FLY".
bool BackShoulderCall(const CallWord& call, const CallWord& route) {
  if ((call.Code() == 0 && !call.empty()) || (route.Code() == 0 && !route.empty())) [[unlikely]]
    return ThrowLinesKeyIs(call, "", route, "MEDIUMFLY") || ThrowLinesKeyIs(call, "", route, "LONGFLY");
  return call.IsOneOf({"MEDIUM", "LONG"}) && route.Is("FLY");
}

// How the throw line names its receiver, by the column of the call's row.
enum class Naming { Never, InLine, RuleF, RuleS, RuleM, RuleL, RuleB };

// The draws that decide whether the receiver is named or the outcome told
// come from the game's generator, since the later pleas read those flags;
// the draws that only choose words come from the narration's generator.
class ThrowTeller {
 public:
  ThrowTeller(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        m_(game.marks.pass),
        n_(game.narration),
        call_(game.offense.OffensivePlayCall),
        route_(game.offense.PassRoute),
        result_(game.result.PassResult) {}

  void Tell() {
    ThrowLine();
    // The animation's throw call-out stands in for this line, so it must
    // know which line that is.
    n_.Mark(g_.marks.PassThrownLine);
    BackShoulder();
    CatchSpot();
    Bullet();
    PasserToReceiver();
    CaughtBy();
    OffBalance();
  }

 private:
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  int Say(int n) { return g_.narrationDraws.Roll(static_cast<std::int16_t>(n)); }

  const CastName& Carrier() const { return n_.cast.CarrierName; }
  const CastName& Passer() const { return n_.cast.PasserName; }
  int Depth() const { return g_.matchups.PassDepth; }
  bool BadPass() const { return g_.result.BadThrow; }
  bool Dropped() const { return g_.result.PassDropped; }
  bool Pressure() const { return g_.result.PasserHurried; }
  bool Scramble() const { return g_.result.PasserScrambling; }
  bool Defended() const { return g_.result.PassBrokenUp != 0; }
  int PreThrowYards() const { return g_.drive.PasserScrambleYards; }
  std::string Line() const { return n_.Text(n_.LineCount()).str(); }
  // A view of the current line: valid until the script is written again.
  std::string_view Trimmed() const { return TrimBlanks(n_.Text(n_.LineCount())); }

  bool Doubled() const {
    const int carrier = g_.offense.BallCarrier;
    if (carrier == 0) return false;
    for (int k = 1; k <= 5; ++k)
      if (g_.defense.DoubledReceivers[k] == carrier) return true;
    return false;
  }
  bool HitNotComplete() const { return m_.ReceiverHitFlag == 1 && !IsMark(result_, 'C'); }
  bool PasserIsFormationQuarterback() const {
    const int formation = g_.offense.OffenseFormation;
    if (formation < 1 || formation > kOffenseFormationCount) return false;
    const int quarterback = g_.Offense().offenseLineups[formation][kQuarterbackSlot];
    return quarterback != 0 && g_.snap.Passer == quarterback;
  }

  // The length a line beginning with the passer word would have with his
  // name: the naming that rests on a line's length is then the same whether
  // an earlier line let him be called "he" or not.
  std::size_t LengthAsNamed(std::string_view line, std::string_view word) const {
    if (word == Passer() || !ThrowLinesStartsWith(line, word)) return line.size();
    return line.size() - word.size() + Passer().size();
  }

  void ThrowLine() {
    // The passer word reads the line before the throw line, which nothing
    // here writes: it is worked out only by the wordings that say it.
    const int before = n_.LineCount();
    const auto word = [&] { return PasserWord(g_, before); };
    n_.OpenLine();
    const std::string& routeWord = m_.RouteWord;
    // Views of the words, which all outlast the line: a later wording takes
    // the place of an earlier one, and only the one kept is joined.
    LinePieces line;
    Naming naming = Naming::Never;
    bool bang = false;
    const ThrowKey key = ThrowKeyOf(call_, route_);

    if (key == ThrowKey::ShortShovel) {
      line.Set({"shovel pass to ", Carrier()});
      naming = Naming::InLine;
    } else if (key == ThrowKey::ShortQuick) {
      line.Set({"quick out to ", Carrier()});
      naming = Naming::InLine;
    } else if (key == ThrowKey::ShortFlat) {
      line.Set({Say(10) <= 3 ? "short pass in the flat" : "pass in the flat"});
      naming = Naming::RuleF;
    } else if (key == ThrowKey::Screen) {
      line.Set({"screen"});
      naming = Naming::RuleF;
    } else if (key == ThrowKey::FleaFlicker) {
      line.Set({"he throws downfield to ", Carrier()});
      naming = Naming::InLine;
    } else if (key == ThrowKey::HailMary) {
      const int d = Say(10);
      if (d <= 2)
        line.Set({Passer(), " heaves it downfield"});
      else if (d <= 5)
        line.Set({Passer(), " throws it up for grabs!"});
      else
        line.Set({"Hail Mary pass"});
    } else if (key == ThrowKey::RbPass) {
      line.Set({"he throws to ", Carrier()});
      naming = Naming::InLine;
    } else if (key == ThrowKey::FakePass) {
      line.Set({"he throws"});
    } else if (key == ThrowKey::PassToQb) {
      const int d = Say(10);
      line.Set({d <= 2 ? "he throws downfield" : d <= 6 ? "throws downfield" : "passes downfield"});
    } else if (key == ThrowKey::MediumLadder) {
      const int d = Say(10);
      line.Set({d <= 2 ? "sideline pass to " : d <= 4 ? "outside pass to " : "out pass to ", Carrier()});
      naming = Naming::InLine;
    } else if (call_.Is("SHORT")) {
      if (route_.IsOneOf({"IN", "CROSS", "OUT", "HITCH", "SLANT"}))
        line.Set({"short ", routeWord});
      else
        line.Set({"short pass"});
      naming = Naming::RuleS;
    } else if (call_.Is("MEDIUM")) {
      if (route_.IsOneOf({"IN", "CROSS", "OUT", "HITCH", "FLY", "SLANT"})) {
        line.Set({"medium ", routeWord});
        // Only an in, a hitch or a slant is thrown into a tight window: the
        // other routes pass its draws over, and so does a throw not tight.
        const bool window = route_.IsOneOf({"IN", "HITCH", "SLANT"});
        LocalDraws& w = g_.narrationDraws;
        const bool tight = window ? Say(3) == 1 : wording_draws::PassedOver(w);
        const bool picked = IsMark(result_, 'I') && (tight ? Say(2) == 1 : wording_draws::PassedOver(w));
        const bool rare = tight && !picked ? Say(20) == 1 : wording_draws::PassedOver(w);
        if (tight && (picked || rare)) {
          line.Set({word(), " throws into a tight window"});
          if (Say(2) == 1) line.Set({word(), " fires into a tight window"});
        }
      } else if (m_.QBHitToldOnThrow == 1) {
        line.Set({"downfield"});
      } else {
        line.Set({word(), " throws downfield"});
      }
      naming = Naming::RuleM;
    } else if (call_.Is("LONG")) {
      if (route_.IsOneOf({"IN", "CROSS", "OUT", "HITCH", "FLY", "SLANT"})) {
        line.Set({"long ", routeWord});
      } else {
        line.Set({word(), Say(4) == 1 ? " throws downfield" : " throws long"});
        if (m_.QBHitToldOnThrow == 1) line.Set({"it's a deep pass"});
        if (IntoTheWind(3)) line.Set({word(), " throws deep into the wind"});
      }
      naming = Naming::RuleL;
    } else if (call_.Is("BOMB")) {
      const std::string_view passer = word();
      line.Set({passer, DeepPhrase(Say(10))});
      if (Say(3) == 1) line.Set({passer, " throws a deep ", routeWord});
      if (route_.Is("FLY") && Say(3) == 1) line.Set({passer, " throws deep down the sidelines"});
      if (m_.QBHitToldOnThrow == 1) line.Set({"it's deep downfield"});
      if (IntoTheWind(2)) line.Set({passer, " throws deep into the wind"});
      naming = Naming::RuleB;
      bang = true;
    } else if (call_.Is("SECONDARY")) {
      RetargetedLine();
      BlankLineCheck(word);
      return;
    }

    if (naming == Naming::InLine) m_.ReceiverNamedFlag = 1;
    if (Named(naming)) {
      m_.ReceiverNamedFlag = 1;
      line.Add({" to ", Carrier()});
    }
    if (bang) line.Add({"!"});
    ReplaceLine(n_, line);
    BlankLineCheck(word);
  }

  static std::string_view DeepPhrase(int d) {
    return d <= 2   ? " airs it out"
           : d <= 4 ? " throws a high arcing pass"
           : d <= 6 ? " throws deep"
                    : " throws deep downfield";
  }

  // Both of the wind draws are taken whatever the wind; a gust is at least
  // 4, so a wind short of it, or not into the throw, passes them over.
  bool IntoTheWind(int oneIn) {
    LocalDraws& w = g_.narrationDraws;
    if (g_.weather.WindText() != "-"sv || g_.weather.WindSpeed < 4) {
      w.Skip(2);
      return false;
    }
    const int gust = Say(5) + 3;
    const bool drawn = g_.weather.WindSpeed >= gust ? Say(oneIn) == 1 : wording_draws::PassedOver(w);
    return drawn;
  }

  bool Named(Naming naming) {
    const bool badPass = BadPass();
    const bool ownDraw = naming == Naming::RuleF || naming == Naming::RuleS || naming == Naming::RuleM ||
                         naming == Naming::RuleL || naming == Naming::RuleB;
    if (!ownDraw) return false;
    if (naming == Naming::RuleF) {
      const bool drawn = Roll(10) < 9;
      return drawn || HitNotComplete();
    }
    if (naming == Naming::RuleS) {
      const bool first = Roll(10) < 6;
      const bool second = Roll(10) < 6;
      return first || (!badPass && second) || HitNotComplete();
    }
    if (naming == Naming::RuleM) {
      const bool first = Roll(10) < 5;
      const bool second = Roll(10) < 6;
      const bool coin = Roll(2) == 1;
      const bool any = g_.penalty.LateHitSeen == 1 || first || (!badPass && second) || HitNotComplete() || Doubled();
      return any && (m_.QBHitToldOnThrow == 0 || coin);
    }
    const bool longRule = naming == Naming::RuleL;
    const bool first = Roll(10) < (longRule ? 3 : 2);
    const bool second = Roll(10) < (longRule ? 4 : 3);
    const bool any = first || (!badPass && second) || HitNotComplete() || Doubled();
    return any && m_.QBHitToldOnThrow == 0;
  }

  // A call with no wording of its own, or any line left blank, gets the
  // plain throw line rather than a question to the user.
  template <class Word>
  void BlankLineCheck(const Word& word) {
    if (!Trimmed().empty()) return;
    n_.Replace(PlainThrowLine(word(), Carrier()));
    m_.ReceiverNamedFlag = 1;
  }

  void RetargetedLine() {
    const bool drawn = Roll(10) < 9;
    if (!BadPass() && drawn && m_.QBHitToldOnThrow == 0 && PreThrowYards() <= 0) {
      DescribeNoOpenReceiver(g_, env_);
      m_.NoOpenReceiverTold = 1;
      // Whatever the builder wrote (nothing in some settings), the
      // re-targeted throw takes a line of its own.
      if (!Trimmed().empty()) n_.OpenLine();
    }
    m_.ReceiverNamedFlag = 1;
    const std::string_view word = PasserWord(g_, n_.LineCount() - 1);
    const int d = Depth();
    const bool openDraw = IsMark(result_, 'C') || Say(5) == 1;
    if (d >= Say(10) + 30) {
      ReplaceLine(n_, {word, DeepPhrase(Say(10)), " to ", Carrier(), "!"});
      if (openDraw && Say(3) == 1) {
        ReplaceLine(n_, {"he has ", Carrier(), " wide open deep!"});
        AppendLine(n_, {word, DeepPhrase(Say(10))});
      }
      return;
    }
    if (d > Say(7) + 18) {
      ReplaceLine(n_, {word, Say(10) <= 3 ? " throws downfield" : " throws long", " to ", Carrier()});
      if (openDraw && Say(3) == 1) {
        ReplaceLine(n_, {"he has ", Carrier(), " wide open!"});
        n_.Append("he throws downfield");
      }
      return;
    }
    if (d > Say(8) + 9) {
      ReplaceLine(n_, {word, Say(10) <= 3 ? " fires downfield to " : " throws downfield to ", Carrier()});
      if (m_.QBHitToldOnThrow == 1) ReplaceLine(n_, {"downfield to ", Carrier()});
      return;
    }
    const int s = Say(10);
    const char* verb = s <= 2   ? " throws to "
                       : s == 3 ? " passes to "
                       : s <= 5 ? " checks down to "
                       : s <= 7 ? " throws underneath to "
                                : " dumps it to ";
    ReplaceLine(n_, {word, verb, Carrier()});
    if (m_.QBHitToldOnThrow == 1) ReplaceLine(n_, {"it's dumped to ", Carrier()});
    const int spot = g_.situation.BallSpot;
    if (d + 3 >= spot || spot < 15) ReplaceLine(n_, {word, Say(10) <= 2 ? " passes to " : " throws to ", Carrier()});
    FlippedPass(d);
  }

  // A passer who runs a lot now and then flips the ball away as he goes
  // down.
  void FlippedPass(int d) {
    LocalDraws& w = g_.narrationDraws;
    const bool rare = Say(50) == 1;
    const bool shallow = rare ? d < Say(6) + 3 : wording_draws::PassedOver(w);
    const int passer = g_.snap.Passer;
    if (passer < 1 || passer > kMaxPlayerSlot) return;
    // A flip is rare and short: any other throw passes over the runner's
    // four draws.
    if (!(rare && shallow)) {
      w.Skip(4);
      return;
    }
    const PlayerBlock& block = g_.Offense().players[passer];
    const PlayerStatLine& real = block.realSeason;
    const double share = real.rushingAttempts / (real.passAttempts + 1.0);
    const double perRush = real.rushingYards / (real.rushingAttempts + 1.0);
    const double r1 = g_.narrationDraws.Real();
    const double r2 = g_.narrationDraws.Real();
    const int ageDraw = Say(10);
    const double r3 = g_.narrationDraws.Real();
    const bool runner = share > 0.05 + 0.15 * r1 || perRush > 4 + 8 * r2 ||
                        (block.player.age >= ageDraw + 30 && share > 0.05 + 0.15 * r3);
    if (!runner) return;
    ReplaceLine(n_, {Passer(), " is sacked!"});
    if (Say(2) == 1) {
      const int formation = g_.defense.DefenseFormation;
      const int defender =
          formation >= 1 && formation <= kDefenseFormationCount ? g_.Defense().defenseLineups[formation][1] : 0;
      const std::string name =
          defender != 0 ? std::string(TrimBlanks(g_.Defense().lastNames[defender])) : std::string();
      if (!name.empty()) ReplaceLine(n_, {"he's sacked by ", name, "!"});
    }
    AppendLine(n_, {"but he had flipped it to ", Carrier(), "!"});
  }

  void BackShoulder() {
    if (!BackShoulderCall(call_, route_) && !route_.Is("OUT")) return;
    const bool chance = Roll(10) == 1;
    const bool fitted = IsMark(result_, 'C') && g_.result.PlayYards < Depth() + 3;
    const bool coin = Roll(5) == 1;
    const bool dropped = Dropped() && Roll(4) == 1;
    const bool rare = Roll(10) == 1;
    if (!chance || m_.NoOpenReceiverTold != 0 || m_.QBHitToldOnThrow != 0 || BadPass() || Scramble() || Pressure() ||
        Defended())
      return;
    if (!(fitted || coin || dropped || rare)) return;
    m_.ReceiverNamedFlag = 1;
    if (Say(10) <= 3)
      ReplaceLine(n_, {"back shoulder throw to ", Carrier()});
    else
      ReplaceLine(n_, {"throws to ", Carrier(), "'s back shoulder"});
  }

  void CatchSpot() {
    // A view of the current line, which the join below reads before it
    // writes the line.
    const std::string_view line = Trimmed();
    if (m_.YardLineToldFlag != 0 || m_.ReceiverNamedFlag != 1 || Defended() || line.size() >= 35) return;
    if (m_.DifficultCatchFlag == 1 || m_.CatchSpotPhrase.size() + line.size() > 45 ||
        (call_.Is("SECONDARY") && PreThrowYards() > 15))
      return;
    if (!ThrowLinesEndsWith(line, "!")) {
      // The line's own text, blanks aside, stays where it is: only its
      // trailing blanks go and the spot goes on its end.
      ScriptText& text = n_.Current().text;
      if (line.data() == text.data()) {
        text.resize(line.size());
        text.append(m_.CatchSpotPhrase);
      } else {
        ReplaceLine(n_, {line, m_.CatchSpotPhrase});
      }
    }
    m_.YardLineToldFlag = 1;
  }

  // The bullet's and the off-balance throw's wordings are drawn from the
  // game's generator: how long the line comes out decides whether the
  // receiver is named.
  void Bullet() {
    const bool chance = Roll(5) == 1;
    const bool despiteBadPass = !BadPass() || Roll(3) == 1;
    const bool despiteResult = IsMark(result_, 'C') || Roll(3) == 1;
    if (!chance || Pressure() || m_.QBHitToldOnThrow != 0 || m_.NoOpenReceiverTold != 0 || Scramble() ||
        !call_.IsOneOf({"MEDIUM", "LONG"}) || !PasserIsFormationQuarterback() || !despiteBadPass ||
        !despiteResult)
      return;
    const std::string word(PasserWord(g_, n_.LineCount() - 1));
    m_.YardLineToldFlag = m_.ReceiverNamedFlag = m_.OutcomeToldFlag = 0;
    static constexpr std::string_view kBullets[] = {
        " fires a bullet",      " rifles a pass", " drills a pass", " steps up and fires",
        " steps up and throws", " drills one",    " fires",         " steps up and fires a bullet"};
    const int d = Roll(10);
    std::string line = word + std::string(kBullets[d <= 7 ? d - 1 : 7]);
    const bool stepsUp = Roll(4) == 1;
    if (call_.Is("LONG") || stepsUp) line = word + (Roll(10) == 1 ? " steps up and fires" : " steps up and throws");
    const bool lofted = Roll(10) == 1;
    if (!route_.Is("SLANT") && Depth() > 19 && lofted) {
      const int l = Roll(10);
      line = word + (l <= 3   ? " lofts it downfield"
                     : l <= 5 ? " lobs one downfield"
                     : l <= 7 ? " throws a touch pass"
                              : " lofts a pass downfield");
    }
    if (LengthAsNamed(line, word) < 32) {
      line += " to " + Carrier();
      m_.ReceiverNamedFlag = 1;
      if (line.size() < 40 && m_.DifficultCatchFlag == 0 && Depth() < 30) {
        line = std::string(TrimBlanks(line)) + m_.CatchSpotPhrase;
        m_.YardLineToldFlag = 1;
      }
    }
    ReplaceLine(n_, {line});
  }

  void PasserToReceiver() {
    const bool chance = Roll(5) == 1;
    if (!chance || m_.DifficultCatchFlag != 0 || m_.QBHitToldOnThrow != 0 || Defended() || !call_.Is("SHORT") ||
        route_.IsOneOf({"FLAT", "SHOVEL"}))
      return;
    const std::string_view word = PasserWord(g_, n_.LineCount() - 1);
    if (!Dropped()) m_.ReceiverNamedFlag = 1;
    m_.YardLineToldFlag = 1;
    const bool byName = word != "he"sv;
    const int d = Say(10);
    std::string line;
    if (byName) {
      line = Passer() + (d <= 3 ? " throws short to " : " to ") + Carrier();
    } else {
      line = std::string(d <= 2   ? "to "
                         : d <= 4 ? "short to "
                         : d <= 6 ? "throws to "
                         : d == 7 ? "passes to "
                                  : "throws short to ") +
             Carrier();
    }
    line += m_.CatchSpotPhrase;
    const bool coin = Roll(2) == 1;
    if (coin && IsMark(result_, 'X') && m_.ReceiverHitFlag == 0 && !BadPass() && !Dropped()) {
      m_.OutcomeToldFlag = 1;
      m_.ReceiverNamedFlag = 0;
      line = (byName ? Passer() + " throws incomplete to " : std::string("he throws incomplete to ")) + Carrier();
    }
    ReplaceLine(n_, {line});
  }

  void CaughtBy() {
    const bool chance = Roll(4) == 1;
    const bool droppedTold = Dropped() && IsMark(result_, 'X') && Roll(100) < 11;
    if (!chance || m_.ReceiverNamedFlag != 0 || Defended() || m_.QBHitToldOnThrow != 0 || m_.DifficultCatchFlag != 0 ||
        m_.NoOpenReceiverTold != 0 || call_.Is("SCREEN") || route_.Is("FLAT") || BadPass())
      return;
    if (!IsMark(result_, 'C') && !droppedTold) return;
    m_.ReceiverNamedFlag = m_.OutcomeToldFlag = 1;
    const int d = Say(10);
    std::string line = std::string(d <= 2 ? "he's got " : d <= 4 ? "it's " : "caught by ") + Carrier();
    const int room = Say(5);
    if (Depth() > 19 && Depth() + room + 5 < g_.result.PlayYards && route_.IsOneOf({"POST", "SLANT", "FLY"}))
      line = std::string(Say(10) <= 3 ? "hits " : "to ") + Carrier() + " in stride";
    AppendLine(n_, {line});
    const std::string spot(TrimBlanks(m_.CatchSpotPhrase));
    if (line.size() > 40) {
      if (!spot.empty()) AppendLine(n_, {spot});
    } else {
      n_.ExtendAfter(m_.CatchSpotPhrase);
    }
  }

  void OffBalance() {
    const bool chance = Roll(10) == 1;
    const bool pressed = Pressure() || Roll(3) == 1;
    const bool loose = BadPass() || Roll(3) == 1;
    if (!chance || !pressed || m_.QBHitToldOnThrow != 0 || m_.NoOpenReceiverTold != 0 || Scramble() ||
        call_.IsOneOf({"SCREEN", "HAILMARY"}) || !PasserIsFormationQuarterback() || !loose || route_.Is("SLANT"))
      return;
    const std::string word(PasserWord(g_, n_.LineCount() - 1));
    m_.YardLineToldFlag = m_.ReceiverNamedFlag = m_.OutcomeToldFlag = 0;
    const int d = Roll(10);
    std::string line = d <= 3   ? std::string("backpedaling as he throws")
                       : d == 4 ? word + " throws across his body"
                                : word + " throws off his back foot";
    if (LengthAsNamed(line, word) < 30) {
      line += " to " + Carrier();
      m_.ReceiverNamedFlag = 1;
      if (line.size() < 38 && m_.DifficultCatchFlag == 0 && Depth() < 30 && m_.CatchSpotPhrase.size() < 6) {
        line += m_.CatchSpotPhrase;
        m_.YardLineToldFlag = 1;
      }
    }
    ReplaceLine(n_, {line});
  }

  Game& g_;
  GameEnvironment& env_;
  PassNarrationMarks& m_;
  NarrationScript& n_;
  const CallWord& call_;
  // Neither the route nor the result changes while the throw is told.
  const CallWord& route_;
  const std::string& result_;
};

}  // namespace

std::string_view PasserWord(const Game& game, int line) {
  const CastName& name = game.narration.cast.PasserName;
  const std::string_view text = TrimBlanks(std::string_view(game.narration.Text(line)));
  if (ThrowLinesStartsWith(text, name) || ThrowLinesEndsWith(text, name)) return "he";
  return name;
}

std::string PlainThrowLine(std::string_view passerWord, std::string_view carrierName) {
  return std::string(passerWord) + " throws to " + std::string(carrierName);
}

void TellThrowLine(Game& game, GameEnvironment& env) { ThrowTeller(game, env).Tell(); }

}  // namespace fb
