// The script of a play: it grows with the play, reads empty past its end,
// carries cues set ahead to the line they were meant for, and starts every
// play with no colours and no marks left from the last; the names of its
// cast hold up under copies and temporaries.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/CastName.h"
#include "engine/Game.h"
#include "engine/NarrationScript.h"
#include "engine/ScriptLines.h"
#include "store/BuiltInPhrases.h"
#include "support/FixtureGame.h"
#include "support/TablePhrases.h"

namespace fb {
namespace {

TEST(NarrationScript, KeepsEveryLineALongPlayWrites) {
  auto game = test::MakeFixtureGame();
  ResetNarration(*game);
  for (int k = 1; k <= 120; ++k) AppendNarrationLine(*game, "line " + std::to_string(k), k == 100 ? 1 : 0);

  const NarrationScript& script = game->narration;
  ASSERT_EQ(NarrationLineCount(*game), 120);
  EXPECT_EQ(script.Text(1), "line 1");
  EXPECT_EQ(script.Text(50), "line 50");
  EXPECT_EQ(script.Text(120), "line 120");
  EXPECT_EQ(script.Line(100).displayCode, kDefenseColoursCode);
  EXPECT_EQ(script.Line(101).displayCode, kOffenseColoursCode);

  // Outside the lines kept: an empty line with no cues, never a fault.
  for (int n : {0, -3, 121, 5000}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(script.Line(n), NarrationLine{});
  }
}

TEST(NarrationScript, CueOnTheNextLineWaitsForTheAppendThatReachesIt) {
  NarrationScript script;
  script.Append("he's back to pass");
  script.Next().crowdSound = 61;
  script.Next().crowdVolume = 1.5;
  script.Next().displayCode = kBannerDisplayCode;
  EXPECT_EQ(script.LineCount(), 1);
  EXPECT_EQ(script.Line(1).crowdSound, 0) << "the current line keeps its own cues";

  script.Append("he's got a man open");
  EXPECT_EQ(script.Line(2).crowdSound, 61);
  EXPECT_EQ(script.Line(2).crowdVolume, 1.5);
  EXPECT_EQ(script.Line(2).displayCode, kBannerDisplayCode);
  script.Append("caught");
  EXPECT_EQ(script.Line(3), NarrationLine{.text = "caught"});

  // An opened line takes the cue too, and the next replace fills it.
  script.Next().effectSound = 1;
  script.OpenLine();
  script.Replace("brought down by");
  script.ExtendAfter(" Moss");
  script.ExtendBefore("and ");
  EXPECT_EQ(script.LineCount(), 4);
  EXPECT_EQ(script.Line(4).text, "and brought down by Moss");
  EXPECT_EQ(script.Line(4).effectSound, 1);

  int tackleLine = 0;
  script.Mark(tackleLine);
  EXPECT_EQ(tackleLine, 4);

  script.DropLastLine();
  EXPECT_EQ(script.LineCount(), 3);
  EXPECT_EQ(script.Text(4), "");
}

TEST(NarrationScript, WritingToAnEmptyScriptOpensTheFirstLine) {
  NarrationScript replaced;
  replaced.Replace("Kick away");
  NarrationScript extended;
  extended.ExtendAfter("high kick");
  for (const NarrationScript* script : {&replaced, &extended}) {
    EXPECT_EQ(script->LineCount(), 1);
    EXPECT_FALSE(script->Text(1).empty());
  }
}

// The script copies a text into its own line rather than taking a string
// made for it, so a text that views the script must survive the script
// growing, a kept line starting over and the line being written itself.
TEST(NarrationScript, ATextViewingTheScriptItselfIsWrittenWhole) {
  // Short texts live inside the line, so growing the script moves them.
  for (const std::string first : {"short", "a line well past a string's own room"}) {
    SCOPED_TRACE(first);
    NarrationScript script;
    script.Append(first);
    for (int n = 2; n <= 40; ++n) script.Append(std::string_view(script.Text(n - 1)));
    EXPECT_EQ(script.Text(40), first);

    // A reset leaves the lines' storage to the next play: a view kept of an
    // old line is its text until the line is written over.
    const std::string_view kept = script.Text(1);
    script.Reset();
    script.Append(kept);
    EXPECT_EQ(script.Text(1), first);
    const std::string_view again = script.Text(1);
    script.Reset();
    script.Replace(again);
    EXPECT_EQ(script.Text(1), first);

    // The current line, and a line cued ahead with a text of its own.
    script.Replace(std::string_view(script.Text(1)).substr(1));
    EXPECT_EQ(script.Text(1), first.substr(1));
    script.Next().text = first;
    script.Append(std::string_view(script.Next().text).substr(2));
    EXPECT_EQ(script.LineCount(), 2);
    EXPECT_EQ(script.Text(2), first.substr(2));
  }
}

// A line's text lives in the line up to its room and in a string of its own
// past it: each edit reads as the same edit of a string, across the room's
// edge both ways and when the text edited is a view of the line itself.
TEST(ScriptText, EditsReadAsAStringsAcrossTheRoomsEdge) {
  const std::string room(ScriptText::kRoom, 'r');
  struct Edit {
    const char* name;
    void (*text)(ScriptText&);
    void (*plain)(std::string&);
  };
  const Edit edits[] = {
      // Letters that differ along the text, so that a stale room shows.
      {"fills the room",
       [](ScriptText& t) {
         std::string letters;
         for (std::size_t i = 0; i + 1 < ScriptText::kRoom; ++i) letters += static_cast<char>('a' + i % 26);
         t = letters;
       },
       [](std::string& s) {
         s.clear();
         for (std::size_t i = 0; i + 1 < ScriptText::kRoom; ++i) s += static_cast<char>('a' + i % 26);
       }},
      {"one more fits", [](ScriptText& t) { t += '#'; }, [](std::string& s) { s += '#'; }},
      {"a piece of itself goes past",
       [](ScriptText& t) { t.append(std::string_view(t).substr(3, 10)); },
       [](std::string& s) { s.append(s.substr(3, 10)); }},
      {"and again, long", [](ScriptText& t) { t.append(std::string_view(t)); },
       [](std::string& s) { s.append(std::string(s)); }},
      {"a piece of its long self", [](ScriptText& t) { t.assign(std::string_view(t).substr(7)); },
       [](std::string& s) { s = s.substr(7); }},
      {"cut back into the room", [](ScriptText& t) { t.resize(20); }, [](std::string& s) { s.resize(20); }},
      {"a piece of itself in the room", [](ScriptText& t) { t.assign(std::string_view(t).substr(5)); },
       [](std::string& s) { s = s.substr(5); }},
      {"words before, past the room", [](ScriptText& t) { t.insert(0, std::string(60, 'i')); },
       [](std::string& s) { s.insert(0, std::string(60, 'i')); }},
      {"cut, still past the room", [](ScriptText& t) { t.resize(ScriptText::kRoom + 3); },
       [](std::string& s) { s.resize(ScriptText::kRoom + 3); }},
      {"padded with nulls", [](ScriptText& t) { t.resize(ScriptText::kRoom + 9); },
       [](std::string& s) { s.resize(ScriptText::kRoom + 9); }},
      {"cleared", [](ScriptText& t) { t.clear(); }, [](std::string& s) { s.clear(); }},
      {"a long text after a clear", [](ScriptText& t) { t.append(std::string(ScriptText::kRoom + 1, 'c')); },
       [](std::string& s) { s.append(std::string(ScriptText::kRoom + 1, 'c')); }},
  };
  ScriptText text;
  std::string plain;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.text(text);
    edit.plain(plain);
    EXPECT_EQ(text.view(), plain);
    EXPECT_EQ(text.size(), plain.size());
    const ScriptText copy = text;
    EXPECT_EQ(copy, text);
  }

