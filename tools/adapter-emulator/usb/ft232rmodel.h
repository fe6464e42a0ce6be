#ifndef FT232RMODEL_H
#define FT232RMODEL_H

#include "ft232rdescriptors.h"
#include "ft232reeprom.h"
#include "usbcontrolrequest.h"

#include <QByteArray>

class EmulatedLine;

// The FT232R as its USB host sees it: the descriptors and FTDI vendor requests
// on endpoint 0, the bytes of the bulk OUT endpoint sent on the LIN line at
// the bit rate set last, and what the line received returned on bulk IN in
// packets of 64 bytes, each starting with the two modem and line status bytes.
// The chip holds back a packet that is not full until its latency timer runs
// out.
class Ft232rModel
{
public:
    Ft232rModel(const Ft232rDescriptors &descriptors, const Ft232rEeprom &eeprom, EmulatedLine &line);

    // Carries out a control request: fills `request.meaning` and, for a request
    // that returns data, `reply` (at most the request's length). False: the
    // chip stalls the request, one it does not know or does not take.
    bool control(UsbControlRequest &request, QByteArray &reply);
    void bulkOut(const QByteArray &bytes);
    // Nanoseconds until a bulk IN transfer of `length` bytes, waiting for
    // `waitedNs` so far, is answered: none when the received bytes fill it,
    // else the rest of the latency timer.
    qint64 inDelayNs(int length, qint64 waitedNs) const;
    bool hasReceived() const;
    // The packets a bulk IN transfer of `length` bytes gets now. With
    // `loseLastByte` the transfer comes one data byte short; that byte is lost.
    QByteArray bulkIn(int length, bool loseLastByte);

private:
    bool vendorOut(UsbControlRequest &request);
    bool vendorIn(UsbControlRequest &request, QByteArray &reply);
    bool standard(UsbControlRequest &request, QByteArray &reply);
    QString recordedSetting(const UsbControlRequest &request) const;
    QString purge(quint16 value);
    QString baudRate(quint16 value, quint16 index);
    QString dataCharacteristics(quint16 value);
    QString flowControl(quint16 value, quint16 index) const;

    const Ft232rDescriptors &descriptors_;
    const Ft232rEeprom &eeprom_;
    EmulatedLine &line_;
    int latencyMs_ = 16;   // the chip's default
};

#endif // FT232RMODEL_H
