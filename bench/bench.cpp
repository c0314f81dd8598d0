#include <cstdio>
int main() { std::puts("bench: nothing measured yet"); return 0; }
