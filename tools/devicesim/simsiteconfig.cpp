#include "simsiteconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

bool applyDeviceField(SimDeviceConfig* d, const QString& key, const QString& value, bool* initialisedGiven,
                      QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("device field %1=%2: %3").arg(key, value, why);
        return false;
    };
    if (key == QLatin1String("model")) {
        d->model = SimModel::find(value);
        if (d->model.modelId == 0)
            return fail(QStringLiteral("unknown model"));
    } else if (key == QLatin1String("id")) {
        bool ok = false;
        const uint id = value.toUInt(&ok);
        if (!ok || id > 65535)
            return fail(QStringLiteral("not a device ID"));
        d->id = static_cast<unsigned short>(id);
    } else if (key == QLatin1String("initialised") || key == QLatin1String("initialized")) {
        *initialisedGiven = value == QLatin1String("true") || value == QLatin1String("1");
        if (!*initialisedGiven)
            d->id = 65535;
    } else if (key == QLatin1String("mac")) {
        if (!SimSiteConfig::parseMac(value, &d->mac))
            return fail(QStringLiteral("not a MAC address"));
    } else if (key == QLatin1String("ip") || key == QLatin1String("address")) {
        d->address = QHostAddress(value);
        if (d->address.protocol() != QAbstractSocket::IPv4Protocol)
            return fail(QStringLiteral("not an IPv4 address"));
    } else if (key == QLatin1String("imageip")) {
        if (QHostAddress(value).protocol() != QAbstractSocket::IPv4Protocol)
            return fail(QStringLiteral("not an IPv4 address"));
        d->imageIp = value;
    } else if (key == QLatin1String("desc") || key == QLatin1String("description")) {
        d->description = value;
    } else if (key == QLatin1String("fw") || key == QLatin1String("firmware")) {
        if (!SimSiteConfig::parseVersion(value, d->firmware))
            return fail(QStringLiteral("not a version a.b.c"));
        d->firmwareGiven = true;
    } else if (key == QLatin1String("fwafter") || key == QLatin1String("firmwareafter")) {
        if (!SimSiteConfig::parseVersion(value, d->firmwareAfter))
            return fail(QStringLiteral("not a version a.b.c"));
        d->firmwareAfterGiven = true;
    } else if (key == QLatin1String("submodel")) {
        d->submodel = static_cast<unsigned char>(value.toUInt());
    } else if (key == QLatin1String("hardware")) {
        d->hardware = static_cast<unsigned char>(value.toUInt());
    } else if (key == QLatin1String("subnet")) {
        d->subnet = value;
    } else if (key == QLatin1String("gateway")) {
        d->gateway = value;
    } else if (key == QLatin1String("fault")) {
        d->faults << value;
    } else if (key == QLatin1String("image")) {
        d->imagePath = value;
    } else if (key.startsWith(QLatin1String("file:"))) {
        d->files.insert(key.mid(5), value);
    } else {
        return fail(QStringLiteral("unknown field"));
    }
    return true;
}

} // namespace

bool SimSiteConfig::parseMac(const QString& text, QByteArray* mac)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return false;
    QByteArray out;
    for (const QString& p : parts) {
        bool ok = false;
        const uint v = p.toUInt(&ok, 16);
        if (!ok || p.size() != 2 || v > 255)
            return false;
        out.append(char(v));
    }
    *mac = out;
    return true;
}

bool SimSiteConfig::parseVersion(const QString& text, unsigned char out[3])
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    unsigned char v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const uint n = parts.at(i).toUInt(&ok);
        if (!ok || n > 255)
            return false;
        v[i] = static_cast<unsigned char>(n);
    }
    out[0] = v[2];
    out[1] = v[1];
    out[2] = v[0];
    return true;
}

QString SimSiteConfig::macText(const QByteArray& mac)
{
    QStringList parts;
    for (char c : mac)
        parts << QStringLiteral("%1").arg(uint(uint8_t(c)), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}

bool SimSiteConfig::addDeviceSpec(const QString& spec, QString* error)
{
    SimDeviceConfig d;
    bool initialised = true;
    for (const QString& item : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            if (error)
                *error = QStringLiteral("device field \"%1\" is not key=value").arg(item);
            return false;
        }
        if (!applyDeviceField(&d, item.left(eq).trimmed().toLower(), item.mid(eq + 1).trimmed(), &initialised,
                              error))
            return false;
    }
    devices.append(d);
    return true;
}

