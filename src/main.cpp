/*
 * Starts the serial-port prefetch first, then builds the application and returns the result of its
 * run.
 */
#include "application.h"
#include "core/services.h"

int main(int argc, char** argv)
{
    prefetchSerialPorts();
    TarvikApplication app(argc, argv);
    return TarvikApplication::run();
}