  // A line kept from an earlier play with a long text starts over empty and
  // takes a join in its room.
  NarrationScript script;
  script.Append(room + room);
  script.Reset();
  AppendLine(script, {"tackled by ", "Smith"});
  EXPECT_EQ(script.Text(1), "tackled by Smith");
  script.ExtendBefore(room);
  script.ExtendAfter("!");
  EXPECT_EQ(script.Text(1), room + "tackled by Smith!");
  // A line cued ahead keeps its cue, and a piece may view its own text.
  script.Next().text = "cued ahead";
  script.Next().crowdSound = 3;
  AppendLine(script, {"<", script.Next().text, ">"});
  EXPECT_EQ(script.Text(2), "<cued ahead>");
  EXPECT_EQ(script.Line(2).crowdSound, 3);
}

// A drawn text with anything but blanks in it is said as drawn, blanks and
// all; an empty or blank one gives way to the built-in phrase.
TEST(NarrationScript, APhraseIsTheDrawnTextUnlessItIsBlank) {
  constexpr int kId = 23;
  const std::string_view builtIn = BuiltInPhrase(kId);
  struct Case {
    std::string drawn;
    std::string_view said;
  };
  const Case cases[] = {
      {"fades back", "fades back"}, {" fades back", " fades back"}, {"fades back ", "fades back "},
      {"   x", "   x"},             {"", builtIn},                  {"   ", builtIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.drawn + "]");
    test::TablePhrases phrases;
    phrases.Word(kId, c.drawn);
    NarrationScript script;
    phrases.DrawAsStored(script.CurrentPhrases);
    EXPECT_EQ(script.PhraseView(kId), c.said);
    EXPECT_EQ(script.Phrase(kId), c.said);
  }
}

TEST(NarrationScript, LinesToComeTakeTheCuedColoursUntilTheirOwn) {
  NarrationScript script;
  script.Append("there is a fight on the field");
  script.CueLinesToCome(kDefenseColoursCode);
  script.OpenLine();
  script.Append("later");
  EXPECT_EQ(script.Line(1).displayCode, kOffenseColoursCode);
  EXPECT_EQ(script.Line(2).displayCode, kDefenseColoursCode);
  EXPECT_EQ(script.Line(3).displayCode, kDefenseColoursCode);
}

// A play that showed lines in the other side's colours, a banner and marked
// lines leaves none of it to the next play, whichever reset it meets first.
TEST(NarrationScript, EachPlayStartsWithNoColoursAndNoMarks) {
  auto game = test::MakeFixtureGame();
  const auto playWithCodes = [](Game& g) {
    ResetNarration(g);
    AppendNarrationLine(g, "it's a fumble!", kDefenseColoursCode);
    g.narration.CueLinesToCome(kDefenseColoursCode);
    AppendNarrationLine(g, "Two Minute Warning", kBannerDisplayCode);
    g.narration.Next().displayCode = kBannerDisplayCode;
    g.narration.At(2).hurtSide = 2;
    NarrationScript& s = g.narration;
    s.Mark(s.FlagLine);
    s.Mark(s.NarrationEventLine2);
    s.Mark(s.NarrationSnapLine);
    s.Mark(s.NarrationPlayEndLine);
    s.NarrationFirstLine = 2;
    s.cast.TacklerName = "Moss";
  };
  const auto expectFresh = [](const Game& g) {
    const NarrationScript& s = g.narration;
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(s.Line(n).displayCode, kOffenseColoursCode) << n;
      EXPECT_EQ(s.Line(n).hurtSide, 0) << n;
    }
    EXPECT_EQ(s.FlagLine, 0);
    EXPECT_EQ(s.NarrationEventLine2, 0);
    EXPECT_EQ(s.NarrationSnapLine, 0);
    EXPECT_EQ(s.NarrationPlayEndLine, 0);
    EXPECT_EQ(s.NarrationFirstLine, 1);
  };

