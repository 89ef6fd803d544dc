#pragma once

#include "registry/choice_report_typedef.h"

#include <QStringList>
#include <QVector>

#include <cstdint>

// The read plan of every model that the site report reads: what one device adds to the run's
// step total, and which setting files are read after its settings image, under which report
// options and firmware versions, in which order. Each set guard reads its files in the order
// given; a guard that fails skips its files without a trace.
namespace SiteReportPlans {

struct Version
{
    unsigned char major = 0;
    unsigned char minor = 0;
    unsigned char patch = 0;
};

struct Step
{
    enum class Kind
    {
        Files,     // action files and address books, into the device's file table
        Table,     // a table file, kept apart for the raw data's table window
        GrowTotal, // the run's step total grows by `grow`
    };
    Kind kind = Kind::Files;
    int option = -1;   // byte of the report options that must be set; -1: none
    Version minimum;   // firmware (patch included) the image must hold; 0.0.0: any
    QStringList names; // read in this order
    uint32_t grow = 0;
};

struct Plan
{
    bool reported = false;     // false: the model is skipped without a trace (8128, unknown IDs)
    uint32_t stepsCounted = 0; // what one device adds to the step total before the loop
    bool hasFileTable = true;  // the 8127 hands over its image alone
    QVector<Step> steps;
};

const Plan& planFor(unsigned short modelId);
// Whether a step's guard lets it run: the firmware test first, then the option byte.
// `firmware` is as the image holds it: patch, minor, major.
bool guardPasses(const Step& step, const choice_report_typedef& choice, const unsigned char firmware[3]);

} // namespace SiteReportPlans
