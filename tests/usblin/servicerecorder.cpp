/*
 * Replaces the services' wait and line-writer callbacks with lambdas that capture this, so the
 * recorder must outlive every use of those services.
 */
#include "servicerecorder.h"

#include "profileservices.h"

void ServiceRecorder::attach(ProfileServices &services)
{
    services.setWaitFunction([this](unsigned milliseconds) { waits << milliseconds; });
    services.setLineWriter([this](const std::string &line) { lines << QString::fromStdString(line); });
}

void ServiceRecorder::clear()
{
    waits.clear();
    lines.clear();
}
