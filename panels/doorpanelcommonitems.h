#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>

// Item lists of the two door-panel common pages (8107/8102 and 8101/8106/8109): the same choices
// stored as the same indexes on every model, so both pages fill their combos from here.
class DoorPanelCommonItems
{
    Q_DECLARE_TR_FUNCTIONS(DoorPanelCommonItems)

public:
    static QStringList videoQualities();
    // Reassurance tone: three levels, no "LOW".
    static QStringList ringtoneVolumes();
    static QStringList microphoneGains();
    // With "USE POT." (index 3) on the 8107 and 8102.
    static QStringList loudspeakerGains(bool withPotentiometer);
    static QStringList relayMessages();
    static QStringList deviceLanguages();
    // The 8102 and 8106 announce in one more language (index 0), so their indexes differ from
    // the other models'; empty for a model without voice annunciations.
    static QStringList voiceLanguages(uint16_t modelId);
};
