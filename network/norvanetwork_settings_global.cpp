// The site-wide calling and ringing maximum times, the devices' date and time, and a relay switched
// from an option dialog: single frames, no settings image involved.
#include "norvanetwork.h"

#include "command.h"

#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>

namespace {

constexpr unsigned long kGlobalParameterWaitMs = 100;

} // namespace

void NorvaNetwork::OnGetGlobalParamsAndShowForm()
{
    qDebug() << "NorvaNetwork:OnGetGlobalParamsAndShowForm()";
    unsigned short deviceId = 0;
    unsigned char configurationIp[4] = {};
    if (!m_devices->GetFirstInitializedDevice(&deviceId, configurationIp)) {
        emit ViewMessageBox(tr("No already initialized Norva Devices detected!"), 3);
        return;
    }
    const QString deviceIp = NorvaDevices::ConvertIpAddressToString(configurationIp);
    DevicesGlobalParams* params = m_devices->GetDevicesGlobalParams();

    // One try each; the answers carry the value high byte first (header bytes 8 and 9).
    struct Step
    {
        unsigned short awaited;
        void (Command::*build)(unsigned short);
        void (DevicesGlobalParams::*store)(uint16_t);
        const char* error;
    };
    const Step steps[] = {
        {Command::GetCallingMaxTimeAnswer, &Command::Build_GetCallingMaxTime,
         &DevicesGlobalParams::Set_CallingMaxTime,
         QT_TRANSLATE_NOOP("NorvaNetwork", "Error while retrieve value of global parameters (step 1)")},
        {Command::GetRingingMaxTimeAnswer, &Command::Build_GetRingingMaxTime,
         &DevicesGlobalParams::Set_RingingMaxTime,
         QT_TRANSLATE_NOOP("NorvaNetwork", "Error while retrieve value of global parameters (step 2)")},
    };
    for (const Step& step : steps) {
        Command frame;
        (frame.*step.build)(deviceId);
        Request request = deviceRequest(frame.ToByteArray(), deviceIp, step.awaited, kGlobalParameterWaitMs,
                                        [deviceId](const Command& a) { return a.GetSourceDeviceID() == deviceId; });
        request.tries = 1;
        Command answer;
        if (!RunRequest(request, &answer)) {
            emit ViewMessageBox(tr(step.error), 3);
            return;
        }
        const uint16_t value = static_cast<uint16_t>((answer.GetCommandArraySingleByte(8) << 8) |
                                                     answer.GetCommandArraySingleByte(9));
        (params->*step.store)(value);
    }
    emit Show_GlobalParamsForm();
}

void NorvaNetwork::OnUpdateDevicesGlobalParams(unsigned short CallingMaxTime, unsigned short RingingMaxTime,
                                               QDateTime DateTime, bool bDateAndTimeOnly)
{
    qDebug() << "NorvaNetwork:OnUpdateDevicesGlobalParams";
    const QString broadcast = QString::fromLatin1(BroadcastAddress);
    if (!bDateAndTimeOnly) {
        // The set commands carry the value low byte first.
        Command calling;
        calling.Build_SetCallingMaxTime(CallingMaxTime);
        SendWithoutAnswer(calling.ToByteArray(), broadcast);
        PlatformDelay::sleepMs(1200);
        Command ringing;
        ringing.Build_SetRingingMaxTime(RingingMaxTime);
        SendWithoutAnswer(ringing.ToByteArray(), broadcast);
        PlatformDelay::sleepMs(1200);
    }
    qDebug() << QStringLiteral("--DATE= ") + DateTime.toString(QStringLiteral("dd/MM/yy"));
    qDebug() << QStringLiteral("--TIME= ") + DateTime.toString(QStringLiteral("hh:mm:ss"));
    Command date;
    date.Build_SetDateTime(DateTime, false);
    SendWithoutAnswer(date.ToByteArray(), broadcast);
    PlatformDelay::sleepMs(800);
    emit GlobalParamsUpdated(bDateAndTimeOnly);
}
