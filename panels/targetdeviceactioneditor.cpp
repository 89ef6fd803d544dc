/*
 * Fills a combo box with possible target devices and writes the chosen one straight into the
 * edited copy of an action record. Loading keeps pointers to two copies of the record, the edited
 * one and the device's, and builds m_rows in step with the combo box, so one index serves both. A
 * later selection copies that row's ID, address and description into the edited copy, then
 * compares the copies and emits the outcome. bindChooser must run before loadRecords, which uses
 * the combo box without a null check.
 */
#include "targetdeviceactioneditor.h"

#include "actiontext.h"
#include "changecheck.h"

#include <QComboBox>
#include <QDebug>
#include <QSignalBlocker>

#include <cstring>

namespace {
constexpr uint32_t DescriptionWidth = 128;
// The editor stores the description in the first 32 bytes of its field, as devices keep it.
constexpr uint32_t StoredDescriptionSize = 32;
constexpr uint16_t DeviceListenPort = 1002;
} // namespace

TargetDeviceActionEditor::TargetDeviceActionEditor(QWidget* parent, const char* changeDebugLine)
    : ActionEditorBase(parent), m_changeDebugLine(changeDebugLine)
{
}

void TargetDeviceActionEditor::bindChooser(QComboBox* chooser)
{
    m_chooser = chooser;
    connect(chooser, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TargetDeviceActionEditor::OnComboBoxParameter_CurrentIndexChanged);
}

bool TargetDeviceActionEditor::matchesRecord(const ActionTargetRow& row) const
{
    return ActionDeviceChooser::matches(row, *m_edited.id, m_edited.ip, m_edited.description,
                                        DescriptionWidth);
}

void TargetDeviceActionEditor::loadRecords(const Target& edited, const Target& device,
                                           const QVector<address_book_device_info_typedef>& candidates)
{
    // This copies pointers, not record contents, so both records must stay alive until the next
    // load.
    m_edited = edited;
    m_device = device;
    m_loaded = true;
    // Filling the list moves the current index. Unblocked, that would run the selection handler
    // and overwrite the edited record during loading.
    const QSignalBlocker blocker(m_chooser);
    m_chooser->setStyleSheet(QString());
    m_chooser->clear();
    m_rows.clear();

    bool found = false;
    for (const address_book_device_info_typedef& candidate : candidates)
        found = found || matchesRecord(ActionDeviceChooser::candidate(candidate));
    // A stored target that matches no candidate gets row 0, so the record's own value stays
    // visible; two candidates then become rows 1 and 2.
    if (!found) {
        m_rows << ActionDeviceChooser::stored(*edited.id, edited.ip, edited.description, DescriptionWidth);
        ActionDeviceChooser::addEntry(m_chooser, m_rows.last(), false);
    }
    for (const address_book_device_info_typedef& candidate : candidates) {
        m_rows << ActionDeviceChooser::candidate(candidate);
        ActionDeviceChooser::addEntry(m_chooser, m_rows.last(), true);
    }
    // The same device listed twice: the later entry is shown.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (matchesRecord(m_rows.at(i)))
            m_chooser->setCurrentIndex(i);
    }
    CheckParametersChanged();
}

void TargetDeviceActionEditor::OnComboBoxParameter_CurrentIndexChanged(int NewIndex)
{
    qDebug().noquote() << m_changeDebugLine;
    if (!m_loaded || NewIndex < 0 || NewIndex >= m_rows.size())
        return;
    const ActionTargetRow& row = m_rows.at(NewIndex);
    *m_edited.port = DeviceListenPort;
    *m_edited.id = row.device.DeviceID;
    std::memcpy(m_edited.ip, row.device.IpAddress, 4);
    // Bytes 32 to 127 of the description keep their contents.
    std::memset(m_edited.description, 0, StoredDescriptionSize);
    ActionText::write(m_edited.description, StoredDescriptionSize, row.device.Description);
    CheckParametersChanged();
}

void TargetDeviceActionEditor::CheckParametersChanged()
{
    // The port counts too: choosing the same device again still reports a change if the device's
    // copy holds a port other than 1002.
    const bool differs = *m_edited.id != *m_device.id || std::memcmp(m_edited.ip, m_device.ip, 4) != 0 ||
                         !ActionText::same(m_edited.description, m_device.description, DescriptionWidth) ||
                         *m_edited.port != *m_device.port;
    ChangeCheck check;
    check.field(m_chooser, differs);
    check.difference(*m_edited.type != *m_device.type);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