  playWithCodes(*game);
  ClearPlayResultState(*game);
  EXPECT_EQ(game->narration.Text(2), "Two Minute Warning") << "the finished play's words stay to be read";
  EXPECT_TRUE(game->narration.cast.TacklerName.empty());
  expectFresh(*game);

  playWithCodes(*game);
  ResetNarration(*game);
  EXPECT_EQ(NarrationLineCount(*game), 0);
  for (int k = 0; k < 3; ++k) game->narration.Append("next play");
  expectFresh(*game);
}

// The end of a play and the next snap both clear the marks, and the second
// finds them clear unless a line was handed out between: whichever way a mark
// is written after the first clear, the second clears it, and the lines to
// come are back in the offence's colours.
TEST(NarrationScript, AMarkWrittenAfterAClearGoesAtTheNext) {
  struct Case {
    const char* way;
    void (*write)(NarrationScript&);
  };
  const Case cases[] = {
      {"a written line", [](NarrationScript& s) { s.At(1).hurtSide = 2; }},
      {"the current line", [](NarrationScript& s) { s.Current().seriousInjuryPlayer = 4; }},
      {"a line cued ahead", [](NarrationScript& s) { s.Next().displayCode = kBannerDisplayCode; }},
      {"a line past the script's own", [](NarrationScript& s) { s.At(6).hurtPlayer = 3; }},
      {"an opened line", [](NarrationScript& s) { s.OpenLine().displayCode = kDefenseColoursCode; }},
      {"an opened kept line", [](NarrationScript& s) { s.OpenKeptLine()->seriousInjurySide = 1; }},
      {"the lines to come", [](NarrationScript& s) { s.CueLinesToCome(kDefenseColoursCode); }},
  };
  for (const Case& c : cases) {
    NarrationScript s;
    // Lines kept past those in use, as after any earlier play.
    for (int k = 0; k < 4; ++k) s.Append("earlier play");
    s.Reset();
    s.Append("tackled at the 30");
    s.Append("second down");
    s.ClearMarks();
    s.Append("after the play");
    c.write(s);
    s.ClearMarks();
    s.Append("next snap");
    for (int n = 1; n <= s.LineCount(); ++n) {
      const NarrationLine& line = s.Line(n);
      EXPECT_EQ(line.displayCode, kOffenseColoursCode) << c.way << ", line " << n;
      EXPECT_EQ(line.hurtSide + line.hurtPlayer + line.seriousInjurySide + line.seriousInjuryPlayer, 0)
          << c.way << ", line " << n;
    }
    EXPECT_EQ(s.At(6).hurtPlayer, 0) << c.way;
  }
}

