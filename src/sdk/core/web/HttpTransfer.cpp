/*
 * Runs HTTP transfers through libcurl's multi interface on one worker thread and hands each answer
 * back through Threads::Post. Send checks the request, builds an easy handle for it and queues it;
 * the worker moves it to its running list, drives it, and finishes it when curl is done or the
 * engine's clock reaches its deadline. The mutex guards the queue, the deadlines and the stop
 * flag, while the running list belongs to the worker thread until it is joined. Curl's functions
 * are reached through a table filled at run time, so Curl() must have loaded without error before
 * Api() is used.
 */
#include "sdk/core/web/HttpTransfer.h"

#include <curl/curl.h>
#include <boost/url/parse.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/AppStatic.h"
#include "engine/core/Library.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"
#include "sdk/core/Helper.h"

namespace Zuv {

namespace {

// How long the worker sleeps at most between two looks at the clock, in real milliseconds.
constexpr int PollMs = 5;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The client's library is opened on the first transfer and not linked, so that a process that never sends a request
// never loads it and the network stack it pulls in (TLS, Kerberos, LDAP, SSH: about 4 MB). Its header gives the types.
// The table holds the functions used here; 7.85 is the oldest release with all of them and the options set below.
static_assert(LIBCURL_VERSION_NUM >= CURL_VERSION_BITS(7, 85, 0) && LIBCURL_VERSION_MAJOR <= 8,
              "the table of client functions is written for releases 7.85 to 8 of the library, version 4 of its ABI");
// The same bound again for run time: the assertion above checks the header used to build, Open
// checks the library that was really loaded.
constexpr unsigned OldestClient = CURL_VERSION_BITS(7, 85, 0);

// clang-format off
#define HENHOUSE_CURL_FUNCTIONS(X) \
    X(version_info, curl_version_info) \
    X(global_init, curl_global_init) \
    X(easy_init, curl_easy_init) \
    X(easy_cleanup, curl_easy_cleanup) \
    X(easy_setopt, curl_easy_setopt) \
    X(easy_getinfo, curl_easy_getinfo) \
    X(easy_strerror, curl_easy_strerror) \
    X(slist_append, curl_slist_append) \
    X(slist_free_all, curl_slist_free_all) \
    X(multi_init, curl_multi_init) \
    X(multi_cleanup, curl_multi_cleanup) \
    X(multi_add_handle, curl_multi_add_handle) \
    X(multi_remove_handle, curl_multi_remove_handle) \
    X(multi_perform, curl_multi_perform) \
    X(multi_info_read, curl_multi_info_read) \
    X(multi_poll, curl_multi_poll) \
    X(multi_wakeup, curl_multi_wakeup)
// clang-format on
struct CurlApi {
    // The list is expanded here for the slots and again in Open for the look-ups, so a new client
    // function needs just one more entry in it.
    HENHOUSE_CURL_FUNCTIONS(HENHOUSE_LIBRARY_SLOT)
};

using Client = FunctionTable<CurlApi>;

// The name is read once, when Curl() first runs; a later change finds the client already
// initialised.
std::string& ClientLibrary() {
    static std::string name = "libcurl.so.4";
    return name;
}

Client Open(const std::string& name) {
    const auto fill = [](Library& library, CurlApi& api) { HENHOUSE_CURL_FUNCTIONS(HENHOUSE_LIBRARY_LOOK) };
    // An empty text means the library can be used; any other text is the error. The version is
    // checked before the client is started.
    const auto check = [&name](const CurlApi& api) -> std::string {
        const curl_version_info_data* const version = api.version_info(CURLVERSION_NOW);
        if (!version || version->version_num < OldestClient)
            return "The HTTP client in " + name + " is older than 7.85.0";
        // Open runs inside the one-time initialisation of Curl(), so this global start comes
        // before any handle is made and is not repeated by later transfers.
        if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "The HTTP client cannot start";
        return {};
    };
    return OpenFunctions<CurlApi>(name, "The HTTP client", fill, check);
}

// Loaded once, by the first transfer of any thread.
const Client& Curl() {
    // A local static is initialised by one thread while others wait for it. What Open returns is
    // kept, an error included, so a client that failed to load is not tried again.
    static const Client client = Open(ClientLibrary());
    return client;
}

// Only once Curl() has loaded.
const CurlApi& Api() {
    return Curl().api;
}

// One request and its answer. Curl holds raw pointers to this object, its error buffer and its
// upload bytes, so it stays at one address on the heap and only the unique_ptr to it moves.
struct Transfer {
    ~Transfer() {
        // The handle goes before the list, because it still refers to the list. It must have left
        // the multi handle by then.
        if (handle) Api().easy_cleanup(handle);
        if (headerList) Api().slist_free_all(headerList);
    }

