#include "datalogtestsupport.h"

#include "datalog/ziparchivereader.h"
#include "datalog/zipmemberpipeline.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TZipReadLimits GenerousLimits() {
    TZipReadLimits limits;
    limits.MaxEntries = 100;
    limits.MaxTotalBytes = qint64{1} << 30;
    limits.MaxMemberBytes = [](const QString&) { return qint64{1} << 20; };
    limits.RetainBytes = qint64{1} << 30;
    return limits;
}

// A member is kept for the consumer only while it may still be taken: what it did not take before
// Finish and what nobody takes are not held, however much the budget allows.
TEST(ZipMemberPipeline, KeepsOnlyMembersStillToBeTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("members.zip"));
    const QByteArray early(1'000, 'e');
    const QByteArray notTaken(2'000, 'n');
    const QByteArray unread(4'000, 'u');
    const QByteArray late(8'000, 'l');
    WriteArchiveMembers(path, {{QStringLiteral("early"), early},
                               {QStringLiteral("not-taken"), notTaken},
                               {QStringLiteral("unread"), unread},
                               {QStringLiteral("late"), late}});
    QString error;
    const std::unique_ptr<TZipArchiveReader> archive = TZipArchiveReader::Open(path, &error);
    ASSERT_TRUE(archive) << error.toStdString();
    ASSERT_EQ(archive->EntryName(3), QStringLiteral("late"));

    TZipMemberPipeline pipeline(*archive, GenerousLimits(),
                                {TZipMemberUse::TakenBeforeFinish, TZipMemberUse::TakenBeforeFinish,
                                 TZipMemberUse::Unread, TZipMemberUse::TakenAfterFinish});
    EXPECT_EQ(pipeline.Take(0, &error), early);
    pipeline.Finish();

    EXPECT_FALSE(pipeline.Failed());
    EXPECT_EQ(pipeline.KeptBytes(), late.size());
    EXPECT_EQ(pipeline.Take(3, &error), late);
    EXPECT_EQ(pipeline.KeptBytes(), 0);
    // Taken all the same, a member is read when asked for.
    EXPECT_EQ(pipeline.Take(1, &error), notTaken);
    EXPECT_EQ(pipeline.Take(2, &error), unread);
}

} // namespace
