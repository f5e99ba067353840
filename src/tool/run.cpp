#include <cstdio>

#include "tool/commands.h"

namespace sr::tool {

int run_main(int, char**) {
    std::fputs("sixrooms-tool run: not built yet\n", stderr);
    return 2;
}

}  // namespace sr::tool
