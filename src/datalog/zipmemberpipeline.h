#pragma once

#include "datalog/ziparchivereader.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Bounds for reading a whole archive that may come from anywhere.
struct TZipReadLimits {
    qint64 MaxEntries = 0;
    // Inflated bytes of all members together.
    qint64 MaxTotalBytes = 0;
    // Inflated bytes of one member, by its name.
    std::function<qint64(const QString& name)> MaxMemberBytes;
    // Members read ahead of their consumer are kept up to this much; beyond it only their check
    // is kept and they are read again when asked for.
    qint64 RetainBytes = 0;
    // Members read ahead of the consumer's position at most, while it is reading.
    int Lookahead = 4;
};

// What the consumer does with a member of the archive.
enum class TZipMemberUse {
    // Nobody takes it: it is never read (one taken all the same is read then, on demand).
    Unread,
    // Taken before Finish. Read ahead of the consumer; what is still kept at Finish is dropped.
    TakenBeforeFinish,
    // Taken after Finish. Kept from its read (within the retain budget) until then.
    TakenAfterFinish,
};

// Reads the members a consumer takes, each exactly once, in full and CRC-checked, on worker
// threads that run a few members ahead of a consumer taking them in about archive order. The
// consumer gets a member as soon as it was read; the members to take that it has not taken are
// read (checked) all the same once Finish is called. Members nobody takes are not read at all.
// Every read counts as the archive's test: any damaged member fails it.
// The consumer side (Take, Finish, Failed) is one thread; the workers are internal.
class TZipMemberPipeline {
public:
    // The archive must outlive the pipeline (its path is opened again by each worker).
    // uses gives each entry's use by its index; entries past its end are not read.
    TZipMemberPipeline(const TZipArchiveReader& archive, TZipReadLimits limits,
                       std::vector<TZipMemberUse> uses);
    ~TZipMemberPipeline();
    TZipMemberPipeline(const TZipMemberPipeline&) = delete;
    TZipMemberPipeline& operator=(const TZipMemberPipeline&) = delete;

    // The member's bytes; nothing (with the reason) when it is damaged, too large or was taken
    // before.
    std::optional<QByteArray> Take(qint64 index, QString* error);
    // Reads every member to take that was not read yet and waits for all of them. Afterwards
    // Take serves the members the workers kept and reads the others again on the consumer's
    // thread; only members taken after Finish are kept.
    void Finish();
    // Whether any member failed so far; the first failure's reason.
    bool Failed() const;
    QString FirstError() const;
    // The bytes of the members read and kept for a later Take.
    qint64 KeptBytes() const;

private:
    enum class TState { NotStarted, Reading, Done, Taken };
    struct TEntry {
        TZipMemberUse Use = TZipMemberUse::Unread;
        TState State = TState::NotStarted;
        std::optional<QByteArray> Bytes;
        bool Passed = false;
        QString Error;
    };

    void Work();
    // The next entry a worker may read, or -1; with the lock held.
    qint64 ClaimNext();
    // Whether a member read is kept for its consumer whatever its use and the budget say.
    enum class TKeep { WithinBudget, Always };
    // Reads one claimed entry and records the outcome; gives up the lock while reading.
    void ReadEntry(const TZipArchiveReader& reader, qint64 index, TKeep keep,
                   std::unique_lock<std::mutex>& lock);
    void RecordFailure(const QString& error);
    // Whether the consumer may still take the entry, so that keeping it is worth the memory;
    // with the lock held.
    bool IsStillTaken(const TEntry& entry) const;

    const TZipArchiveReader& Archive;
    TZipReadLimits Limits;
    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<TEntry> Entries;
    // Lowest entry not yet claimed by anyone: workers go through the archive in order.
    qint64 Cursor = 0;
    // One past the highest entry the consumer took; workers stay within Lookahead of it.
    qint64 ConsumerPosition = 0;
    bool Finishing = false;
    bool Stopping = false;
    qint64 TotalBytes = 0;
    qint64 RetainedBytes = 0;
    bool AnyFailure = false;
    QString FailureText;
    std::vector<std::thread> Workers;
};
