#include "profileservices.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// sleep_for resumes after a signal until the whole time has passed.
void sleepMilliseconds(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Standard error is unbuffered: one write for the line and its end.
void writeToStandardError(const std::string &line)
{
    const std::string text = line + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

ProfileServices::ProfileServices()
    : wait_(sleepMilliseconds)
    , writeLine_(writeToStandardError)
{
}

void ProfileServices::wait(unsigned milliseconds) const
{
    if (milliseconds > 0)
        wait_(milliseconds);
}

void ProfileServices::writeLine(const std::string &line) const
{
    writeLine_(line);
}

void ProfileServices::setWaitFunction(WaitFunction function)
{
    wait_ = std::move(function);
}

void ProfileServices::setLineWriter(LineWriter writer)
{
    writeLine_ = std::move(writer);
}