// A script keeps its lines' storage from play to play: after the reset, a
// shorter play must read line for line as it would on a new script, with
// nothing of the longer play's texts, cues or marks past its own lines.
TEST(NarrationScript, AResetScriptReadsAsANewOne) {
  const auto shortPlay = [](NarrationScript& s) {
    s.Next().crowdSound = 7;
    s.Append("first");
    // Joined straight into the room of the line kept past the lines in use.
    AppendLine(s, {"joined ", "in place"});
    s.CueLinesToCome(kDefenseColoursCode);
    s.OpenLine();
    s.ExtendAfter("opened");
    s.At(5).effectSound = 3;
    s.Append("third");
    // Past the nine lines the reused script keeps: some start over, some
    // are made.
    s.At(11).crowdSound = 2;
  };
  NarrationScript reused;
  for (int k = 1; k <= 9; ++k) {
    NarrationLine& line = reused.At(k);
    line = NarrationLine{"long play line " + std::to_string(k), kBannerDisplayCode, 4, 5, 0.5, 1, 2, 2, 3};
  }
  for (int k = 1; k <= 9; ++k) reused.Append("written " + std::to_string(k));
  reused.CueLinesToCome(kDefenseColoursCode);
  reused.Reset();
  shortPlay(reused);
  NarrationScript fresh;
  shortPlay(fresh);

  ASSERT_EQ(reused.LineCount(), fresh.LineCount());
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(reused.Line(n), fresh.Line(n)) << n;
  reused.ClearCrowdSounds();
  fresh.ClearCrowdSounds();
  reused.ClearMarks();
  fresh.ClearMarks();
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(reused.Line(n), fresh.Line(n)) << n;
}

