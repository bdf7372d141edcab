/*
 * Gathers every data log member owner into one session for the fuzz targets and the seed tool. The
 * constructor points the engine at its clock and registers the sub counter, speech link, play memo
 * and nine window documents in the engine members' registry. Load and Save both go through that
 * one registry, so a file saved from a session holds what the same session loads. Members keep
 * pointers to, or capture, this object, which is why the session cannot be copied.
 */
#include "fuzzdatalogsession.h"

#include "core/formpossetting.h"
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "datalog/logwindowsettings.h"
#include "datalog/playmemotext.h"

#include <utility>

namespace Fuzz {

namespace {

// A window's settings document as its member: read as the window settings store reads it (the
// document, then the window's place), written as a document with the window's place.
std::unique_ptr<TDataLogSimpleMember> WindowDocumentMember(const QString& name) {
    // The writer ignores the write kind and always writes the same fixed place. The reader keeps
    // nothing it reads and returns false only when the bytes do not parse.
    return std::make_unique<TDataLogSimpleMember>(
        name,
        [](TDataLogWriteKind) {
            QDomDocument document = SettingsDocument::Create(QStringLiteral("FormSetting"));
            TXmlIniFile ini(document.documentElement());
            FormPosSetting::Write(ini, TFormPlacement{10, 20, 300, 200, false}, TFormKeys::PositionAndSize);
            return SettingsDocument::Serialize(document);
        },
        [name](const QByteArray& bytes, TUseSavedFormPos) {
            const std::optional<QDomDocument> document = SettingsDocument::Parse(bytes);
            if (!document)
                return false;
            const TXmlIniFile ini(document->documentElement());
            FormPosSetting::Read(ini, TFormPlacement{}, TFormKeys::PositionAndSize);
            // Only the bonus log window also has its filter read from the same document.
            if (name == DataLogMember::FormBonusLog)
                LogWindowSettings::ReadBonusLogFilter(ini);
            return true;
        },
        TDataLogMemberMark::NotCounted);
}

} // namespace

TDataLogSession::TDataLogSession() {
    // The clock member is declared before the engine, so it already exists here; it is set before
    // any load reaches the engine.
    CaptureEngine.SetClock(&Clock);
    TDataLogMemberRegistry& registry = Members.Registry;
    // The registry holds addresses of this object's members, so they must stay where they are for
    // the session's life.
    registry.Register(TDataLogMemberSlot::SubCounter, &SubCounterMember);
    registry.Register(TDataLogMemberSlot::SpeechLink, &SpeechLinkMember);
    // A memo that fails to decode leaves an empty string and reports false, so no text from an
    // earlier load survives.
    PlayMemoMember = std::make_unique<TDataLogSimpleMember>(
        DataLogMember::PlayMemo, [this](TDataLogWriteKind) { return PlayMemoText::Encode(PlayMemo); },
        [this](const QByteArray& bytes, TUseSavedFormPos) {
            const std::optional<QString> text = PlayMemoText::Decode(bytes);
            PlayMemo = text.value_or(QString());
            return text.has_value();
        },
        TDataLogMemberMark::NotCounted);
    registry.Register(TDataLogMemberSlot::PlayMemo, PlayMemoMember.get());
    const std::pair<TDataLogMemberSlot, QString> windows[] = {
        {TDataLogMemberSlot::FormMain, DataLogMember::FormMain},
        {TDataLogMemberSlot::FormGamesLog, DataLogMember::FormGamesLog},
        {TDataLogMemberSlot::FormBonusLog, DataLogMember::FormBonusLog},
        {TDataLogMemberSlot::FormPayoutCount, DataLogMember::FormPayoutCount},
        {TDataLogMemberSlot::FormPlayMemo, DataLogMember::FormPlayMemo},
        {TDataLogMemberSlot::FormCoinChart, DataLogMember::FormCoinChart},
        {TDataLogMemberSlot::FormSubCounter, DataLogMember::FormSubCounter},
        {TDataLogMemberSlot::FormVirtualBalance, DataLogMember::FormVirtualBalance},
        {TDataLogMemberSlot::FormPinMonitor, DataLogMember::FormPinMonitor},
    };
    // The vector owns each window member through a unique_ptr, so the pointers registered here
    // stay valid when the vector grows.
    for (const auto& [slot, name] : windows) {
        WindowDocuments.push_back(WindowDocumentMember(name));
        registry.Register(slot, WindowDocuments.back().get());
    }
}

TDataLogLoadOutcome TDataLogSession::Load(const QString& path) {
    const TDataLogLoadOptions options{TUseSavedFormPos::Yes};
    // Only the outcome is passed on; the rest of the load result is dropped.
    return LoadDataLogFile(CaptureEngine, Members.Registry, path, options, nullptr).Outcome;
}

bool TDataLogSession::Save(const QString& path) {
    // Replace lets a rerun overwrite the same path; only a Written outcome counts as saved.
    const TDataLogSaveRequest request{path, QStringLiteral("fuzz seed"), TDataLogOverwrite::Replace, 46024.0};
    return SaveDataLogFile(Members.Registry, request, nullptr, nullptr).Outcome ==
           TDataLogSaveOutcome::Written;
}

} // namespace Fuzz
