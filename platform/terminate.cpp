#include "platform/terminate.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
std::function<void(int)>& beender()
{
    static std::function<void(int)> f;
    return f;
}
} // namespace

void sofortBeenden(int code)
{
    if (beender())
        beender()(code);
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit: no static destructors, no atexit handlers, no window teardown
    // that could run closing handlers or write anything.
    std::_Exit(code);
}

void setBeender(std::function<void(int)> f)
{
    beender() = std::move(f);
}

} // namespace plat
