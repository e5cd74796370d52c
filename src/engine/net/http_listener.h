// A small web server whose requests are answered on the main thread.
//
//     while (auto exchange = listener.Take()) exchange->Respond(200, page, "text/html; charset=utf-8");
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

/// A request that waits for its answer. One that is dropped unanswered gets a 500.
class HttpExchange {
public:
    HttpExchange(HttpExchange&&) noexcept;
    HttpExchange& operator=(HttpExchange&&) noexcept;
    ~HttpExchange();

    const std::string& Method() const;
    /// Path and query exactly as sent; see url.h.
    const std::string& Target() const;
    const std::string& Body() const;
    /// The address of the device that sent it, "192.168.1.7": what tells one phone on the home network from another.
    const std::string& Device() const;

    /// Returns at once. Only the first answer counts. A body without a type goes out as plain text.
    void Respond(int status, std::string body = "", std::string content_type = "");
    /// Answers 405, naming the methods that the target takes: "GET, POST".
    void RefuseMethod(std::string allowed);

private:
    friend class HttpListener;
    struct State;
    explicit HttpExchange(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

/// Listens on every IPv4 address for as long as it lives. Requests are read on threads, so a slow or silent peer holds
/// up nobody. A head of more than 8 KiB or 100 fields is refused with 431, a method that HTTP does not have with 501,
/// and a request of more than 64 KiB in all with 413; none of them is handed out. No answer is a part of one, so a
/// Range field changes nothing and no answer offers ranges. Of 64 connections at most 16 are one device's: beyond that
/// its own oldest makes way, and beyond 64 the oldest of the device that holds the most, so that a device that floods
/// the listener pushes out nobody else. Either way those whose request is not yet whole go first, and a device holds
/// what it holds of them; one that has lately sent whole requests promptly may hold six, whole or not, before any
/// counts, so that heads that never end push out no phone. A request whose connection has gone, closed or reset by its
/// peer or pushed out, is dropped unanswered. Once the peer has stopped sending, the answer's first bytes go out to ask
/// whether it has closed or still listens, and its request is not handed out until it has said, for at most a second.
class HttpListener {
public:
    /// Port 0 takes a free one. Throws an Error when the port is taken.
    explicit HttpListener(int port);
    /// Cuts the open connections and returns at once.
    ~HttpListener();

    int Port() const;
    /// A waiting request, if there is one: each device's in turn, and of each device's the oldest, passing over those
    /// whose peer has yet to say whether it listens.
    std::optional<HttpExchange> Take();

    /// Gives every later listener a free port, whichever it asks for, so that several apps can run side by side. A
    /// listener gets the port that the last one asking for the same port had, while that is free.
    static void UseFreePorts(bool on);
    /// Every later listener calls this, on a thread of its own, when a request is there to be taken.
    static void OnRequest(void (*notify)());
    /// Whether any listener holds a request that has not been taken. Safe from any thread.
    static bool AnyWaiting();
    /// How many requests wait to be taken, in every listener, those whose peer has yet to say whether it listens among
    /// them. Safe from any thread.
    static int Waiting();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
