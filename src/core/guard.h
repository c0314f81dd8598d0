#pragma once
// No exception may cross Qt's event loop. Every handler runs inside runGuarded: an
// exception that escapes it is shown in the application's report box, from which the
// technician continues (the state the handler left stays) or ends the program.

#include <exception>
#include <utility>

// Shows the report of an escaped exception; ends the program if the technician says so.
void reportEscapedException(const char* what);

template <class F>
void runGuarded(F&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        reportEscapedException(e.what());
    } catch (...) {
        reportEscapedException(nullptr);
    }
}

// Wraps a handler for connect(): guard([this] { ... }).
template <class F>
auto guard(F f)
{
    return [f = std::move(f)]() mutable { runGuarded(f); };
}
