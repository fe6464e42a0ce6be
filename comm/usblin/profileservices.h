#ifndef PROFILESERVICES_H
#define PROFILESERVICES_H

#include <functional>
#include <string>

// The profile's two ways out of the process's own code: blocking waits and
// diagnostic lines. By default a wait sleeps the calling thread and a line goes
// to standard error; tests put recorders in their place.
class ProfileServices
{
public:
    using WaitFunction = std::function<void(unsigned milliseconds)>;
    using LineWriter = std::function<void(const std::string &line)>;

    ProfileServices();

    // A wait of 0 ms is skipped and never reaches the wait function.
    void wait(unsigned milliseconds) const;
    void writeLine(const std::string &line) const;

    void setWaitFunction(WaitFunction function);
    void setLineWriter(LineWriter writer);

private:
    WaitFunction wait_;
    LineWriter writeLine_;
};

#endif // PROFILESERVICES_H
