#ifndef UMOCKDEVPRELOAD_H
#define UMOCKDEVPRELOAD_H

#include <QProcessEnvironment>

// A program sees a UsbTestBed only when it runs with umockdev's preload
// library, which must be loaded before every other library.
namespace UmockdevPreload {

// `environment` changed for a program run over the test bed: the preload
// library first in LD_PRELOAD, and AddressSanitizer told to accept a library
// loaded before its own run-time (sanitizer builds refuse to start otherwise).
// UMOCKDEV_DIR comes from this process's environment once a test bed exists.
void prepare(QProcessEnvironment &environment);

// Whether this process runs with the preload library.
bool isActive();

// Starts this program again, the same arguments, with the preload library;
// returns only when that fails, with the reason.
QString restartUnderPreload(char **argv);

} // namespace UmockdevPreload

#endif // UMOCKDEVPRELOAD_H
