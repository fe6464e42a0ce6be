#ifndef USBCONTROLREQUEST_H
#define USBCONTROLREQUEST_H

#include <QString>

// One control transfer as the device saw it: its setup packet, what the chip
// made of it and how it ended.
struct UsbControlRequest {
    enum Outcome { Done, Stalled, Failed, Gone };

    quint8 requestType = 0;
    quint8 request = 0;
    quint16 value = 0;
    quint16 index = 0;
    quint16 length = 0;
    QString meaning;          // e.g. "baud rate 19200", "purge RX"
    Outcome outcome = Done;

    bool isIn() const { return requestType & 0x80; }
    // "40 03 809C 0000 0000 baud rate 19200": request type and request, value,
    // index and length in hexadecimal, then the meaning and any failure.
    QString text() const;
    // How a transfer that ended with `outcome` is marked in a trace:
    // " (stalled)", " (transfer error)", " (device gone)"; nothing when done.
    static QString outcomeText(Outcome outcome);
};

#endif // USBCONTROLREQUEST_H
