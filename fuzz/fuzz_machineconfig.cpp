// Machine configuration files (".rlbkmc") as the program reads them: the chooser's header read,
// then the engine taking the file into use, which builds the pin masks, judgement tables and
// delays from it. A usable file then plays a short session under that configuration, and what
// the program would save of it must read back and save to the same bytes.

#include "fuzzsupport.h"

#include "capture/datacapture.h"
#include "capture/datacaptureclock.h"
#include "core/statushistory.h"
#include "machineconfig/machineconfigfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = Fuzz::WriteInputFile(QStringLiteral("input.rlbkmc"), Fuzz::Bytes(data, size));

    TXMLMachineConfigSetting header;
    ReadMachineConfigHeaderFromFile(path, header);

    Fuzz::TQuietMessages messages;
    TAppStatus status;
    TSampleDataCaptureClock clock(46023.0);
    TDataCapture engine(messages, status);
    engine.SetClock(&clock);
    if (!engine.LoadDataCaptureMachineConfig(path))
        return 0;
    Fuzz::Play(engine, Fuzz::PlayedSamples());

    const QByteArray saved = SerializeMachineConfig(engine.DataCaptureMachineConfig());
    TXMLMachineConfigSetting again;
    if (!ReadMachineConfig(saved, again))
        Fuzz::Fail("a saved configuration does not read back");
    if (SerializeMachineConfig(again) != saved)
        Fuzz::Fail("a saved configuration reads back as another");
    return 0;
}
