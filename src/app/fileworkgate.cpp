/*
 * Keeps data log file work and the rest of the program apart, following the service's
 * FileWorkChanged signal. While work runs, the device's processing is held once and actions given
 * to RunWhenIdle wait in Deferred. When the work ends, the hold is released and the queue is
 * drained on a later event-loop turn. HoldingDevice pairs each hold with exactly one release,
 * including in the destructor.
 */
#include "app/fileworkgate.h"

#include "datalog/datalogfileservice.h"
#include "device/datacapturedevice.h"

TFileWorkGate::TFileWorkGate(TDataLogFileService& service, TDataCaptureDevice& device, QObject* parent)
    : QObject(parent), Service(service), Device(device) {
    connect(&Service, &TDataLogFileService::FileWorkChanged, this, &TFileWorkGate::OnFileWorkChanged);
}

TFileWorkGate::~TFileWorkGate() {
    if (HoldingDevice)
        Device.ReleaseProcessing();
}

bool TFileWorkGate::FileWorkRunning() const {
    return Service.IsFileWorkRunning();
}

void TFileWorkGate::RunWhenIdle(std::function<void()> action) {
    if (!action)
        return;
    if (!FileWorkRunning()) {
        action();
        return;
    }
    Deferred.push_back(std::move(action));
}

void TFileWorkGate::OnFileWorkChanged(bool running) {
    if (running) {
        // A repeated running=true report does not hold the device a second time.
        if (!HoldingDevice) {
            HoldingDevice = true;
            Device.HoldProcessing();
        }
        return;
    }
    if (HoldingDevice) {
        HoldingDevice = false;
        Device.ReleaseProcessing();
    }
    // Leave the work's own call chain first: a deferred close or reset must not run inside it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::vector<std::function<void()>> actions;
            // The swap lets the loop walk a stable list while actions that get deferred during it
            // land in the emptied Deferred.
            actions.swap(Deferred);
            for (std::function<void()>& action : actions) {
                // An earlier action may have started new file work; the remaining actions wait for
                // that work to end.
                if (FileWorkRunning()) {
                    Deferred.push_back(std::move(action));
                    continue;
                }
                action();
            }
        },
        Qt::QueuedConnection);
}
