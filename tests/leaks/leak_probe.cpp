// Loses memory on purpose. Under the suppressions that the tests run with,
// LeakSanitizer must still report it: only the graphics driver's leaks are let pass.
#include <cstdio>

int main()
{
    int* lost = new int[16];
    lost[0] = 1;
    std::printf("lost %d\n", lost[0]);
    lost = nullptr;
    return 0;
}
