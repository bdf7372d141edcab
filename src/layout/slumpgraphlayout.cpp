/*
 * Turns the slump graph's settings, the bonus log and the live games into a flat list of drawing
 * steps. BuildSlumpGraphDrawing clamps the looks, selects the shown bonuses newest first, then
 * lays out either a row-per-bonus or a column-per-bonus graph: separator lines, frame and inner
 * lines, the strip of live games chips, a base slot for every bonus place, then each shown bonus's
 * chip, icon, start number and filled hundred chips, and last the chain brackets. Steps are
 * appended in painting order, so later fills cover earlier ones.
 */
#include "layout/slumpgraphlayout.h"

#include "capture/capturelogs.h"

#include <algorithm>

namespace {

using enum TSlumpGraphTargetBonusType;

// Maps one signal bit to its signal colour kind; a word carrying several bits matches no case
// either and takes the not-reached colour.
TSlumpGraphTargetBonusType SignalTarget(std::uint16_t signalType) {
    switch (signalType) {
    case SignalBit_BIG:
        return sgtbtSignal_BIG;
    case SignalBit_REG:
        return sgtbtSignal_REG;
    case SignalBit_ART:
        return sgtbtSignal_ART;
    case SignalBit_OPT:
        return sgtbtSignal_OPT;
    default:
        // A row from a damaged file may name no signal type.
        return sgtbtSignal_NotReached;
    }
}

// Indexes the colour table by the enumeration value; the enumeration has 27 values, the table's
// size.
TArgb Colour(const TSlumpGraphLooks& looks, TSlumpGraphTargetBonusType target) {
    return looks.BonusTypeColor[static_cast<std::size_t>(target)];
}

// The bonus type index of the counter the judgement word names, or -1 when it names none.
int CounterBonusType(const TSlumpGraphSource& source, std::uint16_t judge) {
    // BonusCounterNoOf gives a 1-based counter number; anything outside 1 … BonusCounterCount, or
    // a stored type outside 0 … 12, yields -1 so callers fall back to the signal look.
    const int counterNo = BonusCounterNoOf(judge);
    if (counterNo < 1 || counterNo > BonusCounterCount)
        return -1;
    const std::int32_t type = source.CounterBonusType[static_cast<std::size_t>(counterNo - 1)];
    return type >= 0 && type < BonusTypeIndexCount ? type : -1;
}

// Colour is always overwritten by BonusLookOf; only the icon's default matters.
struct TBonusLook {
    TArgb Colour = 0;
    int Icon = SlumpIcon_UnMatch;
};

// A bonus judged on no counter (and neither missed nor being judged) takes its signal colour and
// the unmatched icon.
TBonusLook BonusLookOf(const TSlumpGraphLooks& looks, const TSlumpGraphSource& source,
                       const TSlumpGraphBonus& bonus) {
    const std::uint16_t judge = bonus.JudgeStatus;
    const int type = CounterBonusType(source, judge);
    TBonusLook look;
    // Icon precedence: missed beats being judged, which beats the counter's bonus type, whose
    // index 0 … 12 is also its icon position.
    if ((judge & BonusJudge_Missed) != 0)
        look.Icon = SlumpIcon_UnMatch;
    else if ((judge & BonusJudge_Judging) != 0)
        look.Icon = SlumpIcon_NowChecking;
    else if (type >= 0)
        look.Icon = type;

    // The signal colour is the base; only the detail mode replaces it, in the same precedence as
    // the icon.
    look.Colour = Colour(looks, SignalTarget(bonus.SignalType));
    if (looks.BonusTypeBGColorMode == TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail) {
        if ((judge & BonusJudge_Missed) != 0)
            look.Colour = Colour(looks, sgtbtDetail_NotReached);
        else if ((judge & BonusJudge_Judging) != 0)
            look.Colour = Colour(looks, sgtbtDetail_NowChecking);
        else if (type >= 0)
            look.Colour = Colour(looks, DetailTargetOfBonusType(type));
    }
    return look;
}

// Up to `digits` digits of a value, capped at the largest such value.
QString CappedDigits(std::int32_t value, int digits) {
    // Example: 4 digits give a cap of 10000, so 12345 shows as 9999 and a negative value as 0.
    int cap = 1;
    for (int i = 0; i < digits; ++i)
        cap *= 10;
    return QString::number(std::clamp(value, 0, cap - 1));
}

QString RightAligned(const QString& digits, int cells) {
    // Pads on the left with blank cells: "37" in 4 cells gives "  37"; a string already as long as
    // the cells is left as it is.
    return QString(std::max(0, cells - static_cast<int>(digits.size())), u' ') + digits;
}

int CellsWidth(const QString& cells) {
    // Each character is one 7-pixel-wide number cell, so "  37" is 28 pixels wide.
    return static_cast<int>(cells.size()) * SlumpNumberCellSize.width();
}

// Holds the clamped looks and the pixel metrics read from them and collects the drawing in Result;
// Build hands Result over by moving it, so one builder yields one drawing. Source is kept by
// reference and must outlive the builder.
class TSlumpGraphBuilder {
public:
    // L is declared before the metric members, so they are initialised from the clamped values:
    // counts 5 … 20, chip sizes 1 … 64, thicknesses 0 … 16.
    TSlumpGraphBuilder(const TSlumpGraphLooks& looks, const TSlumpGraphSource& source,
                       TSlumpGraphSeparators separators)
        : L(ClampSlumpGraphLooks(looks)), Source(source), Separators(separators), O(L.OuterLineThickness),
          I(L.InnerLineThickness), S(L.SpaceLineThickness), N(L.ShowGamesMaxCount), B(L.ShowBonusMaxCount),
          Gw(L.GamesChipWidth), Gh(L.GamesChipHeight) {
        Result.ShowType = L.ShowType;
    }

