#ifndef LINMASTER_H
#define LINMASTER_H

#include "interfaces/lin_frame.h"

class CUART;
class LinTimingSettings;
class ProfileServices;

// Puts LIN frames on the bus as LIN master: the break, the frame bytes as the
// frame record holds them (identifier and checksum are sent as stored), the
// configured waits, and the read-back of a slave's answer. The adapter echoes
// everything on the bus, so an answer is read as echoed synch byte, echoed
// identifier, data bytes and checksum.
class LinMaster
{
public:
    LinMaster(CUART &uart, const ProfileServices &services);

    // A frame with more than 8 data bytes or a baud rate outside 1..65535 is
    // refused without bus traffic.
    static bool accepts(const LIN_FRAME_t &frame);

    // Purges both adapter buffers and generates the break the settings ask for.
    void synch(unsigned short baud);
    // One frame out; for a frame the PC publishes, waits for its transmission.
    bool sendLIN(LIN_FRAME_t &frame, long &err);
    // The frame out, then the slave's answer into the frame.
    bool receiveLIN(LIN_FRAME_t &frame, long &err);
    // The LIN go-to-sleep command frame.
    bool sendSleep();

private:
    // The operations above with the settings of the frame under way.
    void synch(unsigned short baud, const LinTimingSettings &timings);
    bool sendLIN(LIN_FRAME_t &frame, long &err, const LinTimingSettings &timings);
    void breakByLineSignal(unsigned short baud);
    void breakBySlowByte(unsigned short baud, const LinTimingSettings &timings);
    bool markNotReceived(LIN_FRAME_t &frame);

    CUART &uart_;
    const ProfileServices &services_;
};

#endif // LINMASTER_H
