#include "platform/Ping.h"

#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

class NeverAnswers final : public PingRequest {
public:
    bool Answered() override { return false; }
};

class Socket {
public:
    explicit Socket(int descriptor) : _descriptor(descriptor) {}
    ~Socket() {
        if (_descriptor >= 0) ::close(_descriptor);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

bool Readable(int descriptor, short events) {
    pollfd entry{descriptor, events, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (events | POLLERR | POLLHUP)) != 0;
}

class EchoRequest final : public PingRequest {
public:
    explicit EchoRequest(int descriptor) : _socket(descriptor) {}
    bool Answered() override {
        if (_answered) return true;
        if (!Readable(_socket.Get(), POLLIN)) return false;
        unsigned char reply[256];
        const ssize_t count = ::recv(_socket.Get(), reply, sizeof reply, MSG_DONTWAIT);
        _answered = count >= static_cast<ssize_t>(sizeof(icmphdr)) && reply[0] == ICMP_ECHOREPLY;
        return _answered;
    }

private:
    Socket _socket;
    bool _answered = false;
};

class ConnectRequest final : public PingRequest {
public:
    explicit ConnectRequest(int descriptor) : _socket(descriptor) {}
    bool Answered() override {
        if (_answered) return true;
        if (!Readable(_socket.Get(), POLLOUT)) return false;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(_socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
        // Connected, or refused by the host: either way the address answered.
        _answered = error == 0 || error == ECONNREFUSED;
        return _answered;
    }

private:
    Socket _socket;
    bool _answered = false;
};

std::unique_ptr<PingRequest> SendEcho(const sockaddr_in& target) {
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (descriptor < 0) return nullptr;
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(1);
    if (::sendto(descriptor, &header, sizeof header, 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target) < 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<EchoRequest>(descriptor);
}

std::unique_ptr<PingRequest> SendConnect(sockaddr_in target) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return nullptr;
    target.sin_port = htons(7);  // echo; a refusal answers as well as an accept
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0 &&
        errno != EINPROGRESS && errno != ECONNREFUSED) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<ConnectRequest>(descriptor);
}

}  // namespace

std::unique_ptr<PingRequest> IcmpPing::Send(const std::string& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        engine::log::Warning("[Ping] \"{}\" is not a numeric IPv4 address", address);
        return std::make_unique<NeverAnswers>();
    }
    if (auto echo = SendEcho(target)) return echo;
    if (auto connect = SendConnect(target)) return connect;
    return std::make_unique<NeverAnswers>();
}

}  // namespace platform
