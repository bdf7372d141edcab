#pragma once

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogloadlistener.h"
#include "datalog/datalogmember.h"
#include "datalog/datalogregistry.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Answers every question with Answer and remembers what was shown.
class TTestMessages : public TMessagePresenter {
public:
    int Answer = TMsgDialogResult::No;
    QStringList Captions;

    int ShowMyMsgDialog(TMsgDialogType, const QString& caption, const QString&) override {
        Captions.append(caption);
        return Answer;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString& caption, const QString&) override {
        Captions.append(caption);
    }
    void CloseMyMsgDialog() override {}
};

// How much a generated session holds.
struct TSessionShape {
    std::int32_t Games = 0;
    std::int32_t BonusRows = 0;
    std::uint32_t PinEntries = 0;
    // A memo on every n-th game (0: none).
    std::int32_t MemoEvery = 0;
};

// Puts a session into the engine through a restore, as a data log load does: every row and entry different,
// so that a row in the wrong place or a lost field shows.
void FillSession(TDataCapture& engine, const TSessionShape& shape);

// Everything a data log file carries of the engine, as bytes, so that two engines compare exactly.
QByteArray SessionState(const TDataCapture& engine);

// An engine with the members the data log files of the tests hold.
struct TTestSession {
    TTestMessages Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};
    TDataLogEngineMembers Members{Engine};
};

// The members of an archive, in archive order.
using TMemberList = QList<QPair<QString, QByteArray>>;
TMemberList ReadArchiveMembers(const QString& path);
void WriteArchiveMembers(const QString& path, const TMemberList& members);
QByteArray* FindMember(TMemberList& members, const QString& name);
void RemoveMember(TMemberList& members, const QString& name);

// Members handed to the owners from memory, as a load would hand them over.
class TMemoryMemberReader : public TDataLogMemberReader {
public:
    explicit TMemoryMemberReader(const TMemberList& members);

    bool BackupMode() const override { return Members.contains(QStringLiteral("AutoBackupData")); }
    TUseSavedFormPos UseDataLogSavedFormPos() const override { return TUseSavedFormPos::No; }
    bool Contains(const QString& name) const override { return Members.contains(name); }
    std::optional<QByteArray> Take(const QString& name) override;
    void ShowProgress(const QString&) override {}
    void ReportProblem(const QString& text) override { Problems.append(text); }

    QStringList Problems;

private:
    QMap<QString, QByteArray> Members;
};

// Records the rebuild events of a load.
class TLoadListenerSpy : public TDataLogLoadListener {
public:
    std::vector<std::string> Events;
    std::int32_t ChartPoints = 0;
    std::int32_t BaseGames = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> Payouts;

    void OnCoinChartBulkBegin(std::int32_t skipCount) override;
    void OnCoinChartAddPoint(std::uint16_t, std::int32_t, std::int32_t, std::int32_t) override {
        ++ChartPoints;
    }
    void OnCoinChartBulkEnd(std::int32_t skipCount) override;
    void OnPayoutCountAddPayout(std::int32_t index, std::int32_t coins) override {
        Payouts.emplace_back(index, coins);
    }
    void OnPayoutCountAddBaseGame() override { ++BaseGames; }
    void OnPayoutCountRecalculate() override { Events.emplace_back("PayoutCountRecalculate"); }
    void OnBonusHitZonesReset(std::int32_t nowGames1st) override;
    void OnPinStateChangeLogLoaded(std::uint32_t count) override;
};

// Runs unzip -t on the file; true when it reports no errors. Skips (true) when unzip is missing.
bool UnzipAccepts(const QString& path, QString* output = nullptr);
