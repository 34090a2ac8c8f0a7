#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The debug page's own HTTP and WebSocket server, on a thread of its own. It serves the page at "/" and takes one
// browser at a time, and only from that page's origin. Texts sent while no browser is connected wait for the next.
struct DebugServerOptions {
    std::string address = "127.0.0.1";  // Loopback unless a developer asks for more.
    uint16_t port = 5566;               // 0: any free port.
};

class DebugServer {
public:
    explicit DebugServer(DebugServerOptions options);
    ~DebugServer();  // Stops the thread and closes the sockets.
    DebugServer(const DebugServer&) = delete;
    DebugServer& operator=(const DebugServer&) = delete;

    void Start();  // Throws std::runtime_error when it cannot listen. Does nothing when it already listens.
    uint16_t Port() const;
    std::string Origin() const;  // What the page's own address looks like to a browser.
    bool Connected() const;

    void SendMessage(std::string text);  // Drops an empty text.
    // On the server's thread.
    std::function<void(const std::string&)> onReceive;
    std::function<void()> onOpened;

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

// How a text leaves: in pieces of at most `limit` bytes, the last one holding the rest.
std::vector<size_t> PieceSizes(size_t length, size_t limit = 1024);

// The page that draws the frames, served at "/".
extern const char* const debugPageHtml;
