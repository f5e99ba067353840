#include <cstdio>

#include "tool/commands.h"

namespace sr::tool {

int monkey_main(int, char**) {
    std::fputs("sixrooms-tool monkey: not built yet\n", stderr);
    return 2;
}

}  // namespace sr::tool
