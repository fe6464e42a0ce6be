#ifndef LIN_FRAME_H
#define LIN_FRAME_H

#include <QMetaType>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The records that carry LIN traffic through every deliverable. Programs and
// plug-ins pass them to each other by reference, so they have one layout
// everywhere: change nothing here without rebuilding every deliverable.
//
// Ownership: a frame holds its fields by pointer and does not own them; copies
// of a frame share the same field objects. Fields are created by the LIN frame
// description reader and are never freed by the models that show them.
// Frames and pauses that the LIN batch model reads from a batch dump belong to
// that model: it frees them when their rows are removed or cleared (never the
// fields). Every other frame or pause stays with whoever allocated it.

// One bit field of one data byte.
struct LIN_FIELD_t {
    std::string name;
    std::string value_text;
    uint8_t position = 0;           // lowest bit of the field within its byte
    uint8_t byte = 0;               // index of the data byte that holds the field
    uint8_t size = 0;               // width in bits
    int32_t count = 0;              // 1-bit fields: refreshes that found the bit set
    uint8_t min = 0;                // smallest value met by a refresh
    uint8_t max = 0;                // largest value met by a refresh
    std::map<int, std::string> decodings; // value -> display text, ascending
    bool editable = false;
    bool disabled = false;
    std::string description;
};

enum LinFrameType : int32_t {
    LinFrameRx = 0, // the master sends header, data and checksum
    LinFrameTx = 1  // the master sends the header, the slave answers
};

// The data bytes a LIN frame carries at the most.
constexpr int kLinMaxDataBytes = 8;

// One LIN frame: what is sent, what came back, and its bit-field layout.
struct LIN_FRAME_t {
    explicit LIN_FRAME_t(int32_t frameType = LinFrameRx);

    int32_t batch_index = 0;
    int32_t type = LinFrameRx;
    int32_t time_us = 0;            // 18 bit times at baudrate, microseconds
    uint8_t synch_byte = 0x55;
    uint8_t size = 0;               // data bytes, 0 to 8
    uint8_t received_length = 0;    // data bytes read by the last receive
    uint8_t id = 0;                 // protected identifier
    uint8_t data[kLinMaxDataBytes] = {};
    std::map<uint8_t, std::vector<LIN_FIELD_t *>> fields; // byte index -> fields
    uint8_t checksum = 0;
    uint32_t baudrate = 19200;      // bits per second
    std::string name;
    bool debug = false;             // send checksum as given instead of computing it
    int64_t timestamp = 0;          // milliseconds since the epoch of the last send
    uint8_t received_count = 0;     // last response byte index written + 1 (TX frames)
    std::string status;             // shown once, then cleared by the frame template

    // The one rule by which a data byte is written. Indices of 8 or more are ignored.
    void set_data_byte(int index, uint8_t value);

    // Current value of a field of this frame.
    uint8_t field_value(const LIN_FIELD_t &field) const;

    // 18 bit times at `rate` bits per second, in microseconds, truncated; 0
    // for a rate of 0. A frame made without a time gets this at its rate.
    static int32_t frame_time_us(uint32_t rate);
};

// A pause inside a LIN batch.
struct LIN_DELAY_t {
    int32_t delay = 0;              // milliseconds
    bool delaying = false;          // the pause is running now
};

Q_DECLARE_METATYPE(LIN_FRAME_t *)
Q_DECLARE_METATYPE(LIN_DELAY_t *)

#endif // LIN_FRAME_H
