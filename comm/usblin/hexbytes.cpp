/*
 * Converts bytes to and from unseparated pairs of uppercase hex digits; decode also accepts
 * lowercase.
 */
#include "hexbytes.h"

#include <cctype>

namespace HexBytes {

// Returns -1 for any character that is not a hex digit, and decode treats that as failure.
static int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string encode(const unsigned char *bytes, unsigned long length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * length);
    for (unsigned long i = 0; i < length; ++i) {
        // The high nibble comes first, so the byte 0x3C becomes "3C".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

bool decode(const std::string &text, std::vector<unsigned char> &bytes)
{
    // An odd length is rejected before bytes is cleared, so the output stays untouched; a bad
    // digit further on leaves bytes partly filled.
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digitValue(text[i]);
        const int low = digitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return true;
}

} // namespace HexBytes
