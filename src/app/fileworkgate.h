#pragma once

#include <QObject>

#include <functional>
#include <vector>

class TDataCaptureDevice;
class TDataLogFileService;

// Keeps the rest of the program out of the way of data log file work, which lets the event loop
// turn (without user input) while it runs: the processing cycle holds its samples until the work
// ends, and commands that would change the engine or end the program (a data reset, closing) are
// deferred until then. Main thread only.
class TFileWorkGate : public QObject {
    Q_OBJECT
public:
    // Both must outlive the gate.
    TFileWorkGate(TDataLogFileService& service, TDataCaptureDevice& device, QObject* parent = nullptr);
    ~TFileWorkGate() override;

    bool FileWorkRunning() const;
    // Runs the action now when no file work runs; otherwise once the work has ended, in the order
    // the actions were given.
    void RunWhenIdle(std::function<void()> action);

private:
    void OnFileWorkChanged(bool running);

    TDataLogFileService& Service;
    TDataCaptureDevice& Device;
    bool HoldingDevice = false;
    std::vector<std::function<void()>> Deferred;
};
