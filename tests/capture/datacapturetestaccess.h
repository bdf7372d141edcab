#pragma once

#include "capture/datacapture.h"

// Engine state that no operation of the engine sets: the waits and debounce counts that only a
// running pipeline leaves, and the log writer for the tests that drive it on its own. Everything a
// data log file holds goes in through a restore instead (RestoreLiveValues, BeginRestore).
class TDataCaptureTestAccess {
public:
    static TDataCaptureLiveValues& LiveValues(TDataCapture& engine) { return engine.Core.LiveValues; }
    static TPinDecodingState& PinDecoding(TDataCapture& engine) { return engine.Core.PinDecoding; }
    static TCaptureLogs& Logs(TDataCapture& engine) { return engine.Core.CaptureLogs; }
    static TCaptureLogWriter& LogWriter(TDataCapture& engine) { return engine.workLogWriter; }
};
