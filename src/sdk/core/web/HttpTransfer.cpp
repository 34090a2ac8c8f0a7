#include "sdk/core/web/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/AppStatic.h"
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

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    ~Transfer() {
        if (handle) curl_easy_cleanup(handle);
        if (headerList) curl_slist_free_all(headerList);
    }

    CURL* handle = nullptr;
    curl_slist* headerList = nullptr;
    Bytes upload;
    int64_t deadlineMs = 0;  // On the engine's clock.
    HttpResponse response;
    std::function<void(HttpResponse)> done;
    char error[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& body = static_cast<Transfer*>(user)->response.body;
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    std::string_view line{data, size * count};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // A new answer begins: an interim one (100) or a redirect is forgotten.
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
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
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    ~Worker() {
        if (!thread.joinable()) return;
        {
            const std::lock_guard lock{mutex};
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [handle, transfer] : running) curl_multi_remove_handle(multi, handle);
        running.clear();
        incoming.clear();
        curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        if (!thread.joinable()) {
            multi = curl_multi_init();
            if (!multi) throw HttpRequestError{"the HTTP client cannot start"};
            thread = std::thread{[this] { Run(); }};
        }
        ++open;
        {
            const std::lock_guard lock{mutex};
            deadlines.insert(transfer->deadlineMs);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    int Open() const { return open; }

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
        if (count > 0) curl_multi_wakeup(multi);
        return count;
    }

    std::string caFile;

private:
    void Run() {
        while (true) {
            {
                const std::lock_guard lock{mutex};
                if (stopping) return;
                for (auto& transfer : incoming) {
                    curl_multi_add_handle(multi, transfer->handle);
                    CURL* const handle = transfer->handle;
                    running.emplace_back(handle, std::move(transfer));
                }
                incoming.clear();
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            const int64_t now = Clock::Milliseconds();
            std::vector<CURL*> late;
            for (auto& [handle, transfer] : running) {
                if (now >= transfer->deadlineMs) late.push_back(handle);
            }
            for (CURL* handle : late) Finish(handle, CURLE_OPERATION_TIMEDOUT);
            curl_multi_poll(multi, nullptr, 0, PollMs, nullptr);
        }
    }

    void Finish(CURL* handle, CURLcode code) {
        const auto found = std::ranges::find(running, handle, &decltype(running)::value_type::first);
        if (found == running.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(multi, handle);
        HttpResponse& response = transfer->response;
        if (code == CURLE_OK) {
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            response.failure = code == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut : HttpFailure::Transport;
            response.failureMessage = code == CURLE_OPERATION_TIMEDOUT ? "Request timeout"
                                      : transfer->error[0]             ? transfer->error
                                                                       : curl_easy_strerror(code);
            long status = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
        }
        Threads::Post([done = std::move(transfer->done), response = std::move(response)]() mutable {
            done(std::move(response));
        });
        {
            const std::lock_guard lock{mutex};
            deadlines.erase(deadlines.find(transfer->deadlineMs));
        }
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
    if (parts->scheme != "http" && parts->scheme != "https") {
        throw HttpRequestError{"Only http and https are fetched: " + request.url};
    }
    if (parts->host.empty()) throw HttpRequestError{"Invalid URL: " + request.url};
    if (request.method.empty() || HasLineBreak(request.method) || request.method.find(' ') != std::string::npos) {
        throw HttpRequestError{"Invalid method: " + request.method};
    }
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            throw HttpRequestError{"Invalid header: " + name};
        }
    }
    return parts->host;
}

curl_slist* HeaderList(const HttpHeaders& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        std::string line = name;
        line += value.empty() ? ";" : ": ";
        line += value;
        list = curl_slist_append(list, line.c_str());
    }
    const auto given = [&](std::string_view name) {
        return std::ranges::any_of(headers, [&](const auto& header) { return SameName(header.first, name); });
    };
    // What the client would add by itself stays out: the caller decides.
    if (!given("Expect")) list = curl_slist_append(list, "Expect:");
    if (!given("Content-Type")) list = curl_slist_append(list, "Content-Type:");
    return list;
}

std::unique_ptr<Transfer> Build(HttpRequestSpec& request, std::string host, const std::string& caFile) {
    auto transfer = std::make_unique<Transfer>();
    transfer->response.host = std::move(host);
    transfer->headerList = HeaderList(request.headers);
    InitCurlOnce();
    CURL* const handle = transfer->handle = curl_easy_init();
    if (!handle) throw HttpRequestError{"the HTTP client cannot start"};
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, transfer.get());
    if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());

    const std::string method = Lower(request.method);
    if (method == "get") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        if (request.method != "GET") curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (method == "head") {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.body) {
            transfer->upload = std::move(*request.body);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->upload.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer->upload.data());
        }
    }
    const double timeoutMs = std::max(0.0, request.timeoutSeconds) * 1000;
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

void HttpTransfer::Send(HttpRequestSpec request, std::function<void(HttpResponse)> done) {
    std::string host = CheckRequest(request);
    if (BasisHelper::IsReservedName(host)) {
        // Answered as a failed look-up would be, without asking the network or starting the HTTP client, whose TLS
        // stack would take a few megabytes in a process that never goes online.
        HttpResponse response;
        response.host = std::move(host);
        response.failure = HttpFailure::Transport;
        response.failureMessage = "Could not resolve host: " + response.host;
        Threads::Post(
            [done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
        return;
    }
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

std::optional<HttpTransfer::UrlParts> HttpTransfer::ParseUrl(const std::string& url) {
    if (HasLineBreak(url)) return std::nullopt;
    CURLU* const parsed = curl_url();
    std::optional<UrlParts> parts;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        parts = UrlParts{Lower(scheme), host ? Lower(host) : std::string{}};
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return parts;
}

}  // namespace Zuv
