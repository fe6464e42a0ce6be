/*
 * Lowers the soft file-size limit and ignores SIGXFSZ while the object lives; the destructor
 * restores both.
 */
#include "filesizelimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0)
        return;
    // The hard limit stays as it was, so the old soft limit can be set back.
    const rlimit small{rlim_t(bytes), previous_.rlim_max};
    set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (set_)
        setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}
