#pragma once

#include "datalog/datalogformat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What is being written: the members are the same, a few owners write other streams for the
// periodic backup, and backups rewrite only the chunks that can have changed.
enum class TDataLogWriteKind { DataLogFile, FullAutoBackup, PeriodicAutoBackup };

// Whether window settings members move and size the windows on load.
enum class TUseSavedFormPos { No, Yes };

// Where an owner's members go: a data log file or a backup folder.
class TDataLogMemberWriter {
public:
    virtual ~TDataLogMemberWriter() = default;

    virtual TDataLogWriteKind Kind() const = 0;
    // Taken once per save or backup; every manager and chunk carries it.
    virtual TDataLogStamp SaveStamp() const = 0;
    // Adds one member; false when it could not be stored (the save or backup then ends).
    virtual bool AddMember(const QString& name, QByteArray bytes) = 0;
    // The first chunk to write of a log whose chunks run from 0 to lastChunkNo.
    virtual std::int32_t FirstChunkToWrite(const QString& chunkPrefix, std::int32_t lastChunkNo) = 0;
    // Shows a progress text; the user interface may run pending events meanwhile.
    virtual void ShowProgress(const QString& text) = 0;
};

// Where an owner's members come from while a data log file is loaded. Every member was read in
// full and CRC-checked before any owner is asked.
class TDataLogMemberReader {
public:
    virtual ~TDataLogMemberReader() = default;

    // The file was made from a backup folder: chunk stamps are not compared.
    virtual bool BackupMode() const = 0;
    virtual TUseSavedFormPos UseDataLogSavedFormPos() const = 0;
    virtual bool Contains(const QString& name) const = 0;
    // The member's bytes (each member can be taken once); nothing when it is missing.
    virtual std::optional<QByteArray> Take(const QString& name) = 0;
    virtual void ShowProgress(const QString& text) = 0;
    // Notes why the load is incomplete, for the messages the caller shows.
    virtual void ReportProblem(const QString& text) = 0;
};

// When a load hands an owner its members. A load checks every member of the archive before it
// takes anything from it; owners whose state the data reset at the start of a load clears (the
// capture engine, the pin state change log) may read while the check still runs, because a
// failed check ends with that reset again. Everyone else waits until every member has passed.
enum class TDataLogReadStage { WhileArchiveIsChecked, AfterArchiveIsChecked };

// One owner's members in data log files and backup folders: the capture engine, the pin state
// change log, the sub counter, the speech link, the play memo, each window settings document.
class TDataLogMemberProvider {
public:
    virtual ~TDataLogMemberProvider() = default;

    virtual TDataLogReadStage ReadStage() const { return TDataLogReadStage::AfterArchiveIsChecked; }
    // Whether the owner takes a member of this name on load. A load reads no member that no
    // owner takes: whatever else an archive holds is skipped unread.
    virtual bool ReadsMember(const QString& name) const = 0;

    // Writes the owner's members in their order; false ends the save or backup.
    virtual bool WriteMembers(TDataLogMemberWriter& writer) = 0;
    // Hands the members back to the owner. Returns whether everything the owner must find was
    // there and valid (its completeness marks); owners without marks return true.
    virtual bool ReadMembers(TDataLogMemberReader& reader) = 0;
};

// Whether a one-member owner's member counts towards a complete load.
enum class TDataLogMemberMark { NotCounted, Counted };

// An owner with one member, made and taken by two functions. Owners such as the window
// settings documents plug in with this in a few lines.
class TDataLogSimpleMember : public TDataLogMemberProvider {
public:
    // The member's bytes for this kind of write.
    using TWrite = std::function<QByteArray(TDataLogWriteKind kind)>;
    // Takes the member; returns whether it was usable.
    using TRead = std::function<bool(const QByteArray& bytes, TUseSavedFormPos use)>;

    TDataLogSimpleMember(QString name, TWrite write, TRead read, TDataLogMemberMark mark)
        : Name(std::move(name)), Write(std::move(write)), Read(std::move(read)), Mark(mark) {}

    bool ReadsMember(const QString& name) const override { return name == Name; }
    bool WriteMembers(TDataLogMemberWriter& writer) override {
        return writer.AddMember(Name, Write(writer.Kind()));
    }

    bool ReadMembers(TDataLogMemberReader& reader) override {
        const std::optional<QByteArray> bytes = reader.Take(Name);
        const bool usable = bytes && Read(*bytes, reader.UseDataLogSavedFormPos());
        if (!usable && Mark == TDataLogMemberMark::Counted)
            reader.ReportProblem(Name +
                                 (bytes ? QStringLiteral(": not usable") : QStringLiteral(": missing")));
        return usable || Mark == TDataLogMemberMark::NotCounted;
    }

private:
    QString Name;
    TWrite Write;
    TRead Read;
    TDataLogMemberMark Mark = TDataLogMemberMark::NotCounted;
};
