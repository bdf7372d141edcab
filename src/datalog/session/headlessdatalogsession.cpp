#include "datalog/session/headlessdatalogsession.h"

#include "core/messagepresenter.h"

#include <memory>

TDataLogHeadlessSession::TDataLogHeadlessSession(TMessagePresenter& messages)
    : CaptureEngine(messages, Status), EngineMembers(CaptureEngine),
      SessionMembers(EngineMembers.Registry, Counter, nullptr) {
    // Ratios divide the loaded games totals, as in the program.
    Counter.SetGamesSource([this] { return CaptureEngine.Values().GamesValue; });
}

TDataLogLoadResult TDataLogHeadlessSession::Load(const QString& path, TDataLogProgress* progress) {
    return LoadDataLogFile(CaptureEngine, EngineMembers.Registry, path, TDataLogLoadOptions{}, progress);
}

TDataLogSaveResult TDataLogHeadlessSession::Save(const QString& path, const QString& fileMemo,
                                                 double saveStamp) {
    const TDataLogSaveRequest request{path, fileMemo, TDataLogOverwrite::Replace, saveStamp};
    return SaveDataLogFile(EngineMembers.Registry, request, nullptr, nullptr);
}

TDataLogLoadResult DryReadDataLogFile(const QString& path, TDataLogProgress* progress) {
    TSilentMessagePresenter messages;
    // The logs of a large session are big: they live on the heap for the read's length only.
    const auto session = std::make_unique<TDataLogHeadlessSession>(messages);
    return session->Load(path, progress);
}
