#include "postgame/RecordBookUpdate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__AVX2__)
#include <immintrin.h>
#endif
#endif

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/stats/GameRecords.h"
#include "engine/stats/StatLists.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/RecordBookImage.h"

namespace fb {

// What a game offers a record book outlives the game, and so its parts
// have names beyond this file.
namespace record_offer {

// How a figure earns a place against the value in place 5.
enum class Entry {
  EqualOrAbove,
  Above,
  // Stored as 9999 minus the figure; a blank place 5 always takes it.
  Fewest,
};

// The leading number of a text, blanks ignored: " 1985" is 1985, "10-05-1985"
// is 10, a text without digits 0.
long long LeadingNumber(std::string_view text) {
  long long value = 0;
  bool negative = false;
  bool started = false;
  for (const char c : text) {
    if (c == ' ') continue;
    if (!started && (c == '-' || c == '+')) {
      negative = c == '-';
      started = true;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    started = true;
    value = std::min(value * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  return negative ? -value : value;
}

// Whether the fields of an entry just encoded read back as they are: a
// number always does, and a text does when it fits its field and ends in no
// padding, which the read drops.
struct ReadBackFields {
  bool asTheyAre = true;
  void Integer(int /*offset*/, const std::int16_t& /*value*/) {}
  template <class Field>
  void Text(int /*offset*/, int width, const Field& value) {
    const std::string_view text = value;
    asTheyAre = asTheyAre && text.size() <= static_cast<std::size_t>(std::max(width, 0)) &&
                (text.empty() || !IsPadding(static_cast<std::uint8_t>(text.back())));
  }
};

// Writes an entry's value alone into its stored bytes.
struct StoredValue {
  std::span<std::uint8_t> bytes;
  void Integer(int offset, const std::int16_t& value) { RecordWriter(bytes).Integer(offset, value); }
  template <class Field>
  void Text(int /*offset*/, int /*width*/, const Field& /*value*/) {}
};

// Writes the holder's name alone into an entry's stored bytes, and tells
// whether it reads back as it is.
struct NameField {
  const void* name;
  std::span<std::uint8_t> bytes;
  bool readsBack = true;
  void Integer(int /*offset*/, const std::int16_t& /*value*/) {}
  template <class Field>
  void Text(int offset, int width, const Field& value) {
    if (static_cast<const void*>(&value) != name) return;
    StoreText(&bytes[static_cast<std::size_t>(offset)], width, value);
    ReadBackFields fields;
    fields.Text(offset, width, value);
    readsBack = fields.asTheyAre;
  }
};

// A name's length (all but its low byte dropped) beside its first character:
// two names of different keys differ, and a season's places are held against
// a holder's name by their keys first, four places in one word.
std::uint16_t NameKey(const RecordBookText<10>& name) {
  return static_cast<std::uint16_t>(((name.size() & 0xFFU) << 8) | static_cast<unsigned char>(name.data()[0]));
}

// Who holds a figure, as the book writes it: the entry each of his figures
// makes but for its value, encoded once over a blank record. Hundreds of a
// game's figures take a place, and each would otherwise be encoded and read
// back on its own.
struct Holder {
  Holder(std::string_view name, std::string_view team, std::string_view date) {
    entry.RecordHolder = name;
    entry.RecordTeam = team;
    entry.RecordDate = date;
    season = LeadingNumber(date);
    std::array<std::uint8_t, RecordBookEntry::kLength> bytes{};
    EncodeRecordBookEntry(entry, bytes);
    entry.stored = bytes;
    ReadBackFields fields;
    RecordBookEntry::Describe(fields, std::as_const(entry));
    readsBack = fields.asTheyAre;
    nameKey = NameKey(entry.RecordHolder);
  }
  // The holder `unnamed`, a holder of an empty name, gives for `name`: only
  // the name's field is encoded anew. The players of a side share their
  // team and date, and each would otherwise encode and check them again.
  Holder(const Holder& unnamed, std::string_view name)
      : entry(unnamed.entry), season(unnamed.season), readsBack(unnamed.readsBack) {
    entry.RecordHolder = name;
    NameField field{&entry.RecordHolder, entry.stored};
    RecordBookEntry::Describe(field, std::as_const(entry));
    readsBack = readsBack && field.readsBack;
    nameKey = NameKey(entry.RecordHolder);
  }
  RecordBookEntry entry;
  // The season a season record's date names.
  long long season = 0;
  // The fields are what a decode of the stored bytes gives.
  bool readsBack = true;
  std::uint16_t nameKey = 0;
};

// The player kinds of a single game; a season's are the same figures.
constexpr std::size_t kPlayerKindCount = 63;

// Players' figures as held against the book, and who would hold them: a
// kind's figures lie side by side, one per line, as a kind takes every
// line in turn and passes over nearly all of them.
struct OfferedLines {
  // A line for every slot of both sides at most.
  static constexpr std::size_t kMostLines = 2 * static_cast<std::size_t>(kMaxPlayerSlot);

  OfferedLines() { holders.reserve(kMostLines); }

  std::span<const std::int16_t> OfKind(std::size_t kind) const {
    return {byKind.get() + kind * kMostLines, holders.size()};
  }

  std::vector<Holder> holders;
  // Kind by kind, room for the most lines each; only the lines' places are
  // ever written or read.
  std::unique_ptr<std::int16_t[]> byKind =
      std::make_unique_for_overwrite<std::int16_t[]>(kPlayerKindCount * kMostLines);
  // The holders' name keys side by side, line by line, so that a season's
  // run of figures finds the few holders who may stand above it eight
  // lines at a time.
  std::unique_ptr<std::uint16_t[]> nameKeys = std::make_unique_for_overwrite<std::uint16_t[]>(kMostLines);
};

// A team figure held against the book, as stored, and who would hold it.
struct TeamFigure {
  int kind;
  RecordSpan span;
  Entry rule;
  std::int16_t value;
  std::size_t holder;
};

}  // namespace record_offer

namespace {

using record_offer::Entry;
using record_offer::Holder;
using record_offer::LeadingNumber;
using record_offer::NameKey;
using record_offer::OfferedLines;
using record_offer::ReadBackFields;
using record_offer::StoredValue;
using record_offer::TeamFigure;

constexpr int kFewestBase = 9999;
constexpr int kSeasonKindOffset = 100;
constexpr int kWinsKind = 201;
constexpr int kLossesKind = 202;
constexpr int kOpponentKindOffset = 47;

// Kick-return yards past these are taken for a fault of the figures, not a
// performance, when held against the book.
constexpr int kGameKickReturnYardLimit = 500;
constexpr int kSeasonKickReturnYardLimit = 2500;

std::int16_t ToStored(int value) {
  return static_cast<std::int16_t>(
      std::clamp(value, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

// The places of a kind, the best first. Each half of the book holds its
// kinds place by place, so a kind's places lie one half's kinds apart: a game
// offers the book thousands of figures, and the places are found from the
// first, not looked up or listed one by one.
class KindPlaces {
 public:
  explicit KindPlaces(RecordBookEntry* first) : first_(first) {}
  static constexpr std::size_t size() { return kRecordPlaces; }
  RecordBookEntry* operator[](std::size_t place) const { return first_ + place * kPlayerRecordKinds; }
  RecordBookEntry* back() const { return (*this)[size() - 1]; }
  // The place of an entry of the kind.
  std::size_t PlaceOf(const RecordBookEntry* entry) const {
    return static_cast<std::size_t>(entry - first_) / kPlayerRecordKinds;
  }

 private:
  RecordBookEntry* first_;
};

KindPlaces PlacesOf(RecordBook& book, int kind) { return KindPlaces(&book.At(1, kind)); }

// Marks the records of a book an update writes or moves, and of those the
// ones whose entry stands as its stored bytes: one the book held before the
// update, as it was, or one written afresh whose fields read back as they
// are. Every entry the update leaves alone stands so.
class ChangeMarks {
 public:
  ChangeMarks(const RecordBook& book, RecordSet& changed, RecordSet& asStored)
      : first_(book.Records().data()), changed_(changed), asStored_(asStored) {}
  void Mark(const RecordBookEntry* entry) { MarkAsStored(Index(entry), false); }
  // An entry that stood as its stored bytes stays so wherever it goes.
  void MarkAsStored(std::size_t index, bool asStored) {
    changed_[index] = true;
    asStored_[index] = asStored;
  }
  bool AsStored(std::size_t index) const { return !changed_[index] || asStored_[index]; }

  // The sets are indexed without the range test of set() and test(): an
  // entry of the book is always in range, and every place of a kind in play
  // is asked and most are marked. A kind's places are indexed from its
  // first: an entry's index is a division by the entry's size.
  std::size_t Index(const RecordBookEntry* entry) const { return static_cast<std::size_t>(entry - first_); }

 private:
  const RecordBookEntry* first_;
  RecordSet& changed_;
  RecordSet& asStored_;
};

// Whether a figure takes the last place, which holds `last` for `holder`.
bool Qualifies(int last, std::string_view holder, Entry rule, int value) {
  switch (rule) {
    case Entry::EqualOrAbove:
      return value >= last;
    case Entry::Above:
      return value > last;
    case Entry::Fewest:
      return value >= last || TrimBlanks(holder).empty();
  }
  return false;
}

// Made afresh, as an empty entry given the figure, in the place's own
// storage, its stored bytes what it encodes to.
void WriteFresh(RecordBookEntry& placed, std::int16_t value, const Holder& holder) {
  placed = holder.entry;
  placed.RecordValue = value;
  StoredValue stored{placed.stored};
  RecordBookEntry::Describe(stored, std::as_const(placed));
}

// A kind's places while figures are held against them, the best first. Each
// place stands for an entry the book holds, or for a figure and its holder
// not written yet: the figures of a game rise past one another by moving
// these stand-ins, and the book's entries, texts and all, are moved or
// written once, when the kind is done.
class PlacesInPlay {
 public:
  // The places' name keys are kept for a season's figures alone, which look
  // for their holder among the places: a single game's never do, and for
  // their kinds, most of those in play, the keys were worked out for nothing.
  PlacesInPlay(const KindPlaces& places, RecordSpan span) : places_(places) {
    if (span == RecordSpan::Season) {
      for (std::size_t p = 0; p < places.size(); ++p)
        standing_[p] = {places[p]->RecordValue, NameKey(places[p]->RecordHolder), places[p], nullptr, places[p]};
      KeepShownKeys();
    } else {
      for (std::size_t p = 0; p < places.size(); ++p)
        standing_[p] = {places[p]->RecordValue, 0, places[p], nullptr, places[p]};
    }
    aboveOrdered_ = AboveInOrder();
  }

  std::int16_t Value(std::size_t place) const { return standing_[place].value; }
  // The keys of the names places 1 to 4 show, place 1's in the low lane.
  // Kept by a season's places alone: a single game's figures never look for
  // their holder among them.
  std::uint64_t ShownKeys() const { return shownKeys_; }
  // Who holds the last place.
  std::string_view LastHolder() const {
    return standing_.back().shown->RecordHolder;
  }

  // The places before the last are in order and above `value`.
  bool OrderedDownTo(std::int16_t value) const {
    return aboveOrdered_ && standing_[standing_.size() - 2].value >= value;
  }

  // Where a qualifying figure goes before the places are put in order: the
  // last place, or over a season the holder's own entry of that season.
  std::size_t TargetPlace(RecordSpan span, const Holder& holder) const {
    std::size_t target = standing_.size() - 1;
    if (span != RecordSpan::Season) return target;
    // The places whose names are as long as his and start as his are found
    // without a branch, their keys against his four at a time: nearly every
    // place fails that already, and asked place by place, the name's test
    // went either way from one to the next.
#if defined(__SSE2__)
    // One compare of the four keys' lanes with his key in each: the lanes
    // worked out in a word took twice the steps, for each figure of a
    // season's run. The mask keeps a bit of each of places 1 to 4.
    const __m128i equal = _mm_cmpeq_epi16(_mm_cvtsi64_si128(static_cast<long long>(shownKeys_)),
                                          _mm_set1_epi16(static_cast<short>(holder.nameKey)));
    for (auto candidates = static_cast<unsigned>(_mm_movemask_epi8(equal)) & 0x55U; candidates != 0;
         candidates &= candidates - 1) {
      const auto place = static_cast<std::size_t>(std::countr_zero(candidates)) / 2;
      if (HeldBy(standing_[place], holder)) target = place;
    }
    return target;
#else
    // A lane of the difference is zero, its top bit set below, only where
    // the keys are equal.
    constexpr std::uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFULL;
    const std::uint64_t differ = shownKeys_ ^ (holder.nameKey * 0x0001000100010001ULL);
    std::uint64_t candidates = ~(((differ & kLow15) + kLow15) | differ | kLow15);
    for (; candidates != 0; candidates &= candidates - 1) {
      const auto place = static_cast<std::size_t>(std::countr_zero(candidates)) / 16;
      if (HeldBy(standing_[place], holder)) target = place;
    }
    return target;
#endif
  }

  // The figure put in its place, each place then taking the stand-in the
  // sort gives it: most figures take the last place, and the places stay in
  // order.
  void Place(RecordSpan span, std::int16_t value, const Holder& holder) {
    placed_ = true;
    const std::size_t target = TargetPlace(span, holder);
    const StandIn placed{value, holder.nameKey, nullptr, &holder, &holder.entry};
    constexpr std::size_t kLast = kRecordPlaces - 1;
    // A figure that takes the last place leaves the places above it as they
    // were.
    if (target != kLast) {
      standing_[target] = placed;
      aboveOrdered_ = AboveInOrder();
    }
    if (aboveOrdered_) {
      // Nearly always the last place alone is out of order. Over places in
      // order, the sort below swaps only with the last, and its other
      // comparisons are left out; ties fall as it leaves them.
#if defined(__AVX2__)
      // A stand-in is one wide register: what the last place holds is
      // carried past the places above, each taking it where it holds less,
      // by blends in place of the swaps. Which places those are depends on
      // where the figure falls, and as branches their tests missed about
      // once a figure placed.
      __m256i carried = target == kLast ? Wide(placed) : Load(standing_[kLast]);
      for (std::size_t p = 0; p < kLast; ++p) {
        const __m256i here = Load(standing_[p]);
        const __m256i less = _mm256_broadcastw_epi16(_mm256_castsi256_si128(_mm256_cmpgt_epi16(carried, here)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&standing_[p]), _mm256_blendv_epi8(here, carried, less));
        carried = _mm256_blendv_epi8(carried, here, less);
      }
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(&standing_[kLast]), carried);
#else
      if (target == kLast) standing_[kLast] = placed;
      for (std::size_t p = 0; p < kLast; ++p)
        if (standing_[p].value < standing_[kLast].value) std::swap(standing_[p], standing_[kLast]);
#endif
    } else {
      if (target == kLast) standing_[kLast] = placed;
      for (std::size_t p = 0; p < standing_.size(); ++p)
        for (std::size_t i = p + 1; i < standing_.size(); ++i)
          if (standing_[p].value < standing_[i].value) std::swap(standing_[p], standing_[i]);
    }
    aboveOrdered_ = true;
    if (span == RecordSpan::Season) KeepShownKeys();
  }

  // The last place takes a figure outright.
  void PutLast(std::int16_t value, const Holder& holder) {
    placed_ = true;
    standing_.back() = {value, holder.nameKey, nullptr, &holder, &holder.entry};
  }

  // The book takes what the places came to; a place that holds what it held
  // is left alone.
  void WriteBack(ChangeMarks& marks) {
    // Most kinds take none of a game's figures.
    if (!placed_) return;
    const std::size_t first = marks.Index(places_[0]);
    const auto index = [first](std::size_t place) { return first + place * kPlayerRecordKinds; };
    bool down = true;
    for (std::size_t p = 0; p < standing_.size(); ++p) {
      const RecordBookEntry* entry = standing_[p].entry;
      if (entry != nullptr && entry != places_[p] && PlaceOf(entry) > p) down = false;
    }
    if (down) {
      // The figures took places above the entries they passed, as nearly
      // always: from the bottom up, each entry that moves goes straight to
      // its place, whose own entry has moved down already or leaves the book.
      // The place it comes from is above it and not marked yet, so its marks
      // are still the book's: they are read as each entry moves, not taken
      // for every place first, where most places of a book filling up are
      // written afresh.
      for (std::size_t p = standing_.size(); p-- > 0;) {
        const RecordBookEntry* entry = standing_[p].entry;
        if (entry == nullptr || entry == places_[p]) continue;
        const std::size_t from = PlaceOf(entry);
        *places_[p] = std::move(*places_[from]);
        marks.MarkAsStored(index(p), marks.AsStored(index(from)));
      }
    } else {
      std::array<bool, kRecordPlaces> asStored{};
      for (std::size_t p = 0; p < standing_.size(); ++p) asStored[p] = marks.AsStored(index(p));
      std::array<std::optional<RecordBookEntry>, kRecordPlaces> moving;
      for (std::size_t p = 0; p < standing_.size(); ++p) {
        const RecordBookEntry* entry = standing_[p].entry;
        if (entry == nullptr || entry == places_[p]) continue;
        const std::size_t from = PlaceOf(entry);
        moving[from].emplace(std::move(*places_[from]));
      }
      for (std::size_t p = 0; p < standing_.size(); ++p) {
        const RecordBookEntry* entry = standing_[p].entry;
        if (entry == nullptr || entry == places_[p]) continue;
        const std::size_t from = PlaceOf(entry);
        *places_[p] = std::move(*moving[from]);
        marks.MarkAsStored(index(p), asStored[from]);
      }
    }
    for (std::size_t p = 0; p < standing_.size(); ++p) {
      const StandIn& s = standing_[p];
      if (s.entry != nullptr) continue;
      WriteFresh(*places_[p], s.value, *s.holder);
      marks.MarkAsStored(index(p), s.holder->readsBack);
    }
  }

 private:
  // Without initializers of its own: the places are all set as play starts,
  // and zeroed first, they were zeroed with a string instruction whose start
  // cost more than the stores themselves.
  struct StandIn {
    std::int16_t value;
    // The key of the name the place shows.
    std::uint16_t nameKey;
    // The book's entry, or null for a figure held by `holder`.
    const RecordBookEntry* entry;
    const Holder* holder;
    // Whose name and team the place shows: the book's entry, or the
    // holder's. A season's places are held against every figure that
    // qualifies, and a test of which of the two stands there, at each place,
    // went either way from one place to the next.
    const RecordBookEntry* shown;
  };

#if defined(__AVX2__)
  // A stand-in's value lies in its first lane, as a signed 16-bit figure.
  static_assert(sizeof(StandIn) == 32 && offsetof(StandIn, value) == 0 && std::is_trivially_copyable_v<StandIn>);
  static __m256i Load(const StandIn& s) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&s)); }
  // The figure's stand-in made in the register, not stored and read back
  // whole from the stores of its members.
  static __m256i Wide(const StandIn& s) {
    const auto word = [](const void* pointer) {
      return static_cast<long long>(reinterpret_cast<std::uintptr_t>(pointer));
    };
    return _mm256_set_epi64x(word(s.shown), word(s.holder), word(s.entry),
                             static_cast<long long>(static_cast<std::uint16_t>(s.value) |
                                                    (static_cast<std::uint32_t>(s.nameKey) << 16)));
  }
#endif

  // The season is told last: names and teams nearly always differ already.
  static bool HeldBy(const StandIn& s, const Holder& holder) {
    return s.shown->RecordHolder == holder.entry.RecordHolder && s.shown->RecordTeam == holder.entry.RecordTeam &&
           (s.entry != nullptr ? LeadingNumber(s.entry->RecordDate) : s.holder->season) == holder.season;
  }

  std::size_t PlaceOf(const RecordBookEntry* entry) const { return places_.PlaceOf(entry); }

  bool AboveInOrder() const {
    bool ordered = true;
    for (std::size_t p = 0; p + 2 < standing_.size(); ++p)
      ordered = ordered && standing_[p].value >= standing_[p + 1].value;
    return ordered;
  }

  // The last place is never a season figure's own: its holder takes it
  // anyway, and its key is left out.
  void KeepShownKeys() {
    static_assert(kRecordPlaces - 1 <= 4);
    shownKeys_ = 0;
    for (std::size_t p = 0; p + 1 < standing_.size(); ++p)
      shownKeys_ |= static_cast<std::uint64_t>(standing_[p].nameKey) << (16 * p);
  }

  KindPlaces places_;
  std::array<StandIn, kRecordPlaces> standing_;
  // The keys of the names places 1 to 4 show, place 1's in the low lane.
  std::uint64_t shownKeys_ = 0;
  // The places before the last are in order: a book's own may not be, and
  // once a figure is placed they always are. Kept, not found again, as
  // nearly every figure of a kind in play asks and takes the last place.
  bool aboveOrdered_ = true;
  bool placed_ = false;
};

void PlaceEntry(const KindPlaces& places, RecordSpan span, std::int16_t value, const Holder& holder,
                ChangeMarks& marks) {
  PlacesInPlay play(places, span);
  play.Place(span, value, holder);
  play.WriteBack(marks);
}

std::string_view TeamAbbreviation(const PlaySide& side) {
  return TrimRightBlanks(std::string_view(side.team.abbreviation));
}

Holder TeamHolder(const PlaySide& side, std::string_view dateText) {
  const std::string_view city(side.team.city);
  return {TrimRightBlanks(city.substr(0, 10)), TeamAbbreviation(side), dateText};
}

// The name a player of the side holds a figure by.
std::string_view PlayerHolderName(const PlaySide& side, int slot) {
  const std::string_view name(side.players[slot].player.shortName);
  return TrimRightBlanks(name.substr(0, 10));
}

// The game's tallies of one side.
struct SideTallies {
  int points = 0;
  int passAttempts = 0;
  int completions = 0;
  int interceptionsThrown = 0;
  int touchdownPasses = 0;
  int sacksTaken = 0;
  int passYards = 0;
  int rushAttempts = 0;
  int rushYards = 0;
  int rushTouchdowns = 0;
  int turnovers = 0;
  int firstDowns = 0;
  int puntReturns = 0;
  int puntReturnYards = 0;
  int kickReturns = 0;
  int kickReturnYards = 0;
  int punts = 0;
  int puntYards = 0;
  int interceptions = 0;
  int interceptionYards = 0;
  int interceptionTouchdowns = 0;
  int fumbles = 0;
  int fieldGoalAttempts = 0;
  int fieldGoalsMade = 0;
  int extraPointAttempts = 0;
  int extraPointsMade = 0;
  int touchdowns = 0;
  int penalties = 0;
  int penaltyYards = 0;
};

SideTallies TalliesOf(const Game& game, int side) {
  const PerGameTables& t = game.tables;
  // The return touchdowns are only kept on the players' game lines.
  const ReturnTouchdowns returns = SumGameReturnTouchdowns(game.Side(side), game.SideTeamNumber[side]);
  SideTallies s;
  s.points = game.situation.Score[side];
  s.passAttempts = t.TeamPassAttempts[side];
  s.completions = t.TeamCompletions[side];
  s.interceptionsThrown = t.TeamInterceptionsThrown[side];
  s.touchdownPasses = t.TeamTouchdownPasses[side];
  s.sacksTaken = t.TeamSacksTaken[side];
  s.passYards = t.TeamPassYards[side];
  s.rushAttempts = t.TeamRushAttempts[side];
  s.rushYards = t.TeamRushYards[side];
  s.rushTouchdowns = t.TeamRushTDs[side];
  s.turnovers = t.GameTurnovers[side];
  s.firstDowns = t.FirstDowns[side];
  s.puntReturns = t.TeamPuntReturns[side];
  s.puntReturnYards = t.TeamPuntReturnYards[side];
  s.kickReturns = t.TeamKickReturns[side];
  s.kickReturnYards = t.TeamKickReturnYards[side];
  s.punts = t.TeamPunts[side];
  s.puntYards = t.TeamPuntYards[side];
  s.interceptions = t.TeamInterceptions[side];
  s.interceptionYards = t.TeamInterceptionYards[side];
  s.interceptionTouchdowns = returns.interceptions;
  s.fumbles = t.TeamFumbles[side];
  s.fieldGoalAttempts = t.TeamFieldGoalAttempts[side];
  s.fieldGoalsMade = t.TeamFieldGoalsMade[side];
  s.extraPointAttempts = t.TeamExtraPointAttempts[side];
  s.extraPointsMade = t.TeamExtraPointsMade[side];
  s.touchdowns = s.rushTouchdowns + s.touchdownPasses + returns.kickReturns + returns.puntReturns +
                 returns.interceptions + returns.fumbleReturns;
  s.penalties = t.PenaltiesBySide[side];
  s.penaltyYards = t.PenaltyYardsBySide[side];
  return s;
}

struct TeamGameKind {
  int kind;  // the opponent's figure is kind + 47
  int SideTallies::*figure;
};

constexpr std::array<TeamGameKind, 29> kTeamGameKinds = {{
    {203, &SideTallies::points},
    {204, &SideTallies::passAttempts},
    {205, &SideTallies::completions},
    {206, &SideTallies::interceptionsThrown},
    {207, &SideTallies::touchdownPasses},
    {208, &SideTallies::sacksTaken},
    {209, &SideTallies::passYards},
    {210, &SideTallies::rushAttempts},
    {212, &SideTallies::rushYards},
    {213, &SideTallies::rushTouchdowns},
    {214, &SideTallies::turnovers},
    {215, &SideTallies::firstDowns},
    {216, &SideTallies::puntReturns},
    {217, &SideTallies::puntReturnYards},
    {219, &SideTallies::kickReturns},
    {220, &SideTallies::kickReturnYards},
    {224, &SideTallies::punts},
    {225, &SideTallies::puntYards},
    {226, &SideTallies::interceptions},
    {227, &SideTallies::interceptionYards},
    {228, &SideTallies::interceptionTouchdowns},
    {229, &SideTallies::fumbles},
    {230, &SideTallies::fieldGoalAttempts},
    {231, &SideTallies::fieldGoalsMade},
    {233, &SideTallies::extraPointAttempts},
    {234, &SideTallies::extraPointsMade},
    {236, &SideTallies::touchdowns},
    {237, &SideTallies::penalties},
    {238, &SideTallies::penaltyYards},
}};

// The opponent's figures kept as "fewest" after a single game (291, points,
// and 297, rushing touchdowns, only over a season).
constexpr std::array<TeamGameKind, 6> kFewestGameKinds = {{
    {292, &SideTallies::passAttempts},
    {293, &SideTallies::completions},
    {294, &SideTallies::passYards},
    {295, &SideTallies::rushAttempts},
    {296, &SideTallies::rushYards},
    {298, &SideTallies::firstDowns},
}};

// Places the figure when it qualifies.
// The figures of one kind, each placed when it qualifies against the last
// place as the figures before it left it: a kind takes a figure of each
// side, and its places are written back once.
void Consider(RecordBook& book, ChangeMarks& marks, std::span<const TeamFigure> figures,
              const std::vector<Holder>& holders) {
  const KindPlaces places = PlacesOf(book, figures.front().kind);
  // The places are put in play by the first figure that qualifies against
  // the book, and every later one is held against them. Kept in an optional
  // until then, they were zeroed whole, with a string instruction, for every
  // kind.
  std::size_t first = 0;
  while (first < figures.size() && !Qualifies(places.back()->RecordValue, places.back()->RecordHolder,
                                              figures[first].rule, figures[first].value))
    ++first;
  if (first == figures.size()) return;
  // A kind is kept over one span: its figures' spans are all its own.
  PlacesInPlay play(places, figures[first].span);
  play.Place(figures[first].span, figures[first].value, holders[figures[first].holder]);
  for (const TeamFigure& figure : figures.subspan(first + 1)) {
    if (!Qualifies(play.Value(places.size() - 1), play.LastHolder(), figure.rule, figure.value)) continue;
    play.Place(figure.span, figure.value, holders[figure.holder]);
  }
  play.WriteBack(marks);
}

TeamFigure OfferedFigure(int kind, RecordSpan span, Entry rule, int figure, std::size_t holder) {
  return {kind, span, rule, ToStored(rule == Entry::Fewest ? kFewestBase - figure : figure), holder};
}

void OfferTeamGameFigures(const Game& game, std::string_view dateText, std::vector<Holder>& holders,
                          std::vector<TeamFigure>& figures) {
  const std::array<SideTallies, 3> tallies = {SideTallies{}, TalliesOf(game, 1), TalliesOf(game, 2)};
  const std::size_t first = holders.size();
  for (int side = 1; side <= 2; ++side) holders.push_back(TeamHolder(game.Side(side), dateText));
  // Kind by kind, the first side's figure before the second's.
  const auto each = [&](auto offer) {
    for (int side = 1; side <= 2; ++side)
      offer(tallies[static_cast<std::size_t>(side)], tallies[static_cast<std::size_t>(3 - side)],
            first + static_cast<std::size_t>(side - 1));
  };
  // The kinds are read through their entry, not bound to names: not every
  // compiler lets a lambda capture a structured binding.
  for (const TeamGameKind& k : kTeamGameKinds) {
    each([&](const SideTallies& own, const SideTallies& /*opponent*/, std::size_t holder) {
      figures.push_back(OfferedFigure(k.kind, RecordSpan::SingleGame, Entry::EqualOrAbove, own.*k.figure, holder));
    });
    each([&](const SideTallies& /*own*/, const SideTallies& opponent, std::size_t holder) {
      figures.push_back(OfferedFigure(k.kind + kOpponentKindOffset, RecordSpan::SingleGame, Entry::EqualOrAbove,
                                      opponent.*k.figure, holder));
    });
  }
  for (const TeamGameKind& k : kFewestGameKinds)
    each([&](const SideTallies& /*own*/, const SideTallies& opponent, std::size_t holder) {
      figures.push_back(OfferedFigure(k.kind, RecordSpan::SingleGame, Entry::Fewest, opponent.*k.figure, holder));
    });
}

// A season figure of the team record: one of its season totals, or the won
// or lost games.
struct TeamSeasonKind {
  int kind;
  int total;  // a TeamTotal, or one of the two below
};

constexpr int kWonGames = -1;
constexpr int kLostGames = -2;

constexpr std::array<TeamSeasonKind, 54> kTeamSeasonKinds = {{
    {301, kWonGames},
    {302, kLostGames},
    {303, kPointsScored},
    {304, kPassAttempts},
    {305, kCompletions},
    {306, kInterceptionsThrown},
    {307, kTouchdownPasses},
    {308, kTimesSacked},
    {309, kPassingYards},
    {310, kRushingAttempts},
    {312, kRushingYards},
    {313, kRushingTouchdowns},
    {314, kTurnovers},
    {315, kFirstDowns},
    {316, kPuntReturns},
    {317, kPuntReturnYards},
    {319, kKickReturns},
    {320, kKickReturnYards},
    {324, kPunts},
    {325, kPuntingYards},
    {326, kOpponentInterceptionsThrown},
    {329, kFumbles},
    {330, kFieldGoalsAttempted},
    {331, kFieldGoalsMade},
    {333, kExtraPointsAttempted},
    {334, kExtraPointsMade},
    {337, kPenalties},
    {338, kPenaltyYards},
    {350, kPointsAllowed},
    {351, kOpponentPassAttempts},
    {352, kOpponentCompletions},
    {353, kOpponentInterceptionsThrown},
    {354, kOpponentTouchdownPasses},
    {355, kOpponentTimesSacked},
    {356, kOpponentPassingYards},
    {357, kOpponentRushingAttempts},
    {359, kOpponentRushingYards},
    {360, kOpponentRushingTouchdowns},
    {361, kOpponentTurnovers},
    {362, kOpponentFirstDowns},
    {363, kOpponentPuntReturns},
    {364, kOpponentPuntReturnYards},
    {366, kOpponentKickReturns},
    {367, kOpponentKickReturnYards},
    {371, kOpponentPunts},
    {372, kOpponentPuntingYards},
    {373, kInterceptionsThrown},
    {376, kOpponentFumbles},
    {377, kOpponentFieldGoalsAttempted},
    {378, kOpponentFieldGoalsMade},
    {380, kOpponentExtraPointsAttempted},
    {381, kOpponentExtraPointsMade},
    {384, kOpponentPenalties},
    {385, kOpponentPenaltyYards},
}};

constexpr std::array<TeamSeasonKind, 8> kFewestSeasonKinds = {{
    {391, kPointsAllowed},
    {392, kOpponentPassAttempts},
    {393, kOpponentCompletions},
    {394, kOpponentPassingYards},
    {395, kOpponentRushingAttempts},
    {396, kOpponentRushingYards},
    {397, kOpponentRushingTouchdowns},
    {398, kOpponentFirstDowns},
}};

int SeasonFigure(const TeamRecord& team, int total) {
  if (total == kWonGames) return team.won;
  if (total == kLostGames) return team.lost;
  return team.Total(static_cast<TeamTotal>(total));
}

void OfferTeamSeasonFigures(const Game& game, const GameEnvironment& env, std::vector<Holder>& holders,
                            std::vector<TeamFigure>& figures) {
  const std::size_t first = holders.size();
  for (int side = 1; side <= 2; ++side)
    holders.push_back(TeamHolder(game.Side(side), NumberText(game.Side(side).team.seasonYear)));
  // Kind by kind, the first side's figure before the second's.
  for (const auto& [kind, total] : kTeamSeasonKinds)
    for (int side = 1; side <= 2; ++side)
      figures.push_back(OfferedFigure(kind, RecordSpan::Season, Entry::EqualOrAbove,
                                      SeasonFigure(game.Side(side).team, total),
                                      first + static_cast<std::size_t>(side - 1)));
  for (const auto& [kind, total] : kFewestSeasonKinds)
    for (int side = 1; side <= 2; ++side) {
      const TeamRecord& team = game.Side(side).team;
      // The fewest are only fair over a whole season.
      if (team.won + team.lost + team.tied != env.rules.GamesPerSeason) continue;
      figures.push_back(OfferedFigure(kind, RecordSpan::Season, Entry::Fewest, SeasonFigure(team, total),
                                      first + static_cast<std::size_t>(side - 1)));
    }
}

struct PlayerKind {
  int kind;  // the season record is kind + 100
  Entry rule;
  int (*figure)(const PlayerStatLine&);
};

constexpr Entry kEq = Entry::EqualOrAbove;
constexpr Entry kUp = Entry::Above;

using L = PlayerStatLine;

constexpr std::array<PlayerKind, record_offer::kPlayerKindCount> kPlayerKinds = {{
    {1, kEq, [](const L& s) -> int { return s.rushingAttempts; }},
    {2, kEq, [](const L& s) -> int { return s.rushingYards; }},
    {3, kEq, [](const L& s) -> int { return s.rushingTouchdowns; }},
    {4, kEq, [](const L& s) -> int { return s.longestRun; }},
    {5, kEq, [](const L& s) -> int { return s.runsOf10Plus; }},
    {6, kEq, [](const L& s) -> int { return s.rushingFirstDowns; }},
    {7, kEq, [](const L& s) -> int { return s.fumbles; }},
    {8, kEq, [](const L& s) -> int { return s.fumblesRecovered; }},
    {9, kEq, [](const L& s) -> int { return s.fumbleReturnTouchdowns; }},
    {10, kEq, [](const L& s) -> int { return s.rushingYards + s.receivingYards; }},
    {11, kEq, [](const L& s) -> int { return s.kickReturnYards + s.puntReturnYards; }},
    {12, kEq,
     [](const L& s) -> int {
       return s.rushingTouchdowns + s.receivingTouchdowns + s.fumbleReturnTouchdowns + s.kickReturnTouchdowns +
              s.interceptionReturnTouchdowns + s.puntReturnTouchdowns;
     }},
    {13, kEq, [](const L& s) -> int { return s.extraPointsMade + 3 * s.fieldGoalsMade; }},
    {14, kEq, [](const L& s) -> int { return s.receptions; }},
    {15, kEq, [](const L& s) -> int { return s.receivingYards; }},
    {16, kEq, [](const L& s) -> int { return s.longestReception; }},
    {17, kEq, [](const L& s) -> int { return s.receivingTouchdowns; }},
    {18, kEq, [](const L& s) -> int { return s.receptionsOf25Plus; }},
    {19, kEq, [](const L& s) -> int { return s.receivingFirstDowns; }},
    {20, kEq, [](const L& s) -> int { return s.drops; }},
    {21, kEq, [](const L& s) -> int { return s.passTargets; }},
    {22, kEq, [](const L& s) -> int { return s.yardsAfterCatch; }},
    {23, kEq, [](const L& s) -> int { return s.fumbles + s.interceptionsThrown; }},
    {24, kEq, [](const L& s) -> int { return s.passAttempts; }},
    {25, kEq, [](const L& s) -> int { return s.completions; }},
    {26, kEq, [](const L& s) -> int { return s.passingYards; }},
    {27, kEq, [](const L& s) -> int { return s.interceptionsThrown; }},
    {28, kEq, [](const L& s) -> int { return s.longestPass; }},
    {29, kEq, [](const L& s) -> int { return s.passingTouchdowns; }},
    {30, kEq, [](const L& s) -> int { return s.timesSacked; }},
    {31, kEq, [](const L& s) -> int { return s.badPasses; }},
    {32, kUp, [](const L& s) -> int { return s.puntReturns; }},
    {33, kUp, [](const L& s) -> int { return s.puntReturnYards; }},
    {34, kUp, [](const L& s) -> int { return s.fairCatches; }},
    {35, kUp, [](const L& s) -> int { return s.longestPuntReturn; }},
    {36, kUp, [](const L& s) -> int { return s.puntReturnTouchdowns; }},
    {37, kUp, [](const L& s) -> int { return s.kickReturns; }},
    {38, kUp, [](const L& s) -> int { return s.kickReturnYards; }},
    {39, kUp, [](const L& s) -> int { return s.longestKickReturn; }},
    {40, kUp, [](const L& s) -> int { return s.kickReturnTouchdowns; }},
    {41, kUp, [](const L& s) -> int { return s.extraPointsAttempted; }},
    {42, kUp, [](const L& s) -> int { return s.extraPointsMade; }},
    {43, kUp, [](const L& s) -> int { return s.fieldGoalsAttempted; }},
    {44, kUp, [](const L& s) -> int { return s.fieldGoalsMade; }},
    {45, kUp, [](const L& s) -> int { return s.longestFieldGoal; }},
    {46, kUp, [](const L& s) -> int { return s.fieldGoalsMade40Plus; }},
    {47, kUp, [](const L& s) -> int { return s.fieldGoalsMade50Plus; }},
    {48, kEq, [](const L& s) -> int { return s.interceptions; }},
    {49, kEq, [](const L& s) -> int { return s.interceptionReturnYards; }},
    {50, kEq, [](const L& s) -> int { return s.longestInterceptionReturn; }},
    {51, kEq, [](const L& s) -> int { return s.interceptionReturnTouchdowns; }},
    {52, kEq, [](const L& s) -> int { return s.tackles; }},
    {53, kEq, [](const L& s) -> int { return s.sacks; }},
    {54, kEq, [](const L& s) -> int { return s.sackYards; }},
    {55, kEq, [](const L& s) -> int { return s.stuffs; }},
    {56, kEq, [](const L& s) -> int { return s.stuffYards; }},
    {57, kEq, [](const L& s) -> int { return s.passesDeflected; }},
    {58, kEq, [](const L& s) -> int { return s.hurries; }},
    {59, kEq, [](const L& s) -> int { return s.safeties; }},
    {60, kUp, [](const L& s) -> int { return s.punts; }},
    {61, kUp, [](const L& s) -> int { return s.puntingYards; }},
    {62, kUp, [](const L& s) -> int { return s.puntsBlocked; }},
    {63, kUp, [](const L& s) -> int { return s.longestPunt; }},
}};

// A game line whose figures could have come from a game.
bool PlausibleGameLine(const PlayerStatLine& s) {
  return s.longestRun < 100 && s.longestReception < 100 && s.longestPass < 100 && s.rushingAttempts < 100 &&
         s.receptions < 100 && s.passAttempts < 100 && s.extraPointsAttempted < 20 && s.fieldGoalsAttempted < 20 &&
         s.kickReturns < 20;
}

bool PlayedForSide(const Game& game, int side, int slot) {
  const PlaySide& ps = game.Side(side);
  return ps.gameStats[slot].games != 0 && ps.players[slot].player.teamNumber == game.SideTeamNumber[side];
}

template <std::size_t... Kind>
void PutFigures(const PlayerStatLine& line, std::int16_t* place, std::index_sequence<Kind...> /*kinds*/) {
  ((place[Kind * OfferedLines::kMostLines] = ToStored(kPlayerKinds[Kind].figure(line))), ...);
}

// Every kind's figure of a line, worked out once and as stored, each in its
// kind's place: each kind takes every line in turn, and a call through the
// table for each would cost more than the test it feeds. The line's holder,
// the player of `name` on the side whose holder of an empty name is
// `unnamed`, is made where the lines keep him rather than made and moved.
void AddLine(OfferedLines& lines, const PlayerStatLine& line, const Holder& unnamed, std::string_view name) {
  const std::size_t at = lines.holders.size();
  PutFigures(line, lines.byKind.get() + at, std::make_index_sequence<kPlayerKinds.size()>{});
  lines.nameKeys[at] = lines.holders.emplace_back(unnamed, name).nameKey;
}

// The first of `figures` from `from` (at most their count) on that is at
// least `least`; the count when none is. Once a kind's places are filled,
// nearly every figure falls short of the last, and the figures are passed
// over eight at a time; in a book still filling up, nearly every one takes
// it, and the next is tested first.
inline std::size_t NextAtLeast(std::span<const std::int16_t> figures, std::size_t from, int least) {
  const std::size_t count = figures.size();
  std::size_t line = from;
  if (line == count || figures[line] >= least) return line;
  ++line;
  if (least > std::numeric_limits<std::int16_t>::max()) return count;
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi16(static_cast<short>(least - 1));
  for (; line + 8 <= count; line += 8) {
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(figures.data() + line));
    const auto above = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi16(eight, below)));
    if (above != 0) return line + static_cast<std::size_t>(std::countr_zero(above)) / 2;
  }
#endif
  for (; line < count; ++line)
    if (figures[line] >= least) return line;
  return count;
}

// From `from` on, the figures equal to `cap` in turn up to the first above
// it, those below passed over: each takes the last place from the one before
// it, and `best` is left at the last that took it. A season's figure whose
// holder stands in a place above (`heldAbove`) ends the run at that figure;
// only a holder whose name key, among the lines' `keys`, is one of the
// places' `shownKeys` can stand there (no keys: a run of single-game figures,
// which no holder ends). Returns where the run ended: at the first figure
// above `cap`, at the holder who stands above, or at the count. In a book
// still filling up, an "equal or above" kind's last place is taken by nearly
// every line in turn, and the figures are passed over eight at a time rather
// than each found and tested on its own.
template <class HeldAbove>
inline std::size_t RunOfEqual(std::span<const std::int16_t> figures, std::size_t from, std::int16_t cap,
                              const std::uint16_t* keys, std::uint64_t shownKeys, HeldAbove heldAbove,
                              std::size_t& best) {
  const std::size_t count = figures.size();
  std::size_t line = from;
#if defined(__SSE2__)
  const __m128i capped = _mm_set1_epi16(cap);
  const auto shown = [&](int place) {
    return _mm_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(shownKeys >> (16 * place))));
  };
  const __m128i shown1 = shown(0);
  const __m128i shown2 = shown(1);
  const __m128i shown3 = shown(2);
  const __m128i shown4 = shown(3);
  for (; line + 8 <= count; line += 8) {
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(figures.data() + line));
    const auto above = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi16(eight, capped)));
    auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, capped))) & 0x5555U;
    // Two mask bits a line: those from the first figure above on are not in
    // the run.
    if (above != 0) equal &= (1U << std::countr_zero(above)) - 1;
    if (keys != nullptr && equal != 0) {
      const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + line));
      const __m128i matches = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(held, shown1), _mm_cmpeq_epi16(held, shown2)),
                                           _mm_or_si128(_mm_cmpeq_epi16(held, shown3), _mm_cmpeq_epi16(held, shown4)));
      for (auto suspects = static_cast<unsigned>(_mm_movemask_epi8(matches)) & equal; suspects != 0;
           suspects &= suspects - 1) {
        const auto bit = static_cast<unsigned>(std::countr_zero(suspects));
        const std::size_t at = line + bit / 2;
        if (!heldAbove(at)) continue;
        const unsigned before = equal & ((1U << bit) - 1);
        if (before != 0) best = line + static_cast<std::size_t>(std::bit_width(before) - 1) / 2;
        return at;
      }
    }
    if (equal != 0) best = line + static_cast<std::size_t>(std::bit_width(equal) - 1) / 2;
    if (above != 0) return line + static_cast<std::size_t>(std::countr_zero(above)) / 2;
  }
