#pragma once

#include "platform/razevoravimanager.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

// Stands in for the calibration component: records every call the page makes (with the status line
// as it was at that moment) and answers the start operations as told; the test emits its signals.
class RecordingRazevoravi : public RazevoraviManager
{
public:
    struct Call
    {
        QString operation;
        QString localAddress;
        int localPort = 0;
        QString deviceAddress;
        unsigned int devicePort = 0;
        QList<int> ids;
        QString statusLine;
    };

    bool startResult = true;
    QList<Call> calls;
    QLabel* statusLine = nullptr;
    static QPointer<RecordingRazevoravi> last;
    static int deleted;
    static int stopsTotal; // over every double, so that it outlives the one deleted

    RecordingRazevoravi() { last = this; }
    ~RecordingRazevoravi() override { ++deleted; }

    bool start_apartment_calibration(const QString& local, int localPort, const QString& device,
                                     unsigned int devicePort, uint8_t phoneId, uint8_t blockId) override
    {
        record({"apartment", local, localPort, device, devicePort, {phoneId, blockId}, {}});
        return startResult;
    }
    bool start_door_calibration(const QString& local, int localPort, const QString& device,
                                unsigned int devicePort, uint8_t doorId) override
    {
        record({"door", local, localPort, device, devicePort, {doorId}, {}});
        return startResult;
    }
    void stop_calibration() override
    {
        ++stopsTotal;
        record({"stop", {}, 0, {}, 0, {}, {}});
    }

private:
    void record(Call call)
    {
        call.statusLine = statusLine ? statusLine->text() : QString();
        calls << call;
    }
};
