#pragma once

#include <QStringList>

// Keeps every debug line of the process, from any thread, while one object of this class lives
// (one at a time); each line still goes on to the handler installed before. The program's own
// debug lines are shown from then on (TestEnv::showDebugLines).
class DebugLogCapture
{
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    QStringList lines() const;
    void clear();
};
