#ifndef ACCEPTEDADAPTER_H
#define ACCEPTEDADAPTER_H

// The one USB-LIN adapter the profile works with: the Teskar Board, whose
// FT232R carries these ids in its EEPROM.
namespace AcceptedAdapter {
constexpr int chipType = 5;            // FT232R
constexpr int ftdiVendorId = 0x0403;
// The board maker's own vendor id. None is assigned yet, so boards carry FTDI's.
constexpr int boardVendorId = ftdiVendorId;
constexpr int productId = 0x6001;

constexpr bool accepts(int type, int vendorId, int product)
{
    return type == chipType && (vendorId == ftdiVendorId || vendorId == boardVendorId)
        && product == productId;
}
} // namespace AcceptedAdapter

#endif // ACCEPTEDADAPTER_H