#endif
  for (; line < count && figures[line] <= cap; ++line) {
    if (figures[line] != cap) continue;
    if (keys != nullptr && heldAbove(line)) return line;
    best = line;
  }
  return line;
}

// The lines are held against the book kind by kind (the kinds do not touch
// one another, so the order of the lines within a kind is all that counts).
// Most figures that qualify only take the last place from the one before
// them, in a kind nobody has filled; such a run of figures writes its last
// alone, where writing each in turn would make thousands of entries a game.
// Made for each span apart: a single game's figures never look for their
// holder's own place, and its walk leaves out every test of the span and the
// keys a season's places keep of their names.
template <RecordSpan kSpan>
void ConsiderPlayers(RecordBook& book, ChangeMarks& marks, const OfferedLines& lines) {
  const int offset = kSpan == RecordSpan::Season ? kSeasonKindOffset : 0;
  for (std::size_t kindIndex = 0; kindIndex < kPlayerKinds.size(); ++kindIndex) {
    const PlayerKind& k = kPlayerKinds[kindIndex];
    const std::span<const std::int16_t> figures = lines.OfKind(kindIndex);
    const KindPlaces places = PlacesOf(book, k.kind + offset);
    // The least figure that takes the last place; "above" kinds want one
    // more than it holds.
    const auto takesLast = [&](int last) { return k.rule == Entry::Above ? last + 1 : last; };
    std::size_t line = NextAtLeast(figures, 0, takesLast(places.back()->RecordValue));
    // Most kinds take none of a game's figures, and their places are not
    // put in play.
    if (line == figures.size()) continue;
    PlacesInPlay play(places, kSpan);
    const Holder* waiting = nullptr;
    std::int16_t waitingValue = 0;
    const auto write = [&] {
      if (waiting == nullptr) return;
      play.PutLast(waitingValue, *waiting);
      waiting = nullptr;
    };
    const auto least = [&] { return takesLast(waiting != nullptr ? waitingValue : play.Value(places.size() - 1)); };
    while (line < figures.size()) {
      const std::int16_t value = figures[line];
      const Holder& holder = lines.holders[line];
      if (!play.OrderedDownTo(value) || play.TargetPlace(kSpan, holder) != places.size() - 1) {
        write();
        play.Place(kSpan, value, holder);
        line = NextAtLeast(figures, line + 1, least());
        continue;
      }
      // The figures up to the first above the place before the last take
      // the last place from one another in turn, the places above staying
      // as they are: the best of them is left waiting, the last of equal
      // ones where an equal figure takes the place, else the first. In a
      // book still filling up, that is nearly every line of a kind. A
      // season's figure whose holder stands above breaks the run.
      const std::int16_t cap = play.Value(places.size() - 2);
      std::size_t best = line;
      std::int16_t bestValue = value;
      for (;;) {
        if (k.rule == Entry::EqualOrAbove && bestValue == cap) {
          // Only figures equal to the one waiting stay in the run now.
          const auto heldAbove = [&](std::size_t at) {
            return play.TargetPlace(kSpan, lines.holders[at]) != places.size() - 1;
          };
          line = RunOfEqual(figures, line + 1, cap, kSpan == RecordSpan::Season ? lines.nameKeys.get() : nullptr,
                            play.ShownKeys(), heldAbove, best);
          break;
        }
        line = NextAtLeast(figures, line + 1, takesLast(bestValue));
        if (line == figures.size() || figures[line] > cap) break;
        if (kSpan == RecordSpan::Season && play.TargetPlace(kSpan, lines.holders[line]) != places.size() - 1) break;
        best = line;
        bestValue = figures[line];
      }
      waiting = &lines.holders[best];
      waitingValue = bestValue;
      // The figure that ended the run, if any, takes a place of its own.
    }
    write();
    play.WriteBack(marks);
  }
}

