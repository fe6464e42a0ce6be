#ifndef FORMATSTRING_H
#define FORMATSTRING_H

#include <string>

// Renders a printf-style format with its values. On an encoding error (a wide
// character the locale cannot represent) the format text itself is returned.
std::string formatString(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif // FORMATSTRING_H