// A line joined straight into the script reads as the same pieces joined with
// +, also when a piece views one of the script's own lines (which the write
// overwrites, or moves as the script grows) and when the join is longer than
// the room it is put together in, from its first piece or only part-way.
TEST(NarrationScript, LinesJoinedInPlaceReadAsTheirPiecesJoinedWithPlus) {
  const std::string longName(250, 'x');
  const std::string halfName(100, 'z');
  NarrationScript joined;
  NarrationScript plus;
  joined.Append("tackled by Smith");
  plus.Append("tackled by Smith");

  ReplaceLine(joined, {joined.Current().text, " at the ", "30"});
  plus.Replace(plus.Current().text + " at the " + "30");
  for (int k = 0; k < 40; ++k) {
    AppendLine(joined, {joined.Current().text, "!"});
    plus.Append(plus.Current().text + "!");
  }
  ReplaceLine(joined, {longName, " is brought down by ", joined.Current().text});
  plus.Replace(longName + " is brought down by " + plus.Current().text);
  AppendLine(joined, {"tackled by ", halfName, " and ", halfName});
  plus.Append("tackled by " + halfName + " and " + halfName);
  AppendLine(joined, {"", joined.Text(1), ""});
  plus.Append(plus.Text(1));

  ASSERT_EQ(joined.LineCount(), plus.LineCount());
  for (int n = 1; n <= plus.LineCount(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(joined.Line(n), plus.Line(n));
  }
}

// Pieces are copied by moves fixed for each band of lengths: a piece of any
// length, at any place in the join, comes out whole.
TEST(NarrationScript, PiecesOfEveryLengthJoinWhole) {
  std::string text;
  for (int i = 0; i < 64; ++i) text += static_cast<char>('a' + i % 26);
  NarrationScript joined;
  for (std::size_t n = 0; n <= 60; ++n) {
    SCOPED_TRACE(n);
    const std::string_view piece = std::string_view(text).substr(64 - n);
    AppendLine(joined, {piece, "|", piece});
    EXPECT_EQ(joined.Current().text, std::string(piece) + "|" + std::string(piece));
    ReplaceLine(joined, {"<", piece});
    EXPECT_EQ(joined.Current().text, "<" + std::string(piece));
  }
}

// A line worded on the stack reads as the same pieces joined with + and +=,
// also when it outgrows its room part-way and when a piece views the line
// itself.
TEST(LineText, ReadsAsItsPiecesJoinedWithPlus) {
  const std::string longName(120, 'y');
  LineText line;
  std::string plus;
  EXPECT_TRUE(line.empty());
  line.Set({"short ", "cross"});
  plus = std::string("short ") + "cross";
  EXPECT_EQ(line.View(), plus);
  line.Add({" to ", longName});
  plus += " to " + longName;
  EXPECT_EQ(line.View(), plus);
  line.Add({" and ", longName, "!"});  // past the room on the stack
  plus += " and " + longName + "!";
  EXPECT_EQ(line.View(), plus);
  EXPECT_EQ(line.size(), plus.size());
  line.Set({"he throws to ", line.View().substr(0, 5)});
  plus = "he throws to " + plus.substr(0, 5);
  EXPECT_EQ(line.View(), plus);
  line.Set({line.View(), line.View()});
  plus = plus + plus;
  EXPECT_EQ(line.View(), plus);

  // Pieces viewing the line added while it is on the stack, then past its
  // room part-way through the pieces, then to the spilled line.
  LineText own;
  std::string ownPlus = "pass to Dunmore";
  own.Set({ownPlus});
  own.Add({" again ", own.View(), "!"});
  ownPlus += " again " + ownPlus + "!";
  EXPECT_EQ(own.View(), ownPlus);
  own.Add({own.View(), " and ", longName});
  ownPlus += ownPlus + " and " + longName;
  EXPECT_EQ(own.View(), ownPlus);
  own.Add({" then ", own.View().substr(0, 6)});
  ownPlus += " then " + ownPlus.substr(0, 6);
  EXPECT_EQ(own.View(), ownPlus);
}

// A line worded in turns writes only its last wording, with what was added
// to it, into the current line, even one too long for the join's room; a
// wording of more pieces than it keeps is refused rather than cut.
TEST(LinePieces, WritesTheLastWordingAndWhatWasAdded) {
  const std::string longName(200, 'y');
  NarrationScript script;
  script.Append("an earlier wording");
  LinePieces line;
  EXPECT_TRUE(line.empty());
  line.Set({"Dunmore", " fades back to pass"}).Set({"short ", "cross"}).Add({" to ", "Pratt"}).Add({"!"});
  EXPECT_EQ(line.size(), std::string_view("short cross to Pratt!").size());
  ReplaceLine(script, line);
  EXPECT_EQ(script.LineCount(), 1);
  EXPECT_EQ(script.Current().text, "short cross to Pratt!");

  line.Set({"", ""});
  EXPECT_TRUE(line.empty());
  ReplaceLine(script, line);
  EXPECT_EQ(script.Current().text, "");

  line.Set({longName, " back to pass"});
  ReplaceLine(script, line);
  EXPECT_EQ(script.Current().text, longName + " back to pass");

  line.Set({"a", "b", "c", "d", "e", "f"});
  EXPECT_THROW(line.Add({"g", "h", "i"}), std::length_error);
}

// A cast name either points at text that outlives it or holds its own: an
// assigned temporary, a copy and a move always hold their own text, and a
// name given a piece of itself keeps the right text in its room and past it.
const std::string kCastShort = "Dunmore";
const std::string kCastLong = "Featherstonehaugh-Worthington";  // past the name's own room

TEST(CastName, AnAssignedTemporaryIsCopiedInOrPastTheRoom) {
  for (const std::string& text : {kCastShort, kCastLong}) {
    SCOPED_TRACE(text);
    CastName name;
    {
      std::string temporary = text;
      name = temporary;
      temporary.assign(40, 'x');
    }
    EXPECT_EQ(name, text);
    EXPECT_TRUE(name.OwnsText());
    // Each way into the other: room to heap, heap to room, heap to a longer heap.
    name = text == kCastShort ? kCastLong : kCastShort;
    EXPECT_EQ(name, text == kCastShort ? kCastLong : kCastShort);
    name = kCastLong + kCastLong;
    EXPECT_EQ(name, kCastLong + kCastLong);
  }
}

TEST(CastName, CopiesAndMovesOfAReferredNameHoldTheirOwnText) {
  for (const std::string& text : {kCastShort, kCastLong}) {
    SCOPED_TRACE(text);
    std::string roster = text;
    CastName referred;
    referred.Refer(roster);
    ASSERT_EQ(referred.data(), roster.data());

    CastName copied(referred);
    CastName assigned;
    assigned = referred;
    CastName forMove;
    forMove.Refer(roster);
    CastName moved(std::move(forMove));
    CastName moveAssigned;
    moveAssigned = std::move(referred);
    roster.assign(60, 'z');  // reallocates: a name still pointing here would read freed text
    for (const CastName* name : {&copied, &assigned, &moved, &moveAssigned}) {
      EXPECT_EQ(*name, text);
      EXPECT_TRUE(name->OwnsText());
    }
  }
}

TEST(CastName, APieceOfItselfAndAClearedReference) {
  for (const std::string& text : {kCastShort, kCastLong}) {
    SCOPED_TRACE(text);
    CastName name;
    name = text;
    name = name.View().substr(2);
    EXPECT_EQ(name, text.substr(2));
    name = name.View().substr(0, 3);
    EXPECT_EQ(name, text.substr(2, 3));

    name.Refer(text);
    name.clear();
    EXPECT_TRUE(name.empty());
    name = "Ives";
    EXPECT_EQ(name, "Ives");
    EXPECT_EQ(name + " to " + name, "Ives to Ives");
  }
}

}  // namespace
}  // namespace fb
