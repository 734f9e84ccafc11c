// Placeholder entry point until the terminal device lands.
#include <cstdio>

int main() {
    std::fputs("boardatlas: the terminal device is not built yet\n", stderr);
    return 1;
}
