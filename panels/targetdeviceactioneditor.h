#pragma once

#include "actiondevicechooser.h"
#include "actioneditorbase.h"
#include "devicemodel/packedlittleendian.h"

#include <QVector>

class QComboBox;

// Types 5 and 6: the action aims at another device of the site (a door panel's camera, an
// intercom), kept in the record as ID, address, a copy of the description and the listen port.
class TargetDeviceActionEditor : public ActionEditorBase
{
    Q_OBJECT

public:
    // The target fields of one copy of the record.
    struct Target
    {
        const packed_quint16_le* type;
        packed_quint16_le* id;
        unsigned char* ip;
        char* description; // 128 bytes
        packed_quint16_le* port;
    };

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int NewIndex);

protected:
    TargetDeviceActionEditor(QWidget* parent, const char* changeDebugLine);
    // After setupUi.
    void bindChooser(QComboBox* chooser);
    void loadRecords(const Target& edited, const Target& device,
                     const QVector<address_book_device_info_typedef>& candidates);

private:
    void CheckParametersChanged();
    bool matchesRecord(const ActionTargetRow& row) const;

    const char* m_changeDebugLine;
    QComboBox* m_chooser = nullptr;
    Target m_edited{};
    Target m_device{};
    bool m_loaded = false;
    QVector<ActionTargetRow> m_rows; // entry i of the chooser is row i
};
