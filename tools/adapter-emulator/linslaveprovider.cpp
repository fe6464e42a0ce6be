/*
 * Lists the providers in the order the options ask them. Only the chip provider is given the slave
 * clock.
 */
#include "linslaveprovider.h"

#include "chips/chipslaveprovider.h"
#include "scriptedslaveprovider.h"

std::vector<std::unique_ptr<LinSlaveProvider>> LinSlaveProvider::all(const SlaveClock &clock)
{
    std::vector<std::unique_ptr<LinSlaveProvider>> providers;
    providers.push_back(std::make_unique<ChipSlaveProvider>(clock));
    providers.push_back(std::make_unique<ScriptedSlaveProvider>());
    return providers;
}
