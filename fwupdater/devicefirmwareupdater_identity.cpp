// The identity proof of the bootloader client: the device at the shared address is the one the
// procedure is for (identityproof.h).
#include "devicefirmwareupdater.h"

#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "fwplatform.h"
#include "readproof.h"

#include <QDebug>

using namespace BootloaderCodes;

std::atomic<bool> DeviceFirmwareUpdater::s_anotherDeviceAnswered{false};
std::atomic<qint64> DeviceFirmwareUpdater::s_identityProofUs{0};
std::atomic<int> DeviceFirmwareUpdater::s_identityProofs{0};

bool DeviceFirmwareUpdater::TakeTarget()
{
    m_identity = Identity::Off;
    m_firstProofCopiedAtUs = -1;
    m_firstProofSettled = false;
    m_targetNamed = FwPlatform::takeProcedureTarget(&m_target) && m_target.named();
    if (!m_targetNamed)
        qDebug() << "NESSUN DISPOSITIVO INDICATO PER LA PROCEDURA";
    return m_targetNamed;
}

bool DeviceFirmwareUpdater::StartIdentity()
{
    m_identity = Identity::Unproven;
    // The entry the bootloader ID selected is the model's only when its settings image is as large.
    if (DeviceConfs::GetEepromSize() != m_target.settingsImageSize) {
        qDebug().noquote() << QStringLiteral(
                                  "IL DISPOSITIVO E' DI UN ALTRO MODELLO: EEPROM DI %1 BYTE, NON %2")
                                  .arg(DeviceConfs::GetEepromSize())
                                  .arg(m_target.settingsImageSize);
        m_identity = Identity::OtherModel;
        return false;
    }
    return true;
}

DeviceFirmwareUpdater::Identity DeviceFirmwareUpdater::IdentityState()
{
    // Two answers to an identity read may come after it was judged (copies are read as they come).
    if (m_identity == Identity::Proven && pMailbox->IdentityConflict())
        m_identity = Identity::TwoAnswers;
    return m_identity;
}

bool DeviceFirmwareUpdater::AnotherDeviceFound()
{
    const Identity state = IdentityState();
    return state == Identity::OtherDevice || state == Identity::TwoAnswers || state == Identity::OtherModel;
}

bool DeviceFirmwareUpdater::ProveIdentity()
{
    const Identity state = IdentityState();
    if (state == Identity::Off)
        return true;
    if (state != Identity::Proven && state != Identity::Unproven)
        return false;
    const qint64 startUs = FwPlatform::nowUs();
    const quint32 eepromSize = DeviceConfs::GetEepromSize();
    const quint32 begin = eepromSize - FwIdentity::kFactoryAreaSize;
    const quint32 end = begin + FwIdentity::kIdentityReadSize;
    // Asked once no write of its range may still land: every reply to it is then compared (rule E).
    if (!WaitUntil(
            [&](qint64* dueUs) { return pMailbox->ReadRangeSettled(kReadEeprom, begin, end, dueUs); })) {
        m_identity = Identity::Unreadable;
        return false;
    }
    // One request, the MAC in it: its answer is one device's, the one the entry names as it is asked.
    // (Split in two, each half could be another device's.) The longest quiet length up to the whole
    // range that holds the MAC.
    quint32 n = 0;
    if (!WaitUntil([&](qint64* dueUs) {
            n = pMailbox->PickReadLength(kReadEeprom, FwIdentity::kIdentityReadSize, dueUs);
            if (n >= quint32(FwIdentity::kMacSize))
                return true;
            if (n > 0)
                *dueUs = FwPlatform::nowUs() + 20000;
            return false;
        })) {
        m_identity = Identity::Unreadable;
        return false;
    }
    QByteArray area(int(n), '\0');
    pMailbox->SetIdentityReads(true);
    const bool read = ReadDeviceEeprom(begin, n, reinterpret_cast<quint8*>(area.data()));
    pMailbox->SetIdentityReads(false);
    s_identityProofUs += FwPlatform::nowUs() - startUs;
    ++s_identityProofs;
    if (pMailbox->IdentityConflict()) {
        m_identity = Identity::TwoAnswers;
        return false;
    }
    if (!read) {
        qDebug() << "LETTURA DELL'IDENTITA' DEL DISPOSITIVO FALLITA";
        m_identity = Identity::Unreadable;
        return false;
    }
    if (!FwIdentity::namesTarget(m_target, area)) {
        qDebug().noquote() << QStringLiteral("UN ALTRO DISPOSITIVO RISPONDE: MAC %1, NON %2")
                                  .arg(FwIdentity::macText(area.left(FwIdentity::kMacSize)),
                                       FwIdentity::macText(m_target.mac));
        m_identity = Identity::OtherDevice;
        return false;
    }
    m_identity = Identity::Proven;
    m_sendsSinceProof = 0;
    // The first proof's copies must all have been judged before anything is written (N).
    if (m_firstProofCopiedAtUs < 0)
        m_firstProofCopiedAtUs = FwPlatform::nowUs() + ReadProof::Model().copyWindowUs + 1;
    return true;
}

bool DeviceFirmwareUpdater::FirstProofSettled()
{
    if (IdentityState() == Identity::Off)
        return true;
    if (!m_firstProofSettled && m_firstProofCopiedAtUs >= 0) {
        const qint64 startUs = FwPlatform::nowUs();
        pMailbox->BorrowReading();
        const bool waited = WaitUntil([this](qint64* dueUs) {
            *dueUs = m_firstProofCopiedAtUs;
            return FwPlatform::nowUs() >= m_firstProofCopiedAtUs;
        });
        pMailbox->ReadWhilePaused();
        pMailbox->ReturnReading();
        s_identityProofUs += FwPlatform::nowUs() - startUs;
        m_firstProofSettled = waited;
    }
    return m_firstProofSettled && IdentityState() == Identity::Proven;
}

bool DeviceFirmwareUpdater::ProveBefore(const char* change)
{
    if (IdentityState() == Identity::Off)
        return true;
    qDebug().noquote() << QStringLiteral("PROVA DELL'IDENTITA' PRIMA DI: ") + QLatin1String(change);
    return ProveIdentity();
}

bool DeviceFirmwareUpdater::ImageNamesTarget(const QByteArray& image)
{
    if (IdentityState() == Identity::Off)
        return true;
    if (quint32(image.size()) < FwIdentity::kFactoryAreaSize)
        return false;
    const QByteArray area = image.mid(image.size() - int(FwIdentity::kFactoryAreaSize));
    if (FwIdentity::namesTarget(m_target, area))
        return true;
    qDebug().noquote() << QStringLiteral("L'IMMAGINE LETTA E' DI UN ALTRO DISPOSITIVO: MAC %1")
                              .arg(FwIdentity::macText(area.left(FwIdentity::kMacSize)));
    m_identity = Identity::OtherDevice;
    return false;
}

void DeviceFirmwareUpdater::EndIdentity()
{
    m_identity = Identity::Off;
}
