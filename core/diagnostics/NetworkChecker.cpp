/*
 * Resolves names off the main thread, because getaddrinfo blocks and would stall the frame. The
 * repeating timer calls LogIp, which hands a Lookup to a detached thread; OnUpdate polls it and
 * writes the log lines itself. pending_ is both the handle to the result and the busy mark, so a
 * component has at most one look-up in flight.
 */
#include "core/diagnostics/NetworkChecker.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/core/Log.h"

namespace {

// The host whose addresses stand in for the "public" lines.
constexpr const char* kPublicHost = "example.com";

bool SystemSupportsIPv6() {
    // Opening a datagram socket sends nothing; it only shows whether the system offers the family.
    int s = ::socket(AF_INET6, SOCK_DGRAM, 0);
    if (s < 0) return false;
    ::close(s);
    return true;
}

std::string LastAddressOf(const std::string& host, int family) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // A failed look-up gives an empty string, not nullopt; LogIp prints both as the label alone.
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return std::string();
    std::string last;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {0};
        const void* addr =
            family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
        if (a->ai_family == family && ::inet_ntop(family, addr, text, sizeof text)) last = text;
    }
    ::freeaddrinfo(list);
    return last;
}

}  // namespace

void NetworkChecker::OnStart() {
    ScheduleRepeating(&NetworkChecker::LogIp, 5, 5);
}

std::optional<std::string> NetworkChecker::getIPAddress(const std::string& hostName, IPTYPE ipType,
                                                        ADDRESSFAM Addfam) {
    if (Addfam == ADDRESSFAM::IPv6 && !SystemSupportsIPv6()) return std::nullopt;
    std::string host = hostName;
    if (ipType == IPTYPE::PUBLIC_IP) {
        if (host.empty()) return std::nullopt;
    } else {
        // A truncated name may come back unterminated; the zeroed last byte, kept out of the size
        // passed, ends it.
        char name[256] = {0};
        if (::gethostname(name, sizeof name - 1) != 0) return std::nullopt;
        host = name;
    }
    return LastAddressOf(host, Addfam == ADDRESSFAM::IPv4 ? AF_INET : AF_INET6);
}

// Shared with the worker thread, which may outlive the component when a look-up hangs.
struct NetworkChecker::Lookup {
    // Set after Lines is filled and read before Lines is touched, so the atomic publishes the
    // strings to the reading thread.
    std::atomic<bool> Done{false};
    std::string Lines[4];
};

void NetworkChecker::LogIp() {
    if (pending_) return;  // the last look-up has not come back yet
    auto lookup = std::make_shared<Lookup>();
    pending_ = lookup;
    // The lambda holds its own shared_ptr, so the Lookup stays alive until the thread is through
    // with it.
    std::thread([lookup] {
        const char* labels[4] = {"Local IPv4: ", "Local IPv6: ", "Public IPv4: ", "Public IPv6: "};
        const std::optional<std::string> results[4] = {
            getIPAddress("", IPTYPE::LOCAL_IP, ADDRESSFAM::IPv4),
            getIPAddress("", IPTYPE::LOCAL_IP, ADDRESSFAM::IPv6),
            getIPAddress(kPublicHost, IPTYPE::PUBLIC_IP, ADDRESSFAM::IPv4),
            getIPAddress(kPublicHost, IPTYPE::PUBLIC_IP, ADDRESSFAM::IPv6)};
        for (int i = 0; i < 4; ++i)
            lookup->Lines[i] = labels[i] + results[i].value_or("");
        lookup->Done = true;
    }).detach();
}

void NetworkChecker::OnUpdate() {
    if (!pending_ || !pending_->Done) return;
    for (const std::string& line : pending_->Lines)
        platform::Log::Debug(line);
    pending_.reset();
}
