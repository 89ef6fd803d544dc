#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class NorvaDevices;
class OutdoorPanelCallButtons;

// What the call buttons of the panels 8101, 8107 and 8109 call: up to 16 devices of the site per
// button (index 0-39 external buttons 1-40, 40-41 internal buttons 1-2, 42-43 present in the image
// but not offered). Works on the dialog's edited image; the device list gives labels, candidates
// and addresses (from the records online, from the stored images offline). A damaged count above
// 16 is read as 16 and never grows past it.
class CallButtonAssignments
{
public:
    static constexpr int ChooserButtons = 42;
    static constexpr int MaxDevices = 16;

    CallButtonAssignments(OutdoorPanelCallButtons* edited, NorvaDevices* devices, bool offline);

    // "<ID> -  <description>"; the ID is read back with GENLIB__SplitIdAndDescription.
    static QString label(unsigned short id, const QString& description);
    static bool isChooserButton(int button) { return button >= 0 && button < ChooserButtons; }

    int count(int button) const;
    unsigned short entryId(int button, int entry) const;
    // The label of a listed device: "NO DESCRIPTION" when the list knows no description for it.
    QString tableLabel(unsigned short id) const;
    // Devices that may still be added to the button: video and audio intercoms and input/output
    // modules, not the 8116, not uninitialised (online), not listed on the button yet; hash order.
    QStringList available(int button) const;

    enum class Add { Added, Full, Refused };
    // Appends the device of `label` to the button; its address from the device list (0.0.0.0 when
    // no device matches).
    Add add(int button, const QString& label, unsigned short* id = nullptr);
    // Removes the first entry with this ID; the row it had, or -1. `offerAgain` tells whether the
    // device list still knows an address for the ID.
    int remove(int button, unsigned short id, bool* offerAgain = nullptr);

    // A button press from the panel (event 580): buttons 1 to 42 select a chooser entry.
    static bool isIdentifiable(unsigned short buttonNumber) { return buttonNumber >= 1 && buttonNumber <= 42; }
    // "EXT. n" for 1-40, "INT. n" above.
    static QString buttonText(unsigned short buttonNumber);

    // Whether the call-button tables of two images differ as the dialog counts it: SIP call types,
    // SIP call texts of buttons with a call, then the 4268 bytes of the device lists.
    static bool differ(const OutdoorPanelCallButtons& edited, const OutdoorPanelCallButtons& device);

private:
    struct Found
    {
        bool found = false;
        unsigned char ip[4] = {};
        QString description;
    };
    // The device with this ID: online the record, offline the first stored image whose header
    // carries the ID.
    Found lookUp(unsigned short id) const;

    OutdoorPanelCallButtons* m_edited;
    NorvaDevices* m_devices;
    bool m_offline;
};
