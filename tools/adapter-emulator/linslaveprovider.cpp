#include "linslaveprovider.h"

#include "chips/chipslaveprovider.h"
#include "scriptedslaveprovider.h"

std::vector<std::unique_ptr<LinSlaveProvider>> LinSlaveProvider::all()
{
    std::vector<std::unique_ptr<LinSlaveProvider>> providers;
    providers.push_back(std::make_unique<ChipSlaveProvider>());
    providers.push_back(std::make_unique<ScriptedSlaveProvider>());
    return providers;
}
