#ifndef ORDINARYFILEACCESS_H
#define ORDINARYFILEACCESS_H

// From now on, for the rest of the process, file permission bits bind this
// process as they bind an ordinary user, also when the tests run as root: the
// capabilities to override them leave the effective and the permitted set
// (file checks such as access() look at the permitted one), so a
// write-protected file really refuses writing. False when that failed.
// Files the process owns stay as usable as before.
bool ordinaryFileAccess();

#endif // ORDINARYFILEACCESS_H
