#pragma once

#include "common/address_book_device_info_typedef.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

class QComboBox;

// Devices and their relays as the panels list them: "101 -  Gate" (ID, a space, a hyphen, two
// spaces, description) and "1 -  Door" for a relay or output. A remote device a section names but
// the site lacks stands as a placeholder candidate, so the stored target stays visible.
class CandidateLabels
{
    Q_DECLARE_TR_FUNCTIONS(CandidateLabels)

public:
    static QString separator() { return QStringLiteral(" -  "); }
    static QString label(unsigned int number, const QString& text);
    // One item per candidate, in order (signals blocked).
    static void fillDevices(QComboBox* combo, const QVector<address_book_device_info_typedef>& candidates);
    // The two outputs of a candidate: "1 -  <name 1>", "2 -  <name 2>".
    static void fillOutputs(QComboBox* combo, const address_book_device_info_typedef& candidate);
    // The index of the first candidate with this ID and address, -1 when none.
    static int indexOf(const QVector<address_book_device_info_typedef>& candidates, unsigned short id,
                       const unsigned char ip[4]);
    // The stored target that no candidate matches: its address and "  (Not Found)" as description,
    // outputs named `outputPrefix` followed by 1 and 2.
    static address_book_device_info_typedef notFound(unsigned short id, const unsigned char ip[4],
                                                     const QString& outputPrefix);
};
