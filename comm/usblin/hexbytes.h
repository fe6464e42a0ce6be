#ifndef HEXBYTES_H
#define HEXBYTES_H

#include <string>
#include <vector>

// Bytes as the emulator protocol writes them: hexadecimal pairs without separators.
namespace HexBytes {
std::string encode(const unsigned char *bytes, unsigned long length);
// False when the text is not whole pairs of hexadecimal digits (either case).
bool decode(const std::string &text, std::vector<unsigned char> &bytes);
} // namespace HexBytes

#endif // HEXBYTES_H