    TSlumpGraphDrawing Build() {
        // Selection clamps ShowBonusMaxCount the same way, so there are never more bonuses than
        // the bonus slots drawn below.
        const std::vector<TSlumpGraphBonus> bonuses = SelectSlumpGraphBonuses(Source, L, Separators);
        if (L.ShowType == TSlumpGraphShowType::sgst_Hriz)
            BuildHorizontal(bonuses);
        else
            BuildVertical(bonuses);
        return std::move(Result);
    }

private:
    void Fill(int x, int y, int w, int h, TArgb colour) {
        // Zero or negative sizes are dropped, so a thickness of 0 leaves no step at all.
        if (w > 0 && h > 0)
            Result.Fills.push_back({QRect(x, y, w, h), colour});
    }

    void Frame(int w, int h) {
        // Four edges of the outer thickness, painted after the separator lines so they cover their
        // ends.
        Fill(0, 0, w, O, L.LineColor);
        Fill(0, h - O, w, O, L.LineColor);
        Fill(0, 0, O, h, L.LineColor);
        Fill(w - O, 0, O, h, L.LineColor);
    }

    TArgb FilledChipColour(const TBonusModeLog100Games& modeLog, int k, TArgb base) const {
        const std::uint16_t word = modeLog.GamesSection[static_cast<std::size_t>(k)];
        // A hundred whose mode word carries a signal bit that opens no section is painted in
        // OtherChipColor instead of the run's colour.
        return (word & Separators.DisabledSignalBits) != 0 ? L.OtherChipColor : base;
    }

    // Games chip k of a row or column: its rectangle.
    template <typename TChipRect> void EmptyChips(TChipRect chipRect) {
        // Every position is painted empty first; FilledChips later paints over the used ones from
        // k = 0.
        for (int k = 0; k < N; ++k) {
            const QRect rect = chipRect(k);
            Fill(rect.x(), rect.y(), rect.width(), rect.height(), SlumpGraphEmptyChipColour(L, k));
        }
    }
    template <typename TChipRect>
    void FilledChips(TChipRect chipRect, std::int32_t games, const TBonusModeLog100Games& modeLog,
                     TArgb base) {
        // Only positions 0 … count - 1 are repainted, and count never exceeds N.
        const int count = SlumpGraphChipCount(games, N);
        for (int k = 0; k < count; ++k) {
            const QRect rect = chipRect(k);
            Fill(rect.x(), rect.y(), rect.width(), rect.height(), FilledChipColour(modeLog, k, base));
        }
    }

