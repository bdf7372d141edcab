// Mutated data log files must never crash the loader or make it read past a buffer. Two loops:
// member contents mutated and handed to the owners as a load would (the record checks), and
// whole archives mutated byte by byte (the archive reader). RORA_DATALOG_FUZZ_ITERATIONS sets the
// number of mutations of each loop for long runs under the sanitizers (run one loop at a time with
// --gtest_filter).

#include "datalogtestsupport.h"

#include "datalog/datalogload.h"
#include "datalog/datalogsave.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A load resets the engine, which costs far more than the checks themselves; the archive loop
// pays it every time and so runs fewer rounds.
constexpr int DefaultMemberIterations = 1'500;
constexpr int DefaultArchiveIterations = 250;
// The member loop resets the engine only now and then: the owners must cope with any state anyway.
constexpr int MemberIterationsPerReset = 100;

int Iterations(int defaultCount) {
    const QByteArray value = qgetenv("RORA_DATALOG_FUZZ_ITERATIONS");
    bool ok = false;
    const int count = value.toInt(&ok);
    return ok && count > 0 ? count : defaultCount;
}

// One random change: flipped bits, overwritten bytes (often with counts that matter), a cut, or
// bytes added.
void Mutate(QByteArray& bytes, QRandomGenerator& random) {
    const auto pick = [&](qsizetype bound) {
        return bound <= 0 ? 0 : static_cast<qsizetype>(random.bounded(bound));
    };
    switch (random.bounded(6)) {
    case 0:
        for (int i = 0, flips = 1 + static_cast<int>(random.bounded(8)); i < flips && !bytes.isEmpty(); ++i) {
            const qsizetype at = pick(bytes.size());
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.bounded(8)));
        }
        break;
    case 1: {
        // The places where managers and chunk headers keep their numbers.
        static const qsizetype fields[] = {8, 12, 16, 20, 24, 64, 68, 292, 296, 300};
        static const std::int32_t values[] = {
            -1, 0, 1, 9'999, 10'000, 200'000, 1'010'001, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000u)};
        const qsizetype at = fields[random.bounded(static_cast<int>(std::size(fields)))];
        const std::int32_t value = values[random.bounded(static_cast<int>(std::size(values)))];
        if (at + 4 <= bytes.size())
            bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
        break;
    }
    case 2:
        bytes.truncate(pick(bytes.size() + 1));
        break;
    case 3:
        bytes.insert(pick(bytes.size() + 1),
                     QByteArray(1 + pick(64), static_cast<char>(random.bounded(256))));
        break;
    case 4:
        if (!bytes.isEmpty())
            bytes.replace(pick(bytes.size()), 8, QByteArray(8, static_cast<char>(random.bounded(256))));
        break;
    default:
        bytes.clear();
        break;
    }
}

// What a load may leave behind, however bad the file.
void ExpectUsableEngine(const TDataCapture& engine) {
    const TCaptureLogs& logs = engine.Logs();
    ASSERT_TRUE(TCaptureLogs::IsGamesLogIndex(logs.GamesLogDataCount));
    ASSERT_TRUE(TCaptureLogs::IsBonusLogIndex(logs.BonusLogDataCount));
    ASSERT_LE(engine.PinStateChangeLog().Count(), engine.PinStateChangeLog().FullCount());
}

class DataLogFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two games chunks, so chunk order and numbering are in play; the other logs small, so that
        // a mutation costs little more than the checks it is meant to try.
        FillSession(Source.Engine, {10'050, 25, 40, 7});
        Path = Dir.filePath(QStringLiteral("seed.rlbkz"));
        ASSERT_EQ(SaveDataLogFile(Source.Members.Registry,
                                  {Path, QStringLiteral("memo"), TDataLogOverwrite::Replace, 46000.0},
                                  nullptr, nullptr)
                      .Outcome,
                  TDataLogSaveOutcome::Written);
        Members = ReadArchiveMembers(Path);
        for (qsizetype i = 0; i < Members.size(); ++i)
            (Members[i].first.startsWith(QStringLiteral("Data_")) ? ChunkMembers : SmallMembers).append(i);
    }

    QTemporaryDir Dir;
    TTestSession Source;
    TTestSession Target;
    QString Path;
    TMemberList Members;
    QList<qsizetype> SmallMembers;
    QList<qsizetype> ChunkMembers;
};

TEST_F(DataLogFuzzTest, MutatedMembersNeverBreakTheOwners) {
    QRandomGenerator random(20240517);
    const int iterations = Iterations(DefaultMemberIterations);
    for (int i = 0; i < iterations; ++i) {
        TMemberList members = Members;
        for (int m = 0, count = 1 + static_cast<int>(random.bounded(3)); m < count; ++m) {
            // Mostly the small members (managers, status, memo), where the counts are; a chunk
            // now and then, which costs a copy of megabytes.
            const bool chunk = random.bounded(4) == 0;
            const QList<qsizetype>& among = chunk ? ChunkMembers : SmallMembers;
            Mutate(members[among[random.bounded(static_cast<int>(among.size()))]].second, random);
        }
        if (random.bounded(8) == 0)
            members.append({QStringLiteral("AutoBackupData"), QByteArray()});
        if (i % MemberIterationsPerReset == 0)
            Target.Engine.DataReset(TResetQuestion::WithoutQuestion);
        TMemoryMemberReader reader(members);
        ReadRegisteredMembers(Target.Members.Registry, reader, TDataLogReadStage::WhileArchiveIsChecked);
        ExpectUsableEngine(Target.Engine);
        if (HasFatalFailure())
            FAIL() << "after mutation " << i;
    }
}

TEST_F(DataLogFuzzTest, MutatedArchivesNeverBreakTheLoader) {
    // Without the big chunks each archive reads in a moment; the archive reader is what is tried.
    TMemberList small;
    for (const auto& member : Members) {
        if (!member.first.startsWith(QStringLiteral("Data_")))
            small.append(member);
    }
    const QString seedPath = Dir.filePath(QStringLiteral("small.rlbkz"));
    WriteArchiveMembers(seedPath, small);
    QFile seedFile(seedPath);
    ASSERT_TRUE(seedFile.open(QIODevice::ReadOnly));
    const QByteArray seed = seedFile.readAll();

    QRandomGenerator random(17);
    const QString path = Dir.filePath(QStringLiteral("mutated.rlbkz"));
    const int iterations = Iterations(DefaultArchiveIterations);
    for (int i = 0; i < iterations; ++i) {
        QByteArray bytes = seed;
        for (int m = 0, count = 1 + static_cast<int>(random.bounded(4)); m < count; ++m)
            Mutate(bytes, random);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        LoadDataLogFile(Target.Engine, Target.Members.Registry, path, {}, nullptr);
        ReadDataLogFileMemo(path);
        ExpectUsableEngine(Target.Engine);
        if (HasFatalFailure())
            FAIL() << "after mutation " << i;
    }
}

} // namespace
