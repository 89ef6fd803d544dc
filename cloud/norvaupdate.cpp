#include "norvaupdate.h"

#include "cloud/cloudxml.h"
#include "cloud/norvacloudclient.h"
#include "common/genlib_firmware.h"
#include "platform/platformdelay.h"

#include <QDebug>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

namespace {

// Model text of the list -> product name of the row.
const char* const ProductTable[][2] = {
    {"8107", "8107"}, {"8113", "8113"}, {"8102", "8102V"}, {"8114", "8114"},
    {"8127", "8127"}, {"8115", "8115"}, {"8118", "8118"}, {"8128", "8128"},
    {"Lumaq Revura", "Lumaq Revura"}, {"8117", "8117"}, {"8116", "8116"}, {"8109", "8109"},
    {"8101", "8101"}, {"8106", "8106V"},
};

// Other products of the maker: passed over without a word.
const char* const PassedOver[] = {
    "8129V-R1", "8129A-R1", "KTR8129", "KSW8129", "8129 Utility", "Norva Firmware Updater",
    "KSW8129 SDK", "8129A-R2", "8129V-R2", "8129A-R3", "8129A-R4", "8129A-R5",
    "8129A-R6", "8129V-R3", "8129V-R4", "8129V-R5", "8129V-R6", "8155",
};

} // namespace

NorvaUpdate::NorvaUpdate(QObject* parent) : QObject(parent)
{
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("NorvaUpdate"));
    connect(m_thread, &QThread::started, this, &NorvaUpdate::OnThreadStarted);
    moveToThread(m_thread);
    m_timer = new QTimer();
    m_timer->moveToThread(m_thread);
    m_thread->start();
    m_thread->setPriority(QThread::NormalPriority);
    connect(m_timer, &QTimer::timeout, this, &NorvaUpdate::OnCheckUpdates__TimerElapsed);
}

NorvaUpdate::~NorvaUpdate()
{
    if (m_thread && m_thread->isFinished()) {
        delete m_timer;
        delete m_thread;
    }
}

bool NorvaUpdate::stopThread(int timeoutMs)
{
    if (!m_thread || QThread::currentThread() == m_thread)
        return false;
    // The end of the thread's loop also ends a wait for the service in progress.
    m_thread->requestInterruption();
    return PlatformDelay::endThread(m_thread, this, [this] { m_timer->stop(); }, timeoutMs);
}

void NorvaUpdate::OnThreadStarted()
{
    m_timer->start(FirstCheckDelayMs);
}

void NorvaUpdate::OnCheckUpdates__TimerElapsed()
{
    m_rows.resize(0);
    auto* client = new NorvaCloudClient(this);
    m_timer->stop();
    QByteArray list;
    if (!client->CheckUpdatedSoftwareVersions(list)) {
        delete client;
        qDebug() << "NO ANSWER";
        if (!QThread::currentThread()->isInterruptionRequested())
            m_timer->start(RetryIntervalMs);
        return;
    }
    QStringList models;
    QStringList versions;
    quint32 count = 0;
    if (!ParseProductList(list, models, versions, count)) {
        delete client;
        return;
    }
    for (quint32 i = 0; i < count; ++i) {
        const QString& version = versions.at(int(i));
        const QString& model = models.at(int(i));
        if (!GENLIB__IsValidVersionString(version)) {
            qDebug() << "VERSIONE SW ERRATA";
            continue;
        }
        const auto known = std::find_if(std::begin(ProductTable), std::end(ProductTable),
                                        [&](const auto& row) { return model == QLatin1String(row[0]); });
        if (known != std::end(ProductTable)) {
            unsigned char bytes[3] = {0, 0, 0};
            GENLIB__VersionStringToBytes(version, bytes);
            norva_update__product_last_version_row row;
            row.product_name = QString::fromLatin1((*known)[1]);
            row.version_major = bytes[2];
            row.version_minor = bytes[1];
            row.version_patch = bytes[0];
            m_rows.append(row);
            continue;
        }
        const bool other = std::any_of(std::begin(PassedOver), std::end(PassedOver),
                                       [&](const char* name) { return model == QLatin1String(name); });
        if (!other)
            qDebug().noquote() << "MODELLO NON SUPPORTATO:  " + model;
    }
    emit NorvaUpdate__CurrentSwVersionsReceivedFromServer(m_rows);
    delete client;
}

bool NorvaUpdate::ParseProductList(const QByteArray& document, QStringList& models, QStringList& versions,
                                   quint32& count)
{
    count = 0;
    models.clear();
    versions.clear();
    // A list with a document type declaration is not the maker's list.
    if (CloudXml::carriesDocumentType(document))
        return false;
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Products"))
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Product")) {
            xml.skipCurrentElement();
            continue;
        }
        bool modelSeen = false;
        bool versionSeen = false;
        QString model;
        QString version;
        while (xml.readNextStartElement()) {
            const bool isModel = xml.name() == QLatin1String("Model");
            const bool isVersion = xml.name() == QLatin1String("Version");
            const QString text = xml.readElementText();
            if (xml.hasError())
                return true;
            if (isModel) {
                model = text;
                modelSeen = true;
            } else if (isVersion) {
                version = text;
                versionSeen = true;
            }
            if ((isModel || isVersion) && modelSeen && versionSeen) {
                models << model;
                versions << version;
                ++count;
            }
        }
        if (xml.hasError())
            return true;
    }
    return true;
}