// The line `add` is given: `line`, or where its kick-return yards pass
// `limit` a copy that holds the limit. Few lines pass it, and a copy of each
// line cost more than the figures taken from it.
template <class Add>
void WithKickReturnsUpTo(const PlayerStatLine& line, int limit, Add add) {
  if (line.kickReturnYards <= limit) return add(line);
  PlayerStatLine limited = line;
  limited.kickReturnYards = static_cast<std::int16_t>(limit);
  add(limited);
}

// The kick-return yards of a player whose game passed the plausibility test
// are limited in the lines held against the book; his statistics are left
// as they are.
void OfferPlayerLines(const Game& game, std::string_view dateText, OfferedLines& gameLines, OfferedLines& seasonLines) {
  std::array<BySlot<bool>, 3> plausible{};
  for (int side = 1; side <= 2; ++side) {
    const PlaySide& ps = game.Side(side);
    const Holder unnamed({}, TeamAbbreviation(ps), dateText);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!PlayedForSide(game, side, slot) || !PlausibleGameLine(ps.gameStats[slot])) continue;
      plausible[static_cast<std::size_t>(side)][slot] = true;
      WithKickReturnsUpTo(ps.gameStats[slot], kGameKickReturnYardLimit, [&](const PlayerStatLine& line) {
        AddLine(gameLines, line, unnamed, PlayerHolderName(ps, slot));
      });
    }
  }
  for (int side = 1; side <= 2; ++side) {
    const PlaySide& ps = game.Side(side);
    const Holder unnamed({}, TeamAbbreviation(ps), NumberText(ps.team.seasonYear));
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!PlayedForSide(game, side, slot)) continue;
      const PlayerStatLine& season = ps.players[slot].replaySeason;
      const auto add = [&](const PlayerStatLine& line) {
        AddLine(seasonLines, line, unnamed, PlayerHolderName(ps, slot));
      };
      if (plausible[static_cast<std::size_t>(side)][slot])
        WithKickReturnsUpTo(season, kSeasonKickReturnYardLimit, add);
      else
        add(season);
    }
  }
}

}  // namespace

