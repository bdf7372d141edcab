#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct avr_t;
struct avr_irq_t;

// The sampler firmware running in simavr on a simulated ATmega328P at 16 MHz: the test drives its
// eight input lines and its UART receive line, and collects what it transmits.
class TSimulatedSamplerBoard {
public:
    static constexpr uint32_t ClockHz = 16000000;

    // Loads the firmware; `eeprom` (when given) is the EEPROM's content at power-up.
    explicit TSimulatedSamplerBoard(const std::string& elfPath,
                                    std::optional<std::vector<uint8_t>> eeprom = {});
    ~TSimulatedSamplerBoard();

    TSimulatedSamplerBoard(const TSimulatedSamplerBoard&) = delete;
    TSimulatedSamplerBoard& operator=(const TSimulatedSamplerBoard&) = delete;

    bool Loaded() const { return Avr != nullptr; }
    uint64_t Cycle() const;
    // Runs the processor until `cycle`. False when it stopped or crashed.
    bool RunUntil(uint64_t cycle);
    bool RunFor(double seconds) { return RunUntil(Cycle() + static_cast<uint64_t>(seconds * ClockHz)); }

    // The eight lines' levels as a sample byte: bit 0 = PIN1 ... bit 7 = PIN8, 1 = high.
    void SetLines(uint8_t levels);
    // From `startCycle` on, the lines take samples[k] during [start + k * period, start + (k+1) * period),
    // then go back to all high.
    void PlayLines(std::vector<uint8_t> samples, uint64_t startCycle, uint64_t periodCycles);

    void Send(std::string_view bytes);
    // Everything the board has transmitted and nobody has taken yet.
    std::vector<uint8_t> TakeReceived();
    std::vector<uint8_t> Eeprom() const;

private:
    static void OnTransmit(avr_irq_t* irq, uint32_t value, void* param);
    static uint64_t OnLineTick(avr_t* avr, uint64_t when, void* param);

    avr_t* Avr = nullptr;
    avr_irq_t* UartIn = nullptr;
    std::vector<uint8_t> Received;
    std::vector<uint8_t> Playing;
    size_t PlayIndex = 0;
    uint64_t PlayPeriod = 0;
};