    CURL* handle = nullptr;
    curl_slist* headerList = nullptr;
    // Curl does not copy the posted bytes, so they have to live as long as the handle.
    Bytes upload;
    int64_t deadlineMs = 0;  // On the engine's clock.
    HttpResponse response;
    std::function<void(HttpResponse)> done;
    // Starts empty, so that Finish can tell whether curl wrote a message of its own.
    char error[CURL_ERROR_SIZE] = {};
};

// Called once for each piece of the body as it arrives. Returning anything but the full size would
// make curl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& body = static_cast<Transfer*>(user)->response.body;
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    // The data is not zero-terminated, so the length has to be passed along.
    std::string_view line{data, size * count};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // A new answer begins: an interim one (100) or a redirect is forgotten.
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // "Content-Type: text/html" is stored as "Content-Type" and "text/html". The blank line
        // that ends the headers has no colon and is dropped.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        headers.emplace_back(std::string{line.substr(0, colon)}, std::string{value});
    }
    return size * count;
}

// One multi handle and the thread that drives it.
class Worker {
public:
    Worker() = default;
    // The thread captures this, so the object must not be copied or moved.
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // The order matters: the flag is set, the thread is woken and joined, and only then is its
    // running list touched from here. Callbacks of transfers still open are not called.
    ~Worker() {
        if (!thread.joinable()) return;
        {
            const std::lock_guard lock{mutex};
            stopping = true;
        }
        Api().multi_wakeup(multi);
        thread.join();
        // Handles leave the multi handle before clearing the list destroys them, and the multi
        // handle itself goes last. Those in the incoming queue were not added to it yet.
        for (auto& [handle, transfer] : running) Api().multi_remove_handle(multi, handle);
        running.clear();
        incoming.clear();
        Api().multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        if (!thread.joinable()) {
            multi = Api().multi_init();
            if (!multi) throw HttpRequestError{"the HTTP client cannot start"};
            thread = std::thread{[this] { Run(); }};
        }
        // Counted before the worker can see the transfer; otherwise it could finish first and take
        // the count below zero.
        ++open;
        {
            const std::lock_guard lock{mutex};
            // Entered under the same lock as the transfer itself, so Finish can rely on finding
            // the deadline.
            deadlines.insert(transfer->deadlineMs);
            incoming.push_back(std::move(transfer));
        }
        // Ends the worker's poll early, so that the new transfer starts without waiting it out.
        Api().multi_wakeup(multi);
    }

    int Open() const { return open; }

    // The set is sorted, so counting stops at the first deadline still ahead: with 100, 200 and
    // 900 at time 250 the result is 2. The worker is then woken to report them soon.
    int Overdue() {
        int count = 0;
        {
            const std::lock_guard lock{mutex};
            const int64_t now = Clock::Milliseconds();
            for (const int64_t deadline : deadlines) {
                if (deadline > now) break;
                ++count;
            }
        }
        if (count > 0) Api().multi_wakeup(multi);
        return count;
    }

