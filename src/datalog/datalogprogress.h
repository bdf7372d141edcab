#pragma once

#include <QString>

// Receives the progress texts of a save, load, backup or rebuild. The user interface shows them
// and lets pending events run, so that capture goes on meanwhile.
class TDataLogProgress {
public:
    virtual ~TDataLogProgress() = default;
    virtual void ShowProgress(const QString& text) = 0;
};
