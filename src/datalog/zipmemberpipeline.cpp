/*
 * Reads archive members on worker threads, each with its own TZipArchiveReader opened on the same
 * path, running in archive order a few entries ahead of the consumer while Take hands members
 * over. One mutex guards all shared state: entry states, the cursor, the consumer position, byte
 * counts and the first failure. The condition variable Changed wakes workers and Take whenever an
 * entry finishes, the consumer moves on, or Finish or destruction begins. An entry moves from
 * NotStarted through Reading and Done to Taken. Finish lifts the lookahead bound and joins the
 * workers; the destructor sets Stopping and joins any still running.
 */
#include "datalog/zipmemberpipeline.h"

#include "datalog/datalogtexts.h"

#include <QThread>

#include <algorithm>
#include <system_error>

namespace {
// Upper bound on worker threads, however many cores there are.
constexpr int MaxWorkers = 8;
} // namespace

TZipMemberPipeline::TZipMemberPipeline(const TZipArchiveReader& archive, TZipReadLimits limits,
                                       std::vector<TZipMemberUse> uses)
    : Archive(archive), Limits(std::move(limits)) {
    const qint64 count = Archive.EntryCount();
    // Entries stays empty and no worker starts, so every later Take fails with this text.
    if (count > Limits.MaxEntries) {
        RecordFailure(DataLogTexts::ExtractFailed + QStringLiteral("too many members"));
        return;
    }
    Entries.resize(static_cast<std::size_t>(count));
    qint64 toRead = 0;
    // Entries past the end of uses stay Unread; extra uses are ignored.
    for (std::size_t i = 0; i < Entries.size() && i < uses.size(); ++i) {
        Entries[i].Use = uses[i];
        toRead += uses[i] != TZipMemberUse::Unread ? 1 : 0;
    }
    // The consumer's thread copies what the workers inflate, so every core can inflate.
    const auto workers =
        static_cast<int>(std::min<qint64>({std::max(QThread::idealThreadCount(), 1), MaxWorkers, toRead}));
    // workers is the least of cores, MaxWorkers and members to read: 4 cores and 10 members give 4
    // threads, 2 members give 2, none gives 0 and Finish then reads on the consumer's thread.
    try {
        for (int i = 0; i < workers; ++i)
            Workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer workers than hoped for: the consumer reads what they do not.
    }
}

TZipMemberPipeline::~TZipMemberPipeline() {
    {
        const std::lock_guard lock(Mutex);
        // Setting Stopping under the lock means a worker cannot test it and then miss the notify
        // below.
        Stopping = true;
    }
    Changed.notify_all();
    for (std::thread& worker : Workers)
        worker.join();
}

void TZipMemberPipeline::Work() {
    QString error;
    // libzip handles are not shared between threads: each worker opens the archive itself.
    const std::unique_ptr<TZipArchiveReader> own = TZipArchiveReader::Open(Archive.Path(), &error);
    std::unique_lock lock(Mutex);
    // A different entry count means the file at the path is no longer the archive indexed by
    // Archive.
    if (!own || own->EntryCount() != Archive.EntryCount()) {
        RecordFailure(DataLogTexts::ExtractFailed +
                      (own ? QStringLiteral("archive changed while read") : error));
        Changed.notify_all();
        return;
    }
    for (;;) {
        if (Stopping)
            return;
        if (const qint64 index = ClaimNext(); index >= 0) {
            ReadEntry(*own, index, TKeep::WithinBudget, lock);
            continue;
        }
        // Before Finish a worker waits even with nothing to claim, since the consumer's progress
        // widens the window; after Finish it leaves once a failure is known or every entry is
        // claimed.
        if (Finishing && (AnyFailure || Cursor >= static_cast<qint64>(Entries.size())))
            return;
        Changed.wait(lock);
    }
}

qint64 TZipMemberPipeline::ClaimNext() {
    // After a failure the outcome is known; nothing more needs reading.
    if (AnyFailure)
        return -1;
    const auto count = static_cast<qint64>(Entries.size());
    // Skips entries already claimed, by a worker or by Take, and those nobody takes.
    while (Cursor < count && (Entries[static_cast<std::size_t>(Cursor)].State != TState::NotStarted ||
                              Entries[static_cast<std::size_t>(Cursor)].Use == TZipMemberUse::Unread))
        ++Cursor;
    // Before Finish claims stay inside the window: a consumer that has taken entry 2 has position
    // 3, and with Lookahead 4 entries up to 6 may be claimed.
    const qint64 limit = Finishing ? count : std::min(count, ConsumerPosition + Limits.Lookahead);
    if (Cursor >= limit)
        return -1;
    Entries[static_cast<std::size_t>(Cursor)].State = TState::Reading;
    return Cursor++;
}

