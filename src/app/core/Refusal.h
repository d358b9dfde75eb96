#pragma once
// What an operation answers when it will not do what was asked: the message
// window's title and text, or, with a field, the problem balloon beside that
// control (its object name). Line breaks are "\r" as in every message. An
// operation returns an Outcome: its result, or one refusal.

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace valdora {

struct Refusal {
    QString title; // message window title; may be empty for a balloon
    QString text;
    QString field; // object name of the control the balloon points at; empty for a message window

    bool operator==(const Refusal &) const = default;
    // "title: text" for a line of text (the command line's standard error).
    QString message() const { return title.isEmpty() ? text : title + QStringLiteral(": ") + text; }
};

// The result of an operation that returns nothing but may be refused.
struct Done {
    bool operator==(const Done &) const = default;
};

template <class T>
class Outcome {
public:
    Outcome(T value) : v_(std::move(value)) {}
    Outcome(Refusal refusal) : v_(std::move(refusal)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<0>(v_); }
    T &value() { return std::get<0>(v_); }
    const T &operator*() const { return value(); }
    T &operator*() { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    const Refusal &refusal() const { return std::get<1>(v_); }
    std::optional<Refusal> refused() const { return ok() ? std::nullopt : std::optional<Refusal>(refusal()); }

private:
    std::variant<T, Refusal> v_;
};

} // namespace valdora
