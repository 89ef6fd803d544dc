#pragma once

#include "common/address_book_device_info_typedef.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>

class QComboBox;

// One entry of the device chooser of an action aimed at another device: the candidate (or the
// stored target that is no longer found) and its description as the record stores it.
struct ActionTargetRow
{
    address_book_device_info_typedef device;
    QByteArray descriptionBytes; // device code page bytes, as compared with the record
};

// The device choosers of the remote-relay, camera-recall and intercom-call editors: entries,
// tool tips and the match of a candidate against the stored target.
class ActionDeviceChooser
{
    Q_DECLARE_TR_FUNCTIONS(ActionDeviceChooser)

public:
    static ActionTargetRow candidate(const address_book_device_info_typedef& device);
    // The stored target as a row (description read within its field).
    static ActionTargetRow stored(uint16_t id, const unsigned char ip[4], const char* description,
                                  uint32_t width);

    // Same ID, same four address bytes, and the same description bytes as the record's field.
    static bool matches(const ActionTargetRow& row, uint16_t id, const unsigned char ip[4],
                        const char* description, uint32_t width);

    // Appends the entry of `row` (its description, or the not-found text) with its tool tip.
    static void addEntry(QComboBox* chooser, const ActionTargetRow& row, bool found);
    static QString notFoundText(const QString& description);
    // Rich text: heading, then ID, dotted address and description (escaped) on three lines.
    static QString toolTip(const address_book_device_info_typedef& device, bool found);
};
