#include "../datalog/datalogtestsupport.h"
#include "librarytestsupport.h"

#include "capture/virtualbalance.h"
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "datalog/datalogformat.h"
#include "datalog/dataloghallinfo.h"
#include "datalog/datalogload.h"
#include "datalog/datalogsave.h"
#include "library/sessionsummaryreader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace {

// What is left of a summary after one member of a saved session was changed.
class SessionSummaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        Saved = Folder->filePath(QStringLiteral("saved.rlbkz"));
        ASSERT_TRUE(MakeSessionFile(Folder->path(), Saved, 600, 21));
    }
    static void TearDownTestSuite() { Folder.reset(); }

    // The saved session with its members changed by `change`, read back.
    SessionSummaryReader::TResult ReadChanged(const std::function<void(TMemberList&)>& change) {
        TMemberList members = ReadArchiveMembers(Saved);
        change(members);
        const QString path = Work.filePath(QStringLiteral("changed.rlbkz"));
        WriteArchiveMembers(path, members);
        return SessionSummaryReader::Read(path);
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline QString Saved;
    QTemporaryDir Work;
};

QByteArray BalanceSettings(int lending, int exchange) {
    QDomDocument document = SettingsDocument::Create(QStringLiteral("FormSetting_VirtuanBalance"));
    TXmlIniFile ini(document.documentElement());
    ini.WriteInteger(QStringLiteral("Setting"), QStringLiteral("LendingRate"), lending);
    ini.WriteInteger(QStringLiteral("Setting"), QStringLiteral("ExchangeRate"), exchange);
    return SettingsDocument::Serialize(document);
}

TEST_F(SessionSummaryTest, WhatAChangedMemberLeaves) {
    const TLibrarySession whole = *SessionSummaryReader::Read(Saved).Session;
    ASSERT_TRUE(whole.Complete);
    ASSERT_FALSE(whole.Machine.isEmpty());

    struct TCase {
        const char* Name;
        std::function<void(TMemberList&)> Change;
        std::function<void(const SessionSummaryReader::TResult&)> Check;
    };
    const std::vector<TCase> cases{
        {"no status snapshot", [](TMemberList& m) { RemoveMember(m, DataLogMember::LastStatus); },
         [](const SessionSummaryReader::TResult& r) {
             EXPECT_FALSE(r.Session);
             EXPECT_TRUE(r.Error.contains(DataLogMember::LastStatus));
         }},
        {"status snapshot cut short",
         [](TMemberList& m) { FindMember(m, DataLogMember::LastStatus)->chop(1); },
         [](const SessionSummaryReader::TResult& r) { EXPECT_FALSE(r.Session); }},
        {"status snapshot pointing past the logs",
         [](TMemberList& m) {
             QByteArray& status = *FindMember(m, DataLogMember::LastStatus);
             const std::int32_t rows = 0x7fffffff;
             status.replace(static_cast<qsizetype>(offsetof(TDataLogStatusRecord, Status) +
                                                   offsetof(TDataCaptureNowStatus_NEW_c1, GamesLogDataCount)),
                            sizeof rows, reinterpret_cast<const char*>(&rows), sizeof rows);
         },
         [](const SessionSummaryReader::TResult& r) { EXPECT_FALSE(r.Session); }},
        {"no machine configuration",
         [](TMemberList& m) { RemoveMember(m, DataLogMember::MachineConfigBackup); },
         [&](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session);
             EXPECT_TRUE(r.Session->Machine.isEmpty());
             EXPECT_FALSE(r.Session->Estimate);
             EXPECT_EQ(r.Session->TotalGames, whole.TotalGames);
         }},
        {"configuration that is not one",
         [](TMemberList& m) { *FindMember(m, DataLogMember::MachineConfigBackup) = "<x"; },
         [](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session);
             EXPECT_TRUE(r.Session->Machine.isEmpty());
         }},
        {"no games log manager", [](TMemberList& m) { RemoveMember(m, DataLogMember::GamesLogManager); },
         [&](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session);
             EXPECT_FALSE(r.Session->Complete);
             EXPECT_EQ(r.Session->CoinsIn, whole.CoinsIn);
         }},
        {"first games chunk cut short",
         [](TMemberList& m) {
             FindMember(m, DataLogMember::ChunkName(DataLogMember::GamesLogChunkPrefix, 0))->truncate(30);
         },
         [](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session);
             EXPECT_FALSE(r.Session->FirstTime.isValid());
             EXPECT_TRUE(r.Session->LastTime.isValid());
         }},
        {"virtual balance rates saved",
         [](TMemberList& m) {
             m.append({DataLogMember::FormVirtualBalance, BalanceSettings(3, 10)});
         },
         [&](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session && r.Session->Balance);
             TVirtualBalance balance;
             balance.ReCalc(3, static_cast<std::int32_t>(whole.CoinsIn),
                            static_cast<std::int32_t>(whole.CoinsOut),
                            static_cast<std::int32_t>(whole.Lowest));
             EXPECT_EQ(r.Session->Balance->InvestmentYen, balance.workAdditionaInvestment);
             EXPECT_GT(r.Session->Balance->InvestmentYen, 0);
             EXPECT_EQ(r.Session->Balance->ReturnYen, balance.Prizes(10).RecoveredYen);
         }},
        {"virtual balance rates out of range",
         [](TMemberList& m) {
             m.append({DataLogMember::FormVirtualBalance, BalanceSettings(9, 10)});
         },
         [](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session);
             EXPECT_FALSE(r.Session->Balance);
         }},
        {"file memo",
         [](TMemberList& m) {
             RemoveMember(m, DataLogMember::FileMemo);
             m.append({DataLogMember::FileMemo, QByteArray("\xEF\xBB\xBFhall memo\r\n")});
         },
         [](const SessionSummaryReader::TResult& r) {
             ASSERT_TRUE(r.Session);
             EXPECT_EQ(r.Session->Memo, QStringLiteral("hall memo"));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Check(ReadChanged(c.Change));
    }
}