    // Read when a transfer is built; those already started keep what they had.
    std::string caFile;

private:
    // Each round takes in the queue, lets curl work, finishes what is done, ends what is late and
    // then waits briefly.
    void Run() {
        while (true) {
            {
                const std::lock_guard lock{mutex};
                if (stopping) return;
                for (auto& transfer : incoming) {
                    Api().multi_add_handle(multi, transfer->handle);
                    CURL* const handle = transfer->handle;
                    running.emplace_back(handle, std::move(transfer));
                }
                incoming.clear();
            }
            int stillRunning = 0;
            Api().multi_perform(multi, &stillRunning);
            int left = 0;
            // Handle and result are passed by value, because the message is no longer valid once
            // Finish removes the handle.
            while (CURLMsg* message = Api().multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            const int64_t now = Clock::Milliseconds();
            // Collected first, since Finish erases from the running list and would upset the loop
            // over it. Completed transfers were finished above, so an answer that arrives in the
            // same round as its deadline still counts.
            std::vector<CURL*> late;
            for (auto& [handle, transfer] : running) {
                if (now >= transfer->deadlineMs) late.push_back(handle);
            }
            for (CURL* handle : late) Finish(handle, CURLE_OPERATION_TIMEDOUT);
            // Returns on network activity, on a wake-up or after PollMs. The wait stays that short
            // because deadlines follow the engine's clock, which need not keep pace with the real
            // time measured by curl.
            Api().multi_poll(multi, nullptr, 0, PollMs, nullptr);
        }
    }

    // Ends a transfer for both ways out, completed or late. A handle no longer in the running list
    // has been dealt with and is ignored.
    void Finish(CURL* handle, CURLcode code) {
        const auto found = std::ranges::find(running, handle, &decltype(running)::value_type::first);
        if (found == running.end()) return;
        // This local owner keeps the handle alive for the calls below; it is cleaned up when the
        // function returns, after it has left the multi handle.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        Api().multi_remove_handle(multi, handle);
        HttpResponse& response = transfer->response;
        if (code == CURLE_OK) {
            Api().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            response.failure = code == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut : HttpFailure::Transport;
            // The text is chosen in order: the fixed one for a time-out, then what curl wrote for
            // this transfer, then its general text for the code.
            response.failureMessage = code == CURLE_OPERATION_TIMEDOUT ? "Request timeout"
                                      : transfer->error[0]             ? transfer->error
                                                                       : Api().easy_strerror(code);
            // A transfer can break after its status line, so a failed response may still carry a
            // status such as 200; it is 0 when none came.
            long status = 0;
            Api().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
        }
        // Only the callback and the response travel to the main thread; the curl handle stays
        // behind and is destroyed on the worker.
        Threads::Post([done = std::move(transfer->done), response = std::move(response)]() mutable {
            done(std::move(response));
        });
        {
            const std::lock_guard lock{mutex};
            // Erased through an iterator, because erasing by value would remove the equal
            // deadlines of other transfers too.
            deadlines.erase(deadlines.find(transfer->deadlineMs));
        }
        // Lowered last, so a count of 0 means that every answer has already been posted.
        --open;
    }

    std::mutex mutex;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::multiset<int64_t> deadlines;                                  // Of every open transfer.
    std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> running;  // The worker's own.
    CURLM* multi = nullptr;
    std::atomic<int> open = 0;
    std::thread thread;
};

AppStatic<Worker> worker;

// The host of the address; throws for what must not be sent.
std::string CheckRequest(const HttpRequestSpec& request) {
    const auto parts = HttpTransfer::ParseUrl(request.url);
    if (!parts) throw HttpRequestError{"Invalid URL: " + request.url};
    // ParseUrl has lowered the scheme, so "HTTPS" passes as well.
    if (parts->scheme != "http" && parts->scheme != "https") {
        throw HttpRequestError{"Only http and https are fetched: " + request.url};
    }
    if (parts->host.empty()) throw HttpRequestError{"Invalid URL: " + request.url};
    // The method is written into the request line, where a space or line break would end it early.
    if (request.method.empty() || HasLineBreak(request.method) || request.method.find(' ') != std::string::npos) {
        throw HttpRequestError{"Invalid method: " + request.method};
    }
    for (const auto& [name, value] : request.headers) {
        // A colon in the name would move the point where the line is split into name and value.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            throw HttpRequestError{"Invalid header: " + name};
        }
    }
    return parts->host;
}

// The caller owns the list. Each append copies the text, so the local line may go, and returns the
// head to use from then on.
curl_slist* HeaderList(const HttpHeaders& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        std::string line = name;
        line += value.empty() ? ";" : ": ";
        line += value;
        list = Api().slist_append(list, line.c_str());
    }
    const auto given = [&](std::string_view name) {
        return std::ranges::any_of(headers, [&](const auto& header) { return SameName(header.first, name); });
    };
    // What the client would add by itself stays out: the caller decides.
    if (!given("Expect")) list = Api().slist_append(list, "Expect:");
    if (!given("Content-Type")) list = Api().slist_append(list, "Content-Type:");
    return list;
}

