#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The virtual balance of a session at the rates its file was saved with.
struct TLibraryBalance {
    int LendingRateIndex = 0;
    int ExchangeRateIndex = 0;
    std::int64_t InvestmentYen = 0;
    std::int64_t ReturnYen = 0;
    std::int64_t BalanceYen() const { return ReturnYen - InvestmentYen; }
};

// The setting estimate of a session whose machine configuration has an estimate table.
struct TLibraryEstimate {
    int LikelySetting = 0; // 1-6
    double LikelySettingProbability = 0.0;
    double ExpectedPayoutRatio = 0.0; // percent
};

// What the library keeps of one played session.
struct TLibrarySession {
    // The library's own key: a random UUID given when the session is first recorded.
    QString SessionId;
    // The data log file as the user knows it (relative to an imported folder, or as saved), and
    // its absolute path; both empty for a session not saved yet.
    QString File;
    QString Path;
    QString ContentHash; // SHA-256, hex
    std::int64_t FileSize = 0;
    std::int64_t FileModifiedMsecs = 0; // since the epoch, UTC
    bool Saved = false;
    bool Complete = false;

    QString Machine;
    QDateTime FirstTime; // local time; invalid when the session has no game
    QDateTime LastTime;
    std::int64_t AllStarts = 0;
    std::int64_t TotalGames = 0;
    std::array<std::int64_t, 6> Bonus{};
    std::array<std::optional<double>, 2> CombinedRatios{}; // "one in so many games"
    std::int64_t CoinsIn = 0;
    std::int64_t CoinsOut = 0;
    std::int64_t Difference = 0;
    std::int64_t Highest = 0;
    std::int64_t Lowest = 0;
    std::int64_t BestHolding = 0;
    std::optional<double> PayoutRatio; // percent; none before any coin went in
    std::optional<TLibraryBalance> Balance;
    std::optional<TLibraryEstimate> Estimate;

    QString Hall;
    QString MachineNumber;
    QString Memo;
    QString Tags;

    // Filled by the library from the row.
    QString InstallationId;
    QString Player;
};