TEST_F(SessionSummaryTest, NotAnArchiveIsAnError) {
    const QString path = Work.filePath(QStringLiteral("text.rlbkz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    const SessionSummaryReader::TResult result = SessionSummaryReader::Read(path);
    EXPECT_FALSE(result.Session);
    EXPECT_FALSE(result.Error.isEmpty());
}

// Loads a data log file into the session, its own machine configuration first.
TDataLogLoadOutcome LoadInto(TTestSession& session, const QString& path) {
    const std::optional<QByteArray> config =
        ReadDataLogFileMember(path, DataLogMember::MachineConfigBackup, nullptr);
    if (config)
        session.Engine.LoadDataCaptureMachineConfigFromBytes(*config);
    return LoadDataLogFile(session.Engine, session.Members.Registry, path, {}, nullptr).Outcome;
}

TEST_F(SessionSummaryTest, HallInfoIsAnOptionalMember) {
    TDataLogHallInfo info;
    auto withHall = std::make_unique<TTestSession>();
    const std::unique_ptr<TDataLogMemberProvider> member = MakeHallInfoMember(info);
    withHall->Members.Registry.Register(TDataLogMemberSlot::HallInfo, member.get());

    // A file saved before the member existed loads complete, and leaves no hall behind.
    info = {QStringLiteral("stale"), QStringLiteral("0")};
    ASSERT_EQ(LoadInto(*withHall, Saved), TDataLogLoadOutcome::Complete);
    EXPECT_TRUE(info.IsEmpty());

    info = {QStringLiteral("駅前ホール <1>"), QStringLiteral("No. 1234")};
    const QString path = Work.filePath(QStringLiteral("with-hall.rlbkz"));
    ASSERT_EQ(SaveDataLogFile(withHall->Members.Registry,
                              TDataLogSaveRequest{path, QString(), TDataLogOverwrite::Replace, 46000.5},
                              nullptr, nullptr)
                  .Outcome,
              TDataLogSaveOutcome::Written);

    // A reader that does not know the member loads the file complete all the same.
    auto withoutHall = std::make_unique<TTestSession>();
    EXPECT_EQ(LoadInto(*withoutHall, path), TDataLogLoadOutcome::Complete);

    info = {};
    ASSERT_EQ(LoadInto(*withHall, path), TDataLogLoadOutcome::Complete);
    EXPECT_EQ(info.Hall, QStringLiteral("駅前ホール <1>"));
    EXPECT_EQ(info.MachineNumber, QStringLiteral("No. 1234"));

    const SessionSummaryReader::TResult summary = SessionSummaryReader::Read(path);
    ASSERT_TRUE(summary.Session);
    EXPECT_EQ(summary.Session->Hall, info.Hall);
    EXPECT_EQ(summary.Session->MachineNumber, info.MachineNumber);
    EXPECT_TRUE(summary.Session->Complete);
}

} // namespace
