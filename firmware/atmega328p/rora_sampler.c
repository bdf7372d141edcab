/*
 * Reelscribe-Rora sampler firmware for an ATmega328P at 16 MHz (Arduino Uno, Nano, Pro Mini 5 V).
 *
 * Timer 1 samples the eight input lines 1,170 times a second into a ring; the main loop answers
 * the host's commands and sends the samples in checked frames over the UART (115200 baud, 8N1).
 * The protocol is described in docs/serial-sampler-protocol.md.
 *
 * Input lines (internal pull-ups on; a line is ON when its optocoupler pulls it low):
 *   PIN1..PIN6 = PD2..PD7 (Arduino D2..D7), PIN7..PIN8 = PB0..PB1 (Arduino D8, D9).
 */
#include <avr/eeprom.h>
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/wdt.h>
#include <stdint.h>

#ifndef F_CPU
#define F_CPU 16000000UL
#endif

#define SAMPLES_PER_SECOND 1170UL
/* 16 MHz / 13675 = 1170.02 samples per second. */
#define TIMER_TOP ((uint16_t)((F_CPU + SAMPLES_PER_SECOND / 2) / SAMPLES_PER_SECOND - 1))

#define BAUD 115200UL
/* Double speed: 16 MHz / (8 * 17) = 117647 baud, 2.1 % off, as every Uno talks to its USB chip. */
#define UBRR_VALUE ((uint16_t)((F_CPU + BAUD * 4) / (BAUD * 8) - 1))

#define FRAME_START 0xA5
#define FRAME_MAX_SAMPLES 64
/* Frames wait for this many samples (about 14 ms) so that the header costs little. */
#define FRAME_MIN_SAMPLES 16

/* A power of two, so that the indices wrap by masking. */
#define RING_SIZE 256
#define RING_MASK (RING_SIZE - 1)

#define COMMAND_MAX 8

/* EEPROM layout: a two-byte mark, then the 32-bit ID (little endian). */
#define EEPROM_MARK_0 ((uint8_t*)0)
#define EEPROM_MARK_1 ((uint8_t*)1)
#define EEPROM_ID ((uint32_t*)2)
#define MARK_0 'R'
#define MARK_1 'I'

static volatile uint8_t ring[RING_SIZE];
static volatile uint8_t ring_head; /* written by the timer interrupt */
static volatile uint8_t ring_tail; /* written by the main loop */
static volatile uint8_t ring_overflowed;
static volatile uint8_t streaming;

static uint32_t board_id;

static uint8_t read_lines(void) {
    return (uint8_t)((PIND >> 2) | ((PINB & 0x03) << 6));
}

ISR(TIMER1_COMPA_vect) {
    const uint8_t sample = read_lines();
    if (!streaming)
        return;
    const uint8_t next = (uint8_t)((ring_head + 1) & RING_MASK);
    if (next == ring_tail) {
        /* The host does not keep up: the sample is dropped and the next frame shows a gap. */
        ring_overflowed = 1;
        return;
    }
    ring[ring_head] = sample;
    ring_head = next;
}

static void uart_init(void) {
    UBRR0H = (uint8_t)(UBRR_VALUE >> 8);
    UBRR0L = (uint8_t)UBRR_VALUE;
    UCSR0A = _BV(U2X0);
    UCSR0B = _BV(RXEN0) | _BV(TXEN0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00); /* 8N1 */
}

static void uart_put(uint8_t byte) {
    while (!(UCSR0A & _BV(UDRE0))) {
    }
    UDR0 = byte;
}

static void uart_put_text(const char* text) {
    while (*text)
        uart_put((uint8_t)*text++);
}

static void uart_put_decimal(uint32_t value) {
    char digits[11];
    uint8_t n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        uart_put((uint8_t)digits[--n]);
}

static void uart_put_hex32(uint32_t value) {
    for (int8_t shift = 28; shift >= 0; shift -= 4) {
        const uint8_t nibble = (uint8_t)((value >> shift) & 0x0F);
        uart_put((uint8_t)(nibble < 10 ? '0' + nibble : 'A' + nibble - 10));
    }
}

static void timer_init(void) {
    TCCR1A = 0;
    TCCR1B = _BV(WGM12) | _BV(CS10); /* CTC on OCR1A, no prescaler */
    OCR1A = TIMER_TOP;
    TIMSK1 = _BV(OCIE1A);
}

#ifndef RORA_BOARD_ID
/* The watchdog's own oscillator drifts against the crystal: the timer's count at each watchdog
 * tick carries a few random bits. Sixteen ticks (about a quarter second) make the ID. */
