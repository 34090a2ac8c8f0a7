#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The debug page's own HTTP and WebSocket server, on a thread of its own. It serves the page at "/" and takes one
// browser at a time, from that page's origin, and only with the token that it makes at start and puts in the address
// to open: the page drives the game, so any process that can reach the port must not. Texts sent while no browser is
// connected wait for the next.
struct DebugServerOptions {
    std::string address = "127.0.0.1";  // Loopback unless a developer asks for more; a name is resolved.
    uint16_t port = 5566;               // 0: any free port.
    std::string token;                  // Empty: a random one.
    // A browser that sends nothing, not even the answer to a ping, for this long is let go.
    std::chrono::milliseconds idleTimeout{20000};
    // What may wait for a browser that reads too slowly before it is let go, and for the next browser.
    size_t maxQueuedBytes = size_t{8} << 20;
    // Anybody who reaches the port can be refused as often as it likes: the first refusal of each kind is logged, and
    // the rest are counted and summed up in one line at most this often.
    std::chrono::milliseconds refusalSummaryEvery{60000};
    // How long the server waits before it accepts again after accepting failed (no file descriptor left, say).
    std::chrono::milliseconds acceptRetry{250};
};

class DebugServer {
public:
    explicit DebugServer(DebugServerOptions options);
    ~DebugServer();  // Stops the thread and closes the sockets.
    DebugServer(const DebugServer&) = delete;
    DebugServer& operator=(const DebugServer&) = delete;

    // Throws std::runtime_error when it cannot listen, or is given no address. Does nothing when it already listens.
    // Warns when it listens beyond loopback.
    void Start();
    // Stops the thread; no callback runs after it returns.
    void Stop();
    uint16_t Port() const;
    std::string Origin() const;  // What the page's own address looks like to a browser.
    std::string Token() const;
    std::string Address() const;  // The address to open, with the token.
    bool Connected() const;
    size_t WaitingBytes() const;  // Of the texts that wait for a browser.

    void SendMessage(std::string text);  // Drops an empty text.
    // On the server's thread.
    std::function<void(const std::string&)> onReceive;
    // On the server's thread, when a browser connects: the text that it gets first, before those that waited.
    std::function<std::string()> onOpened;

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

// How a text leaves: in pieces of at most `limit` bytes, the last one holding the rest.
std::vector<size_t> PieceSizes(size_t length, size_t limit = 1024);

// The page that draws the frames, served at "/".
extern const char* const debugPageHtml;
// What a browser is shown when it comes without the token.
extern const char* const debugPageRefusedHtml;
