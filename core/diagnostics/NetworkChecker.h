// NetworkChecker: a diagnostic that logs the device's local addresses and the resolved addresses of
// a public host every 5 s. Only scenes that want it carry it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/TypeInfo.h"

enum class IPTYPE { LOCAL_IP = 0, PUBLIC_IP = 1 };
enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

class NetworkChecker final : public platform::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    // Starts the look-ups on a worker thread; their lines are logged by the frame that sees them done.
    void LogIp();
    static std::optional<std::string> getIPAddress(const std::string& hostName, IPTYPE ipType,
                                                   ADDRESSFAM Addfam);

    static void Describe(platform::TypeInfo<NetworkChecker>& t) {
        t.Summary(
            "A diagnostic that logs the device's local addresses and the resolved addresses of a public host "
            "every 5 s.");
        t.Method("LogIp", &NetworkChecker::LogIp);
    }

    struct Lookup;

private:
    std::shared_ptr<Lookup> pending_;
};
