#pragma once

#include <cstdint>
#include <vector>

class TCaptureLogs;

// The coin difference of the whole session at a bounded number of points, for the overlay's
// small chart. Every Step-th game is kept; when the points fill up, every other one goes and the
// step doubles, so a game costs O(1) and the chart never holds more than 2 * Capacity points.
class TOverlayCoinChart {
public:
    struct TPoint {
        std::int32_t Game = 0; // games log row
        std::int32_t CoinDifference = 0;
        bool operator==(const TPoint&) const = default;
    };

    static constexpr std::int32_t Capacity = 256;

    // Games log row `row` was finished with this coin difference; rows arrive in order.
    void AddGame(std::int32_t row, std::int32_t coinDifference);
    // Takes the finished rows of the logs (1 to GamesLogDataCount - 1) again, reading at most
    // 2 * Capacity of them.
    void Rebuild(const TCaptureLogs& logs);
    void Clear();

    const std::vector<TPoint>& Points() const { return Values; }
    std::int32_t Step() const { return StepGames; }

private:
    void Thin();

    std::vector<TPoint> Values;
    std::int32_t StepGames = 1;
};
