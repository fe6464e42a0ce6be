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
//
// A frame counts as sent only when every adapter call that makes it succeeded;
// the first failing call ends it with its status. An answer counts only when
// it is the answer to this header and arrived whole; the checksum is passed on
// as received, for the caller, who knows the slave's checksum model.
class LinMaster
{
public:
    LinMaster(CUART &uart, const ProfileServices &services);

    // A frame with more than 8 data bytes or a baud rate outside 1..65535 is
    // refused without bus traffic.
    static bool accepts(const LIN_FRAME_t &frame);

    // Purges both adapter buffers and generates the break the settings ask for.
    // Returns the status of the first adapter call that failed, 0 when none did.
    long synch(unsigned short baud);
    // One frame out; for a frame the PC publishes, waits for its transmission.
    // False, with the failing adapter call's status in err and the frame
    // untouched, when it did not go out.
    bool sendLIN(LIN_FRAME_t &frame, long &err);
    // The frame out, then the slave's answer into the frame: the echoed synch
    // byte and identifier must be the frame's own, and all `size` data bytes
    // and the checksum must have arrived. Otherwise false, with the frame's
    // status "not yet fully received" and its data untouched; err holds the
    // failing adapter call's status, or 0 when the bus merely brought too
    // little or something else.
    bool receiveLIN(LIN_FRAME_t &frame, long &err);
    // The LIN go-to-sleep command frame.
    bool sendSleep();

private:
    // The operations above with the settings of the frame under way.
    long synch(unsigned short baud, const LinTimingSettings &timings);
    bool sendLIN(LIN_FRAME_t &frame, long &err, const LinTimingSettings &timings);
    long purgeBoth();
    long breakByLineSignal(unsigned short baud);
    long breakBySlowByte(unsigned short baud, const LinTimingSettings &timings);
    bool readAnswer(LIN_FRAME_t &frame, long &err);
    static bool markNotReceived(LIN_FRAME_t &frame);

    CUART &uart_;
    const ProfileServices &services_;
};

#endif // LINMASTER_H
