/*
 * Plays desktop event sounds through one libcanberra context, made in the constructor and
 * destroyed in the destructor. A context that cannot be created is kept as null. Play then returns
 * at once, so the object stays usable but silent.
 */
#include "core/systemsound.h"

#include <canberra.h>

struct TSystemSound::TContext {
    ca_context* Handle = nullptr;
};

TSystemSound::TSystemSound() : Context(std::make_unique<TContext>()) {
    if (ca_context_create(&Context->Handle) != CA_SUCCESS)
        Context->Handle = nullptr;
}

TSystemSound::~TSystemSound() {
    if (Context->Handle)
        ca_context_destroy(Context->Handle);
}

// For example, Beep(5) maps to Warning and plays "dialog-warning", while 0 or 8 gives Default and
// plays "bell".
TSystemSound::TKind TSystemSound::KindOfBeep(int kind) {
    switch (kind) {
    case 1:
    case 6:
        return TKind::Information;
    case 2:
    case 5:
        return TKind::Warning;
    case 3:
    case 7:
        return TKind::Error;
    case 4:
        return TKind::Question;
    default:
        return TKind::Default;
    }
}

void TSystemSound::Play(TKind kind) {
    if (!Context->Handle)
        return;
    const char* eventId = "bell";
    switch (kind) {
    case TKind::Information:
        eventId = "dialog-information";
        break;
    case TKind::Warning:
        eventId = "dialog-warning";
        break;
    case TKind::Error:
        eventId = "dialog-error";
        break;
    case TKind::Question:
        eventId = "dialog-question";
        break;
    case TKind::Default:
        break;
    }
    // Fire and forget: a missing sound theme or server only means silence.
    ca_context_play(Context->Handle, 0, CA_PROP_EVENT_ID, eventId, nullptr);
}
