#include "formatstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

std::string formatString(const char *format, ...)
{
    // Most lines fit in twice the format's length; a longer result tells its
    // exact size, so the second pass always fits.
    std::size_t size = std::max<std::size_t>(2 * std::strlen(format), 1);
    for (;;) {
        std::vector<char> buffer(size);
        va_list values;
        va_start(values, format);
        const int length = std::vsnprintf(buffer.data(), size, format, values);
        va_end(values);
        if (length < 0)
            return format;
        if (static_cast<std::size_t>(length) < size)
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        size = static_cast<std::size_t>(length) + 1;
    }
}
