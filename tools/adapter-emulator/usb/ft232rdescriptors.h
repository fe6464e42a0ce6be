#ifndef FT232RDESCRIPTORS_H
#define FT232RDESCRIPTORS_H

#include <QByteArray>
#include <QString>

// The USB descriptors of an FT232R: one configuration with one vendor-specific
// interface, bulk IN endpoint 0x81 and bulk OUT endpoint 0x02 of 64 bytes, and
// the strings 1 manufacturer, 2 product description, 3 serial number.
class Ft232rDescriptors
{
public:
    static constexpr quint8 inEndpoint = 0x81;
    static constexpr quint8 outEndpoint = 0x02;
    static constexpr int packetSize = 64;   // bytes, both bulk endpoints
    static constexpr quint16 usbRelease = 0x0200;      // bcdUSB: USB 2.0
    static constexpr quint16 deviceRelease = 0x0600;   // bcdDevice: tells the chip generation
    static constexpr quint8 powerAttributes = 0xA0;    // bus powered, remote wake-up
    static constexpr quint8 maxPower = 45;             // in units of 2 mA: 90 mA

    Ft232rDescriptors(quint16 vendorId, quint16 productId, const QString &manufacturer,
                      const QString &description, const QString &serial);

    quint16 vendorId() const { return vendorId_; }
    quint16 productId() const { return productId_; }
    // String `index` from 1 as text.
    QString text(int index) const { return strings_[index - 1]; }

    QByteArray device() const;
    QByteArray configuration() const;
    // The device descriptor followed by the configuration, as sysfs shows them.
    QByteArray all() const { return device() + configuration(); }
    // String `index` (0: the language list); empty for an unknown index.
    QByteArray string(int index) const;

    // `text` as a string descriptor: its length, the type, then UTF-16LE.
    static QByteArray stringDescriptor(const QString &text);

private:
    quint16 vendorId_;
    quint16 productId_;
    QString strings_[3];
};

#endif // FT232RDESCRIPTORS_H