void InsertRecordBookEntry(RecordBook& book, int kind, RecordSpan span, const RecordBookEntry& entry) {
  RecordSet changed;
  RecordSet asStored;
  ChangeMarks marks(book, changed, asStored);
  PlaceEntry(PlacesOf(book, kind), span, entry.RecordValue,
             Holder(entry.RecordHolder, entry.RecordTeam, entry.RecordDate), marks);
}

struct RecordBookOffer {
  // A playoff game offers nothing.
  bool offers = false;
  // The team figures kind by kind, each kind's in the order they are held
  // against the book: the first side's before the second's.
  std::vector<Holder> teamHolders;
  std::vector<TeamFigure> teamFigures;
  OfferedLines gameLines;
  OfferedLines seasonLines;
};

void RecordBookOfferDeleter::operator()(RecordBookOffer* offer) const { delete offer; }

RecordBookOfferPtr OfferToRecordBook(const Game& game, const GameEnvironment& env, std::string_view dateText) {
  RecordBookOfferPtr offer(new RecordBookOffer);
  if (game.tables.PlayoffGameFlag) return offer;
  offer->offers = true;
  // A figure names its holder by place in the list, which grows no further
  // once the figures are made.
  offer->teamHolders.reserve(4);
  offer->teamFigures.reserve(2 * (2 * kTeamGameKinds.size() + kFewestGameKinds.size()) +
                             2 * (kTeamSeasonKinds.size() + kFewestSeasonKinds.size()));
  OfferTeamGameFigures(game, dateText, offer->teamHolders, offer->teamFigures);
  OfferTeamSeasonFigures(game, env, offer->teamHolders, offer->teamFigures);
  OfferPlayerLines(game, dateText, offer->gameLines, offer->seasonLines);
  return offer;
}

