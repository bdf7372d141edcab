/*
 * Runs the sampler firmware in simavr on an ATmega328P at ClockHz. The constructor loads the ELF
 * and optionally presets the EEPROM. It also routes UART output through OnTransmit into Received
 * and drives all eight input lines high. Tests then alternate RunFor or RunUntil with Send,
 * SetLines or PlayLines. PlayLines registers a cycle timer whose callback, OnLineTick, applies one
 * sample per period and reschedules itself until the samples run out. If loading fails, Avr stays
 * null, Loaded reports false and RunUntil returns false.
 */
#include "simulatedsamplerboard.h"

extern "C" {
#include <avr_eeprom.h>
#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_cycle_timers.h>
#include <sim_elf.h>
}

#include <cstring>

namespace {

// The firmware's line table: PIN1..PIN6 on port D bits 2..7, PIN7..PIN8 on port B bits 0..1.
struct TLinePin {
    char Port;
    int Bit;
};
constexpr TLinePin LinePins[8] = {{'D', 2}, {'D', 3}, {'D', 4}, {'D', 5},
                                  {'D', 6}, {'D', 7}, {'B', 0}, {'B', 1}};

} // namespace

TSimulatedSamplerBoard::TSimulatedSamplerBoard(const std::string& elfPath,
                                               std::optional<std::vector<uint8_t>> eeprom) {
    elf_firmware_t firmware{};
    if (elf_read_firmware(elfPath.c_str(), &firmware) != 0)
        return;
    // The part name and clock are set here whatever the ELF says. The clock fixes how cycles map
    // to seconds in RunFor.
    std::strcpy(firmware.mmcu, "atmega328p");
    firmware.frequency = ClockHz;
    Avr = avr_make_mcu_by_name(firmware.mmcu);
    if (!Avr)
        return;
    avr_init(Avr);
    avr_load_firmware(Avr, &firmware);
    Avr->log = LOG_NONE;
    if (eeprom) {
        // Copies the given bytes into EEPROM starting at address 0.
        avr_eeprom_desc_t desc{eeprom->data(), 0, static_cast<uint32_t>(eeprom->size())};
        avr_ioctl(Avr, AVR_IOCTL_EEPROM_SET, &desc);
    }

    // The UART's bytes come here rather than to the console, and the firmware's polling of the
    // receiver runs at full speed instead of being slowed to real time.
    uint32_t flags = 0;
    avr_ioctl(Avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~(AVR_UART_FLAG_STDIO | AVR_UART_FLAG_POLL_SLEEP);
    avr_ioctl(Avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(Avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), &OnTransmit,
                            this);
    // Each byte raised on this IRQ reaches the firmware's receiver, one per character passed to
    // Send.
    UartIn = avr_io_getirq(Avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    // Idle lines are high, so every input starts at level 1.
    SetLines(0xFF);
}

TSimulatedSamplerBoard::~TSimulatedSamplerBoard() {
    if (Avr) {
        avr_terminate(Avr);
        // Teardown happens only when an MCU was made.
        free(Avr);
    }
}

uint64_t TSimulatedSamplerBoard::Cycle() const {
    return Avr ? Avr->cycle : 0;
}

bool TSimulatedSamplerBoard::RunUntil(uint64_t cycle) {
    // Returns false as soon as the core finishes or crashes. It also returns false when nothing
    // was loaded.
    while (Avr && Avr->cycle < cycle) {
        const int state = avr_run(Avr);
        if (state == cpu_Done || state == cpu_Crashed)
            return false;
    }
    return Avr != nullptr;
}

void TSimulatedSamplerBoard::SetLines(uint8_t levels) {
    for (int line = 0; line < 8; ++line) {
        avr_irq_t* pin = avr_io_getirq(Avr, AVR_IOCTL_IOPORT_GETIRQ(LinePins[line].Port), LinePins[line].Bit);
        // Line k takes bit k of levels. For example, 0xFE drives PIN1 (port D bit 2) low and the
        // other seven lines high.
        avr_raise_irq(pin, (levels >> line) & 1);
    }
}

void TSimulatedSamplerBoard::PlayLines(std::vector<uint8_t> samples, uint64_t startCycle,
                                       uint64_t periodCycles) {
    Playing = std::move(samples);
    PlayIndex = 0;
    PlayPeriod = periodCycles;
    // The timer takes a delay from now, so startCycle must not be earlier than the current cycle,
    // or the unsigned difference wraps.
    avr_cycle_timer_register(Avr, startCycle - Avr->cycle, &OnLineTick, this);
}

uint64_t TSimulatedSamplerBoard::OnLineTick(avr_t*, uint64_t when, void* param) {
    auto* self = static_cast<TSimulatedSamplerBoard*>(param);
    // Past the last sample the lines go back to all high, and returning 0 ends the timer.
    if (self->PlayIndex >= self->Playing.size()) {
        self->SetLines(0xFF);
        return 0;
    }
    self->SetLines(self->Playing[self->PlayIndex++]);
    // The next tick is scheduled from this tick's own time, so sample k stays on start + k *
    // period.
    return when + self->PlayPeriod;
}

void TSimulatedSamplerBoard::Send(std::string_view bytes) {
    for (const char c : bytes)
        avr_raise_irq(UartIn, static_cast<uint8_t>(c));
}

void TSimulatedSamplerBoard::OnTransmit(avr_irq_t*, uint32_t value, void* param) {
    // Each transmitted byte is appended in the order the UART sends it.
    static_cast<TSimulatedSamplerBoard*>(param)->Received.push_back(static_cast<uint8_t>(value));
}

std::vector<uint8_t> TSimulatedSamplerBoard::TakeReceived() {
    std::vector<uint8_t> bytes;
    // Swapping hands over the bytes and leaves Received empty for the next call.
    bytes.swap(Received);
    return bytes;
}

std::vector<uint8_t> TSimulatedSamplerBoard::Eeprom() const {
    // Reads the first 1024 bytes of EEPROM, from address 0.
    std::vector<uint8_t> content(1024, 0);
    avr_eeprom_desc_t desc{content.data(), 0, static_cast<uint32_t>(content.size())};
    avr_ioctl(Avr, AVR_IOCTL_EEPROM_GET, &desc);
    return content;
}
