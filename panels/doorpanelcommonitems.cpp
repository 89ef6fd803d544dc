/*
 * Supplies the translated choices for door-panel combos. The position of an item is the value that
 * gets stored, so inserting or reordering items changes the meaning of existing settings.
 */
#include "doorpanelcommonitems.h"

QStringList DoorPanelCommonItems::videoQualities()
{
    return {tr("VERY LOW (MAX 150  Kbps)"), tr("LOW (MAX 250  Kbps)"), tr("MEDIUM (MAX 500  Kbps)"),
            tr("HIGH (MAX 800  Kbps)"), tr("VERY HIGH (MAX 3000 Kbps)")};
}

QStringList DoorPanelCommonItems::ringtoneVolumes()
{
    return {tr("NO VOLUME"), tr("MEDIUM"), tr("HIGH")};
}

QStringList DoorPanelCommonItems::microphoneGains()
{
    return {tr("LOW"), tr("MEDIUM"), tr("HIGH")};
}

QStringList DoorPanelCommonItems::loudspeakerGains(bool withPotentiometer)
{
    // Starts from the microphone list, so a change there reaches the loudspeaker too. The extra
    // item goes last to keep indexes 0 to 2 the same in both variants.
    QStringList items = microphoneGains();
    if (withPotentiometer)
        items << tr("USE POT.");
    return items;
}

QStringList DoorPanelCommonItems::relayMessages()
{
    return {tr("NONE"), tr("DOOR"), tr("GATE")};
}

QStringList DoorPanelCommonItems::deviceLanguages()
{
    return {tr("English"), tr("Italian"),   tr("French"),    tr("Spanish"),
            tr("German"),  tr("Norwegian"), tr("Portuguese")};
}

QStringList DoorPanelCommonItems::voiceLanguages(uint16_t modelId)
{
    const QStringList five = {tr("English"), tr("French"), tr("Italian"), tr("Spanish"), tr("Norwegian")};
    switch (modelId) {
    case 18: // 8102
    case 26: // 8106
        // The extra item comes first and moves the others up by one: French is index 1 for model
        // 25 but 2 for model 26.
        return QStringList{tr("English (COMBINED)")} + five;
    case 16: // 8107
    case 25: // 8109
    case 28: // 8101
        return five;
    default:
        return QStringList();
    }
}