// Moves the body out of the request but leaves its other fields. Curl copies the address and the
// other texts set here, so the request need not outlive the call. If this throws, the transfer
// already owns the header list and frees it.
std::unique_ptr<Transfer> Build(HttpRequestSpec& request, std::string host, const std::string& caFile) {
    auto transfer = std::make_unique<Transfer>();
    transfer->response.host = std::move(host);
    transfer->headerList = HeaderList(request.headers);
    const CurlApi& curl = Api();
    CURL* const handle = transfer->handle = curl.easy_init();
    if (!handle) throw HttpRequestError{"the HTTP client cannot start"};
    curl.easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, as it runs on a thread other than the main
    // one.
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer->error);
    curl.easy_setopt(handle, CURLOPT_HTTPHEADER, transfer->headerList);
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
    curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl.easy_setopt(handle, CURLOPT_HEADERDATA, transfer.get());
    if (!caFile.empty()) curl.easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());

    const std::string method = Lower(request.method);
    if (method == "get") {
        curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        // "get" or "Get" is handled as a GET but goes out spelled as the caller wrote it.
        if (request.method != "GET") curl.easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (method == "head") {
        // Tells curl to expect no body; with HEAD set merely as a custom name it would wait for
        // one.
        curl.easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        curl.easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.body) {
            transfer->upload = std::move(*request.body);
            // The size is given because the bytes may contain zeros and are not a C string.
            curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->upload.size()));
            curl.easy_setopt(handle, CURLOPT_POSTFIELDS, transfer->upload.data());
        }
    }
    // A negative time-out counts as 0; 1.5 seconds become 1500 ms.
    const double timeoutMs = std::max(0.0, request.timeoutSeconds) * 1000;
    // Curl is given no time-out of its own; the worker compares this deadline with the engine's
    // clock.
    transfer->deadlineMs = Clock::Milliseconds() + static_cast<int64_t>(timeoutMs);
    return transfer;
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return std::nullopt;
}

// Errors in the request throw before the callback is stored. Later failures, a client that does
// not load included, go through the callback, which is posted even then and so does not run inside
// Send.
void HttpTransfer::Send(HttpRequestSpec request, std::function<void(HttpResponse)> done) {
    std::string host = CheckRequest(request);
    // A reserved host is answered as a failed look-up would be, without asking the network or loading the HTTP client,
    // which a process that never goes online should not pay for.
    std::string failure =
        BasisHelper::IsReservedName(host) ? "Could not resolve host: " + host : std::string{Curl().error};
    if (!failure.empty()) {
        HttpResponse response;
        response.host = std::move(host);
        response.failure = HttpFailure::Transport;
        response.failureMessage = std::move(failure);
        Threads::Post(
            [done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
        return;
    }
    // Reached only with an empty error from Curl(), which is what Build and the worker need to use
    // the function table.
    auto transfer = Build(request, std::move(host), worker->caFile);
    transfer->done = std::move(done);
    worker->Add(std::move(transfer));
}

int HttpTransfer::OpenCount() {
    return worker->Open();
}

int HttpTransfer::OverdueCount() {
    return worker->Open() > 0 ? worker->Overdue() : 0;
}

void HttpTransfer::TrustCertificates(std::string pemFile) {
    worker->caFile = std::move(pemFile);
}

void HttpTransfer::LoadClientFrom(std::string library) {
    ClientLibrary() = std::move(library);
}

std::optional<HttpTransfer::UrlParts> HttpTransfer::ParseUrl(const std::string& url) {
    // Read by the URL library rather than by the HTTP client, so that checking an address does not load the client.
    const boost::system::result<boost::urls::url_view> parsed = boost::urls::parse_uri(url);
    // A scheme and an authority are both required: "host/path" and "mailto:name" give no result.
    if (!parsed || !parsed->has_authority()) return std::nullopt;
    const boost::urls::url_view& parts = *parsed;
    // What the client would refuse in a host: an escaped byte, or a mark other than "-._~" in a name; a port past
    // the last.
    const std::string_view host = parts.encoded_host();
    // Only names are tested this way, as a bracketed IPv6 address contains colons.
    if (parts.host_type() == boost::urls::host_type::name && !std::ranges::all_of(host, [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
        })) {
        return std::nullopt;
    }
    if (parts.host_type() == boost::urls::host_type::ipvfuture) return std::nullopt;
    const std::string_view port = parts.port();
    // After an authority the path is empty or begins with "/".
    if (!parts.encoded_path().empty() && !parts.encoded_path().starts_with('/')) return std::nullopt;
    // The length is tested first, so stoi sees five digits at most and cannot overflow. 65535
    // passes, 65536 does not, and an empty port is accepted.
    if (port.size() > 5 || (!port.empty() && std::stoi(std::string{port}) > 65535)) return std::nullopt;
    return UrlParts{Lower(std::string{parts.scheme()}), Lower(std::string{host})};
}

}  // namespace Zuv
