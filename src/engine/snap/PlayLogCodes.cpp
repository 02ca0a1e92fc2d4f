#include "engine/snap/PlayLogCodes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PassCoverage.h"
#include "engine/PlayLog.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr char kSummaryLineBreak = '\r';

// A play's summary, put together on the stack a character or a word at a
// time and handed to the log's shared text once: a summary longer than the
// room, never seen in a play, hands its pieces over as the room fills.
class SummaryText {
 public:
  SummaryText(PlayTexts& texts, std::size_t play) : texts_(texts), play_(play) {}
  SummaryText& operator+=(std::string_view piece) {
    if (piece.size() > room_.size() - size_) [[unlikely]] {
      Spill(piece);
      return *this;
    }
    // Names and words of a few letters, in the film's fixed moves: the
    // library's copy dispatches on each piece's size and mispredicts the
    // mixed lengths.
    if (piece.size() <= kMostShortText) [[likely]]
      CopyShortTextInPlace(room_.data() + size_, piece.data(), piece.size());
    else
      std::copy(piece.begin(), piece.end(), room_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += piece.size();
    return *this;
  }
  SummaryText& operator+=(char c) {
    if (size_ == room_.size()) [[unlikely]]
      HandOver();
    room_[size_++] = c;
    return *this;
  }
  // The word with each character changed by `cased(i, c)`, written into the
  // room in one run: a call word is a few letters, and a test of the room
  // for each of them cost more than the letter's change.
  template <class Cased>
  void PutCased(std::string_view word, Cased cased) {
    if (word.size() > room_.size() - size_) [[unlikely]] {
      for (std::size_t i = 0; i < word.size(); ++i) *this += cased(i, word[i]);
      return;
    }
    char* to = room_.data() + size_;
    for (std::size_t i = 0; i < word.size(); ++i) to[i] = cased(i, word[i]);
    size_ += word.size();
  }
  // Nothing written yet: a room handed over always held something.
  bool empty() const { return size_ == 0 && !handedOver_; }
  // Gives the play the summary; the usual one, all in the room, in one go.
  void Finish() {
    if (!handedOver_) {
      texts_.Set(play_, std::string_view(room_.data(), size_));
      return;
    }
    HandOver();
  }

 private:
  // The play's text is emptied when it is first handed a part.
  [[gnu::cold, gnu::noinline]] void HandOver() {
    if (!handedOver_) texts_.Start(play_);
    handedOver_ = true;
    texts_.Append(play_, std::string_view(room_.data(), size_));
    size_ = 0;
  }
  [[gnu::cold, gnu::noinline]] void Spill(std::string_view piece) {
    HandOver();
    if (piece.size() > room_.size()) {
      texts_.Append(play_, piece);
      return;
    }
    std::copy(piece.begin(), piece.end(), room_.begin());
    size_ = piece.size();
  }

  PlayTexts& texts_;
  std::size_t play_;
  std::array<char, 160> room_;
  std::size_t size_ = 0;
  bool handedOver_ = false;
};

// The call words are ASCII, and their cases are those of the C locale
// whatever locale the windows set.
constexpr bool PlayLogCodesIsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "SWEEP" gives "Sweep".
constexpr char PlayLogCodesCapitalisedLetter(std::size_t i, char c) {
  return i == 0 ? UpperAsciiLetter(c) : LowerAsciiLetter(c);
}
template <class Text>
void PlayLogCodesAppendCapitalised(Text& text, std::string_view word) {
  for (std::size_t i = 0; i < word.size(); ++i) text += PlayLogCodesCapitalisedLetter(i, word[i]);
}
void PlayLogCodesAppendCapitalised(SummaryText& text, std::string_view word) {
  text.PutCased(word, PlayLogCodesCapitalisedLetter);
}

// A word the table lacks comes from an old file at most.
[[gnu::noinline]] void PlayLogCodesAppendUnknownCapitalised(SummaryText& text, std::string_view word) {
  PlayLogCodesAppendCapitalised(text, word);
}
void PlayLogCodesAppendCapitalised(SummaryText& text, const CallWord& word) {
  if (word.Code() == 0) [[unlikely]]
    return PlayLogCodesAppendUnknownCapitalised(text, word.view());
  text += call_word_detail::CasedWord(call_word_detail::kCapitalisedWords, word.Code());
}

bool IsPlayer(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string_view TrimmedLastNameView(const PlaySide& side, int slot) {
  return IsPlayer(slot) ? TrimBlanks(std::string_view(side.lastNames[slot])) : std::string_view();
}

bool AnyOption(const OffensiveCall& off) {
  return off.OptionPlayFlag != 0 || off.OptionPlayFlag2 != 0 || off.OptionPlayFlag3 != 0;
}

// The pass codes take a scramble pitch, which the snap runs as a run.
bool FiledAsPass(const Game& game) {
  return game.result.PlayKind == kPlayKindPass || game.offense.OffensivePlayCall.Is("SCRAMBLE-PITCH");
}

void AddLine(SummaryText& text, std::string_view line) {
  if (!text.empty()) text += kSummaryLineBreak;
  text += line;
}

// A drive-grid column worded on the stack and written into the row once:
// what setting the column and appending to it piece by piece would store.
// Appending always continues the column's text as stored, trailing blanks
// dropped, and the column keeps its width.
class ColumnText {
 public:
  // Starts from the column as the row holds it.
  ColumnText(DriveGridRow& row, DriveGridColumn column) : row_(row), column_(column) {
    const std::string_view stored = row.Column(column);
    width_ = std::min(stored.size(), chars_.size());
    Put(stored);
  }
  // Starts empty, for a column worded afresh: the stored text would be
  // copied only to be dropped.
  struct Fresh {};
  ColumnText(DriveGridRow& row, DriveGridColumn column, Fresh) : row_(row), column_(column) {
    width_ = std::min(row.Column(column).size(), chars_.size());
  }
  // The column becomes the pieces joined, cut to its width.
  void Set(std::initializer_list<std::string_view> pieces) {
    size_ = 0;
    for (const std::string_view piece : pieces) Put(piece);
  }
  void Append(std::initializer_list<std::string_view> pieces) {
    size_ = TrimRightBlanks(std::string_view(chars_.data(), size_)).size();
    for (const std::string_view piece : pieces) Put(piece);
  }
  void Write() { row_.SetColumn(column_, std::string_view(chars_.data(), size_)); }

  // Continues the column as it stands, cut to its width.
  // The pieces are a few letters, in the fixed moves: the library's copy is
  // a call that dispatches on each piece's size.
  void Put(std::string_view piece) {
    const std::size_t kept = std::min(piece.size(), width_ - size_);
    CopyShortTextInPlace(chars_.data() + size_, piece.data(), kept);
    size_ += kept;
  }
  void Put(char c) {
    if (size_ < width_) chars_[size_++] = c;
  }
  void PutLower(std::string_view word) {
    for (const char c : word) Put(LowerAsciiLetter(c));
  }
  void PutLower(const CallWord& word) {
    if (word.Code() == 0) return PutLower(word.view());
    Put(call_word_detail::CasedWord(call_word_detail::kLoweredWords, word.Code()));
  }

 private:

  DriveGridRow& row_;
  DriveGridColumn column_;
  // Wider than any column of the row.
  std::array<char, 32> chars_;
  static_assert(sizeof(chars_) <= kMostShortText, "a piece is copied by CopyShortTextInPlace");
  std::size_t width_ = 0;
  std::size_t size_ = 0;
};

// The summaries are written straight into the play's kept texts, a line at
// a time, so that a play makes none of the joined temporaries.
void PlayLogCodesBeginLine(SummaryText& text) {
  if (!text.empty()) text += kSummaryLineBreak;
}

void PlayLogCodesAppendFullName(SummaryText& text, const PlaySide& side, int slot) {
  if (!IsPlayer(slot)) {
    text += ' ';
    return;
  }
  text += side.firstNames[slot];
  text += ' ';
  text += side.lastNames[slot];
}

void PlayLogCodesAppendLower(SummaryText& text, std::string_view word) {
  text.PutCased(word, [](std::size_t, char c) { return LowerAsciiLetter(c); });
}
[[gnu::noinline]] void PlayLogCodesAppendUnknownLower(SummaryText& text, std::string_view word) {
  PlayLogCodesAppendLower(text, word);
}
void PlayLogCodesAppendLower(SummaryText& text, const CallWord& word) {
  if (word.Code() == 0) [[unlikely]]
    return PlayLogCodesAppendUnknownLower(text, word.view());
  text += call_word_detail::CasedWord(call_word_detail::kLoweredWords, word.Code());
}

// A call word and the text a code gives it.
struct WordText {
  CallWordLiteral word;
  std::string_view text;
};

// A table's texts by the number of their word, built while compiling: the
// first entry of a word gives its text, and a word without one (number 0,
// the word the call table lacks, among them) reads empty. A code's look-up
// is then one load, where a walk of the table tested a word an entry and
// mispredicted where it stopped.
using TextsByWord = std::array<std::string_view, call_word_detail::kWords.size() + 1>;
template <std::size_t N>
constexpr TextsByWord ByWord(const std::array<WordText, N>& table) {
  TextsByWord texts{};
  for (std::size_t i = N; i-- > 0;) texts[table[i].word.Code()] = table[i].text;
  return texts;
}

std::string_view TextOf(const CallWord& word, const TextsByWord& texts) { return texts[word.Code()]; }

// The calls whose shown name is not the call's own, capitalised.
constexpr std::array<WordText, 14> kDisplayNamesTable{{
    {"HAILMARY", "Hail Mary"},
    {"OFFTACKLE", "Off Tackle"},
    {"OVERTOP", "Over The Top"},
    {"DELAYDRAW", "Delayed Draw"},
    {"DOUBLEREV", "Double Reverse"},
    {"ENDAROUND", "End Around"},
    {"QBKNEEL", "Qb Kneel"},
    {"QBSNEAK", "QB Sneak"},
    {"STATUE", "Statue Of Liberty"},
    {"FAKERUN", "Fake"},
    {"FAKERUN-HOLDER", "Fake"},
    {"FAKERUN-KICKER", "Fake"},
    {"RBPASS", "Trick Pass"},
    {"WRPASS", "Trick Pass"},
}};
constexpr TextsByWord kDisplayNames = ByWord(kDisplayNamesTable);

// The called play's name, written where it is wanted: the summary takes it
// straight onto its line.
template <class Text>
void PlayLogCodesAppendDisplayName(Text& name, const Game& game) {
  const OffensiveCall& off = game.offense;
  const CallWord& atSnap = game.drive.PlayCallAtSnap;
  const CallWord& call = off.OffensivePlayCall;

  // The name, then the direction or the route.
  const std::string_view fixed = TextOf(atSnap, kDisplayNames);
  if (fixed.empty())
    PlayLogCodesAppendCapitalised(name, atSnap);
  else
    name += fixed;
  const CallWord& route = off.PassRoute;

  if (game.result.PlayKind == kPlayKindRun &&
      !atSnap.IsOneOf({"DRAW", "DIVE", "OVERTOP", "DELAYDRAW", "REVERSE", "DOUBLEREV", "ENDAROUND", "QBKNEEL",
                       "BOOTLEG", "QBSNEAK", "FAKERUN", "FAKERUN-HOLDER", "FAKERUN-KICKER", "STATUE"})) {
    if (call.Is("SCRAMBLE-PITCH")) {
      name += '-';
      if (route.size() > 2) PlayLogCodesAppendCapitalised(name, route);
      name += "/Pitch"sv;
    } else {
      name += '/';
      name += off.PlayDirection.view();
    }
  }
  if (game.result.PlayKind == kPlayKindPass) {
    if (!atSnap.IsOneOf({"SPIKE", "FAKEPASS", "SCREEN", "HAILMARY", "RBPASS", "WRPASS", "FLEAFLKR", "FAKEPASS-HOLDER",
                         "TEPASS", "PASSTOQB", "DOUBLEPASS", "REVERSEFLEAFLKR"}) &&
        !call.Is("SECONDARY")) {
      name += '/';
      if (route.size() > 2) PlayLogCodesAppendCapitalised(name, route);
    }
    if (call.IsOneOf({"DEFLECTL", "DEFLECTQB"})) name += "/TIP"sv;
    if (off.ComboPassCall == 1) name += "/Combo"sv;
    if (off.RoutePlusOption == 1) name += '+';
  }
}

void PlayLogCodesWriteOffenseSummary(const Game& game, SummaryText& text) {
  const OffensiveCall& off = game.offense;
  const CallWord& call = off.OffensivePlayCall;
  const bool pass = game.result.PlayKind == kPlayKindPass;

  const int formation = off.EffectiveOffenseFormation;
  AddLine(text, formation >= 1 && formation <= kOffenseFormationCount
                    ? std::string_view(kFormationTables.offenseFormationNames[formation])
                    : std::string_view());
  if (call.Is("SPIKE")) {
    AddLine(text, "Spike");
  } else {
    PlayLogCodesBeginLine(text);
    PlayLogCodesAppendDisplayName(text, game);
    PlayLogCodesBeginLine(text);
    PlayLogCodesAppendFullName(text, game.Offense(), off.BallCarrier);
    if (call.Is("DELAY")) AddLine(text, "Delay Of Game");
  }
  if (pass && call.Is("SECONDARY")) AddLine(text, "-Secondary");

  if (game.result.PlayKind == kPlayKindRun || pass) {
    if (pass && off.PlayActionOption) AddLine(text, "Play Action");
    if (pass && off.RolloutOption) AddLine(text, "Rollout");
    if (off.ShotgunOption) AddLine(text, "Shotgun");
    if (off.PistolOption == 1) AddLine(text, "Pistol");
    if (pass && game.drive.ExtraBlockerCount > 0) {
      AddLine(text, "PassBlock ");
      text += FigureText(game.drive.ExtraBlockerCount);
    }
    if (AnyOption(off)) AddLine(text, "Option");
  }
}

void PlayLogCodesAppendCoverageLine(SummaryText& text, const DefensiveCall& def) {
  const CallWord& depth = def.CoverageDepth;
  text += depth.Is("TIGHT")   ? "Tight"sv
          : depth.Is("SHORT") ? "Short"sv
          : depth.Is("DEEP")  ? "Deep"sv
          : depth.Is("LOOSE") ? "Loose"sv
                               : "Normal"sv;
  text += def.CoverageKind.Is("ZONE") ? "/Zone"sv : "/Man"sv;
  switch (def.ShowCoverageOption) {
    case 0:
      if (def.CoverageSpread.Is("IN")) text += "/In"sv;
      if (def.CoverageSpread.Is("OUT")) text += "/Out"sv;
      break;
    case 1:
      text += "/Show Tight"sv;
      break;
    case 2:
      text += "/Show Normal"sv;
      break;
    case 3:
      text += "/Show Loose"sv;
      break;
    default:
      break;
  }
}

void PlayLogCodesWriteDefenseSummary(const Game& game, SummaryText& text) {
  const DefensiveCall& def = game.defense;
  const PlaySide& offense = game.Offense();

  const int formation = def.EffectiveDefenseFormation;
  AddLine(text, formation >= 1 && formation <= kDefenseFormationCount
                    ? std::string_view(kFormationTables.defenseFormationNames[formation])
                    : std::string_view());
  if (def.DefensivePlayCall.IsOneOf({"KEY", "DOUBLE"})) {
    AddLine(text, "Basic");
  } else {
    PlayLogCodesBeginLine(text);
    PlayLogCodesAppendCapitalised(text, def.DefensivePlayCall);
  }
  if (def.DefenseAttitude.Is("AGGRESSIVE")) AddLine(text, "Aggressive");
  if (def.DefenseAttitude.Is("CONSERVATIVE")) AddLine(text, "Conservative");
  PlayLogCodesBeginLine(text);
  PlayLogCodesAppendCoverageLine(text, def);
  if (!def.LinePlay.empty() && PlayLogCodesIsLetter(def.LinePlay[0]) &&
      UpperAsciiLetter(def.LinePlay[0]) != 'N') {
    AddLine(text, "Defensive Line/");
    PlayLogCodesAppendLower(text, def.LinePlay);
  }
  if (def.BlitzerCount > 0) {
    AddLine(text, FigureText(def.BlitzerCount));
    text += " Blitzer(s)"sv;
    if (def.BlitzOption == 1) text += "/delay"sv;
  } else if (def.BlitzOption == 2) {
    AddLine(text, "Show Blitz");
  }
  if (def.DoubledReceiver != 0) {
    AddLine(text, "Key:");
    PlayLogCodesAppendFullName(text, offense, def.DoubledReceiver);
  }
  for (int i = 1; i <= kReceiverSlotCount; ++i) {
    if (def.DoubledReceivers[i] == 0) continue;
    AddLine(text, "Dbl: ");
    PlayLogCodesAppendFullName(text, offense, def.DoubledReceivers[i]);
  }
  if (def.QBSpy[game.situation.DefenseSide] != 0) AddLine(text, "QB Spy");
  if (game.kick.WatchFakes) AddLine(text, "Watch-Fake");
}

constexpr std::array<WordText, 10> kRouteTextsTable{{
    {"LADDER", "Ladder"},
    {"HITCH", "Hitch"},
    {"FLY", "Fly"},
    {"POST", "Post"},
    {"FLAT", "Flat"},
    {"OUT", "Out"},
    {"QUICK", "Quick"},
    {"SLANT", "Slant"},
    {"CROSS", "Cross"},
    {"FADE", "Fade"},
}};
constexpr TextsByWord kRouteTexts = ByWord(kRouteTextsTable);

// The pass calls whose code is the call's own name.
constexpr std::array<WordText, 14> kNamedPassCodesTable{{
    {"SPIKE", "Spike"},
    {"FAKEPASS", "Fake-Pass"},
    {"PASSTOQB", "PassToQb"},
    {"REVERSEFLEAFLKR", "RevFlicker"},
    {"SCREEN", "Screen"},
    {"DOUBLEPASS", "DoublePass"},
    {"RBPASS", "RbPass"},
    {"WRPASS", "WrPass"},
    {"TEPASS", "TePass"},
    {"FLEAFLKR", "Flicker"},
    {"HAILMARY", "Hail Mary"},
    {"FAKEPASS-HOLDER", "Fake FG"},
    {"FAKERUN-KICKER", "Fake FG"},
    {"FAKERUN-HOLDER", "Fake FG"},
}};
constexpr TextsByWord kNamedPassCodes = ByWord(kNamedPassCodesTable);

// The depth calls, whose code is the depth's letter and the route.
constexpr std::array<WordText, 4> kDepthCodesTable{{
    {"SHORT", "S-"},
    {"MEDIUM", "M-"},
    {"LONG", "L-"},
    {"BOMB", "B-"},
}};
constexpr TextsByWord kDepthCodes = ByWord(kDepthCodesTable);

constexpr std::array<WordText, 17> kRunCodesTable{{
    {"FAKEREVERSE", "FakeReverse"},
    {"DIVE", "Dive"},
    {"STATUE", "Statue"},
    {"TRAP", "Trap"},
    {"SWEEP", "Sweep"},
    {"STRETCH", "Stretch"},
    {"PITCH", "Pitch"},
    {"QUICK", "Quick"},
    {"OFFTACKLE", "Off Tackle"},
    {"BOOTLEG", "Bootleg"},
    {"DRAW", "Draw"},
    {"REVERSE", "Reverse"},
    {"ENDAROUND", "End Around"},
    {"QBKNEEL", "QbKneel"},
    {"OVERTOP", "Overtop"},
    {"QBSNEAK", "QbSneak"},
    {"DELAYDRAW", "Delay Draw"},
}};
constexpr TextsByWord kRunCodes = ByWord(kRunCodesTable);

void PutPassCode(const Game& game, ColumnText& column) {
  const OffensiveCall& off = game.offense;
  const CallWord& atSnap = game.drive.PlayCallAtSnap;
  const CallWord& route = off.PassRoute;
  const CallWord& call = off.OffensivePlayCall;

  if (const std::string_view named = TextOf(atSnap, kNamedPassCodes); !named.empty()) {
    column.Put(named);
  } else if (const std::string_view depth = TextOf(atSnap, kDepthCodes); !depth.empty()) {
    column.Put(depth);
    // A medium route switched from a hitch or an out is logged as called.
    const std::string_view called = game.marks.SwitchedFromRoute;
    if (atSnap.Is("MEDIUM") && game.marks.RouteSwitched == 1 && (called == "HITCH"sv || called == "OUT"sv)) {
      column.Put(called == "HITCH"sv ? "Hitch"sv : "Out"sv);
    } else {
      std::string_view word = TextOf(route, kRouteTexts);
      // Words the call table does not know, kept as their text.
      if (word.empty()) word = route == "SEAM"sv ? "Seam"sv : route == "ISOLATE"sv ? "Isolate"sv : std::string_view();
      column.Put(word);
    }
  } else {
    if (!call.empty()) column.Put(UpperAsciiLetter(call[0]));
    column.Put('-');
    column.PutLower(route);
  }

  if (call.IsOneOf({"DEFLECTL", "DEFLECTQB"})) column.Put("/tip"sv);
  if (call.Is("SCRAMBLE-PITCH")) column.Put("/pitch"sv);
  if (off.ComboPassCall == 1) column.Put("/combo"sv);
  if (off.RoutePlusOption == 1) column.Put('+');
}

// The run code; a fumbled punt snap has blanked both formation codes.
void PutRunCode(const Game& game, ColumnText& column) {
  const OffensiveCall& off = game.offense;
  const CallWord& atSnap = game.drive.PlayCallAtSnap;
  std::string_view code;
  if (atSnap.IsOneOf({"BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN"})) {
    code = "FG Bad Snap"sv;
  } else if (atSnap.IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN"})) {
    const std::string_view punt = game.drive.PuntCallOfPlay;
    code = punt == "PUNTDEEP"sv       ? "Pt-deep"sv
           : punt == "PUNTSIDELINE"sv ? "Pt-side"sv
           : punt == "PUNTPOOCH"sv    ? "Pt-pooch"sv
           : punt == "PUNTQUICK"sv    ? "Pt-quick"sv
                                      : std::string_view();
  } else {
    code = TextOf(atSnap, kRunCodes);
  }
  if (code.empty())
    column.PutLower(off.OffensivePlayCall);
  else
    column.Put(code);
  if (off.OffensivePlayCall.IsOneOf({"STRETCH", "TRAP", "OFFTACKLE", "SWEEP", "PITCH", "QUICK"})) {
    column.Put('-');
    column.Put(off.PlayDirection.view());
  }
}

void WriteOffenseCode(Game& game, DriveGridRow& row) {
  const OffensiveCall& off = game.offense;
  const bool pass = FiledAsPass(game);
  if (!pass && game.drive.PlayCallAtSnap.IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN"})) {
    row.SetColumn(DriveGridColumn::OffenseFormationCode, "  ");
    row.SetColumn(DriveGridColumn::DefenseFormationCode, "  ");
  }
  ColumnText column(row, DriveGridColumn::OffenseCode, ColumnText::Fresh{});
  if (pass)
    PutPassCode(game, column);
  else
    PutRunCode(game, column);

  if (off.AudibleOffered == 1) column.Append({"/A"});
  if (AnyOption(off)) column.Append({"/Opt"});
  if (off.ShotgunOption) column.Append({"/SG"});
  if (off.PistolOption == 1) column.Append({"/PI"});
  if (!pass && off.PlayActionOption) column.Append({"/PA"});
  if (!pass && off.RolloutOption) column.Append({"/RO"});
  if (pass && off.NDOption) column.Append({"/ND"});
  if (pass && off.QBMustPassOption) column.Append({"/NS"});
  if (off.HeadOutOfBoundsOption) column.Append({"/HO"});
  if (off.StayInOption == 1) column.Append({"/SI"});
  if (game.flow.RunSafeOption == 1) column.Append({"/RS"});
  if (pass && game.drive.ExtraBlockerCount > 0) column.Append({"/BK", FigureText(game.drive.ExtraBlockerCount)});
  if (off.RbWideFlags[1] == 1 || off.RbWideFlags[2] == 1) column.Append({"/RBw"});
  column.Write();
}

void WriteDefenseCode(Game& game, DriveGridRow& row) {
  const DefensiveCall& def = game.defense;
  const PlaySide& offense = game.Offense();
  const CallWord& call = def.DefensivePlayCall;
  ColumnText column(row, DriveGridColumn::DefenseCode);

  int doubledCount = 0;
  for (int i = 1; i <= kReceiverSlotCount; ++i) doubledCount += def.DoubledReceivers[i] != 0 ? 1 : 0;
  // "Dbl-" (unless the call is PASS) and the doubled receivers' names
  // between slashes, put straight into the column.
  const auto putDoubled = [&] {
    if (!call.Is("PASS")) column.Put("Dbl-"sv);
    bool first = true;
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      if (def.DoubledReceivers[i] == 0) continue;
      if (!first) column.Put('/');
      column.Put(TrimmedLastNameView(offense, def.DoubledReceivers[i]));
      first = false;
    }
  };
  const int keyed = def.DoubledReceiver;

  if (call.Is("BASIC")) {
    column.Set({});
    if (doubledCount > 0)
      putDoubled();
    else if (keyed != 0)
      column.Set({"Key-", TrimmedLastNameView(offense, keyed)});
    else
      column.Set({"Basic"});
  } else if (call.Is("PREVENT")) {
    column.Set({"Prevent"});
  } else if (call.Is("GOALLINE")) {
    column.Set({"Goalline"});
  } else if (call.Is("PASS")) {
    column.Set({"Pass"});
    if (doubledCount > 0) {
      column.Put('-');
      putDoubled();
    }
  } else if (call.Is("RUN")) {
    if (keyed != 0 && IsPlayer(keyed))
      column.Set({"Run-", TrimBlanks(std::string_view(offense.players[keyed].player.shortName))});
    else
      column.Set({"Run"});
  } else if (call.Is("DOUBLE")) {
    column.Set({});
    if (doubledCount == 1)
      putDoubled();
    else if (doubledCount > 1)
      column.Set({"Dbl-", FigureText(doubledCount)});
    else
      column.Set({"Basic"});
  } else if (call.Is("KEY")) {
    if (keyed != 0)
      column.Set({"Key-", TrimmedLastNameView(offense, keyed)});
    else
      column.Set({"Basic"});
  }

  if (def.BlitzerCount > 0) column.Append({"/Bz", FigureText(def.BlitzerCount), " "});
  if (def.QBSpy[game.situation.DefenseSide] != 0) column.Append({"/Spy"});
  if (def.LinePlay.IsOneOf({"LEFT", "RIGHT", "INSIDE", "OUTSIDE"})) {
    const char side = LowerAsciiLetter(def.LinePlay[0]);
    column.Append({"/L", std::string_view(&side, 1)});
  }
  if (!def.DefenseAttitude.empty() && !def.DefenseAttitude.Is("NORMAL")) {
    const char attitude = UpperAsciiLetter(def.DefenseAttitude[0]);
    column.Append({"/", std::string_view(&attitude, 1)});
  }

  if (game.kick.WatchFakes) column.Set({"Watch-Fake"});
  if (game.drive.PlayCallAtSnap.IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN"})) {
    const std::string_view choice = game.kick.PuntReturnChoice;
    if (choice == "RETURN"sv) column.Set({"Return"});
    if (choice == "LETROLL"sv) column.Set({"LetRoll"});
    if (choice == "BLOCK"sv) column.Set({"Block"});
  }
  column.Write();
}

std::string Abbreviation(const PlaySide& side) {
  return std::string(TrimBlanks(std::string_view(side.team.abbreviation)));
}

// "FXC ABC Pen  5(Smith)": the offence, the fouling side, the yards and the
// culprit.
std::string PenaltyResultText(const Game& game, const PlaySide& fouling) {
  return Abbreviation(game.Offense()) + " " + Abbreviation(fouling) + " Pen " +
         NumberText(std::abs(game.penalty.PenaltyYards)) + "(" + game.penalty.PenalizedPlayerName + ")";
}

}  // namespace

