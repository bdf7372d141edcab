#include "datalog/datalogload.h"

#include "capture/datacapture.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogtextmembers.h"
#include "datalog/ziparchivereader.h"
#include "datalog/zipmemberpipeline.h"

#include <vector>

namespace {

// Members read ahead of the owner taking them: enough to keep every core inflating.
constexpr int PipelineLookahead = 6;

// Hands the owners the members the pipeline reads and checks.
class TArchiveMemberReader : public TDataLogMemberReader {
public:
    TArchiveMemberReader(const TZipArchiveReader& archive, TZipMemberPipeline& pipeline,
                         const TDataLogLoadOptions& options, TDataLogProgress* progress)
        : Archive(archive), Pipeline(pipeline), Options(options), Progress(progress),
          IsBackupMode(archive.Find(DataLogMember::AutoBackupData).has_value()) {}

    bool BackupMode() const override { return IsBackupMode; }
    TUseSavedFormPos UseDataLogSavedFormPos() const override { return Options.UseDataLogSavedFormPos; }
    bool Contains(const QString& name) const override { return Archive.Find(name).has_value(); }

    std::optional<QByteArray> Take(const QString& name) override {
        const std::optional<qint64> index = Archive.Find(name);
        if (!index)
            return std::nullopt;
        QString error;
        std::optional<QByteArray> bytes = Pipeline.Take(*index, &error);
        // A damaged member fails the whole load; the pipeline reports it once.
        if (!bytes && !Pipeline.Failed())
            ReportProblem(name + QStringLiteral(": ") + error);
        return bytes;
    }

    void ShowProgress(const QString& text) override {
        if (Progress)
            Progress->ShowProgress(text);
    }
    void ReportProblem(const QString& text) override { Problems.append(text); }

    QStringList Problems;

private:
    const TZipArchiveReader& Archive;
    TZipMemberPipeline& Pipeline;
    const TDataLogLoadOptions& Options;
    TDataLogProgress* Progress = nullptr;
    bool IsBackupMode = false;
};

TZipReadLimits DataLogReadLimits() {
    TZipReadLimits limits;
    limits.MaxEntries = DataLogLimits::MaxEntries;
    limits.MaxTotalBytes = DataLogLimits::MaxArchiveBytes;
    limits.MaxMemberBytes = &DataLogLimits::MaxMemberBytes;
    limits.RetainBytes = DataLogLimits::RetainBytes;
    limits.Lookahead = PipelineLookahead;
    return limits;
}

// Each entry's use: read only when an owner takes it, and only the first entry of a name (the one
// the owners are handed); when by the owner's read stage.
std::vector<TZipMemberUse> MemberUses(const TZipArchiveReader& archive,
                                      const TDataLogMemberRegistry& registry) {
    std::vector<TZipMemberUse> uses(static_cast<std::size_t>(archive.EntryCount()), TZipMemberUse::Unread);
    for (qint64 i = 0; i < archive.EntryCount(); ++i) {
        const QString& name = archive.EntryName(i);
        if (archive.Find(name) != i)
            continue;
        if (const std::optional<TDataLogReadStage> stage = ReadStageOfMember(registry, name)) {
            uses[static_cast<std::size_t>(i)] = *stage == TDataLogReadStage::WhileArchiveIsChecked
                                                    ? TZipMemberUse::TakenBeforeFinish
                                                    : TZipMemberUse::TakenAfterFinish;
        }
    }
    return uses;
}

} // namespace

TDataLogLoadResult LoadDataLogFile(TDataCapture& engine, const TDataLogMemberRegistry& registry,
                                   const QString& path, const TDataLogLoadOptions& options,
                                   TDataLogProgress* progress) {
    engine.DataReset(TResetQuestion::WithoutQuestion);

    TDataLogLoadResult result;
    QString error;
    const std::unique_ptr<TZipArchiveReader> archive = TZipArchiveReader::Open(path, &error);
    if (!archive) {
        result.Problems.append(error);
        return result;
    }

    // Every member an owner takes is read once, in full, and that read is the archive's test
    // (members nobody takes are skipped unread, however large they claim to be). The engine's own
    // members are taken while the test runs (the bulk of the file, so it is inflated only once);
    // a failed test discards the restore, which resets the engine again, so a damaged file leaves
    // nothing of itself behind. The restore spans the whole load so that the counter items are
    // renewed once, at its end.
    TDataCaptureRestore restore = engine.BeginRestore();
    TZipMemberPipeline pipeline(*archive, DataLogReadLimits(), MemberUses(*archive, registry));
    TArchiveMemberReader reader(*archive, pipeline, options, progress);
    bool complete = ReadRegisteredMembers(registry, reader, TDataLogReadStage::WhileArchiveIsChecked);
    pipeline.Finish();
    if (pipeline.Failed()) {
        restore.Discard();
        result.Outcome = TDataLogLoadOutcome::Incomplete;
        result.Problems.append(pipeline.FirstError());
        return result;
    }
    complete = ReadRegisteredMembers(registry, reader, TDataLogReadStage::AfterArchiveIsChecked) && complete;
    restore.Finish();
    result.Outcome = complete ? TDataLogLoadOutcome::Complete : TDataLogLoadOutcome::Incomplete;
    result.Problems = reader.Problems;
    return result;
}

std::optional<QString> ReadDataLogFileMemo(const QString& path) {
    QString error;
    const std::unique_ptr<TZipArchiveReader> archive = TZipArchiveReader::Open(path, &error);
    if (!archive)
        return std::nullopt;
    const std::optional<qint64> index = archive->Find(DataLogMember::FileMemo);
    if (!index)
        return QString();
    const std::optional<QByteArray> bytes =
        archive->Read(*index, DataLogLimits::MaxMemberBytes(DataLogMember::FileMemo), &error);
    if (!bytes)
        return std::nullopt;
    return DataLogTextMember::DecodeFileMemo(*bytes);
}

std::optional<QByteArray> ReadDataLogFileMember(const QString& path, const QString& name, QString* error) {
    const std::unique_ptr<TZipArchiveReader> archive = TZipArchiveReader::Open(path, error);
    if (!archive)
        return std::nullopt;
    const std::optional<qint64> index = archive->Find(name);
    if (!index) {
        if (error)
            *error = name + QStringLiteral(": missing");
        return std::nullopt;
    }
    return archive->Read(*index, DataLogLimits::MaxMemberBytes(name), error);
}
