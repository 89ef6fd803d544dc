/*
 * Holds one process-wide factory in a function-local static, created on first use and replaced by
 * setFactory.
 */
#include "simbootloaderhook.h"

namespace {
SimBootloaderHook::Factory& storage()
{
    static SimBootloaderHook::Factory factory;
    return factory;
}
} // namespace

void SimBootloaderHook::setFactory(Factory factory)
{
    storage() = std::move(factory);
}

const SimBootloaderHook::Factory& SimBootloaderHook::factory()
{
    return storage();
}
