#pragma once
// No exception may cross Qt's event loop. Every handler runs inside runGuarded: an
// exception that escapes it is shown in the application's report box, from which the
// technician continues (the state the handler left stays) or ends the program.

#include <QAbstractButton>
#include <QObject>

#include <exception>
#include <initializer_list>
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

// Connects each button's click to the window's handler of that row, guarded:
// connectClicks(this, {{btn_read, &TForm::btn_readClick}, ...}).
template <class W>
void connectClicks(W* window, std::initializer_list<std::pair<QAbstractButton*, void (W::*)()>> rows)
{
    for (const auto& [button, handler] : rows)
        QObject::connect(button, &QAbstractButton::clicked, window,
                         guard([window, h = handler] { (window->*h)(); }));
}

// The same for a signal whose arguments reach the handler:
// connectGuarded(this, &UpDown::clicked, {{upDown, &TForm::upDownClick}, ...}).
template <class W, class Sender, class... Args>
void connectGuarded(W* window, void (Sender::*signal)(Args...),
                    std::initializer_list<std::pair<Sender*, void (W::*)(Args...)>> rows)
{
    for (const auto& [sender, handler] : rows)
        QObject::connect(sender, signal, window, [window, h = handler](Args... args) {
            runGuarded([&] { (window->*h)(args...); });
        });
}
