// What the procedures do after another device answered at the shared bootloader address in place
// of the device a 590 went to: the next device only once no device announces itself any more, and
// the devices that failed for that reason named in the closing texts.
#include "network/norvanetwork.h"

#include "fwupdater/norvafirmwareupdater.h"

namespace {

// How long the procedures wait for the announcements to end. A device that another PC put into
// bootloader mode is taken over by that PC within a session's device wait (50 s); one that keeps
// announcing past this is left to the installer, and no further device is put next to it.
constexpr int kQuietBoundMs = 60000;

} // namespace

bool NorvaNetwork::AnotherDeviceAnswered()
{
    return NorvaFirmwareUpdater::DidAnotherDeviceAnswer();
}

bool NorvaNetwork::WaitUntilNoDeviceAnnouncesShown()
{
    if (m_stopRequested)
        return false;
    const bool quiet = NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(
        CardInUseAddress(), kQuietBoundMs, &m_stopRequested, [this](int seconds) { emit AnnouncementsWait(seconds); });
    emit AnnouncementsWait(0);
    return quiet && !m_stopRequested;
}

QString NorvaNetwork::AnotherDeviceAnsweredText(const QStringList& devices)
{
    return tr("Another device answered in bootloader mode in place of these devices; nothing of it was kept:") +
           QLatin1Char('\n') + devices.join(QLatin1Char('\n'));
}

QString NorvaNetwork::StillAnnouncingText(const QStringList& devices)
{
    return tr("These devices were not done because a device in bootloader mode kept announcing itself:") +
           QLatin1Char('\n') + devices.join(QLatin1Char('\n'));
}

QString NorvaNetwork::StillAnnouncingReason()
{
    return tr("not done: a device in bootloader mode kept announcing itself and could have answered in its "
              "place");
}

QString NorvaNetwork::OtherDevicesMemoriesReason(const QString& factoryMac)
{
    return tr("another device answered in bootloader mode in its place (the settings image read names the MAC "
              "address %1): nothing of it was kept")
        .arg(factoryMac.isEmpty() ? QStringLiteral("-") : factoryMac);
}

QString NorvaNetwork::RichParagraph(const QString& text)
{
    return QStringLiteral("<br><br>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}