std::string PlayDisplayName(const Game& game) {
  std::string name;
  PlayLogCodesAppendDisplayName(name, game);
  return name;
}

void BuildPlaySummaryTexts(Game& game, GameEnvironment& /*env*/) {
  const auto at = static_cast<std::size_t>(game.situation.PlayIndex + 1);
  SummaryText offense(game.log.PlayOffenseFormationNames, at);
  PlayLogCodesWriteOffenseSummary(game, offense);
  offense.Finish();
  SummaryText defense(game.log.PlayDefenseFormationNames, at);
  PlayLogCodesWriteDefenseSummary(game, defense);
  defense.Finish();
}

void WritePlayLogCodes(Game& game, GameEnvironment& /*env*/) {
  DriveGridRow& row = game.log.Row(game.situation.DriveGridRowCount);
  WriteOffenseCode(game, row);
  WriteDefenseCode(game, row);
}

void WritePenaltyAndOutOfBoundsLog(Game& game, GameEnvironment& /*env*/) {
  PenaltyState& p = game.penalty;
  PlayResult& r = game.result;
  if (p.FoulCategory == "OFFPRE"sv || p.FoulCategory == "DEFPRE"sv) {
    const PlaySide& fouling = p.FoulCategory == "OFFPRE"sv ? game.Offense() : game.Defense();
    if (game.situation.FilmPlayCount >= 1) {
      FilmPlay& film = game.log.Film(game.situation.FilmPlayCount);
      film.lineCount = 2;
      film.lines.Set(
          0, FitText("Penalty " + std::string(TrimBlanks(std::string_view(fouling.team.city))), FilmPlay::kLineWidth));
      film.lines.Set(1, FitText(p.PenalizedPlayerName + " " + NumberText(std::abs(p.PenaltyYards)) + " yards",
                                FilmPlay::kLineWidth));
    }
    SetResultColumn(game, PenaltyResultText(game, fouling));
  } else if (p.FlagOnPlay && (!p.PenaltyAddedToPlay || r.PlayYards < 1)) {
    r.OutOfBounds = false;
    if (p.PenaltyYards == 0) {
      SetResultColumn(game, Abbreviation(game.Offense()) + " Pen/Offset");
    } else {
      SetResultColumn(game, PenaltyResultText(game, p.PenaltyYards < 0 ? game.Offense() : game.Defense()));
    }
  }
  if (r.OutOfBounds) AppendResultColumn(game, "/ob");
}

}  // namespace fb