    void Number(const QRect& target, const QString& cells) { Result.Numbers.push_back({target, cells}); }

    void BuildHorizontal(const std::vector<TSlumpGraphBonus>& bonuses) {
        // The start-games column is 28 pixels, four number cells; without it n is -S, so its
        // spacing slot disappears too and the bonus chip starts at O + S.
        const int n = L.UseBonusStartGamesCount ? 28 : -S;
        // Wide enough for the 28-pixel icon; r, the row height, is at least 12 whenever an icon or
        // a number must fit.
        const int l = L.UseBonusTypeIcon ? std::max(L.BonusChipWidth, 28) : L.BonusChipWidth;
        int r = std::max(Gh, L.BonusChipHeight);
        if (L.UseBonusTypeIcon || L.UseBonusStartGamesCount)
            r = std::max(r, 12);
        // a is the width of the chain bracket column, e the height of the bracket's head piece.
        const int a = L.UseBonusChainLine ? S + SlumpChainArrowVertSize.width() : 0;
        const int e = std::min(r, 12);
        // With the default looks n is 28, l 28, r 12 and a 21, so w = 120 + 4 + 8 + 28 + 28 + 2 +
        // 21 = 211 and h = 4 + 6 + 4 + 2 + 14 × 7 = 114.
        const int w = (Gw + S) * N + 2 * O + 4 * S + n + l + I + a;
        const int h = 2 * O + 3 * S + Gh + I + (r + S) * B;
        Result.Size = QSize(w, h);
        // x0 is the left edge of games chip 0 in every row and y0 the top of the first bonus row;
        // with defaults 68 and 14.
        const int x0 = O + n + l + I + 4 * S;
        const int y0 = O + 2 * S + Gh + I + S;

        if (L.UseGamesCountSeparatorLine) {
            // Separators sit in the gap left of chips 5, 10, …; drawn first and at full height,
            // they show only in gaps because the frame and chips painted later cover the rest.
            for (int k = 5; k < N; k += 5)
                Fill(x0 + (Gw + S) * k - S, 0, S, h, L.GamesCountSeparatorLineColor);
        }
        Frame(w, h);
        // Vertical inner line between the bonus chip column and the games chips: it starts S right
        // of the bonus chip, and x0 lies I + S beyond it.
        Fill(O + n + l + 3 * S, O, I, h - 2 * O, L.LineColor);
        // Horizontal inner line under the live games strip; y0 lies I + S below it.
        Fill(O, O + 2 * S + Gh, w - 2 * O, I, L.LineColor);

        // The top strip shows the games since the last bonus in NowGamesChipColor.
        const auto currentChip = [&](int k) { return QRect(x0 + (Gw + S) * k, O + S, Gw, Gh); };
        EmptyChips(currentChip);
        FilledChips(currentChip, Source.NowGames1st, Source.NowModeLog, L.NowGamesChipColor);

        const int chipX = O + 2 * S + n;
        // Every bonus slot gets its base chip and empty games chips, so rows without a bonus still
        // appear.
        for (int j = 0; j < B; ++j) {
            const int top = y0 + (r + S) * j;
            Fill(chipX, top, l, r, L.BonusChipBaseColor);
            EmptyChips([&](int k) { return QRect(x0 + (Gw + S) * k, top, Gw, r); });
        }
        for (std::size_t i = 0; i < bonuses.size(); ++i) {
            const TSlumpGraphBonus& bonus = bonuses[i];
            const int top = y0 + (r + S) * static_cast<int>(i);
            if (L.UseBonusStartGamesCount) {
                // Example: 1234 gives "1234" and 37 gives "  37".
                const QString cells = RightAligned(CappedDigits(bonus.StartGames, 4), 4);
                // Stretched numbers fill the whole column at row height; otherwise the 12-pixel
                // cells are centred vertically, and r is at least 12 whenever numbers are on.
                if (L.BonusStartGamesCountDrawStretch)
                    Number(QRect(O + S, top, n, r), cells);
                else
                    Number(QRect(O + S, top + (r - 12) / 2, CellsWidth(cells), 12), cells);
            }
            const TBonusLook look = BonusLookOf(L, Source, bonus);
            Fill(chipX, top, l, r, look.Colour);
            // Centred in the chip; l and r are at least 28 and 12 whenever icons are on, so the
            // offsets are never negative.
            if (L.UseBonusTypeIcon)
                Result.Icons.push_back({QPoint(chipX + (l - 28) / 2, top + (r - 12) / 2), look.Icon});
            FilledChips([&](int k) { return QRect(x0 + (Gw + S) * k, top, Gw, r); }, bonus.StartGames,
                        bonus.ModeLog, L.GamesChipColor);
        }

        if (L.UseBonusChainLine) {
            // The bracket column starts right after the gap that follows the last chip.
            const int column = x0 + (Gw + S) * N;
            const int aw = SlumpChainArrowVertSize.width();
            // The shaft is the picture's single pixel row three above its bottom, stretched to any
            // length.
            const QRect shaft(0, SlumpChainArrowVertSize.height() - 3, aw, 1);
            Chains(bonuses, [&](int i, TChainStep step, int count) {
                const int top = y0 + (r + S) * i;
                if (step == TChainStep::csContinue) {
                    // A continued bonus gets only shaft, reaching S up into the gap to join the
                    // row above, which holds the newer bonus.
                    Arrow(QRect(column, top - S, aw, r + S), shaft);
                    return;
                }
                // A head takes the top e pixels of the picture, then shaft for the rest of the
                // row; with r = 12 that shaft part has height 0 and Arrow drops it.
                Arrow(QRect(column, top, aw, e), QRect(0, 0, aw, e));
                Arrow(QRect(column, top + e, aw, r - e), shaft);
                // Chain counts are capped at two digits, so 123 shows as 99.
                const QString cells = CappedDigits(count, 2);
                Number(QRect(column + 4, top + 1, CellsWidth(cells), 12), cells);
            });
        }
    }

