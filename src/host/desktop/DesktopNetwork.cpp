/*
 * Drives the curl transfers and keeps a cached answer to whether the server can be reached, judged
 * by the machine's links and not by contacting it.
 */
#include "host/desktop/DesktopNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {
namespace {

constexpr double kSecondsBetweenLooks = 3;

bool LeadsOutside(const ifaddrs& link)
{
    // An interface may have no address, so the pointer is tested before its family is read.
    return link.ifa_addr && (link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6) &&
           (link.ifa_flags & IFF_RUNNING) && !(link.ifa_flags & IFF_LOOPBACK);
}

bool HasLink()
{
    ifaddrs* links = nullptr;
    if (getifaddrs(&links) != 0)
        return true;  // a transfer will find out
    bool found = false;
    for (const ifaddrs* link = links; link && !found; link = link->ifa_next)
        found = LeadsOutside(*link);
    freeifaddrs(links);
    return found;
}

}  // namespace

DesktopNetwork::DesktopNetwork(const std::string& serverUrl)
    : m_NeedsLink(!serverUrl.empty() && !IsLoopback(serverUrl)),
      m_IsReachable(m_NeedsLink ? HasLink() : !serverUrl.empty())
{
}

void DesktopNetwork::Advance(double realSeconds)
{
    m_Curl.Advance();
    if (m_NeedsLink && realSeconds >= m_NextLookAtLinks) {
        m_IsReachable = HasLink();
        m_NextLookAtLinks = realSeconds + kSecondsBetweenLooks;
    }
}

}  // namespace engine
