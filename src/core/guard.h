#pragma once
// No exception may cross Qt's event loop. Every handler runs inside runGuarded: an
// exception that escapes it is shown in the application's report box, from which the
// technician continues (the state the handler left stays) or ends the program.

#include <functional>
#include <utility>

void runGuarded(const std::function<void()>& handler);

// Wraps a handler for connect(): guard([this] { ... }).
template <class F>
auto guard(F f)
{
    return [f = std::move(f)]() mutable { runGuarded([&] { f(); }); };
}