    void BuildVertical(const std::vector<TSlumpGraphBonus>& bonuses) {
        // The start number row is 12 pixels tall, under the bonus chips.
        const int n = L.UseBonusStartGamesCount ? 12 : 0;
        // Any of icon, number or bracket widens the column to 28, the icon width and also four
        // number cells.
        const bool wide = L.UseBonusTypeIcon || L.UseBonusStartGamesCount || L.UseBonusChainLine;
        const int l = wide ? std::max(L.BonusChipWidth, 28) : L.BonusChipWidth;
        const int b = L.UseBonusTypeIcon ? std::max(L.BonusChipHeight, 12) : L.BonusChipHeight;
        const int arrowHeight = SlumpChainArrowHrizSize.height();
        const int a = L.UseBonusChainLine ? S + arrowHeight : 0;
        // e is the width of the bracket's head piece along the column.
        const int e = std::min(l, 12);
        // Defaults: l 28, b 12, a 13, so w = 10 + 2 + 30 × 7 + 6 + 4 = 232 and h = 60 + 4 + 13 + 6
        // + 2 + 12 + 14 = 111.
        const int w = Gw + I + (l + S) * B + 3 * S + 2 * O;
        const int h = (Gh + S) * N + 2 * O + a + 3 * S + I + b + (L.UseBonusStartGamesCount ? n + S : 0);
        Result.Size = QSize(w, h);
        const int gamesTop = O + a + S;
        const auto positionY = [&](int p) { return gamesTop + (Gh + S) * p; };
        // Chip k (the k-th hundred) sits k positions above the bottom one.
        const auto chipY = [&](int k) { return positionY(N - 1 - k); };
        // Top to bottom: bracket band, games chips from gamesTop, the inner line at lineY, the
        // bonus chip row, the number row; with defaults 17, 77, 81 and 95.
        const int lineY = gamesTop + (Gh + S) * N;
        const int bonusRowY = lineY + I + S;
        const int numberRowY = bonusRowY + b + S;
        // Column j starts past the live games column, the vertical inner line and 3 S; with
        // defaults 20 + 30 j.
        const auto columnX = [&](int j) { return O + Gw + I + 3 * S + (l + S) * j; };

        if (L.UseGamesCountSeparatorLine) {
            // Position k holds chip N - 1 - k, so a line lands in the gap below chips 5, 10, …;
            // chip 0 has no chip below it, so k stops at N - 2.
            for (int k = 0; k <= N - 2; ++k) {
                if ((N - k - 1) % 5 == 0)
                    Fill(0, positionY(k) + Gh, w, S, L.GamesCountSeparatorLineColor);
            }
        }
        Frame(w, h);
        Fill(O + Gw + 2 * S, O, I, h - 2 * O, L.LineColor);
        Fill(O, lineY, w - 2 * O, I, L.LineColor);

        // The live games column is at the left, chip 0 at the bottom.
        const auto currentChip = [&](int k) { return QRect(O + S, chipY(k), Gw, Gh); };
        EmptyChips(currentChip);
        FilledChips(currentChip, Source.NowGames1st, Source.NowModeLog, L.NowGamesChipColor);

        for (int j = 0; j < B; ++j) {
            const int x = columnX(j);
            Fill(x, bonusRowY, l, b, L.BonusChipBaseColor);
            EmptyChips([&](int k) { return QRect(x, chipY(k), l, Gh); });
        }
        for (std::size_t i = 0; i < bonuses.size(); ++i) {
            const TSlumpGraphBonus& bonus = bonuses[i];
            const int x = columnX(static_cast<int>(i));
            if (L.UseBonusStartGamesCount) {
                // Stretched numbers are padded to four cells across the column width; unstretched
                // ones keep only their digits, centred at the cells' own width.
                const QString digits = CappedDigits(bonus.StartGames, 4);
                if (L.BonusStartGamesCountDrawStretch)
                    Number(QRect(x, numberRowY, l, 12), RightAligned(digits, 4));
                else
                    Number(QRect(x + (l - CellsWidth(digits)) / 2, numberRowY, CellsWidth(digits), 12),
                           digits);
            }
            const TBonusLook look = BonusLookOf(L, Source, bonus);
            Fill(x, bonusRowY, l, b, look.Colour);
            if (L.UseBonusTypeIcon)
                Result.Icons.push_back({QPoint(x + (l - 28) / 2, bonusRowY + (b - 12) / 2), look.Icon});
            FilledChips([&](int k) { return QRect(x, chipY(k), l, Gh); }, bonus.StartGames, bonus.ModeLog,
                        L.GamesChipColor);
        }

        if (L.UseBonusChainLine) {
            const int arrowY = O + S;
            const QRect shaft(SlumpChainArrowHrizSize.width() - 3, 0, 1, arrowHeight);
            Chains(bonuses, [&](int i, TChainStep step, int count) {
                const int x = columnX(i);
                if (step == TChainStep::csContinue) {
                    // Newer bonuses lie to the left, so a continued bonus's shaft reaches S left
                    // to join the previous column.
                    Arrow(QRect(x - S, arrowY, l + S, arrowHeight), shaft);
                    return;
                }
                // A head takes the left e pixels of the picture, then shaft over the rest of the
                // column width.
                Arrow(QRect(x, arrowY, e, arrowHeight), QRect(0, 0, e, arrowHeight));
                Arrow(QRect(x + e, arrowY, l - e, arrowHeight), shaft);
                const QString cells = CappedDigits(count, 2);
                // The count sits on the top edge at O, over the bracket band.
                Number(QRect(x + 3, O, CellsWidth(cells), 12), cells);
            });
        }
    }