bool SimSiteConfig::loadJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("site description: %1").arg(parseError.errorString());
        return false;
    }
    const QJsonObject site = doc.object();
    if (site.contains(QLatin1String("hub")))
        hub = QHostAddress(site.value(QLatin1String("hub")).toString());
    if (site.contains(QLatin1String("port")))
        port = quint16(site.value(QLatin1String("port")).toInt(1002));
    if (site.contains(QLatin1String("ftpPort")))
        ftpPort = quint16(site.value(QLatin1String("ftpPort")).toInt(1002));
    if (site.contains(QLatin1String("site")))
        siteTier = site.value(QLatin1String("site")).toBool();
    if (site.contains(QLatin1String("prefix")))
        addressPrefix = site.value(QLatin1String("prefix")).toInt(16);
    if (site.contains(QLatin1String("netdev")))
        netdev = site.value(QLatin1String("netdev")).toString();
    for (const QJsonValue& v : site.value(QLatin1String("devices")).toArray()) {
        const QJsonObject o = v.toObject();
        SimDeviceConfig d;
        bool initialised = true;
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const QString key = it.key().toLower();
            if (key == QLatin1String("faults")) {
                for (const QJsonValue& f : it.value().toArray())
                    d.faults << f.toString();
            } else if (key == QLatin1String("files")) {
                const QJsonObject files = it.value().toObject();
                for (auto f = files.constBegin(); f != files.constEnd(); ++f)
                    d.files.insert(f.key(), f.value().toString());
            } else {
                const QJsonValue value = it.value();
                const QString text = value.isBool() ? QString::fromLatin1(value.toBool() ? "true" : "false")
                                     : value.isDouble() ? QString::number(value.toInt())
                                                        : value.toString();
                if (!applyDeviceField(&d, key, text, &initialised, error))
                    return false;
            }
        }
        devices.append(d);
    }
    return true;
}

bool SimSiteConfig::finish(QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (devices.isEmpty())
        return fail(QStringLiteral("no devices (give --device or --site-file)"));
    const QHostAddress loopback(QStringLiteral("127.0.0.0"));
    auto isLoopback = [&](const QHostAddress& a) { return a.isInSubnet(loopback, 8); };
    if (!siteTier) {
        if (hub.isNull())
            return fail(
                QStringLiteral("loopback tier needs --hub <127.x.y.z> (or --site inside a namespace)"));
        if (!isLoopback(hub))
            return fail(QStringLiteral("the hub must be a loopback address"));
    }
    QSet<QString> macs;
    QSet<QString> addresses;
    for (int i = 0; i < devices.size(); ++i) {
        SimDeviceConfig& d = devices[i];
        if (d.model.modelId == 0)
            return fail(QStringLiteral("device %1 has no model").arg(i));
        if (d.address.isNull())
            return fail(QStringLiteral("device %1 has no address").arg(i));
        if (!siteTier && !isLoopback(d.address))
            return fail(QStringLiteral("device %1: the loopback tier takes only 127.x addresses").arg(i));
        if (addresses.contains(d.address.toString()))
            return fail(QStringLiteral("device %1: address %2 used twice").arg(i).arg(d.address.toString()));
        addresses.insert(d.address.toString());
        if (d.mac.size() != 6) {
            // Locally administered, unique within the site, stable for the same address.
            const quint32 a = d.address.toIPv4Address();
            d.mac = QByteArray::fromHex("024e") + QByteArray(1, char(a >> 24)) +
                    QByteArray(1, char(a >> 16)) + QByteArray(1, char(a >> 8)) + QByteArray(1, char(a));
        }
        const QString mac = macText(d.mac);
        if (macs.contains(mac))
            return fail(QStringLiteral("device %1: MAC %2 used twice").arg(i).arg(mac));
        macs.insert(mac);
        if (!d.firmwareGiven)
            std::copy(d.model.firmware, d.model.firmware + 3, d.firmware);
        if (d.imageIp.isEmpty())
            d.imageIp = d.address.toString();
        if (d.description.isEmpty() && d.id != 65535)
            d.description = QStringLiteral("SIM_%1__%2").arg(d.model.name).arg(d.id);
    }
    return true;
}
