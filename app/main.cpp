#include <cstdio>

int main() {
    std::puts("Stunt Race");
    return 0;
}