    void Arrow(const QRect& target, const QRect& source) {
        // Empty targets are dropped, e.g. a head's shaft part when the column width or row height
        // equals e.
        if (target.width() > 0 && target.height() > 0)
            Result.Arrows.push_back({target, source});
    }

    enum class TChainStep { csHead, csContinue };

    // Walks the shown bonuses from the newest: a bonus whose chain index is below the newer one's
    // continues the chain drawn above it; otherwise a chain count above 1 makes it the newest
    // bonus of a chain, which gets the bracket's head and the count.
    template <typename TDraw> void Chains(const std::vector<TSlumpGraphBonus>& bonuses, TDraw draw) {
        // Example: indexes 3, 2, 1 with a count of 3 on the first give a head with 3 and two
        // continues; indexes 2, 1 with a count of 1 on the first draw nothing, since no head set
        // drawnCount.
        int previousIndex = 0;
        int drawnCount = 0;
        for (std::size_t i = 0; i < bonuses.size(); ++i) {
            const int index = bonuses[i].ChainIndex;
            const int count = bonuses[i].ChainCount;
            // A chain index of 0 never continues a chain, and it clears drawnCount after the row.
            if (index != 0 && index < previousIndex) {
                if (drawnCount > 0)
                    draw(static_cast<int>(i), TChainStep::csContinue, 0);
            } else if (count > 1) {
                draw(static_cast<int>(i), TChainStep::csHead, count);
                drawnCount = count;
            }
            previousIndex = index;
            if (index == 0)
                drawnCount = 0;
        }
    }

