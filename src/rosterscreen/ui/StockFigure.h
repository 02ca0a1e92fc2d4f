#pragma once
// The program's own stock pictures: for players without a photo a simple
// drawing of a player in the team's colours, posed for his kind of player;
// for teams without a logo a helmet in their colours.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <string_view>

namespace fb {

// `kind` as the photo strip names it ("QB", "QB-RUN", "RB", "WR", "TE",
// "OL", "DL", "LB", "DB", "K", "P"; anything else the generic figure).
QPixmap DrawStockFigure(std::string_view kind, QSize size, QColor jersey, QColor trim);

// A helmet in the team's colours for a team without a logo to show; the
// visitor's faces right and the home team's left, so that the two face
// each other.
QPixmap DrawStockHelmet(QSize size, QColor shell, QColor trim, bool facingRight);

}  // namespace fb
