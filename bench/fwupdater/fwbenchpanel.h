#pragma once

#include "fwpanelprogram.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The firmware benches' simulated panel: flash 1 MiB, EEPROM 128 KiB, QSPI 1 MiB (a tenth of flash
// and QSPI distinct, the rest erased), the procedure's own pauses unshortened, as in the program.
class FwBenchPanel : public FwPanelProgram
{
public:
    explicit FwBenchPanel(const char* name);
    // setUp() with `faults` and every reply 2 ms on its way, as from a device on a LAN.
    bool setUpPaced(const QStringList& faults = QStringList());
};

namespace FwBench {
// The library's debug lines would only add their own cost to the figures: only warnings and worse
// reach stderr.
void quietDebugLines();
// This program started again with `args` (its stderr passed on): its output, when it ended normally
// with 0 within timeoutMs.
bool runAgain(const QStringList& args, int timeoutMs, QByteArray* output);
double median(std::vector<double> v);
// The worst of the runs (the largest time or ratio): a rare slow run, which a median leaves out.
double worst(const std::vector<double>& v);
} // namespace FwBench
