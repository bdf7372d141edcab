/*
 * Runs a high-priority reader thread that copies the chip's USB bytes into the ring while the
 * sampling thread polls and drains it. The destructor stops and joins the reader before closing
 * the device, so ftdi_read_data is not called on a closed or freed context.
 */
#include "device/ftdisamplesource.h"

#include <QThread>

#include <algorithm>

TFtdiSampleSource::TFtdiSampleSource(const TFtdiFunctions& functions, ftdi_context* context)
    : Functions(functions), Context(context), Chunk(ReadChunkSize, 0) {
    Reader = std::make_unique<TFunctionThread>([this] { ReaderLoop(); });
    Reader->start(QThread::HighestPriority);
}

TFtdiSampleSource::~TFtdiSampleSource() {
    StopReader.store(true);
    Reader->Join();
    Reader.reset();
    Functions.ftdi_usb_close(Context);
    Functions.ftdi_free(Context);
}

void TFtdiSampleSource::ReaderLoop() {
    while (!StopReader.load()) {
        const int n = Functions.ftdi_read_data(Context, Chunk.data(), ReadChunkSize);
        // A negative count is stored in the ring and ends the thread without a retry; GetStatus()
        // then reports Failed.
        if (n < 0) {
            Ring.SetError(n);
            return;
        }
        if (n > 0)
            Ring.Put(std::span<const uint8_t>(Chunk).first(static_cast<size_t>(std::min(n, ReadChunkSize))));
        else
            QThread::msleep(1);
    }
}

TSampleSourceStatus TFtdiSampleSource::GetStatus(uint32_t& rxBytes) {
    rxBytes = 0;
    if (Ring.ErrorCode() != 0)
        return TSampleSourceStatus::Failed;
    if (Ring.Overrun())
        return TSampleSourceStatus::Overrun;
    rxBytes = Ring.Available();
    return TSampleSourceStatus::Ok;
}

uint32_t TFtdiSampleSource::Read(std::span<uint8_t> out) {
    return Ring.Take(out);
}