    const TSlumpGraphLooks L;
    const TSlumpGraphSource& Source;
    const TSlumpGraphSeparators Separators;
    const int O;
    const int I;
    const int S;
    const int N;
    const int B;
    const int Gw;
    const int Gh;
    TSlumpGraphDrawing Result;
};

} // namespace

TSlumpGraphColours DefaultSlumpGraphColours() {
    TSlumpGraphColours colours{};
    // All kinds start black, so normal, chance zone and the reserved kinds keep black; the rest
    // are stored signed values converted by ArgbFromStored.
    colours.fill(ArgbBlack);
    const auto set = [&](TSlumpGraphTargetBonusType target, std::int32_t stored) {
        colours[static_cast<std::size_t>(target)] = ArgbFromStored(stored);
    };
    constexpr std::int32_t Red = -65536;
    constexpr std::int32_t LightGreen = -7278960;
    constexpr std::int32_t LightBlue = -5383962;
    constexpr std::int32_t NowChecking = -12490271;
    constexpr std::int32_t NotReached = -9404272;
    set(sgtbtSignal_BIG, Red);
    set(sgtbtSignal_REG, LightGreen);
    set(sgtbtSignal_ART, LightBlue);
    set(sgtbtSignal_OPT, -23296);
    set(sgtbtSignal_NowChecking, NowChecking);
    set(sgtbtSignal_NotReached, NotReached);
    // The detail kinds in each loop reuse the stored values of the BIG, REG and ART signal kinds.
    for (auto t : {sgtbtDetail_BIG, sgtbtDetail_NBB, sgtbtDetail_SBB, sgtbtDetail_HBB})
        set(t, Red);
    for (auto t : {sgtbtDetail_REG, sgtbtDetail_MID})
        set(t, LightGreen);
    for (auto t : {sgtbtDetail_ART, sgtbtDetail_AT, sgtbtDetail_RT, sgtbtDetail_CT, sgtbtDetail_SIN})
        set(t, LightBlue);
    set(sgtbtDetail_NEW, -32944);
    set(sgtbtDetail_ETC, -32944);
    set(sgtbtDetail_NowChecking, NowChecking);
    set(sgtbtDetail_NotReached, NotReached);
    return colours;
}

TSlumpGraphLooks ClampSlumpGraphLooks(TSlumpGraphLooks looks) {
    // The builder relies on these limits: at least five chips and bonus slots, chips at least one
    // pixel, thicknesses at most 16.
    looks.ShowBonusMaxCount = std::clamp(looks.ShowBonusMaxCount, SlumpGraphMinCount, SlumpGraphMaxCount);
    looks.ShowGamesMaxCount = std::clamp(looks.ShowGamesMaxCount, SlumpGraphMinCount, SlumpGraphMaxCount);
    looks.GamesChipWidth = std::clamp(looks.GamesChipWidth, 1, 64);
    looks.GamesChipHeight = std::clamp(looks.GamesChipHeight, 1, 64);
    looks.BonusChipWidth = std::clamp(looks.BonusChipWidth, 1, 64);
    looks.BonusChipHeight = std::clamp(looks.BonusChipHeight, 1, 64);
    looks.OuterLineThickness = std::clamp(looks.OuterLineThickness, 0, 16);
    looks.InnerLineThickness = std::clamp(looks.InnerLineThickness, 0, 16);
    looks.SpaceLineThickness = std::clamp(looks.SpaceLineThickness, 0, 16);
    looks.GamesCountGradationStepIndex = std::clamp(looks.GamesCountGradationStepIndex, 0, 7);
    return looks;
}

