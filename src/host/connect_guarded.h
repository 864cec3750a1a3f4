// The one way a dialog connects its event handlers: the handler runs inside the standard
// handler, so an exception in it reaches the host's ReportError instead of Qt's event loop.
//
//   ConnectGuarded(OkBitBtn, &QPushButton::clicked, this, &TTesselForm::OkClick);
#pragma once

#include "host/standard_handler.h"

#include <QObject>

#include <functional>
#include <type_traits>

namespace oriel {

// The handler as a procedure without arguments that runs it inside the standard handler,
// for the form's own ways of connecting a button.
template <class Form, class Handler> auto GuardedHandler(Form* form, Handler handler) {
    return [form, handler] { Guarded([&] { std::invoke(handler, form); }); };
}

// The handler is a method of the form (or any callable taking the form); it gets the
// signal's arguments when it takes them.
template <class Sender, class Signal, class Form, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Form* form, Handler handler) {
    return QObject::connect(sender, signal, form, [form, handler](auto&&... arguments) {
        Guarded([&] {
            if constexpr (std::is_invocable_v<Handler, Form*, decltype(arguments)...>)
                std::invoke(handler, form, std::forward<decltype(arguments)>(arguments)...);
            else
                std::invoke(handler, form);
        });
    });
}

} // namespace oriel
