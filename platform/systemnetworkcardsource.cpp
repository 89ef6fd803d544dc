#include "systemnetworkcardsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

QString ipv4Text(const sockaddr* sa)
{
    if (!sa || sa->sa_family != AF_INET)
        return QString();
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

// First default gateway per interface, from the kernel's IPv4 routing table.
QHash<QString, QString> defaultGateways()
{
    QHash<QString, QString> out;
    QFile f(QStringLiteral("/proc/net/route"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // /proc files report size 0: read them whole.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) { // line 0 is the header
        const QList<QByteArray> cols = lines.at(i).simplified().split(' ');
        if (cols.size() < 4 || cols.at(1) != "00000000")
            continue;
        bool ok = false;
        const uint gw = cols.at(2).toUInt(&ok, 16); // host byte order of the kernel (little-endian)
        const uint flags = cols.at(3).toUInt(nullptr, 16);
        if (!ok || !(flags & 0x2 /* RTF_GATEWAY */) || out.contains(QString::fromLatin1(cols.at(0))))
            continue;
        in_addr a;
        a.s_addr = gw;
        char buf[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &a, buf, sizeof buf);
        out.insert(QString::fromLatin1(cols.at(0)), QString::fromLatin1(buf));
    }
    return out;
}

// IPv4 addresses that a DHCP client put there: such addresses carry a lifetime, static ones are
// permanent. Keyed by interface index and address text.
QSet<QString> dynamicAddresses()
{
    QSet<QString> out;
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return out;
    struct
    {
        nlmsghdr nh;
        ifaddrmsg ifa;
    } req;
    std::memset(&req, 0, sizeof req);
    req.nh.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    req.nh.nlmsg_type = RTM_GETADDR;
    req.nh.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    req.nh.nlmsg_seq = 1;
    req.ifa.ifa_family = AF_INET;
    timeval tv{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (send(fd, &req, req.nh.nlmsg_len, 0) < 0) {
        close(fd);
        return out;
    }
    char buf[16384];
    bool done = false;
    while (!done) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        // The netlink macros compare it with the messages' unsigned lengths.
        unsigned int len = static_cast<unsigned int>(n);
        for (nlmsghdr* nh = reinterpret_cast<nlmsghdr*>(buf); NLMSG_OK(nh, len); nh = NLMSG_NEXT(nh, len)) {
            if (nh->nlmsg_type == NLMSG_DONE || nh->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            if (nh->nlmsg_type != RTM_NEWADDR)
                continue;
            const ifaddrmsg* ifa = static_cast<const ifaddrmsg*>(NLMSG_DATA(nh));
            if (ifa->ifa_flags & IFA_F_PERMANENT)
                continue;
            int rtlen = int(IFA_PAYLOAD(nh));
            for (const rtattr* rta = IFA_RTA(ifa); RTA_OK(rta, rtlen); rta = RTA_NEXT(rta, rtlen)) {
                if (rta->rta_type != IFA_LOCAL && rta->rta_type != IFA_ADDRESS)
                    continue;
                char text[INET_ADDRSTRLEN] = {};
                inet_ntop(AF_INET, RTA_DATA(rta), text, sizeof text);
                out.insert(QString::number(ifa->ifa_index) + QLatin1Char('/') + QString::fromLatin1(text));
            }
        }
    }
    close(fd);
    return out;
}

QString adapterDescription(const QString& name)
{
    const QString sys = QStringLiteral("/sys/class/net/") + name;
    const QFileInfo driver(sys + QStringLiteral("/device/driver"));
    const QString kind = QFileInfo::exists(sys + QStringLiteral("/wireless")) ? QStringLiteral("wireless")
                                                                              : QStringLiteral("network");
    if (driver.isSymLink())
        return QStringLiteral("%1 %2 adapter (%3)")
            .arg(QFileInfo(driver.symLinkTarget()).fileName(), kind, name);
    return QStringLiteral("virtual %1 adapter (%2)").arg(kind, name);
}

bool isWireless(const QString& name)
{
    const QString sys = QStringLiteral("/sys/class/net/") + name;
    return QFileInfo::exists(sys + QStringLiteral("/wireless")) ||
           QFileInfo::exists(sys + QStringLiteral("/phy80211"));
}

} // namespace

bool SystemNetworkCardSource::cards(QVector<NetworkCardInfo>* out) const
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;

    struct Entry
    {
        NetworkCardInfo info;
        bool loopback = false;
    };
    QMap<unsigned, Entry> byIndex; // interface-index order, as the system lists its adapters
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name)
            continue;
        const unsigned index = if_nametoindex(a->ifa_name);
        if (index == 0)
            continue;
        Entry& e = byIndex[index];
        e.info.name = QString::fromLocal8Bit(a->ifa_name);
        if (a->ifa_flags & IFF_LOOPBACK)
            e.loopback = true;
        if (!a->ifa_addr)
            continue;
        switch (a->ifa_addr->sa_family) {
        case AF_PACKET: {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            if (ll->sll_halen == 6)
                e.info.mac = QByteArray(reinterpret_cast<const char*>(ll->sll_addr), 6);
            break;
        }
        case AF_INET:
            e.info.hasAddressEntry = true;
            if (e.info.ipv4.isEmpty()) {
                e.info.ipv4 = ipv4Text(a->ifa_addr);
                e.info.netmask = ipv4Text(a->ifa_netmask);
            }
            break;
        case AF_INET6:
            e.info.hasAddressEntry = true;
            break;
        default:
            break;
        }
    }
    freeifaddrs(list);

    const QHash<QString, QString> gateways = defaultGateways();
    const QSet<QString> dynamic = dynamicAddresses();
    QVector<NetworkCardInfo> result;
    for (auto it = byIndex.begin(); it != byIndex.end(); ++it) {
        Entry& e = it.value();
        if (e.loopback || e.info.mac.size() != 6)
            continue;
        NetworkCardInfo& c = e.info;
        c.description = adapterDescription(c.name);
        c.humanReadableName = c.name;
        c.wireless = isWireless(c.name);
        c.gateway = gateways.value(c.name);
        c.dhcp = !c.ipv4.isEmpty() && dynamic.contains(QString::number(it.key()) + QLatin1Char('/') + c.ipv4);
        result.append(c);
    }
    if (out)
        *out = result;
    return true;
}
