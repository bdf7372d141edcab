/*
 * Saves the registered members into a zip archive and puts it in place as the data log file.
 * TArchiveMemberWriter adapts the archive to the member writer interface: it adds each member,
 * gives one fixed stamp, starts every chunked log at chunk 0 and forwards progress.
 * SaveDataLogFile checks the target, asks about overwriting, adds AppVersion ahead of the slot
 * members, then writes a temporary file and replaces the target, keeping the old file.
 */
#include "datalog/datalogsave.h"

#include "core/messagepresenter.h"
#include "datalog/datalogfilereplace.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogtextmembers.h"
#include "datalog/datalogtexts.h"
#include "datalog/ziparchivewriter.h"

#include <QFileInfo>

namespace {

class TArchiveMemberWriter : public TDataLogMemberWriter {
public:
    TArchiveMemberWriter(TZipArchiveWriter& archive, TDataLogStamp stamp, TDataLogProgress* progress)
        : Archive(archive), Stamp(stamp), Progress(progress) {}

    TDataLogWriteKind Kind() const override { return TDataLogWriteKind::DataLogFile; }
    TDataLogStamp SaveStamp() const override { return Stamp; }
    bool AddMember(const QString& name, QByteArray bytes) override {
        Archive.AddMember(name, std::move(bytes));
        // This writer never refuses a member; write errors only show up in WriteTo.
        return true;
    }
    // Returning 0 makes every chunked log write all of its chunks from the first.
    std::int32_t FirstChunkToWrite(const QString&, std::int32_t) override { return 0; }
    void ShowProgress(const QString& text) override {
        if (Progress)
            Progress->ShowProgress(text);
    }

private:
    TZipArchiveWriter& Archive;
    TDataLogStamp Stamp{};
    TDataLogProgress* Progress = nullptr;
};

} // namespace

TDataLogSaveResult SaveDataLogFile(const TDataLogMemberRegistry& registry, const TDataLogSaveRequest& request,
                                   TMessagePresenter* messages, TDataLogProgress* progress) {
    if (progress)
        progress->ShowProgress(DataLogTexts::SaveStartProgress);
    const QFileInfo target(request.Path);
    // Nothing to ask about: a folder cannot be replaced by the file.
    if (target.isDir())
        return {TDataLogSaveOutcome::Failed, QStringLiteral("a folder has this name")};
    // With AskUser and no message presenter, the answer counts as no and the save is cancelled;
    // Replace skips the question.
    if (target.exists() && request.Overwrite == TDataLogOverwrite::AskUser &&
        !(messages && messages->AskYesNo(DataLogTexts::OverwriteCaption, DataLogTexts::OverwriteQuestion)))
        return {TDataLogSaveOutcome::Cancelled, {}};

    TZipArchiveWriter archive;
    TArchiveMemberWriter writer(archive, StampFromDateTime(request.SaveStamp), progress);
    // Added directly, so AppVersion is always the first member, before every registered one.
    archive.AddMember(DataLogMember::AppVersion, DataLogTextMember::AppVersion());
    if (!WriteRegisteredMembers(registry, writer, DataLogTextMember::FileMemo(request.FileMemo)))
        return {TDataLogSaveOutcome::Failed, QStringLiteral("a member could not be written")};

    QString error;
    const QString temp = DataLogFileReplace::TemporarySiblingName(request.Path);
    // The target is touched only by Replace, after the temporary archive has been written in full.
    if (!archive.WriteTo(temp, &error) ||
        !DataLogFileReplace::Replace(temp, request.Path, DataLogFileReplace::TKeepOld::Yes, &error))
        return {TDataLogSaveOutcome::Failed, error};
    return {TDataLogSaveOutcome::Written, {}};
}
