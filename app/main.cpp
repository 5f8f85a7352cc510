// The game executable.
#include <cstdio>

int main() {
    std::puts("lanesweep");
    return 0;
}