std::vector<TSlumpGraphBonus> SelectSlumpGraphBonuses(const TSlumpGraphSource& source,
                                                      const TSlumpGraphLooks& looks,
                                                      TSlumpGraphSeparators separators) {
    std::vector<TSlumpGraphBonus> shown;
    // With no log the list is empty, so only the base slots are drawn.
    if (source.Logs == nullptr)
        return shown;
    const TCaptureLogs& logs = *source.Logs;
    // Clamped here too, since the function takes the looks as given and must match the builder's
    // slot count.
    const auto wanted =
        static_cast<std::size_t>(std::clamp(looks.ShowBonusMaxCount, SlumpGraphMinCount, SlumpGraphMaxCount));
    shown.reserve(wanted);
    // A count from a damaged file must not send the walk past the log.
    const std::int32_t first = std::min(logs.BonusLogDataCount, TCaptureLogs::BonusLogDataCapacity - 1);
    // Walks from the newest row down to 0 and stops as soon as enough bonuses are found.
    for (std::int32_t index = first; index >= 0 && shown.size() < wanted; --index) {
        const TBonusLogData& row = logs.BonusLogData(index);
        // Only start rows count, and not those whose signal type opens no section.
        if (row.IsStartRecord != 1 || (row.SignalType & separators.DisabledSignalBits) != 0)
            continue;
        const std::uint16_t judge = row.BonusJudgeStatus;
        if (looks.CheckPayoutNotReachedNoShow && (judge & BonusJudge_Missed) != 0)
            continue;
        if (looks.BonusTypeSingleBonusNoShow && CounterBonusType(source, judge) == BonusTypeIndex_SIN)
            continue;
        const TBonusChainValue& chain = row.GamesLog.BonusCount.BonusChainStatus;
        shown.push_back({index, row.SignalType, judge, row.GamesLog.GamesCount.NowGames_Games1st,
                         row.BonusModeLog, chain.BonusChainIndex, chain.NowBonusChainCount});
    }
    return shown;
}

int SlumpGraphChipCount(std::int32_t games, int maxChips) {
    // Example: 250 games with 10 chips gives min(2, 9) + 1 = 3, 5000 games gives 10; negative
    // games count as 0 and maxChips below 1 as 1.
    return std::min(std::max(games, 0) / 100, std::max(maxChips, 1) - 1) + 1;
}

TArgb SlumpGraphEmptyChipColour(const TSlumpGraphLooks& looks, int k) {
    if (!looks.UseGamesCountGradation)
        return looks.ChipBaseColor;
    // Each position darkens every colour channel by 2 × (step index + 1) × k: step index 0 at k =
    // 3 takes 6 off, turning 0xA0 into 0x9A; channels stop at 0 and alpha is kept.
    const int step = (std::clamp(looks.GamesCountGradationStepIndex, 0, 7) + 1) * 2 * k;
    const auto lowered = [&](int shift) {
        const int channel = static_cast<int>((looks.ChipBaseColor >> shift) & 0xFFu);
        return static_cast<TArgb>(std::max(channel - step, 0)) << shift;
    };
    return (looks.ChipBaseColor & 0xFF000000u) | lowered(16) | lowered(8) | lowered(0);
}

TSlumpGraphDrawing BuildSlumpGraphDrawing(const TSlumpGraphLooks& looks, const TSlumpGraphSource& source,
                                          TSlumpGraphSeparators separators) {
    // A fresh builder for each call, so no drawing state carries over.
    return TSlumpGraphBuilder(looks, source, separators).Build();
}
