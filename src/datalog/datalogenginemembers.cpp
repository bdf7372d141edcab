/*
 * Builds the capture and pin state change member providers, both reporting to Listeners, and
 * registers each under its own slot in Registry.
 */
#include "datalog/datalogenginemembers.h"

#include "capture/datacapture.h"

TDataLogEngineMembers::TDataLogEngineMembers(TDataCapture& engine)
    : CaptureMembers(engine, Listeners), PinStateChangeMembers(engine, Listeners) {
    Registry.Register(TDataLogMemberSlot::CaptureEngine, &CaptureMembers);
    Registry.Register(TDataLogMemberSlot::PinStateChangeLog, &PinStateChangeMembers);
}
