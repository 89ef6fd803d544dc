/*
 * Builds the combo texts for remote devices and their two outputs, and finds a stored target among
 * the candidates. Rows follow the order of the vector, so an index from indexOf is also the row in
 * a combo that fillDevices filled from the same vector. When indexOf gives -1, notFound makes a
 * candidate out of the stored ID and address.
 */
#include "candidatelabels.h"

#include "common/genlib_address.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cstring>

QString CandidateLabels::label(unsigned int number, const QString& text)
{
    return QString::number(number) + separator() + text;
}

void CandidateLabels::fillDevices(QComboBox* combo, const QVector<address_book_device_info_typedef>& candidates)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const address_book_device_info_typedef& c : candidates)
        combo->addItem(label(c.DeviceID, c.Description));
}

void CandidateLabels::fillOutputs(QComboBox* combo, const address_book_device_info_typedef& candidate)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    // The item data is the output number, 1 or 2, which is one more than both the row and the
    // index into OutputNames.
    combo->addItem(label(1, candidate.OutputNames[0]), 1);
    combo->addItem(label(2, candidate.OutputNames[1]), 2);
}

int CandidateLabels::indexOf(const QVector<address_book_device_info_typedef>& candidates, unsigned short id,
                             const unsigned char ip[4])
{
    for (int i = 0; i < candidates.size(); ++i) {
        // Both parts must match: ID 101 at a different address is not the stored target.
        if (candidates.at(i).DeviceID == id && std::memcmp(candidates.at(i).IpAddress, ip, 4) == 0)
            return i;
    }
    return -1;
}

address_book_device_info_typedef CandidateLabels::notFound(unsigned short id, const unsigned char ip[4],
                                                           const QString& outputPrefix)
{
    address_book_device_info_typedef c;
    c.DeviceID = id;
    std::memcpy(c.IpAddress, ip, 4);
    c.Description = GENLIB__IpAddressToString(ip) + tr("  (Not Found)");
    c.OutputNames[0] = outputPrefix + QStringLiteral("1");
    c.OutputNames[1] = outputPrefix + QStringLiteral("2");
    c.NumOfOutputs = 2;
    return c;
}