void TZipMemberPipeline::ReadEntry(const TZipArchiveReader& reader, qint64 index, TKeep keep,
                                   std::unique_lock<std::mutex>& lock) {
    // Reading happens unlocked so other threads go on; the entry is marked Reading, so no one else
    // claims it.
    lock.unlock();
    QString error;
    std::optional<QByteArray> bytes =
        reader.Read(index, Limits.MaxMemberBytes(reader.EntryName(index)), &error);
    lock.lock();
    TEntry& entry = Entries[static_cast<std::size_t>(index)];
    entry.State = TState::Done;
    if (bytes) {
        TotalBytes += bytes->size();
        // A member that passes its CRC check still fails the load when it pushes the inflated
        // total past MaxTotalBytes.
        if (TotalBytes > Limits.MaxTotalBytes) {
            bytes.reset();
            error = DataLogTexts::ExtractFailed + QStringLiteral("archive too large");
        }
    }
    entry.Passed = bytes.has_value();
    if (!entry.Passed) {
        entry.Error = error;
        RecordFailure(error);
    } else if (keep == TKeep::Always ||
               (IsStillTaken(entry) && RetainedBytes + bytes->size() <= Limits.RetainBytes)) {
        RetainedBytes += bytes->size();
        entry.Bytes = std::move(bytes);
    }
    Changed.notify_all();
}

std::optional<QByteArray> TZipMemberPipeline::Take(qint64 index, QString* error) {
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    std::unique_lock lock(Mutex);
    // Once a member failed, the load is over: nothing more is handed out.
    if (AnyFailure)
        return fail(FailureText);
    if (index < 0 || index >= static_cast<qint64>(Entries.size()))
        return fail(DataLogTexts::ExtractFailed + QStringLiteral("no such member"));
    TEntry& entry = Entries[static_cast<std::size_t>(index)];
    // Not claimed yet: the consumer reads it itself with TKeep::Always, so the bytes are there
    // when the wait below returns.
    if (entry.State == TState::NotStarted) {
        // Not reached by the workers yet: read it here.
        entry.State = TState::Reading;
        ReadEntry(Archive, index, TKeep::Always, lock);
    }
    // Waits while a worker is reading this entry; it returns at once if the entry is already Done
    // or Taken.
    Changed.wait(lock, [&] { return entry.State != TState::Reading; });
    // Moving the position forward widens the workers' window, so they are woken to claim more.
    if (index >= ConsumerPosition) {
        ConsumerPosition = index + 1;
        Changed.notify_all();
    }
    if (entry.State == TState::Taken)
        return fail(DataLogTexts::ExtractFailed + QStringLiteral("member taken twice"));
    entry.State = TState::Taken;
    // Reached when this member failed after the failure check at the top, for instance in the read
    // just made above.
    if (!entry.Passed)
        return fail(entry.Error);
    if (entry.Bytes) {
        RetainedBytes -= entry.Bytes->size();
        return std::exchange(entry.Bytes, std::nullopt);
    }
    // Checked, but not kept: read it again.
    lock.unlock();
    return Archive.Read(index, Limits.MaxMemberBytes(Archive.EntryName(index)), error);
}

bool TZipMemberPipeline::IsStillTaken(const TEntry& entry) const {
    // Entries taken before Finish are worth keeping only until Finish; entries taken after Finish
    // are worth keeping throughout.
    return entry.Use == TZipMemberUse::TakenAfterFinish ||
           (entry.Use == TZipMemberUse::TakenBeforeFinish && !Finishing);
}

void TZipMemberPipeline::Finish() {
    std::unique_lock lock(Mutex);
    Finishing = true;
    // What the consumer did not take before Finish it never will.
    for (TEntry& entry : Entries) {
        // Drops the bytes kept for entries the consumer can no longer take, returning their share
        // of the budget.
        if (entry.Bytes && !IsStillTaken(entry)) {
            RetainedBytes -= entry.Bytes->size();
            entry.Bytes.reset();
        }
    }
    Changed.notify_all();
    // Without workers the consumer's thread claims and reads every remaining entry, with the
    // window now open to the end.
    if (Workers.empty()) {
        // No worker could start: the consumer's thread reads the rest.
        for (qint64 index = ClaimNext(); index >= 0; index = ClaimNext())
            ReadEntry(Archive, index, TKeep::WithinBudget, lock);
        return;
    }
    lock.unlock();
    for (std::thread& worker : Workers)
        worker.join();
    Workers.clear();
}

bool TZipMemberPipeline::Failed() const {
    const std::lock_guard lock(Mutex);
    return AnyFailure;
}

QString TZipMemberPipeline::FirstError() const {
    const std::lock_guard lock(Mutex);
    return FailureText;
}

qint64 TZipMemberPipeline::KeptBytes() const {
    const std::lock_guard lock(Mutex);
    return RetainedBytes;
}

void TZipMemberPipeline::RecordFailure(const QString& error) {
    // Only the first failure's text is kept; later failures only confirm AnyFailure.
    if (!AnyFailure)
        FailureText = error;
    AnyFailure = true;
}
