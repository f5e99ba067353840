#include <cstdio>

int main() {
    std::puts("sixrooms: the desktop player is not built yet");
    return 0;
}
