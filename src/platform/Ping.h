#pragma once

// Echo requests to an address, for the connection indicator.

#include <memory>
#include <string>

namespace platform {

/// One echo request in flight. Poll it once a frame; dropping it abandons the request.
class PingRequest {
public:
    virtual ~PingRequest() = default;
    /// True once an answer came back.
    virtual bool Answered() = 0;
};

/// Sends echo requests to an address, as the connection indicator asks.
class IPing {
public:
    virtual ~IPing() = default;
    /// Starts a request; never blocks. A request that cannot be sent at all never answers.
    virtual std::unique_ptr<PingRequest> Send(const std::string& address) = 0;
};

/// ICMP echo over an unprivileged datagram socket. Where the system refuses such sockets, the same
/// address is checked instead by opening a TCP connection to it: any reply, a refusal included, shows
/// that the address answers. Only numeric IPv4 addresses are accepted; nothing is looked up.
class IcmpPing final : public IPing {
public:
    std::unique_ptr<PingRequest> Send(const std::string& address) override;
};

}  // namespace platform
