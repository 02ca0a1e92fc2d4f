/*
 * Works out which six pictures stand beside the offence's skill players and where each one goes.
 * BuildFormationPictures first refuses the cases with nothing to show, then fills each slot's
 * names from the lineup and passes the slot labels to PlaceHorizontal or PlaceVertical. Both of
 * these read the scene's markers, stored from index 0, and write rectangles under the slot number
 * itself, with 6 for the quarterback. Within a placement, rules run from general to special, and
 * the last one that matches decides the place.
 */
#include "gamescreen/FormationPictures.h"

#include <algorithm>
#include <cctype>

#include "engine/Game.h"
#include "store/FormationLineups.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// Strips blanks only, not tabs. Text of nothing but blanks must leave early, because substr would
// throw if given npos as its start.
std::string PictureTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The name must hold at least `count` characters, or the subtraction wraps round and substr
// throws; both callers test the length first. The cast to unsigned char keeps toupper defined for
// characters above 127.
std::string PictureUpperTail(std::string_view name, std::size_t count) {
  std::string tail(name.substr(name.size() - count));
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

bool PictureInUpperHalf(const TwipRect& marker, double fieldHeight) { return marker.top < fieldHeight / 2; }

// The picture's place in the horizontal layout, computed in one pass over
// quarterback and slots 1 to 5.
struct PictureAcrossLayout {
  // Field width and height, picture width and height, marker width, then the ball's left edge and
  // its centre. All are twips and fixed for the whole pass.
  double fw, fh, w, h, m, bl, bc;
  int rb, wr, te, alignment;

  bool LeftOfBall(const TwipRect& marker) const { return bl > marker.left; }
  // Keeps a picture 20 twips inside both side edges. The inner max is needed because std::clamp
  // requires its upper bound not to be below its lower: a field 200 wide with a picture 190 wide
  // would give -10, which is raised to 20.
  double Held(double left) const { return std::clamp(left, 20.0, std::max(20.0, fw - w - 20)); }
  double SnapLeft(const TwipRect& marker) const { return Held(LeftOfBall(marker) ? bl - 6 * m - w : bc + 6 * m); }
  double Centred(const TwipRect& marker) const { return marker.top + marker.height / 2 - h / 2; }
  double Edge(const TwipRect& marker) const { return PictureInUpperHalf(marker, fh) ? 100 : fh - h - 100; }
};

// Pictures are an eighth of the field's height. Each gets a default place beside the ball on its
// marker's side, which the rules for its label, receiver count and alignment then overwrite, so
// moving a rule changes which one wins.
void PlaceHorizontal(const FieldScene& scene, const std::array<std::string, 12>& labels, const Game& game,
                     FormationPictures& out) {
  const double fh = scene.height;
  const double h = fh / 8;
  const double w = h / 1.1;
  const auto marker = [&](int slot) -> const TwipRect& {
    return scene.markers[static_cast<std::size_t>(slot - 1)].rect;
  };
  const int formation = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
  const auto f = static_cast<std::size_t>(std::clamp(formation, 0, kOffenseFormationCount));
  PictureAcrossLayout L{scene.width,
                        fh,
                        w,
                        h,
                        marker(1).width,
                        scene.ball.left,
                        scene.ball.left + scene.ball.width / 2,
                        kFormationTables.formationRBCount[f],
                        kFormationTables.formationWRCount[f],
                        kFormationTables.formationTECount[f],
                        game.offense.OffenseAlignment};
  const int rb = L.rb, wr = L.wr, te = L.te;
  TwipRect& qb = out.places[6];
  // The quarterback comes first because the backs' rules read his finished rectangle through `qb`.
  for (int k : {6, 1, 2, 3, 4, 5}) {
    const TwipRect& mk = marker(k);
    const bool leftOfBall = L.LeftOfBall(mk);
    const bool top = PictureInUpperHalf(mk, fh);
    TwipRect r{L.Held(leftOfBall ? L.bl - 5.5 * L.m - w : L.bc + 6 * L.m), 0, w, h};
    if (k == 6) {
      r.top = fh / 2 - h / 2;
    } else {
      const int n = k;
      r.left += leftOfBall ? -(w + 30) : w + 30;
      r.top = L.Centred(mk);
      const std::string& label = labels[static_cast<std::size_t>(n)];
      if (label == "RB" && n <= rb) {
        // Two backs stand above and below the quarterback's row. With h = 800 their tops are 420
        // above and 420 below his, which leaves 40 twips between the two pictures. A lone back
        // then moves level with him.
        if (n == 1) r.top = qb.top - h / 2 - 20;
        if (n == 2) r.top = qb.top + h / 2 + 20;
        if (rb == 1) r.top = qb.top;
        if (n == 3) {
          r.left = game.situation.OffenseSide == 1 ? qb.left - 2 * qb.width - 40 : qb.left + 2 * qb.width + 40;
          r.top = qb.top;
        }
        if (L.alignment == kRbSnap && n == 1) {
          r.top = fh / 2 - h / 2;
          r.left = L.SnapLeft(mk);
        } else if (L.alignment == kRbSnap) {
          r.top = top ? mk.top + mk.height - 1.15 * h : mk.top + 0.15 * h;
        }
      }
      if (label == "WR") {
        // Receivers are counted from slot rb + 1. With one back and four receivers, slots 2 and 3
        // end centred on their markers while slots 4 and 5 go to the field's edge; the earlier 0.4
        // h offset for slots 2 and 3 is overwritten on the way.
        if (n == rb + wr) {
          r.top = top ? mk.top + mk.height - h : mk.top;
          if (wr > 2 && n > rb + 2) r.top = L.Edge(mk);
        }
        if (wr == 2) r.top = top ? mk.top + mk.height - h : mk.top;
        if (n <= rb + 2 && wr > 3) r.top = top ? mk.top + mk.height - 0.4 * h : mk.top + 0.6 * h;
        if (wr > 3 && n == rb + 2) r.top = L.Centred(mk);
        if (wr == 4 && rb == 1 && n == 4) r.top = L.Edge(mk);
        if (wr == 4 && rb == 1 && n == 2) r.top = L.Centred(mk);
        if (wr == 4 && te == 1 && n == 3) r.top = L.Edge(mk);
        if (wr == 4 && te == 1 && n == 1) r.top = L.Centred(mk);
        if (wr == 5 && n == 1) r.top = top ? mk.top + 0.4 * h : mk.top - 1.2 * h;
        if (wr == 5 && n == 4) r.top = L.Edge(mk);
        if (wr == 5 && n == 3) r.top = top ? mk.top : mk.top - 0.7 * h;
        // In trips each receiver is centred on his own marker, and one of them moves a further
        // column out from the ball: with three receivers the second, with four the third, with
        // five the first.
        if ((L.alignment == kTripsLeft || L.alignment == kTripsRight) && wr > 2 && n > rb) {
          r.top = L.Centred(mk);
          if ((wr == 3 && n == rb + 2) || (wr == 4 && n == rb + 3) || (wr == 5 && n == rb + 1))
            r.left += leftOfBall ? -(w + 60) : w + 60;
        }
      }
      // Holds the tops found so far 100 twips inside the field, the same limits Edge uses. The
      // rules after this one set their own tops.
      r.top = std::min(std::max(r.top, 100.0), fh - h - 100);
      if (L.alignment == kWrSnap && label == "WR" && n == rb + 1) {
        r.top = fh / 2 - h / 2;
        r.left = L.SnapLeft(mk);
      }
      if (label == "TE") {
        // A tight end's picture leans toward the near edge of the field, with 65% of its height on
        // that side of the marker's centre. With more than two receivers it leans toward the
        // middle instead, with 75% on that side.
        r.top = mk.top + mk.height / 2 - h * (top ? 0.65 : 0.35);
        if (wr > 2) r.top = mk.top + mk.height / 2 - h * (top ? 0.25 : 0.75);
        if (te == 3 && n == 3) r.top = top ? mk.top : mk.top + mk.height - h;
        if (te == 3 && n == 5) r.top = top ? mk.top + mk.height - h : mk.top;
      }
      const bool upper = mk.top <= fh / 2;
      if ((label == "TE" || label == "T/W") && rb == 3) r.top = upper ? mk.top + mk.height - h : mk.top;
      if ((label == "TE" || label == "T/W") && L.alignment == kUnbalancedLine)
        r.top = upper ? mk.top + mk.height - 1.5 * h : mk.top + 0.5 * h;
    }
    if (L.alignment == kSingleWing) {
      r.top = L.Centred(mk);
      if (k == 1 || k == 5) r.left = leftOfBall ? L.bl - 0.07 * L.fw + 20 : L.bc + 0.07 * L.fw - w - 20;
    }
    out.places[static_cast<std::size_t>(k)] = r;
  }
  // The snap and the kneel are judged by the last marker laid out.
  const bool leftOfBall = L.LeftOfBall(marker(5));
  // On a direct snap the quarterback leaves the middle for a place two picture widths and 60 twips
  // further out. This has to follow the loop, since the backs were placed from his old position,
  // and precede the kneel, which uses the new one.
  if (L.alignment == kRbSnap || L.alignment == kWrSnap) {
    qb.top = 0.17 * fh;
    qb.left = (leftOfBall ? L.bl - 6 * L.m - w : L.bc + 6 * L.m) + (leftOfBall ? -(2 * w + 60) : 2 * w + 60);
  }
  // The range test keeps the index on slots 1 to 5; with rb = 5 it would be 6 and overwrite the
  // quarterback's own place.
  if (game.offense.OffensivePlayCall == "QBKNEEL" && rb + 1 >= 1 && rb + 1 <= 5) {
    TwipRect& beside = out.places[static_cast<std::size_t>(rb + 1)];
    beside.top = qb.top;
    beside.left = leftOfBall ? qb.left - 2 * qb.width - 20 : qb.left + 2 * qb.width + 20;
  }
}

// Sizes pictures from the field's width and places each beside or below its own marker. Direct
// snaps are handled after the loop because they replace places it has already written.
void PlaceVertical(const FieldScene& scene, const std::array<std::string, 12>& labels, const Game& game,
                   FormationPictures& out) {
  const double w = scene.width / 16.7;
  const double h = 1.1 * w;
  const auto marker = [&](int slot) -> const TwipRect& {
    return scene.markers[static_cast<std::size_t>(slot - 1)].rect;
  };
  const int formation = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
  const auto f = static_cast<std::size_t>(std::clamp(formation, 0, kOffenseFormationCount));
  const int rb = kFormationTables.formationRBCount[f];
  const int alignment = game.offense.OffenseAlignment;
  const double m = marker(1).width;
  for (int k = 1; k <= 6; ++k) {
    const TwipRect& mk = marker(k);
    const std::string& label = labels[static_cast<std::size_t>(k)];
    TwipRect r{0, mk.top, w, h};
    const double under = mk.left + mk.width / 2 - w / 2;
    if (k == 6 || label == "QB") {
      r.left = mk.left + mk.width + 20;
      r.top = marker(7).top + marker(7).height + 20;
    } else if (label == "RB" && (rb == 1 || rb == 2)) {
      // Backs' pictures go outward, away from the middle of the field; the receivers' below go
      // inward, toward it.
      r.left = mk.left > scene.width / 2 ? mk.left + mk.width + 20 : mk.left - w - 20;
    } else if (label == "RB" && rb == 3) {
      r.left = under;
      r.top = mk.top + 2 * mk.height;
      if (alignment == kIFormation && k == 2) r = {mk.left - w - 20, mk.top, w, h};
      if (alignment == kIFormation && k == 3) r = {mk.left + mk.width + 20, mk.top, w, h};
    } else if (label == "WR") {
      r.left = mk.left < scene.width / 2 ? mk.left + mk.width + 20 : mk.left - w - 20;
    } else {
      r.left = under;
      r.top = mk.top + 2.1 * mk.height;
      if (rb == 3) r.left += r.left < scene.image.left + scene.image.width / 2 ? -0.2 * m : 0.2 * m;
    }
    out.places[static_cast<std::size_t>(k)] = r;
  }
  const auto leftOf = [&](int slot, bool centred) {
    const TwipRect& mk = marker(slot);
    out.places[static_cast<std::size_t>(slot)] = {mk.left - w - 20, centred ? mk.top + mk.height / 2 - h / 2 : mk.top,
                                                  w, h};
  };
  if (alignment == kRbSnap) {
    leftOf(1, false);
    leftOf(6, false);
  }
  if (alignment == kWrSnap && rb + 1 >= 1 && rb + 1 <= 5) {
    leftOf(rb + 1, true);
    leftOf(6, false);
  }
}

}  // namespace