void UpdateRecordBook(const RecordBookOffer& offer, RecordBook& book, RecordSet* changed, RecordSet* asStored) {
  if (!offer.offers) return;
  RecordSet unusedChanged;
  RecordSet unusedAsStored;
  ChangeMarks marks(book, changed != nullptr ? *changed : unusedChanged,
                    asStored != nullptr ? *asStored : unusedAsStored);
  // No team figure is of the won and lost kinds of a single game, so they
  // are cleared once for both sides.
  book.At(1, kWinsKind).RecordValue = 0;
  book.At(1, kLossesKind).RecordValue = 0;
  marks.Mark(&book.At(1, kWinsKind));
  marks.Mark(&book.At(1, kLossesKind));
  const std::span<const TeamFigure> figures = offer.teamFigures;
  for (std::size_t first = 0, end = 0; first < figures.size(); first = end) {
    for (end = first + 1; end < figures.size() && figures[end].kind == figures[first].kind;) ++end;
    Consider(book, marks, figures.subspan(first, end - first), offer.teamHolders);
  }
  ConsiderPlayers<RecordSpan::SingleGame>(book, marks, offer.gameLines);
  ConsiderPlayers<RecordSpan::Season>(book, marks, offer.seasonLines);
}

void UpdateRecordBook(const Game& game, const GameEnvironment& env, RecordBook& book, std::string_view dateText,
                      RecordSet* changed) {
  UpdateRecordBook(*OfferToRecordBook(game, env, dateText), book, changed);
}

