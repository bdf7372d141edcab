#pragma once

#include "layout/coinpayoutlog.h"
#include "layout/slumpgraphlooks.h"

#include <QImage>

#include <array>

// The built-in pictures of the slump graph and the coin payout log, loaded once per program from
// the resources. A picture that cannot be loaded is left transparent at its size.
struct TSlumpGraphPictures {
    QImage SlumpNumber; // eleven 7 × 12 cells "0123456789" and a blank
    std::array<QImage, SlumpIconCount> BonusTypeIcon{};
    QImage BonusChainArrowVert;
    QImage BonusChainArrowHriz;
};
const TSlumpGraphPictures& SlumpGraphPictures();

struct TPayoutPictures {
    QImage Tile;      // the picture of an unused slot
    QImage ColorNull; // transparent: only the mode colour shows
    QImage ZeroBar;
    std::array<QImage, 9> Symbols{}; // cherry … BAR, icon codes 5 … 13
    std::array<QImage, 10> CountSource{};
    std::array<QImage, PayoutMiniNumberMax + 1> CountSourceMini{};
};
const TPayoutPictures& PayoutPictures();
