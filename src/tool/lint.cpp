#include <cstdio>

#include "tool/commands.h"

namespace sr::tool {

int lint_main(int, char**) {
    std::fputs("sixrooms-tool lint: not built yet\n", stderr);
    return 2;
}

}  // namespace sr::tool