void EncodeRecordBookRecords(RecordBook& book, const RecordSet& records, std::span<std::uint8_t> image,
                             BookReadBack readBack, const RecordSet* asStored) {
  constexpr std::size_t kLength = RecordBookEntry::kLength;
  if (image.size() < book.Records().size() * kLength)
    throw std::out_of_range("record book image shorter than the book");
  RecordBookEntry* const entries = book.Records().data();
  // The records that stand as their stored bytes, most of a save's, are
  // copied apart from those encoded: each record is its own bytes of the
  // image, and a test of each against the set cost more than the sets'
  // words taken apart once. A copy of the record's known length is a few
  // moves; as a copy of a range, each was a call of the library's.
  const RecordSet none;
  const RecordSet& stored = asStored != nullptr ? *asStored : none;
  ForEachRecord(records & stored, [&](std::size_t index) {
    std::memcpy(image.data() + index * kLength, entries[index].stored.data(), kLength);
  });
  ForEachRecord(records & ~stored, [&](std::size_t index) {
    RecordBookEntry& entry = entries[index];
    const std::span<std::uint8_t> record = image.subspan(index * kLength, kLength);
    EncodeRecordBookEntry(entry, record);
    if (readBack == BookReadBack::No) return;
    std::copy(record.begin(), record.end(), entry.stored.begin());
    ReadBackFields fields;
    RecordBookEntry::Describe(fields, std::as_const(entry));
    if (fields.asTheyAre) return;
    RecordReader reader(entry.stored);
    RecordBookEntry::Describe(reader, entry);
  });
}

bool ReadRecordBookImage(FolderSession& folder, std::vector<std::uint8_t>& image) {
  try {
    // Read where the session keeps the file's bytes and copied once from
    // there: a plain read would zero the image before filling it, and copy
    // it again for the session.
    std::vector<std::uint8_t> room;
    const std::span<const std::uint8_t> bytes =
        folder.ReadForLook(kRecordBookFileName, 0, kRecordBookFileLength, room);
    image.assign(bytes.begin(), bytes.end());
    return true;
  } catch (const FileError&) {
    return false;
  }
}

bool ReadRecordBook(FolderSession& folder, RecordBook& book) {
  try {
    book = DecodeRecordBook(folder.Read(kRecordBookFileName, 0, kRecordBookFileLength));
    return true;
  } catch (const FileError&) {
    return false;
  }
}

void StageRecordBook(FolderSession& folder, const RecordBook& book) {
  folder.ReplaceWhole(kRecordBookFileName, EncodeRecordBook(book));
}

}  // namespace fb
