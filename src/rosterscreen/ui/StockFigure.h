#pragma once
// The program's own stock figures for players without a photo: a simple
// drawing of a player in the team's colours, posed for his kind of player.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <string_view>

namespace fb {

// `kind` as the photo strip names it ("QB", "QB-RUN", "RB", "WR", "TE",
// "OL", "DL", "LB", "DB", "K", "P"; anything else the generic figure).
QPixmap DrawStockFigure(std::string_view kind, QSize size, QColor jersey, QColor trim);

}  // namespace fb
