#include <cstdio>

#include "tool/commands.h"

namespace sr::tool {

int shot_main(int, char**) {
    std::fputs("sixrooms-tool shot: not built yet\n", stderr);
    return 2;
}

}  // namespace sr::tool