// The length test comes first because PictureUpperTail needs up to five characters. "A.JPG" is
// refused for having only five, while "AB.JPG" passes.
bool UniformNameUsable(std::string_view name) {
  if (name.size() < 6) return false;
  const std::string four = PictureUpperTail(name, 4);
  return four == ".JPG" || four == "JPEG" || four == ".GIF" || four == ".BMP" || four == ".WMF" ||
         PictureUpperTail(name, 5) == ".JPEG";
}

// In "name_.jpg" the length is 9, so the dot is at index 5 and the underscore at 4, and the name
// is refused. The four-letter extension needs its own length test, as it looks six characters
// back.
bool SkillPhotoNameUsable(std::string_view name) {
  if (name.size() < 5) return false;
  const std::string four = PictureUpperTail(name, 4);
  if (four != ".BMP" && four != ".GIF" && four != ".JPG" && four != "JPEG") return false;
  // "name_.jpg" and "name_.jpeg" mark a player without a photo of his own.
  const std::size_t n = name.size();
  if (name[n - 4] == '.' && name[n - 5] == '_') return false;
  if (n >= 6 && name[n - 5] == '.' && name[n - 6] == '_') return false;
  return true;
}

FormationPictures BuildFormationPictures(const Game& game, const FieldScene& scene,
                                         const FormationPictureSettings& settings) {
  FormationPictures out;
  const GameSituation& s = game.situation;
  const int formation = game.offense.OffenseFormation;
  // The formation is checked here because it indexes the lineups directly further down. Each
  // refusal returns the default result, with `shown` still false.
  if (game.modes.InstantMode || !scene.drawn || !settings.skillPhotos || s.OffenseSide < 1 || s.OffenseSide > 2 ||
      formation < 1 || formation > kOffenseFormationCount)
    return out;
  if (settings.vertical && s.BallSpot > 94) return out;
  out.shown = true;
  out.side = s.OffenseSide;
  const PlaySide& side = game.Offense();
  out.uniformName = PictureTrimmed(side.plan.UniformPictureName[s.OffenseSide == 1 ? 0 : 1]);
  // Labels come from the effective formation, but the players are looked up under the formation as
  // called, so the two numbers must not be merged.
  const int layout = EffectiveOffenseFormationOf(side, formation);
  std::array<std::string, 12> labels{};
  for (int k = 1; k <= 11; ++k)
    labels[static_cast<std::size_t>(k)] = PictureTrimmed(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(
        std::clamp(layout, 0, kOffenseFormationCount))][static_cast<std::size_t>(k)]);
  for (int k = 1; k <= 6; ++k) {
    FormationPictureSlot& slot = out.slots[static_cast<std::size_t>(k)];
    const int p = side.offenseLineups[formation][k];
    // An empty or out-of-range place keeps player 0 and blank names; its rectangle is still
    // computed with the others.
    if (p < 1 || p > kMaxPlayerSlot) continue;
    const PlayerBlock& block = side.players[p];
    slot.player = p;
    slot.photoName = PictureTrimmed(block.ratings.photoFileName);
    slot.imageKind = std::string(GetPlayerImageKind(block.player, block.realSeason));
    slot.tip = " " + PictureTrimmed(side.firstNames[p]) + " " + PictureTrimmed(side.lastNames[p]) + " ";
  }
  if (settings.vertical)
    PlaceVertical(scene, labels, game, out);
  else
    PlaceHorizontal(scene, labels, game, out);
  return out;
}

}  // namespace fb