static volatile uint8_t watchdog_ticks;
ISR(WDT_vect) {
    ++watchdog_ticks;
    /* Some watchdogs (and simulators) take the interrupt as a one-off: ask for the next one. */
    WDTCSR |= _BV(WDIE);
}

static uint32_t generate_id(void) {
    uint32_t id = 0x9E3779B9UL;
    TCCR1A = 0;
    TCCR1B = _BV(CS10);
    wdt_reset();
    WDTCSR = _BV(WDCE) | _BV(WDE);
    WDTCSR = _BV(WDIE); /* interrupt only, 16 ms */
    sei();
    for (uint8_t round = 0; round < 16; ++round) {
        const uint8_t seen = watchdog_ticks;
        while (watchdog_ticks == seen) {
        }
        id = (id << 5 | id >> 27) ^ TCNT1;
        id *= 0x01000193UL;
    }
    cli();
    wdt_reset();
    WDTCSR = _BV(WDCE) | _BV(WDE);
    WDTCSR = 0;
    if (id == 0 || id == 0xFFFFFFFFUL)
        id = 0x52524F41UL;
    return id;
}
#endif

static uint32_t load_or_create_id(void) {
    if (eeprom_read_byte(EEPROM_MARK_0) == MARK_0 && eeprom_read_byte(EEPROM_MARK_1) == MARK_1)
        return eeprom_read_dword(EEPROM_ID);
#ifdef RORA_BOARD_ID
    const uint32_t id = (uint32_t)(RORA_BOARD_ID);
#else
    const uint32_t id = generate_id();
#endif
    eeprom_write_dword(EEPROM_ID, id);
    eeprom_write_byte(EEPROM_MARK_1, MARK_1);
    eeprom_write_byte(EEPROM_MARK_0, MARK_0);
    return id;
}

static void send_hello(void) {
    uart_put_text("RORA-SAMPLER 1 RATE=");
    uart_put_decimal(SAMPLES_PER_SECOND);
    uart_put_text(" ID=");
    uart_put_hex32(board_id);
    uart_put('\n');
}

static void start_streaming(void) {
    cli();
    ring_tail = ring_head;
    ring_overflowed = 0;
    streaming = 1;
    sei();
}

static void stop_streaming(void) {
    streaming = 0;
}

static void run_command(const char* command, uint8_t length) {
    if (length != 1)
        return;
    switch (command[0]) {
    case '?':
        send_hello();
        break;
    case 'S':
        start_streaming();
        break;
    case 'X':
        stop_streaming();
        break;
    default:
        break;
    }
}

static char command[COMMAND_MAX];
static uint8_t command_length;
static uint8_t command_ready;

/* Takes received bytes into the command line until a line is complete; the rest waits in the
 * receiver until that line has been run. */
static void receive_command(void) {
    while (!command_ready && (UCSR0A & _BV(RXC0))) {
        const char c = (char)UDR0;
        if (c == '\n') {
            command_ready = 1;
        } else if (c != '\r') {
            /* An overlong line is kept too long to match any command. */
            if (command_length < COMMAND_MAX)
                command[command_length++] = c;
        }
    }
}

static void run_pending_command(void) {
    if (!command_ready)
        return;
    run_command(command, command_length);
    command_length = 0;
    command_ready = 0;
}

static uint8_t sequence;

static void send_frame_if_due(void) {
    const uint8_t waiting = (uint8_t)((ring_head - ring_tail) & RING_MASK);
    if (!streaming || waiting < FRAME_MIN_SAMPLES)
        return;
    if (ring_overflowed) {
        /* Skip a sequence number, so that the host counts the lost samples. */
        ring_overflowed = 0;
        ++sequence;
    }
    const uint8_t count = waiting < FRAME_MAX_SAMPLES ? waiting : FRAME_MAX_SAMPLES;
    uint8_t check = (uint8_t)(sequence ^ count);
    uart_put(FRAME_START);
    uart_put(sequence);
    uart_put(count);
    uint8_t tail = ring_tail;
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t sample = ring[tail];
        check ^= sample;
        uart_put(sample);
        tail = (uint8_t)((tail + 1) & RING_MASK);
        /* Commands keep arriving while a frame goes out; the receiver holds only two bytes. */
        receive_command();
    }
    ring_tail = tail;
    uart_put(check);
    ++sequence;
}

int main(void) {
    MCUSR = 0;
    wdt_disable();
    /* Inputs with pull-ups; the UART pins PD0 and PD1 are left to the UART. */
    DDRD &= (uint8_t)~0xFC;
    PORTD |= 0xFC;
    DDRB &= (uint8_t)~0x03;
    PORTB |= 0x03;

    board_id = load_or_create_id();
    uart_init();
    timer_init();
    sei();

    for (;;) {
        receive_command();
        run_pending_command();
        send_frame_if_due();
    }
}
